// The Kf random generators: one draw each.
#include <benchmark/benchmark.h>

#include "framework/kf_vorn/kf_math.h"

namespace {

void BM_KfRandom(benchmark::State& state) {
    // Seeding once before the loop keeps its cost out of the timed draws, and the constant gives
    // each run the same start.
    KfRandomSeed(1);
    for (auto _ : state) benchmark::DoNotOptimize(KfRandom(1.0f));
}
BENCHMARK(BM_KfRandom);

void BM_KfRandomI(benchmark::State& state) {
    KfRandomSeedI(1);
    for (auto _ : state) benchmark::DoNotOptimize(KfRandomI(100));
}
BENCHMARK(BM_KfRandomI);

}  // namespace
