// The stage-4 boss arena's blocks.
#include "game/bosses/stage4to6/boss_stage_st4.h"

#include <initializer_list>

#include "game/bosses/common/boss_services.h"
#include "game/bosses/stage4to6/st4to6_bosses.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/director/evt_mgr.h"
#include "game/effects/ufv_mgr.h"
#include "game/stage/article_mgr.h"
#include "game/stage/bg_colli_mgr.h"
#include "game/stage/bg_mgr.h"

namespace {

constexpr int kCamModeEnemyLock = 2, kCamModeMotion = 9, kCamModeDistance = 10;
constexpr float kBackToMotionFrames = 30.0f, kSwitchFrames = 10.0f, kJumpEaseFrames = 10.0f;
constexpr float kDistanceNear = 0.0f, kDistanceFar = 10000.0f;
constexpr float kBossLockSpeed = 0.025f;

float Frame() { return CamCtrlMgr_GetCamMotionFrame(); }
bool MotionEnded() { return CamCtrlMgr_GetMaxCamMotionFrame() <= CamCtrlMgr_GetCamMotionFrame(); }

// Without a camera manager the camera helpers from here on do nothing, and the block functions
// carry on regardless.
void CameraMotion(int motion, unsigned interpolate = 0, float frames = 0.0f) {
    if (pCamCtrlMgr) pCamCtrlMgr->SetCamMotion(kSt4CameraBank, motion, interpolate, frames, nullptr, 0);
}

void BackToMotion() {
    if (pCamCtrlMgr) pCamCtrlMgr->SetCamCtrlMode(kCamModeMotion, 1, kBackToMotionFrames);
}

void DistanceView() {
    if (!pCamCtrlMgr) return;
    pCamCtrlMgr->SetCamCtrlMode(kCamModeDistance, 0, kSwitchFrames);
    CamCtrlMgr_SetEnmCamMotLength(kDistanceNear, kDistanceFar);
    if (pCamCtrlMgr->GetWork()) pCamCtrlMgr->GetWork()->distanceRateEnable = 0;
}

void BossLock() {
    if (!pCamCtrlMgr) return;
    pCamCtrlMgr->SetCamCtrlMode(kCamModeEnemyLock, 0, kSwitchFrames);
    CamCtrlMgr_SetEnmLockCamSpeed(kBossLockSpeed);
    CamCtrlMgr_SetEnmLockRotLimitEnable(0);
}

void JumpTo(float frame) {
    if (pCamCtrlMgr) pCamCtrlMgr->SetCamMotionFrame(frame, 0, kJumpEaseFrames);
}

// Lets the event script go on past its wait.
void ReleaseScript() { EvtMgr_SetWaitValue(0); }

}  // namespace

CBossStage_St4::CBossStage_St4(MlTask* parent) : CBossStageBase(parent) {
    ChangeBlock(kBlockST04INIT);
    BossMgr_InitDiamante();
    if (pBossMgr) pBossMgr->SetDiamante(0, kSt4BackgroundBank, kSt4EffectData, kSt4EffectResource);
}

void CBossStage_St4::Kill() {
    BgMgr_SetBgClear();
    CBgColliMgr::DestroyBgCollisionAll();
    ArticleMgr_KillArticleAll();
    UfrPlyMgr_KillUfrPlayAll();
    CBossStageBase::Kill();
}

int CBossStage_St4::CanBossAttackCancel() {
    // The first four blocks read the attack-cancel request themselves and use it up; the two area
    // 3 blocks answer 1 but leave it set.
    switch (m_iBlockID) {
    case kBlockST04BLOCK0101A:
    case kBlockST04BLOCK0102A:
    case kBlockST04BLOCK0201A:
    case kBlockST04BLOCK0202A:
    case kBlockST04BLOCK0302:
    case kBlockST04BLOCK0304: return 1;
    default: return 0;
    }
}

// Each area's first block calls this, so a cancel or next-block request left from the area before
// cannot act in the new one.
void CBossStage_St4::ClearFlags() {
    m_bAttackCancelLatch = m_bCatchCancelLatch = 0;
    m_bAttackCancelReq = m_bCatchCancelReq = 0;
    m_bNextBlockReq = 0;
}

void CBossStage_St4::Models(std::initializer_list<int> models) {
    BgMgr_SetBgClear();
    for (int m : models) BgMgr_AddBgModel(kSt4BackgroundBank, m, nullptr, nullptr, 0.0f, 0.0f);
}

void CBossStage_St4::CancelToDistanceView() {
    // Using the request up at once makes one cancel switch the camera once, where the area 1
    // blocks keep the flag as their record that the run was cancelled.
    if (!m_bAttackCancelReq) return;
    DistanceView();
    m_bAttackCancelReq = 0;
}

void CBossStage_St4::BackToMotionFrom(float frame) {
    // The mode test limits this to a view such as a cancel opens. It also keeps the 30-frame
    // return from being started again on each later call, once the mode has changed back.
    if (Frame() >= frame && CamCtrlMgr_GetCamCtrlMode() == kCamModeDistance) BackToMotion();
}

int CBossStage_St4::HoldForBoss(float frame, int next) {
    if (Frame() < frame) return 0;
    // A call may not land exactly on the frame, so the motion is sent back to it: one arriving at
    // 151 with `frame` 150 asks for 150. The camera lock follows, and the next block waits for the
    // boss.
    JumpTo(frame);
    BossLock();
    return ChangeBlock(next);
}

int CBossStage_St4::ReleasedByBoss(int next, bool releaseScript) {
    if (!m_bNextBlockReq) return 0;
    // The request is used up before the block changes; otherwise the one that frees 0302 would
    // still be set in 0304 and free it too.
    m_bNextBlockReq = 0;
    BackToMotion();
    if (releaseScript) ReleaseScript();
    return ChangeBlock(next);
}

// ---- area 1 -----------------------------------------------------------------------------------

int CBossStage_St4::ST04INIT_func() {
    m_iCurrentLoopID = kBossLoopIdFirst;
    m_iOtherLoopID = kBossLoopIdSecond;
    return ChangeBlock(kBlockST04BLOCK01INIT);
}

int CBossStage_St4::ST04BLOCK01INIT_func() {
    Models({0, 5});
    UpdateLoopID();
    CameraMotion(2);
    ClearFlags();
    return ChangeBlock(kBlockST04BLOCK0101A);
}

int CBossStage_St4::ST04BLOCK0101A_func() {
    // A cancelled first run keeps asking for the distance view until the frame, and skips the
    // close-up motion 4.
    if (m_bAttackCancelReq) DistanceView();
    if (Frame() < 640.0f) return 0;
    // The flag is read before it is cleared. A cancelled run stays on motion 2, so 0101B then
    // waits for the end of that one instead of motion 4.
    if (!m_bAttackCancelReq) CameraMotion(4);
    m_bAttackCancelReq = 0;
    return ChangeBlock(kBlockST04BLOCK0101B);
}

int CBossStage_St4::ST04BLOCK0101B_func() {
    if (!MotionEnded()) return 0;
    // After a cancelled run the distance view is still up, so motion 3 is blended in over 30
    // frames instead of cut to.
    if (CamCtrlMgr_GetCamCtrlMode() == kCamModeDistance)
        CameraMotion(3, 1, kBackToMotionFrames);
    else
        CameraMotion(3);
    return ChangeBlock(kBlockST04BLOCK01B);
}

int CBossStage_St4::ST04BLOCK01B_func() {
    if (Frame() < 140.0f) return 0;
    St4Boss_SendMessage(ST4BOSSMSG_AREA01_REPEAT);
    return ChangeBlock(kBlockST04BLOCK0102A);
}

int CBossStage_St4::ST04BLOCK0102A_func() {
    if (m_bAttackCancelReq) DistanceView();
    if (Frame() < 640.0f) return 0;
    // The flag is copied before being cleared because it picks the path. Uncancelled, 0102B plays
    // motion 5 and re-enters motion 3 at frame 770; cancelled, 0102C lets motion 3 run on to 770.
    // Both paths so reach 0102DINIT at the same point.
    const bool cancelled = m_bAttackCancelReq != 0;
    m_bAttackCancelReq = 0;
    if (cancelled) return ChangeBlock(kBlockST04BLOCK0102C);
    CameraMotion(5);
    return ChangeBlock(kBlockST04BLOCK0102B);
}

int CBossStage_St4::ST04BLOCK0102B_func() {
    if (!MotionEnded()) return 0;
    CameraMotion(3);
    // The jump has to follow the motion change, since it sets the frame of the motion now playing.
    JumpTo(770.0f);
    return ChangeBlock(kBlockST04BLOCK0102DINIT);
}

int CBossStage_St4::ST04BLOCK0102C_func() {
    if (Frame() < 770.0f) return 0;
    BackToMotion();
    return ChangeBlock(kBlockST04BLOCK0102DINIT);
}

int CBossStage_St4::ST04BLOCK0102DINIT_func() {
    Models({0, 1, 2, 5});
    return ChangeBlock(kBlockST04BLOCK0102D);
}

int CBossStage_St4::ST04BLOCK0102D_func() { return MotionEnded() ? ChangeBlock(kBlockST04BLOCK02INIT) : 0; }

// ---- area 2 -----------------------------------------------------------------------------------

int CBossStage_St4::ST04BLOCK02INIT_func() {
    Models({3, 1, 2, 5});
    UpdateLoopID();
    CameraMotion(6);
    ClearFlags();
    St4Boss_SendMessage(ST4BOSSMSG_TO_AREA02);
    ReleaseScript();
    return ChangeBlock(kBlockST04BLOCK0201A);
}

int CBossStage_St4::ST04BLOCK0201A_func() {
    CancelToDistanceView();
    if (Frame() < 470.0f) return 0;
    Models({3, 1, 2, 5, 6});
    return ChangeBlock(kBlockST04BLOCK0201B);
}

int CBossStage_St4::ST04BLOCK0201B_func() {
    // A view opened by a cancel in 0201A is held until 551; the 30-frame return is through by
    // about 581, well before the shift message at 690.
    BackToMotionFrom(551.0f);
    if (Frame() < 690.0f) return 0;
    St4Boss_SendMessage(ST4BOSSMSG_AREA02_SHIFT);
    return ChangeBlock(kBlockST04BLOCK0201CINIT);
}

int CBossStage_St4::ST04BLOCK0201C_func() {
    if (!MotionEnded()) return 0;
    // The models are swapped on the same call that starts motion 7, so the change falls on the
    // camera cut.
    Models({2, 4, 5, 6});
    CameraMotion(7);
    St4Boss_SendMessage(ST4BOSSMSG_AREA02_ATTACK);
    return ChangeBlock(kBlockST04BLOCK0202A);
}

int CBossStage_St4::ST04BLOCK0202A_func() {
    CancelToDistanceView();
    return Frame() >= 480.0f ? ChangeBlock(kBlockST04BLOCK0202B) : 0;
}

int CBossStage_St4::ST04BLOCK0202B_func() {
    BackToMotionFrom(561.0f);
    if (Frame() < 680.0f) return 0;
    St4Boss_SendMessage(ST4BOSSMSG_AREA02_LEAVE);
    ReleaseScript();
    return ChangeBlock(kBlockST04BLOCK0202C);
}

// The script's request is left set: the next block's start uses it up.
int CBossStage_St4::ST04BLOCK0202C_func() { return m_bNextBlockReq ? ChangeBlock(kBlockST04BLOCK03INIT) : 0; }

// ---- area 3 -----------------------------------------------------------------------------------

int CBossStage_St4::ST04BLOCK03INIT_func() {
    UpdateLoopID();
    // This drops the request that opened the block. Left set, it would release 0302 as soon as
    // that block ran.
    ClearFlags();
    St4Boss_SendMessage(ST4BOSSMSG_TO_AREA03);
    return ChangeBlock(kBlockST04BLOCK0301);
}
