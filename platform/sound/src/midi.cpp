#include <plat/sound/midi.h>

#include "open_file.h"
#include <plat/files/atomic_file.h>

#include <QFile>
#include <QStandardPaths>
#include <QtGlobal>
#include <cstring>
#include <fluidsynth.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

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
constexpr size_t MidiFileStartBytes = sizeof MidiFileStart - 1;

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

// Whether the file open as `fd` is no larger than a MIDI file that plays.
bool withinLimit(int fd) {
    struct stat st;
    return ::fstat(fd, &st) == 0 && st.st_size <= MaxMidiFileBytes;
}

// The music of the MIDI file at `path`; empty when it is none. The player given a name would
// open it on its audio thread.
QByteArray readMidiFile(const QString& path) {
    const auto file = OpenFile::open(path);
    return file ? readMidiDescriptor(file->fd) : QByteArray();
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
    const auto file = OpenFile::open(path);
    return file && isMidiDescriptor(file->fd);
}

bool isMidiDescriptor(int fd) {
    char start[MidiFileStartBytes];
    return withinLimit(fd) && ::pread(fd, start, sizeof start, 0) == ssize_t(sizeof start) &&
           std::memcmp(start, MidiFileStart, sizeof start) == 0;
}

QByteArray readMidiDescriptor(int fd) {
    QByteArray music;
    // A file grown since its size was asked is read no further than the limit.
    if (!withinLimit(fd) || !plat::readDescriptorContents(fd, music, MaxMidiFileBytes) ||
        !music.startsWith(MidiFileStart))
        return {};
    return music;
}

struct MidiSequence::Impl {
    mutable std::mutex mutex;
    Synth synth;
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
};

std::unique_ptr<MidiSequence> MidiSequence::load(const QByteArray& music, const QString& soundFont,
                                                 const MidiOutput& output) {
    quietenSynthLog();
    auto impl = std::make_unique<Impl>();
    impl->music = music;
    Synth& s = impl->synth;
    s.settings = new_fluid_settings();
    if (!s.settings) return nullptr;
    fluid_settings_setstr(s.settings, "audio.driver", output.driver.toUtf8().constData());
    if (!output.fileName.isEmpty()) {
        fluid_settings_setstr(s.settings, "audio.file.name", QFile::encodeName(output.fileName).constData());
        fluid_settings_setstr(s.settings, "audio.file.type", "raw");
    }
    if (!loadSynth(s, music, soundFont)) return nullptr;
    s.driver = new_fluid_audio_driver(s.settings, s.synth);
    if (!s.driver) return nullptr;
    return std::unique_ptr<MidiSequence>(new MidiSequence(std::move(impl)));
}

MidiSequence::MidiSequence(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The driver goes first (Synth's destructor), so no audio callback runs on a freed player.
MidiSequence::~MidiSequence() = default;

void MidiSequence::play() {
    std::lock_guard lock(impl_->mutex);
    impl_->start();
}

void MidiSequence::stop() {
    std::lock_guard lock(impl_->mutex);
    fluid_player_stop(impl_->synth.player);
    fluid_synth_all_sounds_off(impl_->synth.synth, -1);
}

bool MidiSequence::playing() const {
    std::lock_guard lock(impl_->mutex);
    return fluid_player_get_status(impl_->synth.player) == FLUID_PLAYER_PLAYING;
}

std::vector<float> renderMidi(const QString& path, const QString& soundFont, int sampleRate, int maxSeconds) {
    const QByteArray music = readMidiFile(path);
    if (music.isEmpty()) return {};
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
