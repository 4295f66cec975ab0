// The human zombies' death states: a shot's death by body region, the flight of a blown-away
// body under gravity with its landing, the rebound off a wall, and the held end pose.
#include "game/enemy/zako_human.h"

#include "game/camera/cam_ctrl_mgr.h"
#include "game/enemy/enemy_mgr.h"
#include "game/enemy/zako_zt.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/core/sound_mgr.h"

namespace {

// Plays a human zombie's death from the killing hit to the still body. A shot picks one motion by
// the region hit; a blast picks a flight row by blastType, or by a drawn blastVariant, and
// FlightExec then moves the body each frame until it lands. A strike on the way hands over to the
// wall state, which changes blastVelocity and flies on with its own rows. Each flight's Init must
// set landingOffset, fallTime and the variant first, because FlightExec reads them. The big
// zombies' stagger and knock-over are here too and lead back to waiting.
constexpr int kImpactSound = 76537;
constexpr float kGroundedRoot = 3.0f;
constexpr float kBombFrames = 150.0f;
constexpr float kWallFrames = 120.0f;
constexpr float kCameraStrike = 8.0f;
constexpr float kCameraStrikeZT = 9.0f;
constexpr int kBankZT = 234;
constexpr float kWallRebound = -0.12f;
// A drop that starts at 12 frames is already fast: its first one-frame step falls 13 * 13 - 12 *
// 12 = 25 parts, against 1 part from a standing start.
constexpr float kDropStart = 12.0f;

// A flight: its motion, the height above the floor at which it lands, the landing motion (the
// entry after the flight) and where the landing starts.
struct SFlightRow {
    // -1 marks a blast type without a row of its own; HasRow and RowOf both test for it.
    int motion;
    float landingOffset;
    float landingRatio;
};

const SFlightRow kBombTyped[8] = {
    {115, 2.161f, 1.0f / 101}, {117, 0.508f, 1.0f / 51}, {119, 1.265f, 1.0f / 90}, {121, 1.124f, 1.0f / 116},
    {123, 1.629f, 1.0f / 81},  {-1, 0, 0},               {111, 0.89f, 1.0f / 95},  {113, 0.795f, 1.0f / 110},
};
const SFlightRow kBombOther[4] = {
    {103, 1.214f, 1.0f / 107}, {105, 1.78f, 1.0f / 55}, {107, 1.247f, 1.0f / 108}, {109, 2.055f, 1.0f / 48}};

const SFlightRow kWallTyped[8] = {
    {185, 4.85f, 1.0f / 120}, {187, 9.227f, 1.0f / 100}, {187, 9.227f, 1.0f / 100}, {189, 7.626f, 1.0f / 99},
    {191, 1.03f, 1.0f / 47},  {-1, 0, 0},                {189, 7.626f, 1.0f / 99},  {189, 7.626f, 1.0f / 99},
};
const SFlightRow kWallOther[4] = {
    {183, 7.41f, 1.0f / 95}, {185, 4.85f, 1.0f / 120}, {189, 7.626f, 1.0f / 99}, {185, 4.85f, 1.0f / 120}};

// The row of a blast type, the variant choosing among the others.
const SFlightRow& RowOf(const SFlightRow (&typed)[8], const SFlightRow (&other)[4], int type, int variant) {
    if (type >= 0 && type < 8 && typed[type].motion >= 0) return typed[type];
    // The double modulo keeps a negative variant in range: -1 gives -1, then 3, then 3.
    return other[((variant % 4) + 4) % 4];
}
bool HasRow(const SFlightRow (&typed)[8], int type) { return type >= 0 && type < 8 && typed[type].motion >= 0; }

const SFlightRow kBombTypedZT[8] = {
    {31, 2.528f, 1.0f / 101}, {33, 0.835f, 1.0f / 51}, {35, 1.689f, 1.0f / 90}, {37, 1.722f, 1.0f / 116},
    {39, 2.196f, 1.0f / 81},  {-1, 0, 0},               {27, 1.636f, 1.0f / 95}, {29, 0.972f, 1.0f / 110},
};
const SFlightRow kBombOtherZT[4] = {
    {19, 1.428f, 1.0f / 107}, {21, 2.087f, 1.0f / 55}, {23, 1.84f, 1.0f / 108}, {25, 2.523f, 1.0f / 48}};

void ImpactSound() { SoundMgr_SePlay(kImpactSound + int(Kov4RandomI() % 5), 1.0f); }

void Shake(float y, float amplitude) {
    if (!pCamCtrlMgr) return;
    const KfVectorQXGL v = {0.0f, y, 0.0f, 1.0f};
    pCamCtrlMgr->SetShake(&v, amplitude, 0, 2, 0.0f);
}

}  // namespace

// Named outside the unnamed namespace because FlightExec, a member declared in a header, takes it
// as a parameter. The bank is that of the landing motion only; the Init of each state names the
// flight's bank itself.
struct SZakoFlightSet {
    const SFlightRow (&typed)[8];
    const SFlightRow (&other)[4];
    int bank;
    float cameraStrike;
    // The landing test: the base's height (the big zombies) or the position's, root included.
    bool landByBase;
    const SFlightRow& Row(int type, int variant) const { return RowOf(typed, other, type, variant); }
};

namespace {
const SZakoFlightSet kBomb = {kBombTyped, kBombOther, kHumanSharedBank, kCameraStrike, false};
const SZakoFlightSet kWall = {kWallTyped, kWallOther, kHumanSharedBank, kCameraStrike, false};
const SZakoFlightSet kBombZT = {kBombTypedZT, kBombOtherZT, kBankZT, kCameraStrikeZT, true};
// The big zombies share the wall rows and their bank with the others; what changes their wall
// flight is the landing test on the base.
const SZakoFlightSet kWallZT = {kWallTyped, kWallOther, kHumanSharedBank, kCameraStrikeZT, true};
}  // namespace

// The body reaches the ground: the corpse fade starts, with sound and shake.
void CZakoHuman::BodyImpact() {
    fadeOut = 1;
    ImpactSound();
    Shake(impactShake, 8.0f);
}

// ---- 13 killed by a shot --------------------------------------------------------------------

void CZakoHuman::ZXALL_DEAD_Init() {
    hajikiType = 0;
    const int region = GetNodeName(lastHitNode);
    static const int kByDraw[10] = {125, 126, 127, 130, 131, 132, 133, 135, 134, 136};
    int motion;
    // Regions 1 and 2 have one fixed motion, 5 and 6 draw between two and share 139, and the rest
    // draw from ten. Motion 127 alone turns dyingReHit on, which Exec clears again when the motion
    // ends.
    switch (region) {
    case 1: motion = 137, damageReaction = 0; break;
    case 2: motion = 141, damageReaction = 0; break;
    case 5: motion = Kov4RandomI() % 2 ? 138 : 139; break;
    case 6: motion = Kov4RandomI() % 2 ? 140 : 139; break;
    default:
        motion = kByDraw[Kov4RandomI() % 10];
        if (motion == 127) dyingReHit = 1;
        if (motion == 132) damageReaction = 0;
        break;
    }
    StartMotion(motion, 0, 0.0f, 1.0f, kHumanSharedBank);
    Shake(region == 0 ? 1.0f : 0.5f, 5.0f);
    InitBlendParam();
    // Flag 2 records that the body has hit the ground, so sound, shake and fade start once.
    stateFlag[2] = 0;
    SetDeadEffect();
    ReleaseCatch();
    lynchSlot = -1;
    pushDownAttack = 0;
    // The lynch can leave the motion paused, and its Exit does not release it; without this the
    // death motion would stand still.
    m_paused = 0;
}

void CZakoHuman::ZXALL_DEAD_Exec() {
    if (stateFlag[2] == 0 && rootHeight < kGroundedRoot) {
        BodyImpact();
        stateFlag[2] = 1;
    }
    if (m_endThisFrame) {
        SetMode(ENEMYMODE_END);
        dyingReHit = 0;
    }
}

void CZakoHuman::ZXALL_DEAD_Exit() {}

// ---- 14 blown away, 15 off a wall -----------------------------------------------------------

void CZakoHuman::ZXALL_DEAD_BOMB_Init() {
    // The flight makes its own floor test against fallFloorHeight, so the ordinary one stays off
    // until the landing, or until Exit if the flight is cut short.
    floorTestOn = 0;
    fallTime = 0.0f;
    stateFlag[1] = 0;
    // The draw is stored and not used on the spot, because the landing looks up the same row again
    // to find its motion.
    if (!HasRow(kBombTyped, blastType)) blastVariant = int(Kov4RandomI() % 4);
    const SFlightRow& row = RowOf(kBombTyped, kBombOther, blastType, blastVariant);
    StartMotion(row.motion, 0, 0.0f, 1.0f, kHumanSharedBank);
    landingOffset = row.landingOffset;
    m_current.loopCount = 1;
    hajikiType = 0;
    InitBlendParam();
    stateFlag[2] = 0;
    ReleaseCatch();
    lynchSlot = -1;
    pushDownAttack = 0;
    m_paused = 0;
}

// One frame of a flying body: gravity, a strike (DEAD_BOMB only), the landing.
void CZakoHuman::FlightExec(const SZakoFlightSet& set, float limit, bool strikes) {
    // Flag 1 means landed: from then on the body no longer moves here and only the end of the
    // landing motion is awaited.
    if (stateFlag[1]) {
        if (m_endThisFrame) SetMode(ENEMYMODE_END);
        return;
    }
    // The limit catches a body that never comes down to a floor.
    if (stateTime >= limit) SetMode(ENEMYMODE_END);
    const float step = FrameRateMgr_GetDiffByVcntf();
    const float t0 = fallTime;
    // The drop is the difference of two squares, so the frame steps add up to the same fall at any
    // frame rate: two steps of 1 give 1 + 3 = 4 parts, one step of 2 gives 4.
    fallTime += step;
    const float t = fallTime;
    fallFloorHeight = GetFloorHeight(0);
    KfVectorQXGL p;
    GetPos(p);
    p.x += blastVelocity.x * step;
    p.y += blastVelocity.y * step;
    p.z += blastVelocity.z * step;
    // Fall times count frames of 1/60 s.
    const float drop = (t * t - t0 * t0) * g_ZakoBase_Bomb_Grav / 3600.0f;
    if (strikes || t0 >= 0.0f) p.y -= drop;
    SetPosQuick(p);
    KfVectorQXGL q;
    GetPos(q);
    // A surface with a normal.y of 0.25 or more is nearer to a floor and counts only while the
    // body still rises: with 0.5 up from the blast and a drop of 0.3 it strikes, with a drop of
    // 0.6 it is left to the landing test. Being closer than cameraStrike counts without any wall.
    if (strikes && ((wallHit && (wallNormal.y < 0.25f || blastVelocity.y * step > drop)) || GetDistance() < set.cameraStrike)) {
        KfVectorQXGL r;
        GetPos(r);
        // Only the blast's vertical move of this frame is taken back; the drop and the sideways
        // move stay.
        r.y -= blastVelocity.y * step;
        SetPos(r, 1);
        SetMode(ENEMYMODE_DEAD_WALL);
        ImpactSound();
        return;
    }
    // With the floor at 10 and blast type 0 of the ordinary zombies, the landing comes at a height
    // of 12.161 or less.
    if ((set.landByBase ? basePos.y : q.y) > fallFloorHeight + landingOffset) return;
    q.y = fallFloorHeight;
    SetBasePosQuick(q);
    stateFlag[1] = 1;
    fadeOut = 1;
    ImpactSound();
    Shake(impactShake, 8.0f);
    const SFlightRow& row = set.Row(blastType, blastVariant);
    // Landing motions follow their flights directly, so 115 lands with 116. The row must come from
    // the tables that Init used, or the landing would not match the flight.
    StartMotion(row.motion + 1, 0, row.landingRatio, 1.0f, set.bank);
    m_current.loopCount = 1;
    floorTestOn = 1;
}

void CZakoHuman::ZXALL_DEAD_BOMB_Exec() { FlightExec(kBomb, kBombFrames, true); }
void CZakoHuman::ZXALL_DEAD_BOMB_Exit() { floorTestOn = 1; }

void CZakoHuman::ZXALL_DEAD_WALL_Init() {
    floorTestOn = 0;
    stateFlag[1] = 0;
    // Only a wall it touched throws it back: a body struck before the screen has no wall's normal.
    if (wallHit && wallNormal.y > -0.25f && wallNormal.y < 0.25f) {
        // A steep wall: 12 % of the speed back, the vertical kept in its direction.
        blastVelocity.x *= kWallRebound;
        // The constant is negative, so the second minus keeps the vertical sign: a velocity of
        // (10, 5, 0) becomes (-1.2, 0.6, 0).
        blastVelocity.y *= -kWallRebound;
        blastVelocity.z *= kWallRebound;
        fallTime = 0.0f;
    } else {
        // With no steep wall touched the body loses all its speed and falls straight down.
        fallTime = kDropStart;
        blastVelocity.x = blastVelocity.y = blastVelocity.z = 0.0f;
    }
    if (!HasRow(kWallTyped, blastType)) blastVariant = int(Kov4RandomI() % 4);
    // Angles have 65536 units to the turn, so this is a half turn, and the mask wraps it: 16384
    // becomes -16384 and then 49152. Types 3 and 6 use the same flight without the turn.
    if (blastType == 7) rot.y = (rot.y - 32768) & 0xFFFF;
    const SFlightRow& row = RowOf(kWallTyped, kWallOther, blastType, blastVariant);
    StartMotion(row.motion, 0, 0.0f, 1.0f, kHumanSharedBank);
    landingOffset = row.landingOffset;
    m_current.loopCount = 1;
    stateFlag[1] = 0;
    hajikiType = 0;
}

void CZakoHuman::ZXALL_DEAD_WALL_Exec() { FlightExec(kWall, kWallFrames, false); }
void CZakoHuman::ZXALL_DEAD_WALL_Exit() { floorTestOn = 1; }

// ---- 16 the end -----------------------------------------------------------------------------

void CZakoHuman::ZXALL_END_Init() {
    // Holds the pose. Exec and Exit are empty, so nothing in this state starts the motion again or
    // leads out of it.
    m_paused = 1;
    SetFrameNo(m_frameAtStart);
}
void CZakoHuman::ZXALL_END_Exec() {}
void CZakoHuman::ZXALL_END_Exit() {}

// ---- the big zombies: 112 stagger, 113 shot death, 114 knocked over, 115 blown away -----------

void CZakoHumanZT::ZTALL_TSUKAMI_FAILURE_Init() {
    dominoFlag = 1;
    StartMotion(8, 0, 0.0f, 1.0f, kBankZT);
    hajikiType = 3;
}

void CZakoHumanZT::ZTALL_TSUKAMI_FAILURE_Exec() {
    if (!m_endWithinBlend) return;
    dominoFlag = 0;
    dominoCoolTime = 90.0f;
    SetMode(ENEMYMODE_WAIT);
}

void CZakoHumanZT::ZTALL_TSUKAMI_FAILURE_Exit() { hajikiType = 1; }

void CZakoHumanZT::ZTALL_DOMINO_Init() {
    // The motion is held at first: Exec lets it run from state time 4 and has the body knock
    // others over from 8.
    m_paused = 1;
    SetFrameNo(m_frameAtStart);
    StartMotion(8, 0, 0.0f, 1.0f, kBankZT);
}

void CZakoHumanZT::ZTALL_DOMINO_Exec() {
    if (m_endWithinBlend)
        SetMode(ENEMYMODE_WAIT);
    else if (stateTime >= 8.0f)
        dominoFlag = 1;
    else if (stateTime >= 4.0f)
        m_paused = 0;
}

// Clears the pause and the flag here as well, so a knock-over broken off early leaves neither
// behind.
void CZakoHumanZT::ZTALL_DOMINO_Exit() {
    dominoCoolTime = 90.0f;
    m_paused = 0;
    dominoFlag = 0;
}

void CZakoHumanZT::ZTALL_DEAD_Init() {
    hajikiType = 0;
    // The two low bits give 0 to 3, hence motions 41 to 44.
    int k = int(Kov4RandomI() & 3);
    // The last of a wave always dies the same way.
    if (!pEnemyMgr || pEnemyMgr->NumActiveZako() <= 0) k = 0;
    StartMotion(41 + k, 0, 0.0f, 1.0f, kBankZT);
    InitBlendParam();
    deathPhase = 0;
    SetDeadEffect();
    Shake(GetNodeName(lastHitNode) == 0 ? 1.6f : 0.8f, 5.0f);
    ReleaseCatch();
    lynchSlot = -1;
    pushDownAttack = 0;
    m_paused = 0;
}

void CZakoHumanZT::ZTALL_DEAD_Exec() {
    // The big zombies' root counts as grounded at 4.5, higher than the 3.0 of the others;
    // deathPhase does the work of flag 2 there.
    if (deathPhase == 0 && rootHeight < 4.5f) {
        BodyImpact();
        deathPhase = 1;
    }
    if (m_endThisFrame) SetMode(ENEMYMODE_END);
}

void CZakoHumanZT::ZTALL_DEAD_BOMB_Init() {
    floorTestOn = 0;
    fallTime = 0.0f;
    stateFlag[1] = 0;
    // Types 0 to 4, 6 and 7 have a row, so the draw serves type 5 and values out of range.
    if (!HasRow(kBombTypedZT, blastType)) blastVariant = int(Kov4RandomI() & 3);
    const SFlightRow& row = kBombZT.Row(blastType, blastVariant);
    StartMotion(row.motion, 0, 0.0f, 1.0f, kBankZT);
    landingOffset = row.landingOffset;
    m_current.loopCount = 1;
    hajikiType = 0;
    InitBlendParam();
    deathPhase = 0;
    ReleaseCatch();
    lynchSlot = -1;
    pushDownAttack = 0;
    m_paused = 0;
}

void CZakoHumanZT::ZTALL_DEAD_BOMB_Exec() { FlightExec(kBombZT, kBombFrames, true); }
void CZakoHumanZT::ZTALL_DEAD_WALL_Exec() { FlightExec(kWallZT, kWallFrames, false); }
