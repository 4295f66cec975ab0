// The bosses' world.
#include "tests/game/bosses/common/boss_world.h"

#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/hit_shape.h"
#include "game/enemy/enemy_def.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/boss_part.h"
#include "tools/datatree/datatree.h"

// Layers the boss set-up on the player tests' world. SetUp runs the base first and stops if it
// failed, then holds the camera and game tasks still before the enemy and boss managers join the
// same root. CreateBoss spawns through the enemy manager and returns the boss that manager now
// holds.
void BossWorld::Banks() {
    PlayerWorld::Banks();
    WriteBank(kDtHudBank, [](BankWriter* w) { DtHudContent(kDtHudBank, w); });
    WriteBank(kDtCameraBank, [](BankWriter* w) {
        DtCollisionContent(kDtCameraBank, w);
        DtCameraContent(kDtCameraBank, w);
    });
    WriteBank(kDtSt1BossBank, [](BankWriter* w) { DtBossContent(kDtSt1BossBank, w); });
}

void BossWorld::SetUp() {
    PlayerWorld::SetUp();
    if (!ready_ || HasFailure()) return;
    cam_ = pCamCtrlMgr;
    cam_->m_flag |= kMlTaskSkipAll;  // the test moves the camera motion
    game_ = new CGameMgr(root_);
    game_->m_flag |= kMlTaskSkipAll;  // it only tells the stage
    new_EnemyMgr(root_);
    new_BossMgr(root_);
}

void BossWorld::TearDown() {
    // Goes first, while the base world that the shapes were made in still stands.
    CCollisionFileManage::DestroyAll();
    PlayerWorld::TearDown();
}

CEnemyBase* BossWorld::CreateBoss() {
    SEnemyCreateParam p = {};
    p.id = 90;
    p.type = 33;
    p.state = ST1BOSS_WAIT;
    EnemyMgr_CreateBoss(&p);
    return pEnemyMgr ? pEnemyMgr->m_pBoss : nullptr;
}

// The index counts only while a motion is set, so no manager, work or motion gives -1.
int BossWorld::CamEntry() {
    const CCamCtrlMgr::CamCtrlWork* w = pCamCtrlMgr ? pCamCtrlMgr->GetWork() : nullptr;
    return w && w->motion ? w->motionIndex : -1;
}

void BossWorld::SetCamFrame(float frame) {
    if (pCamCtrlMgr) pCamCtrlMgr->SetCamMotionFrame(frame, 0, 0.0f);
}
