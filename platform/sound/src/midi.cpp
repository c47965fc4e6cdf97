#include <plat/sound/midi.h>

#include <plat/files/atomic_file.h>

#include <QFile>
#include <QStandardPaths>
#include <QtGlobal>
#include <cstring>
#include <fluidsynth.h>
#include <mutex>
#include <thread>

namespace plat::sound {
namespace {

// Candidates in the system's data folders, the configurable default first.
constexpr const char* SoundFontNames[] = {
    "sounds/sf2/default-GM.sf2",
    "sounds/sf3/default-GM.sf3",
    "sounds/sf2/TimGM6mb.sf2",
};

constexpr int RenderBlockFrames = 512;

// How a Standard MIDI File begins.
constexpr char MidiFileStart[] = "MThd";

void logToQt(int level, const char* message, void*) {
    if (level <= FLUID_ERR) qWarning("fluidsynth: %s", message);
}

// The synthesizer's errors go to our log; its chatter nowhere.
void quietenSynthLog() {
    static std::once_flag once;
    std::call_once(once, [] {
        fluid_set_log_function(FLUID_PANIC, logToQt, nullptr);
        fluid_set_log_function(FLUID_ERR, logToQt, nullptr);
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    });
}

// The synthesizer objects of one MIDI file, freed in the order that keeps the audio thread safe.
struct Synth {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    fluid_audio_driver_t* driver = nullptr;

    Synth() = default;
    Synth(const Synth&) = delete;
    Synth& operator=(const Synth&) = delete;
    ~Synth() {
        if (driver) delete_fluid_audio_driver(driver);
        if (player) delete_fluid_player(player);
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
    }
};

// The file's contents, read here: the player given a name would open it on the audio thread.
bool readMidiFile(const QString& path, QByteArray& contents) {
    return plat::readFileContents(path, contents) && contents.startsWith(MidiFileStart);
}

// A synthesizer with the SoundFont loaded and a player holding the music; `settings` already made.
bool loadSynth(Synth& s, const QByteArray& music, const QString& soundFont) {
    if (!s.settings) return false;
    fluid_settings_setint(s.settings, "synth.lock-memory", 0);
    s.synth = new_fluid_synth(s.settings);
    if (!s.synth || fluid_synth_sfload(s.synth, QFile::encodeName(soundFont).constData(), 1) == FLUID_FAILED)
        return false;
    s.player = new_fluid_player(s.synth);
    return s.player && fluid_player_add_mem(s.player, music.constData(), size_t(music.size())) == FLUID_OK;
}

} // namespace

QString generalMidiSoundFont() {
    for (const char* name : SoundFontNames) {
        const QString found = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QString::fromLatin1(name));
        if (!found.isEmpty()) return found;
    }
    return {};
}

bool isMidiFile(const QString& path) {
    QByteArray start;
    return plat::readFileContents(path, start, qsizetype(std::strlen(MidiFileStart))) && start == MidiFileStart;
}

struct MidiSequence::Impl {
    enum class Stage { Loading, Ready, Failed };

    mutable std::mutex mutex;
    Stage stage = Stage::Loading;
    bool wantPlay = false;
    Synth synth;
    std::thread loader;

    QString path;
    QByteArray music;

    // From the beginning. A player that has played is replaced: seeking back to the start would
    // skip the notes of the first tick.
    void start() {
        if (fluid_player_get_status(synth.player) != FLUID_PLAYER_READY) {
            fluid_player_t* fresh = new_fluid_player(synth.synth);
            if (!fresh) return;
            delete_fluid_player(synth.player);
            synth.player = fresh;
            fluid_synth_all_sounds_off(synth.synth, -1);
            fluid_synth_system_reset(synth.synth);
            if (fluid_player_add_mem(fresh, music.constData(), size_t(music.size())) != FLUID_OK) return;
        }
        fluid_player_play(synth.player);
    }

    void load(const QByteArray& soundFont, const MidiOutput& output) {
        quietenSynthLog();
        Synth made;
        made.settings = new_fluid_settings();
        bool ok = made.settings != nullptr;
        if (ok) {
            fluid_settings_setstr(made.settings, "audio.driver", output.driver.toUtf8().constData());
            if (!output.fileName.isEmpty()) {
                fluid_settings_setstr(made.settings, "audio.file.name", QFile::encodeName(output.fileName).constData());
                fluid_settings_setstr(made.settings, "audio.file.type", "raw");
            }
            ok = readMidiFile(path, music) && loadSynth(made, music, QFile::decodeName(soundFont));
        }
        if (ok) {
            made.driver = new_fluid_audio_driver(made.settings, made.synth);
            ok = made.driver != nullptr;
        }
        std::lock_guard lock(mutex);
        if (!ok) {
            stage = Stage::Failed;
            return;
        }
        std::swap(synth.settings, made.settings);
        std::swap(synth.synth, made.synth);
        std::swap(synth.player, made.player);
        std::swap(synth.driver, made.driver);
        stage = Stage::Ready;
        if (wantPlay) start();
    }
};

MidiSequence::MidiSequence(const QString& path, const QString& soundFont, const MidiOutput& output)
    : impl_(std::make_unique<Impl>()) {
    impl_->path = path;
    impl_->loader = std::thread(&Impl::load, impl_.get(), QFile::encodeName(soundFont), output);
}

MidiSequence::~MidiSequence() {
    impl_->loader.join();
    // The driver goes first (Synth's destructor), so no audio callback runs on a freed player.
}

void MidiSequence::play() {
    std::lock_guard lock(impl_->mutex);
    impl_->wantPlay = true;
    if (impl_->stage == Impl::Stage::Ready) impl_->start();
}

void MidiSequence::stop() {
    std::lock_guard lock(impl_->mutex);
    impl_->wantPlay = false;
    if (impl_->stage != Impl::Stage::Ready) return;
    fluid_player_stop(impl_->synth.player);
    fluid_synth_all_sounds_off(impl_->synth.synth, -1);
}

bool MidiSequence::playing() const {
    std::lock_guard lock(impl_->mutex);
    switch (impl_->stage) {
    case Impl::Stage::Loading: return impl_->wantPlay;
    case Impl::Stage::Failed: return false;
    case Impl::Stage::Ready: return fluid_player_get_status(impl_->synth.player) == FLUID_PLAYER_PLAYING;
    }
    return false;
}

std::vector<float> renderMidi(const QString& path, const QString& soundFont, int sampleRate, int maxSeconds) {
    QByteArray music;
    if (!readMidiFile(path, music)) return {};
    quietenSynthLog();
    Synth s;
    s.settings = new_fluid_settings();
    if (s.settings) fluid_settings_setnum(s.settings, "synth.sample-rate", sampleRate);
    if (!loadSynth(s, music, soundFont) || fluid_player_play(s.player) != FLUID_OK) return {};

    std::vector<float> samples;
    const int64_t maxFrames = int64_t(sampleRate) * maxSeconds;
    for (int64_t frames = 0; frames < maxFrames && fluid_player_get_status(s.player) == FLUID_PLAYER_PLAYING;
         frames += RenderBlockFrames) {
        const size_t at = samples.size();
        samples.resize(at + 2 * RenderBlockFrames);
        // Left and right interleaved: channel 0 at offset 0, channel 1 at offset 1, stride 2.
        fluid_synth_write_float(s.synth, RenderBlockFrames, samples.data() + at, 0, 2, samples.data() + at, 1, 2);
    }
    return samples;
}

} // namespace plat::sound
