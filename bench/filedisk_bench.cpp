// The costly members of clsFADA: the open-file test reads every process's descriptors, and the
// illegal-character probe creates and deletes 224 files.
#include "../libs/filedisk/src/clsFADA.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <memory>

namespace {

// Members are called through the _clsFADA interface by a static cast; the path from GetTempFile is
// tested in each iteration and removed after the loop.
void BM_IsFileAlreadyOpen(benchmark::State& state) {
    const auto fada = std::make_shared<Tamblin::clsFADA>();
    const QString file = static_cast<Tamblin::_clsFADA&>(*fada).GetTempFile(QStringLiteral("bch"), QStringLiteral("b"));
    for (auto _ : state) benchmark::DoNotOptimize(static_cast<Tamblin::_clsFADA&>(*fada).IsFileAlreadyOpen(file));
    QFile::remove(file);
}
BENCHMARK(BM_IsFileAlreadyOpen);

void BM_GetFileNameIllegalCharacters(benchmark::State& state) {
    const auto fada = std::make_shared<Tamblin::clsFADA>();
    // One iteration is the whole probe, hence milliseconds.
    for (auto _ : state)
        benchmark::DoNotOptimize(static_cast<Tamblin::_clsFADA&>(*fada).GetFileNameIllegalCharacters());
}
BENCHMARK(BM_GetFileNameIllegalCharacters)->Unit(benchmark::kMillisecond);

void BM_SizeFormat(benchmark::State& state) {
    const auto fada = std::make_shared<Tamblin::clsFADA>();
    int64_t n = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(static_cast<Tamblin::_clsFADA&>(*fada).SizeFormat(plat::Currency::fromRaw(n * 10000)));
        // n runs 1, 7, 49, 343 and on modulo 1000000007, so it stays below about 10^9, its raw
        // amount times 10000 stays far inside int64, and the sizes formatted keep changing in
        // magnitude.
        n = n * 7 % 1000000007;
    }
}
BENCHMARK(BM_SizeFormat);

} // namespace
