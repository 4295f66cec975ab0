// The leaping zombie: construction with its node table, the geometry it answers, the mode
// handlers, the movement states, the leap attack and the catch leap with its hold and fall.
#include "game/enemies/zt/zh05a.h"

#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/enemy/enemy_mgr.h"

namespace {

constexpr int kOwnBank = -1;
constexpr int kMotionAttackWindUp[3] = {11, 13, 23}, kMotionAttackLeap[3] = {12, 14, 24};
constexpr float kAttackHitFrame[3] = {41.0f, 45.0f, 41.0f};
// The strike of each variant: (target, attack kind): the left player, both, the right one.
constexpr int kAttackTarget[3] = {0, 2, 1}, kAttackKind[3] = {3, 4, 2};
constexpr int kMotionCatchWindUp = 15, kMotionCatchLeap = 16, kMotionHold = 17, kMotionStrike = 19;
constexpr int kMotionThrownOff = 20, kMotionFallBack = 21, kMotionFallLanding = 22;
constexpr int kMotionBack = 25, kMotionIdleA = 29, kMotionIdleB = 30, kMotionWalk = 31;
constexpr int kTurnSpeed = 864, kFrontCone = 3200;
// Out of the front cone the zombie backs off when nearer than 70. The attack band runs from reach
// - 3 up to just under reach: with a reach of 30, a distance of 26 backs off, 28 may attack and 30
// is still too far.
constexpr float kFarDistance = 70.0f, kAttackSlack = 3.0f;
constexpr float kBranchedAttackScale = 0.6f, kUnbranchedLift = 6.5f;
constexpr int kSpawnIdBranch = 164;
constexpr float kBranchStruggle = 187.0f;
constexpr float kLeapAhead = 10.0f, kCatchAhead = 8.0f;
// Leaps aimed at the screen fall by 84/3600 a frame squared, thrown bodies by the zako gravity.
constexpr float kLeapGravity = 84.0f / 3600.0f;
constexpr float kLeapBounce = -0.2f, kThrownOffBounce = -0.7f;
constexpr float kStrikeLanding = 1.2f, kFallLanding = 0.6958f;
constexpr float kAttackCoolDown = 120.0f, kAttackWaitFrames = 120.0f;
constexpr float kCatchArmourFrame = 9.0f, kHoldStrikeFrame = 83.0f;
constexpr int kHoldStrikeKind = 14;
constexpr float kDominoImmunity = 90.0f;
constexpr float kCameraWeightLeap = 60000.0f;

// The drop between two fall times is a difference of squares, so the steps of a flight add up to g
// * T * T however its frames are cut: with g = 1, the steps 0 to 1 and 1 to 2 drop 1 and 3, and
// one step from 0 to 2 drops the same 4.
float Gravity(float t0, float t1, float g) { return (t1 * t1 - t0 * t0) * g; }
float RandomStart() { return Kov4RandomF() * 0.99f; }
int IdleMotion() { return Kov4RandomI() % 2 == 1 ? kMotionIdleA : kMotionIdleB; }
bool AnyGrabUnderWay() {
    return EnemyMgr_GetNumPushDownAttack() >= 1 || EnemyMgr_GetNumLynch() >= 1 || EnemyMgr_GetNumCatched() >= 1;
}

}  // namespace

CZH05AAI::CZH05AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CZakoHumanZH(parent, param, slot),
      unbranched(1),
      attackStep(0),
      hitFrame(0.0f),
      leapVel{0.0f, 0.0f, 0.0f, 0.0f},
      deathVariant(0),
      leaping(0),
      strikeDone(0) {
    Switch_Init();
    // The body has no legs: the legs' nodes answer as the spine, the upper body's follow it.
    for (int n = 4; n <= 18; ++n) nodeIndex[n] = 4;
    // The nodes after the legs close up behind the spine's 4: 19 answers as 5, 20 as 6, 25 as 11.
    for (int n = 19; n < kZakoSkeletonNodes; ++n) nodeIndex[n] = n - 14;
}

const CEnemyStateTable& CZH05AAI::StateTable() {
    static const CEnemyStateTable table = [] {
        typedef CZH05AAI Z;
        // The table starts as a copy of the ZH base's, so a state not set below keeps the base's
        // handlers. It is built once, on the first call.
        CEnemyStateTable t = CZakoHumanZH::StateTable();
        ENEMY_STATE_OPS(t, Z, ZH05A_WAIT);
        ENEMY_STATE_OPS(t, Z, ZH05A_APPROACH);
        ENEMY_STATE_OPS(t, Z, ZH05A_RUN);
        ENEMY_STATE_OPS(t, Z, ZH05A_BACKCAMERA);
        ENEMY_STATE_OPS(t, Z, ZH05A_ATTACK_WAIT);
        ENEMY_STATE_OPS(t, Z, ZH05A_ATTACK);
        ENEMY_STATE_OPS(t, Z, ZH05A_TSUKAMI_JUMP);
        ENEMY_STATE_OPS(t, Z, ZH05A_TSUKAMI);
        ENEMY_STATE_OPS(t, Z, ZH05A_TSUKAMI_FAILURE);
        ENEMY_STATE_OPS(t, Z, ZH05A_APPEAR_SEMAITOKO);
        // A shot's death is the blast flight after the death effect.
        t.Set<Z>(ZH05A_DEAD, &Z::ZH05A_DEAD_Init, &Z::ZH05A_DEAD_BOMB_Exec, &Z::ZH05A_DEAD_BOMB_Exit);
        ENEMY_STATE_OPS(t, Z, ZH05A_DEAD_BOMB);
        ENEMY_STATE_OPS(t, Z, ZH05A_DEAD_WALL);
        ENEMY_STATE_OPS(t, Z, ZH05A_0301BUNKI_A);
        ENEMY_STATE_OPS(t, Z, ZH05A_0301BUNKI_B);
        ENEMY_STATE_OPS(t, Z, ZH05A_0301BUNKI_END);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CZH05AAI::GetStateTable() const { return StateTable(); }

// ---- geometry -------------------------------------------------------------------------------

float CZH05AAI::GetAttackDist() { return unbranched ? attackDist : kBranchedAttackScale * attackDist; }

float CZH05AAI::GetGachaLimitTime() { return spawnId == kSpawnIdBranch ? kBranchStruggle : gachaLimitTime; }

void CZH05AAI::GetCenterPos(KfVectorQXGL& out) {
    GetNodePos(out, kEnemyNodeCenter);
    KfVectorQXGL end;
    GetEndNodePos(end, kEnemyNodeCenter);
    // x and z stay those of the node's start; the height comes from the node's end, raised by 6.5
    // until the branch's second state clears unbranched.
    out.y = end.y + (unbranched ? kUnbranchedLift : 0.0f);
}

void CZH05AAI::GetNodePos(KfVectorQXGL& out, int node) {
    CZakoHumanZH::GetNodePos(out, node);
    // The shoulders and the hands stand above the joints the motions carry.
    if (node == 25 || node == 36) out.y += 3.7f;
    if (node == 27 || node == 38) out.y += 1.0f;
}

void CZH05AAI::SetCapsule() {
    KfVectorQXGL root, top;
    GetNodePos(root, kEnemyNodeRoot);
    GetNodePos(top, kEnemyNodeTop);
    capsule.start.Set(root.x, root.y, root.z);
    // The end lies twice as far from the root as the top node, which makes that node the capsule's
    // middle: a root at height 1 and a top at 4 put the end at 7.
    capsule.end.Set(root.x + 2.0f * (top.x - root.x), root.y + 2.0f * (top.y - root.y), root.z + 2.0f * (top.z - root.z));
    capsule.start.w = capsule.end.w = 1.0f;
}

// ---- modes ----------------------------------------------------------------------------------

int CZH05AAI::Change_WaitMode() { return SetState(ZH05A_WAIT, STATELV_NORMAL); }
int CZH05AAI::Change_WalkMode() { return SetState(ZH05A_APPROACH, STATELV_NORMAL); }
int CZH05AAI::Change_RunMode() { return SetState(ZH05A_RUN, STATELV_NORMAL); }
int CZH05AAI::Change_BackMode() { return SetState(ZH05A_BACKCAMERA, STATELV_NORMAL); }
int CZH05AAI::Change_Attack_waitMode() { return SetState(ZH05A_ATTACK_WAIT, STATELV_NORMAL); }
int CZH05AAI::Change_AttackMode() { return SetState(ZH05A_ATTACK, STATELV_NORMAL); }
int CZH05AAI::Change_CatchMode() {
    const int r = SetState(ZH05A_TSUKAMI_JUMP, STATELV_CATCH);
    // A refused catch state must not keep the catch, as the exits that would release it belong to
    // states that were not entered.
    if (!r) ReleaseCatch();
    return r;
}
int CZH05AAI::Change_Catch_failureMode() { return SetState(ZH05A_TSUKAMI_FAILURE, STATELV_NORMAL); }
// There is no domino state of its own here; the mode falls back to waiting.
int CZH05AAI::Change_DominoMode() { return SetState(ZH05A_WAIT, STATELV_NORMAL); }
int CZH05AAI::Change_DeadMode() { return SetState(ZH05A_DEAD, STATELV_DEAD); }
int CZH05AAI::Change_Dead_bombMode() { return SetState(ZH05A_DEAD_BOMB, STATELV_DEAD); }
int CZH05AAI::Change_Dead_wallMode() { return SetState(ZH05A_DEAD_WALL, STATELV_DEAD); }

// ---- helpers --------------------------------------------------------------------------------

void CZH05AAI::AttackChoice() {
    // The order decides: a catch is asked for first, an attack permission only when no catch is
    // granted, and without a manager the result is the wait for the turn.
    if (LetsCatch() && pEnemyMgr && pEnemyMgr->GetDirectCatchPermission(this, 0, 0))
        SetMode(ENEMYMODE_CATCH);
    else if (pEnemyMgr && pEnemyMgr->GetAttackPermission(this, 0, 0))
        SetMode(ENEMYMODE_ATTACK);
    else
        SetMode(ENEMYMODE_ATTACK_WAIT);
}

void CZH05AAI::LetGo() {
    ReleaseCatch();
    EnemyMgr_CancelDirectCatch(this);
}

void CZH05AAI::StartLeap(float ahead, float frames) {
    // A leap motion without frames flies in one frame step rather than dividing by nothing.
    const float step = FrameRateMgr_GetDiffByVcntf();
    // The negated test also catches a length that is not a number. A length of 0 with a step of 1
    // becomes 1, and if the step is 0 too, 1 is used, so the divisions below have a positive
    // divisor.
    if (!(frames >= step) || frames <= 0.0f) frames = step > 0.0f ? step : 1.0f;
    // The base is raised by the root height before GetPos is read for the leap's velocity. The
    // hold takes this back in its Init, and the thrown-off fall ends by setting the base to the
    // floor.
    basePos.y += rootHeight;
    KfVectorQXGL eye = {0.0f, 0.0f, 0.0f, 1.0f}, target = {0.0f, 0.0f, 0.0f, 1.0f};
    if (pPlayerMgr) pPlayerMgr->GetPlayerPosition(&eye, 2, 1.0f, 0);
    CamCtrlMgr_GetCamTarget(&target);
    KfVectorQXGL view = {target.x - eye.x, target.y - eye.y, target.z - eye.z, 0.0f};
    // If the camera's target lies on the eye, the view stays zero and the leap aims at the eye
    // itself.
    if (KfGetVectorScalar(&view) > 0.0f) KfNormalizeVector(&view, &view);
    KfVectorQXGL aim = {eye.x + view.x * ahead, eye.y + view.y * ahead, eye.z + view.z * ahead, 1.0f};
    // Fly will drop the body by gravity * frames squared in all, so the aim is lifted by just that
    // much and the two cancel at the end. For 41 frames the lift is 84 / 3600 * 1681, about 39.2.
    aim.y += kLeapGravity * frames * frames;
    KfVectorQXGL at;
    GetPos(at);
    leapVel = {(aim.x - at.x) / frames, (aim.y - at.y) / frames, (aim.z - at.z) / frames, 0.0f};
    leaping = 1;
    // Fly takes its drop from fallTime, so the time must start at 0 for the lift above to fit.
    fallTime = 0.0f;
    // The flight crosses the stage without wall or floor tests. The attack turns them on again at
    // its strike and in its exit, the catch when the thrown-off body lands.
    wallTestOn = 0;
    floorTestOn = 0;
}

KfVectorQXGL CZH05AAI::Fly(float gravity) {
    const float step = FrameRateMgr_GetDiffByVcntf();
    const float t0 = fallTime;
    // Both ends of the step's time are needed for the drop, so the old time is kept before it
    // moves on. A caller that starts a new flight sets leapVel and clears fallTime first.
    fallTime += step;
    KfVectorQXGL p;
    GetPos(p);
    p.x += leapVel.x * step;
    p.y += leapVel.y * step - Gravity(t0, fallTime, gravity);
    p.z += leapVel.z * step;
    SetPosQuick(p);
    // This is the position asked for, not one read back after SetPosQuick.
    return p;
}

// ---- 301 waiting, 305 walking, 312 running, 306 backing off, 308 waiting for the turn -------

void CZH05AAI::ZH05A_WAIT_Init() { ChangeMotion(IdleMotion(), 1, 0.0f, 1.0f, kOwnBank, 1); }

void CZH05AAI::ZH05A_WAIT_Exec() {
    const int turned = TurnToInvertCamera(kTurnSpeed, 0);
    // No decision is taken until the turn is done and 1.5 times g_MotUnion_Hokan has passed, nor
    // during a special mode.
    if (stateTime < 1.5f * g_MotUnion_Hokan || !turned || EnemyMgr_IsNowSpecialMode()) return;
    const float d = GetDistance(), reach = GetAttackDist();
    // Three reasons to back off: outside the front cone and nearer than 70, nearer than the attack
    // band, or off the screen and nearer than 70.
    if ((!IsFrontCamera(kFrontCone, 0) && d < kFarDistance) || d < reach - kAttackSlack ||
        (!IsInScreen(1.0f) && d < kFarDistance)) {
        SetMode(ENEMYMODE_BACK);
        return;
    }
    if (d < reach)
        AttackChoice();
    else if (pEnemyMgr && pEnemyMgr->GetWalkPermission(this, WALKPERMISSION_FRONT, 1.0f))
        SetMode(ENEMYMODE_WALK);
}

void CZH05AAI::ZH05A_APPROACH_Init() {
    ChangeMotion(kMotionWalk, 1, RandomStart(), 1.0f, kOwnBank, 1);
    hajikiType = 2;
}

void CZH05AAI::ZH05A_RUN_Init() {
    // The run is the walk's motion at twice its rate.
    ChangeMotion(kMotionWalk, 0, RandomStart(), 2.0f, kOwnBank, 1);
    hajikiType = 3;
}

void CZH05AAI::ZH05A_APPROACH_Exit() {
    // The run and the back-off leave through here as well, so none of the three hands its speed or
    // hajikiType on to the next state.
    hajikiType = 1;
    m_current.speed = 0.0f;
}

void CZH05AAI::MoveExec(bool running) {
    TurnToPlayerForward(0, 0, 0.5f);
    const float d = GetDistance(), reach = GetAttackDist();
    if ((!IsFrontCamera(kFrontCone, 0) && !(d >= kFarDistance)) || d < reach - kAttackSlack) {
        SetMode(ENEMYMODE_BACK);
        return;
    }
    if (d < reach) {
        AttackChoice();
        return;
    }
    // The walk needs its permission anew on each frame and waits once it is refused. The run does
    // not ask, and goes on until it enters the band or has to back off.
    if (!running && !(pEnemyMgr && pEnemyMgr->GetWalkPermission(this, WALKPERMISSION_FRONT, 1.0f))) SetMode(ENEMYMODE_WAIT);
}

void CZH05AAI::ZH05A_BACKCAMERA_Init() {
    ChangeMotion(kMotionBack, 1, RandomStart(), unbranched ? 1.0f : 2.0f, kOwnBank, 1);
    hajikiType = 5;
}

void CZH05AAI::ZH05A_BACKCAMERA_Exec() {
    TurnToInvertCamera(kTurnSpeed, 0);
    if (AnyGrabUnderWay()) {
        SetMode(ENEMYMODE_WAIT);
        return;
    }
    if (stateTime < 2.0f * g_MotUnion_Hokan || !IsFrontCamera(kFrontCone, 0)) return;
    const float d = GetDistance(), reach = GetAttackDist();
    // Backing off ends once the distance is above reach - 3. In the band an attack is tried at
    // once; otherwise the walk takes over, and MoveExec makes the choice again, with the catch
    // included.
    if (!(d > reach - kAttackSlack)) return;
    if (d < reach && pEnemyMgr && pEnemyMgr->GetAttackPermission(this, 0, 0))
        SetMode(ENEMYMODE_ATTACK);
    else
        SetMode(ENEMYMODE_WALK);
}

void CZH05AAI::ZH05A_ATTACK_WAIT_Init() {
    ChangeMotion(IdleMotion(), 1, 0.0f, 1.0f, kOwnBank, 1);
    hajikiType = 4;
}

void CZH05AAI::ZH05A_ATTACK_WAIT_Exec() {
    // The wait for a turn gives up after 120 frames, or at once when a push-down, lynch or catch
    // is under way.
    if (AnyGrabUnderWay() || stateTime >= kAttackWaitFrames) {
        SetMode(ENEMYMODE_WAIT);
        return;
    }
    const float d = GetDistance(), reach = GetAttackDist();
    if (d < reach - kAttackSlack) {
        SetMode(ENEMYMODE_BACK);
        return;
    }
    if (d >= reach) return;
    // This asks in AttackChoice's order, but a refusal sets no mode, so the state and its 120
    // frames run on.
    if (LetsCatch() && pEnemyMgr && pEnemyMgr->GetDirectCatchPermission(this, 0, 0))
        SetMode(ENEMYMODE_CATCH);
    else if (pEnemyMgr && pEnemyMgr->GetAttackPermission(this, 0, 0))
        SetMode(ENEMYMODE_ATTACK);
}

// ---- 307 the leap attack --------------------------------------------------------------------

void CZH05AAI::ZH05A_ATTACK_Init() {
    // Two answers to GetNowPlayer matter: with 2, the variant is 0 or 2 and strikes one side; with
    // another value, or no player manager, it is 1 and strikes both.
    attackStep = pPlayerMgr && pPlayerMgr->GetNowPlayer(0) == 2 ? 2 * int(Kov4RandomI() % 2) : 1;
    ChangeMotion(kMotionAttackWindUp[attackStep], 1, 0.0f, 1.0f, kOwnBank, 1);
    m_current.loopCount = 1;
    TurnToPlayer(kTurnSpeed, 0);
    camWeight = kCameraWeightLeap;
    // The leap flag is also set by the catch leap, which does not clear it. Left at 1 here, it
    // would make Exec skip the wind-up and the call to StartLeap.
    strikeDone = leaping = 0;
    attacking = 1;
    hajikiType = 6;
    fallTime = 0.0f;
}

void CZH05AAI::ZH05A_ATTACK_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    if (!leaping) {
        if (!m_endThisFrame) return;
        ChangeMotion(kMotionAttackLeap[attackStep], 1, 0.0f, 1.0f, kOwnBank, 1);
        m_current.loopCount = 1;
        hitFrame = kAttackHitFrame[attackStep];
        // The flight is timed to the hit frame and not to the motion's length, so the body reaches
        // its aim, 10 in front of the camera, as the strike falls due.
        StartLeap(kLeapAhead, hitFrame);
        return;
    }
    if (!strikeDone) {
        if (GetFrameNo() < hitFrame) {
            Fly(kLeapGravity);
            return;
        }
        if (pEnemyMgr) pEnemyMgr->SetPlayerDamage(kAttackTarget[attackStep], kAttackKind[attackStep], this);
        attacking = 0;
        attackTimer = kAttackCoolDown;
        strikeDone = 1;
        // After the strike the body bounces back at a fifth of its speed: a z velocity of 1
        // becomes -0.2 a frame. The rise is dropped, so it falls from rest.
        leapVel.x *= kLeapBounce;
        leapVel.z *= kLeapBounce;
        leapVel.y = 0.0f;
        wallTestOn = floorTestOn = 1;
        // The fall starts its own time. Going on from 41, the first step of 1 would drop 83 times
        // the gravity (42 squared less 41 squared) instead of once.
        fallTime = 0.0f;
        return;
    }
    const float floor = GetFloorHeight(0);
    const KfVectorQXGL p = Fly(g_ZakoBase_Bomb_Grav / 3600.0f);
    // The height is compared with the floor read before this step's flight; within 1.2 of it
    // counts as landed.
    if (p.y <= floor + kStrikeLanding) SetMode(ENEMYMODE_BACK);
}

void CZH05AAI::ZH05A_ATTACK_Exit() {
    camWeight = 1.0f;
    attacking = 0;
    hajikiType = 1;
    // An attack broken off in mid-leap has not reached the lines that turn the tests on and start
    // the cool-down, so both are repeated here.
    floorTestOn = wallTestOn = 1;
    attackTimer = kAttackCoolDown;
}

// ---- 309 the catch leap, 310 the hold, 311 thrown off ---------------------------------------

void CZH05AAI::ZH05A_TSUKAMI_JUMP_Init() {
    attackStep = 0;
    ChangeMotion(kMotionCatchWindUp, 1, 0.0f, 1.0f, kOwnBank, 1);
    camWeight = kCameraWeightLeap;
    strikeDone = 0;
}

void CZH05AAI::ZH05A_TSUKAMI_JUMP_Exec() {
    if (attackStep == 0) {
        if (!m_endThisFrame) return;
        ChangeMotion(kMotionCatchLeap, 0, 0.0f, 1.0f, kOwnBank, 1);
        m_current.loopCount = 1;
        // The length is read after ChangeMotion, so it is the leap motion's and not the wind-up's.
        StartLeap(kCatchAhead, GetNowFrameLength());
        attackStep = 1;
        return;
    }
    if (!strikeDone && GetFrameNo() > kCatchArmourFrame) {
        // strikeDone serves here as a latch: past frame 9 the two kill flags are set once and not
        // on each later frame.
        strikeDone = 1;
        noKillByPart = 1;
        noKill = 0;
    }
    // The frame the motion ends in flies too: a leap of T frames takes T steps to its aim.
    Fly(kLeapGravity);
    if (!m_endThisFrame) return;
    // The leap has arrived, but the hold still needs the manager's permission; refused, the zombie
    // gives up the catch and is thrown off.
    if (EnemyMgr_GetCatchPermission(this)) {
        SetState(ZH05A_TSUKAMI, STATELV_NORMAL);
        return;
    }
    LetGo();
    SetMode(ENEMYMODE_CATCH_FAILURE);
}

void CZH05AAI::ZH05A_TSUKAMI_JUMP_Exit() {
    camWeight = 1.0f;
    // The hold takes the catch over; on the way to another state, such as a death in mid-leap, it
    // is let go here.
    if (nextState != ZH05A_TSUKAMI) LetGo();
    noKillByPart = noKill = 0;
}

void CZH05AAI::ZH05A_TSUKAMI_Init() {
    attackStep = 1;
    ChangeMotion(kMotionHold, 0, 0.0f, 1.0f, kOwnBank, 1);
    m_current.loopCount = 1;
    // Takes back the root height that StartLeap added.
    basePos.y -= rootHeight;
    hajikiType = 8;
    // The leap used this flag for its own latch, so it must be cleared or the hold's strike would
    // not fall.
    strikeDone = 0;
    noKill = 0;
    noKillByPart = 1;
}

void CZH05AAI::ZH05A_TSUKAMI_Exec() {
    if (attackStep == 1) {
        if (!m_endThisFrame) return;
        ChangeMotion(kMotionStrike, 0, 0.0f, 1.0f, kOwnBank, 1);
        m_current.loopCount = 1;
        attackStep = 2;
        return;
    }
    // The test is >= because a frame step can jump over 83, and strikeDone keeps the damage to one
    // blow.
    if (!strikeDone && GetFrameNo() >= kHoldStrikeFrame) {
        if (pEnemyMgr) pEnemyMgr->SetPlayerDamage(2, kHoldStrikeKind, this);
        ReleaseCatch();
        strikeDone = 1;
    }
    if (m_endThisFrame) SetMode(ENEMYMODE_CATCH_FAILURE);
}

void CZH05AAI::ZH05A_TSUKAMI_Exit() {
    noKillByPart = noKill = 0;
    // Repeated for a hold that ends before its strike, when the catch is still kept.
    ReleaseCatch();
    hajikiType = 1;
}

void CZH05AAI::ZH05A_TSUKAMI_FAILURE_Init() {
    dominoFlag = 1;
    attackStep = 0;
    ChangeMotion(kMotionThrownOff, 0, 0.0f, 1.0f, kOwnBank, 1);
    m_current.loopCount = 1;
    hajikiType = 3;
}

void CZH05AAI::ZH05A_TSUKAMI_FAILURE_Exec() {
    if (attackStep == 0) {
        if (!m_endThisFrame) return;
        ChangeMotion(kMotionFallBack, 0, 0.0f, 1.0f, kOwnBank, 1);
        m_current.loopCount = 1;
        attackStep = 1;
        // leapVel still holds the catch leap's velocity, as the hold does not write it. It is
        // turned round at 0.7: 0.5 becomes -0.35 a frame.
        leapVel.x *= kThrownOffBounce;
        leapVel.z *= kThrownOffBounce;
        leapVel.y = 0.0f;
        fallTime = 0.0f;
        basePos.y += rootHeight;
        return;
    }
    if (attackStep == 1) {
        const float floor = GetFloorHeight(0);
        const KfVectorQXGL p = Fly(g_ZakoBase_Bomb_Grav / 3600.0f);
        if (p.y > floor + kFallLanding) return;
        ChangeMotion(kMotionFallLanding, 0, 0.0f, 1.0f, kOwnBank, 1);
        m_current.loopCount = 1;
        attackStep = 2;
        // The flight ends up to 0.6958 above the floor; the base is now put on the floor itself
        // for the landing motion.
        basePos.y = floor;
        // The leap turned both collisions off; on the ground again it keeps to the floor.
        wallTestOn = floorTestOn = 1;
        return;
    }
    if (m_endThisFrame) SetMode(ENEMYMODE_WAIT);
}

void CZH05AAI::EndThrownOff() {
    // Shared with the exit of the scripted blow-off. The cool time of 90 starts as the flag falls.
    dominoFlag = 0;
    dominoCoolTime = kDominoImmunity;
    hajikiType = 1;
}

// ---- 316 out of its hiding place ------------------------------------------------------------

void CZH05AAI::ZH05A_APPEAR_SEMAITOKO_Init() {
    ChangeMotion(kMotionWalk, 0, RandomStart(), 2.0f, kOwnBank, 1);
    hajikiType = 8;
    // Both tests stay off until the exit, so walls and floor do not hold it back on its way out.
    floorTestOn = wallTestOn = 0;
}

void CZH05AAI::ZH05A_APPEAR_SEMAITOKO_Exec() {
    TurnToPlayerForward(0, 0, 0.5f);
    if (stateTime >= waitTime) SetMode(ENEMYMODE_WALK);
}

void CZH05AAI::ZH05A_APPEAR_SEMAITOKO_Exit() {
    hajikiType = 1;
    floorTestOn = wallTestOn = 1;
}
