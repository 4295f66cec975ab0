// The big zombie of doors and shutters: its modes, its moving states on the family's shared
// steps, its two swipes, the heavy grab and throw with their camera shakes, its beating, the
// shutter pull and the door entrances.
#include "game/enemies/zt/zt04a.h"

#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/core/game_math.h"
#include "game/core/sound_mgr.h"
#include "game/director/evt_mgr.h"
#include "game/enemies/zt/internal/zt_band.h"
#include "game/stage/article_mgr.h"

using namespace ztband;

namespace {

constexpr float kBodyRadius = 6.8f, kShadowSize = 3.0f;
constexpr int kMotionDoorOpen = 9, kMotionShutterPull = 14, kMotionShutterDown = 15, kMotionAttack = 19;
constexpr int kMotionLynchIn = 21, kMotionBeatA = 22, kMotionBeatB = 23, kMotionBack = 24, kMotionRun = 25;
constexpr int kMotionLift = 26, kMotionHold = 28, kMotionHoldEnd = 30, kMotionThrow = 32;
constexpr int kMotionIdle = 34, kMotionWalk = 35;
// The swipes: variant 0 on the current player at 102, variant 1 on the one in reach at 100.
constexpr float kSwipeFrame[2] = {102.0f, 100.0f};
constexpr int kSwipeTarget[2] = {kCurrentPlayer, kPlayerInReach};
constexpr int kDamageKind = 13, kBeatKind = 17;
constexpr float kBeatFrame = 43.0f;
// The grab: armour from frame 61 of the jump, the catch camera, the bite at 79, the hand's
// swing back at 82; the hand shake leans to the grabbing hand.
constexpr float kJumpArmourFrame = 61.0f, kBiteFrame = 79.0f, kShakeBackFrame = 82.0f;
constexpr int kCatchCam = 12;
constexpr float kHoldCamBlend = 20.0f;
constexpr float kShakeLeft = 0.85f, kShakeRight = 0.15f, kShakeBack = 0.5f;
constexpr float kGrabOffsetZ = 4.0f, kThrowOffsetZ = 2.5f;
constexpr eCamShakeCalcType kGrabShakeCalc = kCamShakeCalcWorldUp;
// The throw: armour from frame 150 of the lift, the players' throw distance and motion.
constexpr float kThrowArmourFrame = 150.0f, kThrowDistance = 180.0f;
constexpr int kThrowPlayerMotion = 18, kLynchKind = 4;
// The shutter pull: two loops of the pull, then the shutter comes down; the article it tells, the
// route words of the pull and of the shutter's fall, the cues.
constexpr int kPullLoops = 2;
constexpr int kShutterArticleId = 209, kShutterDown = 3, kShutterKilled = 2;
constexpr int kRoutePulling = 292, kRouteDown = 291;
constexpr int kCueShutterDown = 331702, kCueShutterLanded = 331694, kCueShutterKilled = 331688;
constexpr float kLandedFrame = 60.0f;

// A door or shutter entrance: its motion, whether it plays only the first time, whether it is
// armoured and immortal, and how it ends.
enum EntranceEnd { kEndNever, kEndWaitPassed, kEndWalk, kEndNoMovePassed };
struct Entrance {
    ENEMYSTATEDEF state;
    int motion;
    bool firstOnly, armoured;
    EntranceEnd end;
};
const Entrance kEntrances[] = {
    {ZT04A_SHUTTER_WAIT_REL, 18, false, false, kEndWaitPassed}, {ZT04A_SHUTTER_WAIT_UP, 17, false, false, kEndWalk},
    {ZT04A_DOOR_OPEN_CLOSE, 11, false, false, kEndNoMovePassed}, {ZT04A_DOOR_OPEN_OPEN, 10, false, false, kEndWalk},
    {ZT04A_SHUTTER_WAIT, 16, false, true, kEndNever},           {ZT04A_DOOR_OPEN, kMotionDoorOpen, true, true, kEndNever},
    {ZT04A_SLIDEDOOR, 12, true, true, kEndWalk},                {ZT04A_DRIVE, 13, true, true, kEndNever},
};
const Entrance& EntranceOf(int state) {
    for (const Entrance& e : kEntrances)
        if (e.state == state) return e;
    return kEntrances[0];
}

}  // namespace

CZT04AAI::CZT04AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CZakoHumanZT(parent, param, slot), shutterPos(0.0f), shutterLoop(-1), lowered(0), once(0) {
    capsule.radius = kBodyRadius;
    shadowBaseSize = kShadowSize;
    Switch_Init();
}

const CEnemyStateTable& CZT04AAI::StateTable() {
    static const CEnemyStateTable table = [] {
        typedef CZT04AAI Z;
        CEnemyStateTable t = CZakoHumanZT::StateTable();
        ENEMY_STATE_OPS(t, Z, ZT04A_WAIT);
        ENEMY_STATE_OPS(t, Z, ZT04A_LYNCH);
        t.Set<Z>(ZT04A_APPROACH, &Z::ZT04A_APPROACH_Init, &Z::ZT04A_APPROACH_Exec, &Z::MoveExit);
        t.Set<Z>(ZT04A_BACKCAMERA, &Z::ZT04A_BACKCAMERA_Init, &Z::ZT04A_BACKCAMERA_Exec, &Z::MoveExit);
        ENEMY_STATE_OPS(t, Z, ZT04A_ATTACK);
        ENEMY_STATE_OPS(t, Z, ZT04A_ATTACK_WAIT);
        ENEMY_STATE_OPS(t, Z, ZT04A_TSUKAMI_JUMP);
        ENEMY_STATE_OPS(t, Z, ZT04A_TSUKAMI);
        t.Set<Z>(ZT04A_RUN, &Z::ZT04A_RUN_Init, &Z::ZT04A_RUN_Exec, &Z::RunExit);
        ENEMY_STATE_OPS(t, Z, ZT04A_THROW);
        t.Set<Z>(ZT04A_RUN_TSUKAMI, &Z::ZT04A_RUN_TSUKAMI_Init, &Z::ZT04A_RUN_TSUKAMI_Exec, &Z::RunExit);
        t.Set<Z>(ZT04A_RUN_ATTACK, &Z::ZT04A_RUN_TSUKAMI_Init, &Z::ZT04A_RUN_ATTACK_Exec, &Z::RunExit);
        ENEMY_STATE_OPS(t, Z, ZT04A_NOMOVE);
        t.Set<Z>(ZT04A_MACHIBUSE, &Z::ZT04A_MACHIBUSE_Init, &Z::ZT04A_MACHIBUSE_Exec, &Z::MoveExit);
        ENEMY_STATE_OPS(t, Z, ZT04A_SHUTTER_DOWN);
        for (const Entrance& e : kEntrances) t.Set<Z>(e.state, &Z::EntranceInit, &Z::EntranceExec, &Z::EntranceExit);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CZT04AAI::GetStateTable() const { return StateTable(); }

// ---- modes ----------------------------------------------------------------------------------

int CZT04AAI::Change_WaitMode() { return SetState(ZT04A_WAIT, STATELV_NORMAL); }
int CZT04AAI::Change_WalkMode() { return SetState(ZT04A_APPROACH, STATELV_NORMAL); }
int CZT04AAI::Change_RunMode() { return SetState(ZT04A_RUN, STATELV_NORMAL); }
int CZT04AAI::Change_BackMode() { return SetState(ZT04A_BACKCAMERA, STATELV_NORMAL); }
int CZT04AAI::Change_Attack_waitMode() { return SetState(ZT04A_ATTACK_WAIT, STATELV_NORMAL); }
int CZT04AAI::Change_AttackMode() { return SetState(ZT04A_ATTACK, STATELV_NORMAL); }
int CZT04AAI::Change_ThrowMode() {
    const int r = SetState(ZT04A_THROW, STATELV_CATCH);
    if (!r) EnemyMgr_ThrowingCancel(this);
    return r;
}
int CZT04AAI::Change_LynchMode() { return SetState(ZT04A_LYNCH, STATELV_NORMAL); }
int CZT04AAI::Change_CatchMode() {
    const int r = SetState(ZT04A_TSUKAMI_JUMP, STATELV_CATCH);
    if (!r) ReleaseCatch();
    return r;
}

void CZT04AAI::ColliHitMsg(HitMsgParam* hit) {
    if (state == ZT04A_DOOR_OPEN || state == ZT04A_DRIVE) return;
    if (state == ZT04A_SLIDEDOOR) {
        SetState(ZT04A_SLIDEDOOR, STATELV_NORMAL);
        return;
    }
    CZakoHumanZT::ColliHitMsg(hit);
    if (state == ZT04A_SHUTTER_DOWN) SetState(ZT04A_SHUTTER_DOWN, STATELV_NORMAL);
}

// ---- standing, walking, backing off, running: the plain big zombie's steps ------------------

void CZT04AAI::MoveExit() { EndWalk(this); }

void CZT04AAI::ZT04A_WAIT_Init() { Loop(this, kMotionIdle); }
void CZT04AAI::ZT04A_WAIT_Exec() { WaitExec(this); }
void CZT04AAI::ZT04A_WAIT_Exit() { ReleaseUnless(this, ZT04A_TSUKAMI_JUMP); }

void CZT04AAI::ZT04A_APPROACH_Init() { Loop(this, kMotionWalk, kPushWalk); }
void CZT04AAI::ZT04A_APPROACH_Exec() { ApproachExec(this); }

void CZT04AAI::ZT04A_BACKCAMERA_Init() { Loop(this, kMotionBack, kPushBack); }
void CZT04AAI::ZT04A_BACKCAMERA_Exec() { BackOffExec(this); }

void CZT04AAI::ZT04A_ATTACK_WAIT_Init() { Loop(this, kMotionIdle, kPushWaitTurn); }
void CZT04AAI::ZT04A_ATTACK_WAIT_Exec() { AttackWaitExec(this); }
void CZT04AAI::ZT04A_ATTACK_WAIT_Exit() { EndWait(this, ZT04A_TSUKAMI_JUMP); }

void CZT04AAI::ZT04A_RUN_Init() { Loop(this, kMotionRun, kPushRun); }
void CZT04AAI::ZT04A_RUN_Exec() { RunExec(this); }
void CZT04AAI::RunExit() { ztband::RunExit(this, ZT04A_TSUKAMI_JUMP); }

void CZT04AAI::ZT04A_RUN_TSUKAMI_Init() { DelayedRunInit(this, kMotionIdle, kMotionRun); }
void CZT04AAI::ZT04A_RUN_TSUKAMI_Exec() { RunGrabExec(this, kMotionRun); }
void CZT04AAI::ZT04A_RUN_ATTACK_Exec() { RunAttackExec(this, kMotionRun, false); }

void CZT04AAI::ZT04A_NOMOVE_Init() { StandFast(this, kMotionIdle); }
void CZT04AAI::ZT04A_NOMOVE_Exec() { NoMoveExec(this); }
void CZT04AAI::ZT04A_NOMOVE_Exit() { EndArmoured(this); }

void CZT04AAI::ZT04A_MACHIBUSE_Init() { Loop(this, kMotionIdle, kPushFixed); }
void CZT04AAI::ZT04A_MACHIBUSE_Exec() { AmbushExec(this); }

// ---- the swipes -----------------------------------------------------------------------------

// The second flag holds the variant.
void CZT04AAI::ZT04A_ATTACK_Init() {
    const int v = int(Kov4RandomI() & 1);
    AttackInit(this, kMotionAttack + v);
    Flag(this, kFlagSecond) = v;
}

void CZT04AAI::ZT04A_ATTACK_Exec() {
    const int v = Flag(this, kFlagSecond);
    TurnToPlayer(kTurnSpeed, 0);
    if (!Flag(this, kFlagFirst) && GetFrameNo() >= kSwipeFrame[v]) {
        if (pEnemyMgr) pEnemyMgr->SetPlayerDamage(kSwipeTarget[v], kDamageKind, this);
        attacking = 0;
        attackTimer = kAttackCoolDown;
        Flag(this, kFlagFirst) = 1;
    }
    if (m_endWithinBlend) SetMode(ENEMYMODE_BACK);
}

void CZT04AAI::ZT04A_ATTACK_Exit() { AttackExit(this); }

// ---- the heavy grab and throw ---------------------------------------------------------------

// The camera's offset for the grab and the throw: set as the state starts, and once more in
// its first frame (bit 0 of the once-flags).
void CZT04AAI::ShakeOffset(float z, bool again) {
    if (again && (once & 1)) return;
    const KfVectorQXGL v = {-2.0f, 7.0f, z, 1.0f};
    CamCtrlMgr_SetShakeOffset(&v);
    if (again) once |= 1;
}

void CZT04AAI::HandShake() { CamCtrlMgr_SetShakeHandRate(m_mirror ? kShakeLeft : kShakeRight); }

// The flags: first "damage done", second "hand swung back", third "armour set".
void CZT04AAI::ZT04A_TSUKAMI_JUMP_Init() {
    Play(this, kMotionLift, 1);
    once = 0;
    ShakeOffset(kGrabOffsetZ, false);
    Flag(this, kFlagThird) = 0;
}

void CZT04AAI::ZT04A_TSUKAMI_JUMP_Exec() {
    ShakeOffset(kGrabOffsetZ, true);
    HandShake();
    if (pPlayerMgr) CamCtrlMgr_SetShakeCalcType(kGrabShakeCalc);
    if (!Flag(this, kFlagThird) && GetFrameNo() > kJumpArmourFrame) {
        Armour(this);
        Flag(this, kFlagThird) = 1;
    }
    if (!m_endThisFrame) return;
    if (EnemyMgr_GetCatchPermission(this)) {
        if (pEnemyMgr) pEnemyMgr->SetCatchCameraMotion(kCatchCamGroup, kCatchCam, kHoldCamBlend);
        SetState(ZT04A_TSUKAMI, STATELV_NORMAL);
    } else {
        ReleaseCatch();
        SetMode(ENEMYMODE_WAIT);
    }
}

void CZT04AAI::ZT04A_TSUKAMI_JUMP_Exit() {
    ReleaseUnless(this, ZT04A_TSUKAMI);
    Unarmour(this);
}

void CZT04AAI::ZT04A_TSUKAMI_Init() {
    Step(this) = 0;
    Play(this, kMotionHold, 0);
    HandShake();
    if (pPlayerMgr) CamCtrlMgr_SetShakeCalcType(kGrabShakeCalc);
    hajikiType = kPushFixed;
    Flag(this, kFlagFirst) = Flag(this, kFlagSecond) = Flag(this, kFlagThird) = 0;
    once = 0;
    ShakeOffset(kGrabOffsetZ, false);
    Armour(this);
}

void CZT04AAI::ZT04A_TSUKAMI_Exec() {
    if (pPlayerMgr) CamCtrlMgr_SetShakeCalcType(kGrabShakeCalc);
    ShakeOffset(kGrabOffsetZ, true);
    if (Step(this) == 0) {
        if (!Flag(this, kFlagThird)) {
            HandShake();
            Flag(this, kFlagThird) = 1;
        }
        if (m_endThisFrame) {
            Play(this, kMotionHoldEnd, 0);
            Step(this) = 1;
        }
        return;
    }
    const float frame = GetFrameNo();
    if (!Flag(this, kFlagFirst) && frame >= kBiteFrame) {
        if (pEnemyMgr) pEnemyMgr->SetPlayerDamage(kBothPlayers, kDamageKind, this);
        ReleaseCatch();
        Flag(this, kFlagFirst) = 1;
    }
    if (!Flag(this, kFlagSecond) && frame >= kShakeBackFrame) {
        CamCtrlMgr_SetShakeHandRate(kShakeBack);
        Flag(this, kFlagSecond) = 1;
    }
    if (m_endWithinBlend) {
        Unarmour(this);
        SetMode(ENEMYMODE_WAIT);
    }
}

void CZT04AAI::ZT04A_TSUKAMI_Exit() { HoldExit(this); }

// The step counts 0 (the lift), 1 (the hold), 2 (the throw); the second flag is "armour set".
void CZT04AAI::ZT04A_THROW_Init() {
    Play(this, kMotionLift, 1);
    m_current.loopCount = 1;
    Step(this) = 0;
    Flag(this, kFlagFirst) = Flag(this, kFlagSecond) = 0;
    camWeight = kAttackCamWeight;
    hajikiType = kPushFixed;
    if (pPlayerMgr) pPlayerMgr->PreThrowPlayer(kMotionLift, kThrowDistance, kThrowDistance);
    once = 0;
    ShakeOffset(kThrowOffsetZ, false);
}

void CZT04AAI::ZT04A_THROW_Exec() {
    ShakeOffset(kThrowOffsetZ, true);
    HandShake();
    switch (Step(this)) {
    case 0:
        if (!Flag(this, kFlagSecond) && GetFrameNo() > kThrowArmourFrame) {
            Armour(this);
            Flag(this, kFlagSecond) = 1;
        }
        if (!m_endThisFrame) return;
        Play(this, kMotionHold, 0);
        m_current.loopCount = 1;
        Step(this) = 1;
        return;
    case 1:
        if (!m_endThisFrame) return;
        Play(this, kMotionThrow, 0);
        if (pPlayerMgr) pPlayerMgr->ThrowPlayer(kBothPlayers, 60, kThrowPlayerMotion);
        m_current.loopCount = 1;
        Step(this) = 2;
        return;
    default:
        if (m_endWithinBlend && pEnemyMgr) pEnemyMgr->LetsLynch(this, kLynchKind);
        return;
    }
}

void CZT04AAI::ZT04A_THROW_Exit() { ThrowExit(this); }

// ---- the beating ----------------------------------------------------------------------------

// Flags: first "damage done", second "frozen", third "beating"; the step is which of the
// beating's two motions plays (1: the blow's).
void CZT04AAI::ZT04A_LYNCH_Init() {
    Play(this, kMotionLynchIn, 1);
    hajikiType = kPushFixed;
    m_current.loopCount = 1;
    Flag(this, kFlagFirst) = Flag(this, kFlagSecond) = Flag(this, kFlagThird) = 0;
    Step(this) = 1;
    TurnToPlayer(kTurnAtOnce, 0);
    wallTestOn = 0;
    floorTestOn = 0;
}

void CZT04AAI::ZT04A_LYNCH_Exec() {
    if (!Flag(this, kFlagThird)) {
        // Frozen from the second frame until the camera looks at it; the beating waits for the
        // entry's end.
        if (!Flag(this, kFlagSecond) && stateTime > 0.0f) {
            m_paused = 1;
            Flag(this, kFlagSecond) = 1;
        }
        if (Flag(this, kFlagSecond) && Front(this, kAmbushCone)) m_paused = 0;
        if (!m_endThisFrame) return;
        Play(this, kMotionBeatB, 0);
        m_current.loopCount = 1;
        Flag(this, kFlagThird) = 1;
        return;
    }
    if (Step(this) == 1 && !Flag(this, kFlagFirst) && GetFrameNo() >= kBeatFrame) {
        if (pEnemyMgr) pEnemyMgr->SetPlayerDamage(kBothPlayers, kBeatKind, this);
        Flag(this, kFlagFirst) = 1;
    }
    if (!m_endThisFrame) return;
    Step(this) ^= 1;
    Play(this, Step(this) ? kMotionBeatB : kMotionBeatA, 0);
    m_current.loopCount = 1;
    if (Step(this)) Flag(this, kFlagFirst) = 0;
}

// A beating left while frozen must not leave the next state's motion held.
void CZT04AAI::ZT04A_LYNCH_Exit() {
    Unpush(this);
    wallTestOn = 1;
    floorTestOn = 1;
    m_paused = 0;
}

// ---- the shutter pull -----------------------------------------------------------------------

// After a hit the pull resumes where it stopped, its loops kept. The first flag is "the landed
// cue played" (it plays again once the motion is back before its frame).
void CZT04AAI::ZT04A_SHUTTER_DOWN_Init() {
    wallTestOn = 0;
    if (shutterLoop < 0) {
        shutterPos = 0.0f;
        shutterLoop = 0;
        Play(this, kMotionShutterPull, 0);
        EvtMgr_SetRouteValue(kRoutePulling);
        lowered = 0;
        once |= 1;
    } else if (!lowered) {
        Play(this, kMotionShutterPull, 1, shutterPos);
    } else {
        Play(this, kMotionShutterDown, 1, shutterPos);
    }
    hajikiType = kPushFixed;
}

void CZT04AAI::ZT04A_SHUTTER_DOWN_Exec() {
    if (!lowered) {
        if (!m_endThisFrame) return;
        if (++shutterLoop < kPullLoops) {
            Play(this, kMotionShutterPull, 0);
            return;
        }
        lowered = 1;
        Play(this, kMotionShutterDown, 0);
        EvtMgr_SetRouteValue(kRouteDown);
        ArticleMgr_MessageArticleFromID(kShutterArticleId, kShutterDown, 0);
        SoundMgr_SePlay(kCueShutterDown, 1.0f);
        Flag(this, kFlagFirst) = 0;
        return;
    }
    if (GetFrameNo() < kLandedFrame) {
        Flag(this, kFlagFirst) = 0;
    } else if (!Flag(this, kFlagFirst)) {
        SoundMgr_SePlay(kCueShutterLanded, 1.0f);
        Flag(this, kFlagFirst) = 1;
    }
    if (m_endThisFrame) Vanish();
}

void CZT04AAI::ZT04A_SHUTTER_DOWN_Exit() {
    wallTestOn = 1;
    // Killed before it came down, the shutter is let go.
    if (!lowered && hp <= 0.0f) {
        ArticleMgr_MessageArticleFromID(kShutterArticleId, kShutterKilled, 0);
        SoundMgr_SePlay(kCueShutterKilled, 1.0f);
    }
    shutterPos = GetFramePer();
    Unpush(this);
}

// ---- door and shutter entrances -------------------------------------------------------------

// Init runs before the state changes over: the state being entered is the pending one. A state
// a hit asks for again (the sliding door) keeps its motion: bit 0 of the once-flags marks it
// played.
void CZT04AAI::EntranceInit() {
    const Entrance& e = EntranceOf(nextState);
    wallTestOn = 0;
    hajikiType = kPushFixed;
    if (e.armoured) noKillByPart = noKill = 1;
    if (e.firstOnly && (once & 1)) return;
    Play(this, e.motion, 0);
    if (e.firstOnly) once |= 1;
}

void CZT04AAI::EntranceExec() {
    switch (EntranceOf(state).end) {
    case kEndWaitPassed:
        if (m_endThisFrame) SetMode(ENEMYMODE_WAIT);
        break;
    case kEndWalk:
        if (m_endWithinBlend) SetMode(ENEMYMODE_WALK);
        break;
    case kEndNoMovePassed:
        if (m_endThisFrame) SetState(ZT04A_NOMOVE, STATELV_NORMAL);
        break;
    case kEndNever: break;
    }
}

void CZT04AAI::EntranceExit() {
    const Entrance& e = EntranceOf(state);
    wallTestOn = 1;
    Unpush(this);
    if (e.armoured) Unarmour(this);
    if (nextState != state) once &= ~1;
}
