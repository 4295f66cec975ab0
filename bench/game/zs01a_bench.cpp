// A frame of a full zako pool of wall crawlers: 512 of type 25 from the data tree's banks on a
// floor, spread from 12 to 88 before the game camera, waiting in their distance band (crawling
// in, backing off and idling, each asking the pool for a crawler in its way), through every
// task phase with the enemy, player and camera managers, against the 16.7 ms frame, with the
// allocations a frame makes. The attack lock keeps them from leaping.
#include <benchmark/benchmark.h>

#include "bench/game/zako_rig.h"
#include "bench/support/frame_report.h"
#include "framework/kf_vorn/kf_math.h"
#include "framework/task/ml_task.h"
#include "game/combat/player.h"
#include "game/combat/player_mgr.h"
#include "game/enemies/zs/zs01a.h"
#include "game/enemy/enemy_mgr.h"
#include "game/enemy/enemy_type_class.h"
#include "game/stage/bg_colli_mgr.h"
#include "tools/bankwriter/bank_rig.h"

namespace {

constexpr float kEyeHeight = 10.0f;
constexpr ENEMYSTATEDEF kWait = ZS01A_WAIT;

void BM_WallCrawlersZakoPool(benchmark::State& state) {
    BankRig rig;
    if (!zakorig::LoadTreeBanks(state, rig, {60, 222, 227}, "no crawler bank in the data tree")) return;
    const EnemyFactoryFunc saved = EnemyFactoryGet(25);
    EnemyFactoryRegister(25, EnemyFactoryMake<CZS01AAI>);
    {
        zakorig::FrameServices services;
        MlTaskSystem tasks;
        MlTask* root = new MlTask(&tasks);
        CEnemyMgr* enemies = zakorig::PoolWorld(root, kEyeHeight);
        enemies->m_bAttackLock = 1;

        zakorig::FillPool(enemies, 25, &kWait, 1);
        if (!enemies->m_pZako[kEnemyZakoSlots - 1]) {
            state.SkipWithError("the pool did not fill");
        } else {
            ZvBenchRunFrames(state, "crawler_ns", kEnemyZakoSlots, [&] { zakorig::RunFrame(tasks); });
            int waiting = 0, crawling = 0;
            for (const CEnemyBase* e : enemies->m_pZako) {
                if (!e || e->state != ZS01A_WAIT) continue;
                ++waiting;
                crawling += static_cast<const CZS01AAI*>(e)->locomotion != 1;
            }
            state.counters["n_wait"] = waiting;
            state.counters["n_crawling"] = crawling;
            if (waiting != kEnemyZakoSlots) state.SkipWithError("a crawler left its waiting state");
        }
    }
    EnemyFactoryRegister(25, saved);
    BankRig::FrameEnd();
}
BENCHMARK(BM_WallCrawlersZakoPool)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
