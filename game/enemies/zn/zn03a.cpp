// The gas-tank zombie's frame: construction with its tank and main trunk, the mode handlers,
// and the moving, waiting and appearance states of its two distance sets.
#include "game/enemies/zn/zn03a.h"

#include <initializer_list>

#include "game/combat/missile_fire.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/effects/avp_diamante.h"
#include "game/enemies/zn/internal/zn03a_parts.h"
#include "game/enemies/zn/internal/zn_shared.h"
#include "game/enemy/enemy_mgr.h"

using namespace zn03a;

// Shared by all zombies of this class. They are empty until the first one is constructed, and each
// constructor writes the same values again.
ZvCollisionCapsule CZN03AAI::m_CapWithMotion = {};
ZvCollisionCapsule CZN03AAI::m_CapWithOutMotion = {};

CZN03AAI::CZN03AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CZakoHumanZN(parent, param, slot), fireBallPending(0), fireBallDelay(0.0f) {
    // In both capsules the two ends lie 1.5 apart along x: 3.5 to 2.0 here, 12.5 to 11.0 in the
    // next.
    m_CapWithMotion = {{3.5f, 1.5f, 0.0f, 1.0f}, {2.0f, 1.5f, 0.0f, 1.0f}, 2.0f};
    m_CapWithOutMotion = {{12.5f, 5.0f, 0.0f, 1.0f}, {11.0f, 5.0f, 0.0f, 1.0f}, 2.0f};
    fireBallSeq2 = 0;
    closeRange = 0;
    tankAttached = 1;
    // The tank is a task of the zombie's own; it clears this pointer when it goes.
    zn::Carry(&gasTank, new CMissileGasTank(this));
    // Used without a null test, so zn::Carry must have stored the new tank by now. Later code has
    // to test the pointer, because the tank can go before the zombie does.
    gasTank->SetRootReference(this);
    gasTank->m_NoHit = 0;
    // One random bit, kept as the zombie's habit: it picks the blow in Change_AttackMode and the
    // move after a refused attack in ZN03A_BACKCAMERA_Exec.
    attackVariant = Kov4RandomI() & 1;
    // Gives Closing a real distance to compare with from its first call.
    prevDistance = GetDistance();
    soundTimer = -1.0f;
    fireBallSeq1 = backCamera = 0;
    // stateTrunk must be null before the first StartStateTrunk, which deletes whatever the pointer
    // holds.
    mainTrunk = stateTrunk = nullptr;
    tankOffMotion = 0;
    breakHitsLeft = 2.0f;
    mainTrunk = CTrunk::StartOn(EnemyMgr_GetDiamante(kEffectSet), kTrunkMain);
    Switch_Init();
}

// Built once, on the first call, and then shared. It begins as a copy of the parent's table, so a
// state not set here keeps the parent's handlers.
const CEnemyStateTable& CZN03AAI::StateTable() {
    static const CEnemyStateTable table = [] {
        typedef CZN03AAI Z;
        CEnemyStateTable t = CZakoHumanZN::StateTable();
        ENEMY_STATE_OPS(t, Z, ZN03A_WAIT);
        ENEMY_STATE_OPS(t, Z, ZN03A_APPROACH);
        // Spelled out because the Exit is the shared AttackExit, which ZN03A_ATTACK3B and
        // ZN03A_ATTACK_CC use as well.
        t.Set<Z>(ZN03A_ATTACK, &Z::ZN03A_ATTACK_Init, &Z::ZN03A_ATTACK_Exec, &Z::AttackExit);
        ENEMY_STATE_OPS(t, Z, ZN03A_ATTACK_WAIT);
        ENEMY_STATE_OPS(t, Z, ZN03A_BACKCAMERA);
        ENEMY_STATE_OPS(t, Z, ZN03A_BACKTURN);
        ENEMY_STATE_OPS(t, Z, ZN03A_END);
        ENEMY_STATE_OPS(t, Z, ZN03A_DAMAGE);
        ENEMY_STATE_OPS(t, Z, ZN03A_DEAD);
        ENEMY_STATE_OPS(t, Z, ZN03A_DEAD_BOMB);
        ENEMY_STATE_OPS(t, Z, ZN03A_DOMINO);
        // The two fire-ball sequences share the handlers for waiting, winding up and throwing.
        // Only the second has a further step, ZN03A_ATTACK2D_2.
        for (int s : {ZN03A_ATTACK2A_1, ZN03A_ATTACK2A_2}) t.Set<Z>(s, &Z::FireWait_Init, &Z::FireWait_Exec, &Z::FireWait_Exit);
        for (int s : {ZN03A_ATTACK2B_1, ZN03A_ATTACK2B_2})
            t.Set<Z>(s, &Z::FireWindUp_Init, &Z::FireWindUp_Exec, &Z::FireWindUp_Exit);
        for (int s : {ZN03A_ATTACK2C_1, ZN03A_ATTACK2C_2})
            t.Set<Z>(s, &Z::FireThrow_Init, &Z::FireThrow_Exec, &Z::FireThrow_Exit);
        ENEMY_STATE_OPS(t, Z, ZN03A_ATTACK2D_2);
        ENEMY_STATE_OPS(t, Z, ZN03A_ATTACK3A);
        t.Set<Z>(ZN03A_ATTACK3B, &Z::ZN03A_ATTACK3B_Init, &Z::ZN03A_ATTACK3B_Exec, &Z::AttackExit);
        ENEMY_STATE_OPS(t, Z, ZN03A_RUN);
        ENEMY_STATE_OPS(t, Z, ZN03A_WAIT_CC);
        ENEMY_STATE_OPS(t, Z, ZN03A_APPROACH_CC);
        t.Set<Z>(ZN03A_ATTACK_CC, &Z::ZN03A_ATTACK_CC_Init, &Z::ZN03A_ATTACK_CC_Exec, &Z::AttackExit);
        ENEMY_STATE_OPS(t, Z, ZN03A_ATTACK_WAIT_CC);
        ENEMY_STATE_OPS(t, Z, ZN03A_BACKCAMERA_CC);
        // Relies on the appearance states being consecutive from the container to the right
        // dash-out. A state inserted between them would get these handlers and upset the motion
        // index in Appear_Init.
        for (int s = ZN03A_APPEAR_CONTAINER; s <= ZN03A_APPEAR_DASHOUT_R; ++s)
            t.Set<Z>(s, &Z::Appear_Init, &Z::Appear_Exec, &Z::Appear_Exit);
        ENEMY_STATE_OPS(t, Z, ZN03A_TEKKOTSU_WAIT);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CZN03AAI::GetStateTable() const { return StateTable(); }

// ---- modes ----------------------------------------------------------------------------------

int CZN03AAI::Change_WaitMode() { return SetState(closeRange ? ZN03A_WAIT_CC : ZN03A_WAIT, STATELV_NORMAL); }
int CZN03AAI::Change_WalkMode() { return SetState(closeRange ? ZN03A_APPROACH_CC : ZN03A_APPROACH, STATELV_NORMAL); }
int CZN03AAI::Change_RunMode() { return SetState(ZN03A_RUN, STATELV_NORMAL); }
// At normal range the zombie turns away until backCamera is set. After that every back-off is the
// backwards walk. The close-range set has a single back-off and ignores the flag.
int CZN03AAI::Change_BackMode() {
    if (closeRange) return SetState(ZN03A_BACKCAMERA_CC, STATELV_NORMAL);
    return SetState(backCamera ? ZN03A_BACKCAMERA : ZN03A_BACKTURN, STATELV_NORMAL);
}
int CZN03AAI::Change_Attack_waitMode() {
    return SetState(closeRange ? ZN03A_ATTACK_WAIT_CC : ZN03A_ATTACK_WAIT, STATELV_NORMAL);
}
// After ZN03A_TEKKOTSU_WAIT_Init has set fireBallSeq2, this picks ZN03A_ATTACK2A_2 even at close
// range, unless fireBallSeq1 is set too.
int CZN03AAI::Change_AttackMode() {
    // A fire-ball sequence wins, then the close range, then the blow the variant bit picks.
    ENEMYSTATEDEF s = attackVariant ? ZN03A_ATTACK3A : ZN03A_ATTACK;
    if (fireBallSeq1)
        s = ZN03A_ATTACK2A_1;
    else if (fireBallSeq2)
        s = ZN03A_ATTACK2A_2;
    else if (closeRange)
        s = ZN03A_ATTACK_CC;
    return SetState(s, STATELV_NORMAL);
}
int CZN03AAI::Change_DamageMode() { return SetState(ZN03A_DAMAGE, STATELV_DAMAGE); }
int CZN03AAI::Change_DominoMode() { return SetState(ZN03A_DOMINO, STATELV_DAMAGE); }
int CZN03AAI::Change_DeadMode() { return SetState(ZN03A_DEAD, STATELV_DEAD); }
int CZN03AAI::Change_Dead_bombMode() { return SetState(ZN03A_DEAD_BOMB, STATELV_DEAD); }
int CZN03AAI::Change_EndMode() { return SetState(ZN03A_END, STATELV_DEAD); }

// ---- helpers --------------------------------------------------------------------------------

void CZN03AAI::NodeWorldMatrix(KfMatrixQXGL* out, int node) { zn::NodeWorldMatrix(this, node, out); }

// Replaces the running state effect and returns 1 on success. Without an effect set the old trunk
// stays. If the new one fails to start, the old one is already gone and the pointer is null.
int CZN03AAI::StartStateTrunk(int number) {
    const CAvpDiamante* set = EnemyMgr_GetDiamante(kEffectSet);
    if (!set) return 0;
    delete stateTrunk;
    stateTrunk = CTrunk::StartOn(set, number);
    if (!stateTrunk) return 0;
    soundTimer = -1.0f;
    return 1;
}

void CZN03AAI::IdleChoice(float threshold) {
    if (Kov4RandomF() >= threshold) {
        ChangeMotion(kMotionIdleShow, 1, 0.0f, 1.0f, kOwnBank, kDirect);
        StartStateTrunk(kTrunkShow);
        // Has to follow StartStateTrunk, which puts the timer back to -1.
        soundTimer = 0.0f;
    } else {
        ChangeMotion(kMotionIdle, 1, Kov4RandomF() * kRandomStartSpread, 1.0f, kOwnBank, kDirect);
    }
}

int CZN03AAI::AttackGranted() { return pEnemyMgr && pEnemyMgr->GetAttackPermission(this, 0, 0) ? 1 : 0; }

// The change in distance since prevDistance, scaled by the frame rate factor. It is negative while
// the gap shrinks: from 50 to 48 with a factor of 1 gives -2.
float CZN03AAI::Closing(float d) const { return (d - prevDistance) * (FrameRateMgr_GetDiffByVcntf() * 60.0f); }

// Makes the tank open to hits again. Both tests are needed, as the tank may be off the zombie or
// already gone.
void CZN03AAI::ClearTankHitProof() {
    if (tankAttached && gasTank) gasTank->m_NoHit = 0;
}

// ---- 199 waiting, 200 walking in, 202 waiting for the turn ---------------------------------

void CZN03AAI::ZN03A_WAIT_Init() {
    ClearTankHitProof();
    IdleChoice(0.6f);
}

void CZN03AAI::ZN03A_WAIT_Exec() {
    const int aligned = TurnToInvertCamera(kTurnSpeed, 0);
    if (stateTime < 1.5f * g_MotUnion_Hokan || aligned != 1 || EnemyMgr_IsNowSpecialMode()) return;
    // Band 1 is handled as too close, 2 as within reach and the rest as too far, here and in the
    // other states.
    switch (Band(GetDistance(), kNear, kFar)) {
    case 1: SetMode(ENEMYMODE_BACK); break;
    case 2: SetMode(AttackGranted() ? ENEMYMODE_ATTACK : ENEMYMODE_ATTACK_WAIT); break;
    default:
        // Returns without a change of mode, so the present idle and its state time run on while
        // the player is held down.
        if (EnemyMgr_GetNumPushDown() > 0) return;
        if (WalkGranted()) SetMode(ENEMYMODE_WALK);
        break;
    }
}

void CZN03AAI::ZN03A_APPROACH_Init() {
    ChangeMotion(kMotionWalk, 1, Kov4RandomF() * kRandomStartSpread, 1.0f, kOwnBank, kDirect);
    secondFlag = 0;
    hajikiType = 2;
}

void CZN03AAI::ZN03A_APPROACH_Exec() {
    TurnToPlayerForward(kTurnSpeed, 0, 0.5f);
    const float d = GetDistance();
    // Off to the side it backs away only when nearer than kBackOffDistance. Being nearer than
    // kNear is enough in any direction.
    if ((d < kBackOffDistance && !IsFrontCamera(kFrontCone, 0)) || d < kNear) {
        SetMode(ENEMYMODE_BACK);
    } else if (d >= kFar) {
        if (!WalkGranted()) SetMode(ENEMYMODE_WAIT);
    } else {
        SetMode(AttackGranted() ? ENEMYMODE_ATTACK : ENEMYMODE_ATTACK_WAIT);
    }
}

void CZN03AAI::ZN03A_ATTACK_WAIT_Init() {
    IdleChoice(0.5f);
    hajikiType = 4;
}

void CZN03AAI::ZN03A_ATTACK_WAIT_Exec() {
    if (zn::PlayerBusy()) {
        SetMode(ENEMYMODE_WAIT);
    } else {
        // Out of reach neither branch applies, so the zombie stands there until the 180 limit or
        // until the player is busy.
        const int band = Band(GetDistance(), kNear, kFar);
        if (band == 1)
            SetMode(ENEMYMODE_BACK);
        else if (band == 2 && !IsFrontCamera(kFrontCone, 0))
            SetMode(ENEMYMODE_BACK);
        else if (band == 2 && AttackGranted())
            SetMode(ENEMYMODE_ATTACK);
    }
    // Waited long enough: off it goes, whatever was asked before in this frame.
    if (stateTime >= 180.0f) SetMode(ENEMYMODE_BACK);
}

// ---- 203 backing off backwards, 204 turning away, 219 running -------------------------------

void CZN03AAI::ZN03A_BACKCAMERA_Init() {
    // Starts the walk at its end and plays it at speed -1, which makes it walk backwards.
    ChangeMotion(kMotionWalk, 1, 1.0f, -1.0f, kOwnBank, kDirect);
    hajikiType = 5;
}

void CZN03AAI::ZN03A_BACKCAMERA_Exec() {
    TurnToInvertCamera(kTurnSpeed, 0);
    // Nothing is decided before the motion ends, so the zombie finishes its backward steps even if
    // the distance is right earlier.
    if (!m_endThisFrame) return;
    if (zn::PlayerBusy()) {
        SetMode(ENEMYMODE_WAIT);
        return;
    }
    switch (Band(GetDistance(), kNear, kFar)) {
    case 1:
        // Still too close: from now on every back-off is a backwards walk.
        backCamera = 1;
        SetMode(ENEMYMODE_BACK);
        break;
    // Without an attack, variant 1 walks in again at once, while variant 0 stays and waits for its
    // turn.
    case 2:
        if (AttackGranted() && IsFrontCamera(kFrontCone, 0))
            SetMode(ENEMYMODE_ATTACK);
        else
            SetMode(attackVariant ? ENEMYMODE_WALK : ENEMYMODE_ATTACK_WAIT);
        break;
    default: SetMode(ENEMYMODE_WALK); break;
    }
}

void CZN03AAI::ZN03A_BACKTURN_Init() {
    ChangeMotion(kMotionBackTurn, 1, 0.0f, 1.0f, kOwnBank, kDirect);
    hajikiType = 5;
}

void CZN03AAI::ZN03A_BACKTURN_Exec() {
    TurnToInvertCamera(kTurnSpeed, 0);
    if (!m_endWithinBlend) return;
    if (zn::PlayerBusy()) {
        SetMode(ENEMYMODE_WAIT);
        return;
    }
    // A refused attack within reach also ends in walking. ZN03A_APPROACH_Exec then tests the same
    // band and passes the zombie on to the attack or the attack wait.
    const int band = Band(GetDistance(), kNear, kFar);
    if (band == 1)
        SetMode(ENEMYMODE_BACK);
    else if (band == 2 && AttackGranted() && IsFrontCamera(kFrontCone, 0))
        SetMode(ENEMYMODE_ATTACK);
    else
        SetMode(ENEMYMODE_WALK);
}

void CZN03AAI::ZN03A_RUN_Init() {
    ChangeMotion(kMotionRun, 1, 0.0f, 1.0f, kOwnBank, kDirect);
    StartStateTrunk(kTrunkRun);
    hajikiType = 3;
}

void CZN03AAI::ZN03A_RUN_Exec() {
    // It steers only once its last attack has dealt its damage.
    const int facing = workStep != 0 ? TurnToPlayerForward(kTurnSpeed, 0, 0.65f) : 0;
    // Too far away there is no branch, so it keeps running without asking for permission to walk.
    const int band = Band(GetDistance(), kNear, kFar);
    if (band == 1) {
        SetMode(ENEMYMODE_BACK);
    } else if (band == 2) {
        // facing is also 0 while steering is held back, so in that case this is the only turn
        // before the attack.
        if (!facing) TurnToPlayer(kTurnSpeed, 0);
        SetMode(AttackGranted() ? ENEMYMODE_ATTACK : ENEMYMODE_ATTACK_WAIT);
    }
}

// ---- 220-224 the close-range set -------------------------------------------------------------

void CZN03AAI::ZN03A_WAIT_CC_Init() {
    // From here on the mode handlers pick the close-range states. None of the state handlers here
    // sets the flag back to 0.
    closeRange = 1;
    ClearTankHitProof();
    IdleChoice(0.6f);
}

void CZN03AAI::ZN03A_WAIT_CC_Exec() {
    const int aligned = TurnToInvertCamera(kTurnSpeed, 0);
    if (stateTime < 1.5f * g_MotUnion_Hokan || aligned != 1 || EnemyMgr_IsNowSpecialMode()) return;
    switch (Band(GetDistance(), kNearCC, kFarCC)) {
    case 1: SetMode(ENEMYMODE_BACK); break;
    case 2: SetMode(AttackGranted() ? ENEMYMODE_ATTACK : ENEMYMODE_ATTACK_WAIT); break;
    default:
        // Waiting again starts a new idle and a new timer.
        if (EnemyMgr_GetNumPushDown() > 0)
            SetMode(ENEMYMODE_WAIT);
        else if (WalkGranted())
            SetMode(ENEMYMODE_WALK);
        break;
    }
}

void CZN03AAI::ZN03A_APPROACH_CC_Init() {
    closeRange = 1;
    ChangeMotion(kMotionWalk, 1, Kov4RandomF() * kRandomStartSpread, 1.0f, kOwnBank, kDirect);
    hajikiType = 2;
}

void CZN03AAI::ZN03A_APPROACH_CC_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    // The closing value is taken before any branch, and it is used only by the walk test at the
    // end.
    const float d = GetDistance(), c = Closing(d);
    bool walkTest = false;
    // The bands count only while the zombie is on screen. Off screen it backs away when nearer
    // than kBackOffDistance, and otherwise takes the walk test.
    if (IsInScreen(1.0f)) {
        switch (Band(d, kNearCC, kFarCC)) {
        case 1: SetMode(ENEMYMODE_BACK); break;
        case 2: SetMode(AttackGranted() ? ENEMYMODE_ATTACK : ENEMYMODE_ATTACK_WAIT); break;
        default: walkTest = true; break;
        }
    } else if (d < kBackOffDistance) {
        SetMode(ENEMYMODE_BACK);
    } else {
        walkTest = true;
    }
    // Walking on needs the permission and either a closing value of at least kClosingLimit or a
    // distance of at least kClosingFar. A nearer zombie whose value is below the limit waits even
    // when the permission is given.
    if (walkTest && !(WalkGranted() && (c >= kClosingLimit || d >= kClosingFar))) SetMode(ENEMYMODE_WAIT);
}

void CZN03AAI::ZN03A_ATTACK_WAIT_CC_Init() {
    closeRange = 1;
    IdleChoice(0.5f);
    hajikiType = 4;
}

void CZN03AAI::ZN03A_ATTACK_WAIT_CC_Exec() {
    // After 120 this set goes back to waiting, where the normal attack wait backs off after 180.
    if (zn::PlayerBusy() || stateTime >= 120.0f) {
        SetMode(ENEMYMODE_WAIT);
        return;
    }
    switch (Band(GetDistance(), kNearCC, kFarCC)) {
    case 1: SetMode(ENEMYMODE_BACK); break;
    case 2:
        if (!IsFrontCamera(kFrontCone, 0))
            SetMode(ENEMYMODE_BACK);
        else if (AttackGranted())
            SetMode(ENEMYMODE_ATTACK);
        break;
    default:
        // Out of reach it may walk in again from here, which the normal attack wait never does.
        if (WalkGranted()) SetMode(ENEMYMODE_WALK);
        break;
    }
}

void CZN03AAI::ZN03A_BACKCAMERA_CC_Init() {
    closeRange = 1;
    ChangeMotion(kMotionWalk, 1, 1.0f, -1.0f, kOwnBank, kDirect);
    hajikiType = 5;
}

void CZN03AAI::ZN03A_BACKCAMERA_CC_Exec() {
    TurnToInvertCamera(kTurnSpeed, 0);
    if (zn::PlayerBusy()) {
        SetMode(ENEMYMODE_WAIT);
        return;
    }
    // Decides by time, not by the end of the motion. A busy player is tested above this, so that
    // still interrupts the first 24.
    if (stateTime <= 24.0f) return;
    const float d = GetDistance(), c = Closing(d);
    switch (Band(d, kNearCC, kFarCC)) {
    case 1: SetMode(ENEMYMODE_BACK); break;
    case 2:
        SetMode(AttackGranted() && IsFrontCamera(kFrontCone, 0) ? ENEMYMODE_ATTACK : ENEMYMODE_ATTACK_WAIT);
        break;
    default:
        SetMode(WalkGranted() && (c >= kClosingLimit || d > kClosingFar) ? ENEMYMODE_WALK : ENEMYMODE_WAIT);
        break;
    }
}

// ---- 225-227 out of a container, dashing out; 228 waiting on the steel frame ----------------

void CZN03AAI::Appear_Init() {
    // Ordered as the appearance states are numbered: container, left, right. The index is
    // nextState less the container state, so it has to stay within 0 to 2.
    static const int kMotion[3] = {kMotionContainer, kMotionDashL, kMotionDashR};
    // Out of a container it stays at close range for good; the dash-outs keep the normal set.
    if (nextState == ZN03A_APPEAR_CONTAINER) closeRange = 1;
    ChangeMotion(kMotion[nextState - ZN03A_APPEAR_CONTAINER], 0, 0.0f, 1.0f, kOwnBank, kDirect);
    // Only a blast kills it while it comes out.
    noKillByPart = 1;
    noKill = 0;
    hajikiType = 3;
}

void CZN03AAI::Appear_Exec() {
    const float frame = GetFrameNo();
    // The container and the left dash-out leave by frame number, at 185 and past 225. The right
    // one waits for the end of its motion.
    const bool out = state == ZN03A_APPEAR_CONTAINER ? frame >= 185.0f
                   : state == ZN03A_APPEAR_DASHOUT_L ? frame > 225.0f
                                                     : m_endThisFrame != 0;
    if (out) SetMode(ENEMYMODE_WALK);
}

// Ends the guard set in Appear_Init, so shots can kill the zombie again once it is out.
void CZN03AAI::Appear_Exit() {
    noKillByPart = noKill = 0;
    ClearTankHitProof();
    hajikiType = 1;
}

void CZN03AAI::ZN03A_TEKKOTSU_WAIT_Init() {
    // Makes the coming attack the second fire-ball sequence, since Change_AttackMode looks at this
    // flag.
    fireBallSeq2 = 1;
    ClearTankHitProof();
    IdleChoice(0.6f);
}

void CZN03AAI::ZN03A_TEKKOTSU_WAIT_Exec() {
    TurnToInvertCamera(kTurnSpeed, 0);
    // Attacks when the time is up without asking for an attack permission or testing the distance.
    // With a waitTime of 0 that is the first update.
    if (stateTime >= waitTime) SetMode(ENEMYMODE_ATTACK);
}
