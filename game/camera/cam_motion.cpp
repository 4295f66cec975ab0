// The camera motion modes: mode 9 plays an authored camera motion with cuts at its change
// frames and optional easing toward the enemies, mode 10 paces a motion by the nearest enemy
// and locks onto the enemies, mode 11 plays an offset motion on a saved pose with a wall test.
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/internal/cam_world.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "renderer/qb_camera.h"

namespace {

// Plays camera motions taken from data banks. A Set function looks the motion up and picks the
// mode, ExecCamMotionFrame advances its frame, and RunMode9, RunMode10 or RunMode11 turns that
// frame into a camera pose. The work record keeps the motion's pointer together with its bank and
// index, and each use looks the entry up again before the pointer is followed. Advancing and
// posing are separate, so a pose can be computed without moving the playback.
constexpr float kCentreLimit = 100.0f;
constexpr float kEnemyEaseThreshold = 0.5f;
constexpr float kReturnThreshold = 0.099999994f;  // the float just below 0.1
constexpr float kReturnDone = 2.0f;
constexpr float kLockThreshold = 2.0f;
constexpr float kEnemyTargetSpeed = 0.01f;
constexpr float kWallRadius = 0.5f;
constexpr float kOffsetEndBlend = 20.0f;
constexpr unsigned kMotionFlags = 1;

// The camera motion of a bank entry, or null (a missing bank or an entry of another kind).
QbCameraMotion* BankMotion(int bank, int index) {
    // The kind is asked for only once the bank is known to be loaded; an entry of another kind
    // must not reach the cast below.
    if (!IsLoadDataBank(bank) || DataMgr_GetKind(bank, index) != kDataCameraMotion) return nullptr;
    return static_cast<QbCameraMotion*>(DataMgr_GetData(bank, index));
}

// Compares addresses without following the stored pointer. If the bank is gone, or the entry now
// sits elsewhere, the result is null and the callers do without the motion.
QbCameraMotion* Held(QbCameraMotion* motion, int bank, int index) {
    return motion && BankMotion(bank, index) == motion ? motion : nullptr;
}

}  // namespace

QbCameraMotion* CCamCtrlMgr::Motion() const { return Held(m_work->motion, m_work->motionBank, m_work->motionIndex); }

QbCameraMotion* CCamCtrlMgr::OffsetMotion() const {
    return Held(m_work->offsetMotion, m_work->offsetMotionBank, m_work->offsetMotionIndex);
}

// Poses the camera at any frame and puts the motion's own frame back, so showing a held frame
// before a cut does not set the playback back. The translation is added after the motion has
// written its pose.
void CCamCtrlMgr::ApplyMotion(QbCameraMotion* motion, float frame) {
    const float was = motion->GetFrame();
    motion->SetFrame(frame);
    m_camera->ExecMotion(motion, m_work->motionFlags);
    m_camera->Translate(&m_work->motionTranslation);
    motion->SetFrame(was);
}

// An unloaded bank changes nothing. A loaded bank whose entry is no camera motion returns 0 as
// well, but by then the held motion has been replaced by null; the mode stays as it was.
int CCamCtrlMgr::SetCamMotion(int bank, int index, unsigned interpolate, float frames, const KfVectorQXGL* translation,
                              unsigned enemyTarget) {
    CamCtrlWork* w = m_work;
    if (!IsLoadDataBank(bank)) return 0;
    w->motion = BankMotion(bank, index);
    w->motionBank = bank;
    w->motionIndex = index;
    if (!w->motion) return 0;
    // Motions in a row continue by the frames the last one ran past its end.
    w->motion->SetFrame(w->mode == 9 ? w->overshoot : 0.0f);
    w->lookBoss = 1;
    w->motionRate = 1.0f;
    w->motionFlags = kMotionFlags;
    w->mode = 9;
    w->changeFrameCount = 0;
    w->overshoot = 0.0f;
    w->motionTranslation = translation ? *translation : KfVectorQXGL{0.0f, 0.0f, 0.0f, 0.0f};
    // Has to follow the change to mode 9, since the request is ignored in other modes.
    ReqCamMotEnmTgt(enemyTarget);
    if (interpolate)
        InitInterpParam(frames);
    else
        w->interpolating = 0;
    return 1;
}

int CCamCtrlMgr::SetCamMotionFrame(float frame, unsigned interpolate, float frames) {
    QbCameraMotion* m = Motion();
    if (!m_camera || !m) return 0;
    m->SetFrame(frame);
    // With interpolation the blend brings the camera to the new frame; without it the pose is
    // applied at once, as a cut.
    if (interpolate) {
        InitInterpParam(frames);
    } else {
        m_work->interpolating = 0;
        ApplyMotion(m, frame);
    }
    return 1;
}

float CCamCtrlMgr::GetCamMotionFrame() const {
    const QbCameraMotion* m = Motion();
    return m ? m->GetFrame() : 0.0f;
}

float CCamCtrlMgr::GetMaxCamMotionFrame() const {
    const QbCameraMotion* m = Motion();
    return m ? m->GetMaxMotionFrame() : 0.0f;
}

int CCamCtrlMgr::EntryCamChangeFrame(float frame) {
    CamCtrlWork* w = m_work;
    // Needs a held motion and a free slot. SetCamMotion resets the count, so change frames are
    // entered after the motion has been set.
    if (!Motion() || w->changeFrameCount >= kCamChangeFrames) return 0;
    w->changeFrames[w->changeFrameCount++] = frame;
    return 1;
}

void CCamCtrlMgr::ReqCamMotEnmTgt(unsigned on) {
    CamCtrlWork* w = m_work;
    if (w->mode != 9) return;
    if (!on) {
        // Turning the easing off clears just the request. The active flag stays until RunMode9 has
        // eased the view back to the motion's own target.
        w->enemyTargetRequested = 0;
        return;
    }
    if (w->enemyTargetActive) return;
    w->enemyTargetRequested = 1;
    w->enemyTargetActive = 1;
    w->easeSpeedLimit = kEnemyTargetSpeed;
    w->easeSpeed = 0.0f;
    w->targetOffset = {0.0f, 0.0f, 0.0f, 0.0f};
}

void CCamCtrlMgr::SetOffset(const KfVectorQXGL* v) {
    if (v) m_work->motionTranslation = *v;
}

int CCamCtrlMgr::SetCamOffsetMotion(int bank, int index, float endFrame, int nextMode) {
    CamCtrlWork* w = m_work;
    w->offsetMotion = BankMotion(bank, index);
    w->offsetMotionBank = bank;
    w->offsetMotionIndex = index;
    if (!w->offsetMotion) return 0;
    // A nextMode of -1 means returning to the stored mode.
    w->nextMode = nextMode == -1 ? w->storedMode : nextMode;
    // The pose at this moment is the base to which RunMode11 adds the offset motion on each run,
    // and its position is the first reference for the wall test.
    GetCamPosAndQuaternion(&w->savedPos, &w->savedRot);
    w->offsetMotion->SetFrame(0.0f);
    w->offsetMotionRate = 1.0f;
    w->mode = 11;
    w->endFrame = endFrame;
    w->previousPos = w->savedPos;
    return 1;
}

void CCamCtrlMgr::ExecCamMotionFrame() {
    CamCtrlWork* w = m_work;
    // Playback waits while a blend is running, so the motion does not run on underneath it.
    if (w->interpolating) return;
    const float step = FrameRateMgr_GetDiffByVcntf();
    if (w->mode == 9 || w->mode == 10) {
        if (QbCameraMotion* m = Motion()) {
            m->AddFrame(step * w->motionRate);
            const float last = m->GetMaxMotionFrame();
            // From frame 59.5 with a step of 2 and a last frame of 60, the motion is held at 60
            // and 1.5 is kept as the overshoot for a following SetCamMotion.
            if (m->GetFrame() >= last) {
                w->overshoot = m->GetFrame() - last;
                m->SetFrame(last);
            }
        }
    } else if (w->mode == 11) {
        if (QbCameraMotion* m = OffsetMotion()) {
            m->AddFrame(step * w->offsetMotionRate);
            // The offset motion stops one frame before its maximum, the same frame at which
            // RunMode11 ends it when no end frame was given.
            const float last = m->GetMaxMotionFrame() - 1.0f;
            if (m->GetFrame() >= last) m->SetFrame(last);
        }
    }
}

void CCamCtrlMgr::RunMode9() {
    CamCtrlWork* w = m_work;
    QbCameraMotion* m = Motion();
    if (!m) return;
    // Within the last frame step before a change frame the camera holds the pose of one frame
    // before the cut instead of blending into the next shot.
    const float f = m->GetFrame();
    float shown = f;
    // With a change frame of 30, frame 29.4 is shown as 29 and frame 30 as itself. Only the shown
    // frame changes; the motion's own frame runs on.
    for (int i = 0; i < w->changeFrameCount; ++i) {
        const float c = w->changeFrames[i];
        if (f < c && f > c - 1.0f) shown = c - 1.0f;
    }
    ApplyMotion(m, shown);
    if (!w->enemyTargetActive) return;
    KfVectorQXGL c, motionTarget, t;
    const bool seek = camworld::Get().anyEnemy(true) || (w->lookBoss && camworld::Get().bossAlive(true));
    const bool found = seek && camworld::Get().enemyCenter(&c, kCentreLimit, 0, unsigned(w->lookBoss));
    m_camera->GetTarget(&motionTarget);
    // What is kept between runs is the offset from the motion's target, not a world position, so
    // the eased view still follows the authored movement.
    t = motionTarget + w->targetOffset;
    if (found && w->enemyTargetRequested) {
        EaseTarget(&t, &c, kEnemyEaseThreshold);
        w->targetOffset = t - motionTarget;
        LookAt(&t);
        return;
    }
    // Reached when there is no enemy centre or the request is off: the offset shrinks back toward
    // the motion's target.
    EaseTarget(&t, &motionTarget, kReturnThreshold);
    w->targetOffset = t - motionTarget;
    LookAt(&t);
    // Easing ends when the offset is at most 2, the speed has braked to zero and the request is
    // off. While the request stands it stays active, so enemies who turn up later are followed
    // again.
    if (KfGetVectorScalar(&w->targetOffset) <= kReturnDone && w->easeSpeed <= 0.0f && w->enemyTargetRequested != 1)
        w->enemyTargetActive = 0;
}

// With ease off this works out a blend's goal for GoalRule: the motion rate and lookTarget stay
// untouched and the camera looks straight at the goal.
void CCamCtrlMgr::RunMode10(bool ease) {
    CamCtrlWork* w = m_work;
    if (ease && w->distanceRateEnable) {
        // The camera stops while enemies are close or attacking and runs when none is near.
        const float d = camworld::Get().nearestEnemyDistance(unsigned(w->lookBoss));
        // With the limits 10 and 80 from LockSetUp, a nearest enemy at 45 gives (45 - 10) / 70 =
        // 0.5, half speed. ExecCamMotionFrame multiplies its step by this rate.
        if (d <= w->nearDistance)
            w->motionRate = 0.0f;
        else if (d > w->farDistance)
            w->motionRate = 1.0f;
        else
            w->motionRate = w->farDistance > w->nearDistance ? (d - w->nearDistance) / (w->farDistance - w->nearDistance)
                                                             : 0.0f;
        if (camworld::Get().numAttack() > 0) w->motionRate = 0.0f;
    }
    if (QbCameraMotion* m = Motion()) ApplyMotion(m, m->GetFrame());
    // The motion's own target becomes the middle of the yaw limit, so it must be read after the
    // motion is applied and before CalcEnmLockRotLimit. It is also the goal when no enemy centre
    // is found.
    m_camera->GetTarget(&w->lockReference);
    KfVectorQXGL c, goal = w->lockReference;
    const bool seek = camworld::Get().anyEnemy(true) || (w->lookBoss && camworld::Get().bossAlive(true));
    if (seek && camworld::Get().enemyCenter(&c, w->farDistance, 1, unsigned(w->lookBoss))) {
        KfVectorQXGL eye;
        // The eye is the camera's position on the motion, not the stored position that mode 2
        // uses.
        m_camera->GetPosition(&eye);
        CalcEnmLockOffset(&c);
        CalcEnmLockRotLimit(&c, &eye);
        goal = c;
    }
    if (!ease) {
        LookAt(&goal);
        return;
    }
    EaseTarget(&w->lookTarget, &goal, kLockThreshold);
    LookAt(&w->lookTarget);
}

void CCamCtrlMgr::RunMode11() {
    CamCtrlWork* w = m_work;
    QbCameraMotion* m = OffsetMotion();
    if (!m) return;
    const float f = m->GetFrame(), last = m->GetMaxMotionFrame();
    // An end frame beyond last - 1 is never reached: the last pose holds.
    if ((w->endFrame == -1.0f && f >= last - 1.0f) || (w->endFrame != -1.0f && f >= w->endFrame)) {
        // For a maximum of 40, an end frame of -1 ends the mode at 39 and an end frame of 25 ends
        // it at 25.
        SetCamCtrlMode(w->nextMode, 1, kOffsetEndBlend);
        return;
    }
    // Each run starts again from the saved pose; adding the offset to the previous result would
    // make the offsets pile up.
    SetCameraFromPosAndQuaternion(&w->savedPos, &w->savedRot);
    m_camera->ExecOffsetMotion(m);
    KfVectorQXGL p, hit;
    GetCamPosition(&p);
    // The sphere is tested against the position of the previous run. On a hit only the position is
    // replaced, and the rotation the motion gave is kept.
    if (camworld::Get().wallTest(&p, kWallRadius, &w->previousPos, &hit)) {
        KfVectorQXGL at;
        KfQuaternionQXGL rotation;
        GetCamPosAndQuaternion(&at, &rotation);
        SetCameraFromPosAndQuaternion(&hit, &rotation);
    }
    // Stored after the wall correction, so the next test starts from where the camera really ended
    // up.
    GetCamPosition(&w->previousPos);
}

// These flat functions give 0 when there is no manager. In the ones returning a fixed 1, it means
// the call was passed on, not that it had an effect: SetOffset with a null vector also returns 1.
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
