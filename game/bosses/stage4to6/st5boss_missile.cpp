// The wave missile's flight curves, its shot from the stage-5 boss's hand, its flight along the
// curve, its reach and its break.
#include "game/bosses/stage4to6/st5boss_missile.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "framework/zv_interpolation.h"
#include "game/bosses/common/boss_services.h"
#include "game/bosses/stage4to6/st5boss.h"
#include "game/camera/light_mgr.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/core/upper_links.h"
#include "game/effects/avp_diamante.h"
#include "game/enemy/enemy_mgr.h"
#include "game/stage/article_base.h"
#include "qxlib/Math/qxmath.h"

namespace {

constexpr int kCueShot = St5Cue(0x2), kCueBreak = St5Cue(0x3);
constexpr int kMissileModelEntry = 1, kMissileNode = 1;
// The curve's last ratios: the missile ends once the ratio is at this or below, and the
// direction there is taken between it and 0 so it never degenerates.
constexpr float kRatioEnd = 0.01f;
constexpr float kDrawScale = 3.0f;
// binary angles
constexpr int kEighthTurn = 8192, kQuarterTurn = 16384, kHalfTurn = 32768;

QXS_MATRIX* Qx(KfMatrixQXGL* m) { return reinterpret_cast<QXS_MATRIX*>(m); }

// Camera space to the world: the inverse of the view (the unit matrix without a camera).
void CameraToWorld(KfMatrixQXGL* out) {
    KfMatrixQXGL view;
    if (CamCtrlMgr_GetCamMatrix(&view))
        qxInvertMatrix(Qx(out), Qx(&view));
    else
        KfUnitMatrix(out);
}

}  // namespace

// P0 .. P2 of each curve; P3 is the launch point.
const St5WaveCurve kSt5WaveCurveTable[kSt5WaveCurves] = {
    // 0 .. 5: from the sides to the camera
    {{0, 36, 20, 0}, {0, 20, 44, 0}, {0, -90, -150, 0}},
    {{0, 35, 60, 0}, {0, 0, 22, 0}, {0, -90, -150, 0}},
    {{0, 20, 100, 0}, {0, -10, 0, 0}, {0, -90, -150, 0}},
    {{0, -36, -20, 0}, {0, 20, 44, 0}, {0, -90, -150, 0}},
    {{0, -35, -60, 0}, {0, 0, 22, 0}, {0, -90, -150, 0}},
    {{0, -20, -100, 0}, {0, -10, 0, 0}, {0, -90, -150, 0}},
    // 6 .. 11: sweeping wide and low
    {{0, 10, 60, 0}, {0, 0, -50, 0}, {0, -200, -200, 0}},
    {{0, -30, 140, 0}, {0, 0, -50, 0}, {0, -200, -200, 0}},
    {{0, -70, 200, 0}, {0, 0, -30, 0}, {0, -220, -220, 0}},
    {{0, -10, -60, 0}, {0, 0, -50, 0}, {0, -200, -200, 0}},
    {{0, 30, -140, 0}, {0, 0, -50, 0}, {0, -200, -200, 0}},
    {{0, 70, -200, 0}, {0, 0, -30, 0}, {0, -220, -220, 0}},
    // 12 .. 17: rising high first
    {{0, 20, 20, 0}, {0, -40, 100, 0}, {0, -200, -200, 0}},
    {{0, 40, 60, 0}, {0, -40, 120, 0}, {0, -200, -200, 0}},
    {{0, 60, 90, 0}, {0, -30, 120, 0}, {0, -200, -200, 0}},
    {{0, -20, -20, 0}, {0, -40, 100, 0}, {0, -200, -200, 0}},
    {{0, -40, -60, 0}, {0, -40, 120, 0}, {0, -200, -200, 0}},
    {{0, -60, -90, 0}, {0, -30, 120, 0}, {0, -200, -200, 0}},
    // 18 .. 25: ending beside the camera
    {{40, -60, 60, 0}, {0, -10, 60, 0}, {0, -90, -150, 0}},
    {{-40, 60, 20, 0}, {-10, 0, 30, 0}, {0, -90, -150, 0}},
    {{-70, -20, 130, 0}, {0, 25, -30, 0}, {0, -100, -150, 0}},
    {{50, -120, 115, 0}, {10, 0, -50, 0}, {0, -200, -200, 0}},
    {{-40, 60, -60, 0}, {0, -10, 60, 0}, {0, -90, -150, 0}},
    {{40, -60, -20, 0}, {-10, 0, 30, 0}, {0, -90, -150, 0}},
    {{70, 20, -130, 0}, {0, 25, -30, 0}, {0, -100, -150, 0}},
    {{-50, 120, -115, 0}, {10, 0, -50, 0}, {0, -200, -200, 0}},
};

const St5WaveCurve& St5WaveCurveOf(int type) {
    return kSt5WaveCurveTable[type >= 0 && type < kSt5WaveCurves ? type : kSt5WaveFallbackCurve];
}

// ---- the shot -----------------------------------------------------------------------------------

void CST5BOSSAI::ShootMissile(int node, int type, float step) {
    SoundMgr_SePlay(kCueShot, 1.0f);
    // The row is copied: each shot carries its own launch point, the table stays as it is.
    St5WaveCurve c = St5WaveCurveOf(type);
    KfMatrixQXGL at, view, inCamera;
    GetNodeMatrix(at, node);
    if (!CamCtrlMgr_GetCamMatrix(&view)) KfUnitMatrix(&view);
    KfMulMatrix4x3(&inCamera, &at, &view);
    c.x[3] = inCamera.m[12];
    c.y[3] = inCamera.m[13];
    c.z[3] = inCamera.m[14];
    new CMissileWave(m_parent, c.x, c.y, c.z, step);
}

// ---- the missile --------------------------------------------------------------------------------

CMissileWave::CMissileWave(MlTask* parent, const float* x, const float* y, const float* z, float step)
    : CMissile(parent, 1, 0, 0, kSt5BossDataBank, kMissileModelEntry, kMissileNode, kSt5WaveHitDistance),
      m_CurveX{x[0], x[1], x[2], x[3]},
      m_CurveY{y[0], y[1], y[2], y[3]},
      m_CurveZ{z[0], z[1], z[2], z[3]},
      m_fCurveStep(step),
      m_fCurveRatio(1.0f),
      m_pFlyTrunk(nullptr),
      m_pShatterTrunk(nullptr) {
    SetPos();
    m_LocalCapsule = {{2.5f, 0.1f, 0.0f, 1.0f}, {-2.5f, -0.1f, 0.0f, 1.0f}, 3.0f};
    m_Capsule = m_LocalCapsule;
    KfCalcPoint(&m_Capsule.start, &m_Matrix, &m_LocalCapsule.start);
    KfCalcPoint(&m_Capsule.end, &m_Matrix, &m_LocalCapsule.end);
    if (!ArticleTrunkStart(&m_pFlyTrunk, BossMgr_GetDiamantePtr(0), kSt5WaveFlyTrunk)) ArticleTrunkDelete(&m_pFlyTrunk);
}

CMissileWave::~CMissileWave() {
    ArticleTrunkDelete(&m_pFlyTrunk);
    ArticleTrunkDelete(&m_pShatterTrunk);
}

void CMissileWave::SetPos() {
    const float t = m_fCurveRatio;
    KfMatrixQXGL toWorld;
    CameraToWorld(&toWorld);
    auto world = [&](float r) {
        const KfVectorQXGL p = {ZvInterpolationBezier4(m_CurveX, r), ZvInterpolationBezier4(m_CurveY, r),
                                ZvInterpolationBezier4(m_CurveZ, r), 1.0f};
        KfVectorQXGL w;
        KfCalcPoint(&w, &toWorld, &p);
        return w;
    };
    const KfVectorQXGL w = world(t);
    m_Pos = w;
    if (m_State == kMissileBroken) return;
    m_MatrixMode = kMissileMatrixDirect;
    // The ratio falls, so the travel runs from the present ratio to a lower one.
    const float t1 = t >= kRatioEnd ? t : kRatioEnd, t2 = t >= kRatioEnd ? t - kRatioEnd : 0.0f;
    KfVectorQXGL d = world(t2) - world(t1);
    d.w = 1.0f;
    KfNormalizeVector(&d, &d);
    const int yaw = KfArcTan2(d.x, d.z);
    float c;
    int pitch;
    if (((yaw + kEighthTurn) & kQuarterTurn) == 0) {
        c = KfCos(yaw);
        pitch = KfArcTan2(-d.y * c, d.z);
    } else {
        c = KfSin(yaw);
        pitch = KfArcTan2(-d.y * c, d.x);
    }
    if (c < 0.0f) pitch = int(int16_t(uint16_t(pitch - kHalfTurn)));
    KfUnitMatrix(&m_Matrix);
    KfRotateMatrixXYZ(&m_Matrix, pitch, yaw, 0);
    KfSetMatrixTranslation(&m_Matrix, &w);
}

void CMissileWave::Main() {
    if (g_CPauseMgr.IsPause()) return;
    CMissile::Main();
    EnvMgr_GetEnvPtr(kEnvGameScene);
    KfMatrixQXGL m;
    qxScaleMatrix(Qx(&m), Qx(&m_Matrix), kDrawScale, kDrawScale, kDrawScale);
    ArticleTrunkExec(&m_pFlyTrunk, &m, false);
    if (m_pShatterTrunk) {
        ArticleTrunkExec(&m_pShatterTrunk, &m, false);
        if (m_pShatterTrunk->IsEnd()) Kill();
    } else if (m_State == kMissileBroken) {
        // Shot down without a break effect to wait for: nothing is left to show.
        Kill();
    }
}

void CMissileWave::Draw() {
    DrawBefore();
    // Every flying missile's ratio falls, with a flight effect or without one: one without
    // effect data must still end and give its slot back.
    if (m_State == kMissileFlying && !IsKilled() && !g_CPauseMgr.IsPause()) {
        m_fCurveRatio -= m_fCurveStep;
        if (m_fCurveRatio <= kRatioEnd) Kill();
    }
    if (!IsKilled()) {
        CTrunk* const trunks[2] = {m_pFlyTrunk, m_pShatterTrunk};
        for (CTrunk* t : trunks) {
            if (!t) continue;
            LightMgr_SetLightScene(kLightSceneEffect);
            ArticleTrunkDraw(t);
        }
    }
    DrawAfter();
}

void CMissileWave::Post() {
    if (g_CPauseMgr.IsPause()) return;
    ArticleTrunkPost(m_pFlyTrunk);
    ArticleTrunkPost(m_pShatterTrunk);
}

int CMissileWave::DamagePl() {
    if (pEnemyMgr) pEnemyMgr->SetPlayerDamageForMissile(-2, kSt5WaveDamageKind, this);
    return 1;
}

void CMissileWave::Break() {
    if (m_Life > 0.01f) {
        // It reached a player: gone at once, without a break.
        Kill();
    } else {
        SoundMgr_SePlay(kCueBreak, 1.0f);
        ArticleTrunkDelete(&m_pFlyTrunk);
        if (!ArticleTrunkStart(&m_pShatterTrunk, BossMgr_GetDiamantePtr(0), kSt5WaveBreakTrunk))
            ArticleTrunkDelete(&m_pShatterTrunk);
    }
    CMissile::Break();
}

void CMissileWave::Kill() {
    ArticleTrunkDelete(&m_pFlyTrunk);
    ArticleTrunkDelete(&m_pShatterTrunk);
    MlTask::Kill();
}
