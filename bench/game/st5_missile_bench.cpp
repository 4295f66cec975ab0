// A frame of the stage-5 boss's volleys at full capacity: all 64 enemy projectile slots taken by
// wave missiles on their curves (each frame the curve's point and direction from the camera,
// the capsule, the reach test) through the task phases with the attack scans of the Post phase,
// against the 16.7 ms frame. The flights and their scans allocate nothing.
#include <benchmark/benchmark.h>

#include "arena/zv_arena.h"
#include "bench/game/zako_rig.h"
#include "bench/support/frame_report.h"
#include "game/bosses/stage4to6/st5boss_missile.h"
#include "game/enemy/enemy_mgr.h"
#include "scene/kernel/ryk_base.h"

namespace {

constexpr unsigned kKernelBytes = 8u << 20;
constexpr int kWaves = 64;
// The curves that end beside the camera, launched round the boss's place ahead of it.
constexpr int kFirstSideCurve = 18;
constexpr float kRestartRatio = 0.3f;

void BM_St5WaveMissilesFrame(benchmark::State& state) {
    void* kernel = ZvArenaAlloc(kKernelBytes, 4096);
    if (!kernel) {
        state.SkipWithError("no kernel heap");
        return;
    }
    RykInitGlintoraSystem(kernel, kKernelBytes);
    {
        zakorig::FrameServices services;
        MlTaskSystem tasks;
        MlTask* root = new MlTask(&tasks);
        CEnemyMgr* enemies = zakorig::ProjectileWorld(root, 10.0f);

        CMissileWave* waves[kWaves];
        for (int i = 0; i < kWaves; ++i) {
            St5WaveCurve c = St5WaveCurveOf(kFirstSideCurve + i % (kSt5WaveCurves - kFirstSideCurve));
            c.x[3] = float(i % 8) * 10.0f - 35.0f, c.y[3] = 60.0f + float(i / 8) * 4.0f, c.z[3] = -200.0f;
            waves[i] = new CMissileWave(enemies, c.x, c.y, c.z, kSt5WaveStep);
            // Spread along their flights.
            waves[i]->m_fCurveRatio = 1.0f - float(i) / float(2 * kWaves);
        }
        if (enemies->m_pMissile[kWaves - 1] == nullptr) {
            state.SkipWithError("the slots did not fill");
        } else {
            ZvBenchRunFrames(state, "ns_per_missile", kWaves, [&] {
                // Back to the launch before the curve's end: the same 64 in flight every frame.
                for (CMissileWave* w : waves)
                    if (w->m_fCurveRatio < kRestartRatio) w->m_fCurveRatio = 1.0f;
                zakorig::RunFrame(tasks);
            });
            int flying = 0;
            for (CMissileWave* w : waves) flying += w->m_State == kMissileFlying && !w->IsKilled();
            if (flying != kWaves) state.SkipWithError("a missile left the frame");
        }
    }
    RykExitGlintoraSystem();
    ZvArenaFree(kernel);
}
BENCHMARK(BM_St5WaveMissilesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
