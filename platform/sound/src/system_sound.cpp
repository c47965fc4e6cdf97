#include <plat/sound/system_sound.h>

#include "audio_server.h"
#include "midi_owners.h"
#include "open_file.h"
#include "sound_thread.h"
#include <plat/base/clock.h>
#include <plat/sound/aliases.h>
#include <plat/sound/wave_header.h>

#include <QCoreApplication>
#include <atomic>
#include <canberra.h>
#include <map>
#include <mutex>
#include <optional>

namespace plat::sound {
namespace {

// How long a device count waits for the audio server to answer.
constexpr std::chrono::milliseconds ServerPatience{2000};

// The id of the system sounds, which belong to no owner.
constexpr Owner NoOwner = 0;

// The keys of the sound thread's jobs: one for the system sound, one for the device count, one
// for each owner's WAV.
constexpr uint64_t AliasJob = 0;
constexpr uint64_t CountJob = 1;
uint64_t waveJobOf(Owner owner) { return (uint64_t(1) << 32) | owner; }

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

    // An owner's WAV, from its play until it is stopped, replaced or ends.
    struct Wave {
        uint32_t id = 0;
        std::shared_ptr<OpenFile> file;
    };

    std::mutex mutex; // guards what follows, up to the sound thread's own part
    Link link = Link::Untried;
    uint64_t triedAt = 0;              // the clock's time of the last sound that may have tried the server
    std::map<Owner, Wave> wanted;      // each owner's WAV asked for
    std::map<Owner, uint32_t> started; // each owner's WAV that the sound thread started, until it ends
    uint32_t lastSoundId = 0;
    std::optional<int32_t> sinks; // the last device count
    uint64_t countedAt = 0;       // the clock's time of that count
    bool counting = false;        // a count is waiting or running

    // The sound thread's own.
    ca_context* canberra = nullptr;

    // Whether the server is known to be out of reach: the last try failed, too short a time ago to
    // try again. With the mutex held.
    bool outOfReach(uint64_t now) const {
        return link == Link::Failed && now - triedAt < uint64_t(ReconnectInterval.count());
    }

    // Whether a sound may go to the sound thread now.
    bool admit() {
        const uint64_t now = plat::activeClock().elapsedMs();
        std::lock_guard lock(mutex);
        if (outOfReach(now)) return false;
        if (link == Link::Failed) link = Link::Untried;
        if (link == Link::Untried) triedAt = now;
        return true;
    }

    // The last device count, and whether a fresh one is to be made: none is known yet, or the last
    // is older than the interval. Before the first count the answer is that of a sound: one device
    // unless the server is known to be out of reach.
    int32_t lastCount(bool& countAgain) {
        const uint64_t now = plat::activeClock().elapsedMs();
        std::lock_guard lock(mutex);
        countAgain = !counting && (!sinks || now - countedAt >= uint64_t(ReconnectInterval.count()));
        counting = counting || countAgain;
        return sinks ? *sinks : outOfReach(now) ? 0 : 1;
    }

    // On the sound thread: counts the server's sinks. Finding the server lets the next sound try
    // it at once; finding none counts as a failed try.
    void count() {
        const int32_t found = audioServerSinks(ServerPatience);
        const uint64_t now = plat::activeClock().elapsedMs();
        std::lock_guard lock(mutex);
        sinks = found;
        countedAt = now;
        counting = false;
        if (found > 0 && link == Link::Failed) {
            link = Link::Untried;
        } else if (found == 0 && link == Link::Untried) {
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

    // On the sound thread: plays through the connection and answers how that went. A connection
    // that the server dropped (it ended or was killed: libcanberra's pulse driver then answers
    // CA_ERROR_STATE, or CA_ERROR_DISCONNECTED when it goes during the play) is let go and made
    // again at once, as the server may be back already; when it is not, the sounds after it wait
    // for the reconnect interval, as after any failed try.
    template <class Play>
    int throughConnection(Play play) {
        ca_context* context = connection();
        if (!context) return CA_ERROR_STATE;
        const int result = play(context);
        if (result != CA_ERROR_STATE && result != CA_ERROR_DISCONNECTED) return result;
        disconnect();
        {
            std::lock_guard lock(mutex);
            link = Link::Untried;
            triedAt = plat::activeClock().elapsedMs();
        }
        context = connection();
        return context ? play(context) : result;
    }

    void playAlias(const QByteArray& event) {
        throughConnection([&](ca_context* context) {
            // A system sound ends the one still playing, so a quick run of them never piles up
            // streams (each of which slows the next play).
            ca_context_cancel(context, NoOwner);
            return ca_context_play(context, NoOwner, CA_PROP_EVENT_ID, event.constData(), nullptr);
        });
    }

    // On the sound thread: ends the owner's WAV that is no longer wanted and starts the one that is.
    void bringWave(Owner owner) {
        uint32_t ending = 0;
        uint32_t id = 0;
        std::shared_ptr<OpenFile> file;
        {
            std::lock_guard lock(mutex);
            const auto want = wanted.find(owner);
            const uint32_t wantedId = want == wanted.end() ? 0 : want->second.id;
            if (const auto now = started.find(owner); now != started.end() && now->second != wantedId) {
                ending = now->second;
                started.erase(now);
            }
            if (wantedId && !started.count(owner)) {
                id = wantedId;
                file = want->second.file;
            }
        }
        if (ending && canberra) ca_context_cancel(canberra, ending);
        if (id) startWave(owner, id, file);
    }

    void startWave(Owner owner, uint32_t id, const std::shared_ptr<OpenFile>& file) {
        {
            std::lock_guard lock(mutex);
            // Stopped or replaced meanwhile: the job that did it brings the owner there.
            const auto want = wanted.find(owner);
            if (want == wanted.end() || want->second.id != id) return;
            started[owner] = id;
        }
        // The file whose header was read, through its descriptor.
        const QByteArray name = "/proc/self/fd/" + QByteArray::number(file->fd);
        ca_proplist* props = nullptr;
        int result = ca_proplist_create(&props);
        if (result == CA_SUCCESS) {
            ca_proplist_sets(props, CA_PROP_MEDIA_FILENAME, name.constData());
            ca_proplist_sets(props, CA_PROP_CANBERRA_CACHE_CONTROL, "never");
            result = throughConnection(
                [&](ca_context* context) { return ca_context_play_full(context, id, props, onFinished, this); });
            ca_proplist_destroy(props);
        }
        if (result != CA_SUCCESS) finished(id);
    }

    // A WAV has ended, played out, cancelled or failed.
    void finished(uint32_t id) {
        std::shared_ptr<OpenFile> closing;
        std::lock_guard lock(mutex);
        for (auto it = wanted.begin(); it != wanted.end(); ++it)
            if (it->second.id == id) {
                closing = std::move(it->second.file);
                wanted.erase(it);
                break;
            }
        for (auto it = started.begin(); it != started.end(); ++it)
            if (it->second == id) {
                started.erase(it);
                break;
            }
    }

    static void onFinished(ca_context*, uint32_t id, int, void* shared) { static_cast<Shared*>(shared)->finished(id); }

    // On the sound thread, as it ends.
    void disconnect() {
        if (canberra) ca_context_destroy(canberra);
        canberra = nullptr;
    }
};

Owner newOwner() {
    static std::atomic<Owner> last{0};
    return ++last;
}

Seam<Sound>& soundSeam() { return seamOf<Sound, SystemSound>(); }

SystemSound::SystemSound(const MidiOutput& midiOutput)
    : shared_(std::make_shared<Shared>()),
      thread_(std::make_unique<SoundThread>([shared = shared_] { shared->disconnect(); })),
      midi_(std::make_unique<MidiOwners>(midiOutput)) {}

SystemSound::~SystemSound() {
    // Both threads end side by side, within one patience.
    thread_->stop();
    midi_->thread().stop();
    const auto deadline = std::chrono::steady_clock::now() + SoundThread::EndPatience;
    thread_->join(deadline);
    midi_->thread().join(deadline);
}

bool SystemSound::settled(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    return thread_->settled(deadline) && midi_->thread().settled(deadline);
}

size_t SystemSound::waitingJobs() { return thread_->waiting() + midi_->thread().waiting(); }

int32_t SystemSound::waveOutDevices() {
    bool countAgain = false;
    const int32_t sinks = shared_->lastCount(countAgain);
    if (countAgain) thread_->post(CountJob, [shared = shared_] { shared->count(); });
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
    const auto file = OpenFile::open(path);
    const bool good = file && readWaveHeaderOfDescriptor(file->fd).check == WaveCheck::Good;
    bool started = false;
    {
        std::lock_guard lock(shared_->mutex);
        if (good)
            shared_->wanted[owner] = {shared_->newSoundId(), file};
        else
            shared_->wanted.erase(owner);
        started = shared_->started.count(owner) != 0;
    }
    // Either way the owner's earlier WAV ends.
    bringWave(owner, good || started);
    return good;
}

void SystemSound::stopWave(Owner owner) {
    bool started = false;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->wanted.erase(owner);
        started = shared_->started.count(owner) != 0;
    }
    bringWave(owner, started);
}

void SystemSound::bringWave(Owner owner, bool needed) {
    // Without a WAV to start or one started, the owner needs no job: a job starting one now
    // finds it stopped.
    if (needed)
        thread_->post(waveJobOf(owner), [shared = shared_, owner] { shared->bringWave(owner); });
    else
        thread_->cancel(waveJobOf(owner));
}

bool SystemSound::wavePlaying(Owner owner) {
    std::lock_guard lock(shared_->mutex);
    return shared_->wanted.count(owner) != 0;
}

bool SystemSound::openMidi(Owner owner, const QString& path) { return midi_->open(owner, path); }
bool SystemSound::playMidi(Owner owner) { return midi_->play(owner); }
void SystemSound::stopMidi(Owner owner) { midi_->stop(owner); }
void SystemSound::closeMidi(Owner owner) { midi_->close(owner); }
bool SystemSound::midiPlaying(Owner owner) { return midi_->playing(owner); }

} // namespace plat::sound
