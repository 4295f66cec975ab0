// The zombie with roving eyes: construction, the eyes, the mode handlers, the movement states
// with the attack decision of the human base, the two claws, the jump and grab with its bite,
// and the scripted leaps, runs, dashes, holds and ambushes.
#include "game/enemies/zn/zn01a.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "game/core/game_math.h"
#include "game/enemies/zn/internal/zn_band.h"
#include "game/enemy/enemy_mgr.h"
#include "renderer/qb_matrixshot.h"

using namespace znband;

namespace {

constexpr int kOwnBank = -1;
constexpr int kMotionClawA = 17, kMotionClawB = 18, kMotionBack = 19, kMotionJump = 20;
constexpr int kMotionHold = 21, kMotionFollow = 22, kMotionBite = 24;
constexpr int kMotionRun = 25, kMotionIdle = 38, kMotionWalk = 41;

// The slow claw lands at 91, the quick one at 63.
constexpr float kClawBFrame = 91.0f, kClawAFrame = 63.0f;
constexpr int kClawKind = 3;
constexpr float kJumpGuardFrame = 29.0f;
constexpr float kBiteFrame = 10.0f, kRecoverFrame = 32.0f;
constexpr int kBiteKind = 18;
constexpr int kRecoverTurn = 2048;
constexpr float kSurpriseStart = 0.4f;

// The eyes sit off the head in its frame; a new target is an angle within 45 degrees.
constexpr int kEyeFirst = 1001, kEyes = 2;
const KfVectorQXGL kEyeOffset[kEyes] = {{0.9714f, 0.4659f, -0.26f, 1.0f}, {0.9714f, 0.4659f, 0.26f, 1.0f}};
constexpr uint32_t kEyeTargetMask = 0x3FFF;
constexpr int kEyeTargetBias = 8192;
constexpr int kEyeQuarterTurn = 0x4000;

int EyeTarget() { return int(Kov4RandomI() & kEyeTargetMask) - kEyeTargetBias; }

}  // namespace

CZN01AAI::CZN01AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot) : CZakoHumanZN(parent, param, slot) {
    InitEyes();
    Switch_Init();
}

void CZN01AAI::InitEyes() {
    for (int i = 0; i < kEyes; ++i) eyePitch[i] = eyeYaw[i] = eyePitchTarget[i] = eyeYawTarget[i] = 0;
}

const CEnemyStateTable& CZN01AAI::StateTable() {
    static const CEnemyStateTable table = [] {
        typedef CZN01AAI Z;
        CEnemyStateTable t = CZakoHumanZN::StateTable();
        ENEMY_STATE_OPS(t, Z, ZN01A_WAIT);
        ENEMY_STATE_OPS(t, Z, ZN01A_APPROACH);
        ENEMY_STATE_OPS(t, Z, ZN01A_BACKCAMERA);
        ENEMY_STATE_OPS(t, Z, ZN01A_ATTACK);
        ENEMY_STATE_OPS(t, Z, ZN01A_ATTACK_WAIT);
        ENEMY_STATE_OPS(t, Z, ZN01A_TSUKAMI_JUMP);
        ENEMY_STATE_OPS(t, Z, ZN01A_TSUKAMI);
        ENEMY_STATE_OPS(t, Z, ZN01A_RUN);
        ENEMY_STATE_OPS(t, Z, ZN01A_SURPRISE_TSUKAMI);
        ENEMY_STATE_OPS(t, Z, ZN01A_RUN_TSUKAMI);
        ENEMY_STATE_OPS(t, Z, ZN01A_RUN_ATTACK);
        ENEMY_STATE_OPS(t, Z, ZN01A_PETITDASH);
        // Holding still runs and ends as the human base's.
        t.Set<Z>(ZN01A_NOMOVE, &Z::ZN01A_NOMOVE_Init, &Z::ZXALL_NOMOVE_Exec, &Z::ZXALL_NOMOVE_Exit);
        t.Set<Z>(ZN01A_MACHIBUSE, &Z::ZN01A_MACHIBUSE_Init, &Z::AmbushExec, &Z::ZN01A_MACHIBUSE_Exit);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CZN01AAI::GetStateTable() const { return StateTable(); }

// ---- the eyes -------------------------------------------------------------------------------

void CZN01AAI::CalcAccessory(int node, KfMatrixQXGL* out) {
    const int i = node - kEyeFirst;
    if (i < 0 || i >= kEyes || !out) return;
    if ((Kov4RandomI() & 3) != 0) {
        // Integer division: an eye within 3 units of its target stays where it is.
        eyePitch[i] += (eyePitchTarget[i] - eyePitch[i]) / 4;
        eyeYaw[i] += (eyeYawTarget[i] - eyeYaw[i]) / 4;
    } else {
        eyePitchTarget[0] = EyeTarget();
        eyePitchTarget[1] = EyeTarget();
        eyeYawTarget[0] = eyeYawTarget[1] = EyeTarget();
    }
    KfMatrixQXGL head;
    if (m_matShot && m_matShot->nodeCount > kHumanNodeHead)
        head = m_matShot->Matrices()[kHumanNodeHead];
    else
        KfUnitMatrix(&head);
    KfTranslateMatrix(out, &head, &kEyeOffset[i]);
    KfRotateMatrixY(out, out, eyeYaw[i] + kEyeQuarterTurn);
    KfRotateMatrixX(out, out, eyePitch[i]);
}

// ---- modes ----------------------------------------------------------------------------------

int CZN01AAI::Change_WaitMode() { return SetState(ZN01A_WAIT, STATELV_NORMAL); }
int CZN01AAI::Change_WalkMode() { return SetState(ZN01A_APPROACH, STATELV_NORMAL); }
int CZN01AAI::Change_RunMode() { return SetState(ZN01A_RUN, STATELV_NORMAL); }
int CZN01AAI::Change_BackMode() { return SetState(ZN01A_BACKCAMERA, STATELV_NORMAL); }
int CZN01AAI::Change_Attack_waitMode() { return SetState(ZN01A_ATTACK_WAIT, STATELV_NORMAL); }
int CZN01AAI::Change_AttackMode() { return SetState(ZN01A_ATTACK, STATELV_NORMAL); }
int CZN01AAI::Change_CatchMode() {
    const int r = SetState(ZN01A_TSUKAMI_JUMP, STATELV_CATCH);
    if (!r) ReleaseCatch();
    return r;
}

// ---- helpers --------------------------------------------------------------------------------

void CZN01AAI::StartIdle() {
    const bool own = Kov4RandomI() % 7 != 0;
    StartMotion(own ? kMotionIdle : kMotionIdleAlt, 1, RandomStart(), 1.0f, own ? kOwnBank : kSharedBank);
}

void CZN01AAI::StartRun() {
    const bool own = Kov4RandomI() % 4 != 0;
    StartMotion(own ? kMotionRun : kMotionRunAlt, 1, RandomStart(), 1.0f, own ? kOwnBank : kSharedBank);
}

void CZN01AAI::StartOwnRun() { StartMotion(kMotionRun, 1, RandomStart(), 1.0f, kOwnBank); }

void CZN01AAI::StartStand() { StartMotion(kMotionIdle, 1, RandomStart(), 1.0f, kOwnBank); }

void CZN01AAI::ReleaseUnlessJumping() {
    if (nextState != ZN01A_TSUKAMI_JUMP) ReleaseCatch();
}

// ---- 149 standing, 150 walking in, 151 backing off ------------------------------------------

void CZN01AAI::ZN01A_WAIT_Init() { StartIdle(); }

void CZN01AAI::ZN01A_WAIT_Exec() {
    WaitExec(this, true);
}

void CZN01AAI::ZN01A_APPROACH_Init() {
    StartMotion(kMotionWalk, 1, RandomStart(), 1.0f, kOwnBank);
    hajikiType = 2;
}

void CZN01AAI::ZN01A_APPROACH_Exec() {
    ApproachExec(this);
}

void CZN01AAI::ZN01A_APPROACH_Exit() { LeaveWalk(this, ZN01A_TSUKAMI_JUMP); }

void CZN01AAI::ZN01A_BACKCAMERA_Init() {
    // Its own backwards walk, played forwards.
    StartMotion(kMotionBack, 1, RandomStart(), 1.0f, kOwnBank);
    hajikiType = 5;
}

void CZN01AAI::ZN01A_BACKCAMERA_Exec() {
    TurnToInvertCamera(kTurnSpeed, 0);
    if (PlayerBusy()) {
        SetMode(ENEMYMODE_WAIT);
        return;
    }
    const float d = GetDistance(), reach = GetAttackDist();
    if (d < reach - kAttackSlack || !IsFrontCamera(kFrontCone, 0)) return;
    if (d < reach)
        SetNextMode();
    else
        SetMode(ENEMYMODE_WALK);
}

// ---- 152 the claws, 153 waiting for the turn, 156 running -----------------------------------

void CZN01AAI::ZN01A_ATTACK_Init() {
    StartMotion(Kov4RandomI() % 3 != 0 ? kMotionClawA : kMotionClawB, 1, 0.0f, 1.0f, kOwnBank);
    TurnToPlayer(kTurnSpeed, 0);
    camWeight = 2.0f;
    attacking = 1;
    doneFlag = 0;
    hajikiType = 6;
}

void CZN01AAI::ZN01A_ATTACK_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    StrikeOnce(this, &doneFlag, m_motionNo == kMotionClawB ? kClawBFrame : kClawAFrame, kClawKind);
    if (m_endWithinBlend) SetMode(ENEMYMODE_WALK);
}

void CZN01AAI::ZN01A_ATTACK_Exit() {
    EndAttack(this);
}

void CZN01AAI::ZN01A_ATTACK_WAIT_Init() {
    StartIdle();
    hajikiType = 4;
}

void CZN01AAI::ZN01A_ATTACK_WAIT_Exit() { LeaveWalk(this, ZN01A_TSUKAMI_JUMP); }

void CZN01AAI::ZN01A_RUN_Init() {
    StartRun();
    hajikiType = 3;
}

void CZN01AAI::ZN01A_RUN_Exit() { LeaveRun(this, ZN01A_TSUKAMI_JUMP); }

// ---- 154 the jump at the camera, 155 the hold and the bite ----------------------------------

void CZN01AAI::ZN01A_TSUKAMI_JUMP_Init() { StartMotion(kMotionJump, 1, 0.0f, 1.0f, kOwnBank); }

void CZN01AAI::ZN01A_TSUKAMI_JUMP_Exec() { JumpExec(this, ZN01A_TSUKAMI, kJumpGuardFrame, true); }

void CZN01AAI::ZN01A_TSUKAMI_Init() { HoldInit(this, kMotionHold); }

void CZN01AAI::ZN01A_TSUKAMI_Exec() {
    // The hold goes straight on to the bite: the step skips the follow-up.
    if (workStep == 1 || workStep == 3) {
        ChainGrabMotion(this, workStep == 1 ? kMotionFollow : kMotionBite, workStep == 1 ? 3 : 4);
        return;
    }
    BiteAndLetGo(this, kBiteFrame, kBiteKind, kRecoverFrame, kRecoverTurn);
}

void CZN01AAI::ZN01A_TSUKAMI_Exit() { GrabExit(this); }

// ---- 157 the surprise leap, 158 the running grab, 159 the run into an attack ----------------

// The second flag: the leap has been frozen.
void CZN01AAI::ZN01A_SURPRISE_TSUKAMI_Init() {
    StartMotion(kMotionJump, 1, kSurpriseStart, 1.0f, kOwnBank);
    FloorFlags(this, 1, 0);
    secondFlag = 0;
}

void CZN01AAI::ZN01A_SURPRISE_TSUKAMI_Exec() {
    if (SurpriseHold(this) && pEnemyMgr) pEnemyMgr->GetJumpingPermission(this, 0, 1);
    if (m_endThisFrame) LandJump(this, ZN01A_TSUKAMI, true);
}

// The done flag: running (else waiting for the run delay).
void CZN01AAI::ZN01A_RUN_TSUKAMI_Init() { DelayedRunInit(this, &CZN01AAI::StartStand, &CZN01AAI::StartOwnRun); }

void CZN01AAI::ZN01A_RUN_TSUKAMI_Exec() {
    RunGrabExec(this, &CZN01AAI::StartOwnRun);
}

void CZN01AAI::ZN01A_RUN_ATTACK_Init() { DelayedRunInit(this, &CZN01AAI::StartStand, &CZN01AAI::StartRun); }

void CZN01AAI::ZN01A_RUN_ATTACK_Exec() {
    RunAttackExec(this, &CZN01AAI::StartRun, RunningDecision);
}

// ---- 160 the short dash, 161 holding still, 162 the ambush ----------------------------------

void CZN01AAI::ZN01A_PETITDASH_Init() { DashInit(this, kOwnBank); }

void CZN01AAI::ZN01A_NOMOVE_Init() {
    StartStand();
    FloorFlags(this, 1, 0);
    hajikiType = 8;
}

void CZN01AAI::ZN01A_MACHIBUSE_Init() {
    StartStand();
    hajikiType = 8;
}

