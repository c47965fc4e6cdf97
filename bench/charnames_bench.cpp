// The character-name lookup: every code point, the grid's codes, and the first lookups that
// create the tables.

#include <charnames/cFC.h>

#include <benchmark/benchmark.h>

namespace {

constexpr int32_t kLastCode = 0x10FFFF;

void BM_FC_AllCodePoints(benchmark::State& state) {
    cFC fc;
    for (auto _ : state) {
        qsizetype chars = 0;
        for (int32_t code = 0; code <= kLastCode; ++code) chars += fc.FC(code).size();
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * (kLastCode + 1));
}
BENCHMARK(BM_FC_AllCodePoints)->Unit(benchmark::kMillisecond);

// The codes the character grid shows, all of which have names.
void BM_FC_GridCodes(benchmark::State& state) {
    cFC fc;
    for (auto _ : state) {
        for (int32_t code = 32; code <= 255; ++code) benchmark::DoNotOptimize(fc.FC(code));
    }
    state.SetItemsProcessed(state.iterations() * (255 - 32 + 1));
}
BENCHMARK(BM_FC_GridCodes);

// A fresh lookup object asked once in every range: creating all 36 tables and releasing them.
void BM_FC_FirstLookupInEveryRange(benchmark::State& state) {
    static constexpr int32_t kLows[] = {0,     500,   1000,  1500,  2500,   3000,   3500,   4000,   4500,
                                        5000,  5500,  6000,  6500,  7500,   8000,   8500,   9000,   9500,
                                        10000, 10500, 11000, 12000, 12500,  13000,  41000,  41500,  42000,
                                        64000, 64500, 65500, 66500, 119000, 120000, 120500, 195000, 983040};
    for (auto _ : state) {
        cFC fc;
        for (int32_t code : kLows) benchmark::DoNotOptimize(fc.FC(code));
    }
}
BENCHMARK(BM_FC_FirstLookupInEveryRange);

} // namespace
