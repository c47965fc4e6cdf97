#pragma once
// A WAV and a MIDI file that exist (one byte each; the sound fake only asks whether they are
// there) and the names of two that do not, in a fresh folder.
#include "test_env.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace pellora_tests {

struct SoundFiles {
    QString wave, midi;
    QString missingWave, missingMidi;
};

inline SoundFiles soundFiles() {
    const QString dir = testenv::freshDir(QStringLiteral("sounds"));
    SoundFiles files{dir + QStringLiteral("/chime.wav"), dir + QStringLiteral("/canyon.mid"),
                     dir + QStringLiteral("/missing.wav"), dir + QStringLiteral("/missing.mid")};
    for (const QString& path : {files.wave, files.midi}) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write("x");
    }
    return files;
}

} // namespace pellora_tests
