#pragma once
// A recording sound service for tests: plays nothing, remembers every call in order, and keeps
// each owner's WAV and MIDI state as the system's service would (a sound plays until its owner
// stops it or the test ends it with finish()).
#include <plat/sound/export.h>
#include <plat/sound/sound.h>

#include <QString>
#include <map>
#include <vector>

namespace plat::sound {

class PLAT_SOUND_EXPORT FakeSound : public ScopedFake<Sound> {
public:
    struct Call {
        QString what; // the member's name: "playAlias", "playWave", "stopWave", "openMidi", ...
        Owner owner = 0;
        QString text; // the alias or path, when the call has one
        bool operator==(const Call&) const = default;
    };

    FakeSound() : ScopedFake(soundSeam()) {}

    // What the next calls answer.
    int32_t waveDevices = 1;
    int32_t midiDevices = 1;
    bool filesPlay = true; // false: every WAV and MIDI file fails to open or play

    std::vector<Call> calls;

    // The calls of one member, in order.
    std::vector<Call> callsOf(const QString& what) const {
        std::vector<Call> found;
        for (const Call& call : calls)
            if (call.what == what) found.push_back(call);
        return found;
    }

    // The owner's sounds come to their natural end.
    void finish(Owner owner) {
        waves_.erase(owner);
        midiPlaying_.erase(owner);
    }

    int32_t waveOutDevices() override { return record("waveOutDevices"), waveDevices; }
    int32_t midiOutDevices() override { return record("midiOutDevices"), midiDevices; }
    bool playAlias(const QString& alias) override { return record("playAlias", 0, alias), true; }

    bool playWave(Owner owner, const QString& path) override {
        record("playWave", owner, path);
        waves_.erase(owner);
        if (filesPlay) waves_[owner] = path;
        return filesPlay;
    }
    void stopWave(Owner owner) override {
        record("stopWave", owner);
        waves_.erase(owner);
    }
    bool wavePlaying(Owner owner) override { return waves_.count(owner) != 0; }

    bool openMidi(Owner owner, const QString& path) override {
        record("openMidi", owner, path);
        midiOpen_.erase(owner);
        midiPlaying_.erase(owner);
        if (filesPlay) midiOpen_[owner] = path;
        return filesPlay;
    }
    bool playMidi(Owner owner) override {
        record("playMidi", owner);
        if (!midiOpen_.count(owner)) return false;
        midiPlaying_[owner] = true;
        return true;
    }
    void stopMidi(Owner owner) override {
        record("stopMidi", owner);
        midiPlaying_.erase(owner);
    }
    void closeMidi(Owner owner) override {
        record("closeMidi", owner);
        midiOpen_.erase(owner);
        midiPlaying_.erase(owner);
    }
    bool midiPlaying(Owner owner) override { return midiPlaying_.count(owner) != 0; }

private:
    void record(const char* what, Owner owner = 0, const QString& text = {}) {
        calls.push_back({QString::fromLatin1(what), owner, text});
    }

    std::map<Owner, QString> waves_;
    std::map<Owner, QString> midiOpen_;
    std::map<Owner, bool> midiPlaying_;
};

} // namespace plat::sound
