// The ground-running small animal: its scurry by the turn table about its home, its run in, the
// aim, leap, bite and drop of its attack, and its death.
#include "game/enemies/zt/zm01a.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/core/difficulty.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/enemy/blood_effect.h"
#include "game/enemy/enemy_mgr.h"

namespace {

constexpr int kBank = 190;
constexpr int kMotionRun = 18;
// The first and the second set of the attack's motions: jump, bite, drop.
constexpr int kMotionJump[2] = {11, 15}, kMotionBite[2] = {12, 16}, kMotionDrop[2] = {13, 17};
constexpr float kRadius = 2.4f;
constexpr float kRunShare = 0.15f, kAimShare = 0.8f;
constexpr float kTurnRate = 1024.0f;
constexpr float kMaxTurn = 576.0f;
// The gap between 4 and 6.5 keeps the animal from flipping between straying and homing at one
// distance: it turns back beyond 6.5 but wanders again only once it is within 4.
constexpr float kStrayFar = 6.5f, kHomeNear = 4.0f, kHomeLost = 10.0f, kStuckFrames = 12.0f;
constexpr float kJumpReach = 10.0f, kJumpShort = 5.0f;
constexpr float kJumpFrames = 40.0f, kJumpHeldFrame = 39.0f, kJumpArc = 2.5f;
constexpr float kFall = 0.04f, kDropBack = 0.5f, kDeadPush = 0.8f;
constexpr float kCamNear = 12.0f;
constexpr int kCamFollowMode = 2;
constexpr int kDeadEffectSet = 30, kDeadEffectFlags = 14;
constexpr int kBiteKind = 14, kCameraPlayer = 2, kFirstPlayer = 0;
constexpr int kDeadSpinRange = 1536, kDeadSpinMost = 768;

}  // namespace

// Kind, rate and time of each turn; the row with kind 0 marks the end and is no turn of its own.
const zm::STurnRow CZM01AAI::g_ZM01AAI_DirTable[21] = {
    {1, 0.6f, 60}, {3, 0.8f, 45}, {2, 0.0f, 15}, {1, 1.2f, 30}, {2, 0.0f, 45}, {3, 0.7f, 60}, {2, 0.0f, 35},
    {1, 0.7f, 50}, {3, 1.0f, 45}, {1, 0.8f, 45}, {3, 0.5f, 60}, {1, 1.0f, 15}, {2, 0.0f, 40}, {3, 0.8f, 50},
    {1, 1.1f, 25}, {2, 0.0f, 30}, {3, 0.7f, 50}, {2, 0.0f, 15}, {3, 0.8f, 30}, {2, 0.0f, 30}, {0, -1.0f, -1.0f},
};

CZM01AAI::CZM01AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot) : CZakoSmallAnimal(parent, param, slot) {
    GetBasePos(homePos);
    wanderMode = 1;
    // The modulo keeps the index within 0 to 19 even for a draw of exactly 1, so the end row is
    // never the first one taken. A draw of 0.37 starts at row 7.
    zm::TakeTurnRow(&g_ZM01AAI_DirTable[int(Kov4RandomF() * 20.0f) % 20], &turnRow, &turnKind, &turnRate, &turnTime);
    capsule.radius = kRadius;
    hajikiClass = 1;
    deadSpin = 0;
    speed = Difficulty_GetSmallAnimalSpeed();
    runSpeed = speed * kRunShare;
    altMotions = 0;
    wallTime = 0.0f;
    appearRunTime = param->actionTime;
    // Between 0.85 and 1.15. The run in scales both its timers and its movement by this, so a
    // quicker animal finishes sooner but covers about the same ground.
    appearRate = 0.85f + Kov4RandomF() * 0.3f;
    appearWaitTime = param->waitTime;
    // Last, once the fields its Init reads are set.
    Switch_Init();
}

const CEnemyStateTable& CZM01AAI::StateTable() {
    // Built once, on the first call, from a copy of the base class's table, so states not set here
    // keep the base's handlers.
    static const CEnemyStateTable table = [] {
        typedef CZM01AAI Z;
        CEnemyStateTable t = CZakoSmallAnimal::StateTable();
        ENEMY_STATE_OPS(t, Z, ZM01A_WAIT);
        ENEMY_STATE_OPS(t, Z, ZM01A_DEAD);
        ENEMY_STATE_OPS(t, Z, ZM01A_APPEAR_A);
        ENEMY_STATE_OPS(t, Z, ZM01A_APPEAR_B);
        ENEMY_STATE_OPS(t, Z, ZM01A_ATTACK_READY);
        ENEMY_STATE_OPS(t, Z, ZM01A_ATTACK_JUMPING);
        ENEMY_STATE_OPS(t, Z, ZM01A_ATTACK_CATCHING);
        ENEMY_STATE_OPS(t, Z, ZM01A_ATTACK_FALLING);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CZM01AAI::GetStateTable() const { return StateTable(); }

int CZM01AAI::Change_WaitMode() { return SetState(ZM01A_WAIT, STATELV_NORMAL); }
int CZM01AAI::Change_AttackMode() { return SetState(ZM01A_ATTACK_READY, STATELV_NORMAL); }
int CZM01AAI::Change_DeadMode() { return SetState(ZM01A_DEAD, STATELV_DEAD); }

// Answers 1 only while aiming or in the air. In other states the target is left unwritten, so
// callers must check the result before reading it.
int CZM01AAI::IsJumpAttack(KfVectorQXGL* target) {
    if (state != ZM01A_ATTACK_READY && state != ZM01A_ATTACK_JUMPING) return 0;
    if (target) *target = jumpTarget;
    return 1;
}

bool CZM01AAI::TurnTo(const KfVectorQXGL& point) {
    // An inactive animal neither turns nor reports that it faces the point, so its caller stays in
    // the turning mode.
    if (!Active()) return false;
    KfVectorQXGL p;
    GetBasePos(p);
    // Yaw counts 65536 to a full turn. At speed 1 the limit is 576, a little over 3 degrees per
    // frame step.
    return zm::TurnTowards(&rot.y, p, point, int(kMaxTurn * speed) & 0xFFFF, FrameRateMgr_GetDiffByVcntf());
}

// ---- the scurry -----------------------------------------------------------------------------

void CZM01AAI::ZM01A_WAIT_Init() {
    ChangeMotion(kMotionRun, 1, Kov4RandomF() * 0.99f, speed, kBank, 0);
    airborne = 0;
    hajikiClass = 1;
}

void CZM01AAI::ZM01A_WAIT_Exec() {
    const float step = FrameRateMgr_GetDiffByVcntf();
    KfVectorQXGL p;
    GetBasePos(p);
    // Contact time adds up over separate touches; it is cleared only by the stuck check below.
    if (sphereWallHit) wallTime += step;
    const float d = zm::Distance(p, homePos);
    p = p + zm::Front(rot.y) * (runSpeed * step);
    p.w = 1.0f;
    // Mode 1 wanders by the table, mode 2 turns towards home while running, and mode 3 runs on
    // with its heading fixed. Straying to 6.6 sets mode 2, facing home sets 3, and coming within 4
    // sets 1 again.
    if (wanderMode == 1) {
        zm::FollowTurnTable(g_ZM01AAI_DirTable, kTurnRate, speed, step, &rot.y, &turnRow, &turnKind, &turnRate, &turnTime);
        if (d > kStrayFar) wanderMode = 2;
    }
    if (wanderMode == 2 && TurnTo(homePos)) wanderMode = 3;
    if (wanderMode == 2 || wanderMode == 3) {
        if (d < kHomeNear) wanderMode = 1;
        // Tested after the arrival check, so an animal held by a wall for more than 12 steps turns
        // for home even if it has just come near it.
        if (wallTime > kStuckFrames) {
            wanderMode = 2;
            wallTime = 0.0f;
        }
        // It ran past or missed its home, so it has to steer again.
        if (wanderMode == 3 && d > kHomeLost) wanderMode = 2;
    }
    SetBasePos(p);

    if (d < kCamNear) {
        camWeight = 1.0f;
    } else {
        // Here d is the distance from home before this frame's step. The weight falls steeply from
        // 1.0 at 12 units: 12.003 gives 0.7, and from about 12.006 on it stays at 0.4.
        const float w = 0.6f - (d - kCamNear) / 0.1f * 10.0f;
        camWeight = (w > 0.0f ? w : 0.0f) + 0.4f;
    }
    if (CamCtrlMgr_GetCamCtrlMode() != kCamFollowMode || !IsInScreen(0.0f) || !(d < kJumpReach)) return;
    // With no manager the attack needs no permission.
    if (pEnemyMgr && !pEnemyMgr->GetAttackPermissionMini(this, 0, 1.0f)) {
        camWeight = 1.0f;
        return;
    }
    GetBasePos(jumpStart);
    const KfVectorQXGL cam = zm::PlayerPoint(kCameraPlayer);
    // The target is fixed here and not updated while the animal aims, so the leap goes to where
    // the camera point was at this moment.
    jumpTarget = zm::Toward(cam, jumpStart, kJumpShort);
    if (!EnemyMgr_CanJumpAttack(this, &jumpTarget)) return;
    SetMode(ENEMYMODE_ATTACK);
}

// ---- the run in -----------------------------------------------------------------------------

void CZM01AAI::ZM01A_APPEAR_A_Init() {
    ChangeMotion(kMotionRun, 1, Kov4RandomF() * 0.99f, speed, kBank, 0);
    bgColiEnable = 1;
    airborne = 0;
    hajikiClass = 0;
    // Sliding is off only for the run in; the Exit turns it back on.
    wallSlide = 0;
}

void CZM01AAI::ZM01A_APPEAR_A_Exec() {
    const float step = FrameRateMgr_GetDiffByVcntf() * appearRate;
    appearRunTime -= step;
    appearWaitTime -= step;
    KfVectorQXGL p;
    GetBasePos(p);
    const KfVectorQXGL front = zm::Front(rot.y);
    // Both timers run from the start, so the run time includes the wait. With a wait of 30, a run
    // time of 90 and a rate of 1, it stands for 30 steps and runs for the other 60.
    if (appearWaitTime < 0.0f) p = p + front * (kRunShare * step);
    p.w = 1.0f;
    SetBasePos(p);
    // A wall ends the run only when the animal heads into it, which makes the product with the
    // wall's normal negative. Touching a wall behind it does not count.
    if ((sphereWallHit && KfInnerProduct(&front, &sphereWallNormal) < 0.0f) || appearRunTime <= 0.0f)
        SetMode(ENEMYMODE_WAIT);
}

void CZM01AAI::ZM01A_APPEAR_A_Exit() {
    wallSlide = 1;
    // Home becomes the place where the run ended, replacing the one the constructor took, so the
    // scurry stays around there.
    GetBasePos(homePos);
}

// ---- the attack -----------------------------------------------------------------------------

void CZM01AAI::ZM01A_ATTACK_READY_Init() {
    // Chosen once per attack and used as the index into all three motion pairs, so jump, bite and
    // drop come from the same set. It must stay 0 or 1.
    altMotions = Kov4RandomI() % 100 >= 50 ? 1 : 0;
    camWeight = 3.0f;
}

void CZM01AAI::ZM01A_ATTACK_READY_Exec() {
    const float step = FrameRateMgr_GetDiffByVcntf();
    KfVectorQXGL p;
    GetBasePos(p);
    p = p + zm::Front(rot.y) * (runSpeed * kAimShare * step);
    p.w = 1.0f;
    if (TurnTo(zm::PlayerPoint(kFirstPlayer))) SetState(ZM01A_ATTACK_JUMPING, STATELV_NORMAL);
    SetBasePos(p);
}

void CZM01AAI::ZM01A_ATTACK_READY_Exit() {
    camWeight = 1.0f;
    bgColiEnable = 1;
}

void CZM01AAI::ZM01A_ATTACK_JUMPING_Init() {
    ChangeMotion(kMotionJump[altMotions], 1, 0.0f, 1.0f, kBank, 0);
    m_current.loopCount = 1;
    camWeight = 3.0f;
    // Taken again because the animal has crept forward while aiming.
    GetBasePos(jumpStart);
    airborne = 1;
    hajikiClass = 0;
    floorFollow = 0;
    bgColiEnable = 0;
}

void CZM01AAI::ZM01A_ATTACK_JUMPING_Exec() {
    // Halfway, at a stateTime of 20, b is 0.5 and the sine is at its peak, lifting the animal 2.5
    // above the straight line. Held at 1, b puts the last frame on the target itself.
    float b = stateTime / kJumpFrames;
    if (b > 1.0f) b = 1.0f;
    KfVectorQXGL p = jumpStart * (1.0f - b) + jumpTarget * b;
    p.y += KfSin(int(32768.0f * b)) * kJumpArc;
    p.w = 1.0f;
    // Holds the pose near the motion's end until the leap is over; a motion shorter than 39 frames
    // is held at its own length.
    if (GetFrameNo() > kJumpHeldFrame) {
        const float last = GetNowFrameLength();
        SetFrameNo(kJumpHeldFrame < last ? kJumpHeldFrame : last);
    }
    SetBasePos(p);
    if (b >= 1.0f) SetState(ZM01A_ATTACK_CATCHING, STATELV_NORMAL);
}

void CZM01AAI::ZM01A_ATTACK_JUMPING_Exit() {
    camWeight = 1.0f;
    floorFollow = 1;
    bgColiEnable = 1;
}

void CZM01AAI::ZM01A_ATTACK_CATCHING_Init() {
    ChangeMotion(kMotionBite[altMotions], 0, 0.0f, 1.0f, kBank, 0);
    m_current.loopCount = 1;
    floorFollow = 0;
    camWeight = 5.0f;
    bgColiEnable = 0;
}

void CZM01AAI::ZM01A_ATTACK_CATCHING_Exec() {
    // The bite lands when the motion has played through, and the change of state straight after
    // keeps it to one bite.
    if (m_endCount <= 0) return;
    // A bite from an animal seen longer off the screen than on it goes unfelt.
    Bite(kBiteKind);
    SetState(ZM01A_ATTACK_FALLING, STATELV_NORMAL);
}

void CZM01AAI::ZM01A_ATTACK_CATCHING_Exit() {
    camWeight = 1.0f;
    floorFollow = 1;
    bgColiEnable = 1;
}

void CZM01AAI::ZM01A_ATTACK_FALLING_Init() {
    ChangeMotion(kMotionDrop[altMotions], 0, 0.0f, 1.0f, kBank, 0);
    m_current.loopCount = 1;
    fallVel = {0.0f, 0.0f, 0.0f, 1.0f};
    camWeight = 0.1f;
    floorFollow = 0;
    bgColiEnable = 0;
}

void CZM01AAI::ZM01A_ATTACK_FALLING_Exec() { DropBackFrame(kFall, kDropBack); }

void CZM01AAI::ZM01A_ATTACK_FALLING_Exit() {
    floorFollow = 1;
    bgColiEnable = 1;
}

// ---- death ----------------------------------------------------------------------------------

void CZM01AAI::ZM01A_DEAD_Init() {
    ChangeMotion(kMotionRun, 1, Kov4RandomF() * 0.99f, 1.5f, kBank, 1);
    // Throws the body backwards from where it faces; the vertical part starts at zero and is left
    // to the fall.
    fallVel = zm::Front(rot.y) * -kDeadPush;
    fallVel.y = 0.0f;
    fallVel.w = 1.0f;
    camWeight = 0.01f;
    floorFollow = 0;
    // Kept signed: the spin turns either way.
    deadSpin = kDeadSpinMost - int(Kov4RandomI() % kDeadSpinRange);
    DeathStart();
}

void CZM01AAI::Vanish30() {
    hidden = 1;
    // The effect takes the place of the animal's last drawn matrix. Without an effect manager the
    // animal still ends, just with no effect.
    KfMatrixQXGL m = drawMatrix;
    if (pEnemyEffectMgr) pEnemyEffectMgr->CreateEffect(kDeadEffectSet, 0, &m, kDeadEffectFlags);
    SetMode(ENEMYMODE_END);
}

void CZM01AAI::ZM01A_DEAD_Exec() {
    if (!airborne) {
        Vanish30();
        return;
    }
    if (FallFrame(kFall, 0.0f)) Vanish30();
    // A draw of 1000 gives a deadSpin of -232. The mask wraps negative yaw as well: 100 - 232
    // becomes 65404.
    rot.y = (rot.y + int(float(deadSpin) * FrameRateMgr_GetDiffByVcntf())) & 0xFFFF;
}
