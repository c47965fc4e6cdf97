#include <plat/sound/system_sound.h>

#include "audio_server.h"
#include <plat/sound/aliases.h>
#include <plat/sound/wave_header.h>

#include <QCoreApplication>
#include <QFile>
#include <atomic>
#include <canberra.h>

namespace plat::sound {
namespace {

// How long a device count waits for the audio server to answer.
constexpr std::chrono::milliseconds ServerPatience{2000};

// The id of the system sounds, which belong to no owner.
constexpr Owner NoOwner = 0;

} // namespace

Owner newOwner() {
    static std::atomic<Owner> last{0};
    return ++last;
}

Seam<Sound>& soundSeam() { return seamOf<Sound, SystemSound>(); }

SystemSound::SystemSound(const MidiOutput& midiOutput) : midiOutput_(midiOutput) {}

SystemSound::~SystemSound() {
    sequences_.clear();
    if (canberra_) ca_context_destroy(canberra_);
}

ca_context* SystemSound::canberra() {
    if (canberra_ || canberraTried_) return canberra_;
    // One connection for the process, opened once here. Left to each sound, a missing audio
    // server would have every one load the driver, fail to connect and unload it again.
    canberraTried_ = true;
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
    canberra_ = context;
    return canberra_;
}

int32_t SystemSound::waveOutDevices() {
    const int32_t sinks = audioServerSinks(ServerPatience);
    // A server that has come since the connection failed gets one more try.
    if (sinks > 0) {
        std::lock_guard lock(mutex_);
        if (!canberra_) canberraTried_ = false;
    }
    return sinks;
}

int32_t SystemSound::midiOutDevices() { return !generalMidiSoundFont().isEmpty() && waveOutDevices() > 0 ? 1 : 0; }

bool SystemSound::playAlias(const QString& alias) {
    const QString event = themeEventOf(alias);
    if (event.isNull()) return false;
    std::lock_guard lock(mutex_);
    ca_context* context = canberra();
    if (!context) return false;
    // A system sound ends the one still playing, so a quick run of them never piles up streams
    // (each of which slows the next play).
    ca_context_cancel(context, NoOwner);
    return ca_context_play(context, NoOwner, CA_PROP_EVENT_ID, event.toUtf8().constData(), nullptr) == CA_SUCCESS;
}

bool SystemSound::playWave(Owner owner, const QString& path) {
    std::lock_guard lock(mutex_);
    ca_context* context = canberra();
    if (!context) return false;
    ca_context_cancel(context, owner);
    if (readWaveHeaderOfFile(path).check != WaveCheck::Good) return false;
    return ca_context_play(context, owner, CA_PROP_MEDIA_FILENAME, QFile::encodeName(path).constData(),
                           CA_PROP_CANBERRA_CACHE_CONTROL, "never", nullptr) == CA_SUCCESS;
}

void SystemSound::stopWave(Owner owner) {
    std::lock_guard lock(mutex_);
    if (canberra_) ca_context_cancel(canberra_, owner);
}

bool SystemSound::wavePlaying(Owner owner) {
    std::lock_guard lock(mutex_);
    int playing = 0;
    return canberra_ && ca_context_playing(canberra_, owner, &playing) == CA_SUCCESS && playing;
}

MidiSequence* SystemSound::sequenceOf(Owner owner) {
    const auto found = sequences_.find(owner);
    return found == sequences_.end() ? nullptr : found->second.get();
}

bool SystemSound::openMidi(Owner owner, const QString& path) {
    std::unique_ptr<MidiSequence> earlier;
    std::lock_guard lock(mutex_);
    if (const auto found = sequences_.find(owner); found != sequences_.end()) {
        earlier = std::move(found->second);
        sequences_.erase(found);
    }
    const QString soundFont = generalMidiSoundFont();
    if (soundFont.isEmpty() || !isMidiFile(path)) return false;
    MidiOutput output = midiOutput_;
    if (output.fileName.contains(QLatin1String("%1"))) output.fileName = output.fileName.arg(owner);
    sequences_[owner] = std::make_unique<MidiSequence>(path, soundFont, output);
    return true;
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
    std::lock_guard lock(mutex_);
    if (const auto found = sequences_.find(owner); found != sequences_.end()) {
        closing = std::move(found->second);
        sequences_.erase(found);
    }
}

bool SystemSound::midiPlaying(Owner owner) {
    std::lock_guard lock(mutex_);
    MidiSequence* sequence = sequenceOf(owner);
    return sequence && sequence->playing();
}

} // namespace plat::sound
