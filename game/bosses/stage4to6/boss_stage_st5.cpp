// The stage-5 boss arena's four blocks.
#include "game/bosses/stage4to6/boss_stage_st5.h"

#include "game/bosses/common/boss_services.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/enemy/enemy_mgr.h"

namespace {
// The camera control's mode that leaves the camera where it is.
constexpr int kCamModeStay = 0;
}  // namespace

CBossStage_St5::CBossStage_St5(MlTask* parent) : CBossStageBase(parent), m_bCameraReleased(0) {
    ChangeBlock(kBlockST05INIT);
}

int CBossStage_St5::ST05INIT_func() {
    BossMgr_InitDiamante();
    if (pBossMgr) pBossMgr->SetDiamante(0, kSt5BossBank, kSt5EffectData, kSt5EffectResource);
    return ChangeBlock(kBlockST05MAIN);
}

// A life of 0 (also: no boss or no enemy manager) is the defeat.
int CBossStage_St5::ST05MAIN_func() {
    if (EnemyMgr_GetBossNowHP() > 0.0f) return 0;
    return ChangeBlock(kBlockST05ENDINIT);
}

int CBossStage_St5::ST05ENDINIT_func() {
    if (!m_bCameraReleased && m_fBlockTimer >= kSt5CameraReleaseFrames) {
        if (pCamCtrlMgr) pCamCtrlMgr->SetCamCtrlMode(kCamModeStay, 0, 0.0f);
        m_bCameraReleased = 1;
    }
    if (m_fBlockTimer >= kSt5EndFrames) ChangeBlock(kBlockST05END);
    return 0;
}

int CBossStage_St5::ST05END_func() {
    m_bEndReq = 1;
    return 0;
}
