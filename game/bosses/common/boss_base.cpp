// The boss base.
#include "game/bosses/common/boss_base.h"

CBossBase::CBossBase(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CEnemyBase(parent, param), ownerSlot(slot) {
    enemyKind = 1;
}

CBossBase::~CBossBase() {
    if (ownerSlot) *ownerSlot = nullptr;
}
