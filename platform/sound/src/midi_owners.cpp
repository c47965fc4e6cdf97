#include "midi_owners.h"

#include "open_file.h"

#include <QLatin1String>
#include <map>
#include <mutex>
#include <optional>

namespace plat::sound {

struct MidiOwners::State {
    // What an owner asked for last.
    struct Wanted {
        uint64_t opening = 0; // which open of the process's this is: each gets a sequence of its own
        std::shared_ptr<OpenFile> file;
        QString soundFont;
        bool play = false;
        uint64_t starts = 0; // plays asked: each starts the music from the beginning
    };
    // What the thread has made of an opening.
    struct Made {
        uint64_t opening = 0;
        std::unique_ptr<MidiSequence> sequence; // null: it could not be made
        uint64_t starts = 0;                    // plays started
    };

    explicit State(const MidiOutput& midiOutput) : output(midiOutput) {}

    const MidiOutput output;

    std::mutex mutex; // guards what follows
    uint64_t lastOpening = 0;
    std::map<Owner, Wanted> wanted;
    std::map<Owner, Made> made; // changed by the thread alone

    // A "%1" in the output's file name becomes the owner's number.
    MidiOutput outputOf(Owner owner) const {
        MidiOutput own = output;
        if (own.fileName.contains(QLatin1String("%1"))) own.fileName = own.fileName.arg(owner);
        return own;
    }

    // On the thread: ends what the owner no longer wants, makes what it wants, and starts or stops
    // the music as it asks.
    void bring(Owner owner) {
        std::unique_ptr<MidiSequence> ending;
        std::optional<Wanted> want;
        bool have = false;
        {
            std::lock_guard lock(mutex);
            if (const auto w = wanted.find(owner); w != wanted.end()) want = w->second;
            if (const auto m = made.find(owner); m != made.end()) {
                if (want && m->second.opening == want->opening) {
                    have = true;
                } else {
                    ending = std::move(m->second.sequence);
                    made.erase(m);
                }
            }
        }
        ending.reset();
        if (!want) return;
        if (!have) make(owner, *want);
        follow(owner);
    }

    void make(Owner owner, const Wanted& want) {
        const QByteArray music = readMidiDescriptor(want.file->fd);
        std::unique_ptr<MidiSequence> sequence =
            music.isEmpty() ? nullptr : MidiSequence::load(music, want.soundFont, outputOf(owner));
        std::lock_guard lock(mutex);
        // Closed or opened again meanwhile: the sequence goes (once the lock is left) and the job
        // that the change posted brings the owner to it.
        const auto w = wanted.find(owner);
        if (w == wanted.end() || w->second.opening != want.opening) return;
        made[owner] = {want.opening, std::move(sequence), 0};
    }

    // Starts or stops the made sequence as the owner asks now.
    void follow(Owner owner) {
        MidiSequence* sequence = nullptr;
        bool play = false;
        uint64_t starts = 0;
        {
            std::lock_guard lock(mutex);
            const auto w = wanted.find(owner);
            const auto m = made.find(owner);
            if (w == wanted.end() || m == made.end() || m->second.opening != w->second.opening) return;
            sequence = m->second.sequence.get();
            play = w->second.play;
            starts = w->second.starts;
            if (!sequence || (play && m->second.starts == starts)) return;
        }
        // Only this thread ends sequences: it stays while the lock is left.
        if (play)
            sequence->play();
        else
            sequence->stop();
        std::lock_guard lock(mutex);
        if (play) made[owner].starts = starts;
    }

    // On the thread, as it ends.
    void endAll() {
        std::map<Owner, Made> ending;
        {
            std::lock_guard lock(mutex);
            ending.swap(made);
        }
    }
};

namespace {
uint64_t midiJobOf(Owner owner) { return owner; }
} // namespace

MidiOwners::MidiOwners(const MidiOutput& output)
    : state_(std::make_shared<State>(output)),
      thread_(std::make_unique<SoundThread>([state = state_] { state->endAll(); })) {}

void MidiOwners::bring(Owner owner, bool needed) {
    // Without a sequence to make or one made, the owner needs no job: a job making one now lets
    // it go.
    if (needed)
        thread_->post(midiJobOf(owner), [state = state_, owner] { state->bring(owner); });
    else
        thread_->cancel(midiJobOf(owner));
}

bool MidiOwners::open(Owner owner, const QString& path) {
    const QString soundFont = generalMidiSoundFont();
    const auto file = soundFont.isEmpty() ? nullptr : OpenFile::open(path);
    const bool good = file && isMidiDescriptor(file->fd);
    bool have = false;
    {
        std::lock_guard lock(state_->mutex);
        if (good)
            state_->wanted[owner] = {++state_->lastOpening, file, soundFont};
        else
            state_->wanted.erase(owner);
        have = state_->made.count(owner) != 0;
    }
    // Either way the owner's earlier sequence closes.
    bring(owner, good || have);
    return good;
}

bool MidiOwners::play(Owner owner) {
    bool have = false;
    {
        std::lock_guard lock(state_->mutex);
        const auto w = state_->wanted.find(owner);
        if (w == state_->wanted.end()) return false;
        w->second.play = true;
        ++w->second.starts;
        have = state_->made.count(owner) != 0;
    }
    // A sequence still to be made has its job waiting or running, which plays it once made.
    if (have) bring(owner, true);
    return true;
}

void MidiOwners::stop(Owner owner) {
    bool have = false;
    {
        std::lock_guard lock(state_->mutex);
        const auto w = state_->wanted.find(owner);
        if (w == state_->wanted.end()) return;
        w->second.play = false;
        have = state_->made.count(owner) != 0;
    }
    if (have) bring(owner, true);
}

void MidiOwners::close(Owner owner) {
    bool have = false;
    {
        std::lock_guard lock(state_->mutex);
        state_->wanted.erase(owner);
        have = state_->made.count(owner) != 0;
    }
    bring(owner, have);
}

bool MidiOwners::playing(Owner owner) {
    std::lock_guard lock(state_->mutex);
    const auto w = state_->wanted.find(owner);
    if (w == state_->wanted.end() || !w->second.play) return false;
    const auto m = state_->made.find(owner);
    // Still to be made, or to be started: it plays as soon as it is.
    if (m == state_->made.end() || m->second.opening != w->second.opening) return true;
    if (!m->second.sequence) return false;
    return m->second.starts != w->second.starts || m->second.sequence->playing();
}

} // namespace plat::sound
