// The stage-3 boss's extinguishers and debris, and its throw.
#include "game/bosses/common/st3_boss_missile.h"

#include <cmath>

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_quaternion.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/bosses/common/boss_base.h"
#include "game/bosses/common/boss_services.h"
#include "game/bosses/common/st3_boss.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/combat/player_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/core/upper_links.h"
#include "game/effects/avp_diamante.h"
#include "game/enemy/enemy_mgr.h"
#include "game/stage/article_base.h"
#include "qxlib/Math/qxmath.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_env.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"
#include "scene/kernel/ryk_math.h"
#include "utility/ulfrex/ufk_trunk.h"

// Times are motion frames. Entries 0 and 1 both appear at 64 and leave at 72 and 73, so two
// extinguishers are held at once; the debris follows from 122 to 132. HoldAndThrow keeps an
// entry's index with the held object, so the order here may change only while nothing is held.
const ST3BOSS_THROWTABLE throw_table[kSt3ThrowEntries] = {
    {64.0f, 72.0f, 0, 44, {8.1f, -21.0f, 1.0f}, {604, 1572, 14199}, 0, {3.0f, 0.0f, 0.0f}, 1.0f, 16.0f},
    {64.0f, 73.0f, 0, 44, {5.7f, -13.0f, 1.0f}, {604, 1572, 14199}, 0, {-3.0f, 0.0f, 0.0f}, 0.8f, 12.0f},
    {122.0f, 132.0f, 1, 29, {6.9f, -15.0f, -1.6f}, {-27852, 6189, -8192}, 0, {-3.0f, 0.0f, 0.0f}, 1.0f, -8.0f},
};

namespace {

// The second bank also supplies the extinguisher's broken model and its motion; the debris takes
// both from the first.
constexpr int kArenaBank = 153, kCameraBank = 142;
constexpr int kMarkerBank = 7, kMarkerScene = 61;
constexpr int kMarkerPriority = 5000;
constexpr float kMarkerScale = 0.6f;
constexpr float kBurstScale = 0.8f;
constexpr float kHitDist = 12.0f;
// Below this a distance or a speed is none: the flight's values stay finite.
constexpr float kTiny = 0.00001f;
// Numerators of the arc's two coefficients in Throw, not the height reached: on the curve A*x*x +
// B*x the peak is a quarter of them, so 12 rises 3.
constexpr float kArcDebris = 4.0f, kArcSpun = 12.0f, kArcPlain = 4.0f;

}  // namespace

// Runs after the marker's player is destroyed. If no scene was made the pointer is null and delete
// does nothing.
CMissileSt3Boss::MarkerScene::~MarkerScene() { delete scene; }

// The bank argument is ignored: the base is given kArenaBank whatever the caller passes. The break
// model, capsule and draw lift are filled in afterwards by the derived constructors.
CMissileSt3Boss::CMissileSt3Boss(MlTask* parent, int large, int kind, int, unsigned int, int, int model, int node,
                                 float)
    : CMissile(parent, kind, 20, 1, kArenaBank, model, node, kHitDist), m_bLarge(large),
      m_vStart{0.0f, 0.0f, 0.0f, 1.0f}, m_vVelocity{0.0f, 0.0f, 0.0f, 0.0f}, m_vSpinAxis{0.0f, 1.0f, 0.0f, 0.0f},
      m_fSpinSpeed(0.0f), m_fTime(0.0f), m_fArcA(0.0f), m_fArcB(0.0f), m_fLife(kSt3MissileUnthrownLife),
      m_pBreakModel(nullptr), m_pBreakMotion(nullptr), m_fBreakStart(0.0f), m_fBreakEnd(0.0f), m_pBurst(nullptr),
      m_fDrawLift(0.0f), m_bMarkerAlive(0), m_ppHolder(nullptr) {
    const KfVectorQXGL up = {0.0f, 1.0f, 0.0f, 0.0f};
    KfCreateQuaternion(&m_qSpin, &up, 0);
    KfUnitMatrix(&m_mBreak);
    InitWeakPointDisp();
}

// Clears the boss's slot first, so the boss is not left pointing at a destroyed object. The break
// model is released here and not in Kill.
CMissileSt3Boss::~CMissileSt3Boss() {
    Unhold();
    if (m_pBreakModel) m_pBreakModel->Destroy();
    m_pBreakModel = nullptr;
    ArticleTrunkDelete(&m_pBurst);
    DestroyWeakPointDisp();
}

// The slot is cleared only if it still names this object, since it may hold another by now.
// Forgetting the holder makes a second call do nothing, which matters because Throw, Kill and the
// destructor all come here.
void CMissileSt3Boss::Unhold() {
    if (m_ppHolder && *m_ppHolder == this) *m_ppHolder = nullptr;
    m_ppHolder = nullptr;
}

void CMissileSt3Boss::Kill() {
    Unhold();
    ArticleTrunkDelete(&m_pBurst);
    CMissile::Kill();
}

// Ignored once the object has left the held state, so a late call cannot pull it out of its
// flight. The position is copied out of the matrix because Throw starts from m_Pos.
void CMissileSt3Boss::Hold(const KfMatrixQXGL& at) {
    if (m_State != kMissileHeld) return;
    m_Matrix = at;
    m_NodeMatrix = at;
    KfGetMatrixTranslation(&m_Pos, &at);
    m_Pos.w = 1.0f;
    m_MatrixMode = kMissileMatrixDirect;
}

// Sets up the whole flight at once; Move then only advances the time. With the aim 30 away and
// speed 3, the velocity has length 3, the aim is reached at time 10 and the life is 20.
void CMissileSt3Boss::Throw(const KfVectorQXGL& aim, float speed, float spin) {
    Unhold();
    const KfVectorQXGL o = m_Pos;
    KfVectorQXGL v = {aim.x - o.x, aim.y - o.y, aim.z - o.z, 0.0f};
    const float d = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // An object already at its aim point flies nowhere: no direction, no arc.
    if (d > kTiny) {
        v = {v.x / d * speed, v.y / d * speed, v.z / d * speed, 0.0f};
    } else {
        v = {0.0f, 0.0f, 0.0f, 0.0f};
    }
    m_vVelocity = v;
    m_vStart = o;
    m_fTime = 0.0f;
    // Size is tested before spin, so debris gets the low arc however it turns. Both extinguishers
    // in the table have positive spin and get 12.
    const float h = m_bLarge ? kArcDebris : spin > 0.0f ? kArcSpun : kArcPlain;
    // With A = -h/(d*d) and B = h/d, A*x*x + B*x is zero at x = 0 and x = d. For h 12 and d 60, B
    // is 0.2 and the middle, x = 30, gives 6 - 3 = 3.
    m_fArcB = d > kTiny ? h / d : 0.0f;
    m_fArcA = d > kTiny ? -h / (d * d) : 0.0f;
    // The spin turns about the flight's sideways axis; thrown straight up there is none, so it
    // turns about x.
    KfVectorQXGL axis = {-v.z, 0.0f, v.x, 0.0f};
    const float a = std::sqrt(axis.x * axis.x + axis.z * axis.z);
    axis = a > kTiny ? KfVectorQXGL{axis.x / a, 0.0f, axis.z / a, 0.0f} : KfVectorQXGL{1.0f, 0.0f, 0.0f, 0.0f};
    m_vSpinAxis = axis;
    m_fSpinSpeed = spin;
    const float s = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Twice the time needed to reach the aim, so the object flies on past it before it is removed.
    // kTiny keeps the division finite when the speed is zero.
    m_fLife = 2.0f * d / (s + kTiny);
    m_State = kMissileFlying;
    m_Hold = 0;
    m_MatrixMode = kMissileMatrixFromPose;
}

// The position is worked out afresh from the start point and the total time, not added up step by
// step, so changes in the frame rate do not bend the path.
void CMissileSt3Boss::Move() {
    const float step = FrameRateMgr_GetDiffByVcntf();
    MissileSpin(&m_qSpin, m_vSpinAxis, m_fSpinSpeed, step);
    m_fTime += step;
    const KfVectorQXGL p = MissileLobPosition(m_vStart, m_vVelocity, m_fTime, m_fArcA, m_fArcB);
    // A broken object stays where it broke: m_Pos is where Draw puts its pieces.
    if (m_State != kMissileBroken) {
        m_Pos = p;
        m_Rot = m_qSpin;
        m_MatrixMode = kMissileMatrixFromPose;
    }
    m_fLife -= step;
    if (m_fLife < 0.0f) Kill();
}

// Returns 1 even when there is no enemy manager and no damage was passed on.
int CMissileSt3Boss::DamagePl() {
    if (pEnemyMgr) pEnemyMgr->SetPlayerDamageForMissile(-2, kSt3MissileDamageKind, this);
    return 1;
}

// The early return keeps a second call from restarting the burst and its sound. m_fTime is set
// back to 0 because from here it counts the break motion instead of the flight.
void CMissileSt3Boss::Break() {
    if (m_State == kMissileBroken) return;
    CMissile::Break();
    m_MatrixMode = kMissileMatrixDirect;
    m_fTime = 0.0f;
    // Without the effect set there is no burst, and Main then ends the object on the break time
    // alone.
    if (CAvpDiamante* set = BossMgr_GetDiamantePtr(0)) {
        ArticleTrunkStart(&m_pBurst, set, kSt3MissileBurstTrunk);
        KfUnitMatrix(&m_mBreak);
        // Elements 0, 5 and 10 are the diagonal, so this scales the burst evenly; the position
        // goes into 12 to 14.
        for (int i = 0; i < 3; ++i) m_mBreak.m[i * 5] = kBurstScale;
        m_mBreak.m[12] = m_Pos.x, m_mBreak.m[13] = m_Pos.y, m_mBreak.m[14] = m_Pos.z;
    }
    SoundMgr_SePlay(m_bLarge ? kSt3CueDebrisBurst : kSt3CueExtinguisherBurst, 1.0f);
}

void CMissileSt3Boss::ColliHitMsg(HitMsgParam* p) {
    // A hit with its point (word 2 clear) bleeds where it struck.
    const bool blood = p->kind == kHitMsgDamage && m_State != kMissileBroken && p->part != -1 && !p->noPoint;
    // The test for blood is made before this call, so a hit that breaks the object is still judged
    // by the state it struck.
    CMissile::ColliHitMsg(p);
    if (blood) MissileHitEffect(p);
}

void CMissileSt3Boss::Main() {
    if (g_CPauseMgr.IsPause()) return;
    CMissile::Main();
    if (m_State == kMissileBroken) {
        m_fTime += FrameRateMgr_GetDiffByVcntf();
        // Both must be over, the burst and the break motion. With no break model m_fBreakEnd stays
        // 0, so the end of the burst decides.
        if (!m_pBurst && m_fTime > m_fBreakEnd) {
            Kill();
            // Kill has released the burst, so nothing below may run on this object.
            return;
        }
    }
    if (m_pBurst) {
        ArticleTrunkExec(&m_pBurst, &m_mBreak, true);
        // The burst's end is the object's end once the pieces have fallen.
    }
}

void CMissileSt3Boss::Post() {
    if (!g_CPauseMgr.IsPause()) ArticleTrunkPost(m_pBurst);
}

// Changes m_Matrix for drawing only and puts it back at the end. Otherwise the lift would add up
// from draw to draw wherever the matrix is not rebuilt in between.
void CMissileSt3Boss::Draw() {
    const KfMatrixQXGL kept = m_Matrix;
    const bool broken = m_State == kMissileBroken;
    if (broken) {
        // The pieces are drawn at the place of the break without the object's rotation.
        KfUnitMatrix(&m_Matrix);
        KfSetMatrixTranslation(&m_Matrix, &m_Pos);
    } else {
        WeakPointDraw();
    }
    const KfVectorQXGL lift = {0.0f, m_fDrawLift, 0.0f, 1.0f};
    KfTranslateMatrix(&m_Matrix, &m_Matrix, &lift);
    DrawBefore();
    LightMgr_SetLightScene(1);
    if (broken) {
        if (m_pBreakModel) {
            // Time since the break is added to the motion's first frame, so the motion need not
            // start at 0.
            m_pBreakModel->SetFrameMotion(m_fBreakStart + m_fTime);
            m_pBreakModel->Draw();
        }
    } else if (m_mainModel) {
        m_mainModel->Draw();
    }
    DrawAfter();
    ArticleTrunkDraw(m_pBurst);
    m_Matrix = kept;
}

// ---- the target marker ------------------------------------------------------------------------

void CMissileSt3Boss::InitWeakPointDisp() {
    m_markerScene.scene = CsNewScene(kMarkerBank, kMarkerScene);
    CCsTextureCrops* crops = PlMgr_GetSpriteCrops();
    // Without a scene or crops m_bMarkerAlive stays 0 and WeakPointDraw returns at once; the
    // object itself works as usual.
    if (!m_markerScene.scene || !crops) return;
    m_Marker.Initialize(crops, m_markerScene.scene, 0, 1.0f, kMarkerPriority);
    m_Marker.SetAnimBankNo(CBossBase::Bank(0, 3));
    m_Marker.SetFrame(0.0f);
    m_bMarkerAlive = 1;
}

// Only stops the drawing. The player and the scene are released with the object's members.
void CMissileSt3Boss::DestroyWeakPointDisp() { m_bMarkerAlive = 0; }

void CMissileSt3Boss::WeakPointDraw() {
    if (!m_bMarkerAlive) return;
    if (!g_CPauseMgr.IsPause()) m_Marker.NextFrameSkip(1.0f);
    const int bank = m_Marker.GetAnimBankNo();
    // A negative end frame means the animation never counts as ended.
    const bool ended = m_Marker.GetEndFrame() >= 0.0f && m_Marker.GetFrame() >= m_Marker.GetEndFrame();
    // Banks 0 and 3 play once and pass to the next, 1 or 4, which loops. The end of bank 2 or 5
    // takes the marker away for good.
    if (ended && (bank == 0 || bank == 3)) {
        m_Marker.SetAnimBankNo(bank + 1);
        m_Marker.SetLoop(true);
        m_Marker.SetFrame(0.0f);
    } else if (ended && (bank == 2 || bank == 5)) {
        m_bMarkerAlive = 0;
        return;
    }
    QbCamera* camera = CamMgr_GetCameraPtr(kCamGameCamera);
    if (!camera || !EnvMgr_SetEnv(kEnvSprite)) return;
    float x = 0.0f, y = 0.0f;
    // When the point cannot be projected the marker is skipped for this frame, though its
    // animation has already advanced.
    if (!camera->CalculateProjection(nullptr, &m_Pos, &x, &y, CamMgr_GetScreenPtr(kCamGameCamera))) return;
    KfMatrixQXGL place;
    KfUnitMatrix(&place);
    place.m[0] = place.m[5] = kMarkerScale;
    place.m[12] = x, place.m[13] = y;
    m_Marker.Draw(&place);
}

// ---- the kinds --------------------------------------------------------------------------------

CMissileSt3Boss_debris_large::CMissileSt3Boss_debris_large(MlTask* parent, int node)
    : CMissileSt3Boss(parent, 1, 4, 0, 0, kArenaBank, 1, node, 0.0f) {
    m_pBreakModel = DataMgr_DuplicateObject3D(kArenaBank, 2);
    m_pBreakMotion = ArticleMotionOf(kArenaBank, 83);
    // The two ends are 0.1 apart, so with radius 7 this is nearly a sphere.
    m_LocalCapsule = {{0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.1f, 0.0f, 1.0f}, 7.0f};
    m_fDrawLift = 2.0f;
    // If either is absent, start and end stay 0 and the broken debris lasts only as long as its
    // burst.
    if (m_pBreakModel && m_pBreakMotion) {
        m_pBreakModel->SetMotion(m_pBreakMotion);
        m_fBreakStart = m_pBreakMotion->GetStartMotionFrame();
        m_fBreakEnd = m_pBreakMotion->GetMaxMotionFrame();
    }
}

CMissileSt3Boss_debris_large::~CMissileSt3Boss_debris_large() = default;

CMissileSt3Boss_extinguisher::CMissileSt3Boss_extinguisher(MlTask* parent, int node)
    : CMissileSt3Boss(parent, 0, 2, 0, 0, kArenaBank, 3, node, 0.0f) {
    m_pBreakModel = DataMgr_DuplicateObject3D(kCameraBank, 1);
    m_pBreakMotion = ArticleMotionOf(kCameraBank, 44);
    // The axis runs from 2 to -2 with radius 2, so the capsule is 8 long overall.
    m_LocalCapsule = {{0.0f, 2.0f, 0.0f, 1.0f}, {0.0f, -2.0f, 0.0f, 1.0f}, 2.0f};
    m_fDrawLift = -3.0f;
    if (m_pBreakModel && m_pBreakMotion) {
        m_pBreakModel->SetMotion(m_pBreakMotion);
        m_fBreakStart = m_pBreakMotion->GetStartMotionFrame();
        m_fBreakEnd = m_pBreakMotion->GetMaxMotionFrame();
    }
}

CMissileSt3Boss_extinguisher::~CMissileSt3Boss_extinguisher() = default;

// ---- the boss's throw ----------------------------------------------------------------------------

void CST3BOSSAI::HoldAndThrow(float from, float to) {
    for (int e = 0; e < kSt3ThrowEntries; ++e) {
        const ST3BOSS_THROWTABLE& t = throw_table[e];
        if (!(from <= t.appear && t.appear < to)) continue;
        int slot = 0;
        while (slot < kSt3BossMissileSlots && m_pMissile[slot]) ++slot;
        // Ten held already: this one is not made.
        if (slot >= kSt3BossMissileSlots) continue;
        MlTask* parent = m_parent ? m_parent : this;
        CMissileSt3Boss* m = t.kind ? static_cast<CMissileSt3Boss*>(new CMissileSt3Boss_debris_large(parent, t.node))
                                    : new CMissileSt3Boss_extinguisher(parent, t.node);
        MissileCarry(&m_pMissile[slot], m);
        // The release loop finds the object's table row through this index, so it must be set
        // together with the slot.
        m_iMissileEntry[slot] = e;
        m_iMissileNode[slot] = t.node;
        m_vMissileOffset[slot] = {t.offset[0], t.offset[1], t.offset[2], 1.0f};
        for (int k = 0; k < 3; ++k) m_iMissileRot[slot][k] = t.rot[k];
    }
    // Must come after new objects have their node, offset and angles, and before any release,
    // since the flight starts from the held position.
    HeldMissileMatrices();
    for (int slot = 0; slot < kSt3BossMissileSlots; ++slot) {
        if (!m_pMissile[slot]) continue;
        const ST3BOSS_THROWTABLE& t = throw_table[m_iMissileEntry[slot]];
        // An object made in this same call is included, so a window wide enough for both frames
        // makes and throws it at once.
        if (from <= t.release && t.release < to) ThrowMissile(&m_pMissile[slot], &t);
    }
}

void CST3BOSSAI::ThrowMissile(CMissileSt3Boss** slot, const ST3BOSS_THROWTABLE* entry) {
    CMissileSt3Boss* m = slot ? *slot : nullptr;
    if (!m || !entry) return;
    KfMatrixQXGL view, camera;
    KfVectorQXGL aim = {entry->aim[0], entry->aim[1], entry->aim[2], 1.0f};
    // The aim point is in camera space: the inverse of the view brings it to the world.
    if (CamCtrlMgr_GetCamMatrix(&view)) {
        qxInvertMatrix(reinterpret_cast<QXS_MATRIX*>(&camera), reinterpret_cast<const QXS_MATRIX*>(&view));
        KfVectorQXGL world;
        KfCalcPoint(&world, &camera, &aim);
        aim = world;
    }
    m->Throw(aim, entry->speed, entry->spin);
    *slot = nullptr;
}
