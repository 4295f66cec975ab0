// The stage-3 fight's world for tests: the bosses' world with the data tree's banks 153 (cars,
// tunnel, collision, sway), 142 (the camera walk, the broken extinguisher) and 184 (the boss),
// the tunnel lights playing from the boss's own effect data, and the arena started in stage 3.
#pragma once

#include "game/bosses/common/boss_stage_st3.h"
#include "game/bosses/common/st3_boss.h"
#include "game/core/pause_mgr.h"
#include "game/enemy/enemy_base.h"
#include "game/stage/article_mgr.h"
#include "tests/game/bosses/common/boss_world.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/boss_part.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/st3boss.h"

class St3World : public BossWorld {
protected:
    void Banks() override {
        BossWorld::Banks();
        WriteBank(kDtSt3ArenaBank, [](BankWriter* w) { DtStageContent(kDtSt3ArenaBank, w); });
        WriteBank(kDtSt3CameraBank, [](BankWriter* w) { DtBossContent(kDtSt3CameraBank, w); });
        WriteBank(kDtSt3BossBank, [](BankWriter* w) { DtBossContent(kDtSt3BossBank, w); });
    }
    void SetUp() override {
        BossWorld::SetUp();
        if (!ready_ || HasFailure()) return;
        game_->stageNo = 2;
        ArticleMgr_SetUlfrexiaData(kDtSt3BossBank, 0, 1);
    }
    void TearDown() override {
        g_CPauseMgr.m_level[g_CPauseMgr.m_depth] = 0;
        BossWorld::TearDown();
    }
    // The arena and the boss in `state` (its hit points keep block 62 running), after a frame.
    CBossStage_St3* Start(int state = ST3BOSS_ZAKOWAIT) {
        BossMgr_StartBossStage(kBossStageSt3);
        SEnemyCreateParam p = {};
        p.id = 93;
        p.type = kSt3BossType;
        p.state = ENEMYSTATEDEF(state);
        EnemyMgr_CreateBoss(&p);
        auto* c = pBossMgr ? static_cast<CBossStage_St3*>(pBossMgr->m_pController) : nullptr;
        if (c) Frame();
        return c;
    }
};
