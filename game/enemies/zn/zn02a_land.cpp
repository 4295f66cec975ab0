// The water zombie on dry ground: waiting, walking in, backing off, running, the claw and the long
// attack, the jump grab with its bite, the surprise leap, the scripted runs, holding still and the
// ambush. Its attack band is [D - 2, D) (waiting: [D - 3, D)) for the distance D of its attack
// pattern; it never throws or pushes the player down.
#include "game/core/game_math.h"
#include "game/enemies/zn/internal/zn02a_parts.h"
#include "game/enemies/zn/internal/zn_shared.h"
#include "game/enemies/zn/zn02a.h"
#include "game/enemy/enemy_mgr.h"

using namespace zn02a;

namespace {

// With D = 20 the waiting zombie decides on an attack from 17 up, the other states from 18 up. At
// 17.5 it can therefore leave waiting for ZN02A_ATTACK_WAIT and be sent backing off from there.
constexpr float kWaitSlack = 3.0f, kSlack = 2.0f;
constexpr float kWalkLead = 0.5f, kRunLead = 0.65f;
// Frames of the claw and the long attack motions. The blow lands on the first frame at or past the
// number, so an update that steps over it still hits.
constexpr float kClawHitFrame = 76.0f, kLongHitFrame = 77.0f;
// Late in the jump a shot no longer takes the last hit point (a blast still does).
constexpr float kJumpGuardFrame = 51.0f;
// Both frames count in the bite motion, since ZN02A_TSUKAMI_Exec reads them only after step 4 has
// started it.
constexpr float kBiteFrame = 20.0f, kRecoverFrame = 90.0f;
constexpr float kSurpriseStart = 0.4f;
constexpr float kRunWalkScale = 0.5f;
// ZN02A_ATTACK_Init plays the long attack for every pattern but 0 and 1. ZN02A_ATTACK_WAIT_Exec
// sends every pattern but 0 and 2 to ask for the jump token.
constexpr int kClawPattern = 0, kUnusedPattern = 1, kLongGrabPattern = 2;

// Puts one of the manager's permission questions, given as a member pointer. Without a manager the
// answer is no, so callers need no null test of their own.
bool Granted(int (CEnemyMgr::*ask)(CEnemyBase*, unsigned, unsigned), CEnemyBase* e, unsigned force = 0) {
    return pEnemyMgr && (pEnemyMgr->*ask)(e, 0, force);
}

}  // namespace

// ---- 163 waiting --------------------------------------------------------------------------------

void CZN02AAI::ZN02A_WAIT_Exec() {
    const int aligned = TurnToInvertCamera(kTurnSpeed, 0);
    // The turn above runs before this test, so the zombie keeps turning while it may not decide
    // yet.
    if (stateTime < 3.0f * g_MotUnion_Hokan || aligned != 1 || EnemyMgr_IsNowSpecialMode()) return;
    const float d = GetDistance(), reach = AttackDistance();
    // Being outside the front cone matters only nearer than kBackOffDistance. Farther out the
    // zombie may still walk in from the side.
    if ((!IsFrontCamera(kFrontCone, 0) && !(d >= kBackOffDistance)) || d < reach - kWaitSlack) {
        SetMode(ENEMYMODE_BACK);
    } else if (d >= reach) {
        // While someone holds the player down it waits again rather than walk in.
        if (EnemyMgr_GetNumPushDown() > 0)
            SetMode(ENEMYMODE_WAIT);
        else if (WalkGranted())
            SetMode(ENEMYMODE_WALK);
    } else {
        AttackDecision();
    }
}

// ---- 166 walking in, 169 backing off ------------------------------------------------------------

void CZN02AAI::ZN02A_APPROACH_Init() {
    // The draw gives 0, 1 or 2, so the three walk motions must have consecutive numbers from
    // kMotionWalkFirst.
    const int k = int(Kov4RandomI() % 3);
    StartMotion(kMotionWalkFirst + k, 1, Kov4RandomF() * kRandomStartSpread, 1.0f, kOwnBank);
    hajikiType = kMoveApproach;
}

void CZN02AAI::ZN02A_APPROACH_Exec() {
    TurnToPlayerForward(kTurnSpeed, 0, kWalkLead);
    const float d = GetDistance(), reach = AttackDistance();
    if ((!IsFrontCamera(kFrontCone, 0) && !(d >= kBackOffDistance)) || d < reach - kSlack) {
        SetMode(ENEMYMODE_BACK);
    } else if (d >= reach) {
        // Permission to walk is asked again on every update out of reach, so a zombie already
        // walking stops as soon as it is refused.
        if (!WalkGranted()) SetMode(ENEMYMODE_WAIT);
    } else {
        AttackDecision();
    }
}

void CZN02AAI::ZN02A_APPROACH_Exit() {
    hajikiType = kMoveDefault;
    ReleaseUnlessGrabbing();
}

void CZN02AAI::ZN02A_BACKCAMERA_Init() {
    const int m = Kov4RandomI() % 2 == 1 ? kMotionBackA : kMotionBackB;
    StartMotion(m, 1, Kov4RandomF() * kRandomStartSpread, 1.0f, kOwnBank);
    hajikiType = kMoveBack;
}

// Keeps backing until the blend time has passed, the zombie is in the front cone and the distance
// is above D - 2. With D = 20 it still backs at 18, decides on an attack at 18.5 and walks in at
// 20.
void CZN02AAI::ZN02A_BACKCAMERA_Exec() {
    TurnToInvertCamera(kTurnSpeed, 0);
    // A busy player ends the back-off at once, before any test of time, cone or distance.
    if (zn::PlayerBusy()) {
        SetMode(ENEMYMODE_WAIT);
        return;
    }
    const float d = GetDistance(), reach = AttackDistance();
    if (stateTime < 2.0f * g_MotUnion_Hokan || !IsFrontCamera(kFrontCone, 0) || d <= reach - kSlack) return;
    if (d >= reach)
        SetMode(ENEMYMODE_WALK);
    else
        AttackDecision();
}

void CZN02AAI::ZN02A_BACKCAMERA_Exit() {
    ReleaseUnlessGrabbing();
    hajikiType = kMoveDefault;
}

// ---- 168 waiting for the turn to attack ---------------------------------------------------------

void CZN02AAI::ZN02A_ATTACK_WAIT_Init() {
    hajikiType = kMoveAttackWait;
    const int k = DrawIdle();
    // This draw replaces whatever delay ZN02A_ATTACK_Exit left behind, so the wait before the blow
    // starts afresh here.
    m_fAttackWait = Kov4RandomF() * kAttackDelayWaiting;
    StartIdle(k);
}

void CZN02AAI::ZN02A_ATTACK_WAIT_Exec() {
    if (zn::PlayerBusy() || stateTime >= kAttackWaitLimit) {
        SetMode(ENEMYMODE_WAIT);
        return;
    }
    const float d = GetDistance(), reach = AttackDistance();
    if (d < reach - kSlack) {
        SetMode(ENEMYMODE_BACK);
        return;
    }
    // Out of reach it stands and asks for nothing. The give-up test below is not reached either,
    // so only kAttackWaitLimit or a busy player ends the wait while the distance stays there.
    if (d >= reach) return;
    // Only the claw and the long grab heed this delay. The jump branch skips it and is content
    // with kFrontCone instead of kAttackCone.
    const bool delayClear = !(m_fAttackWait > 0.0f);
    if (m_nAttackPattern == kClawPattern) {
        // The claw never gives up.
        if (delayClear && IsFrontCamera(kAttackCone, 0) && Granted(&CEnemyMgr::GetAttackPermission, this))
            SetMode(ENEMYMODE_ATTACK);
        // Leaving here skips the kGiveUpTime test, but the claw's wait still ends at
        // kAttackWaitLimit above.
        return;
    }
    if (m_nAttackPattern == kLongGrabPattern) {
        // The long grab leaps with the attack token.
        if (delayClear && IsFrontCamera(kAttackCone, 0) && Granted(&CEnemyMgr::GetAttackPermission, this)) {
            SetMode(ENEMYMODE_CATCH);
            return;
        }
    } else if (IsFrontCamera(kFrontCone, 0) && pEnemyMgr && pEnemyMgr->GetJumpingPermission(this, 0, 0)) {
        SetMode(ENEMYMODE_CATCH);
        return;
    }
    // A new pattern is drawn before waiting again, and with it a new D, so the next decision may
    // be taken at another distance.
    if (stateTime > kGiveUpTime) {
        ChooseAttackPattern();
        SetMode(ENEMYMODE_WAIT);
    }
}

void CZN02AAI::ZN02A_ATTACK_WAIT_Exit() {
    hajikiType = kMoveDefault;
    ReleaseUnlessGrabbing();
}

// ---- 167 the claw or the long attack ------------------------------------------------------------

void CZN02AAI::ZN02A_ATTACK_Init() {
    // Pattern 1 starts no motion, and ZN02A_ATTACK_Exec deals no damage for it. The state then
    // ends on whatever motion is already playing.
    if (m_nAttackPattern == kClawPattern)
        StartMotion(kMotionClaw, 1, 0.0f, 1.0f, kOwnBank);
    else if (m_nAttackPattern != kUnusedPattern)
        StartMotion(kMotionLongAttack, 1, 0.0f, 1.0f, kOwnBank);
    TurnToPlayer(kTurnSpeed, 0);
    camWeight = kAttackCamWeight;
    attacking = 1;
    doneFlag = 0;
    hajikiType = kMoveAttack;
}

void CZN02AAI::ZN02A_ATTACK_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    const float hit = m_nAttackPattern == kClawPattern ? kClawHitFrame : kLongHitFrame;
    // doneFlag lets the blow land once. If the claw goes from frame 75.4 to 77.1 in one update,
    // the hit at 76 is still dealt, and later frames find the flag set.
    if (m_nAttackPattern != kUnusedPattern && !doneFlag && GetFrameNo() >= hit) {
        EnemyMgr_SetPlayerDamage(kReachAttack, kDamageKind, this);
        attacking = 0;
        attackTimer = kAttackCoolDown;
        doneFlag = 1;
    }
    if (m_endWithinBlend) SetMode(ENEMYMODE_WALK);
}

// Also serves an attack broken off before its hit frame: attacking is cleared and the cool-down
// starts here even when ZN02A_ATTACK_Exec never got to do it.
void CZN02AAI::ZN02A_ATTACK_Exit() {
    ChooseAttackPattern();
    camWeight = 1.0f;
    attacking = 0;
    attackTimer = kAttackCoolDown;
    hajikiType = kMoveDefault;
    m_fAttackWait = Kov4RandomF() * kAttackDelayAfter;
}

// ---- 177 running --------------------------------------------------------------------------------

void CZN02AAI::ZN02A_RUN_Init() {
    // Off the steel frame the run it started there goes on.
    if (state != ZN02A_TEKKOTSU_RUN) ChooseRunMotion();
    hajikiType = kMoveRun;
}

// Unlike walking, running asks no permission. At D or beyond it just runs on, and only coming
// within D ends the state from here.
void CZN02AAI::ZN02A_RUN_Exec() {
    const int facing = TurnToPlayerForward(kTurnSpeed, 0, kRunLead);
    const float d = GetDistance(), reach = AttackDistance();
    if (d < reach - kSlack) {
        SetMode(ENEMYMODE_BACK);
    } else if (d < reach) {
        // If the forward turn reported 0, a second turn in the same update brings the zombie round
        // further before the attack is decided.
        if (!facing) TurnToPlayer(kTurnSpeed, 0);
        AttackDecision();
    }
}

void CZN02AAI::ZN02A_RUN_Exit() {
    hajikiType = kMoveDefault;
    ReleaseUnlessGrabbing();
}

// ---- 175 the jump grab, 176 the hold and the bite -----------------------------------------------

void CZN02AAI::ZN02A_TSUKAMI_JUMP_Init() { StartMotion(kMotionJump, 1, 0.0f, 1.0f, kOwnBank); }

void CZN02AAI::ZN02A_TSUKAMI_JUMP_Exec() {
    if (m_endThisFrame) {
        // The catch is asked for at the end of the leap, not at its start, so a zombie can finish
        // its jump and still be refused the grab.
        if (EnemyMgr_GetCatchPermission(this)) {
            SetState(ZN02A_TSUKAMI, STATELV_NORMAL);
        } else {
            ReleaseCatch();
            SetMode(ENEMYMODE_WAIT);
        }
    } else if (GetFrameNo() > kJumpGuardFrame && !noKillByPart) {
        noKillByPart = 1;
        noKill = 0;
    }
}

void CZN02AAI::ZN02A_TSUKAMI_JUMP_Exit() {
    // When the hold follows, the catch must survive this Exit. ZN02A_TSUKAMI_Exec or its Exit
    // gives it back later.
    if (nextState != ZN02A_TSUKAMI) ReleaseCatch();
    // The guard does not carry over by itself: ZN02A_TSUKAMI_Init sets noKillByPart again for the
    // hold.
    noKillByPart = noKill = 0;
}

void CZN02AAI::ZN02A_TSUKAMI_Init() {
    workStep = 1;
    StartMotion(kMotionHold, 0, 0.0f, 1.0f, kOwnBank);
    hajikiType = kMoveStill;
    doneFlag = 0;
    noKill = 0;
    noKillByPart = 1;
}

void CZN02AAI::ZN02A_TSUKAMI_Exec() {
    // workStep goes 1, 2, 4: the hold ends and the follow motion starts, that ends and the bite
    // starts. The frame tests further down must not run before step 4, as they would read frames
    // of the wrong motion.
    if (workStep == 1 || workStep == 2) {
        if (!m_endThisFrame) return;
        StartMotion(workStep == 1 ? kMotionFollow : kMotionBite, 0, 0.0f, 1.0f, kOwnBank);
        workStep = workStep == 1 ? 2 : 4;
        return;
    }
    if (!doneFlag && GetFrameNo() >= kBiteFrame) {
        EnemyMgr_SetPlayerDamage(kBothPlayers, kDamageKind, this);
        // The catch is given back together with the damage, while the rest of the bite motion
        // still plays.
        ReleaseCatch();
        doneFlag = 1;
        return;
    }
    if (m_endWithinBlend) {
        SetMode(ENEMYMODE_WAIT);
    } else if (GetFrameNo() >= kRecoverFrame) {
        // From this frame the zombie can be killed by a shot again, although the state runs on to
        // the end of the motion.
        noKillByPart = noKill = 0;
        TurnToInvertCamera(kTurnSpeed, 0);
    }
}

// A hold broken off early passes here too, so the player is let go even if the bite never came.
void CZN02AAI::ZN02A_TSUKAMI_Exit() {
    noKillByPart = noKill = 0;
    ReleaseCatch();
    hajikiType = kMoveDefault;
}

// ---- 178 the surprise leap ----------------------------------------------------------------------

void CZN02AAI::ZN02A_SURPRISE_TSUKAMI_Init() {
    StartMotion(kMotionJump, 1, kSurpriseStart, 1.0f, kOwnBank);
    noKillByPart = 1;
    noKill = 0;
    secondFlag = 0;
}

void CZN02AAI::ZN02A_SURPRISE_TSUKAMI_Exec() {
    // secondFlag marks that the freeze has been done, and m_paused that it still holds. The leap
    // stays frozen in its first pose until the zombie is inside kAmbushCone, and then plays to its
    // end.
    if (!secondFlag) {
        if (stateTime > 0.0f) {
            Freeze();
            secondFlag = 1;
        }
    } else if (m_paused && IsFrontCamera(kAmbushCone, 0)) {
        m_paused = 0;
        // It marks the zombie as jumping; the leap goes on whatever the answer.
        if (pEnemyMgr) pEnemyMgr->GetJumpingPermission(this, 0, 1);
    }
    if (!m_endThisFrame) return;
    if (EnemyMgr_GetCatchPermission(this)) {
        SetState(ZN02A_TSUKAMI, STATELV_NORMAL);
    } else {
        ReleaseCatch();
        // No Exit of this state clears the leap's guard: a refused leap must be mortal again.
        noKillByPart = noKill = 0;
        SetMode(ENEMYMODE_WAIT);
    }
}

// ---- 179 the running grab, 180 the running attack -----------------------------------------------

void CZN02AAI::ZN02A_RUN_TSUKAMI_Init() {
    // Written directly, since SetMode would ask for a change of state while this one has to stay
    // current.
    mode = ENEMYMODE_RUN;
    if (waitTime > 0.0f) {
        StartMotion(kMotionRunWait, 1, Kov4RandomF() * kRandomStartSpread, 1.0f, kDashBank);
        doneFlag = 0;
    } else {
        ChooseRunMotion();
        doneFlag = 1;
    }
    hajikiType = kMoveRun;
}

void CZN02AAI::ZN02A_RUN_TSUKAMI_Exec() {
    if (!doneFlag) {
        if (stateTime >= waitTime) {
            ChooseRunMotion();
            doneFlag = 1;
        }
        // Also returns on the update that starts the run, so steering and the distance test begin
        // one update later.
        return;
    }
    TurnToPlayerForward(kTurnSpeed, 0, kRunLead);
    if (GetDistance() >= kRunGrabDistance) {
        if (!pEnemyMgr || !pEnemyMgr->GetWalkPermission(this, WALKPERMISSION_FRONT, kRunWalkScale))
            SetMode(ENEMYMODE_WAIT);
    } else {
        // The jump token decides between the grab and the attack wait. There is no back-off here,
        // however near the player is.
        const bool jump = pEnemyMgr && pEnemyMgr->GetJumpingPermission(this, 0, 0);
        SetMode(jump ? ENEMYMODE_CATCH : ENEMYMODE_ATTACK_WAIT);
    }
}

void CZN02AAI::ZN02A_RUN_TSUKAMI_Exit() {
    hajikiType = kMoveDefault;
    ReleaseUnlessGrabbing();
}

void CZN02AAI::ZN02A_RUN_ATTACK_Init() {
    ZN02A_RUN_TSUKAMI_Init();
    // Has to be drawn before the first ZN02A_RUN_ATTACK_Exec, which measures its band by the
    // pattern's distance.
    ChooseAttackPattern();
    hajikiType = kMoveRun;
}

void CZN02AAI::ZN02A_RUN_ATTACK_Exec() {
    const int facing = TurnToPlayerForward(kTurnSpeed, 0, kRunLead);
    if (!doneFlag && stateTime >= waitTime) {
        ChooseRunMotion();
        doneFlag = 1;
    }
    const float d = GetDistance(), reach = AttackDistance();
    if (d < reach - kSlack) {
        SetMode(ENEMYMODE_BACK);
    } else if (d >= reach) {
        // During the start delay no permission is asked, so a zombie still held back by waitTime
        // cannot be sent to wait by a refusal.
        if (doneFlag && !WalkGranted()) SetMode(ENEMYMODE_WAIT);
    } else {
        // It attacks whatever its pattern; it never grabs.
        if (!facing) TurnToPlayer(kTurnSpeed, 0);
        // The permission stands last in the chain, so it is asked only when the delay is over and
        // the zombie is in the cone.
        const bool attack =
            !(m_fAttackWait > 0.0f) && IsFrontCamera(kAttackCone, 0) && Granted(&CEnemyMgr::GetAttackPermission, this);
        SetMode(attack ? ENEMYMODE_ATTACK : ENEMYMODE_ATTACK_WAIT);
    }
}

// ---- 181 holding still, 182 the ambush ----------------------------------------------------------

void CZN02AAI::ZN02A_NOMOVE_Init() {
    PlainIdleMotion();
    noKillByPart = 1;
    noKill = 0;
    hajikiType = kMoveStill;
}

void CZN02AAI::ZN02A_NOMOVE_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    // A waitTime of 0 means it never moves off by itself. With 60 it starts walking at state time
    // 60 and, if riding, gets off its mount.
    if (waitTime > 0.0f && stateTime >= waitTime) {
        SetMode(ENEMYMODE_WALK);
        if (riding) MountAlight();
    }
}

void CZN02AAI::ZN02A_NOMOVE_Exit() {
    hajikiType = kMoveDefault;
    noKillByPart = noKill = 0;
}

void CZN02AAI::ZN02A_MACHIBUSE_Init() {
    PlainIdleMotion();
    hajikiType = kMoveStill;
}

void CZN02AAI::ZN02A_MACHIBUSE_Exec() {
    // No distance is tested: coming into the ambush cone is the sole trigger.
    if (!IsFrontCamera(kAmbushCone, 0)) return;
    if (Granted(&CEnemyMgr::GetAttackPermission, this)) {
        // The pattern must be the claw before the mode changes, because ZN02A_ATTACK_Init picks
        // its motion from it. One refusal ends the ambush, as the zombie goes to ordinary waiting.
        m_nAttackPattern = kClawPattern;
        SetMode(ENEMYMODE_ATTACK);
    } else {
        SetMode(ENEMYMODE_WAIT);
    }
}

void CZN02AAI::ZN02A_MACHIBUSE_Exit() { hajikiType = kMoveDefault; }
