// The arcade server's per-frame work on the simulated board (send, collect, parse, next
// request, credit upkeep), and the credit engine's counter update alone.
#include <benchmark/benchmark.h>

#include "board/am_credit.h"
#include "framework/zv_arcade.h"
#include "platform/lbb/pf_sim_baseboard.h"
#include "platform/pf_time.h"

namespace {

void BM_ArcadeServerFrame(benchmark::State& state) {
    PfSimReset();
    PfSimSetInstantSettle(true);
    for (int i = 0; i < state.range(0); i++) PfSimBaseboardGet().Jvs().AddBoard();
    if (ZvArcadeServerStart() != 0 || ZvArcadeServerInitialize() != 0) {
        state.SkipWithError("the arcade server did not start");
        return;
    }
    for (auto _ : state) {
        ZvArcadeServerExecute();
        ZvArcadeServerIdleExecute();
    }
    benchmark::DoNotOptimize(ZvArcadeServerGetSharedContext()->node[0].analog[0].current);
    ZvArcadeServerFinish();
    PfSimSetInstantSettle(false);
}
BENCHMARK(BM_ArcadeServerFrame)->Arg(1)->Arg(2);

void BM_CreditCounterUpdate(benchmark::State& state) {
    amCreditInit(nullptr, nullptr, nullptr);
    amCreditSetDistribution(0x10, 0x11);
    const uint16_t counters[2] = {5, 7};
    for (auto _ : state) {
        amCreditUpdate(1, 2, counters, 0);
        amCreditUpdate(2, 2, counters, 0);
    }
    amCreditExit();
}
BENCHMARK(BM_CreditCounterUpdate);

}  // namespace
