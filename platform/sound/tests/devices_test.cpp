#include <plat/sound/system_sound.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

#include "midi_file.h"

using namespace plat::sound;

// Without an audio server there is no device: the counts say so and nothing claims to play.
TEST(Devices, NoneWithoutAnAudioServer) {
    ::setenv("PULSE_SERVER", "unix:/nonexistent", 1);
    SystemSound system;
    EXPECT_EQ(system.waveOutDevices(), 0);
    EXPECT_EQ(system.midiOutDevices(), 0);
    EXPECT_FALSE(system.playAlias(QStringLiteral(".Default")));

    QTemporaryDir dir;
    const QString wave = dir.filePath(QStringLiteral("x.wav"));
    ASSERT_TRUE(soundtest::writeFile(wave, QByteArray("RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0"
                                                      "\x40\x1f\0\0\x01\0\x08\0data\x04\0\0\0\x80\x80\x80\x80",
                                                      48)));
    EXPECT_FALSE(system.playWave(1, wave));
    EXPECT_FALSE(system.wavePlaying(1));
}
