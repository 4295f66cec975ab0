// A frame of the last boss in its second phase, where everything of its secondary movement
// runs: the eight wing chains of four bones lagging behind their roots, the five damage swings
// kept going by a hit's kick every frame, and the breath on its blend slot, under its stage-6
// director and camera, from the data tree's banks through every task phase with the enemy,
// player, camera and boss managers, against the 16.7 ms frame, with the allocations a frame
// makes.
#include <benchmark/benchmark.h>

#include "bench/game/zako_rig.h"
#include "bench/support/frame_report.h"
#include "framework/task/ml_task.h"
#include "game/bosses/common/boss_services.h"
#include "game/bosses/stage4to6/boss_stage_st4to6.h"
#include "game/bosses/stage4to6/st6boss_ai.h"
#include "game/enemy/enemy_mgr.h"
#include "game/enemy/enemy_type_class.h"
#include "tools/bankwriter/bank_rig.h"

namespace {

constexpr int kType = 38;
constexpr float kEyeHeight = 27.0f;
constexpr int kSettleFrames = 90;

void BM_St6BossFrame(benchmark::State& state) {
    BankRig rig;
    if (!zakorig::LoadTreeBanks(state, rig, {61, 169, 187}, "no last boss banks in the data tree")) return;
    const EnemyFactoryFunc saved = EnemyFactoryGet(kType);
    EnemyFactoryRegister(kType, EnemyFactoryMake<CST6BOSSAI>);
    {
        zakorig::FrameServices services;
        MlTaskSystem tasks;
        MlTask* root = new MlTask(&tasks);
        zakorig::PoolWorld(root, kEyeHeight);
        new_BossMgr(root);
        BossMgr_StartBossStage(kBossStageSt6);
        SEnemyCreateParam p = {};
        p.id = 190;
        p.type = kType;
        p.state = ST6BOSS_Init;
        p.basePos[2] = -110.0f;
        EnemyMgr_CreateBoss(&p);
        CST6BOSSAI* boss = CST6BOSSAI::m_pCurrent;
        // Both requests of the event script: the second phase.
        for (int phase = 0; phase < 2; ++phase) {
            BossMgr_ReqNextBlock();
            for (int f = 0; f < kSettleFrames; ++f) zakorig::RunFrame(tasks);
        }
        if (!boss || boss != CST6BOSSAI::m_pCurrent || boss->m_phase != NBossStage06::kPhase02 ||
            boss->m_wingCount != kSt6WingChains || boss->m_breathSlot < 0) {
            state.SkipWithError("the boss is not in its second phase with its wings and breath");
        } else {
            const float life = boss->hp;
            ZvBenchRunFrames(state, "chain_ns", kSt6WingChains, [&] {
                boss->m_swingWait = 0.0f;
                boss->DamageSwingAdd();
                boss->hp = life;
                zakorig::RunFrame(tasks);
            });
            int swinging = 0;
            for (const CSinSwing& s : boss->m_swing) swinging += s.m_level > 0.0f;
            state.counters["n_swinging"] = swinging;
        }
    }
    EnemyFactoryRegister(kType, saved);
    BankRig::FrameEnd();
}
BENCHMARK(BM_St6BossFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
