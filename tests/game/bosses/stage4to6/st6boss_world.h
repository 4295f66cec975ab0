// The last boss's world for tests: the bosses' world with bank 187 (the boss, whole or cut short
// of its later objects) and bank 169 (the fight's camera motions), the boss made as the event
// script makes it with its stage-6 director, and the helpers that end or run its motions and
// step the task tree.
#pragma once

#include "game/bosses/stage4to6/boss_stage_st4to6.h"
#include "game/bosses/stage4to6/st6boss_ai.h"
#include "game/combat/hit_msg.h"
#include "game/core/config_mgr.h"
#include "game/core/frame_rate.h"
#include "framework/task/ml_task.h"
#include "tests/game/bosses/common/boss_world.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/st6boss.h"

class St6Boss : public BossWorld {
protected:
    void Banks() override {
        BossWorld::Banks();
        const int objects = objects_;
        WriteBank(kDtSt6BossBank, [objects](BankWriter* w) { DtSt6BossContent(w, objects); });
        WriteBank(kDtSt6CameraBank, [](BankWriter* w) { DtMovingContent(kDtSt6CameraBank, w); });
    }
    void TearDown() override {
        if (pConfigMgr) pConfigMgr->GetUserEepData()->difficulty = 2;
        BossWorld::TearDown();
    }
    // The boss as the event script makes it, in its initial state, with the stage-6 director.
    CST6BOSSAI* Boss() {
        BossMgr_StartBossStage(kBossStageSt6);
        SEnemyCreateParam p = {};
        p.id = 90;
        p.type = 38;
        p.state = ST6BOSS_Init;
        EnemyMgr_CreateBoss(&p);
        return CST6BOSSAI::m_pCurrent;
    }
    static NBossStage06::CBossStage_St6* Director() { return NBossStage06::CBossStage_St6::m_pCurrent; }
    // The current motion reaches its end: near-end and end both.
    static void MotionEnds(CST6BOSSAI* b) {
        b->m_endWithinBlend = 1;
        b->m_endCount = 1;
    }
    static void MotionRuns(CST6BOSSAI* b) {
        b->m_endWithinBlend = 0;
        b->m_endCount = 0;
    }
    static HitMsgParam Hit(int part) {
        HitMsgParam h = {};
        h.kind = kHitMsgDamage;
        h.part = part;
        return h;
    }
    // The first phase started by the director, the boss resting.
    CST6BOSSAI* Fighting() {
        CST6BOSSAI* b = Boss();
        if (!b || !Director()) return nullptr;
        BossMgr_ReqNextBlock();
        Director()->MainProc();
        b->Main();
        return b->state == ST6BOSS_Empty ? b : nullptr;
    }
    // The first phase set up by hand at a frame step of 1, the director left waiting for its
    // first request.
    CST6BOSSAI* Resting() {
        CST6BOSSAI* b = Boss();
        if (!b) return nullptr;
        pFrameRateMgr->m_frameStep = 1.0f;
        b->Phase01();
        Tick();
        return b->state == ST6BOSS_Empty ? b : nullptr;
    }
    // The task phases without drawing.
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            tasks_->ExecPre();
            tasks_->ExecMain();
            tasks_->ExecPost();
            tasks_->ExecCleanUp();
        }
    }
    static int Children(MlTask* t) {
        int n = 0;
        for (MlTask* c = t->m_child; c; c = c->m_next) n += !(c->m_flag & kMlTaskKilled);
        return n;
    }

    int objects_ = 12;
};
