// The boss base.
#include "game/bosses/common/boss_base.h"

#include "game/combat/hit_msg.h"

CBossBase::CBossBase(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CEnemyBase(parent, param), ownerSlot(slot) {
    enemyKind = 1;
}

CBossBase::~CBossBase() {
    if (ownerSlot) *ownerSlot = nullptr;
}

void CBossBase::ColliHitMsg(HitMsgParam* hit) {
    if (hit->kind == kHitMsgDamage) SetDamage(hit, 1.0f);
    CEnemyBase::ColliHitMsg(hit);
}
