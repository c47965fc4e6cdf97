#include <plat/sound/system_sound.h>

#include "audio_server.h"
#include "sound_thread.h"
#include <plat/base/clock.h>
#include <plat/files/atomic_file.h>
#include <plat/sound/aliases.h>
#include <plat/sound/wave_header.h>

#include <QCoreApplication>
#include <atomic>
#include <canberra.h>
#include <fcntl.h>
#include <unistd.h>

namespace plat::sound {
namespace {

// How long a device count waits for the audio server to answer.
constexpr std::chrono::milliseconds ServerPatience{2000};

// The id of the system sounds, which belong to no owner.
constexpr Owner NoOwner = 0;

// The keys of the sound thread's jobs: one for the system sound, one for each owner's WAV.
constexpr uint64_t AliasJob = 0;
uint64_t waveJobOf(Owner owner) { return (uint64_t(1) << 32) | owner; }

// A descriptor, closed when its last holder lets it go.
struct OpenFile {
    explicit OpenFile(int descriptor) : fd(descriptor) {}
    ~OpenFile() { ::close(fd); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    const int fd;
};

// The connection to the audio server for the whole process; null when it cannot be made.
ca_context* openCanberra() {
    ca_context* context = nullptr;
    if (ca_context_create(&context) != CA_SUCCESS) return nullptr;
    // Only the audio server: the same one the device counts ask.
    ca_context_set_driver(context, "pulse");
    const QByteArray name = QCoreApplication::applicationName().toUtf8();
    if (!name.isEmpty()) ca_context_change_props(context, CA_PROP_APPLICATION_NAME, name.constData(), nullptr);
    if (ca_context_open(context) != CA_SUCCESS) {
        ca_context_destroy(context);
        return nullptr;
    }
    return context;
}

} // namespace

struct SystemSound::Shared {
    enum class Link { Untried, Open, Failed };

    std::mutex mutex; // guards what follows, up to the sound thread's own part
    Link link = Link::Untried;
    uint64_t triedAt = 0;              // the clock's time of the last sound that may have tried the server
    std::map<Owner, uint32_t> playing; // each owner's WAV, by its sound id, from its start to its end
    std::map<uint32_t, std::shared_ptr<OpenFile>> files; // the file of each WAV sounding
    uint32_t lastSoundId = 0;

    // The sound thread's own.
    ca_context* canberra = nullptr;
    std::map<Owner, uint32_t> started; // the sound id of each owner's last WAV started

    ~Shared() {
        if (canberra) ca_context_destroy(canberra);
    }

    // Whether a sound may go to the sound thread now: not while the server is known to be out of
    // reach, unless the last try is long enough ago to try again.
    bool admit() {
        const uint64_t now = plat::activeClock().elapsedMs();
        std::lock_guard lock(mutex);
        if (link == Link::Failed) {
            if (now - triedAt < uint64_t(ReconnectInterval.count())) return false;
            link = Link::Untried;
        }
        if (link == Link::Untried) triedAt = now;
        return true;
    }

    // A device count has found the server there or not.
    void counted(bool serverThere) {
        const uint64_t now = plat::activeClock().elapsedMs();
        std::lock_guard lock(mutex);
        if (serverThere && link == Link::Failed) {
            link = Link::Untried;
        } else if (!serverThere && link == Link::Untried) {
            link = Link::Failed;
            triedAt = now;
        }
    }

    uint32_t newSoundId() {
        // 0 is the system sounds' id.
        if (++lastSoundId == NoOwner) ++lastSoundId;
        return lastSoundId;
    }

    // On the sound thread: the connection, made when a sound is let through untried.
    ca_context* connection() {
        if (canberra) return canberra;
        {
            std::lock_guard lock(mutex);
            if (link != Link::Untried) return nullptr;
        }
        ca_context* opened = openCanberra();
        std::lock_guard lock(mutex);
        canberra = opened;
        link = opened ? Link::Open : Link::Failed;
        return opened;
    }

    void playAlias(const QByteArray& event) {
        ca_context* context = connection();
        if (!context) return;
        // A system sound ends the one still playing, so a quick run of them never piles up
        // streams (each of which slows the next play).
        ca_context_cancel(context, NoOwner);
        ca_context_play(context, NoOwner, CA_PROP_EVENT_ID, event.constData(), nullptr);
    }

    void playWave(Owner owner, uint32_t id, const std::shared_ptr<OpenFile>& file) {
        ca_context* context = connection();
        if (!context) return finished(id);
        stopWave(owner);
        started[owner] = id;
        {
            std::lock_guard lock(mutex);
            files[id] = file;
        }
        // The file whose header was read, through its descriptor: its name may stand for another
        // file by now, or for a pipe.
        const QByteArray name = "/proc/self/fd/" + QByteArray::number(file->fd);
        ca_proplist* props = nullptr;
        int result = ca_proplist_create(&props);
        if (result == CA_SUCCESS) {
            ca_proplist_sets(props, CA_PROP_MEDIA_FILENAME, name.constData());
            ca_proplist_sets(props, CA_PROP_CANBERRA_CACHE_CONTROL, "never");
            result = ca_context_play_full(context, id, props, onFinished, this);
            ca_proplist_destroy(props);
        }
        if (result != CA_SUCCESS) finished(id);
    }

    void stopWave(Owner owner) {
        const auto found = started.find(owner);
        if (found == started.end()) return;
        if (canberra) ca_context_cancel(canberra, found->second);
        started.erase(found);
    }

    // A WAV has ended, played out, cancelled or failed.
    void finished(uint32_t id) {
        std::shared_ptr<OpenFile> closing;
        std::lock_guard lock(mutex);
        if (const auto found = files.find(id); found != files.end()) {
            closing = std::move(found->second);
            files.erase(found);
        }
        for (auto it = playing.begin(); it != playing.end(); ++it)
            if (it->second == id) {
                playing.erase(it);
                break;
            }
    }

    static void onFinished(ca_context*, uint32_t id, int, void* shared) { static_cast<Shared*>(shared)->finished(id); }
};

Owner newOwner() {
    static std::atomic<Owner> last{0};
    return ++last;
}

Seam<Sound>& soundSeam() { return seamOf<Sound, SystemSound>(); }

SystemSound::SystemSound(const MidiOutput& midiOutput)
    : midiOutput_(midiOutput), shared_(std::make_shared<Shared>()), thread_(std::make_unique<SoundThread>()) {}

SystemSound::~SystemSound() { sequences_.clear(); }

bool SystemSound::settled(std::chrono::milliseconds patience) { return thread_->settled(patience); }

int32_t SystemSound::waveOutDevices() {
    const int32_t sinks = audioServerSinks(ServerPatience);
    shared_->counted(sinks > 0);
    return sinks;
}

int32_t SystemSound::midiOutDevices() { return !generalMidiSoundFont().isEmpty() && waveOutDevices() > 0 ? 1 : 0; }

bool SystemSound::playAlias(const QString& alias) {
    const QString event = themeEventOf(alias);
    if (event.isNull() || !shared_->admit()) return false;
    thread_->post(AliasJob, [shared = shared_, event = event.toUtf8()] { shared->playAlias(event); });
    return true;
}

bool SystemSound::playWave(Owner owner, const QString& path) {
    if (!shared_->admit()) return false;
    // The header is read here, from a regular file and without waiting on it; the sound thread
    // plays that same file.
    const int fd = plat::openRegularFile(path, O_RDONLY);
    const auto file = fd < 0 ? nullptr : std::make_shared<OpenFile>(fd);
    const bool good = file && readWaveHeaderOfDescriptor(file->fd).check == WaveCheck::Good;
    uint32_t id = 0;
    {
        std::lock_guard lock(shared_->mutex);
        if (good)
            shared_->playing[owner] = id = shared_->newSoundId();
        else
            shared_->playing.erase(owner);
    }
    // Either way the owner's earlier WAV ends.
    if (good)
        thread_->post(waveJobOf(owner), [shared = shared_, owner, id, file] { shared->playWave(owner, id, file); });
    else
        thread_->post(waveJobOf(owner), [shared = shared_, owner] { shared->stopWave(owner); });
    return good;
}

void SystemSound::stopWave(Owner owner) {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->playing.erase(owner);
    }
    thread_->post(waveJobOf(owner), [shared = shared_, owner] { shared->stopWave(owner); });
}

bool SystemSound::wavePlaying(Owner owner) {
    std::lock_guard lock(shared_->mutex);
    return shared_->playing.count(owner) != 0;
}

MidiSequence* SystemSound::sequenceOf(Owner owner) {
    const auto found = sequences_.find(owner);
    return found == sequences_.end() ? nullptr : found->second.get();
}

void SystemSound::dropSequence(std::unique_ptr<MidiSequence> sequence) {
    if (!sequence) return;
    sequence->stop();
    thread_->post([sequence = std::shared_ptr<MidiSequence>(std::move(sequence))]() mutable { sequence.reset(); });
}

bool SystemSound::openMidi(Owner owner, const QString& path) {
    std::unique_ptr<MidiSequence> earlier;
    bool opened = false;
    {
        std::lock_guard lock(mutex_);
        if (const auto found = sequences_.find(owner); found != sequences_.end()) {
            earlier = std::move(found->second);
            sequences_.erase(found);
        }
        const QString soundFont = generalMidiSoundFont();
        if (!soundFont.isEmpty() && isMidiFile(path)) {
            MidiOutput output = midiOutput_;
            if (output.fileName.contains(QLatin1String("%1"))) output.fileName = output.fileName.arg(owner);
            sequences_[owner] = std::make_unique<MidiSequence>(path, soundFont, output);
            opened = true;
        }
    }
    dropSequence(std::move(earlier));
    return opened;
}

bool SystemSound::playMidi(Owner owner) {
    std::lock_guard lock(mutex_);
    MidiSequence* sequence = sequenceOf(owner);
    if (!sequence) return false;
    sequence->play();
    return true;
}

void SystemSound::stopMidi(Owner owner) {
    std::lock_guard lock(mutex_);
    if (MidiSequence* sequence = sequenceOf(owner)) sequence->stop();
}

void SystemSound::closeMidi(Owner owner) {
    std::unique_ptr<MidiSequence> closing;
    {
        std::lock_guard lock(mutex_);
        if (const auto found = sequences_.find(owner); found != sequences_.end()) {
            closing = std::move(found->second);
            sequences_.erase(found);
        }
    }
    dropSequence(std::move(closing));
}

bool SystemSound::midiPlaying(Owner owner) {
    std::lock_guard lock(mutex_);
    MidiSequence* sequence = sequenceOf(owner);
    return sequence && sequence->playing();
}

} // namespace plat::sound
