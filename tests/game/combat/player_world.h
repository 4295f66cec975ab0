// The players in the stage world: the data tree's bank 60 (the player effects and decals)
// loaded, the game camera, the collision managers, the gun and player managers; player 0
// in play at the screen centre.
#pragma once

#include "tests/game/combat/combat_fixture.h"
// Last: the GL world brings X11's headers, whose DestroyAll macro would rename a method.
#include "tests/game/stage/stage_world.h"
#undef DestroyAll

class PlayerWorld : public StageWorld {
protected:
    void SetUp() override;
    void TearDown() override;
    // Loads the banks the players read before the managers are made (bank 60 by default).
    virtual void Banks();

    CPlayer& P(int i = 0) { return *pPlayerMgr->players[i]; }
    // Puts a player in play, not invincible.
    void Play(int i = 0);
    // One frame of the player: Pre, Main and Post.
    void Step(int i = 0);

    CGunMgr* gun_ = nullptr;
};
