// A frame of a full zako pool of ground-running small animals: 512 of type 30 from the data
// tree's bank 190 on a floor, spread from 12 to 88 before the game camera, scurrying by their
// turn tables (each body sphere tested against the background and pushed, each body snapped
// onto the floor below it), and each asking the pool whether another animal jumps at its landing
// point, through every task phase with the enemy, player and camera managers, against the
// 16.7 ms frame, with the allocations a frame makes. The attack lock keeps them from leaping.
#include <benchmark/benchmark.h>

#include "bench/game/zako_rig.h"
#include "bench/support/frame_report.h"
#include "framework/task/ml_task.h"
#include "game/enemies/zt/zm01a.h"
#include "game/enemy/enemy_mgr.h"
#include "game/enemy/enemy_type_class.h"
#include "tools/bankwriter/bank_rig.h"

namespace {

constexpr float kEyeHeight = 10.0f;
constexpr ENEMYSTATEDEF kWait = ZM01A_WAIT;

void BM_SmallAnimalsZakoPool(benchmark::State& state) {
    BankRig rig;
    if (!zakorig::LoadTreeBanks(state, rig, {60, 190}, "no small-animal bank in the data tree")) return;
    const EnemyFactoryFunc saved = EnemyFactoryGet(30);
    EnemyFactoryRegister(30, EnemyFactoryMake<CZM01AAI>);
    {
        zakorig::FrameServices services;
        MlTaskSystem tasks;
        MlTask* root = new MlTask(&tasks);
        CEnemyMgr* enemies = zakorig::PoolWorld(root, kEyeHeight);
        enemies->m_bAttackLock = 1;

        zakorig::FillPool(enemies, 30, &kWait, 1);
        if (!enemies->m_pZako[kEnemyZakoSlots - 1]) {
            state.SkipWithError("the pool did not fill");
        } else {
            int clear = 0;
            ZvBenchRunFrames(state, "animal_ns", kEnemyZakoSlots, [&] {
                zakorig::RunFrame(tasks);
                clear = 0;
                for (CEnemyBase* e : enemies->m_pZako) {
                    KfVectorQXGL landing;
                    e->GetPos(landing);
                    clear += EnemyMgr_CanJumpAttack(e, &landing);
                }
            });
            int scurrying = 0;
            for (const CEnemyBase* e : enemies->m_pZako) scurrying += e && e->state == ZM01A_WAIT;
            state.counters["n_wait"] = scurrying;
            state.counters["n_clear"] = clear;
            if (scurrying != kEnemyZakoSlots) state.SkipWithError("an animal left its scurry");
        }
    }
    EnemyFactoryRegister(30, saved);
    BankRig::FrameEnd();
}
BENCHMARK(BM_SmallAnimalsZakoPool)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
