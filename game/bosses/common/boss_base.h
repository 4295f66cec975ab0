// The base of the six stage bosses: an enemy in the enemy manager's single boss slot, which it
// empties when it goes. For now the enemy base with the boss kind.
#pragma once

#include "game/enemy/enemy_base.h"

class CBossBase : public CEnemyBase {
public:
    // `slot` is the enemy manager's boss slot.
    CBossBase(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    ~CBossBase() override;

    CEnemyBase** ownerSlot;
};
