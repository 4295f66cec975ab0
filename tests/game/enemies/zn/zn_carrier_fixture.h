// The gas-tank and axe-throwing zombies in the standard zombie's world (player 0 in play, the
// camera at the hips' height above the origin looking down -z), with their banks 201 and 204
// and bank 229 (the drum carrier's, whose drum stands in for the fire ball's model) from the
// data tree and their effect sets 8 and 11 loaded.
#pragma once

#include "game/combat/missile_axe.h"
#include "game/combat/missile_fire.h"
#include "game/enemies/zn/zn03a.h"
#include "game/enemies/zn/zn06a.h"
// Before the GL world: X11's Status macro would rename the trunk's accessor.
#include "utility/ulfrex/ufk_trunk.h"
#include "tests/game/enemies/zn/zn00a_fixture.h"

namespace zakotest {

class ZnCarrierWorld : public Zn00aWorld {
protected:
    void SetUp() override;

    // A zombie of class Z (type `type`) built by the enemy manager d ahead of the camera and
    // facing it, with `wait` frames of run delay.
    template <class Z>
    Z* Carrier(int type, float d, ENEMYSTATEDEF state, uint32_t flag = 0, float x = 0.0f, float wait = 0.0f) {
        return dynamic_cast<Z*>(Build(type, d, state, flag, x, wait));
    }
    CZN03AAI* Tank(float d, ENEMYSTATEDEF state, uint32_t flag = 0, float x = 0.0f, float wait = 0.0f) {
        return Carrier<CZN03AAI>(8, d, state, flag, x, wait);
    }
    CZN06AAI* Axes(float d, ENEMYSTATEDEF state, uint32_t flag = 0, float x = 0.0f, float wait = 0.0f) {
        return Carrier<CZN06AAI>(11, d, state, flag, x, wait);
    }
    // One frame of every phase but drawing (the effect trunks' clocks move in Post); the
    // player's invincibility after a hit is cleared so that every hit counts.
    void Frame() {
        P().invincibleTimer = 0.0f;
        tasks_->ExecPre();
        tasks_->ExecMain();
        tasks_->ExecPost();
        tasks_->ExecCleanUp();
    }
    // The projectiles of the enemy manager of kind M, in slot order.
    template <class M>
    std::vector<M*> Missiles() const {
        std::vector<M*> out;
        for (CMissile* m : mgr_->m_pMissile)
            if (M* k = dynamic_cast<M*>(m)) out.push_back(k);
        return out;
    }
    // Blood and spark effects in the enemy manager's slots.
    int Bloods() const;
    // Runs `z`'s state Exec once, as the state engine would.
    static void Exec(CEnemyBase* z) { (z->*z->GetStateTable().exec[z->state])(); }

private:
    CEnemyBase* Build(int type, float d, ENEMYSTATEDEF state, uint32_t flag, float x, float wait);
};

}  // namespace zakotest
