// The bosses' world for tests: the players' world (GL, environments, the stage managers, the
// camera control, the gun and player managers) with the data tree's bank 61 (the HUD and boss
// gauges), 111 (the arena's camera motions) and 182 (the stage-1 boss), the enemy manager, a
// game manager that only tells the stage number, and the boss manager. The camera control
// stands still unless a test moves its motion's frame.
#pragma once

#include "tests/game/combat/player_world.h"

#include "game/bosses/common/boss_services.h"
#include "game/director/game_mgr.h"
#include "game/enemy/enemy_mgr.h"

class BossWorld : public PlayerWorld {
protected:
    void SetUp() override;
    // The hit shapes a test made go too.
    void TearDown() override;
    void Banks() override;

    // The stage-1 boss made as the event script makes it.
    CEnemyBase* CreateBoss();
    // The camera motion now playing (bank 111's entry, -1 none) and its frame.
    static int CamEntry();
    static void SetCamFrame(float frame);

    CCamCtrlMgr* cam_ = nullptr;
    CGameMgr* game_ = nullptr;
};
