// The last fight's camera states and events.
#include "game/bosses/stage4to6/st6_camera.h"

#include "game/bosses/stage4to6/st6boss_ai.h"
#include "game/camera/cam_ctrl_mgr.h"

namespace NBossStage06 {

// Runs the camera as a state machine: an event picks the motion for the current position from this
// table, starts it and switches state at once. The Exec states then watch the motion's frame or
// the blend and request what follows: a finished move eases back to rest and ends in the wait,
// while an attack run freezes at its stop frame. The events share m_pos, which picks the column
// and steps by one round the four positions.
const SCameraTable kCameraTbl = {
    {6, 8, 10, 12}, {24, 26, 28, 30}, {23, 25, 27, 29}, {14, 15, 16, 17}, {19, 20, 21, 22}, {2, 3, 4, 5},
};

namespace {

constexpr int kCamModeEnemyLock = 2;
constexpr float kMotionEaseFrames = 10.0f, kWaitJumpFrames = 10.0f, kToWaitFrames = 15.0f;
constexpr float kRunEaseFrames = 5.0f, kCancelEaseFrames = 60.0f, kSwitchFrames = 10.0f;
constexpr float kEnemyLockSpeed = 0.5f;

void Play(int motion, bool ease) {
    if (pCamCtrlMgr) pCamCtrlMgr->SetCamMotion(kCameraBank, motion, ease ? 1 : 0, kMotionEaseFrames, nullptr, 0);
}

void Frame(float frame, bool ease, float frames) {
    if (pCamCtrlMgr) pCamCtrlMgr->SetCamMotionFrame(frame, ease ? 1 : 0, frames);
}

// The motion stands where it is until another is played.
void Freeze() {
    if (pCamCtrlMgr && pCamCtrlMgr->GetWork()) pCamCtrlMgr->GetWork()->motionRate = 0.0f;
}

}  // namespace

const CCamera::SState CCamera::kWait = {"CCamera::Wait", &CCamera::Wait_Init, nullptr, nullptr};
const CCamera::SState CCamera::kToWait = {"CCamera::ToWait", &CCamera::ToWait_Init, &CCamera::ToWait_Exec, nullptr};
const CCamera::SState CCamera::kMove = {"CCamera::Move", nullptr, &CCamera::Move_Exec, nullptr};
const CCamera::SState CCamera::kMoveStop = {"CCamera::MoveStop", nullptr, &CCamera::MoveStop_Exec, nullptr};
const CCamera::SState CCamera::kStop = {"CCamera::Stop", &CCamera::Stop_Init, nullptr, nullptr};
const CCamera::SState CCamera::kEnemy = {"CCamera::Enemy", &CCamera::Enemy_Init, nullptr, nullptr};

CCamera::CCamera() : m_state(this), m_stopFrame(0.0f), m_pos(0) {}

bool CCamera::IsWait() const { return m_state.IsCurrent(kWait); }
bool CCamera::IsEnemy() const { return m_state.IsCurrent(kEnemy); }

void CCamera::MoveStop(float frame) {
    // Stored before the switch, because MoveStop_Exec measures the running motion against it.
    m_stopFrame = frame;
    m_state.ChangeNow(kMoveStop);
}

void CCamera::Event_Reset() {
    m_pos = 0;
    m_state.ChangeNow(kWait);
}

void CCamera::Event_ToWait() { m_state.ChangeNow(kToWait); }
void CCamera::Event_Enemy() { m_state.ChangeNow(kEnemy); }

void CCamera::Event_Left() {
    // The table is indexed by the position being left, so the motion is played before m_pos steps.
    // From position 3 this plays motion 29, and LoopPos(4) then brings m_pos to 0.
    Play(kCameraTbl.left[m_pos], true);
    m_pos = LoopPos(m_pos + 1);
    m_state.ChangeNow(kMove);
}

void CCamera::Event_Right() {
    Play(kCameraTbl.right[m_pos], true);
    m_pos = LoopPos(m_pos - 1);
    m_state.ChangeNow(kMove);
}

void CCamera::RunFirst(const int (&motions)[kCameraPositions], float stop) {
    Play(motions[m_pos], false);
    Frame(0.0f, true, kRunEaseFrames);
    MoveStop(stop);
}

void CCamera::RunOn(const int (&motions)[kCameraPositions], float resume, bool eased) {
    Play(motions[m_pos], false);
    // The double run skips a stretch here: it froze at 440 and goes on from 530. The other two
    // resume at the frame they stopped at, 665 and 920.
    Frame(resume, eased, eased ? kCancelEaseFrames : 0.0f);
    m_state.ChangeNow(kMove);
}

void CCamera::Event_DragonDoubleFirst() { RunFirst(kCameraTbl.dragonDouble, kDragonDoubleStop); }
void CCamera::Event_DragonDoubleSecond() { RunOn(kCameraTbl.dragonDouble, kDragonDoubleResume, false); }
void CCamera::Event_DragonDoubleCancel() { RunOn(kCameraTbl.dragonDouble, kDragonDoubleResume, true); }
void CCamera::Event_DragonBigFirst() { RunFirst(kCameraTbl.dragonBig, kDragonBigStop); }
void CCamera::Event_DragonBigSecond() { RunOn(kCameraTbl.dragonBig, kDragonBigResume, false); }
void CCamera::Event_DragonBigCancel() { RunOn(kCameraTbl.dragonBig, kDragonBigResume, true); }

// The lump's run blends in from wherever the camera was.
void CCamera::Event_LumpFirst() {
    Play(kCameraTbl.lump[m_pos], true);
    MoveStop(kLumpStop);
}

void CCamera::Event_LumpSecond() { RunOn(kCameraTbl.lump, kLumpResume, false); }
void CCamera::Event_LumpCancel() { RunOn(kCameraTbl.lump, kLumpResume, true); }

void CCamera::Wait_Init() {
    Play(kCameraTbl.rest[m_pos], false);
    Frame(0.0f, false, kWaitJumpFrames);
    Freeze();
}

void CCamera::ToWait_Init() {
    Play(kCameraTbl.rest[m_pos], false);
    Frame(0.0f, true, kToWaitFrames);
    Freeze();
}

void CCamera::ToWait_Exec() {
    // Holds the state until the blend is over; Wait_Init then plays the same rest motion again
    // without easing, from the view already reached.
    if (CamCtrlMgr_GetInterpFlag()) return;
    m_state.Request(kWait);
}

void CCamera::Move_Exec() {
    if (CamCtrlMgr_GetCamMotionFrame() >= CamCtrlMgr_GetMaxCamMotionFrame()) m_state.Request(kToWait);
}

void CCamera::MoveStop_Exec() {
    // Tests for at or past, not equal, since the frame can step over the value: going from 439.5
    // to 440.5 still ends a run that stops at 440.
    if (m_stopFrame <= CamCtrlMgr_GetCamMotionFrame()) m_state.Request(kStop);
}

void CCamera::Stop_Init() { Freeze(); }

void CCamera::Enemy_Init() {
    if (pCamCtrlMgr) pCamCtrlMgr->SetCamCtrlMode(kCamModeEnemyLock, 0, kSwitchFrames);
    CamCtrlMgr_SetEnmLockCamSpeed(kEnemyLockSpeed);
}

}  // namespace NBossStage06
