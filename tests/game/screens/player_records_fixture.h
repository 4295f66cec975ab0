// The players' records for the evaluations, without the program: the game's mode, a gun manager
// and a player manager under a task tree of the test's own, and a player put into play.
#pragma once

#include <gtest/gtest.h>

#include "framework/task/ml_task.h"
#include "game/combat/gun_mgr.h"
#include "game/combat/player.h"
#include "game/combat/player_mgr.h"
#include "game/director/evt_mgr.h"
#include "game/director/mode_ctrl.h"

// The record's counters of a stage: score (0), shots (1), hits (2), kills by level (6 + level).
enum { kRecScore = 0, kRecShots = 1, kRecHits = 2, kRecKills = 6 };

class PlayerRecords : public ::testing::Test {
protected:
    void SetUp() override {
        ModeCtrl_SetMainMode(8);
        EvtMgr_SetRouteValue(-99);
        root_ = new MlTask(&system_);
        new_GunMgr(root_);
        new_PlayerMgr(root_);
        ASSERT_NE(pPlayerMgr, nullptr);
        for (int i = 0; i < 2; ++i) P(i).lifeStart = 3, P(i).lifeMax = 5;
    }
    void TearDown() override {
        delete root_;
        ModeCtrl_SetMainMode(0);
    }
    CPlayer& P(int i) { return *pPlayerMgr->players[i]; }
    void Play(int i) {
        P(i).mode = kPlCharaInit;
        P(i).Main();
        ASSERT_EQ(P(i).mode, kPlPlay);
    }
    MlTaskSystem system_;
    MlTask* root_ = nullptr;
};
