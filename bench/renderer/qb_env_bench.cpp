// Render environments at full capacity: 18 environments of 1,024 entries recorded, given their
// camera-space matrices and keys, sorted and passed through the three passes (the entries draw
// nothing, so the figure is the environments' own work), against the 16.7 ms frame. The
// environments allocate nothing; the operator-new count is the software GL driver's, inside
// its buffer clears.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/support/alloc_count.h"
#include "bench/support/frame_report.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_env.h"
#include "bench/renderer/render_bench.h"
#include "renderer/qb_system.h"

namespace {

constexpr int kEnvs = 18;
constexpr int kEntries = 1024;

void BM_QbEnvFrame(benchmark::State& state) {
    QxGlPbuffer gl;
    if (!ZvBenchOpenGl(gl)) {
        state.SkipWithError("no GL display");
        return;
    }
    QbSystemConfigure c = ZvBenchRenderConfigure(0x140000);
    ZvBenchRenderSystem rs(c, gl);
    {
        std::vector<QbEnv*> envs;
        auto* camera = new QbCamera();
        const KfVectorQXGL eye = {0, 5, 30, 1}, target = {0, 0, 0, 1};
        camera->SetLookAt(&eye, &target);
        for (int i = 0; i < kEnvs; ++i) {
            envs.push_back(new QbEnv(kEntries, 64));
            envs.back()->SetCamera(camera);
        }
        // Places spread over a field, a few billboards and groups of every pass.
        std::vector<KfMatrixQXGL> places(kEntries);
        for (int i = 0; i < kEntries; ++i) {
            KfUnitMatrix(&places[size_t(i)]);
            const KfVectorQXGL at = {float(i % 32) - 16.0f, float((i * 7) % 11), -float(i / 32) * 2.0f, 1};
            KfSetMatrixTranslation(&places[size_t(i)], &at);
        }
        const ZvBenchAllocCounts before = ZvBenchAllocNow();
        const auto t0 = std::chrono::steady_clock::now();
        for (auto _ : state) {
            QbSystemBeginFrame();
            for (QbEnv* env : envs) {
                for (int i = 0; i < kEntries; ++i) {
                    // The attribute changes as a game's would: a low and a high band, and a
                    // billboard now and then.
                    const uint16_t group = uint16_t(i < 64 ? 100 : i >= kEntries - 64 ? 200 : 127);
                    const uint32_t control = i % 64 == 32 ? kQbAttrFaceCameraY : 0;
                    if (env->GetAttribute()->sortGroup != group || env->GetAttribute()->control != control) {
                        QbAttribute* a = env->_stackAttribute();
                        a->sortGroup = group;
                        a->control = control;
                    }
                    env->SetCurrentMatrix(&places[size_t(i)]);
                    QbEnvEntry* e = env->_getEntryEx(kQbEntryKind, kQbEntrySubOrdinary);
                    e->work->data = e;
                    env->_shareAttribute();
                }
                env->Render(1);
            }
            QbSystemEndFrame();
        }
        const ZvBenchAllocCounts used = ZvBenchAllocNow() - before;
        ZvBenchReportFrame(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(),
                           "entry_ns", kEnvs * kEntries, used);
        for (QbEnv* env : envs) delete env;
        camera->Destroy();
        QbSystemEndFrame();
    }
}
BENCHMARK(BM_QbEnvFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
