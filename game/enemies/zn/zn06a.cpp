// The axe-throwing zombie: its two axes held on its hands every frame and thrown at the target
// player, the blows with and without them, the band's decision, and the states of moving,
// throwing and the scripted appearances (stairs, escalator, ticket gates, holding still).
#include "game/enemies/zn/zn06a.h"

#include <initializer_list>
#include <utility>

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/combat/missile_axe.h"
#include "game/core/game_math.h"
#include "game/enemies/zn/internal/zn_band.h"
#include "game/enemies/zn/internal/zn_shared.h"
#include "game/enemy/enemy_mgr.h"

using namespace znband;

namespace {

// Passed as the bank by the StartMotion calls here, except the ticket-gate death, which names bank
// 210.
constexpr int kOwnBank = -1;
constexpr int kDeathBank = 210, kMotionTicketDeath = 126;
// In each pair the first motion needs both axes in hand; the bare one plays as soon as either axe
// is gone, not only when both are.
constexpr int kMotionIdle = 24, kMotionIdleBare = 10;
constexpr int kMotionWalk = 25, kMotionWalkBare = 11;
constexpr int kMotionBack = 23, kMotionBackBare = 8;
constexpr int kMotionRun = 9;
// Indexed by the entered state minus ZN06A_APPEAR_TICKET01, so the order must follow the two
// ticket states and their values must stay consecutive.
constexpr int kMotionTicket[2] = {12, 13};

constexpr float kAxeSpeed = 1.6f;
// The two-player offset of the axes' target points is halved.
constexpr float kAxeTargetScale = 0.5f;

// A held axe: its node, its offset in the node's frame and its turn about x, y and z.
struct AxeHold {
    int node;
    KfVectorQXGL offset;
    int rot[3];
};
const AxeHold kHoldA = {27, {1.4706f, -1.6679f, -0.2675f, 1.0f}, {-8802, -14965, -21434}};
const AxeHold kHoldB = {38, {1.4706f, -1.6679f, 0.2675f, 1.0f}, {-8802, -17802, -21434}};

// A throwing state: the pose it waits in for the run delay, its action, and the action's
// frames at which axes B and A leave the hands.
struct ThrowRow {
    ENEMYSTATEDEF state;
    int wait, action;
    float frameB, frameA;
};
// In a row the waiting pose and the action must be different motions, since Throwing_Exec tells
// the two phases apart by the motion number alone.
const ThrowRow kThrows[4] = {
    {ZN06A_THROW_AXE01, kMotionIdle, 19, 47.0f, 104.0f},
    {ZN06A_THROW_AXE02, kMotionIdle, 20, 92.0f, 93.0f},
    {ZN06A_APPEAR_STAIRS01, 15, 14, 104.0f, 160.0f},
    {ZN06A_APPEAR_STAIRS02, 17, 16, 123.0f, 123.0f},
};
// A state without a row gets the first row, so the result can be used without a check.
const ThrowRow& ThrowOf(int state) {
    for (const ThrowRow& r : kThrows)
        if (r.state == state) return r;
    return kThrows[0];
}

// The blow of each attack motion: its hit frame and the players' damage kind.
struct BlowRow {
    int motion;
    float frame;
    int kind;
};
// The order matters: ZN06A_ATTACK_Init takes rows 0 and 1 for the armed blows and row 2 for the
// bare one. The motions must differ, because ZN06A_ATTACK_Exec finds its row by the motion being
// played.
const BlowRow kBlows[3] = {{18, 76.0f, 10}, {21, 52.0f, 12}, {7, 63.0f, 3}};

// False for a null pointer too, so it also serves as the null check before an axe is used.
bool Held(const CMissileAxe* a) { return a && a->m_State == kMissileHeld; }

}  // namespace

CZN06AAI::CZN06AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CZakoHumanZN(parent, param, slot), noMove(0), axeCamera(0), axeA(nullptr), axeB(nullptr) {
    // The axes are tasks of the enemy manager, so a thrown one outlives its thrower; each
    // clears its pointer here when it goes.
    if (!(param->flag & kEnemyFlagVariant3)) {
        zn::Carry(&axeA, new CMissileAxe(m_parent));
        zn::Carry(&axeB, new CMissileAxe(m_parent));
    }
    // Runs before the two flags below are read from the parameters, so whatever it calls still
    // sees both as 0.
    Switch_Init();
    noMove = (param->flag & kEnemyFlagVariant1) ? 1 : 0;
    axeCamera = (param->flag & kEnemyFlagVariant2) ? 1 : 0;
}

CZN06AAI::~CZN06AAI() {
    // Has to happen in this destructor: once the base destructor runs, virtual calls no longer
    // reach this class. The axes are still in place while the state is left.
    Switch_Exit();
    KillHeldAxes();
}

void CZN06AAI::KillHeldAxes() {
    // Held is worked out for each axe separately, so one may still be in the hand while the other
    // is already flying.
    for (CMissileAxe** a : {&axeA, &axeB}) zn::LetGo(a, Held(*a));
}

const CEnemyStateTable& CZN06AAI::StateTable() {
    // Built once, on the first call, from a copy of the base table. States not set below keep the
    // base class's handlers, and the base table itself is not changed.
    static const CEnemyStateTable table = [] {
        typedef CZN06AAI Z;
        CEnemyStateTable t = CZakoHumanZN::StateTable();
        ENEMY_STATE_OPS(t, Z, ZN06A_WAIT);
        ENEMY_STATE_OPS(t, Z, ZN06A_DAMAGE);
        ENEMY_STATE_OPS(t, Z, ZN06A_DEAD);
        ENEMY_STATE_OPS(t, Z, ZN06A_APPROACH);
        ENEMY_STATE_OPS(t, Z, ZN06A_BACKCAMERA);
        ENEMY_STATE_OPS(t, Z, ZN06A_ATTACK);
        ENEMY_STATE_OPS(t, Z, ZN06A_ATTACK_WAIT);
        ENEMY_STATE_OPS(t, Z, ZN06A_RUN);
        // Both throws share their handlers, which find their own row by the state number; a
        // further throwing state needs a row in kThrows as well as an entry here.
        for (int s : {ZN06A_THROW_AXE01, ZN06A_THROW_AXE02}) t.Set<Z>(s, &Z::Throw_Init, &Z::Throwing_Exec, &Z::Throw_Exit);
        ENEMY_STATE_OPS(t, Z, ZN06A_NOMOVE);
        for (int s : {ZN06A_APPEAR_STAIRS01, ZN06A_APPEAR_STAIRS02})
            t.Set<Z>(s, &Z::Stairs_Init, &Z::Throwing_Exec, &Z::Stairs_Exit);
        ENEMY_STATE_OPS(t, Z, ZN06A_RIDE_ESCALATOR);
        for (int s : {ZN06A_APPEAR_TICKET01, ZN06A_APPEAR_TICKET02})
            t.Set<Z>(s, &Z::Ticket_Init, &Z::Ticket_Exec, &Z::Ticket_Exit);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CZN06AAI::GetStateTable() const { return StateTable(); }

// ---- modes ----------------------------------------------------------------------------------

int CZN06AAI::Change_WaitMode() { return SetState(ZN06A_WAIT, STATELV_NORMAL); }
int CZN06AAI::Change_WalkMode() { return SetState(ZN06A_APPROACH, STATELV_NORMAL); }
int CZN06AAI::Change_RunMode() { return SetState(ZN06A_RUN, STATELV_NORMAL); }
int CZN06AAI::Change_BackMode() { return SetState(ZN06A_BACKCAMERA, STATELV_NORMAL); }
int CZN06AAI::Change_Attack_waitMode() { return SetState(ZN06A_ATTACK_WAIT, STATELV_NORMAL); }
int CZN06AAI::Change_AttackMode() { return SetState(ZN06A_ATTACK, STATELV_NORMAL); }
int CZN06AAI::Change_DamageMode() { return SetState(ZN06A_DAMAGE, STATELV_DAMAGE); }
int CZN06AAI::Change_DeadMode() { return SetState(ZN06A_DEAD, STATELV_DEAD); }
int CZN06AAI::Change_EndMode() {
    // Done before the state change and whatever SetState returns, so an ended zombie leaves no axe
    // hanging in the air.
    KillHeldAxes();
    return SetState(ZXALL_END, STATELV_DEAD);
}

// ---- the axes -------------------------------------------------------------------------------

void CZN06AAI::MainOut_Extend() {
    const std::pair<CMissileAxe*, const AxeHold*> held[2] = {{axeA, &kHoldA}, {axeB, &kHoldB}};
    for (const auto& h : held) {
        CMissileAxe* axe = h.first;
        // A flying axe must be left alone here, or it would be pulled back to the hand.
        if (!Held(axe)) continue;
        const AxeHold& at = *h.second;
        KfMatrixQXGL m;
        zn::NodeWorldMatrix(this, at.node, &m);
        // Move first, then turn: the offset is measured in the node's frame, and turning first
        // would swing it round with the axe.
        KfTranslateMatrix(&m, &m, &at.offset);
        KfRotateMatrixXYZ(&m, &m, at.rot[0], at.rot[1], at.rot[2]);
        axe->m_Matrix = m;
        axe->m_MatrixMode = kMissileMatrixDirect;
        // Alpha and added colour are copied along with the matrix, so a held axe fades and tints
        // together with its carrier.
        axe->m_FadeAlpha = drawAlpha;
        for (int i = 0; i < 3; ++i) axe->m_AddColor[i] = drawColor[i];
    }
}

// The axe must not be null. The aim runs from the axe's present position to the chosen player's
// point and is scaled to a fixed speed: an aim of (3, 0, 4) has length 5 and gives a velocity of
// (0.96, 0, 1.28) with 5 passed on as the flight length. Clearing the pointer at the end is what
// switches the zombie to its bare motions.
void CZN06AAI::ThrowAxe(CMissileAxe** axe) {
    KfVectorQXGL s;
    (*axe)->GetPosRot(&s, nullptr);
    KfVectorQXGL v[2];
    float length[2];
    for (int p = 0; p < 2; ++p) {
        v[p] = zn::PlayerPoint(p, kAxeTargetScale) - s;
        v[p].w = 1.0f;
        length[p] = KfGetVectorScalar(&v[p]);
    }
    // The result indexes both arrays, so the direction and the flight length belong to the same
    // player.
    const int p = zn::ChooseTarget(targetPlayer, length[0], length[1]);
    KfVectorQXGL velocity = v[p];
    KfNormalizeVector(&velocity, &velocity);
    velocity.Mul(kAxeSpeed);
    velocity.w = 1.0f;
    // A farther target, a longer flight.
    (*axe)->SetFree(&velocity, length[p], axeCamera);
    *axe = nullptr;
}

// ---- helpers --------------------------------------------------------------------------------

int CZN06AAI::AttackGranted() { return pEnemyMgr && pEnemyMgr->GetAttackPermission(this, 0, 0) ? 1 : 0; }

void CZN06AAI::StartIdle() {
    StartMotion(BothHeld() ? kMotionIdle : kMotionIdleBare, 1, RandomStart(), 1.0f, kOwnBank);
}

// With even one axe left the throw and the grab are skipped. With waitIfRefused the result is 1 in
// every case; without it the attack is not even asked for, and a 0 leaves that to the caller.
int CZN06AAI::Decide(bool waitIfRefused) {
    // Empty-handed it may throw the player or jump to grab first.
    if (NoneHeld()) {
        // The permission is asked for only once LetsThrow has agreed. A refusal falls through to
        // the jump, so the throw has priority over the grab.
        if (LetsThrow() && pEnemyMgr && pEnemyMgr->GetThrowingPermission(this, 0)) {
            SetMode(ENEMYMODE_THROW);
            return 1;
        }
        if (LetsCatch() && pEnemyMgr && pEnemyMgr->GetJumpingPermission(this, 0, 0)) {
            SetMode(ENEMYMODE_CATCH);
            return 1;
        }
    }
    if (!waitIfRefused) return 0;
    SetMode(AttackGranted() ? ENEMYMODE_ATTACK : ENEMYMODE_ATTACK_WAIT);
    return 1;
}

// ---- 241 waiting, 244 walking in, 245 backing off, 247 waiting for the turn, 248 running -----

void CZN06AAI::ZN06A_WAIT_Init() { StartIdle(); }

void CZN06AAI::ZN06A_WAIT_Exec() {
    if (!WaitSettled(this)) return;
    const float d = GetDistance(), reach = GetAttackDist();
    // Too close backs off, out of reach walks, and the band between decides. Were the reach 10 and
    // the slack 2, a zombie on screen and in front of the camera would back off at 7, decide at 9
    // and walk at 10. Off screen or outside the front cone it backs off at any distance below
    // kBackOffDistance.
    if ((!IsFrontCamera(kFrontCone, 0) && d < kBackOffDistance) || d < reach - kAttackSlack ||
        (!IsInScreen(1.0f) && d < kBackOffDistance)) {
        SetMode(ENEMYMODE_BACK);
    } else if (d >= reach) {
        // When walking is refused it stays in this state and asks again on the next run.
        if (WalkGranted()) SetMode(ENEMYMODE_WALK);
    } else {
        Decide(true);
    }
}

void CZN06AAI::ZN06A_APPROACH_Init() {
    StartMotion(BothHeld() ? kMotionWalk : kMotionWalkBare, 1, RandomStart(), 1.0f, kOwnBank);
    hajikiType = 2;
}

void CZN06AAI::ZN06A_APPROACH_Exec() {
    TurnToPlayerForward(kTurnSpeed, 0, kWalkLead);
    const float d = GetDistance(), reach = GetAttackDist();
    if ((!IsFrontCamera(kFrontCone, 0) && d < kBackOffDistance) || d < reach - kAttackSlack)
        SetMode(ENEMYMODE_BACK);
    else if (d >= reach) {
        // The walking permission is checked throughout the walk, so losing it midway sends the
        // zombie back to waiting.
        if (!WalkGranted()) SetMode(ENEMYMODE_WAIT);
    } else {
        Decide(true);
    }
}

void CZN06AAI::ZN06A_BACKCAMERA_Init() {
    StartMotion(BothHeld() ? kMotionBack : kMotionBackBare, 1, RandomStart(), 1.0f, kOwnBank);
    hajikiType = 5;
}

void CZN06AAI::ZN06A_BACKCAMERA_Exec() {
    TurnToInvertCamera(kTurnSpeed, 0);
    // Tested before the minimum time, so a busy player stops the retreat at once.
    if (zn::PlayerBusy()) {
        SetMode(ENEMYMODE_WAIT);
        return;
    }
    // The retreat lasts at least twice g_MotUnion_Hokan, then goes on until the zombie is in the
    // camera's front cone. With a value of 10 nothing is decided before stateTime reaches 20,
    // which keeps it from flipping between backing off and waiting.
    if (stateTime < 2.0f * g_MotUnion_Hokan || !IsFrontCamera(kFrontCone, 0)) return;
    if (Decide(false)) return;
    // The distance comes first, so no attack permission is requested from out of reach.
    SetMode(GetDistance() < GetAttackDist() && AttackGranted() ? ENEMYMODE_ATTACK : ENEMYMODE_WAIT);
}

void CZN06AAI::ZN06A_ATTACK_WAIT_Init() {
    StartIdle();
    hajikiType = 4;
}

void CZN06AAI::ZN06A_ATTACK_WAIT_Exec() {
    // Waiting already: a refused attack stays.
    WaitTurnExec(this, [this] {
        if (!Decide(false) && AttackGranted()) SetMode(ENEMYMODE_ATTACK);
    });
}

void CZN06AAI::ZN06A_RUN_Init() {
    StartMotion(kMotionRun, 1, RandomStart(), 1.0f, kOwnBank);
    hajikiType = 3;
}

void CZN06AAI::ZN06A_RUN_Exec() {
    TurnToPlayerForward(kTurnSpeed, 0, kWalkLead);
    const float d = GetDistance(), reach = GetAttackDist();
    // Unlike walking, running has no camera test and asks for no walking permission; beyond the
    // reach it simply keeps running.
    if (d < reach - kAttackSlack)
        SetMode(ENEMYMODE_BACK);
    else if (d < reach)
        Decide(true);
}

void CZN06AAI::ZN06A_RUN_Exit() {
    hajikiType = 1;
    // The run cycle stops, so the next motion blends in from a still pose.
    m_current.speed = 0.0f;
}

// ---- 246 the blow ---------------------------------------------------------------------------

void CZN06AAI::ZN06A_ATTACK_Init() {
    // A random bit picks between the two axe blows; with one axe or none it is always the bare
    // blow.
    const int motion = !BothHeld() ? kBlows[2].motion : (Kov4RandomI() & 1) ? kBlows[0].motion : kBlows[1].motion;
    StartMotion(motion, 1, 0.0f, 1.0f, kOwnBank);
    TurnToPlayer(kTurnSpeed, 0);
    camWeight = 2.0f;
    attacking = 1;
    // Cleared for each new blow; ZN06A_ATTACK_Exec sets it when the blow lands, so one motion
    // hurts only once although its frame stays past the hit frame.
    doneFlag = 0;
    hajikiType = 6;
}

void CZN06AAI::ZN06A_ATTACK_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    for (const BlowRow& b : kBlows)
        if (b.motion == m_motionNo && doneFlag == 0 && GetFrameNo() >= b.frame) {
            if (pEnemyMgr) pEnemyMgr->SetPlayerDamage(-2, b.kind, this);
            attacking = 0;
            attackTimer = kAttackCoolDown;
            doneFlag = 1;
        }
    // Checked after the blow, so a hit frame reached in the motion's last frame still counts.
    if (m_endThisFrame) SetMode(ENEMYMODE_WALK);
}

void CZN06AAI::ZN06A_ATTACK_Exit() {
    camWeight = 1.0f;
    attacking = 0;
    // Set again on leaving, so a blow broken off before its hit frame costs the full cool-down
    // too.
    attackTimer = kAttackCoolDown;
    hajikiType = 1;
}

// ---- 242 hit, 243 death ---------------------------------------------------------------------

void CZN06AAI::ZN06A_DAMAGE_Exec() {
    if (!m_endThisFrame) {
        // The highest blend slot with a motion decides: with slots 0 and 2 filled only slot 2 is
        // looked at. With no slot filled, only the end of the main motion lets the zombie go on.
        int layer = -1;
        for (int i = kMotionBlendSlots - 1; i >= 0 && layer < 0; --i)
            if (m_current.blend[i].motion) layer = i;
        if (layer < 0 || !m_current.blend[layer].ended) return;
    }
    // Holding still and riding are taken up again after the hit.
    const bool still = prevState == ZN06A_NOMOVE || prevState == ZN06A_RIDE_ESCALATOR;
    // After a blast hit or during the special mode the zombie does not start running, even if it
    // was running before.
    if (GetNodeName(lastHitNode) == kZakoRegionBlast || EnemyMgr_IsNowSpecialMode()) {
        if (still)
            ReverseMyMode();
        else
            SetMode(ENEMYMODE_WAIT);
    } else if (still || prevState == ZN06A_RUN) {
        ReverseMyMode();
    } else if (prevMode == ENEMYMODE_RUN) {
        SetMode(ENEMYMODE_RUN);
    } else if (LetsAngry() && GetDistance() >= GetAttackDist()) {
        // Anger makes it run only from outside the reach; closer in it goes on to the plain walk
        // or wait.
        SetMode(ENEMYMODE_RUN);
    } else {
        // An interrupted attack or retreat is not resumed: everything but walking goes back to
        // waiting.
        SetMode(prevMode == ENEMYMODE_WALK ? ENEMYMODE_WALK : ENEMYMODE_WAIT);
    }
}

void CZN06AAI::ZN06A_DEAD_Init() {
    // Has to come first, as the gate's own fall below replaces the motion that the common death
    // started.
    ZXALL_DEAD_Init();
    // Killed at a ticket gate, it falls the gate's way.
    if (state == ZN06A_APPEAR_TICKET01 || state == ZN06A_APPEAR_TICKET02)
        StartMotion(kMotionTicketDeath, 0, 0.0f, 1.0f, kDeathBank);
}

// ---- 249, 250 the throws, 252, 253 the stairs -----------------------------------------------

void CZN06AAI::Throw_Init() {
    // In an Init the state being entered is nextState, while `state` still names the one being
    // left; Throwing_Exec, running later, reads `state`.
    const ThrowRow& r = ThrowOf(nextState);
    if (waitTime > 0.0f)
        StartMotion(r.wait, 1, RandomStart(), 1.0f, kOwnBank);
    else
        StartMotion(r.action, 1, 0.0f, 1.0f, kOwnBank);
    damageReaction = 0;
}

void CZN06AAI::Stairs_Init() {
    Throw_Init();
    // Off for the scripted path only. Stairs_Exit restores this and damageReaction itself, as it
    // does not go through Throw_Exit.
    wallTestOn = 0;
}

void CZN06AAI::Stairs_Exit() {
    damageReaction = 1;
    wallTestOn = 1;
}

void CZN06AAI::Throwing_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    const ThrowRow& r = ThrowOf(state);
    bool started = false;
    // Still in the waiting pose: nothing is thrown until stateTime reaches waitTime, then the
    // action starts from frame 0.
    if (m_motionNo == r.wait) {
        if (stateTime < waitTime) return;
        StartMotion(r.action, 1, 0.0f, 1.0f, kOwnBank);
        started = true;
    }
    // Axe B first: both may leave in one frame.
    const float frame = GetFrameNo();
    // In ZN06A_THROW_AXE01 axe B leaves at frame 47 and axe A at 104. ThrowAxe clears the pointer,
    // so the test fails afterwards and no axe is thrown twice, while >= still catches a skipped
    // frame.
    if (Held(axeB) && frame >= r.frameB) ThrowAxe(&axeB);
    if (Held(axeA) && frame >= r.frameA) ThrowAxe(&axeA);
    // The end flag of a frame that started the action is the waiting pose's.
    if (started || !m_endThisFrame) return;
    if (noMove)
        SetState(ZN06A_NOMOVE, STATELV_NORMAL);
    else
        SetMode(ENEMYMODE_WAIT);
}

// ---- 251 holding still, 254 riding the escalator, 255, 256 the ticket gates ------------------

void CZN06AAI::ZN06A_NOMOVE_Init() { StartIdle(); }

void CZN06AAI::ZN06A_NOMOVE_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    // With noMove set the timer below is never looked at, so the zombie does not walk off by
    // itself. Without it, a waitTime of 0 also means no timed release.
    if (noMove) return;
    if (waitTime > 0.0f && stateTime >= waitTime) {
        SetMode(ENEMYMODE_WALK);
        if (riding) MountAlight();
    }
}

void CZN06AAI::ZN06A_RIDE_ESCALATOR_Init() {
    StartIdle();
    damageReaction = 0;
    hajikiType = 8;
}

void CZN06AAI::ZN06A_RIDE_ESCALATOR_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    // It stays in this state until riding is cleared elsewhere.
    if (riding) return;
    if (noMove)
        SetState(ZN06A_NOMOVE, STATELV_NORMAL);
    else
        SetMode(ENEMYMODE_WALK);
}

void CZN06AAI::ZN06A_RIDE_ESCALATOR_Exit() {
    damageReaction = 1;
    hajikiType = 1;
}

void CZN06AAI::Ticket_Init() {
    // ZN06A_APPEAR_TICKET01 gives index 0 and motion 12, ZN06A_APPEAR_TICKET02 index 1 and motion
    // 13.
    StartMotion(kMotionTicket[nextState - ZN06A_APPEAR_TICKET01], 1, 0.0f, 1.0f, kOwnBank);
    damageReaction = 0;
    wallTestOn = 0;
}

void CZN06AAI::Ticket_Exec() {
    if (!m_endThisFrame) return;
    if (noMove)
        SetState(ZN06A_NOMOVE, STATELV_NORMAL);
    else
        SetMode(ENEMYMODE_RUN);
}

void CZN06AAI::Ticket_Exit() {
    // Restored in the Exit rather than at the end of the motion, so an appearance that is cut
    // short does not leave the reaction and the wall test off.
    damageReaction = 1;
    wallTestOn = 1;
}
