// Runs a benchmark body over a ring of distinct operands, so that nothing folds into a constant.
#pragma once

#include <benchmark/benchmark.h>

constexpr int kBenchRing = 64;

template <class Body>
void RunOverRing(benchmark::State& state, Body&& body) {
    int k = 0;
    for (auto _ : state) {
        body(k);
        k = (k + 1) & (kBenchRing - 1);
    }
}

inline int RingNext(int k, int step) { return (k + step) & (kBenchRing - 1); }
