// The small-animal base.
#include "game/enemies/zt/zako_small_animal.h"

CZakoSmallAnimal::CZakoSmallAnimal(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CZakoBase(parent, param, slot) {
    enemyKind = 7;
}

CZakoSmallAnimal::~CZakoSmallAnimal() = default;
