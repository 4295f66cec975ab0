// The poster-tearing zombie: construction, the mode handlers, the movement states with their
// inline attack decision, the two claws, the jump and grab with its bite, holding still, the
// ambush and the tear through the poster.
#include "game/enemies/zn/zn05a.h"

#include "game/core/game_math.h"
#include "game/enemies/zn/internal/zn_band.h"
#include "game/enemy/enemy_mgr.h"

using namespace znband;

namespace {

// The motion numbers below are started with kOwnBank and count within that bank; kMotionIdleAlt
// goes with kSharedBank instead. A number passed with the wrong bank would name a different
// motion.
constexpr int kOwnBank = -1;
constexpr int kMotionPoster = 7, kMotionClawA = 8, kMotionClawB = 9, kMotionJump = 10;
constexpr int kMotionHold = 11, kMotionFollow = 12, kMotionBite = 13;
constexpr int kMotionBack = 14, kMotionRun = 15, kMotionIdle = 16, kMotionWalk = 17;

// Each claw is a set of motion, hit frame and damage kind: A is motion 8, frame 61, kind 3; B is
// motion 9, frame 47, kind 2. ZN05A_ATTACK_Init and ZN05A_ATTACK_Exec pick from these sets by
// secondFlag.
constexpr float kClawAFrame = 61.0f, kClawBFrame = 47.0f;
constexpr int kClawAKind = 3, kClawBKind = 2;
constexpr float kJumpGuardFrame = 45.0f;
constexpr float kBiteFrame = 70.0f, kRecoverFrame = 130.0f;
constexpr int kBiteKind = 14;
constexpr int kRecoverTurn = 2048;
// Tearing through the poster: nothing kills it before frame 48, only a blast before 125.
constexpr float kPosterBlastOnly = 48.0f, kPosterMortal = 125.0f;

}  // namespace

CZN05AAI::CZN05AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CZakoHumanZN(parent, param, slot), hitFrame(0.0f) {
    // Runs in this constructor's body because virtual calls such as GetStateTable reach this
    // class's overrides only from here on, not while the base constructor runs.
    Switch_Init();
}

const CEnemyStateTable& CZN05AAI::StateTable() {
    // Built once, on the first call, from a copy of the human base's table. The rows set below
    // replace or add to that copy, so a state not listed keeps the base's handlers and the base's
    // own table is left unchanged.
    static const CEnemyStateTable table = [] {
        typedef CZN05AAI Z;
        CEnemyStateTable t = CZakoHumanZN::StateTable();
        ENEMY_STATE_OPS(t, Z, ZN05A_WAIT);
        ENEMY_STATE_OPS(t, Z, ZN05A_APPROACH);
        t.Set<Z>(ZN05A_BACKCAMERA, &Z::ZN05A_BACKCAMERA_Init, &Z::BackOffExec, &Z::ZN05A_BACKCAMERA_Exit);
        ENEMY_STATE_OPS(t, Z, ZN05A_ATTACK);
        ENEMY_STATE_OPS(t, Z, ZN05A_ATTACK_WAIT);
        ENEMY_STATE_OPS(t, Z, ZN05A_TSUKAMI_JUMP);
        ENEMY_STATE_OPS(t, Z, ZN05A_TSUKAMI);
        ENEMY_STATE_OPS(t, Z, ZN05A_RUN);
        // Holding still runs (and, but for the variant, ends) as the human base's.
        t.Set<Z>(ZN05A_NOMOVE, &Z::ZN05A_NOMOVE_Init, &Z::ZXALL_NOMOVE_Exec, &Z::ZXALL_NOMOVE_Exit);
        t.Set<Z>(ZN05A_NOMOVE_EX, &Z::ZN05A_NOMOVE_EX_Init, &Z::ZXALL_NOMOVE_Exec, &Z::ZN05A_NOMOVE_EX_Exit);
        t.Set<Z>(ZN05A_MACHIBUSE, &Z::ZN05A_MACHIBUSE_Init, &Z::AmbushExec, &Z::ZN05A_MACHIBUSE_Exit);
        ENEMY_STATE_OPS(t, Z, ZN05A_POSTERYABURI);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CZN05AAI::GetStateTable() const { return StateTable(); }

// ---- modes ----------------------------------------------------------------------------------

int CZN05AAI::Change_WaitMode() { return SetState(ZN05A_WAIT, STATELV_NORMAL); }
int CZN05AAI::Change_WalkMode() { return SetState(ZN05A_APPROACH, STATELV_NORMAL); }
int CZN05AAI::Change_RunMode() { return SetState(ZN05A_RUN, STATELV_NORMAL); }
int CZN05AAI::Change_BackMode() { return SetState(ZN05A_BACKCAMERA, STATELV_NORMAL); }
int CZN05AAI::Change_Attack_waitMode() { return SetState(ZN05A_ATTACK_WAIT, STATELV_NORMAL); }
int CZN05AAI::Change_AttackMode() { return SetState(ZN05A_ATTACK, STATELV_NORMAL); }
int CZN05AAI::Change_CatchMode() {
    // Asked for at the catch level, unlike the other modes. If SetState refuses, the catch is
    // given back at once, so that it isn't held by a zombie that never jumps.
    const int r = SetState(ZN05A_TSUKAMI_JUMP, STATELV_CATCH);
    if (!r) ReleaseCatch();
    return r;
}

// ---- helpers --------------------------------------------------------------------------------

void CZN05AAI::StartIdle() {
    // Six draws in seven give the own idle, the seventh the alternative one. One draw decides both
    // the motion and its bank, so the two can't disagree.
    const bool own = Kov4RandomI() % 7 != 0;
    StartMotion(own ? kMotionIdle : kMotionIdleAlt, 1, RandomStart(), 1.0f, own ? kOwnBank : kSharedBank);
}

void CZN05AAI::StartStand() { StartMotion(kMotionIdle, 1, RandomStart(), 1.0f, kOwnBank); }

// Returns 1 when the distance has been dealt with, by backing off or by the attack decision, and 0
// when the player is out of reach. With a reach of 30 and a slack of 5, for instance, 24 backs
// off, 25 up to just under 30 decides, and 30 returns 0.
int CZN05AAI::Band(bool waitingTurn) {
    const float d = GetDistance(), reach = GetAttackDist();
    if (d < reach - kAttackSlack) {
        SetMode(ENEMYMODE_BACK);
        return 1;
    }
    if (d >= reach) return 0;
    InlineDecision(this, waitingTurn);
    return 1;
}

// ---- 229 standing, 230 walking in, 231 backing off, 236 running -----------------------------

void CZN05AAI::ZN05A_WAIT_Exec() {
    if (!WaitSettled(this)) return;
    const float d = GetDistance();
    // Off the screen and near, or outside the cone and near, it makes room first.
    if ((!IsFrontCamera(kFrontCone, 0) && !(d >= kBackOffDistance)) || (!IsInScreen(1.0f) && d < kBackOffDistance)) {
        SetMode(ENEMYMODE_BACK);
        return;
    }
    // WalkGranted is asked only when Band returned 0, so no walk is requested in a frame that
    // already backed off or decided on an attack.
    if (!Band(false) && WalkGranted()) SetMode(ENEMYMODE_WALK);
}

void CZN05AAI::ZN05A_APPROACH_Init() {
    StartMotion(kMotionWalk, 1, RandomStart(), 1.0f, kOwnBank);
    hajikiType = 2;
}

void CZN05AAI::ZN05A_APPROACH_Exec() {
    ApproachExec(this, [this] { InlineDecision(this, false); });
}

void CZN05AAI::ZN05A_BACKCAMERA_Init() {
    StartMotion(kMotionBack, 1, RandomStart(), 1.0f, kOwnBank);
    hajikiType = 5;
}

void CZN05AAI::ZN05A_RUN_Init() {
    StartMotion(kMotionRun, 1, RandomStart(), 1.0f, kOwnBank);
    hajikiType = 3;
}

void CZN05AAI::ZN05A_RUN_Exec() {
    RunExec(this, kWalkLead, [this] { InlineDecision(this, false); });
}

void CZN05AAI::ZN05A_RUN_Exit() {
    hajikiType = 1;
    m_current.speed = 0.0f;
}

// ---- 232 the claws, 233 waiting for the turn ------------------------------------------------

void CZN05AAI::ZN05A_ATTACK_Init() {
    // An even chance for either claw. The flag must stay unchanged until the state ends, since the
    // Exec reads it again to find the damage kind that matches hitFrame.
    secondFlag = Kov4RandomI() & 1;
    StartMotion(secondFlag ? kMotionClawA : kMotionClawB, 1, 0.0f, 1.0f, kOwnBank);
    hitFrame = secondFlag ? kClawAFrame : kClawBFrame;
    TurnToPlayer(kTurnSpeed, 0);
    camWeight = 2.0f;
    attacking = 1;
    doneFlag = 0;
    hajikiType = 6;
}

void CZN05AAI::ZN05A_ATTACK_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    StrikeOnce(this, &doneFlag, hitFrame, secondFlag ? kClawAKind : kClawBKind);
    if (m_endWithinBlend) SetMode(ENEMYMODE_WALK);
}

void CZN05AAI::ZN05A_ATTACK_Exit() {
    EndAttack(this);
}

void CZN05AAI::ZN05A_ATTACK_WAIT_Init() {
    StartIdle();
    hajikiType = 4;
}

void CZN05AAI::ZN05A_ATTACK_WAIT_Exec() {
    // The only caller here that passes true, telling the decision that this zombie is already
    // waiting for its turn.
    WaitTurnExec(this, [this] { InlineDecision(this, true); });
}

// ---- 234 the jump at the camera, 235 the hold and the bite ----------------------------------

void CZN05AAI::ZN05A_TSUKAMI_JUMP_Init() {
    StartMotion(kMotionJump, 1, 0.0f, 1.0f, kOwnBank);
    // Set after StartMotion, because it applies to the motion that has just become current.
    m_current.loopCount = 1;
}

void CZN05AAI::ZN05A_TSUKAMI_JUMP_Exec() { JumpExec(this, ZN05A_TSUKAMI, kJumpGuardFrame, false); }

void CZN05AAI::ZN05A_TSUKAMI_JUMP_Exit() { JumpExit(this, ZN05A_TSUKAMI); }

void CZN05AAI::ZN05A_TSUKAMI_Init() {
    workStep = 0;
    StartMotion(kMotionHold, 0, 0.0f, 1.0f, kOwnBank);
    hajikiType = 8;
    doneFlag = 0;
    FloorFlags(this, 1, 0);
}

void CZN05AAI::ZN05A_TSUKAMI_Exec() {
    // workStep counts the motions begun after the hold: the end of the hold starts the follow
    // motion (step 1), the end of that starts the bite (step 2), and from the next frame on
    // BiteAndLetGo takes over with its frames counted in the bite motion.
    if (workStep < 2) {
        if (!m_endThisFrame) return;
        StartMotion(workStep == 0 ? kMotionFollow : kMotionBite, 0, 0.0f, 1.0f, kOwnBank);
        ++workStep;
        return;
    }
    BiteAndLetGo(this, kBiteFrame, kBiteKind, kRecoverFrame, kRecoverTurn);
}

void CZN05AAI::ZN05A_TSUKAMI_Exit() { GrabExit(this); }

// ---- 237, 238 holding still, 239 the ambush, 240 through the poster -------------------------

void CZN05AAI::ZN05A_NOMOVE_Init() {
    StartStand();
    // The same flags as in the middle part of the poster tear: only a blast kills it while it
    // holds still. The variant below leaves the flags as they are, which is why it has an Exit of
    // its own.
    FloorFlags(this, 1, 0);
    hajikiType = 8;
}

void CZN05AAI::ZN05A_NOMOVE_EX_Init() {
    StartStand();
    hajikiType = 8;
}

void CZN05AAI::ZN05A_MACHIBUSE_Init() {
    StartStand();
    hajikiType = 8;
}

void CZN05AAI::ZN05A_POSTERYABURI_Init() {
    StartMotion(kMotionPoster, 0, 0.0f, 1.0f, kOwnBank);
    hajikiType = 8;
    FloorFlags(this, 1, 1);
}

void CZN05AAI::ZN05A_POSTERYABURI_Exec() {
    const float frame = GetFrameNo();
    // The later limit is tested before the earlier one, since a frame past 125 is also past 48:
    // frame 130 clears both flags, frame 100 leaves only the first set, and frame 48 itself still
    // keeps both from the Init.
    if (m_endWithinBlend)
        SetMode(ENEMYMODE_WALK);
    else if (frame > kPosterMortal)
        FloorFlags(this, 0, 0);
    else if (frame > kPosterBlastOnly)
        FloorFlags(this, 1, 0);
}

void CZN05AAI::ZN05A_POSTERYABURI_Exit() {
    hajikiType = 1;
    // Cleared here as well, because the state can be left before frame 125, and the zombie would
    // otherwise carry its protection into the next state.
    FloorFlags(this, 0, 0);
}
