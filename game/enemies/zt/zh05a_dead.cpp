// The leaping zombie's hits and deaths: the additive flinch and the run it may start, every kill
// a flight through the air that lands or splats against a wall or the screen, and the scripted
// branch of the one zombie that is blown off the player it held.
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/core/sound_mgr.h"
#include "game/enemies/zt/zh05a.h"
#include "game/enemy/enemy_mgr.h"

namespace {

constexpr int kSpawnIdBranch = 164;
constexpr int kMotionBranchA = 8, kMotionBranchB = 10;
constexpr int kMotionFallBack = 21, kMotionFallLanding = 22;
constexpr int kMotionFlinch = 26, kMotionFlinchA = 27, kMotionFlinchB = 28;
// The death flights and their landings (the next entry) by variant, with the height above the
// floor at which each lands.
constexpr int kMotionFlight[4] = {32, 34, 36, 38};
constexpr float kLandingMargin[4] = {4.8343f, 0.6522f, 6.3845f, 1.3183f};
constexpr float kHighAboveFloor = 2.4f;
constexpr float kBlastScale = 1.3f, kBlastLift = 1.25f;
constexpr float kFlightFrames = 150.0f, kSplatFrames = 120.0f;
constexpr float kCameraSplat = 12.5f;
constexpr float kWallRebound = 0.12f, kDropStart = 12.0f;
constexpr int kSquashCue = 76537, kSquashCues = 5;
constexpr float kBranchFrames = 187.0f;
constexpr float kBranchFlight = 0.225f, kBranchBounce = -0.7f;
constexpr float kBranchFloor = -42.0f, kFallLanding = 0.6958f;

// The same difference of squares as in the leap, with the zako gravity built in.
float Gravity(float t0, float t1) { return (t1 * t1 - t0 * t0) * g_ZakoBase_Bomb_Grav / 3600.0f; }
void SquashCue() { SoundMgr_SePlay(kSquashCue + int(Kov4RandomI() % kSquashCues), 1.0f); }
void Shake(float amount, float frames) {
    if (!pCamCtrlMgr) return;
    const KfVectorQXGL v = {0.0f, amount, 0.0f, 1.0f};
    pCamCtrlMgr->SetShake(&v, frames, 0, 2, 0.0f);
}

}  // namespace

// ---- hits -----------------------------------------------------------------------------------

void CZH05AAI::ColliHitMsg(HitMsgParam* hit) {
    // Hits before the appear time is over, or with damage switched off, do not reach the base
    // handler either.
    if (!damageEnable || lifeTime < appearTime) return;
    CZakoHumanZH::ColliHitMsg(hit);
    if (hit->kind != 0) return;
    if (damageReaction && mode != ENEMYMODE_ATTACK && mode != ENEMYMODE_CATCH && hp > 0.0f) SetHitBlend();
    // hp is read after the base has handled the hit. A zombie killed in a catch gives it up here,
    // so the manager does not go on counting on it.
    if (hp <= 0.0f) LetGo();
}

void CZH05AAI::SetHitBlend() {
    const int region = GetNodeName(lastHitNode);
    const int motion = region == 1 ? kMotionFlinchA : region == 2 ? kMotionFlinchB : kMotionFlinch;
    int slot = 0;
    while (slot < kMotionBlendSlots && m_current.blend[slot].motion) ++slot;
    if (slot < kMotionBlendSlots) {
        StartBlendMotion(m_defaultBank, motion);
        // The flinches are made for this body's own nodes, as its other motions are.
        if (m_current.blend[slot].motion) m_current.blend[slot].noRemap = 1;
    }
    if (region == kZakoRegionBlast || EnemyMgr_IsNowSpecialMode()) return;
    // The run starts only from the attack distance outwards; nearer, the zombie is already where
    // it would attack.
    if (mode != ENEMYMODE_ATTACK && mode != ENEMYMODE_RUN && LetsAngry() && GetDistance() >= GetAttackDist())
        SetMode(ENEMYMODE_RUN);
}

void CZH05AAI::ReleaseCatchMsg() {
    if (spawnId == kSpawnIdBranch)
        BunkiFuttobi();
    else
        SetMode(ENEMYMODE_CATCH_FAILURE);
    LetGo();
}

void CZH05AAI::BunkiFuttobi() {
    // The flight back is a fixed velocity along z, so the facing is set to 0 to match it.
    rot.y = 0;
    SetState(ZH05A_0301BUNKI_END, STATELV_NORMAL);
}

// ---- 302 shot dead, 303 blown away, 304 off a wall or the screen ----------------------------

void CZH05AAI::ZH05A_DEAD_Init() {
    (this->*GetStateTable().init[ZH05A_DEAD_BOMB])();
    SetDeadEffect();
}

void CZH05AAI::ZH05A_DEAD_BOMB_Init() {
    floorTestOn = 0;
    blastVelocity.x *= kBlastScale;
    // The rise gets an extra 1.25 on top of the 1.3: a blast of (1, 1, 1) becomes (1.3, 1.625,
    // 1.3).
    blastVelocity.y *= kBlastScale * kBlastLift;
    blastVelocity.z *= kBlastScale;
    strikeDone = 0;
    fallTime = 0.0f;
    KfVectorQXGL at;
    GetPos(at);
    deathVariant = int(Kov4RandomI() % 2);
    // Variants 0 and 1 are for a body near the floor, 2 and 3 for one blown up or more than 2.4
    // above it. Variant 2 flies with motion 36, lands at 6.3845 and then plays 37.
    if (blownUp || at.y - GetFloorHeight(0) > kHighAboveFloor) deathVariant += 2;
    ChangeMotion(kMotionFlight[deathVariant], 0, 0.0f, 1.0f, -1, 1);
    landingOffset = kLandingMargin[deathVariant];
    m_current.loopCount = 1;
    hajikiType = 0;
    InitBlendParam();
    Shake(1.0f, 5.0f);
    // The corpse gives up its catch, lynch slot and push-down attack.
    ReleaseCatch();
    lynchSlot = -1;
    pushDownAttack = 0;
    m_paused = 0;
}

void CZH05AAI::Land(KfVectorQXGL& at) {
    // FlightFrame has stored this floor height earlier in the same frame. The base goes onto it,
    // without the landing margin.
    at.y = fallFloorHeight;
    SetBasePosQuick(at);
    strikeDone = 1;
    fadeOut = 1;
    SquashCue();
    Shake(0.24f, 8.0f);
    ChangeMotion(kMotionFlight[deathVariant] + 1, 0, 0.0f, 1.0f, -1, 1);
    m_current.loopCount = 1;
    floorTestOn = 1;
}

void CZH05AAI::FlightFrame(bool splat) {
    // Landed: the landing motion plays out.
    if (strikeDone) {
        if (m_endThisFrame) SetMode(ENEMYMODE_END);
        return;
    }
    // A time limit ends a body that finds no floor: 150 frames in flight, 120 after a splat.
    if (stateTime >= (splat ? kSplatFrames : kFlightFrames)) SetMode(ENEMYMODE_END);
    const float step = FrameRateMgr_GetDiffByVcntf();
    const float t0 = fallTime;
    fallTime += step;
    fallFloorHeight = GetFloorHeight(0);
    KfVectorQXGL p;
    GetPos(p);
    p.x += blastVelocity.x * step;
    p.y += blastVelocity.y * step;
    p.z += blastVelocity.z * step;
    const float drop = Gravity(t0, fallTime);
    if (!splat || t0 >= 0.0f) p.y -= drop;
    SetPosQuick(p);
    KfVectorQXGL b;
    GetPos(b);
    // A touched surface counts as a wall if its normal points up by less than 0.25, or if the body
    // still rises faster than it drops. Nearer than 12.5 it hits the screen. A body already
    // splatted skips this, so it splats once.
    if (!splat && ((wallHit && (wallNormal.y < 0.25f || blastVelocity.y * step > drop)) || GetDistance() < kCameraSplat)) {
        KfVectorQXGL r;
        GetPos(r);
        // This frame's rise is taken back before the splat; its sideways movement stays.
        r.y -= blastVelocity.y * step;
        SetPos(r, 1);
        SetMode(ENEMYMODE_DEAD_WALL);
        SquashCue();
        return;
    }
    if (b.y <= fallFloorHeight + landingOffset) Land(b);
}

void CZH05AAI::ZH05A_DEAD_WALL_Init() {
    floorTestOn = 0;
    // Only a wall it touched throws it back: a splat before the screen has no wall's normal.
    if (wallHit && wallNormal.y > -0.25f && wallNormal.y < 0.25f) {
        // A nearly upright wall sends the body back at 0.12 of its speed: an x of 2 becomes -0.24,
        // while the height keeps its sign.
        blastVelocity.x *= -kWallRebound;
        blastVelocity.y *= kWallRebound;
        blastVelocity.z *= -kWallRebound;
        fallTime = 0.0f;
    } else {
        // Off the screen: it drops where it struck.
        blastVelocity.x = blastVelocity.y = blastVelocity.z = 0.0f;
        // Starting the time at 12 makes the drop fast from the outset: the first step of 1 falls
        // 25 times the gravity (169 - 144), where a start at 0 would fall once.
        fallTime = kDropStart;
    }
    m_current.loopCount = 1;
    strikeDone = 0;
    hajikiType = 0;
}

// ---- 313, 314 the scripted branch, 315 blown off --------------------------------------------

void CZH05AAI::ZH05A_0301BUNKI_A_Init() {
    // Exec is empty, so this state lasts until something outside it changes the state, such as
    // ReleaseCatchMsg.
    noKillByPart = noKill = 1;
    ChangeMotion(kMotionBranchA, 0, 0.0f, 1.0f, -1, 1);
    m_current.loopCount = 1;
    wallTestOn = floorTestOn = 0;
    hajikiType = 8;
}

void CZH05AAI::ZH05A_0301BUNKI_A_Exit() {
    noKillByPart = noKill = 0;
    hajikiType = 1;
    wallTestOn = floorTestOn = 1;
}

void CZH05AAI::ZH05A_0301BUNKI_B_Init() {
    noKillByPart = noKill = 1;
    ChangeMotion(kMotionBranchB, 0, 0.0f, 1.0f, -1, 1);
    hajikiType = 8;
    wallTestOn = floorTestOn = 0;
    // This shortens the attack distance, lowers the centre and doubles the back-off's rate from
    // here on; no later state sets it back.
    unbranched = 0;
}

void CZH05AAI::ZH05A_0301BUNKI_B_Exec() {
    // The same 187 frames that GetGachaLimitTime answers for this spawn id; change both together.
    if (stateTime >= kBranchFrames) BunkiFuttobi();
}

void CZH05AAI::ZH05A_0301BUNKI_END_Init() {
    hajikiType = 8;
    // Numbered as in the thrown-off state, where step 1 is the fall; here there is no motion
    // before it.
    attackStep = 1;
    ChangeMotion(kMotionFallBack, 0, 0.0f, 1.0f, -1, 1);
    m_current.loopCount = 1;
    // 0.225 * -0.7 gives -0.1575 a frame along z, about 9.5 over 60 frames.
    leapVel = {0.0f, 0.0f, kBranchFlight * kBranchBounce, 0.0f};
    fallTime = 0.0f;
    basePos.y += rootHeight;
}

void CZH05AAI::ZH05A_0301BUNKI_END_Exec() {
    if (attackStep == 1) {
        float floor = GetFloorHeight(0);
        // A floor below -42, or none found that high, is taken as -42, so the fall ends there at
        // the latest.
        if (floor < kBranchFloor) floor = kBranchFloor;
        const KfVectorQXGL p = Fly(g_ZakoBase_Bomb_Grav / 3600.0f);
        if (p.y > floor + kFallLanding) return;
        const float step = FrameRateMgr_GetDiffByVcntf();
        // The blend into the landing takes half of g_MotUnion_Hokan but at least one frame step.
        // It is set before ChangeMotion, which starts that blend.
        SetHokanFrame(0.5f * g_MotUnion_Hokan > step ? 0.5f * g_MotUnion_Hokan : step);
        ChangeMotion(kMotionFallLanding, 0, 0.0f, 1.0f, -1, 1);
        m_current.loopCount = 1;
        attackStep = 2;
        basePos.y = floor;
        return;
    }
    if (m_endThisFrame) SetMode(ENEMYMODE_BACK);
}
