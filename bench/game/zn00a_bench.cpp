// A frame of a full zako pool of standard zombies: 512 of type 0 from the data tree's banks,
// spread from 12 to 88 before the game camera over a floor and started in the movement states
// (standing, walking in, backing off, waiting for the turn, running), through every task phase
// with the enemy, player and camera managers, against the 16.7 ms frame, with the allocations a
// frame makes. No player is in play, so the zombies keep walking, turning, asking for the walk
// and the attack tokens and deciding in the band, and never strike.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/game/zako_rig.h"
#include "bench/support/frame_report.h"
#include "framework/kf_vorn/kf_math.h"
#include "framework/task/ml_task.h"
#include "game/combat/player.h"
#include "game/combat/player_mgr.h"
#include "game/enemies/zn/zn00a.h"
#include "game/enemy/enemy_mgr.h"
#include "game/enemy/enemy_type_class.h"
#include "game/stage/bg_colli_mgr.h"
#include "tools/bankwriter/bank_rig.h"

namespace {

const ENEMYSTATEDEF kMoving[] = {ZN00A_WAIT, ZN00A_APPROACH, ZN00A_BACKCAMERA, ZN00A_ATTACK_WAIT, ZN00A_RUN};
constexpr float kEyeHeight = 10.0f;

void BM_StandardZombiesZakoPool(benchmark::State& state) {
    BankRig rig;
    // The type's motions, the shared and the dash motions, and the shadow.
    if (!zakorig::LoadTreeBanks(state, rig, {60, 193, 196, 210}, "no zombie bank in the data tree")) return;
    // Another benchmark may have put a class of its own under type 0.
    const EnemyFactoryFunc saved = EnemyFactoryGet(0);
    EnemyFactoryRegister(0, EnemyFactoryMake<CZN00AAI>);
    {
        zakorig::FrameServices services;
        MlTaskSystem tasks;
        MlTask* root = new MlTask(&tasks);
        CEnemyMgr* enemies = zakorig::PoolWorld(root, kEyeHeight);

        // 32 across, 16 deep, facing the camera; the states in turn.
        zakorig::FillPool(enemies, 0, kMoving, 5);
        if (!enemies->m_pZako[kEnemyZakoSlots - 1]) {
            state.SkipWithError("the pool did not fill");
        } else {
            ZvBenchRunFrames(state, "zombie_ns", kEnemyZakoSlots, [&] { zakorig::RunFrame(tasks); });
            // Where the pool stands after the frames.
            static const char* const kNames[] = {"n_wait", "n_walk", "n_back", "n_turn_wait", "n_run"};
            int moving = 0;
            for (int k = 0; k < 5; ++k) {
                int n = 0;
                for (const CEnemyBase* e : enemies->m_pZako) n += e && e->state == kMoving[k];
                state.counters[kNames[k]] = n;
                moving += n;
            }
            if (moving != kEnemyZakoSlots) state.SkipWithError("a zombie left the movement states");
        }
    }
    EnemyFactoryRegister(0, saved);
    BankRig::FrameEnd();
}
BENCHMARK(BM_StandardZombiesZakoPool)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
