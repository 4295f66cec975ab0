// The ZN push-down states and the staged action states: the walk to the push-down place and the
// push, and the behaviours with which the event script places zombies in a scene (waiting, idle
// walks, noticing the player, rowdy youths, commuters, jumps down, a zombie on a car bonnet).
#include "game/enemy/zako_zn.h"

#include "framework/kf_vorn/kf_math.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/enemy/enemy_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"

namespace {

constexpr int kTurnSpeed = 864;
// The push-down: the walk (bank 193), its turn, the arrival radii, and one push's power.
constexpr int kMotionPushDownWalk = 37;
constexpr int kPushDownTurn = 2592;
constexpr float kArrivalFirst = 4.0f, kArrivalOn = 2.5f;
constexpr int kPushDownCrowd = 3;
constexpr float kPushPower = 0.35f, kPushBase = 0.8f, kPushSpread = 0.4f;
// Staged states start their motions from the first frame, without a cross-fade unless stated.
constexpr float kNoticeDistance = 84.0f;
constexpr float kSukkiriLeaveFrame = 183.0f;
constexpr int kHomeJumpEffect = 10;
constexpr int kMotionBonnetRide = 235, kMotionBonnetAttack = 90;
constexpr float kBonnetHitFrame = 62.0f;
constexpr int kBonnetHitDirection = 16;
constexpr float kBonnetCamWeight = 60000.0f;
constexpr float kAttackTimer = 120.0f;
constexpr int kBothPlayers = 2;

// The zombie base's phase flags: started, and once per loop.
constexpr int kStarted = 0, kOnce = 1;

const int kWaitMotion[] = {12, 13, 14, 8, 11};                 // 35-39
const int kIdleWalkMotion[] = {244, 245, 246, 247, 248};       // 55-59
const int kNoticeMotion[][2] = {{75, 76}, {71, 72}, {83, 84}, {79, 80},   // 83-86 strolling
                                {77, 78}, {73, 74}, {85, 86}, {81, 82}};  // 87-90 standing
const int kCommuterMotion[][2] = {{53, 54}, {55, 56}, {57, 58}, {59, 60}, {61, 62}, {63, 64}, {63, 64}};  // 94-100
struct SJumpDown {
    int motion;
    unsigned blend;
    ENEMYMODEDEF then;
    float effectFrame;  // negative: none
};
const SJumpDown kJumpDown[] = {
    {38, 1, ENEMYMODE_WALK, 115.0f}, {39, 1, ENEMYMODE_WALK, 117.0f}, {40, 1, ENEMYMODE_WALK, -1.0f},
    {36, 1, ENEMYMODE_RUN, -1.0f},   {36, 1, ENEMYMODE_RUN, -1.0f},   {197, 0, ENEMYMODE_WALK, -1.0f},
    {198, 0, ENEMYMODE_WALK, -1.0f}, {200, 0, ENEMYMODE_WALK, -1.0f}, {199, 0, ENEMYMODE_WALK, -1.0f},
};  // 101-109

// The row of `state` in a group's table starting at `first`, clamped into it.
template <class T, int N>
const T& Row(const T (&table)[N], int state, int first) {
    int i = state - first;
    if (i < 0) i = 0;
    if (i >= N) i = N - 1;
    return table[i];
}

template <class C>
void SetGroup(CEnemyStateTable& t, int first, int last, void (C::*i)(), void (C::*e)(), void (C::*x)()) {
    for (int s = first; s <= last; ++s) t.Set<C>(s, i, e, x);
}

}  // namespace

void CZakoHumanZN::AddActionStates(CEnemyStateTable& t) {
    typedef CZakoHumanZN Z;
    ENEMY_STATE_OPS(t, Z, ZNALL_PRE_PUSHDOWN);
    ENEMY_STATE_OPS(t, Z, ZNALL_PUSHDOWN);
    SetGroup<Z>(t, ZNALL_VEM_WAIT_01, ZNALL_VEM_LOOKUP_04, &Z::StagedWaitInit, &Z::StagedWaitExec, &Z::StagedStillExit);
    SetGroup<Z>(t, ZNALL_WALK_TURN180, ZNALL_WALK_HEBEREKE_02, &Z::StagedIdleWalkInit, &Z::StagedIdleWalkExec,
                &Z::StagedStillExit);
    SetGroup<Z>(t, ZNALL_SANPO_NOTICE_FRONT, ZNALL_WAIT_NOTICE_LEFT, &Z::NoticeInit, &Z::NoticeExec, &Z::NoticeExit);
    t.Set<Z>(ZNALL_YANKEE_01, &Z::YankeeInit, &Z::YankeeExec, &Z::YankeeExit);
    ENEMY_STATE_OPS(t, Z, ZNALL_YANKEE_01_START);
    t.Set<Z>(ZNALL_YANKEE_02, &Z::YankeeInit, &Z::YankeeExec, &Z::YankeeExit);
    SetGroup<Z>(t, ZNALL_TSUUKIN_L_01, ZNALL_SUKKIRI_01, &Z::CommuterInit, &Z::CommuterExec, &Z::CommuterExit);
    SetGroup<Z>(t, ZNALL_HOMEJUMP_01, ZNALL_JUMP250_L, &Z::JumpDownInit, &Z::JumpDownExec, &Z::JumpDownExit);
    ENEMY_STATE_OPS(t, Z, ZNALL_BONNET_APPEAR);
    ENEMY_STATE_OPS(t, Z, ZNALL_BONNET_ATTACK);
}

// ---- 18 the walk to the push-down place -----------------------------------------------------

bool CZakoHumanZN::PushDownSteer(bool* forwards) {
    KfVectorQXGL cam, target, pos;
    if (lifeTime < turnStartTime || turnLock || !CamCtrlMgr_GetCamPosition(&cam) || !CamCtrlMgr_GetCamTarget(&target))
        return false;
    GetPos(pos);
    const int a = KfArcTan2(pos.x - pushDownTarget.x, pos.z - pushDownTarget.z);
    const int c = KfArcTan2(target.x - cam.x, target.z - cam.z);
    const int d = (c - a) & 0xFFFF;
    *forwards = d <= 0x4000 || d >= 0xC000;
    return true;
}

void CZakoHumanZN::ZNALL_PRE_PUSHDOWN_Init() {
    pushDownPlace = GetPushDownPos(pushDownTarget);
    bool forwards = false;
    if (!PushDownSteer(&forwards)) forwards = false;
    StartMotion(kMotionPushDownWalk, 1, Kov4RandomF() * 0.99f, forwards ? 1.0f : -1.0f, kHumanMotionBank);
    hajikiType = 8;
    arrivalRadius = kArrivalFirst;
}

void CZakoHumanZN::ZNALL_PRE_PUSHDOWN_Exec() {
    pushDownPlace = GetPushDownPos(pushDownTarget);
    if (EnemyMgr_IsPushDownEnd() || EnemyMgr_GetNumPushDown() <= 0 || EnemyMgr_GetNumPushDownAttack() > 0) {
        SetMode(ENEMYMODE_WAIT);
        return;
    }
    // Forwards it faces the target; backwards it turns its back to it (and faces the camera).
    bool forwards = false;
    if (PushDownSteer(&forwards)) {
        TurnToTarget(&pushDownTarget, kPushDownTurn, forwards ? 0 : 0x8000);
        m_current.speed = forwards ? 1.0f : -1.0f;
    } else {
        m_current.speed = -1.0f;
    }
    // A full formation takes latecomers without a place.
    if (EnemyMgr_GetNumPushDown() >= kPushDownCrowd) {
        pushDownPlace = -1;
        SetMode(EnemyMgr_GetPushDownPermission(this, -1) ? ENEMYMODE_PUSHDOWN : ENEMYMODE_WAIT);
    }
    if (GetDistanceToTarget(&pushDownTarget) < arrivalRadius)
        SetMode(EnemyMgr_GetPushDownPermission(this, pushDownPlace) ? ENEMYMODE_PUSHDOWN : ENEMYMODE_WAIT);
    arrivalRadius = kArrivalOn;
}

void CZakoHumanZN::ZNALL_PRE_PUSHDOWN_Exit() { hajikiType = 1; }

// ---- 19 the push ----------------------------------------------------------------------------

void CZakoHumanZN::ZNALL_PUSHDOWN_Init() {
    ChangeMotion2(*GetPushDownInfo());
    hajikiType = 8;
    pushTimer = 1.0f;
    if (pushDownSlot == 0) pushDownStarted = 1;
    noKillByPart = 1;
    noKill = 0;
}

void CZakoHumanZN::ZNALL_PUSHDOWN_Exec() {
    TurnToInvertCamera(kPushDownTurn, 0);
    // One push each time the timer runs out; a zombie without a place pushes nothing.
    float t = pushTimer - GetPushDownWeight() * FrameRateMgr_GetDiffByVcntf();
    while (t <= 0.0f) {
        if (pushDownSlot >= 0 && pEnemyMgr) pEnemyMgr->InputPushDownPower(kPushPower * (kPushBase + kPushSpread * Kov4RandomF()));
        t += 1.0f;
    }
    pushTimer = t;
    KfVectorQXGL first;
    if (pushDownSlot != 0 && !EnemyMgr_GetPushDownFirstEnemyPosition(&first) && mode == ENEMYMODE_PUSHDOWN) {
        pushDown = 0;
        SetMode(ENEMYMODE_WAIT);
    }
    if (EnemyMgr_GetNumPushDown() <= 0 && EnemyMgr_GetNumPushDownAttack() > 0 && pushDownSlot < 0) {
        pushDown = 0;
        pushDownAttack = 0;
        SetMode(ENEMYMODE_WAIT);
    }
}

void CZakoHumanZN::ZNALL_PUSHDOWN_Exit() {
    hajikiType = 1;
    noKillByPart = noKill = 0;
}

// ---- 35-39 waiting, 55-59 idle walks --------------------------------------------------------

void CZakoHumanZN::StagedWaitInit() {
    StartMotion(Row(kWaitMotion, nextState, ZNALL_VEM_WAIT_01), 0, 0.0f, 1.0f, kHumanSharedBank);
    noKillByPart = 1;
    noKill = 0;
    hajikiType = 8;
}

void CZakoHumanZN::StagedWaitExec() {
    if (stateTime >= waitTime) SetMode(ENEMYMODE_WALK);
}

void CZakoHumanZN::StagedIdleWalkInit() {
    StartMotion(Row(kIdleWalkMotion, nextState, ZNALL_WALK_TURN180), 0, 0.0f, 1.0f, kHumanSharedBank);
    noKillByPart = 1;
    noKill = 0;
    hajikiType = 2;
}

void CZakoHumanZN::StagedIdleWalkExec() {
    if (waitTime > 0.0f ? stateTime >= waitTime : GetDistance() <= kNoticeDistance) SetMode(ENEMYMODE_WALK);
}

void CZakoHumanZN::StagedStillExit() {
    hajikiType = 1;
    noKillByPart = noKill = 0;
}

// ---- 83-90 noticing the player --------------------------------------------------------------

void CZakoHumanZN::NoticeInit() {
    StartMotion(Row(kNoticeMotion, nextState, ZNALL_SANPO_NOTICE_FRONT)[0], 0, 0.0f, 1.0f, kHumanSharedBank);
    stateFlag[kStarted] = 0;
    // With a wait it survives body shots until it notices; without one it is killable at once.
    if (waitTime > 0.0f) {
        noKillByPart = 1;
        noKill = 0;
    }
}

void CZakoHumanZN::NoticeExec() {
    if (stateFlag[kStarted]) {
        if (m_endWithinBlend) SetMode(ENEMYMODE_WALK);
        return;
    }
    if (waitTime > 0.0f ? stateTime >= waitTime : GetDistance() <= kNoticeDistance) {
        noKillByPart = noKill = 0;
        StartMotion(Row(kNoticeMotion, state, ZNALL_SANPO_NOTICE_FRONT)[1], 1, 0.0f, 1.0f, kHumanSharedBank);
        stateFlag[kStarted] = 1;
    }
}

void CZakoHumanZN::NoticeExit() { noKillByPart = noKill = 0; }

// ---- 91-93 rowdy youths: frozen in their first pose until the wait, then the motion goes on --

void CZakoHumanZN::YankeeInit() {
    StartMotion(nextState == ZNALL_YANKEE_02 ? 88 : 87, 0, 0.0f, 1.0f, kHumanSharedBank);
    noKillByPart = 1;
    noKill = 0;
    stateFlag[kStarted] = 0;
}

void CZakoHumanZN::YankeeExec() {
    TurnToPlayer(kTurnSpeed, 0);
    if (stateTime > 0.0f && !stateFlag[kStarted]) {
        m_paused = 1;
        SetFrameNo(m_frameAtStart);
        stateFlag[kStarted] = 1;
    }
    if (stateFlag[kStarted] && stateTime >= waitTime) {
        m_paused = 0;
        SetState(ZNALL_YANKEE_01_START, STATELV_NORMAL);
    }
}

void CZakoHumanZN::ZNALL_YANKEE_01_START_Init() {
    m_current.speed = 1.0f;
    stateFlag[kStarted] = 0;
}

void CZakoHumanZN::ZNALL_YANKEE_01_START_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    if (m_endWithinBlend) SetMode(ENEMYMODE_WALK);
}

void CZakoHumanZN::ZNALL_YANKEE_01_START_Exit() { noKillByPart = noKill = 0; }

// ---- 94-100 commuters: standing, then walking off -------------------------------------------

void CZakoHumanZN::CommuterInit() {
    StartMotion(Row(kCommuterMotion, nextState, ZNALL_TSUUKIN_L_01)[0], 0, 0.0f, 1.0f, kHumanSharedBank);
    noKillByPart = 1;
    noKill = 0;
    wallTestOn = 0;
    hajikiType = 8;
    stateFlag[kStarted] = 0;
}

void CZakoHumanZN::CommuterExec() {
    if (stateFlag[kStarted]) {
        // This one walks on from the middle of its walking-off motion.
        if (state == ZNALL_SUKKIRI_01 ? GetFrameNo() > kSukkiriLeaveFrame : m_endWithinBlend != 0) SetMode(ENEMYMODE_WALK);
    } else if (stateTime >= waitTime) {
        StartMotion(Row(kCommuterMotion, state, ZNALL_TSUUKIN_L_01)[1], 1, 0.0f, 1.0f, kHumanSharedBank);
        stateFlag[kStarted] = 1;
    }
}

void CZakoHumanZN::CommuterExit() {
    noKillByPart = noKill = 0;
    hajikiType = 1;
    wallTestOn = 1;
}

// ---- 101-109 jumps down from a height -------------------------------------------------------

void CZakoHumanZN::JumpDownInit() {
    const SJumpDown& j = Row(kJumpDown, nextState, ZNALL_HOMEJUMP_01);
    StartMotion(j.motion, j.blend, 0.0f, 1.0f, kHumanSharedBank);
    noKillByPart = 1;
    noKill = 0;
    floorTestOn = wallTestOn = 0;
    hajikiType = 8;
    stateFlag[kOnce] = 0;
}

void CZakoHumanZN::JumpDownExec() {
    const SJumpDown& j = Row(kJumpDown, state, ZNALL_HOMEJUMP_01);
    // The landing's effect, once.
    if (j.effectFrame >= 0.0f && !stateFlag[kOnce] && GetFrameNo() >= j.effectFrame) {
        stateFlag[kOnce] = 1;
        ZakoWorld().effect(this, kHomeJumpEffect, 0, drawMatrix, 0);
    }
    if (m_endWithinBlend) SetMode(j.then);
}

void CZakoHumanZN::JumpDownExit() {
    noKillByPart = noKill = 0;
    hajikiType = 1;
    floorTestOn = wallTestOn = 1;
}

// ---- 110, 111 on a car bonnet ---------------------------------------------------------------

void CZakoHumanZN::ZNALL_BONNET_APPEAR_Init() {
    StartMotion(kMotionBonnetRide, 0, 0.0f, 1.0f, kHumanSharedBank);
    hajikiType = 8;
    floorTestOn = wallTestOn = 0;
    damageReaction = 0;
}

void CZakoHumanZN::ZNALL_BONNET_APPEAR_Exit() {
    hajikiType = 1;
    floorTestOn = wallTestOn = 1;
    damageReaction = 1;
}

// The camera stays framed on the zombie while it attacks.
void CZakoHumanZN::ZNALL_BONNET_ATTACK_Init() {
    StartMotion(kMotionBonnetAttack, 1, 0.0f, 1.0f, kHumanSharedBank);
    hajikiType = 8;
    floorTestOn = wallTestOn = 0;
    attacking = 1;
    stateFlag[kOnce] = 0;
    damageReaction = 0;
    camWeight = kBonnetCamWeight;
}

// One blow on every loop of the motion.
void CZakoHumanZN::ZNALL_BONNET_ATTACK_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    if (GetFrameNo() >= kBonnetHitFrame && !stateFlag[kOnce]) {
        stateFlag[kOnce] = 1;
        HurtPlayers(kBothPlayers, kBonnetHitDirection);
    }
    if (m_endThisFrame) stateFlag[kOnce] = 0;
}

void CZakoHumanZN::ZNALL_BONNET_ATTACK_Exit() {
    camWeight = 1.0f;
    attacking = 0;
    hajikiType = 1;
    floorTestOn = wallTestOn = 1;
    attackTimer = kAttackTimer;
    damageReaction = 1;
}
