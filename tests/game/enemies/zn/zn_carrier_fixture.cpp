// The carriers' world.
#include "tests/game/enemies/zn/zn_carrier_fixture.h"

#include "framework/kf_vorn/kf_math.h"
#include "game/enemy/blood_effect.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/zombie_big.h"
#include "tools/datatree/zombie_carriers.h"

namespace zakotest {

void ZnCarrierWorld::SetUp() {
    Zn00aWorld::SetUp();
    // A skip or fatal failure inside the base SetUp only returns from that function, so it has to
    // be checked again here before any bank is written.
    if (!ready_ || HasFailure()) return;
    for (int bank : {kDtTankZombieBank, kDtAxeZombieBank})
        WriteBank(bank, [bank](BankWriter* w) { DtZombieContent(bank, w); });
    WriteBank(229, [](BankWriter* w) { DtBigZombieContent(229, w); });
    // Sets 8 and 11 carry the type numbers that Tank and Axes spawn; their banks are written above
    // first.
    ASSERT_EQ(EnemyMgr_SetDiamante(8, kDtTankZombieBank, kDtTankZombieEffect, kDtTankZombieEffectResource), 1);
    ASSERT_EQ(EnemyMgr_SetDiamante(11, kDtAxeZombieBank, kDtAxeZombieEffect, kDtAxeZombieEffectResource), 1);
}

CEnemyBase* ZnCarrierWorld::Build(int type, float d, ENEMYSTATEDEF state, uint32_t flag, float x, float wait) {
    SEnemyCreateParam p = Spawn(type, flag, {x, 0.0f, -d, 1.0f});
    p.state = state;
    p.waitTime = wait;
    // Turns the zombie at (x, -d) towards the origin: x = 0 gives angle 0, and the mask wraps a
    // negative angle, -1 becoming 65535.
    p.rot[1] = KfArcTan2(-x, d) & 0xFFFF;
    // The slot is picked before creation and read back after it, which relies on the manager
    // filling the lowest empty one.
    int slot = 0;
    while (slot < kEnemyZakoSlots && mgr_->m_pZako[slot]) ++slot;
    if (!EnemyMgr_CreateZako(&p)) return nullptr;
    CEnemyBase* z = mgr_->m_pZako[slot];
    if (z) z->catchRate = z->throwRate = 0.0f;
    return z;
}

int ZnCarrierWorld::Bloods() const {
    int n = 0;
    for (const CBloodEffect* b : mgr_->m_pBloodEffect) n += b != nullptr;
    return n;
}

}  // namespace zakotest
