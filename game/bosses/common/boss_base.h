// The base of the six stage bosses: an enemy in the enemy manager's single boss slot, which it
// empties when it goes. For now the enemy base with the boss kind.
#pragma once

#include "game/enemy/enemy_base.h"

class CBossBase : public CEnemyBase {
public:
    // `slot` is the enemy manager's boss slot.
    CBossBase(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    ~CBossBase() override;
    // Until a boss handles its own hits, each damaging hit costs it the enemy base's 1.0, then
    // bleeds and sounds as the base does.
    void ColliHitMsg(HitMsgParam* hit) override;

    CEnemyBase** ownerSlot;
};
