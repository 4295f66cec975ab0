// The kernel's commands at full load, 4096 leaves (the spangle pool) a case, exec, draw and
// post-exec every frame against the 16.7 ms frame, and what a frame allocates: primitive leaves
// walking a texture list one entry a frame, scrolling their UVs by the camera's direction
// through a range list (with its debugging print), looking their colour up by the camera
// distance and turning towards the camera; model leaves placed on a fan and at locations,
// playing motion infos that loop every 30 frames and carried by their model's movement.
#include <benchmark/benchmark.h>

#include "bench/support/frame_report.h"
#include "bench/utility/effect_bench.h"
#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_env.h"

namespace {

constexpr int kLeaves = 4096;

void BM_UfmCameraCommands4096Leaves(benchmark::State& state) {
    UfkBenchPlay play(kLeaves);
    std::vector<UbBlock> entries, ranges, keys;
    for (uint32_t i = 0; i < 4; ++i) entries.push_back(UbBlock().F32(1.0f).U32(i));
    for (float a = 0; a < 180; a += 60) ranges.push_back(UbBlock().F32s({a, a + 60, 0.01f}));
    for (float d = 0; d < 400; d += 100) keys.push_back(UbBlock().F32s({d, d / 400, 0.5f, 1 - d / 400, 1}));
    play.Play(kLeaves,
              {UfkBenchPlay::Mom(255, UbBlock().Link(UbEntryList(entries)).U32(1).U32(0)),
               UfkBenchPlay::Mom(300, UbBlock().F32s({0, 0, 0}).U32(0).Link(UbEntryList(ranges)).Link(UbEntryList(ranges))),
               UfkBenchPlay::Mom(206, UbBlock().U32(0).U32(0).Link(UbEntryList(keys))),
               UfkBenchPlay::Mom(150, UbBlock().U32(0).F32(0).U32(0))},
              4);
    RykCamera* camera = _gpCurrentEnv->m_pCamera;
    int frames = 0;
    ZvBenchRunFrames(state, "leaf_ns", kLeaves, [&] {
        camera->SetPosition(300.0f * static_cast<float>(frames++ % 7), 50.0f, 200.0f);
        play.Frame();
    });
    state.SetItemsProcessed(state.iterations() * kLeaves);
}
BENCHMARK(BM_UfmCameraCommands4096Leaves)->Unit(benchmark::kMicrosecond);

void BM_UfmMotionPlacement4096Leaves(benchmark::State& state) {
    UfkBenchPlay play(kLeaves);
    std::vector<UbBlock> infos, modelInfos, locations;
    for (uint32_t i = 0; i < 4; ++i) {
        infos.push_back(UbBlock().U32(i).F32s({1, 0, 30}).I32(-1).U32(0).U32(0).U32(0).F32s({0, 0}).U32(0));
        modelInfos.push_back(UbBlock().U32(i).F32(30).I32(-1).F32s({0, 0}).U32(3).F32s({0, 0, 0}).U32(2).I32(0).I32(
            90).I32(0));
        locations.push_back(UbBlock().F32s({float(i), 0, 0, 0, 45, 0, 1, 1, 1}));
    }
    play.Play(kLeaves,
              {UfkBenchPlay::Mom(60, UbBlock().U32(1).I32(0).I32(0).F32(10).U32(1)),
               UfkBenchPlay::Mom(62, UbBlock().Link(UbEntryList(locations)).U32(1)),
               UfkBenchPlay::Mom(500, UbBlock().U32(1).I32(-1).U32(0).U32(1).F32(8).Link(UbEntryList(infos)).U32(0).U32(0).U32(0)),
               UfkBenchPlay::Mom(501, UbBlock().U32(0).I32(-1).U32(0).F32(1).U32(0).F32(0).F32(0).U32(1).U32(0).U32(0).U32(
                                          0).U32(0).Link(UbEntryList(modelInfos)))},
              4, false, 0);
    ZvBenchRunFrames(state, "leaf_ns", kLeaves, [&] { play.Frame(); });
    state.SetItemsProcessed(state.iterations() * kLeaves);
}
BENCHMARK(BM_UfmMotionPlacement4096Leaves)->Unit(benchmark::kMicrosecond);

}  // namespace
