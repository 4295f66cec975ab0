// The bosses of stages 1 to 3 (type ids 33 to 35), each on the boss base for now.
#pragma once

#include "game/bosses/common/boss_base.h"
#include "game/enemy/enemy_type_class.h"

class CST1BOSSAI : public CBossBase {
public:
    CST1BOSSAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot) : CBossBase(parent, param, slot) {}
    ~CST1BOSSAI() override;

    // Nonzero when the stage-1 boss swallows the sub-weapon the player throws now at
    // horizontal aim x (0..1); 0 without the boss.
    static int IsEatSubweapon(float x, int player, int);
};

ENEMY_TYPE_CLASS(CST2BOSSAI, CBossBase);
ENEMY_TYPE_CLASS(CST3BOSSAI, CBossBase);
