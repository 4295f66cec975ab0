// The camera control manager: its two control records, mode switching with the stored mode,
// the cosine blend between modes, the cross-fade's second record and the camera queries.
#include "game/camera/cam_ctrl_mgr.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_quaternion.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/director/evt_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "qxlib/Math/qxmath.h"
#include "renderer/qb_camera.h"

// Each frame this moves one camera, or two during a cross-fade, by pointing m_work and m_camera at
// a control record and its camera, running the mode or the blend, and then applying the shake.
// Queries and setters act on whichever pair is current, so the order in which the pair is switched
// matters. A mode change captures what the new mode needs from the present pose, and may start a
// blend from that pose to a goal that is recomputed every frame. A pause skips everything except
// the cut check.
CCamCtrlMgr* pCamCtrlMgr = nullptr;
int gChgCameraNoAspectMotion = 0;

namespace {

constexpr float kLookDistance = 50.0f;   // the target of a pose lies this far ahead
constexpr float kAheadDistance = 30.0f;  // mode 11's target query
constexpr int kEventModeHold = 1;        // the event manager's mode that freezes the camera

KfVectorQXGL Vec(float x, float y, float z) { return {x, y, z, 0.0f}; }

// The camera's world matrix: the inverse of its view matrix.
void InverseView(QbCamera* camera, KfMatrixQXGL* out) {
    qxInvertMatrix(reinterpret_cast<QXS_MATRIX*>(out), reinterpret_cast<const QXS_MATRIX*>(camera->GetMatrix()));
}

// Modes the blend and refresh treat as looking at the eased look target.
bool LooksAtTarget(int mode) { return mode == 2 || mode == 5 || mode == 8 || mode == 10; }

}  // namespace

// Two quarter waves meet at the middle with equal value and slope; 16384 is a quarter turn. For
// length 32, t = 8 gives about 0.15, 16 gives 0.5, 24 gives about 0.85 and 32 gives 1. A zero or
// negative length returns 1, which puts the blend at its goal at once.
float CamCtrlInterpRate(float t, float length) {
    const float h = length * 0.5f;
    if (!(h > 0.0f)) return 1.0f;
    if (t < h) return (1.0f - KfCos(int(t / h * 16384.0f))) * 0.5f;
    return 0.5f + 0.5f * KfSin(int((t - h) / h * 16384.0f));
}

CCamCtrlMgr::CCamCtrlMgr(MlTask* parent)
    : MlTask(parent), m_work(&m_work0), m_camera(nullptr), m_mainCamera(nullptr), m_secondCamera(nullptr),
      m_crossFading(0), m_chgMark(0), m_chgChecked(0), m_chgPosition(), m_chgTarget() {
    InitWork(&m_work0);
    InitWork(&m_work1);
    // The pointers are fetched once and not owned, so the camera set must exist before this task
    // is created and outlive its use. If they are null, MainProc and the pose queries do nothing.
    m_mainCamera = CamMgr_GetCameraPtr(kCamGameCamera);
    m_secondCamera = CamMgr_GetCameraPtr(kCamSecondCamera);
    m_camera = m_mainCamera;
    pCamCtrlMgr = this;
}

CCamCtrlMgr::~CCamCtrlMgr() {
    if (pCamCtrlMgr == this) pCamCtrlMgr = nullptr;
}

void CCamCtrlMgr::InitWork(CamCtrlWork* w) {
    *w = CamCtrlWork{};
    w->mode = 1;
    w->storedMode = 0;
    w->lookBoss = 1;
    // The identity keeps SetStoredPose usable before any pose has been stored.
    w->storedRot = {0.0f, 0.0f, 0.0f, 1.0f};
    // All zero is not a rotation; InitInterpParam fills startRot and goalRot before CalcInterp
    // reads them.
    w->startRot = w->goalRot = w->savedRot = {0.0f, 0.0f, 0.0f, 0.0f};
    w->motionRate = 1.0f;
    w->offsetMotionRate = 1.0f;
    w->endFrame = -1.0f;
}

void CCamCtrlMgr::Main() {
    if (g_CPauseMgr.Level() > 0 || EvtMgr_GetEventMode() == kEventModeHold) {
        // The check still runs while the camera is held, so that a cut mark from the last moving
        // frame can fall again.
        ChgCheck();
        return;
    }
    // Undoes a SetMainWork(0) left in force since the last frame.
    m_work = &m_work0;
    m_camera = m_mainCamera;
    MainProc();
    if (m_crossFading) {
        m_work = &m_work1;
        m_camera = m_secondCamera;
        MainProc();
        // The main pair must be current again before ChgCheck, whose queries go through it;
        // otherwise the second camera's pose would be compared with the main camera's last one.
        m_work = &m_work0;
        m_camera = m_mainCamera;
    }
    ChgCheck();
    PlMgr_CalcTargetVector();
}

void CCamCtrlMgr::ChgCheck() {
    KfVectorQXGL position, target;
    if (!GetCamPosition(&position) || !GetCamTarget(&target)) return;
    // Position and target are tested separately, so turning on the spot can count as a cut: with
    // the target 50 ahead, a turn of more than about 23 degrees in one frame moves it by over 20.
    KfVectorQXGL dp = position - m_chgPosition, dt = target - m_chgTarget;
    // The first check has no earlier pose: the camera's first frame counts as a cut.
    m_chgMark = !m_chgChecked || gChgCameraNoAspectMotion || KfGetVectorScalar(&dp) > kCamChgDistance ||
                KfGetVectorScalar(&dt) > kCamChgDistance;
    m_chgChecked = 1;
    m_chgPosition = position;
    m_chgTarget = target;
}

void CCamCtrlMgr::MainProc() {
    if (!m_camera) return;
    if (m_work->interpolating)
        CalcInterp();
    else
        RunMode();
    CalcShake();
}

void CCamCtrlMgr::SetStoredPose() { SetCameraFromPosAndQuaternion(&m_work->storedPos, &m_work->storedRot); }

// Returns 1 on a change and 0 when the mode is already set, though even then the motion rate and
// the enemy target flags have been reset. The pose captures below rely on w->mode still being the
// old mode.
int CCamCtrlMgr::SetCamCtrlMode(int mode, unsigned interpolate, float frames) {
    CamCtrlWork* w = m_work;
    w->motionRate = 1.0f;
    w->enemyTargetActive = 0;
    w->enemyTargetRequested = 0;
    if (mode == w->mode) return 0;
    const int old = w->mode;
    // Going from 9 to 2 stores the pose the motion left, while going from 2 to 3 keeps the older
    // one. RefreshInterpParam builds the positions of modes 5 and 6 from it.
    if (old == 9 || old == 10 || mode == 1) GetCamPosAndQuaternion(&w->storedPos, &w->storedRot);
    if (mode == 9 || mode == 1) w->lookBoss = 1;
    if (LooksAtTarget(mode)) {
        // Easing starts from the point the camera looks at now, at zero speed and with no distance
        // left to the last goal.
        GetCamTarget(&w->lookTarget);
        w->easeSpeed = 0.0f;
        w->lastGoal = w->lookTarget;
    }
    if ((old == 9 || old == 1) && (mode == 2 || mode == 10)) LockSetUp();
    switch (mode) {
        case 3:
        case 4:
            GetCamPosition(&w->grabPos);
            GetCamTarget(&w->grabTarget);
            GetCamUpVector(&w->grabUp);
            w->grabBlend = 0.5f;
            w->upCalcType = kCamShakeCalcCross;
            w->grabOffset = Vec(0.0f, 0.0f, 4.0f);
            break;
        case 5:
            GetCamPosition(&w->pushPos);
            break;
        case 6:
            // Nothing is captured here: pushPos and lookTarget are used as earlier modes left
            // them, normally mode 5.
            CalcCamUpVector(&w->pushUp, &w->pushPos, &w->lookTarget);
            break;
        case 7:
            GetCamPosition(&w->throwPos);
            GetCamTarget(&w->throwTarget);
            w->grabBlend = 0.5f;
            w->grabOffset = Vec(0.0f, 0.0f, 4.0f);
            break;
        case 8:
            GetCamPosition(&w->lynchPos);
            // lookTarget was refreshed above, since mode 8 is one of the looking modes.
            CalcCamUpVector(&w->lynchUp, &w->lynchPos, &w->lookTarget);
            break;
        default:
            break;
    }
    // The enemy-following modes and mode 11 are never returned to.
    if (old < 3 || (old > 8 && old != 11)) w->storedMode = old;
    // Written after the captures because the pose queries choose their source by mode, so leaving
    // mode 11 must still read the view matrix. It comes before InitInterpParam, whose goal belongs
    // to the new mode.
    w->mode = mode;
    if (interpolate)
        InitInterpParam(frames);
    else
        w->interpolating = 0;
    return 1;
}

// Going 2, 3, 4 and then here returns to 2, because leaving 3 does not overwrite the stored mode.
// If the stored mode is already current, no switch happens and the result is 0.
int CCamCtrlMgr::SetNextCamCtrlMode(unsigned interpolate, float frames) {
    return SetCamCtrlMode(m_work->storedMode, interpolate, frames);
}

void CCamCtrlMgr::InitInterpParam(float frames) {
    CamCtrlWork* w = m_work;
    w->interpolating = 1;
    w->interpTime = 0.0f;
    w->interpLength = frames;
    // The start must be saved first, since working out the goal moves the camera.
    GetCamPosAndQuaternion(&w->startPos, &w->startRot);
    UpdateInterpParam();
    // Puts the camera back at the start, so the goal pose is not left on it before the blend has
    // begun.
    SetCameraFromPosAndQuaternion(&w->startPos, &w->startRot);
}

// The goal is found by letting GoalRule pose the camera and reading the pose back. The camera is
// left at the goal, so callers must pose it again.
void CCamCtrlMgr::UpdateInterpParam() {
    if (!m_camera) return;
    GoalRule();
    GetCamPosAndQuaternion(&m_work->goalPos, &m_work->goalRot);
}

// Time advances after the pose is set, so the first frame shows the start itself. With length 32
// and steps of 1, the last blended frame is at time 31, and RunMode takes over on the next frame.
void CCamCtrlMgr::CalcInterp() {
    CamCtrlWork* w = m_work;
    const float c = CamCtrlInterpRate(w->interpTime, w->interpLength);
    // Recomputed each frame so that the blend follows a goal that moves.
    UpdateInterpParam();
    KfVectorQXGL p = w->startPos + (w->goalPos - w->startPos) * c;
    KfQuaternionQXGL q;
    KfGetQuaternionSlerp(&q, &w->startRot, &w->goalRot, c);
    SetCameraFromPosAndQuaternion(&p, &q);
    // Must follow the blended pose, because the look target is read back from the camera.
    RefreshInterpParam();
    w->interpTime += FrameRateMgr_GetDiffByVcntf();
    if (w->interpTime >= w->interpLength) w->interpolating = 0;
}

void CCamCtrlMgr::RefreshInterpParam() {
    CamCtrlWork* w = m_work;
    if (LooksAtTarget(w->mode)) GetCamTarget(&w->lookTarget);
    if (w->mode == 5) {
        w->pushPos = w->storedPos;
        // The drop follows the push-down rate: 0.5 puts the position 5 below the stored one. Mode
        // 6 uses a fixed 13.
        w->pushPos.y -= 10.0f * PlMgr_GetPushDownRate();
    } else if (w->mode == 6) {
        GetCamTarget(&w->lookTarget);
        w->pushPos = w->storedPos;
        w->pushPos.y -= 13.0f;
    }
}

// Later queries and setters use the chosen record until the next call or the next Main that is not
// held.
int CCamCtrlMgr::SetMainWork(unsigned main) {
    if (main) {
        m_work = &m_work0;
        m_camera = m_mainCamera;
    } else {
        m_work = &m_work1;
        m_camera = m_secondCamera;
    }
    return 1;
}

int CCamCtrlMgr::StartCrossFade() {
    // The second record starts as a full copy, including the mode and any blend in progress, and
    // then runs on its own. Motion pointers are shared, and the second camera itself is not posed
    // until its next pass.
    m_work1 = m_work0;
    m_crossFading = 1;
    return 1;
}

int CCamCtrlMgr::GetCamPosition(KfVectorQXGL* out) {
    if (!m_camera) return 0;
    // Mode 11 takes the pose from the view matrix instead of the camera's own position. Without a
    // camera the result is 0 and out is left untouched.
    if (m_work->mode == 11) {
        KfMatrixQXGL inv;
        InverseView(m_camera, &inv);
        KfGetMatrixTranslation(out, &inv);
    } else {
        m_camera->GetPosition(out);
    }
    return 1;
}

int CCamCtrlMgr::GetCamTarget(KfVectorQXGL* out) {
    if (!m_camera) return 0;
    if (m_work->mode == 11) {
        KfMatrixQXGL inv;
        InverseView(m_camera, &inv);
        // The camera looks down its own -Z; the offset is rotated into the world first and the
        // position added after.
        const KfVectorQXGL ahead = Vec(0.0f, 0.0f, -kAheadDistance);
        KfVectorQXGL d, p;
        KfCalcVector(&d, &inv, &ahead);
        KfGetMatrixTranslation(&p, &inv);
        *out = p + d;
    } else {
        m_camera->GetTarget(out);
    }
    return 1;
}

int CCamCtrlMgr::GetCamUpVector(KfVectorQXGL* out) {
    if (!m_camera) return 0;
    if (m_work->mode == 11) {
        KfMatrixQXGL inv;
        InverseView(m_camera, &inv);
        const KfVectorQXGL up = Vec(0.0f, 1.0f, 0.0f);
        KfCalcVector(out, &inv, &up);
    } else {
        m_camera->GetUpVector(out);
    }
    return 1;
}

int CCamCtrlMgr::GetCamMatrix(KfMatrixQXGL* out) {
    if (!m_camera) return 0;
    m_camera->GetMatrix(out);
    return 1;
}

int CCamCtrlMgr::GetCamPosAndQuaternion(KfVectorQXGL* position, KfQuaternionQXGL* rotation) {
    if (!m_camera) return 0;
    KfMatrixQXGL inv;
    InverseView(m_camera, &inv);
    KfGetMatrixTranslation(position, &inv);
    KfMatrixToQuaternion(rotation, &inv);
    return 1;
}

// Position and orientation survive a round trip with GetCamPosAndQuaternion, but the target
// distance does not: a target 12 away comes back 50 away along the same line.
void CCamCtrlMgr::SetCameraFromPosAndQuaternion(const KfVectorQXGL* position, const KfQuaternionQXGL* rotation) {
    if (!m_camera) return;
    KfMatrixQXGL r;
    KfQuaternionToMatrix(&r, rotation);
    const KfVectorQXGL ahead = Vec(0.0f, 0.0f, -kLookDistance), up = Vec(0.0f, 1.0f, 0.0f);
    KfVectorQXGL d, u;
    KfCalcVector(&d, &r, &ahead);
    KfCalcVector(&u, &r, &up);
    const KfVectorQXGL target = *position + d;
    m_camera->SetPosition(position);
    m_camera->SetTarget(&target);
    m_camera->SetUpVector(&u);
}

MlTask* new_CamCtrlMgr(MlTask* parent) { return new CCamCtrlMgr(parent); }

// Facades.

int CamCtrlMgr_GetCamCtrlMode() { return pCamCtrlMgr ? pCamCtrlMgr->m_work->mode : 0; }
int CamCtrlMgr_GetInterpFlag() { return pCamCtrlMgr ? pCamCtrlMgr->m_work->interpolating : 0; }
int CamCtrlMgr_GetCamPosition(KfVectorQXGL* out) { return pCamCtrlMgr ? pCamCtrlMgr->GetCamPosition(out) : 0; }
int CamCtrlMgr_GetCamTarget(KfVectorQXGL* out) { return pCamCtrlMgr ? pCamCtrlMgr->GetCamTarget(out) : 0; }
int CamCtrlMgr_GetCamUpVector(KfVectorQXGL* out) { return pCamCtrlMgr ? pCamCtrlMgr->GetCamUpVector(out) : 0; }
int CamCtrlMgr_GetCamMatrix(KfMatrixQXGL* out) { return pCamCtrlMgr ? pCamCtrlMgr->GetCamMatrix(out) : 0; }
int CamCtrlMgr_StartCrossFade() { return pCamCtrlMgr ? pCamCtrlMgr->StartCrossFade() : 0; }
int CamCtrlMgr_FinishCrossFade() {
    if (!pCamCtrlMgr) return 0;
    pCamCtrlMgr->FinishCrossFade();
    return 1;
}

namespace {

// A facade setter: writes one field of the current work.
template <class F>
int SetWork(F f) {
    if (!pCamCtrlMgr) return 0;
    f(pCamCtrlMgr->m_work);
    return 1;
}

}  // namespace

int CamCtrlMgr_SetLookBoss(unsigned look) {
    return SetWork([=](CCamCtrlMgr::CamCtrlWork* w) { w->lookBoss = int(look); });
}
int CamCtrlMgr_SetEnmLockCamSpeed(float speed) {
    return SetWork([=](CCamCtrlMgr::CamCtrlWork* w) { w->easeSpeedLimit = speed; });
}
int CamCtrlMgr_SetEnmLockNowCamSpeed(float speed) {
    // A switch to mode 2, 5, 8 or 10 sets this speed back to 0, so set it after the switch; the
    // limit above is kept.
    return SetWork([=](CCamCtrlMgr::CamCtrlWork* w) { w->easeSpeed = speed; });
}
int CamCtrlMgr_SetEnmLockRotLimit(int angle) {
    return SetWork([=](CCamCtrlMgr::CamCtrlWork* w) { w->rotLimit = angle; });
}
int CamCtrlMgr_SetEnmLockRotLimitEnable(unsigned enable) {
    return SetWork([=](CCamCtrlMgr::CamCtrlWork* w) { w->rotLimitEnable = int(enable); });
}
int CamCtrlMgr_SetEnmCamMotLength(float nearLength, float farLength) {
    return SetWork([=](CCamCtrlMgr::CamCtrlWork* w) {
        w->nearDistance = nearLength;
        w->farDistance = farLength;
    });
}
int CamCtrlMgr_SetCatchModeFrame(float frame) {
    return SetWork([=](CCamCtrlMgr::CamCtrlWork* w) { w->catchFrame = frame; });
}
int CamCtrlMgr_SetShakeHandRate(float rate) {
    // This is the blend of the grab and throw modes, not part of the timed shake. Entering mode 3,
    // 4 or 7 resets it to 0.5, so call this after the switch.
    return SetWork([=](CCamCtrlMgr::CamCtrlWork* w) { w->grabBlend = rate; });
}
int CamCtrlMgr_SetShakeCalcType(eCamShakeCalcType type) {
    return SetWork([=](CCamCtrlMgr::CamCtrlWork* w) { w->upCalcType = type; });
}
int CamCtrlMgr_SetShakeOffset(const KfVectorQXGL* offset) {
    if (!offset) return 0;
    // The vector is copied during the call, so the caller's need not outlive it. Entering mode 3,
    // 4 or 7 replaces it with (0, 0, 4).
    return SetWork([=](CCamCtrlMgr::CamCtrlWork* w) { w->grabOffset = *offset; });
}
