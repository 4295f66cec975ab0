// The standard zombie in the zombies' world with a live player manager (player 0 in play) and
// enemy manager: the game camera at the hips' height above the origin looks down -z, so a
// zombie set at (0, 0, -d) is d from it and in front of it.
#pragma once

#include "game/combat/player.h"
#include "game/combat/player_mgr.h"
#include "game/enemies/zn/zn00a.h"
#include "game/enemy/enemy_mgr.h"
#include "tests/game/enemy/zako_fixture.h"

namespace zakotest {

class Zn00aWorld : public ZakoWorld {
protected:
    void SetUp() override;

    // A zombie of `type` built through the enemy manager, d ahead of the camera (x across),
    // facing it; its catch and throw draws never succeed unless a test says so.
    CZN00AAI* At(float d, ENEMYSTATEDEF state, uint32_t flag = 0, int type = 0, int id = 1, float x = 0.0f);
    // One frame; the player's invincibility after a hit is cleared so that every hit counts.
    void Frame() {
        P().invincibleTimer = 0.0f;
        Step();
    }
    CPlayer& P() { return *pPlayerMgr->players[0]; }
    // The scripted-grab counters of player `p` on this stage: grabs begun, grabs escaped.
    int Begun(int p) const { return pPlayerMgr->players[p]->stats[3][pPlayerMgr->players[p]->Stage()]; }
    int Escaped(int p) const { return pPlayerMgr->players[p]->stats[4][pPlayerMgr->players[p]->Stage()]; }
    // Removes every zombie at once.
    void Clear();

    CEnemyMgr* mgr_ = nullptr;
};

}  // namespace zakotest
