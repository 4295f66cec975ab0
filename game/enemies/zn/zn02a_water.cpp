// The water zombie in the water (standing, wading in and back, waiting for its turn and the long
// strike that throws up two splashes, in the fixed band [45, 47)) and its entrances: surfacing with
// a splash, rising out of the water, appearing in front of or beside the camera, jumping and
// climbing out of a dustbox, and riding a steel frame until it runs off it.
#include "game/core/game_math.h"
#include "game/core/sound_mgr.h"
#include "game/enemies/zn/internal/zn02a_parts.h"
#include "game/enemies/zn/internal/zn_shared.h"
#include "game/enemies/zn/zn02a.h"
#include "game/enemy/enemy_mgr.h"

using namespace zn02a;

namespace {

// Both are frames of the same strike motion, and the second splash also needs the hit to have been
// dealt.
constexpr float kWaterHitFrame = 103.0f, kSecondSplashFrame = 130.0f;
// Odds for a zombie left out of reach while waiting for its turn. With even draws it leaves on one
// update in 30, then walks in one time in three: 1 in 90 to walk and 2 in 90 to back off per
// update.
constexpr int kLeaveOneIn = 30, kWalkOneIn = 3;
// These belong to two motions: the hit to the jump out of the dustbox, the cue to the climb after
// it.
constexpr float kDustboxHitFrame = 91.0f, kDustboxCueFrame = 85.0f;
constexpr int kDustboxDamageKind = 3;
// The steel frame's run leaves along this yaw.
constexpr int kSteelFrameYaw = 0xc000;

bool AttackGranted(CEnemyBase* e) { return pEnemyMgr && pEnemyMgr->GetAttackPermission(e, 0, 0); }

// The motion and splash of each surfacing (wait, walk 1, walk 2), and of each rise (front, left,
// right); the appearances beside the camera rise without a splash.
struct Entrance {
    // A trunk of -1 means none. Rise_Init then leaves out the sound as well as the splash.
    int motion, trunk;
};
// Surface_Init indexes this by the state's offset modulo 3, so the order has to match the order of
// the surfacing states.
constexpr Entrance kSurface[3] = {{kMotionSurfaceWait, kTrunkSurfaceWait},
                                  {kMotionSurfaceWalk1, kTrunkSurfaceWalk1},
                                  {kMotionSurfaceWalk2, kTrunkSurfaceWalk2}};

// The default covers ZN02A_APPEAR_RIGHT, and would also take any other state passed in.
Entrance RiseOf(int state) {
    switch (state) {
        case ZN02A_APPEAR_WATER_FRONT: return {kMotionRiseFront, kTrunkRiseFront};
        case ZN02A_APPEAR_WATER_LEFT: return {kMotionRiseLeft, kTrunkRiseLeft};
        case ZN02A_APPEAR_WATER_RIGHT: return {kMotionRiseRight, kTrunkRiseRight};
        case ZN02A_APPEAR_LEFT: return {kMotionRiseLeft, -1};
        default: return {kMotionRiseRight, -1};
    }
}

}  // namespace

// Puts back the camera weight and hajikiType that the water states set. m_bInWater is left as it
// is.
void CZN02AAI::WaterExit() {
    camWeight = 1.0f;
    hajikiType = kMoveDefault;
}

// Strikes only if the delay is over, the zombie is in the attack cone and the manager agrees,
// asked in that order. Any failure leads to the attack wait, which tries again on later updates.
void CZN02AAI::WaterAttackDecision() {
    const bool attack = !(m_fAttackWait > 0.0f) && IsFrontCamera(kAttackCone, 0) && AttackGranted(this);
    SetMode(attack ? ENEMYMODE_ATTACK : ENEMYMODE_ATTACK_WAIT);
}

// ---- 170 standing in the water, 171 wading in, 174 wading back ----------------------------------

void CZN02AAI::ZN02A_WAIT_WATER_Init() {
    camWeight = kWaterCamWeight;
    ChooseIdleMotion();
    m_bInWater = 1;
}

void CZN02AAI::ZN02A_WAIT_WATER_Exec() {
    const int aligned = TurnToInvertCamera(kTurnSpeed, 0);
    // One blend length is enough here before it may decide, where the wait on land takes three.
    if (stateTime < g_MotUnion_Hokan || aligned != 1 || EnemyMgr_IsNowSpecialMode()) return;
    const float d = GetDistance();
    // At 44.9 it backs off, from 45 up to just under 47 it decides on the strike, and from 47 it
    // asks to walk.
    if ((!IsFrontCamera(kFrontCone, 0) && !(d >= kBackOffDistance)) || d < kWaterNear) {
        SetMode(ENEMYMODE_BACK);
    } else if (d >= kWaterFar) {
        // When refused it simply stays in this state, so the idle motion and the state time run
        // on.
        if (WalkGranted()) SetMode(ENEMYMODE_WALK);
    } else {
        WaterAttackDecision();
    }
}

void CZN02AAI::ZN02A_APPROACH_WATER_Init() {
    StartMotion(kMotionWade, 1, 0.0f, 1.0f, kOwnBank);
    camWeight = kWaterCamWeight;
    m_bInWater = 1;
    thirdFlag = 0;
    hajikiType = kMoveApproach;
}

void CZN02AAI::ZN02A_APPROACH_WATER_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    const float d = GetDistance();
    if ((!IsFrontCamera(kFrontCone, 0) && !(d >= kBackOffDistance)) || d < kWaterNear) {
        SetMode(ENEMYMODE_BACK);
    } else if (d >= kWaterFar) {
        // Asked on every update out of reach, so losing the permission stops the wade at once.
        if (!WalkGranted()) SetMode(ENEMYMODE_WAIT);
    } else {
        WaterAttackDecision();
    }
}

void CZN02AAI::ZN02A_BACKCAMERA_WATER_Init() {
    camWeight = kWaterCamWeight;
    m_bInWater = 1;
    // The wade played backwards.
    StartMotion(kMotionWade, 1, Kov4RandomF() * kRandomStartSpread, -1.0f, kOwnBank);
    hajikiType = kMoveBack;
}

// Backs off until the distance allows something else. At kWaterNear or less it keeps backing, and
// above that it may strike. Beyond kWaterBackFar it wades in again once two blend lengths have
// passed and it is in the front cone.
void CZN02AAI::ZN02A_BACKCAMERA_WATER_Exec() {
    TurnToInvertCamera(kTurnSpeed, 0);
    if (zn::PlayerBusy()) {
        SetMode(ENEMYMODE_WAIT);
        return;
    }
    const float d = GetDistance();
    if (d > kWaterBackFar) {
        if (stateTime >= 2.0f * g_MotUnion_Hokan && IsFrontCamera(kFrontCone, 0)) {
            SetMode(ENEMYMODE_WALK);
            return;
        }
    } else if (d <= kWaterNear) {
        return;
    }
    // Reached from beyond kWaterBackFar too, while the time for wading in has not yet passed. The
    // cone here is kFrontCone, not the kAttackCone that WaterAttackDecision uses.
    if (IsFrontCamera(kFrontCone, 0) && !(m_fAttackWait > 0.0f) && AttackGranted(this)) SetMode(ENEMYMODE_ATTACK);
}

// ---- 172 waiting for the turn in the water ------------------------------------------------------

void CZN02AAI::ZN02A_ATTACK_WAIT_WATER_Init() {
    // Unlike the attack wait on land, no new delay is drawn, so the one from
    // ZN02A_ATTACK_WATER_Exit still counts.
    ChooseIdleMotion();
    camWeight = kWaterCamWeight;
    hajikiType = kMoveAttackWait;
    m_bInWater = 1;
}

void CZN02AAI::ZN02A_ATTACK_WAIT_WATER_Exec() {
    TurnToInvertCamera(kTurnSpeed, 0);
    if (zn::PlayerBusy() || stateTime >= kAttackWaitLimit) {
        SetMode(ENEMYMODE_WAIT);
        return;
    }
    const float d = GetDistance();
    if (d < kWaterNear) {
        SetMode(ENEMYMODE_BACK);
    } else if (d < kWaterFar) {
        // Out of the front cone it backs off. Inside it but outside the attack cone, still delayed
        // or refused, it holds its place and tries again.
        if (!IsFrontCamera(kFrontCone, 0))
            SetMode(ENEMYMODE_BACK);
        else if (!(m_fAttackWait > 0.0f) && IsFrontCamera(kAttackCone, 0) && AttackGranted(this))
            SetMode(ENEMYMODE_ATTACK);
    } else if (Kov4RandomI() % kLeaveOneIn == 0) {
        SetMode(Kov4RandomI() % kWalkOneIn == 0 && d > kWaterNear ? ENEMYMODE_WALK : ENEMYMODE_BACK);
    }
}

// ---- 173 the strike from the water --------------------------------------------------------------

void CZN02AAI::ZN02A_ATTACK_WATER_Init() {
    StartMotion(kMotionWaterAttack, 1, 0.0f, 1.0f, kOwnBank);
    TurnToPlayer(kTurnSpeed, 0);
    camWeight = kAttackCamWeight;
    attacking = 1;
    StartSplash(kTrunkWaterAttack);
    // doneFlag guards the hit and thirdFlag the second splash. Both must start at 0, or the strike
    // would skip that step.
    doneFlag = thirdFlag = 0;
    SoundMgr_SePlay(kCueSplash, 1.0f);
    m_bInWater = 1;
    hajikiType = kMoveAttack;
}

void CZN02AAI::ZN02A_ATTACK_WATER_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    const float frame = GetFrameNo();
    if (!doneFlag && frame >= kWaterHitFrame) {
        EnemyMgr_SetPlayerDamage(kReachAttack, kDamageKind, this);
        attacking = 0;
        attackTimer = kAttackCoolDown;
        doneFlag = 1;
    }
    // The hit comes first. If one update goes from frame 102 to 131, the block above sets doneFlag
    // and the splash follows in the same update. thirdFlag is set before the splash is tried, so a
    // failed start is not repeated.
    if (doneFlag && !thirdFlag && frame >= kSecondSplashFrame) {
        thirdFlag = 1;
        // The second splash rises at the surface below the zombie.
        if (StartSplash(kTrunkWaterAttack2)) {
            // Element 13 is the height in a column-major matrix. The splash thus keeps the
            // zombie's place and rotation and takes only its height from the water.
            drawMatrix[13] = waterHeight;
            m_SplashMatrix = drawMatrix;
        }
    }
    if (m_endWithinBlend) SetMode(ENEMYMODE_WALK);
}

// Clears attacking and starts the cool-down even if the strike was broken off before frame 103.
// The attack pattern is not drawn again here, as it is after an attack on land.
void CZN02AAI::ZN02A_ATTACK_WATER_Exit() {
    camWeight = 1.0f;
    attacking = 0;
    attackTimer = kAttackCoolDown;
    hajikiType = kMoveDefault;
    m_fAttackWait = Kov4RandomF() * kAttackDelayAfter;
}

// ---- 183-188 surfacing --------------------------------------------------------------------------

void CZN02AAI::Surface_Init() {
    // During Init the new state is in nextState, while Surface_Exec finds it in state. An offset
    // of 4 gives entry 1, the first walk, just as an offset of 1 does.
    const int k = (nextState - ZN02A_APPEAR_SURFACE_WAIT) % 3;
    if (nextState >= ZN02A_APPEAR_SURFACE_WAIT_NEAR) {
        m_bNearSurface = 1;
        // The near variants fix the pattern at 0, the claw in the land states.
        m_nAttackPattern = 0;
    }
    StartMotion(kSurface[k].motion, 1, 0.0f, 1.0f, kOwnBank);
    StartSplash(kSurface[k].trunk);
    SoundMgr_SePlay(kCueSplash, 1.0f);
    noKillByPart = 1;
    noKill = 0;
    hajikiType = kMoveStill;
}

void CZN02AAI::Surface_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    if (!m_endWithinBlend) return;
    // Offsets 0 and 3 are the waiting entrances, and the others go straight on to walking.
    const bool waits = (state - ZN02A_APPEAR_SURFACE_WAIT) % 3 == 0;
    SetMode(waits ? ENEMYMODE_WAIT : ENEMYMODE_WALK);
}

void CZN02AAI::Surface_Exit() {
    hajikiType = kMoveDefault;
    noKillByPart = noKill = 0;
}

// ---- 189-194 rising out of the water, appearing beside the camera -------------------------------

void CZN02AAI::Rise_Init() {
    const Entrance e = RiseOf(nextState);
    StartMotion(e.motion, 1, 0.0f, 1.0f, kOwnBank);
    if (e.trunk >= 0) {
        StartSplash(e.trunk);
        SoundMgr_SePlay(kCueSplash, 1.0f);
    }
    noKill = 0;
    noKillByPart = 1;
    // Floor and wall tests stay off for the whole rise. Rise_Exit has to turn them on again,
    // whatever ends the state.
    floorTestOn = wallTestOn = 0;
    hajikiType = kMoveStill;
}

// The way in decides what follows: the front rise waits, the two appearances beside the camera
// run, and the two side rises out of the water walk.
void CZN02AAI::Rise_Exec() {
    if (!m_endWithinBlend) return;
    if (state == ZN02A_APPEAR_WATER_FRONT)
        SetMode(ENEMYMODE_WAIT);
    else if (state == ZN02A_APPEAR_LEFT || state == ZN02A_APPEAR_RIGHT)
        SetMode(ENEMYMODE_RUN);
    else
        SetMode(ENEMYMODE_WALK);
}

void CZN02AAI::Rise_Exit() {
    noKillByPart = noKill = 0;
    hajikiType = kMoveDefault;
    floorTestOn = wallTestOn = 1;
}

void CZN02AAI::ZN02A_APPEAR_FRONT_Init() {
    StartMotion(kMotionRiseFront, 1, 0.0f, 1.0f, kOwnBank);
    noKillByPart = 1;
    doneFlag = 0;
    hajikiType = kMoveStill;
    noKill = 0;
    floorTestOn = wallTestOn = 0;
    // Without a run delay it plays at once.
    secondFlag = waitTime > 0.0f ? 0 : 1;
}

// With waitTime 30 the motion starts, freezes once state time has left 0, goes on at 30 and ends
// in a run. With waitTime 0, secondFlag is already 1, so the freeze is skipped and the first
// update sets doneFlag.
void CZN02AAI::ZN02A_APPEAR_FRONT_Exec() {
    if (!secondFlag) {
        if (!(stateTime > 0.0f)) return;
        Freeze();
        secondFlag = 1;
    }
    // The end of the motion counts only after the release, so a frozen zombie cannot run off
    // early.
    if (doneFlag) {
        if (m_endWithinBlend) SetMode(ENEMYMODE_RUN);
    } else if (stateTime >= waitTime) {
        m_paused = 0;
        doneFlag = 1;
    }
}

// ---- 195, 196 the steel frame -------------------------------------------------------------------

void CZN02AAI::ZN02A_TEKKOTSU_Init() {
    PlainIdleMotion();
    hajikiType = kMoveStill;
    damageReaction = 0;
}

void CZN02AAI::ZN02A_TEKKOTSU_Exec() {
    TurnToPlayer(kTurnSpeed, 0);
    // Leaves only when the mount has arrived and no mountEndTime is set. The fixed yaw then
    // replaces the facing the turn above has built up.
    if (mountReached && !(mountEndTime > 0.0f)) {
        rot.y = kSteelFrameYaw;
        SetMode(ENEMYMODE_RUN);
    }
}

void CZN02AAI::ZN02A_TEKKOTSU_Exit() {
    hajikiType = kMoveDefault;
    damageReaction = 1;
}

void CZN02AAI::ZN02A_TEKKOTSU_RUN_Init() {
    const int m = Kov4RandomI() % 2 == 1 ? kMotionRunA : kMotionRunB;
    StartMotion(m, 1, Kov4RandomF() * kRandomStartSpread, 1.0f, kOwnBank);
    hajikiType = kMoveStill;
    // Only the floor test goes off on the frame, and the wall test is left alone. The Exit turns
    // the floor test on again.
    floorTestOn = 0;
    damageReaction = 0;
}

// A mountEndTime above 0 sends it to wait instead of running off. Otherwise it runs in place on
// the mount for waitTime and then gets off.
void CZN02AAI::ZN02A_TEKKOTSU_RUN_Exec() {
    if (mountEndTime > 0.0f) {
        SetMode(ENEMYMODE_WAIT);
    } else if (stateTime >= waitTime) {
        // Off the frame, the run goes on as the ordinary run.
        MountAlight();
        SetMode(ENEMYMODE_RUN);
    }
}

void CZN02AAI::ZN02A_TEKKOTSU_RUN_Exit() {
    floorTestOn = 1;
    hajikiType = kMoveDefault;
    damageReaction = 1;
}

// ---- 197, 198 out of a dustbox ------------------------------------------------------------------

void CZN02AAI::DustboxFreeze() {
    if (!(waitTime > 0.0f)) return;
    if (stateTime >= waitTime) {
        m_paused = 0;
        // Zeroing the time makes each later call return at once. The climb calls this helper too
        // and would otherwise freeze for the same delay again.
        waitTime = 0.0f;
    } else if (!m_paused) {
        Freeze();
    }
}

void CZN02AAI::ZN02A_APPEAR_DUSTBOX_Init() {
    StartMotion(kMotionDustboxJump, 1, 0.0f, 1.0f, kOwnBank);
    hajikiType = kMoveStill;
    damageReaction = 0;
    floorTestOn = wallTestOn = 0;
    doneFlag = 0;
}

void CZN02AAI::ZN02A_APPEAR_DUSTBOX_Exec() {
    DustboxFreeze();
    if (!doneFlag && GetFrameNo() >= kDustboxHitFrame) {
        EnemyMgr_SetPlayerDamage(kBothPlayers, kDustboxDamageKind, this);
        doneFlag = 1;
    }
    // Goes to the climb by state, not by mode, since the climb is the second half of the same
    // entrance.
    if (m_endWithinBlend) SetState(ZN02A_APPEAR_DUSTBOX_WALK, STATELV_NORMAL);
}

void CZN02AAI::ZN02A_APPEAR_DUSTBOX_Exit() {
    hajikiType = kMoveDefault;
    // The climb's Init turns both tests off again, so they are on for the climb only if this Exit
    // ran after it; keep Exit before Init.
    floorTestOn = wallTestOn = 1;
    damageReaction = 1;
}

void CZN02AAI::ZN02A_APPEAR_DUSTBOX_WALK_Init() {
    StartMotion(kMotionDustboxClimb, 1, 0.0f, 1.0f, kOwnBank);
    noKillByPart = 1;
    noKill = 0;
    thirdFlag = 0;
    hajikiType = kMoveStill;
    floorTestOn = wallTestOn = 0;
}

void CZN02AAI::ZN02A_APPEAR_DUSTBOX_WALK_Exec() {
    DustboxFreeze();
    // thirdFlag keeps the cue to one play, on the first update at or past frame 85.
    if (!thirdFlag && GetFrameNo() >= kDustboxCueFrame) {
        SoundMgr_SePlay(kCueDustbox, 1.0f);
        thirdFlag = 1;
    }
    if (m_endWithinBlend) SetMode(ENEMYMODE_WALK);
}
