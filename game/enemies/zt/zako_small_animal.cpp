// The small-animal base: its body sphere and floor snap, drawing, capsule, scoring and the blast
// and splat deaths every small animal shares.
#include "game/enemies/zt/zako_small_animal.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/camera/shadow_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/combat/player_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/enemies/zt/internal/zm_shared.h"
#include "game/enemy/enemy_mgr.h"
#include "game/stage/bg_colli_mgr.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_env.h"
#include "renderer/qb_object3d.h"
#include "renderer/qb_screen.h"

namespace {

// Gives the small animals their ground contact and their flight after a fatal blast. Main counts
// the delay and screen times and runs the base's frame; MainOut then pushes the body out of walls
// and sets it on the floor, so the flight reads the wall contact left by the frame before.
// FlightFrame drives both deaths: a blast turns into a splat on a wall or when GetDistance falls
// below 5, and either one ends on landing or when its time is up. floorFollow is off in flight, or
// the floor snap would pull the body down early.
constexpr int kSmallAnimalKind = 7;
constexpr float kShadowSize = 0.8f;
constexpr int kShadowBank = 60;
constexpr float kBodyLift = 2.0f, kBodyRadius = 1.8f, kLeastPush = 0.15f;
// A contact whose normal leans less than this off the horizontal is a steep wall.
constexpr float kSteep = 0.25f;
// On a vehicle floor the body keeps above this local height and short of this local x.
constexpr float kVehicleFloor = 0.3f, kVehicleEdge = 27.0f, kVehicleFloorFollow = 0.16f;
constexpr float kSnapBelow = 4.0f, kSnapAbove = 0.2f;
constexpr float kProbeLift = 1.0f, kProbeDepth = 100.0f, kNoFloor = -10000.0f;
constexpr float kCapsuleTop = 0.2f, kCapsuleBottom = 0.1f;
constexpr float kCameraSplat = 5.0f;
constexpr float kBlastFrames = 150.0f, kSplatFrames = 120.0f;
constexpr float kWallRebound = 0.12f, kDropStart = 12.0f;
constexpr int kSquashCue = 76537, kSquashCues = 5;
constexpr float kSquashShake = 0.012f, kSquashShakeFrames = 8.0f;
constexpr int kMsgScore = 0, kDeadPoint = 10;
constexpr int kNextAttack = 4, kNextNone = 5;
// Damage to the player in reach.
constexpr int kPlayerInReach = -2;

// The drop between two fall times comes from the difference of their squares, so the total does
// not depend on how the time is cut into steps. From 0 to 1 the squares differ by 1, from 12 to 13
// by 25.
float Gravity(float t0, float t1) { return (t1 * t1 - t0 * t0) * g_ZakoBase_Bomb_Grav / 3600.0f; }

}  // namespace

CZakoSmallAnimal::CZakoSmallAnimal(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot)
    : CZakoBase(parent, param, slot) {
    enemyKind = kSmallAnimalKind;
    shadowBaseSize = kShadowSize;
    bgColiEnable = floorFollow = stageGround = 1;
    airborne = 0;
    sphereWallHit = 0;
    wallSlide = 1;
    sphereWallNormal = {0.0f, 0.0f, 0.0f, 1.0f};
    appearDelay = param->waitTime;
    timeInScreen = timeOffScreen = 0.0f;
    landed = 0;
    jumpStart = jumpTarget = fallVel = {0.0f, 0.0f, 0.0f, 1.0f};
    // One draw scales hp and hpMax alike, to between 0.9 and 1 times their value, so the share of
    // full health stays the same while the totals vary.
    const float scale = 0.9f + Kov4RandomF() * 0.1f;
    hp *= scale;
    hpMax *= scale;
    shadowModel = DataMgr_DuplicateObject3D(kShadowBank, 0);
}

CZakoSmallAnimal::~CZakoSmallAnimal() {
    if (shadowModel) shadowModel->Destroy();
    shadowModel = nullptr;
}

const CEnemyStateTable& CZakoSmallAnimal::StateTable() {
    static const CEnemyStateTable table = [] {
        typedef CZakoSmallAnimal Z;
        CEnemyStateTable t = CEnemyBase::StateTable();
        ENEMY_STATE_OPS(t, Z, ZMALL_DEAD_BOMB);
        ENEMY_STATE_OPS(t, Z, ZMALL_DEAD_WALL);
        ENEMY_STATE_OPS(t, Z, ZMALL_END);
        return t;
    }();
    return table;
}

const CEnemyStateTable& CZakoSmallAnimal::GetStateTable() const { return StateTable(); }

int CZakoSmallAnimal::Change_Dead_bombMode() { return SetState(ZMALL_DEAD_BOMB, STATELV_DEAD); }
int CZakoSmallAnimal::Change_Dead_wallMode() { return SetState(ZMALL_DEAD_WALL, STATELV_DEAD); }
int CZakoSmallAnimal::Change_EndMode() { return SetState(ZMALL_END, STATELV_DEAD); }

// Leaves the point as it is. The callers pass 0 to bring a point into the space of the collision
// checks and 1 to bring it back to the space of the base position.
void CZakoSmallAnimal::TranslateNorimonoVector(KfVectorQXGL&, int) {}

eColOrder CZakoSmallAnimal::Order() const { return stageGround ? eColOrder_2 : eColOrder_5; }

// ---- the frame ------------------------------------------------------------------------------

void CZakoSmallAnimal::Main() {
    if (!g_CPauseMgr.IsPause()) {
        const float step = FrameRateMgr_GetDiffByVcntf();
        if (appearDelay > 0.0f) appearDelay -= step;
        if (IsInScreen(0.0f))
            timeInScreen += step;
        else
            timeOffScreen += step;
    }
    CZakoBase::Main();
}

void CZakoSmallAnimal::MainOut() {
    if (!g_CPauseMgr.IsPause() && Active()) {
        if (IsBgColiEnable()) PushOutOfWalls();
        SnapToFloor();
    }
    CEnemyBase::MainOut();
}

void CZakoSmallAnimal::PushOutOfWalls() {
    wallHit = 0;
    KfVectorQXGL centre;
    GetBasePos(centre);
    // The sphere's lowest point is 2.0 - 1.8 = 0.2 above the base, so a flat floor at the base
    // does not count as a wall.
    centre.y += kBodyLift;
    centre.w = 1.0f;
    TranslateNorimonoVector(centre, 0);
    ZvCollisionSphere sphere;
    sphere.center = centre;
    sphere.radius = kBodyRadius;
    KfVectorQXGL from = centre, nearest = centre;
    if (!CBgColliMgr::CheckCollision(&sphere, &from, 1, &nearest, Order(), 0)) {
        sphereWallHit = 0;
        return;
    }
    KfVectorQXGL n = CBgCollisionUtil::GetNormCollision();
    if (KfGetVectorScalar(&n) > 0.0f) KfNormalizeVector(&n, &n);
    n.w = 1.0f;
    sphereWallHit = 1;
    sphereWallNormal = n;
    // Without wallSlide the contact is only recorded in sphereWallHit and sphereWallNormal, and
    // the body stays where it is.
    if (!wallSlide) return;
    KfVectorQXGL d = nearest - centre;
    // A nearest point 1.5 from the centre gives a push of 0.3; one at 1.75 would give 0.05 and is
    // raised to 0.15.
    float depth = kBodyRadius - KfGetVectorScalar(&d);
    if (depth < kLeastPush) depth = kLeastPush;
    KfVectorQXGL p;
    GetBasePos(p);
    p.w = 1.0f;
    TranslateNorimonoVector(p, 0);
    if (n.y > -kSteep && n.y < kSteep) {
        wallHit = 1;
        wallNormal = n;
    }
    p.x += n.x * depth;
    // Only a steep wall that leans over the body pushes it down; there is no push upwards here, as
    // SnapToFloor sets the height afterwards.
    if (n.y < 0.0f && wallHit) p.y += n.y * depth;
    p.z += n.z * depth;
    TranslateNorimonoVector(p, 1);
    if (!stageGround) {
        if (p.y < kVehicleFloor) p.y = kVehicleFloor;
        if (p.x > kVehicleEdge) p.x = kVehicleEdge;
    }
    // After Main: a request would be dropped by the next Pre.
    SetBasePosQuick(p);
}

void CZakoSmallAnimal::SnapToFloor() {
    floorHit = 0;
    if (!floorFollow) return;
    KfVectorQXGL q;
    GetBasePos(q);
    q.w = 1.0f;
    TranslateNorimonoVector(q, 0);
    const float h = GetFloorHeight(0);
    KfVectorQXGL t = {q.x, h, q.z, 1.0f};
    TranslateNorimonoVector(t, 1);
    if (!(t.y >= kVehicleFloorFollow) && !stageGround) return;
    // With the base at 10, a floor between 6 and 10.2 is taken. One at 10.1 lifts the body and
    // sets floorHit, one at 7 lowers it without; a deeper drop, or kNoFloor, leaves the height
    // alone.
    if (!(h > q.y - kSnapBelow && h < q.y + kSnapAbove)) return;
    if (h > q.y) floorHit = 1;
    q.y = h;
    TranslateNorimonoVector(q, 1);
    SetBasePosQuick(q);
}

float CZakoSmallAnimal::GetFloorHeight(unsigned force) {
    // The kept height is returned even if the body has moved since; a force other than 0 casts the
    // line again.
    if (!force && floorCached) return floorHeight;
    KfVectorQXGL from;
    GetBasePos(from);
    from.y += kProbeLift;
    from.w = 1.0f;
    TranslateNorimonoVector(from, 0);
    ZvCollisionLine line;
    line.point = from;
    line.vector = {0.0f, -kProbeDepth, 0.0f, 0.0f};
    floorCached = 1;
    floorHeight = CBgColliMgr::CheckCollision(&line, 1, Order(), 0) ? CBgColliMgr::GetInterPos().y : kNoFloor;
    return floorHeight;
}

int CZakoSmallAnimal::IsInScreen(float) {
    QbCamera* camera = CamMgr_GetCameraPtr(kCamGameCamera);
    QbScreen* screen = CamMgr_GetScreenPtr(kCamGameCamera);
    // Without a camera, a screen or a matrix the animal counts as off screen, so Main adds to
    // timeOffScreen and Bite does nothing.
    if (!camera || !screen || !camera->GetMatrix()) return 0;
    KfVectorQXGL c;
    GetCenterPos(c);
    c.w = 1.0f;
    float x, y;
    return screen->CalculateProjection(camera->GetMatrix(), &c, &x, &y);
}

void CZakoSmallAnimal::SetCapsule() {
    KfVectorQXGL p;
    GetPos(p);
    p.w = 1.0f;
    TranslateNorimonoVector(p, 0);
    capsule.start = {p.x, p.y + kCapsuleTop, p.z, 1.0f};
    capsule.end = {p.x, p.y + kCapsuleBottom, p.z, 1.0f};
}

// ---- scoring and attacks ----------------------------------------------------------------------

void CZakoSmallAnimal::AddDeadPoint(HitMsgParam* hit) {
    if (pPlayerMgr) pPlayerMgr->SendMessage(hit->player, kMsgScore, kDeadPoint, 0);
}

int CZakoSmallAnimal::GetMyNextAttack() {
    return !pEnemyMgr || pEnemyMgr->GetAttackPermissionMini(this, 0, 1.0f) ? kNextAttack : kNextNone;
}

// ---- drawing --------------------------------------------------------------------------------

void CZakoSmallAnimal::Draw() {
    if (!DrawCheck()) return;
    QbObject3D* body = hp > 0.0f || !m_partModel[1] ? m_partModel[0] : m_partModel[1];
    DrawReflection();
    DrawBefore();
    if (body) body->Draw();
    DrawAfter();
    if (QbEnv* e = EnvMgr_GetEnvPtr(DrawEnvNo())) ShadowMgr_ClearShadowCast(e);
    DrawShadow();
}

// ---- the blast and the splat ----------------------------------------------------------------

void CZakoSmallAnimal::SquashCue() { SoundMgr_SePlay(kSquashCue + int(Kov4RandomI() % kSquashCues), 1.0f); }

void CZakoSmallAnimal::Shake(float amount, float frames) {
    if (!pCamCtrlMgr) return;
    const KfVectorQXGL v = {0.0f, amount, 0.0f, 1.0f};
    pCamCtrlMgr->SetShake(&v, frames, 0, 2, 0.0f);
}

void CZakoSmallAnimal::SquashShake() { Shake(kSquashShake, kSquashShakeFrames); }

bool CZakoSmallAnimal::FallFrame(float gravity, float back) {
    const float step = FrameRateMgr_GetDiffByVcntf();
    fallVel.y -= gravity * step;
    KfVectorQXGL p;
    GetBasePos(p);
    p = p + fallVel * step - zm::Front(rot.y) * (back * step);
    p.w = 1.0f;
    // The jump ends at the height it started from, without a floor check: with jumpStart.y = 5, a
    // body at 4.7 is put at 5 and the result is true.
    const bool down = p.y < jumpStart.y;
    if (down) p.y = jumpStart.y;
    SetBasePos(p);
    return down;
}

void CZakoSmallAnimal::Bite(int kind) {
    // Bites only while on screen and after more time on it than off: 90 frames against 60 bites,
    // 60 against 60 does not.
    if (timeInScreen > timeOffScreen && IsInScreen(0.0f) && pEnemyMgr) pEnemyMgr->SetPlayerDamage(kPlayerInReach, kind, this);
}

void CZakoSmallAnimal::DeathStart() {
    Shake(1.0f, 5.0f);
    fadeOut = 1;
    SquashCue();
    SquashShake();
    SetDeadEffect();
}

void CZakoSmallAnimal::ZMALL_DEAD_BOMB_Init() {
    fallTime = 0.0f;
    landed = 0;
    floorFollow = 0;
    hajikiType = 0;
}

void CZakoSmallAnimal::ZMALL_DEAD_WALL_Init() {
    floorFollow = 0;
    // Only a wall the body touched throws it back; the screen drops it where it is.
    if (wallHit && wallNormal.y > -kSteep && wallNormal.y < kSteep) {
        // The sideways speed turns round and the vertical keeps its sign, each at 12 percent: (2,
        // 1, -1) becomes (-0.24, 0.12, 0.12).
        blastVelocity.x *= -kWallRebound;
        blastVelocity.y *= kWallRebound;
        blastVelocity.z *= -kWallRebound;
        fallTime = 0.0f;
    } else {
        blastVelocity.x = blastVelocity.y = blastVelocity.z = 0.0f;
        // Starting the fall clock at 12 makes the body drop quickly at once instead of gathering
        // speed from rest.
        fallTime = kDropStart;
    }
    landed = 0;
    hajikiType = 0;
}

void CZakoSmallAnimal::ZMALL_DEAD_BOMB_Exec() { FlightFrame(false); }
void CZakoSmallAnimal::ZMALL_DEAD_WALL_Exec() { FlightFrame(true); }
void CZakoSmallAnimal::ZMALL_DEAD_BOMB_Exit() { floorFollow = 1; }

void CZakoSmallAnimal::LandingFrame() {
    fadeOut = 1;
    SquashCue();
    SquashShake();
    SetMode(ENEMYMODE_END);
}

void CZakoSmallAnimal::FlightFrame(bool splat) {
    // landed was set by the frame before, so the cue, the shake and the END mode come one frame
    // after the touch-down.
    if (landed) {
        LandingFrame();
        return;
    }
    // The time limit also ends a flight over no floor, where the height to reach would be
    // kNoFloor.
    if (stateTime >= (splat ? kSplatFrames : kBlastFrames)) {
        SetMode(ENEMYMODE_END);
        return;
    }
    const float step = FrameRateMgr_GetDiffByVcntf();
    const float t0 = fallTime;
    fallTime += step;
    const float drop = Gravity(t0, fallTime);
    const float floor = GetFloorHeight(0);
    KfVectorQXGL p;
    GetPos(p);
    p = p + blastVelocity * step;
    // A splat whose fallTime is still negative flies without gravity until the clock has reached
    // 0.
    if (!splat || t0 >= 0.0f) p.y -= drop;
    p.w = 1.0f;
    SetPosQuick(p);
    if (!splat &&
        ((wallHit && (wallNormal.y < kSteep || blastVelocity.y * step > drop)) || GetDistance() < kCameraSplat)) {
        GetPos(p);
        // Takes back this frame's vertical blast movement but keeps the drop, before the splat
        // takes over. The return keeps the blast from also landing in the same frame.
        p.y -= blastVelocity.y * step;
        SetPos(p);
        SetMode(ENEMYMODE_DEAD_WALL);
        SquashCue();
        return;
    }
    // A splat touches down once it is within landingOffset of the floor, and is then set on the
    // floor itself, like a blast.
    if (basePos.y > floor + (splat ? landingOffset : 0.0f)) return;
    KfVectorQXGL b = basePos;
    b.y = floor;
    SetBasePosQuick(b);
    landed = 1;
    floorFollow = 1;
}

void CZakoSmallAnimal::ZMALL_END_Init() {
    // The end state holds the motion still on the frame m_frameAtStart instead of letting it play
    // on.
    m_paused = 1;
    SetFrameNo(m_frameAtStart);
}
