// One load step of the data manager at its cap: 1 MiB of chunks (collision data, effect data
// and models) made into containers, as one frame of a bank load during play, against the
// 16.7 ms frame; with what the step allocates (every container copies its chunk).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/support/alloc_count.h"
#include "bench/support/frame_report.h"
#include "framework/zv_fileserver.h"
#include "game/core/data_mgr.h"
#include "game/core/job_mgr.h"
#include "tools/bankwriter/bank_rig.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/qxwriter/qx_draw_fixtures.h"

namespace {

constexpr int kBank = 193;
constexpr int kDataChunks = 15;
constexpr uint32_t kDataChunkBytes = 64 * 1024;

void BM_DataBankLoadStepAtTheCap(benchmark::State& state) {
    BankRig rig;
    if (!rig.ok()) {
        state.SkipWithError("the bank rig did not start");
        return;
    }
    // The models first, then data: the step stops once the chunk data reaches 1 MiB.
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    BankWriter w;
    uint32_t bytes = 0;
    for (int i = 0; i < 16; ++i) {
        const std::vector<uint8_t> model = QxModelFile(QxFxLitCube(1.0f, grey));
        w.Add(0, "QMDL", model);
        bytes += uint32_t(model.size());
    }
    for (int i = 0; i < kDataChunks; ++i) w.Add(0, i % 2 ? "UBDA" : "QCCL", std::vector<uint8_t>(kDataChunkBytes, uint8_t(i)));
    bytes += kDataChunks * kDataChunkBytes;
    w.Add(0, "QCCL", std::vector<uint8_t>(kDataBytesPerStep, 1));  // the next step's
    if (!BankWriteFile(rig.BankPath("zn00a.bnk"), w)) {
        state.SkipWithError("the bank could not be written");
        return;
    }
    double seconds = 0;
    ZvBenchAllocCounts allocs = {};
    int64_t steps = 0;
    for (auto _ : state) {
        JobMgr_ReqEntryDataBank(kBank, 0, 1);
        // Up to the first containers step, then that step alone is timed.
        while (g_pDataMgr->GetStep() != 3) {
            JobMgr_DoAJob();
            ZvFileServerExecute();
        }
        const ZvBenchAllocCounts before = ZvBenchAllocNow();
        const auto t0 = std::chrono::steady_clock::now();
        JobMgr_DoAJob();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const ZvBenchAllocCounts d = ZvBenchAllocNow() - before;
        allocs.heap += d.heap;
        ++steps;
        state.PauseTiming();
        JobMgr_Flush();
        BankRig::Free(kBank, 1);
        BankRig::FrameEnd();
        state.ResumeTiming();
    }
    const double stepUs = seconds * 1e6 / double(steps);
    state.counters["step_us"] = stepUs;
    state.counters["budget_%"] = 100.0 * stepUs / kZvBenchFrameBudgetUs;
    state.counters["MB/s"] = double(bytes) / (stepUs * 1e-6) / 1e6;
    state.counters["heap_allocs/step"] = double(allocs.heap) / double(steps);
}
BENCHMARK(BM_DataBankLoadStepAtTheCap)->Unit(benchmark::kMillisecond);

}  // namespace
