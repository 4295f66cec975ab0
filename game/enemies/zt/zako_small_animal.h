// The small-animal base of the types 30 to 32: for now the zako base with the small animals'
// enemy kind and the jump report the enemy manager asks before granting a jump.
#pragma once

#include "game/enemy/zako_base.h"

class CZakoSmallAnimal : public CZakoBase {
public:
    CZakoSmallAnimal(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    ~CZakoSmallAnimal() override;

    // 1 while a jump attack runs, with its landing position in `target`; none in the base.
    virtual int IsJumpAttack(KfVectorQXGL*) { return 0; }
};
