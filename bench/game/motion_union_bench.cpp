// The motion controllers of a full zako pool: 512 characters of 39 nodes, each remapped from
// its motion skeleton, playing a current motion over a fading one with a blend motion on the
// upper body, Pre and Main every frame, against the 16.7 ms frame, with the allocations a
// frame makes (none: the shots are allocated when the models are attached).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/game/zako_rig.h"
#include "bench/support/frame_report.h"
#include "game/enemy/motion_union.h"
#include "game/core/frame_rate.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"

namespace {

using namespace zakorig;

void BM_MotionUnionZakoPool(benchmark::State& state) {
    BankRig rig;
    if (!Load(state, rig)) return;
    CFrameRateMgr pacer;
    pacer.m_frameStep = 1.0f;
    pFrameRateMgr = &pacer;
    int remap[kNodes];
    for (int i = 0; i < kNodes; ++i) remap[i] = i;
    std::vector<std::unique_ptr<CMotionUnion>> zako;
    for (int i = 0; i < kZako; ++i) {
        auto* z = new CMotionUnion;
        zako.emplace_back(z);
        z->m_defaultBank = kBank;
        z->AttachModel(DataMgr_DuplicateObject3D(kBank, 0));
        z->SetRemapTable(remap, kNodes);
        z->ChangeMotion(1, 0, float(i % 40) / 40.0f, 1.0f, -1, 0);
        z->Pre();
        z->Main();
        z->ChangeMotion(0, 1, float(i % 17) / 40.0f, 1.0f, -1, 0);
        z->StartBlendMotion(kBank, 2);
        z->m_current.blend[0].endMode = kMotionBlendEndWrap;
        // The fade is held halfway, so every frame mixes the two motions.
        z->m_earlier[0].weight = 0.5f;
        z->m_earlier[0].weightRate = 0.0f;
    }
    KfVectorQXGL diff;
    ZvBenchRunFrames(state, "zako_ns", kZako, [&] {
        for (auto& z : zako) {
            z->Pre();
            z->GetMotionDiff(&diff);
            z->Main();
        }
        benchmark::DoNotOptimize(diff);
    });
    zako.clear();
    pFrameRateMgr = nullptr;
    BankRig::FrameEnd();
}
BENCHMARK(BM_MotionUnionZakoPool)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
