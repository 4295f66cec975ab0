// The stage-5 boss's world for tests: the bosses' world with the data tree's banks 186 (the
// boss, its cloak and effect set) and 162 (the arena's view); the frame step and the pause are
// put back after each test.
#pragma once

#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "tests/game/bosses/common/boss_world.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/boss_part.h"
#include "tools/datatree/st5boss.h"

class St5BossWorld : public BossWorld {
protected:
    void Banks() override {
        BossWorld::Banks();
        WriteBank(kDtSt5CameraBank, [](BankWriter* w) { DtBossContent(kDtSt5CameraBank, w); });
        WriteBank(kDtSt5BossBank, [](BankWriter* w) { DtBossContent(kDtSt5BossBank, w); });
    }
    void TearDown() override {
        g_CPauseMgr.SetCurrentLevel(0);
        if (pFrameRateMgr) pFrameRateMgr->m_frameStep = 1.0f;
        BossWorld::TearDown();
    }
};
