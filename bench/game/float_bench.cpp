// The floating carrier's step at the article manager's capacity: 1,024 floats (every article
// slot a floating item box), ten spring passes each, against the 16.7 ms frame; a step
// allocates nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/frame_report.h"
#include "game/stage/article_mgr.h"
#include "game/stage/float_obj.h"

namespace {

void BM_FloatObjStepAtEveryArticleSlot(benchmark::State& state) {
    std::vector<std::unique_ptr<CFloatObj>> floats;
    for (int i = 0; i < kArticleSlots; ++i) {
        const KfVectorQXGL at = {float(i % 32) * 10.0f, float(i % 7), -float(i / 32) * 10.0f, 1.0f};
        const KfRotationWIN tilt = {(i % 8 - 4) * 182, (i % 5 - 2) * 182, 0, 0};
        floats.push_back(std::make_unique<CFloatObj>(at, tilt, 2.0f));
    }
    float sink = 0.0f;
    ZvBenchRunFrames(state, "float_ns", kArticleSlots, [&] {
        for (auto& f : floats) {
            f->CalcOnly();
            sink += f->GetMountMatrix(0)[13];
        }
    });
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_FloatObjStepAtEveryArticleSlot)->Unit(benchmark::kMicrosecond);

}  // namespace
