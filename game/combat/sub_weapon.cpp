// Grenades: flight, bounces, the enemy glance, shots, the explosion and its pulse, water and
// swallowing; the three-slot manager and its flat functions.
#include "game/combat/sub_weapon.h"

#include <cmath>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/bosses/common/boss_services.h"
#include "game/bosses/common/st1to3_bosses.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/combat/attack_colli_mgr.h"
#include "game/combat/gun_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/director/game_mgr.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/stage/bg_colli_mgr.h"
#include "game/stage/bg_mgr.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_env.h"
#include "renderer/qb_object3d.h"

// Flies, bounces, explodes and draws the thrown grenades, each a task held in a slot of the
// manager. SWMgr_CreateSubWeapon fills a free slot, and Main then steps the grenade by its state:
// flying, swallowed or exploded. A grenade may start in camera space, moving along with the view,
// until a bounce, a glance or a camera cut turns it over to world space. m_Fuse first counts down
// to the explosion and afterwards to the grenade's removal. Slot and grenade point at each other,
// so whichever goes first must clear the link.
const SwHitRow SwHitTable[kSwHitRows] = {
    {1.85f, 0.65f, 0x1277A},  // 0
    {1.85f, 0.65f, 0x1277B},  // 1
    {1.85f, 0.65f, 0x1277C},  // 2
    {1.85f, 0.65f, 0x1277D},  // 3
    {1.70f, 0.62f, 0x1277E},  // 4
    {0.0f, 0.30f, 0x1277F},   // 5 water
    {1.65f, 0.55f, 0x12780},  // 6
    {1.85f, 0.65f, 0x1277B},  // 7
    {1.85f, 0.65f, 0x1277A},  // 8
    {1.85f, 0.65f, 0x1277A},  // 9
    {1.85f, 0.65f, 0x1277A},  // 10
    {1.85f, 0.65f, 0x1277A},  // 11
    {1.85f, 0.65f, 0x1277A},  // 12
    {1.85f, 0.65f, 0x1277C},  // 13
    {1.85f, 0.65f, 0x1277D},  // 14
    {1.85f, 0.65f, 0x1277A},  // 15
};

// Materials outside the table bounce like material 0.
const SwHitRow& SwHitRowOf(int material) {
    return material >= 0 && material < kSwHitRows ? SwHitTable[material] : SwHitTable[0];
}

int CSubWeapon::s_iID = 0;
CSubWeaponMgr* pSubWeaponMgr = nullptr;

namespace {

constexpr int kCommonBank = 60;
constexpr int kGrenadeModel = 2, kShadowModel = 0;
constexpr float kGravity = -0.0272222f;
constexpr float kSoftBounceTime = 1.0f;
constexpr float kBounceTime = 3.0f;
constexpr float kShortFuse = 20.0f;
constexpr float kEatTime = 25.0f, kEatExplodeTime = 50.0f;
constexpr float kShadowReach = 30.0f;
constexpr float kCameraCut = 0.9995f;  // about 1.8 degrees
constexpr float kCameraCutDistance = 20.0f;
constexpr float kGlanceSpeedMax = 0.05f;
constexpr int kCueExplosion = 0x12718, kCueExplosionWater = 0x12781;
constexpr int kMsgExplosion = 7;
constexpr int kExplosionTrunk = 10;
constexpr int kSplashTrunk = 6, kWaterBlastTrunk = 7;
constexpr int kStageWater = 1;
constexpr int kLightSceneBackground = 1, kLightSceneSubWeapon = 3;

float Dot(const KfVectorQXGL& a, const KfVectorQXGL& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

KfVectorQXGL Scaled(const KfVectorQXGL& v, float s) { return {v.x * s, v.y * s, v.z * s, v.w}; }

void AddScaled(KfVectorQXGL* v, const KfVectorQXGL& d, float s) { v->Add(d.x * s, d.y * s, d.z * s); }

int RandomSpin() { return 2048 - int(KfRandomI(4096)); }

void RandomSpin(KfRotationWIN* r) {
    r->x = RandomSpin();
    r->y = RandomSpin();
    r->z = RandomSpin();
}

KfVectorQXGL CameraPosition() {
    KfVectorQXGL eye = {0.0f, 0.0f, 0.0f, 1.0f};
    CamCtrlMgr_GetCamPosition(&eye);
    return eye;
}

// The camera's view direction, (0, 0, -1) without a camera.
KfVectorQXGL ViewDirection() {
    KfVectorQXGL eye = {0.0f, 0.0f, 0.0f, 1.0f}, target = {0.0f, 0.0f, -1.0f, 1.0f};
    // The target is read only if the position was found, so a real position is never paired with
    // the default target.
    if (CamCtrlMgr_GetCamPosition(&eye)) CamCtrlMgr_GetCamTarget(&target);
    KfVectorQXGL v = target - eye;
    KfNormalizeVector(&v, &v);
    return v;
}

// A camera-space vector turned into the world (rotation only).
KfVectorQXGL FromCamera(const KfVectorQXGL& v) {
    KfMatrixQXGL inv;
    GetCameraInvMatrix(&inv);
    KfVectorQXGL out;
    KfCalcVector(&out, &inv, &v);
    return out;
}

// The world position of a camera-space point: camera position + inverse rotation x point.
KfVectorQXGL CameraPointToWorld(const KfVectorQXGL& p) {
    KfVectorQXGL out = CameraPosition() + FromCamera(p);
    out.w = 1.0f;
    return out;
}

KfMatrixQXGL ArenaMatrix() {
    KfMatrixQXGL m;
    GetElevatorMatrix(&m);
    return m;
}

// The player's horizontal aim 0..1 for the swallowing test; 0 without a gun manager.
float PlayerAimX(int player) { return pGunMgr ? float(pGunMgr->input[player & 1].x) / 255.0f : 0.0f; }

}  // namespace

// Position and velocity must fit the world flag: the position is a world position in both cases,
// but the velocity is in camera space when world is 0.
CSubWeapon::CSubWeapon(MlTask* parent, CSubWeapon** slot, int player, const KfVectorQXGL* position,
                       const KfVectorQXGL* velocity, unsigned world)
    : MlTask(parent),
      CCharaCollision(&m_Matrix, nullptr, kNoModelMark, nullptr, kBodySubWeapon),
      m_ppSlot(slot),
      m_PlayerNo(player),
      m_pModel(DataMgr_GetObject3D(kCommonBank, kGrenadeModel)),
      m_pShadowModel(DataMgr_GetObject3D(kCommonBank, kShadowModel)),
      m_ShadowOn(0),
      m_ShadowRatio(0.0f),
      m_ShadowPos{0.0f, 0.0f, 0.0f, 1.0f},
      m_State(kSubWeaponFlying),
      m_ExplodeReq(0),
      m_ExplodeFlag(0),
      m_Work(),
      m_EatTime(0.0f),
      m_EatExplodeTime(0.0f),
      m_EatStartPos{0.0f, 0.0f, 0.0f, 1.0f},
      m_ShotGuard(kSubWeaponShotGuard),
      m_Fuse(kSubWeaponFuse),
      m_ShotLife(kSubWeaponShotLife),
      m_BgHit(0),
      m_BgNormal{0.0f, 1.0f, 0.0f, 1.0f},
      m_BgMaterial(0),
      m_BounceTime(0.0f),
      m_Reflected(0),
      m_InWater(0),
      m_WaterPos{0.0f, 0.0f, 0.0f, 1.0f},
      m_ViewDir{0.0f, 0.0f, -1.0f, 1.0f},
      m_ExplodeOn(0),
      m_pTrunk(nullptr),
      m_BlastSphere{},
      m_ID(s_iID++) {
    // The id is taken before the request is made, so Explode finds the request by it.
    m_Request = CAttackRequest(player, &m_Work, m_ID, this);
    SWWork& w = m_Work;
    // Only in these boss states can the grenade be swallowed. The choice falls here, at the throw,
    // from the player's aim, and such a grenade never goes through a flight.
    if (BossMgr_GetBossStageState() >= 5 && BossMgr_GetBossStageState() <= 34 &&
        CST1BOSSAI::IsEatSubweapon(PlayerAimX(player), player, 0)) {
        m_State = kSubWeaponSwallowed;
        m_Disable = 1;
        m_EatTime = kEatTime;
        m_EatExplodeTime = kEatExplodeTime;
        m_EatStartPos = *position;
    }
    w.pos = w.prev = *position;
    w.pos.w = w.prev.w = 1.0f;
    KfUnitMatrix(&w.arenaMatrix);
    if (world) {
        w.isWorld = 1;
        w.isArena = 0;
    } else {
        KfMatrixQXGL cam;
        if (!CamCtrlMgr_GetCamMatrix(&cam)) KfUnitMatrix(&cam);
        // From here on the camera-space point is the one that moves, and w.pos is worked out from
        // it on each move.
        KfCalcPoint(&w.camPos, &cam, &w.pos);
        w.isWorld = 0;
        w.isArena = 0;
        // During the boss of this stage the elevator's matrix is remembered, so that Move can tell
        // how far the arena has shifted since.
        if (GmMgr_GetStageNo() == kStageWater && BossMgr_GetBossStageState() != 0) {
            w.isArena = 1;
            w.arenaMatrix = ArenaMatrix();
        }
    }
    w.vel = *velocity;
    w.accel = {0.0f, kGravity, 0.0f, 1.0f};
    w.rot.Init();
    RandomSpin(&w.rotSpeed);
    // A first step of two velocities takes the grenade out of the player's hand.
    if (w.isWorld) {
        AddScaled(&w.pos, w.vel, 2.0f);
    } else {
        AddScaled(&w.camPos, w.vel, 2.0f);
        w.pos = CameraPointToWorld(w.camPos);
    }
    KfUnitMatrix(&m_Matrix);
    KfSetMatrixTranslation(&m_Matrix, &w.pos);
    if (g_pCAttackColliMgr) g_pCAttackColliMgr->ReqAttack(&m_Request);
    // Move compares the view with this one to notice a camera cut, so it must hold the view of the
    // throw before the first move.
    m_ViewDir = ViewDirection();
}

// The slot is cleared only if it still holds this grenade. After Kill it may already belong to a
// newer one.
CSubWeapon::~CSubWeapon() {
    delete m_pTrunk;
    // The queue must not keep a flight request whose position dies here.
    if (g_pCAttackColliMgr) g_pCAttackColliMgr->RemoveAttack(ATKTYPE_SUBWEAPON, this);
    if (m_ppSlot && *m_ppSlot == this) *m_ppSlot = nullptr;
}

// Turns the velocity only, because w.pos is a world position in both kinds of flight. The early
// return keeps a second call from turning it twice. The acceleration is not turned, so gravity
// pulls along the camera's down before this and along the world's down after it.
void CSubWeapon::ToWorldFlight() {
    if (m_Work.isWorld) return;
    m_Work.vel = FromCamera(m_Work.vel);
    m_Work.isWorld = 1;
}

void CSubWeapon::Main() {
    if (g_CPauseMgr.IsPause()) return;
    const float step = FrameRateMgr_GetDiffByVcntf();
    SWWork& w = m_Work;
    switch (m_State) {
    case kSubWeaponFlying:
        Move(&w, 1);
        m_ShotGuard = std::fmax(0.0f, m_ShotGuard - step);
        m_Fuse -= step;
        if (m_Fuse <= 0.0f) {
            Explode();
            // Explode has changed the state, so the fuse now measures how long the exploded
            // grenade stays before Kill.
            m_Fuse = kSubWeaponFuse;
        }
        break;
    // Explode only sets m_ExplodeReq. The next Main turns it into m_ExplodeFlag and the one after
    // that clears the flag, so GetExplodeFlag reports the blast between those two.
    case kSubWeaponExploded:
        // The pulse lasts exactly one Main.
        m_ExplodeFlag = m_ExplodeReq ? 1 : 0;
        m_ExplodeReq = 0;
        m_Fuse -= step;
        if (m_Fuse <= 0.0f) Kill();
        break;
    case kSubWeaponSwallowed: {
        const KfVectorQXGL mouth = CST1BOSSAIMgr_GetMouthPos();
        if (m_EatTime > 0.0f) {
            m_EatTime = std::fmax(0.0f, m_EatTime - step);
            // The weight falls from 1 at the start position to 0 at the mouth; with 15 of the 25
            // time units left it is 0.6. The mouth is read anew each time, so the grenade follows
            // a moving boss.
            KfInterpolateVector(&w.pos, &mouth, &m_EatStartPos, m_EatTime / kEatTime);
        } else {
            m_EatExplodeTime -= step;
            if (m_EatExplodeTime <= 0.0f) {
                Explode();
                // Set after Explode, like the fuse in flight, to keep the exploded grenade for
                // another 50 time units.
                m_Fuse = kEatExplodeTime;
            }
            w.pos = mouth;
        }
        break;
    }
    default: break;
    }
    // Worked out afresh on each Main, so the shadow vanishes as soon as no floor lies within
    // reach.
    m_ShadowOn = 0;
    if (m_State != kSubWeaponExploded) {
        ZvCollisionLine down = {w.pos, {0.0f, -100.0f, 0.0f, 0.0f}};
        if (CBgColliMgr::CheckCollision(&down, 1, eColOrder_9, 0)) {
            // The 0.1 lifts the shadow off the floor, so the two surfaces do not coincide.
            const float floorY = CBgColliMgr::GetInterPos().y + 0.1f, y = w.pos.y;
            if (floorY < y && y - floorY <= kShadowReach) {
                m_ShadowOn = 1;
                m_ShadowPos = {w.pos.x, floorY, w.pos.z, 1.0f};
                // Fades with height: 1 at the floor, 0.5 at 15 above it, 0 at 30.
                m_ShadowRatio = (kShadowReach + floorY - y) / kShadowReach;
            }
        }
    }
    UfrMain();
}

// Moves the grenade, tests the path against the background, bounces it, spins it and last looks
// for a camera cut. The cut test needs both prev and pos of this move, so it comes at the end.
void CSubWeapon::Move(SWWork* work, unsigned) {
    if (m_State == kSubWeaponSwallowed) return;
    SWWork& w = *work;
    const float step = FrameRateMgr_GetDiffByVcntf();
    w.prev = w.pos;
    AddScaled(&w.vel, w.accel, step);
    if (w.isWorld) {
        AddScaled(&w.pos, w.vel, step);
        if (w.isArena) {
            const KfMatrixQXGL now = ArenaMatrix();
            // Elements 12 to 14 are the translation, so this is the arena's shift since the last
            // move.
            const KfVectorQXGL d = {now[12] - w.arenaMatrix[12], now[13] - w.arenaMatrix[13], now[14] - w.arenaMatrix[14], 1.0f};
            w.pos.Add(&d);
            // Shifting prev along with pos leaves only the grenade's own motion in the path that
            // is tested for collisions.
            w.prev.Add(&d);
            w.arenaMatrix = now;
        }
    } else {
        AddScaled(&w.camPos, w.vel, step);
        w.pos = CameraPointToWorld(w.camPos);
        if (w.isArena) {
            const KfMatrixQXGL now = ArenaMatrix();
            const KfVectorQXGL d = {now[12] - w.arenaMatrix[12], now[13] - w.arenaMatrix[13], now[14] - w.arenaMatrix[14], 1.0f};
            // Only prev is shifted here, because pos has just been rebuilt from the camera.
            w.prev.Add(&d);
            w.arenaMatrix = now;
        }
    }
    ZvCollisionSphere sphere = {w.pos, kSubWeaponRadius};
    KfVectorQXGL from = w.prev;
    if (CBgColliMgr::CheckCollision(&sphere, &from, 0, nullptr, eColOrder_9, 1)) {
        m_BgHit = 1;
        m_BgNormal = CBgCollisionUtil::GetNormCollision();
        KfNormalizeVector(&m_BgNormal, &m_BgNormal);
        m_BgMaterial = CBgColliMgr::sMaterialBG;
        // Once in the water, the water's surface is no longer a floor.
        if (m_InWater && m_BgMaterial == kMatWater) m_BgHit = 0;
    }
    if (m_BgHit) {
        // Steps back to the last free position, so the next move does not begin inside the
        // surface. World flight has to start before the reflection, as the surface normal is a
        // world direction.
        w.pos = w.prev;
        ToWorldFlight();
        const SwHitRow& row = SwHitRowOf(m_BgMaterial);
        if (m_BgMaterial == kMatWater) {
            // Water shortens the fuse to at most 20 but never lengthens a shorter one.
            m_Fuse = std::fmin(m_Fuse, kShortFuse);
            m_InWater = 1;
            if (GmMgr_GetStageNo() == kStageWater) {
                // Kept beyond the splash, because Explode puts the water blast at the same point.
                m_WaterPos = CBgColliMgr::GetInterPos();
                m_WaterPos.y += 0.1f;
                m_WaterPos.w = 1.0f;
                KfRotationWIN none{};
                BgMgr_AddBgUlfrexia(0, kSplashTrunk, &m_WaterPos, &none);
            }
        }
        // Reflection works on the reversed velocity u. A factor k of 2 would be a perfect mirror,
        // and smaller values weaken the rebound along the normal.
        const KfVectorQXGL u = Scaled(w.vel, -1.0f), &n = m_BgNormal;
        const float un = Dot(u, n);
        if (m_BounceTime > kSoftBounceTime) {
            // A second contact within two frames: soft and silent.
            w.vel = Scaled(n, 0.75f * row.k * un) - u;
            w.rotSpeed.x = int(float(w.rotSpeed.x) * 0.8f);
            w.rotSpeed.y = int(float(w.rotSpeed.y) * 0.8f);
            w.rotSpeed.z = int(float(w.rotSpeed.z) * 0.8f);
        } else {
            // For a velocity of (1, -1, 0) on a flat floor with k = 1.85 this gives (1, 0.85, 0),
            // and g = 0.65 then makes it (0.65, 0.55, 0). Water has k = 0, so the grenade keeps
            // its direction and sinks on at 0.3 of its speed.
            w.vel = Scaled(n, row.k * un) - u;
            RandomSpin(&w.rotSpeed);
            SoundMgr_SePlay(row.cue, 1.0f);
        }
        w.vel = Scaled(w.vel, row.g);
        w.vel.w = 1.0f;
        // Only moves without contact lower this. With steps of 1, one free move leaves 2 and the
        // next contact is soft; two free moves leave 1 and it is a full bounce again.
        m_BounceTime = kBounceTime;
        m_BgHit = 0;
    } else {
        m_BounceTime = std::fmax(0.0f, m_BounceTime - step);
    }
    w.rot.Add(int(step * float(w.rotSpeed.x)), int(step * float(w.rotSpeed.y)), int(step * float(w.rotSpeed.z)));
    if (!w.isWorld) {
        const KfVectorQXGL v = ViewDirection();
        const KfVectorQXGL away = w.pos - CameraPosition();
        // A camera cut drops the grenade into the world with the velocity it had there.
        if (Dot(v, m_ViewDir) < kCameraCut && std::sqrt(Dot(away, away)) >= kCameraCutDistance) {
            if (step > 0.0f) {
                // The distance covered in the world includes the camera's own motion: 3 units in a
                // step of 2 give a speed of 1.5. The step is tested because it divides.
                w.vel = Scaled(w.pos - w.prev, 1.0f / step);
                w.vel.w = 1.0f;
            }
            // Set directly and not through ToWorldFlight, which would rotate a velocity that is in
            // world space already.
            w.isWorld = 1;
        }
        m_ViewDir = v;
    }
}

void CSubWeapon::ColliHitMsg(HitMsgParam* p) {
    if (m_State != kSubWeaponFlying) return;
    if (p->kind == kHitMsgDamage) {
        // Shots that arrive before the guard time has run out do not count against the grenade's
        // shot life.
        if (m_ShotGuard > 0.0f) return;
        if (--m_ShotLife <= 0) {
            Explode();
            m_Fuse = kSubWeaponFuse;
        }
    } else if (p->kind == kHitMsgBounce) {
        const KfVectorQXGL n = {p->vec[0], p->vec[1], p->vec[2], 1.0f};
        ReflectSub(&n);
    }
}

// The glance off an enemy, allowed once per grenade. It drops the normal's y, so the enemy pushes
// the grenade sideways only.
void CSubWeapon::ReflectSub(const KfVectorQXGL* normal) {
    if (m_Reflected) return;
    SWWork& w = m_Work;
    w.pos = w.prev;
    ToWorldFlight();
    KfVectorQXGL n = {normal->x, 0.0f, normal->z, 1.0f};
    KfNormalizeVector(&n, &n);
    const KfVectorQXGL u = Scaled(w.vel, -1.0f);
    // The factor 1.2 returns a fifth of the speed along the normal: flying at 1 straight into the
    // enemy gives 0.2 back. Halved below to 0.1, it is then cut to the limit of 0.05 with its
    // direction kept.
    w.vel = Scaled(n, 1.2f * Dot(u, n)) - u;
    RandomSpin(&w.rotSpeed);
    w.vel = Scaled(w.vel, 0.5f);
    const float speed = std::sqrt(Dot(w.vel, w.vel));
    if (speed > kGlanceSpeedMax) w.vel = Scaled(w.vel, kGlanceSpeedMax / speed);
    w.vel.w = 1.0f;
    m_Fuse = std::fmin(m_Fuse, kShortFuse);
    m_Reflected = 1;
}

// The caller sets m_Fuse afterwards, as the time the exploded grenade remains.
void CSubWeapon::Explode() {
    // A swallowed grenade makes no blast attack. The test needs the old state, so it must come
    // before m_State changes below.
    if (m_State != kSubWeaponSwallowed) {
        // The sphere is a member because the request is given its address and is queued for later.
        m_BlastSphere = {m_Work.pos, kSubWeaponBlastRadius};
        CAttackRequest blast(m_PlayerNo, &m_BlastSphere, 1);
        if (g_pCAttackColliMgr) g_pCAttackColliMgr->ReqAttackAfterLoop(&blast);
    }
    if (g_pCAttackColliMgr)
        for (CAttackRequest& r : g_pCAttackColliMgr->m_Request)
            if (r.m_Type == ATKTYPE_SUBWEAPON && r.m_Player == m_PlayerNo && r.m_SubWeaponId == m_ID) {
                // Ends the flight request, found by type, player and id, so that another grenade
                // of the same player keeps its own.
                r.m_Finished = 1;
                break;
            }
    m_Disable = 1;
    SoundMgr_SePlay(m_InWater ? kCueExplosionWater : kCueExplosion, 1.0f);
    if (pPlayerMgr) pPlayerMgr->SendMessage(m_PlayerNo, kMsgExplosion, 0, 0);
    m_State = kSubWeaponExploded;
    m_ExplodeReq = 1;
    // On this stage a blast in water is a background effect at the point of entry. In other cases
    // m_ExplodeOn lets UfrMain and Draw run the grenade's own trunk.
    if (m_InWater && GmMgr_GetStageNo() == kStageWater) {
        KfRotationWIN none{};
        BgMgr_AddBgUlfrexia(0, kWaterBlastTrunk, &m_WaterPos, &none);
    } else {
        m_ExplodeOn = 1;
    }
}

void CSubWeapon::UfrMain() {
    // The trunk is made ready during the flight but not stepped until the explosion. A null one is
    // tried again on each Main, which also replaces a trunk that SWMgr_DropEffects removed.
    if (!m_pTrunk) m_pTrunk = CTrunk::StartOn(PlMgr_GetDiamantePtr(), kExplosionTrunk);
    if (!m_ExplodeOn || !m_pTrunk) return;
    EnvMgr_SetEnv(kEnvGameScene);
    KfMatrixQXGL at;
    KfUnitMatrix(&at);
    KfSetMatrixTranslation(&at, &m_Work.pos);
    *m_pTrunk->GetCoordinateMatrix() = at;
    m_pTrunk->ServerExec(FrameRateMgr_GetDiffByVcntf());
}

void CSubWeapon::Draw() {
    QbEnv* env = EnvMgr_SetEnv(kEnvGameScene);
    if (!env) return;
    if (m_State != kSubWeaponExploded && m_pModel) {
        KfUnitMatrix(&m_Matrix);
        KfSetMatrixTranslation(&m_Matrix, &m_Work.pos);
        KfRotateMatrixXYZ(&m_Matrix, m_Work.rot.x, m_Work.rot.y, m_Work.rot.z);
        env->SetCurrentMatrix(&m_Matrix);
        LightMgr_SetLightScene(kLightSceneBackground);
        m_pModel->Draw();
    }
    if (m_ShadowOn && m_pShadowModel) {
        QbAttribute* a = env->_stackAttribute();
        // The depth settings belong to the shared environment, so they are saved here and put back
        // after the shadow if they were changed.
        const uint8_t saved[3] = {a->depthWrite[0], a->depthWrite[1], a->depthWrite[2]};
        const bool masks = !a->depthWrite[2];
        if (masks) {
            a->depthWrite[2] = 1;
            a->depthWrite[1] = a->depthWrite[0];
        }
        a->_setControl(~0u, kQbAttrAlpha);
        a->color[3] = m_ShadowRatio;
        KfMatrixQXGL m;
        KfUnitMatrix(&m);
        KfSetMatrixTranslation(&m, &m_ShadowPos);
        // The shadow shrinks as it fades: at a ratio of 0.5 its x and z scale is 0.1 rather than
        // 0.2.
        m[0] = 0.2f * m_ShadowRatio;
        m[10] = 0.2f * m_ShadowRatio;
        env->SetCurrentMatrix(&m);
        LightMgr_SetLightScene(kLightSceneBackground);
        m_pShadowModel->Draw();
        a = env->_stackAttribute();
        // Takes back the alpha control, so it does not carry over to what is drawn next.
        a->color[3] = 0.0f;
        a->_setControl(~kQbAttrAlpha, 0);
        if (masks)
            for (int i = 0; i < 3; ++i) a->depthWrite[i] = saved[i];
    }
    if (m_ExplodeOn && m_pTrunk) {
        KfMatrixQXGL unit;
        KfUnitMatrix(&unit);
        // UfrMain has already put the blast's position into the trunk's own matrix, so the
        // environment must not add another.
        env->SetCurrentMatrix(&unit);
        LightMgr_SetLightScene(kLightSceneSubWeapon);
        QbUlfrexDraw(m_pTrunk, nullptr, 0);
    }
}

void CSubWeapon::Post() {
    if (!g_CPauseMgr.IsPause() && m_ExplodeOn && m_pTrunk) m_pTrunk->ServerPostExec();
}

// Empties the slot at once, so a new grenade can take it before this task is destroyed. The
// pointers are nulled because the destructor uses them again.
void CSubWeapon::Kill() {
    if (m_ppSlot && *m_ppSlot == this) *m_ppSlot = nullptr;
    m_ppSlot = nullptr;
    delete m_pTrunk;
    m_pTrunk = nullptr;
    MlTask::Kill();
}

// ---- manager ------------------------------------------------------------------------------

CSubWeaponMgr::CSubWeaponMgr(MlTask* parent) : MlTask(parent), m_NoThrow(1), m_pSW() { pSubWeaponMgr = this; }

CSubWeaponMgr::~CSubWeaponMgr() {
    // The grenades die after this manager's fields: they must not clear its slots then.
    for (CSubWeapon*& s : m_pSW)
        if (s) {
            s->m_ppSlot = nullptr;
            s = nullptr;
        }
    if (pSubWeaponMgr == this) pSubWeaponMgr = nullptr;
}

void CSubWeaponMgr::Init() {
    // Each Kill empties its slot through m_ppSlot, so the loop need not do so.
    for (CSubWeapon* s : m_pSW)
        if (s) s->Kill();
    if (g_pCAttackColliMgr) g_pCAttackColliMgr->DestroyAttackList();
}

// Writes the position only while the flag is up. An empty slot or a number out of range gives 0.
int CSubWeaponMgr::GetExplodeFlag(int slot, KfVectorQXGL* out) const {
    if (slot < 0 || slot >= kSubWeaponSlots || !m_pSW[slot]) return 0;
    const CSubWeapon* s = m_pSW[slot];
    if (s->m_ExplodeFlag && out) *out = s->m_Work.pos;
    return s->m_ExplodeFlag;
}

MlTask* new_SubWeaponMgr(MlTask* parent) { return new CSubWeaponMgr(parent); }

// Returns 1 only if a grenade was made, and ShotSW takes one off the stock on that alone. A new
// manager refuses throws until SWMgr_Enable is called.
int SWMgr_CreateSubWeapon(int player, const KfVectorQXGL* position, const KfVectorQXGL* velocity, unsigned world) {
    CSubWeaponMgr* m = pSubWeaponMgr;
    if (!m || m->m_NoThrow) return 0;
    for (CSubWeapon*& s : m->m_pSW)
        if (!s) {
            // The grenade gets the address of its slot so that it can empty it when it ends.
            s = new CSubWeapon(m, &s, player, position, velocity, world);
            return 1;
        }
    return 0;
}

int SWMgr_GetExplodeFlag(int slot, KfVectorQXGL* position) {
    return pSubWeaponMgr ? pSubWeaponMgr->GetExplodeFlag(slot, position) : 0;
}

void SWMgr_Enable() {
    if (pSubWeaponMgr) pSubWeaponMgr->m_NoThrow = 0;
}
void SWMgr_Disable() {
    if (pSubWeaponMgr) pSubWeaponMgr->m_NoThrow = 1;
}
void SWMgr_Init() {
    if (pSubWeaponMgr) pSubWeaponMgr->Init();
}
void SWMgr_DropEffects() {
    if (!pSubWeaponMgr) return;
    for (CSubWeapon* s : pSubWeaponMgr->m_pSW)
        if (s) {
            delete s->m_pTrunk;
            // Must be nulled, since the grenade lives on and its next UfrMain starts a fresh trunk
            // only when it finds none.
            s->m_pTrunk = nullptr;
        }
}
void SWMgr_Flash(int, KfVectorQXGL*) {}
