/*
 * Checks how readWaveHeader and readWaveHeaderOfFile sort byte strings and files into WaveCheck
 * outcomes, with the bytes built chunk by chunk through the wave_file.h helpers. Most cases go
 * through an in-memory buffer; the file cases cover a real file, a missing path, a directory, a
 * pipe and very large sparse files. Calls that could block run on another thread under HangBound,
 * so a hang fails the test instead of stalling it.
 */
#include <plat/sound/wave_header.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <future>
#include <gtest/gtest.h>

#include "midi_file.h"
#include "pipes.h"
#include "waits.h"
#include "wave_file.h"

using namespace plat::sound;
using namespace soundtest;

namespace {

// The bytes are wrapped in a read-only QBuffer, so the reader sees an ordinary device and no file
// is written.
WaveHeader headerOf(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readWaveHeader(buffer);
}

} // namespace

// In goodWave the RIFF header takes bytes 0–11 and the format chunk bytes 12–35 (an 8-byte header
// plus a 16-byte body). So left(7) stops inside the RIFF header, left(30) inside the format body,
// and left(36) right where the data chunk should begin. The LIST body has 15 bytes, so chunk()
// pads it with one zero byte before the format chunk. Three data bytes cannot hold whole 16-bit
// samples, whose block is 2 bytes. The extended case's format body is 18 bytes, not 16.
TEST(WaveHeader, Table) {
    const QByteArray good = goodWave();
    const struct {
        const char* name;
        QByteArray bytes;
        WaveCheck check;
    } cases[] = {
        {"16-bit mono", good, WaveCheck::Good},
        {"8-bit stereo after a LIST chunk",
         riff(chunk("LIST", QByteArray("INFOISFT\x03\0\0\0abc", 15)) + chunk("fmt ", fmtBody(1, 2, 8000, 8)) +
              chunk("data", QByteArray(3, '\x80'))),
         WaveCheck::Good},
        {"cut inside the RIFF header", good.left(7), WaveCheck::Truncated},
        {"cut inside the format chunk", good.left(30), WaveCheck::Truncated},
        {"cut before the data chunk", good.left(36), WaveCheck::Truncated},
        {"data chunk before the format", riff(chunk("data", QByteArray(4, 0)) + chunk("fmt ", fmtBody(1, 1, 8000, 8))),
         WaveCheck::Truncated},
        {"16-bit data ending inside a sample",
         riff(chunk("fmt ", fmtBody(1, 1, 8000, 16)) + chunk("data", QByteArray(3, 0))), WaveCheck::Truncated},
        {"empty", QByteArray(), WaveCheck::NotRiff},
        {"text", QByteArray("just some words, not a sound"), WaveCheck::NotRiff},
        {"big-endian RIFX", "RIFX" + good.mid(4), WaveCheck::NotRiff},
        {"RIFF of another form", riff(chunk("avih", QByteArray(56, 0)), "AVI "), WaveCheck::NotRiff},
        {"MIDI file", soundtest::heldNoteMidi(1), WaveCheck::NotRiff},
        {"IEEE float samples", riff(chunk("fmt ", fmtBody(3, 1, 8000, 32)) + chunk("data", QByteArray(8, 0))),
         WaveCheck::Unsupported},
        {"24-bit samples", riff(chunk("fmt ", fmtBody(1, 1, 8000, 24)) + chunk("data", QByteArray(6, 0))),
         WaveCheck::Unsupported},
        {"extended format chunk",
         riff(chunk("fmt ", fmtBody(1, 1, 8000, 16) + le16(0)) + chunk("data", QByteArray(2, 0))),
         WaveCheck::Unsupported},
        {"no channels", riff(chunk("fmt ", fmtBody(1, 0, 8000, 16)) + chunk("data", QByteArray(2, 0))),
         WaveCheck::Unsupported},
    };
    for (const auto& c : cases) {
        // Each failure report names the case that produced it.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(headerOf(c.bytes).check, c.check);
    }
}

TEST(WaveHeader, ReadsTheFormat) {
    const WaveHeader header = headerOf(goodWave());
    EXPECT_EQ(header.formatTag, 1);
    EXPECT_EQ(header.channels, 1);
    EXPECT_EQ(header.sampleRate, 22050u);
    EXPECT_EQ(header.bitsPerSample, 16);
    EXPECT_EQ(header.dataBytes, 400u);
}

TEST(WaveHeader, FromAFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chime.wav"));
    ASSERT_TRUE(soundtest::writeFile(path, goodWave()));
    EXPECT_EQ(readWaveHeaderOfFile(path).check, WaveCheck::Good);
    // A missing file and a directory both come back as NotRiff, not as an error.
    EXPECT_EQ(readWaveHeaderOfFile(dir.filePath(QStringLiteral("missing.wav"))).check, WaveCheck::NotRiff);
    EXPECT_EQ(readWaveHeaderOfFile(dir.path()).check, WaveCheck::NotRiff);
}

// A sound file name that is a pipe: nothing waits for a writer that never comes.
TEST(WaveHeader, APipeIsRefusedWithoutWaiting) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("f.wav"));
    ASSERT_TRUE(makePipe(fifo));
    // The read runs through std::async, so an open that blocks on the pipe stalls only that
    // thread.
    auto result = std::async(std::launch::async, [&] { return readWaveHeaderOfFile(fifo).check; });
    if (result.wait_for(HangBound) != std::future_status::ready) {
        ADD_FAILURE() << "still waiting on the pipe";
        // waitFor retries releaseReader every 20 ms until it returns true, for at most 10 s. This
        // lets the blocked read finish, so result.get() below can return.
        waitFor([&] { return releaseReader(fifo); });
    }
    EXPECT_EQ(result.get(), WaveCheck::NotRiff);
}

// A file of nothing but empty chunks after its format: the walk to a data chunk that never comes
// reads it in blocks and asks its size once, and ends at the playable limit however large the file
// is. Each used to cost a seek and a size query per chunk: seconds for 50 MB, hours for 4 GB.
TEST(WaveHeader, TheWalkThroughEmptyChunksEndsSoon) {
    const struct {
        const char* what;
        qint64 bytes;
        WaveCheck check;
    } cases[] = {
        {"50 MB, within the playable limit", qint64(50) << 20, WaveCheck::Truncated},
        {"4 GB, far beyond it", qint64(4) << 30, WaveCheck::Unsupported},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("chunks-%1.wav").arg(c.bytes));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_GT(file.write(emptyChunksWaveStart()), 0);
        // resize fills everything past the written header with zero bytes, and each 8 of them
        // reads as an empty chunk.
        ASSERT_TRUE(file.resize(c.bytes));
        file.close();
        // path is captured by value because the worker thread is detached and may outlive this
        // loop pass if it hangs.
        const auto check = finishesWithin(HangBound, [path] { return readWaveHeaderOfFile(path).check; });
        ASSERT_TRUE(check.has_value()) << "still walking the chunks";
        EXPECT_EQ(*check, c.check);
    }
}
