// The stage world the game benchmarks measure frames in: a GL pbuffer of the 1280 x 768 game
// screen with the render world (cameras 0 to 6 on environments 0 to 6), the configuration, job
// and data managers over a scratch bank tree holding the banks `fill` writes (each loaded), and
// the effect registry. `run` is called once the world stands; what it made must be gone when it
// returns. A world that cannot be made skips the benchmark with the reason.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

class BankWriter;

using ZvBenchBankFill = std::function<void(int bank, BankWriter* w)>;

void ZvBenchInGameWorld(benchmark::State& state, const std::vector<int>& banks, const ZvBenchBankFill& fill,
                        const std::function<void()>& run);
