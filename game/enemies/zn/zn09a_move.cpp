// The side-stepping zombie's movement: the six move motions, the step effect in whose window the
// model vanishes, the sub-state that ends a move with its motion, and the movement states from
// the run to the walk, each handing over to the next-mode decision when it is done.
#include "game/effects/avp_diamante.h"
#include "game/enemies/zn/zn09a.h"

#include "framework/kf_vorn/kf_math.h"
#include "game/core/frame_rate.h"
#include "game/enemy/enemy_mgr.h"
#include "game/stage/mount_obj.h"

namespace {

// Moves the body by pairing an outer state with a motion. The Inits go through ChangeMoveMotion,
// which for a side step also starts an effect and arms a timer that EffectMain reads to set the
// hidden flag. The run and step states open m_state as well; its Exec carries the body along and
// ends it, and the outer Exec then asks for the next mode. The wait, the walk and the return into
// view do without m_state and test the motion's end themselves.
constexpr int kOwnBank = 206;
constexpr int kStepEffectSet = 13;
constexpr int kStepEffectTrunk = 0;
constexpr int kStepLeftBranch = 1000, kStepRightBranch = 2000;

}  // namespace

// Both bounds belong to the window. With a timer step of 1 the model is hidden at timer values 2
// to 13 and back in sight at 14.
const float CZN09AAI::StartFrame = 2.0f;
const float CZN09AAI::EndFrame = 13.0f;
const float CZN09AAI::MoveSideDistance = 5.0f;

const SMotionParam* CZN09AAI::MoveMotionTbl() {
    static const SMotionParam table[kMoveMotions] = {
        {kOwnBank, 12, 1, 0.0f, 1.0f, 1, 0}, {kOwnBank, 14, 1, 0.0f, 1.0f, 1, 1},
        {kOwnBank, 13, 1, 0.0f, 1.0f, 1, 1}, {kOwnBank, 8, 1, 0.0f, 1.0f, 1, 1},
        {kOwnBank, 15, 1, 0.0f, 1.0f, 1, 1}, {kOwnBank, 16, 1, 0.0f, 1.0f, 1, 1},
    };
    return table;
}

void CZN09AAI::ChangeMoveMotion(EMoveMotion m) {
    ChangeMotion2(MoveMotionTbl()[m]);
    SetHokanFrame(m_pDefaultInfo->moveBlend);
    if (m != kMoveStepLeft && m != kMoveStepRight) return;
    // Read after ChangeMotion2, so that EffectMain compares against the step's motion and not the
    // one before it.
    m_stepEffectMotion = m_motionNo;
    m_stepEffectActive = 1;
    m_stepEffectTimer = 0.0f;
    CAvpDiamante* set = EnemyMgr_GetDiamante(kStepEffectSet);
    // The previous step's effect ends here even if the new one cannot start.
    m_effect.End();
    // Without the set's data the step plays no effect and the model stays in sight.
    if (!set || !set->m_pDataInst || !m_effect.Start(set, kStepEffectTrunk, static_cast<IVehicleMatrixShot*>(this))) {
        m_stepEffectActive = 0;
        return;
    }
    m_effect.m_pTrunk->StartBranch(m == kMoveStepLeft ? kStepLeftBranch : kStepRightBranch, 1);
}

void CZN09AAI::EffectInit() {
    m_stepEffectMotion = 0;
    m_stepEffectTimer = 0.0f;
    m_stepEffectActive = 0;
}

void CZN09AAI::EffectMain() {
    m_effect.MainOut();
    // The flag is written on every call, so a value set elsewhere lasts only until the next one.
    if (!m_stepEffectActive) {
        hidden = 0;
    } else if (m_motionNo != m_stepEffectMotion) {
        hidden = 0;
        // Disarmed for good once another motion plays; only a new side step through
        // ChangeMoveMotion arms the window again.
        m_stepEffectActive = 0;
    } else {
        m_stepEffectTimer += FrameRateMgr_GetDiffByVcntf();
        hidden = StartFrame <= m_stepEffectTimer && m_stepEffectTimer <= EndFrame ? 1 : 0;
    }
}

void CZN09AAI::MotionWithMove_Exec() {
    const float length = GetNowFrameLength();
    if (length > 0.0f) {
        // Frames advance by speed times the time step, so one full play of the motion adds up to
        // m_moveDistance. With length 20, speed 1, distance 10 and a time step of 1, each update
        // moves 0.5, and 20 updates make 10. A distance of 0 leaves the body in place.
        const float step = m_current.speed / length * m_moveDistance * FrameRateMgr_GetDiffByVcntf();
        KfVectorQXGL p;
        GetBasePosQuick(p);
        // The heading is read anew on each update and SequencedExec turns first, so the path bends
        // towards the player.
        p.x += KfSin(rot.y) * step;
        p.z += KfCos(rot.y) * step;
        SetBasePosQuick(p);
    }
    if (m_endWithinBlend) m_state.End();
}

// ---- the sequenced movement states ----------------------------------------------------------

void CZN09AAI::SequencedInit(EMoveMotion m, float moveDistance) {
    ChangeMoveMotion(m);
    m_moveDistance = moveDistance;
    m_state.RequestNow("CZN09AAI::MotionWithMove", &CZN09AAI::MotionWithMove_Init, &CZN09AAI::MotionWithMove_Exec,
                       &CZN09AAI::MotionWithMove_Exit);
}

void CZN09AAI::SequencedExec() {
    TurnToPlayer(m_pDefaultInfo->turnSpeed, 0);
    if (m_state.Update()) SetNextMode();
}

void CZN09AAI::ZN09A_RUN_Init() { SequencedInit(kMoveRun, 0.0f); }
// The two run-aside states share the motions and effect of the plain side steps but also travel
// runThreshold along the heading, where the plain steps pass 0.
void CZN09AAI::ZN09A_RUN_RIGHT_Init() { SequencedInit(kMoveStepRight, m_pDefaultInfo->runThreshold); }
void CZN09AAI::ZN09A_RUN_LEFT_Init() { SequencedInit(kMoveStepLeft, m_pDefaultInfo->runThreshold); }
void CZN09AAI::ZN09A_STEP_BACK_Init() { SequencedInit(kMoveBack, 0.0f); }
void CZN09AAI::ZN09A_STEP_RIGHT_Init() { SequencedInit(kMoveStepRight, 0.0f); }
void CZN09AAI::ZN09A_STEP_LEFT_Init() { SequencedInit(kMoveStepLeft, 0.0f); }

void CZN09AAI::ZN09A_STEP_BACK_Exec() {
    // The facing is chosen again on each update, so the turn can change its aim in the middle of
    // the step.
    if (IsInScreen(1.0f))
        TurnToPlayer(m_pDefaultInfo->turnSpeed, 0);
    else
        TurnToInvertCamera(m_pDefaultInfo->turnSpeed, 0);
    if (m_state.Update()) SetNextMode();
}

// ---- 266 back into view ---------------------------------------------------------------------

void CZN09AAI::ZN09A_STEP_INSCREEN_Init() {
    const KfVectorQXGL target = CameraAhead(m_pDefaultInfo->approachDistance);
    KfMatrixQXGL m;
    CalcMatrix(m);
    const KfVectorQXGL l = MountLocalPoint(m, target);
    // The target is judged in the zombie's own axes, with z along its heading. Local x 3 and z -8
    // gives the step back, x 6 the left step and x -6 the right one; exactly 5 still counts as
    // straight.
    if (KfAbs(l.x) <= MoveSideDistance)
        ChangeMoveMotion(l.z >= 0.0f ? kMoveRun : kMoveBack);
    else
        ChangeMoveMotion(l.x >= 0.0f ? kMoveStepLeft : kMoveStepRight);
}

void CZN09AAI::ZN09A_STEP_INSCREEN_Exec() {
    TurnToInvertCamera(m_pDefaultInfo->inScreenTurnSpeed, 0);
    if (m_endWithinBlend) SetNextMode();
}

// ---- 267 waiting, 268 waiting out the special attack, 269 walking ---------------------------

void CZN09AAI::ZN09A_WAIT_Init() {
    ChangeMoveMotion(kMoveWait);
    if (waitTime > 0.0f) {
        m_waitTime = waitTime;
        // A preset wait is used up here, so the next wait draws its own time.
        waitTime = 0.0f;
    } else {
        m_waitTime = DrawTime(m_pDefaultInfo->waitTime);
    }
}

void CZN09AAI::ZN09A_WAIT_Exec() {
    TurnToPlayer(m_pDefaultInfo->turnSpeed, 0);
    // A nonzero result means the next mode is already chosen, so nothing after it may choose
    // again; the attack is tried before the aimed step.
    if (SetNextMode_Attack() || SetNextMode_AimToStep()) return;
    if (m_endWithinBlend || m_waitTime < stateTime) SetNextMode();
}

void CZN09AAI::ZN09A_WAIT_BUSY_Exec() {
    if (!EnemyMgr_IsNowSpecialMode()) SetNextMode();
}

void CZN09AAI::ZN09A_WALK_Init() {
    ChangeMoveMotion(kMoveWalk);
    m_waitTime = DrawTime(m_pDefaultInfo->walkTime);
}

void CZN09AAI::ZN09A_WALK_Exec() {
    if (SetNextMode_Attack() || SetNextMode_AimToStep()) return;
    // Unlike the wait, the walk plays to its very end and does not turn here.
    if (m_endThisFrame || m_waitTime < stateTime) SetNextMode();
}
