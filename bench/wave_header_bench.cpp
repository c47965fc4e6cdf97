// The WAV header check that playWave makes before it returns, on a file of nothing but empty
// chunks after its format: the walk's cost for files within the playable limit and beyond it.
#include <plat/sound/wave_header.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>

namespace {

QByteArray le32(uint32_t v) {
    QByteArray b(4, 0);
    qToLittleEndian(v, b.data());
    return b;
}

// RIFF, WAVE and a 16-byte PCM format chunk; zero bytes, read as empty chunks, up to `bytes`.
QString emptyChunksFile(const QTemporaryDir& dir, qint64 bytes) {
    const QString path = dir.filePath(QStringLiteral("chunks-%1.wav").arg(bytes));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    const QByteArray format("\x01\0\x01\0\x40\x1f\0\0\x40\x1f\0\0\x01\0\x08\0", 16);
    file.write("RIFF" + le32(0xFFFFFFF0u) + "WAVE" + "fmt " + le32(16) + format);
    // Written, not sparse: the walk reads from the page cache as for a real file.
    const QByteArray zeros(1 << 20, '\0');
    while (file.size() < bytes) file.write(zeros);
    file.resize(bytes);
    return path;
}

// range(0): the file's size in MB (the playable limit is 64 MB).
void BM_EmptyChunks(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = emptyChunksFile(dir, state.range(0) << 20);
    for (auto _ : state) benchmark::DoNotOptimize(plat::sound::readWaveHeaderOfFile(path).check);
    state.SetBytesProcessed(state.iterations() * std::min<int64_t>(state.range(0), 64) << 20);
}
BENCHMARK(BM_EmptyChunks)->Arg(1)->Arg(50)->Arg(256)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
