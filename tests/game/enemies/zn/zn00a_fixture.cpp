// The standard zombie's world.
#include "tests/game/enemies/zn/zn00a_fixture.h"

#include "framework/kf_vorn/kf_math.h"
#include "game/camera/cam_mgr.h"
#include "game/director/mode_ctrl.h"
#include "renderer/qb_camera.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"

namespace zakotest {
namespace {
// Players stay in play only in a game or a demonstration.
constexpr int kMainModeDemo = 6;
}  // namespace

void Zn00aWorld::SetUp() {
    ZakoWorld::SetUp();
    if (!ready_) return;
    // The bodies of types 1 and 2.
    for (int bank : {194, 195})
        WriteBank(bank, [bank](BankWriter* w) { DtZombieContent(bank, w); });
    QbCamera* camera = CamMgr_GetCameraPtr(5);
    // At the hips' height, so distances are horizontal.
    camera->SetPosition(0.0f, kHipsHeight, 0.0f);
    camera->SetTarget(0.0f, kHipsHeight, -10.0f);
    new_PlayerMgr(root_);
    mgr_ = static_cast<CEnemyMgr*>(new_EnemyMgr(root_));
    ModeCtrl_SetMainMode(kMainModeDemo);
    P().mode = kPlPlay;
    P().life = 5;
}

CZN00AAI* Zn00aWorld::At(float d, ENEMYSTATEDEF state, uint32_t flag, int type, int id, float x) {
    SEnemyCreateParam p = Spawn(type, flag, {x, 0.0f, -d, 1.0f});
    p.id = id;
    p.state = state;
    p.rot[1] = KfArcTan2(-x, d) & 0xFFFF;
    int slot = 0;
    while (slot < kEnemyZakoSlots && mgr_->m_pZako[slot]) ++slot;
    if (!EnemyMgr_CreateZako(&p)) return nullptr;
    CZN00AAI* z = dynamic_cast<CZN00AAI*>(mgr_->m_pZako[slot]);
    if (z) z->catchRate = z->throwRate = 0.0f;
    return z;
}

void Zn00aWorld::Clear() {
    for (CEnemyBase*& e : mgr_->m_pZako) delete e;
    mgr_->m_pAttackEnemy = nullptr;
    mgr_->m_fAttackInterval = 0.0f;
}

}  // namespace zakotest
