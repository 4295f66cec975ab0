// The swooping flyer: its hover, its swoop at a player's view, its tumble when shot down, and
// its end (gone after a swoop, lying where it fell otherwise).
#include "game/enemies/zt/zm03a.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/combat/player_mgr.h"
#include "game/core/difficulty.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/enemy/enemy_mgr.h"
#include "game/stage/bg_colli_mgr.h"

namespace {

constexpr int kBank = 192;
// The hover's wing beats by the draw 0 to 3; the fall's end.
constexpr int kMotionHover[4] = {3, 4, 5, 6};
constexpr int kMotionLie = 10;
// This is the capsule radius too, so the fall's collision sphere has this size and a landed body
// rests 2 units above the surface it hit.
constexpr float kRadius = 2.0f;
constexpr uint32_t kFlagLowLift = 0x1000000, kFlagMiddleLift = 0x2000000;
// The spread bounds the hover target's offset on each axis, the pull is the speed gained each
// frame, and the last value caps the hover speed.
constexpr float kHoverSpread = 2.0f, kHoverPull = 0.01f, kHoverMost = 2.0f;
constexpr float kHoverFrames = 24.0f;
// The strike and the end are fractions of the swoop's progress, not frames: at speed 1 they fall
// at stateTime 100 and 120.
constexpr float kSwoopFrames = 100.0f, kSwoopStrike = 1.0f, kSwoopEnd = 1.2f;
constexpr float kAimAhead = 7.5f, kViewOffset = 0.5f, kSwing = 10.0f;
constexpr int kStrikeKind = 17, kPlayerInReach = -2;
constexpr float kCoolDown = 120.0f;
// Faces whose normal has a height between -0.25 and 0.25, so within about 14 degrees of upright,
// count as walls in the fall.
constexpr float kFallGravity = 0.036f, kFallFrames = 90.0f, kSteep = 0.25f;

// A zero vector comes back as zero instead of being divided by its length, so callers that need a
// direction must rule it out first.
KfVectorQXGL Unit(const KfVectorQXGL& v) {
    KfVectorQXGL u = v;
    if (KfGetVectorScalar(&u) > 0.0f) KfNormalizeVector(&u, &u);
    u.w = 1.0f;
    return u;
}

// Runs from +spread at a draw of 0 down to -spread at a draw of 1; with a spread of 2, a draw of
// 0.25 gives 1.
float Around(float spread) { return spread - Kov4RandomF() * 2.0f * spread; }

}  // namespace

CZM03AAI::CZM03AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot) : CZakoSmallAnimal(parent, param, slot) {
    attackDone = attackSide = 0;
    // The low flag is tested first, so it wins when both are set.
    liftScale = (param->flag & kFlagLowLift) ? 0.2f : (param->flag & kFlagMiddleLift) ? 0.4f : 0.6f;
    hoverVel = lastStep = deathVel = centerPos = hoverTarget = sideDir = {0.0f, 0.0f, 0.0f, 1.0f};
    speed = Difficulty_GetSmallAnimalSpeed();
    capsule.radius = kRadius;
    // Last, once the fields its Init reads are set.
    Switch_Init();
}

const CEnemyStateTable& CZM03AAI::StateTable() {
    // Built once, on the first call, and shared by every flyer. It starts as a copy of the base's
    // table, so states not replaced here keep the base's handlers.
    static const CEnemyStateTable table = [] {
        typedef CZM03AAI Z;
        CEnemyStateTable t = CZakoSmallAnimal::StateTable();
        ENEMY_STATE_OPS(t, Z, ZM03A_WAIT);
        ENEMY_STATE_OPS(t, Z, ZM03A_ATTACK);
        ENEMY_STATE_OPS(t, Z, ZM03A_DEAD);
        ENEMY_STATE_OPS(t, Z, ZM03A_END);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CZM03AAI::GetStateTable() const { return StateTable(); }

int CZM03AAI::Change_WaitMode() { return SetState(ZM03A_WAIT, STATELV_NORMAL); }
int CZM03AAI::Change_AttackMode() { return SetState(ZM03A_ATTACK, STATELV_NORMAL); }
int CZM03AAI::Change_DeadMode() { return SetState(ZM03A_DEAD, STATELV_DEAD); }
int CZM03AAI::Change_EndMode() { return SetState(ZM03A_END, STATELV_DEAD); }

void CZM03AAI::ColliHitMsg(HitMsgParam* hit) {
    if (attackDone) return;
    CZakoBase::ColliHitMsg(hit);
}

// ---- the hover ------------------------------------------------------------------------------

void CZM03AAI::ZM03A_WAIT_Init() {
    GetBasePos(centerPos);
    // The target is drawn once per hover and stays fixed; the movement comes from the pull towards
    // it in Exec.
    const float x = Around(kHoverSpread), y = Around(kHoverSpread), z = Around(kHoverSpread);
    hoverTarget = {centerPos.x + x, centerPos.y + y, centerPos.z + z, 1.0f};
    hoverVel = {0.0f, 0.0f, 0.0f, 1.0f};
    // Drawn into locals before the call, because C++ leaves the order in which arguments are
    // evaluated open.
    const int k = int(Kov4RandomI() % 4);
    const float start = Kov4RandomF();
    ChangeMotion(kMotionHover[k], 0, start, 0.8f + Kov4RandomF() * 0.4f, kBank, 1);
}

void CZM03AAI::ZM03A_WAIT_Exec() {
    KfVectorQXGL p;
    GetBasePos(p);
    KfVectorQXGL d = hoverTarget - p;
    // Exactly on the target there is no direction to pull in, so a fixed diagonal keeps it moving.
    if (d.x == 0.0f && d.y == 0.0f && d.z == 0.0f) d = {1.0f, 1.0f, 1.0f, 1.0f};
    // The pull has the same size at any distance, so the flyer gathers speed, overshoots and comes
    // back instead of settling on the target.
    d = Unit(d) * kHoverPull;
    hoverVel.x += d.x * 0.9f;
    hoverVel.y += d.y;
    hoverVel.z += d.z * 1.1f;
    const float v = KfGetVectorScalar(&hoverVel);
    // Scales the whole vector, which keeps its direction: a speed of 4 is multiplied by 2/4.
    if (v > kHoverMost) hoverVel = hoverVel * (kHoverMost / v);
    hoverVel.w = 1.0f;
    // Once a frame, whatever the frame step.
    p = p + hoverVel;
    p.w = 1.0f;
    SetBasePos(p);
    // The manager is asked for a turn only after the 24 frames are over; without a manager the
    // swoop starts at once.
    if (stateTime > kHoverFrames && (!pEnemyMgr || pEnemyMgr->GetAttackPermissionMini(this, 0, 1.0f)))
        SetMode(ENEMYMODE_ATTACK);
}

// ---- the swoop ------------------------------------------------------------------------------

void CZM03AAI::ZM03A_ATTACK_Init() {
    // Taken anew because the hover has drifted from its centre; the curve starts from this point,
    // and the old one would make the flyer jump on its first step.
    GetBasePos(centerPos);
    bgColiEnable = 0;
    attacking = 1;
    attackSide = int(Kov4RandomI() % 2);
    // Draws again on a zero vector, which has no direction for the curve to bulge in.
    do {
        const float x = Around(1.0f), y = Around(1.0f), z = Around(1.0f);
        sideDir = {x, y, z, 1.0f};
    } while (KfGetVectorScalar(&sideDir) == 0.0f);
    sideDir = Unit(sideDir);
    // Scaled after normalising, so the vertical part of the bulge shrinks while the sideways part
    // keeps its size.
    sideDir.y *= liftScale;
}

void CZM03AAI::ZM03A_ATTACK_Exec() {
    const float t = stateTime * speed / kSwoopFrames;
    KfVectorQXGL before;
    GetBasePos(before);
    lastStep = before;
    KfVectorQXGL a = {0.0f, 0.0f, 0.0f, 1.0f}, c = {0.0f, 0.0f, 0.0f, 1.0f};
    // Read again each frame, so the end of the curve follows a player or camera that moves during
    // the swoop.
    if (pPlayerMgr) pPlayerMgr->GetPlayerPosition(&a, attackSide ? 0 : 1, kViewOffset, 0);
    CamCtrlMgr_GetCamTarget(&c);
    a.w = c.w = 1.0f;
    // A point 7.5 units from the player's position towards the camera target; if the two coincide,
    // Unit gives zero and the aim is the position itself.
    hoverTarget = a + Unit(c - a) * kAimAhead;
    hoverTarget.w = 1.0f;
    // A straight blend plus a half sine wave along sideDir. The bulge is zero at t = 0 and t = 1
    // and full, 10 times sideDir, at t = 0.5. Past 1 the blend runs on beyond the aim point, by a
    // fifth of the way at t = 1.2.
    KfVectorQXGL p = centerPos * (1.0f - t) + hoverTarget * t + sideDir * (KfSin(int(32768.0f * t)) * kSwing);
    p.w = 1.0f;
    // Faces along the step just made: the arc tangent is of old minus new position, so half a turn
    // is added.
    rot.y = (KfArcTan2(before.x - p.x, before.z - p.z) + 0x8000) & 0xFFFF;
    SetBasePos(p);
    // Holds the old position minus the new one, the reverse of the movement.
    lastStep = lastStep - p;
    if (t < kSwoopStrike) return;
    if (pEnemyMgr) pEnemyMgr->SetPlayerDamage(kPlayerInReach, kStrikeKind, this);
    if (t < kSwoopEnd) return;
    noKillByPart = 1;
    // The swoop goes straight to the end state and skips the tumble, with hp put to zero by hand.
    noKill = 0;
    SetMode(ENEMYMODE_END);
    hp = 0.0f;
    attackDone = 1;
}

void CZM03AAI::ZM03A_ATTACK_Exit() {
    attacking = 0;
    attackTimer = kCoolDown;
}

// ---- the tumble and the end -----------------------------------------------------------------

void CZM03AAI::ZM03A_DEAD_Init() {
    // Freezes the motion for the tumble; the end's Init sets the speed back to 1.
    m_current.speed = 0.0f;
    attackTimer = kCoolDown;
    hajikiType = 0;
    attacking = 0;
    DeathStart();
    const float x = 0.3f - Kov4RandomF() * 0.6f, y = 0.1f - Kov4RandomF() * 0.2f, z = 0.3f - Kov4RandomF() * 0.6f;
    deathVel = {x, y, z, 1.0f};
}

void CZM03AAI::ZM03A_DEAD_Exec() {
    const float step = FrameRateMgr_GetDiffByVcntf();
    KfVectorQXGL from, p;
    GetBasePos(from);
    p = from + deathVel * step;
    p.w = from.w = 1.0f;
    // Gravity acts after the move and is scaled by the frame step, as the move is: over 10 steps
    // of 1 the vertical speed drops by 0.36.
    deathVel.y -= kFallGravity * step;
    ZvCollisionSphere sphere;
    sphere.center = p;
    sphere.radius = capsule.radius;
    KfVectorQXGL nearest = p;
    if (CBgColliMgr::CheckCollision(&sphere, &from, 1, &nearest, eColOrder_2, 0)) {
        const KfVectorQXGL n = Unit(CBgCollisionUtil::GetNormCollision());
        // A wall stops the sideways movement and lets the fall go on.
        if (n.y > -kSteep && n.y < kSteep) {
            deathVel.x = deathVel.z = 0.0f;
        } else if (n.y > 0.0f && deathVel.y < 0.0f) {
            // Ground counts only while falling, so a tumble that starts upwards beside a floor is
            // not ended at once. The centre is set one radius above the contact point.
            p = nearest;
            p.y += capsule.radius;
            p.w = 1.0f;
            SetMode(ENEMYMODE_END);
        } else if (n.y < 0.0f && deathVel.y > 0.0f) {
            deathVel.y = 0.0f;
        }
    }
    // Ends a fall that meets no ground within 90 frames.
    if (stateTime >= kFallFrames) SetMode(ENEMYMODE_END);
    SetBasePos(p);
}

void CZM03AAI::ZM03A_END_Init() {
    if (attackDone) {
        hidden = 1;
        return;
    }
    // Enters the lying motion a third of the way in.
    ChangeMotion(kMotionLie, 0, 1.0f / 3.0f, 1.0f, kBank, 1);
    m_current.loopCount = 1;
    m_current.speed = 1.0f;
}

void CZM03AAI::ZM03A_END_Exec() {
    if (attackDone) return;
    KfVectorQXGL p;
    GetBasePos(p);
    p = p - lastStep;
    p.w = 1.0f;
    SetBasePos(p);
}
