// The small animals played with the live managers: the zombies' run world with the data tree's
// banks 190 to 192 and their hit shapes, animals spawned through the enemy manager, and the
// frame step and the players as a test sets them.
#pragma once

#include "game/enemies/zt/zt_types.h"
#include "tests/game/enemy/zombie_run_fixture.h"

namespace zakotest {

class ZmWorld : public ZombieRunWorld {
protected:
    void SetUp() override;
    void TearDown() override;

    // An animal of `type` built by the enemy manager at `at` in `state`, facing the camera; null
    // when the manager refused it.
    CZakoSmallAnimal* Animal(int type, KfVectorQXGL at, ENEMYSTATEDEF state, uint32_t flag = 0, float wait = 0.0f);
    template <class Z>
    Z* Make(int type, KfVectorQXGL at, ENEMYSTATEDEF state, uint32_t flag = 0, float wait = 0.0f) {
        return dynamic_cast<Z*>(Animal(type, at, state, flag, wait));
    }
    // Runs `z`'s state Exec once, as the state engine would.
    static void Exec(CEnemyBase* z) { (z->*z->GetStateTable().exec[z->state])(); }
    static void Step(float step);
    // Player 1 joins the game: both play.
    void SecondPlayer();
    // The wall x = `x` (y 0 to 40, z -100 to 200) of that collision material.
    static void WallAt(int id, float x, int material);
};

}  // namespace zakotest
