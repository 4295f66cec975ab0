// The camera control modes' rules: the per-frame rule of the current mode, the goal a blend
// heads for, and the lock set-up of a switch into the lock modes.
#include "game/camera/cam_ctrl_mgr.h"

#include "framework/kf_vorn/kf_vector.h"
#include "renderer/qb_camera.h"

void CCamCtrlMgr::RunMode() {
    switch (m_work->mode) {
        case 1:
            SetStoredPose();
            break;
        default:
            // Mode 0 and modes above 11: the camera keeps what others set.
            break;
    }
}

void CCamCtrlMgr::GoalRule() {
    CamCtrlWork* w = m_work;
    switch (w->mode) {
        case 8:
            m_camera->SetPosition(&w->lynchPos);
            m_camera->SetTarget(&w->lookTarget);
            m_camera->SetUpVector(&w->lynchUp);
            break;
        default:
            SetStoredPose();
            break;
    }
}

void CCamCtrlMgr::LockSetUp() {
    CamCtrlWork* w = m_work;
    w->lockOffset = {0.0f, 0.0f, 0.0f, 0.0f};
    w->lockReference = w->lookTarget;
    w->offsetFadeRange = 0.01f;
    w->rotLimitEnable = 1;
    w->rotLimit = 2048;
    w->easeSpeedLimit = 0.07f;
    w->nearDistance = 10.0f;
    w->farDistance = 80.0f;
    w->distanceRateEnable = 1;
}

void CCamCtrlMgr::CalcCamUpVector(KfVectorQXGL* up, const KfVectorQXGL* eye, const KfVectorQXGL* look) {
    const KfVectorQXGL d = *look - *eye;
    KfVectorQXGL flat = {-d.x, 0.0f, -d.z, 0.0f};
    const float h = KfGetVectorScalar(&flat);
    flat.Unit();
    KfVectorQXGL u = flat * d.y;
    u.y = h;
    KfNormalizeVector(up, &u);
}

// Camera motions and the enemy pieces answer nothing until the motion modes exist.
int CCamCtrlMgr::SetCamMotion(int, int, unsigned, float, const KfVectorQXGL*, unsigned) { return 0; }
int CCamCtrlMgr::SetCamMotionFrame(float, unsigned, float) { return 0; }
float CCamCtrlMgr::GetCamMotionFrame() const { return 0.0f; }
float CCamCtrlMgr::GetMaxCamMotionFrame() const { return 0.0f; }
int CCamCtrlMgr::EntryCamChangeFrame(float) { return 0; }
void CCamCtrlMgr::ReqCamMotEnmTgt(unsigned) {}
void CCamCtrlMgr::SetOffset(const KfVectorQXGL* v) {
    if (v) m_work->motionTranslation = *v;
}
int CCamCtrlMgr::SetCamOffsetMotion(int, int, float, int) { return 0; }
void CCamCtrlMgr::ExecCamMotionFrame() {}
void CCamCtrlMgr::CalcEnmLockOffset(KfVectorQXGL*) {}
void CCamCtrlMgr::CalcEnmLockRotLimit(KfVectorQXGL*, const KfVectorQXGL*) {}
void CCamCtrlMgr::CalcEnmShakePos(KfVectorQXGL*, const KfVectorQXGL*, const KfVectorQXGL*, const KfVectorQXGL*) {}

float CamCtrlMgr_GetCamMotionFrame() { return pCamCtrlMgr ? pCamCtrlMgr->GetCamMotionFrame() : 0.0f; }
float CamCtrlMgr_GetMaxCamMotionFrame() { return pCamCtrlMgr ? pCamCtrlMgr->GetMaxCamMotionFrame() : 0.0f; }
int CamCtrlMgr_SetCamMotionFrame(float frame, unsigned interpolate, float frames) {
    return pCamCtrlMgr ? pCamCtrlMgr->SetCamMotionFrame(frame, interpolate, frames) : 0;
}
int CamCtrlMgr_ExecCamMotionFrame() {
    if (!pCamCtrlMgr) return 0;
    pCamCtrlMgr->ExecCamMotionFrame();
    return 1;
}
int CamCtrlMgr_ReqCamMotEnmTgt(unsigned on) {
    if (!pCamCtrlMgr) return 0;
    pCamCtrlMgr->ReqCamMotEnmTgt(on);
    return 1;
}
int CamCtrlMgr_SetOffset(const KfVectorQXGL* v) {
    if (!pCamCtrlMgr) return 0;
    pCamCtrlMgr->SetOffset(v);
    return 1;
}
