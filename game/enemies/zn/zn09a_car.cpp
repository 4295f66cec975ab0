// The side-stepping zombie in the car scenes: the car rider runs to the players' car, jumps on,
// climbs to a seat and attacks the players from it until it is told to get off; the enemy-car
// zombie stands on an enemy vehicle and attacks when the script says so.
#include "game/enemies/zn/zn09a.h"

#include "game/combat/player_mgr.h"
#include "game/core/game_math.h"
#include "game/core/sound_mgr.h"
#include "game/stage/article_mgr.h"
#include "game/stage/mount_obj.h"

namespace {

// Takes a car rider from the ground to a seat and serves the enemy-car scenes, meeting the shared
// decision in SetNextMode at each end. Boarding is a chain of jump, climb and settle; once it is
// done, SetNextMode sees `riding` and alternatives on the car replace those on the ground. While
// aboard, positions are kept in the car's frame through mountPos. The enemy-car states instead set
// m_enemyCarMode, which makes SetNextMode return to the standing state after each attack.
constexpr int kCarArticleId = 276;
constexpr int kCarMessageShake = 12, kCarMessageGlass = 15;
constexpr int kBoardingCue = 0x6000a;
constexpr float kBoardingDistance = 30.0f;
constexpr int kSharedBank = 210;
constexpr float kCoolDown = 120.0f;
constexpr float kCamWeightCar = 1000.0f;
constexpr int kHajikiAttack = 6, kHajikiNormal = 1;

const SMotionParam kJumpOn = {kSharedBank, 27, 1, 0.0f, 1.0f, 0, 1};
const SMotionParam kClimb = {kSharedBank, 28, 0, 0.0f, 1.0f, 0, 1};
const SMotionParam kSettle = {kSharedBank, 29, 0, 0.0f, 1.0f, 0, 1};
const SMotionParam kCarWait = {kSharedBank, 235, 1, 0.0f, 1.0f, 0, 0};
const SMotionParam kGetOff = {kSharedBank, 196, 1, 0.0f, 1.0f, 0, 0};

}  // namespace

int CZN09AAI::CarCanRide() {
    // The negated test also refuses a distance that is not a number.
    if (!(GetDistance() <= kBoardingDistance)) return 0;
    CMountObj* car = ArticleMgr_GetMountObject(kCarArticleId);
    // A missing car or one that already carries someone gives 0, and SetNextMode then goes on with
    // the ground decision.
    return car && car->RideGetNum() <= 0 ? 1 : 0;
}

void CZN09AAI::CarRideOn() { MountRideRequest(kCarArticleId, 0, 0); }

void CZN09AAI::CarRideOnReal() {
    // Kept apart from CarRideOn: the ride is requested as boarding begins, but the shake, the
    // glass and the sound wait until the zombie settles in its seat.
    ArticleMgr_MessageArticleFromID(kCarArticleId, kCarMessageShake, 0);
    ArticleMgr_MessageArticleFromID(kCarArticleId, kCarMessageGlass, 0);
    SoundMgr_SePlay(kBoardingCue, 1.0f);
}

void CZN09AAI::Car_SetNextAttackPattern() {
    static const SZakoAttackInfo rows[2] = {
        {{kSharedBank, 89, 1, 0.0f, 1.0f, 1, 0}, 87.0f, 16, 20.0f},
        {{kSharedBank, 90, 1, 0.0f, 1.0f, 1, 0}, 62.0f, 16, 20.0f},
    };
    // Row 0 serves player 0 and also the case without a player manager; with both playing, the low
    // random bit picks the row. The row's motion number matters later, when AttackEnd_Init chooses
    // its target by it.
    int row = 0;
    const int now = pPlayerMgr ? pPlayerMgr->GetNowPlayer(0) : 0;
    if (now == 1)
        row = 1;
    else if (now == 2)
        row = int(Kov4RandomI() & 1u);
    m_attackInfo = rows[row];
}

// ---- 274 boarding, 275 waiting on the car, 276 getting off ----------------------------------

void CZN09AAI::ZN09A_CAR_RIDE_Init() {
    CarRideOn();
    m_state.RequestNow("CZN09AAI::CarRideStart", &CZN09AAI::CarRideStart_Init, &CZN09AAI::CarRideStart_Exec,
                       &CZN09AAI::CarRideStart_Exit);
}

void CZN09AAI::ZN09A_CAR_RIDE_Exec() {
    if (m_state.Update()) SetNextMode();
}

void CZN09AAI::CarRideStart_Init() { ChangeMotion2(kJumpOn); }

void CZN09AAI::CarRideStart_Exec() {
    if (m_endThisFrame && m_state.m_next.level <= STATELV_NORMAL)
        m_state.Request("CZN09AAI::CarRideLoop", &CZN09AAI::CarRideLoop_Init, &CZN09AAI::CarRideLoop_Exec,
                        &CZN09AAI::CarRideLoop_Exit);
}

void CZN09AAI::CarRideLoop_Init() {
    ChangeMotion2(kClimb);
    // Taken at the start of the climb, so the move begins wherever the jump left the zombie on the
    // car.
    m_startPos = mountPos;
    const float* seat = m_pDefaultInfo->seat;
    m_targetPos = {seat[0], seat[1], seat[2], 1.0f};
}

void CZN09AAI::CarRideLoop_Exec() {
    // Interpolating in the car's frame keeps the climb right while the car moves. From a height of
    // 0 to the seat's 8.68, a progress of 0.5 gives 4.34.
    const float f = GetFramePer();
    mountPos.x = m_startPos.x + (m_targetPos.x - m_startPos.x) * f;
    mountPos.y = m_startPos.y + (m_targetPos.y - m_startPos.y) * f;
    mountPos.z = m_startPos.z + (m_targetPos.z - m_startPos.z) * f;
    if (m_endThisFrame && m_state.m_next.level <= STATELV_NORMAL)
        m_state.Request("CZN09AAI::CarRideEnd", &CZN09AAI::CarRideEnd_Init, &CZN09AAI::CarRideEnd_Exec,
                        &CZN09AAI::CarRideEnd_Exit);
}

void CZN09AAI::CarRideEnd_Init() {
    ChangeMotion2(kSettle);
    // Boarding has no Exit work, so this weight carries over into the attack or the wait that
    // follows.
    camWeight = kCamWeightCar;
    CarRideOnReal();
}

void CZN09AAI::CarRideEnd_Exec() {
    if (m_endWithinBlend) m_state.End();
}

void CZN09AAI::ZN09A_CAR_WAIT_Init() {
    ChangeMotion2(kCarWait);
    // Between 60 and 120 frames; a random value of 0.5 gives 90.
    m_waitTime = DrawTime(m_pDefaultInfo->carWaitTime);
    camWeight = kCamWeightCar;
}

void CZN09AAI::ZN09A_CAR_WAIT_Exec() {
    // Once the time is up, the decision is asked for every frame until a request takes the zombie
    // out of this state.
    if (m_waitTime < stateTime) SetNextMode();
}

void CZN09AAI::ZN09A_CAR_ALIGHT_Init() { ChangeMotion2(kGetOff); }

void CZN09AAI::ZN09A_CAR_ALIGHT_Exec() {
    m_state.Update();
    // Getting off ends in Vanish, not in SetNextMode, so the zombie does not go back to fighting
    // on the ground.
    if (m_endThisFrame) Vanish();
}

void CZN09AAI::ZN09A_CAR_ALIGHT_Exit() {
    MountAlight();
    m_state.End();
}

// ---- 272 on the enemy car, 273 attacking from it --------------------------------------------

void CZN09AAI::ZN09A_ENEMY_CAR_APPEAR_Init() {
    ChangeMotion2(kCarWait);
    // From here on SetNextMode asks only for this state, whose Exec does nothing, so the zombie
    // stands until something else requests the attack.
    m_enemyCarMode = 1;
}

void CZN09AAI::ZN09A_ENEMY_CAR_ATTACK_Init() {
    static const SZakoAttackInfo attackInfo = {{kSharedBank, 90, 1, 0.0f, 1.0f, 1, 0}, 62.0f, 16, 20.0f};
    // Must be set before the chain starts, because AttackStart_Init plays the motion from
    // m_attackInfo.
    m_attackInfo = attackInfo;
    camWeight = kCamWeightCar;
    hajikiType = kHajikiAttack;
    attacking = 1;
    m_state.RequestNow("CZN09AAI::AttackStart", &CZN09AAI::AttackStart_Init, &CZN09AAI::AttackStart_Exec,
                       &CZN09AAI::AttackStart_Exit);
    // Set here too, so an attack that did not come from the standing state still ends in it.
    m_enemyCarMode = 1;
}

void CZN09AAI::ZN09A_ENEMY_CAR_ATTACK_Exec() {
    TurnToPlayer(m_pDefaultInfo->turnSpeed, 0);
    if (m_state.Update()) SetNextMode();
}

void CZN09AAI::ZN09A_ENEMY_CAR_ATTACK_Exit() {
    attacking = 0;
    // Repeats what AttackEnd_Init does, for an attack broken off before its hit frame.
    attackTimer = kCoolDown;
    hajikiType = kHajikiNormal;
}
