// The shadow manager: light cameras of the two shadow sets, the texture matrices into their
// maps and the hand-off to the standard shader; drawing tasks mark receivers through the
// environment attribute's shadow bits.
#include "game/camera/shadow_mgr.h"

#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "qxlib/Material/qxmaterial.h"
#include "qxlib/Math/qxmath.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_env.h"
#include "renderer/qb_screen.h"
#include "renderer/qb_texture.h"

// Computes, for each enabled shadow set, the matrix that leads from the game camera's view space
// into its shadow map, and gives it to the material code with map and colour. SetShadowParam
// places the light camera and Enable switches a set on; the first Main after that creates the
// render targets through Prepare. Main then moves the lights that follow the game camera and
// rebuilds the matrices every frame. Drawing code marks an environment as a receiver with
// ShadowMgr_SetShadowCast and unmarks it with ShadowMgr_ClearShadowCast.
CShadowMgr* pShadowMgr = nullptr;
// From start-up on; the shadow-set effect keeps its last value across managers.
float g_shadowOffset = -15.0f;

namespace {

constexpr int kShadowEnv = 2;         // set n draws into environment 2 + n with camera 2 + n
constexpr int kFollowFovy = 3640;     // a camera-following set's field of view
constexpr float kFollowAhead = 30.0f;   // the light looks at this point ahead of the camera
constexpr float kFollowBack = 400.0f;   // and stands this far back along its direction
constexpr float kParallelEpsilon = 1e-6f;

// The cast copies nothing and relies on both matrix types having the same layout of 16 floats.
QXS_MATRIX* Qx(KfMatrixQXGL* m) { return reinterpret_cast<QXS_MATRIX*>(m); }
const QXS_MATRIX* Qx(const KfMatrixQXGL* m) { return reinterpret_cast<const QXS_MATRIX*>(m); }

void Identity(KfMatrixQXGL* m) {
    // In a 4 x 4 matrix the indices 0, 5, 10 and 15 form the diagonal, the multiples of 5.
    for (int i = 0; i < 16; ++i) m->m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

bool ValidSet(int n) { return n >= 0 && n < kShadowSets; }

}  // namespace

// The result is written before the direction is read again in the fallback, so up must not be the
// same vector as direction.
void ShadowLightUpVector(KfVectorQXGL* up, const KfVectorQXGL* position, const KfVectorQXGL* direction) {
    KfOuterProduct(up, position, direction);
    // The limit grows with the position's length, as rounding errors in the product do: a light
    // 400 units out needs a product longer than about 0.0004. A position at the origin always
    // takes the fallback.
    if (KfGetVectorScalar(up) > kParallelEpsilon * (KfGetVectorScalar(position) + 1.0f)) {
        up->Unit();
        return;
    }
    // A light straight along its own position vector: any vector across the direction will do;
    // take the world axis least aligned with it.
    const KfVectorQXGL& d = *direction;
    const float ax = d.x < 0 ? -d.x : d.x, ay = d.y < 0 ? -d.y : d.y, az = d.z < 0 ? -d.z : d.z;
    KfVectorQXGL axis = {0.0f, 0.0f, 0.0f, 0.0f};
    // For a light straight down, (0, -1, 0), x and z tie at 0 and x wins, which makes up (0, 0,
    // -1). Taking the smallest component keeps the axis well away from the direction, so the
    // product vanishes only for a zero direction.
    if (ax <= ay && ax <= az)
        axis.x = 1.0f;
    else if (ay <= az)
        axis.y = 1.0f;
    else
        axis.z = 1.0f;
    KfOuterProduct(up, &axis, direction);
    if (KfGetVectorScalar(up) > 0.0f)
        up->Unit();
    else
        *up = {0.0f, 1.0f, 0.0f, 0.0f};
}

CShadowMgr::CShadowMgr(MlTask* parent)
    : MlTask(parent), m_shadowsOff(1), m_prepared(0), m_enabledCount(0), m_receiveBits(0), m_set() {
    for (ShadowWork& s : m_set) ResetSet(&s);
    pShadowMgr = this;
}

CShadowMgr::~CShadowMgr() {
    for (int n = 0; n < kShadowSets; ++n) {
        EnvMgr_ClearRenderTex(kShadowEnv + n);
        ResetSet(&m_set[n]);
        // ResetSet leaves the texture handle alone, so it is dropped here, after the environment
        // has let go of its render texture.
        m_set[n].texture = 0;
    }
    if (pShadowMgr == this) pShadowMgr = nullptr;
}

// Type, direction, clip distances and texture survive a reset, but matrices and colour do not.
// After Disable a set therefore needs SetShadowParam again to get its colour back, and a fixed
// light its matrices too.
void CShadowMgr::ResetSet(ShadowWork* s) {
    Identity(&s->lightView);
    Identity(&s->lightProjection);
    Identity(&s->textureMatrix);
    s->colour[0] = s->colour[1] = s->colour[2] = 1.0f;
    s->enabled = 0;
}

void CShadowMgr::Recount() {
    m_enabledCount = 0;
    for (const ShadowWork& s : m_set) m_enabledCount += s.enabled ? 1 : 0;
    // The bits hold the number of enabled sets and not which ones: set 1 alone gives 0x20000, just
    // as set 0 alone does.
    m_receiveBits = unsigned(m_enabledCount) * kShadowReceiveBit;
}

int CShadowMgr::Enable(int n) {
    if (!ValidSet(n)) return 0;
    m_set[n].enabled = 1;
    m_shadowsOff = 0;
    Recount();
    return 1;
}

int CShadowMgr::Disable(int n) {
    if (!ValidSet(n)) return 0;
    ResetSet(&m_set[n]);
    m_enabledCount = 0;
    m_receiveBits = 0;
    if (!m_shadowsOff) Recount();
    return 1;
}

int CShadowMgr::SetShadowParam(int n, const ShadowParam* p) {
    if (!ValidSet(n) || !p) return 0;
    QbCamera* light = CamMgr_GetCameraPtr(kShadowEnv + n);
    if (!light || !CamMgr_GetCameraPtr(kCamGameCamera)) return 0;
    // The target is simply one direction vector ahead, so its length does not matter for where
    // this camera looks.
    KfVectorQXGL target = p->position + p->direction, up;
    ShadowLightUpVector(&up, &p->position, &p->direction);
    light->SetQXAspect(1.0f);
    light->SetPosition(&p->position);
    light->SetTarget(&target);
    light->SetUpVector(&up);
    light->SetQXFovy(p->fovy);
    light->SetQXZNear(p->nearClip);
    light->SetQXZFar(p->farClip);
    light->SetRoll(0);
    ShadowWork& s = m_set[n];
    s.type = p->type;
    // A fixed light gets its view and projection once, here, and Main reuses them. A following
    // light only leaves its direction and clip distances for FollowCamera, which replaces the
    // placement and field of view set above.
    if (p->type == 1) {
        light->GetMatrix(&s.lightView);
        qxMakePerspectiveMatrix(Qx(&s.lightProjection), p->fovy, 1.0f, p->nearClip, p->farClip);
    } else {
        s.farClip = p->farClip;
        s.nearClip = p->nearClip;
        s.direction = p->direction;
    }
    if (QbEnv* e = EnvMgr_GetEnvPtr(kShadowEnv + n)) {
        if (QbScreen* screen = e->GetScreen()) {
            screen->SetRect(0.0f, 0.0f, float(kShadowMapSize), float(kShadowMapSize));
            screen->SetAspect(1.0f, 1.0f);
            screen->SetCenter(kShadowMapSize / 2, kShadowMapSize / 2);
            screen->SetCenter2D(kShadowMapSize / 2, kShadowMapSize / 2);
            screen->SetClippingFar(p->farClip);
            screen->SetClippingNear(p->nearClip);
        }
    }
    for (int i = 0; i < 3; ++i) s.colour[i] = p->colour[i];
    return 1;
}

void CShadowMgr::Prepare() {
    for (int n = 0; n < kShadowSets; ++n) {
        const int env = kShadowEnv + n;
        if (g_EnvMgr) g_EnvMgr->SetRenderTex(env, kShadowMapSize, kShadowMapSize, 0);
        // Read after SetRenderTex, which sets up the environment's target. The map is the depth
        // surface; if any link to its texture is absent the handle stays 0.
        QbTextureSurface* depth = g_EnvMgr ? g_EnvMgr->m_depth[env] : nullptr;
        const QXS_TEXINFO* info = depth && depth->GetUnit() ? depth->GetUnit()->_getTexInfo() : nullptr;
        m_set[n].texture = info ? info->texture : 0;
        if (QbEnv* e = EnvMgr_GetEnvPtr(env)) {
            QbAttribute* a = e->_stackAttribute();
            // The offset is read once per manager, so a new g_shadowOffset has no effect here
            // after m_prepared is set.
            a->polygonOffsetFactor = g_shadowOffset;
            a->polygonOffsetUnits = 0.0f;
            e->SetRykDrawShadowPolygonOffset(g_shadowOffset, 0.0f);
        }
    }
    m_prepared = 1;
}

void CShadowMgr::FollowCamera(int n) {
    ShadowWork& s = m_set[n];
    QbCamera* light = CamMgr_GetCameraPtr(kShadowEnv + n);
    QbCamera* game = CamMgr_GetCameraPtr(kCamGameCamera);
    if (!light || !game) return;
    const KfVectorQXGL p = *game->GetPosition(), t = *game->GetTarget();
    KfVectorQXGL ahead = t - p;
    ahead.Unit();
    const KfVectorQXGL c = p + ahead * kFollowAhead;
    // With the camera at the origin looking along -z and the light pointing straight down, c is
    // (0, 0, -30) and the light stands at (0, 400, -30). The direction is used as stored, so it
    // has to be of unit length for the distance to be 400, and the clip distances must enclose
    // that 400 for the area around c to reach the map.
    const KfVectorQXGL position = c - s.direction * kFollowBack;
    KfVectorQXGL up;
    ShadowLightUpVector(&up, &position, &s.direction);
    light->SetPosition(&position);
    light->SetTarget(&c);
    light->SetUpVector(&up);
    light->SetQXFovy(kFollowFovy);
    light->SetQXZNear(s.nearClip);
    light->SetQXZFar(s.farClip);
    // Fetched only after the camera has its new placement, since Main builds the texture matrix
    // from this copy.
    light->GetMatrix(&s.lightView);
    qxMakePerspectiveMatrix(Qx(&s.lightProjection), kFollowFovy, 1.0f, s.nearClip, s.farClip);
}

void CShadowMgr::Main() {
    QbCamera* game = CamMgr_GetCameraPtr(kCamGameCamera);
    if (m_shadowsOff || !game) return;
    // Left until shadows are first on, so that a manager without an enabled set claims no render
    // targets.
    if (!m_prepared) Prepare();
    for (int n = 0; n < kShadowSets; ++n) {
        ShadowWork& s = m_set[n];
        if (!s.enabled) continue;
        if (s.type == 0) FollowCamera(n);
        KfMatrixQXGL inverseView, m;
        // The steps apply in this order to a point in the game camera's view space: back to the
        // world, into the light's view, then through its projection. Scaling and translation
        // finally turn x and y from -1..1 into 0..1 texture coordinates: -1 becomes -0.5 and then
        // 0, and 1 becomes 0.5 and then 1.
        qxInvertMatrix(Qx(&inverseView), Qx(game->GetMatrix()));
        qxMultiplyMatrix(Qx(&m), Qx(&s.lightView), Qx(&inverseView));
        qxMultiplyProjectionMatrix(Qx(&m), Qx(&s.lightProjection), Qx(&m));
        qxMultiplyScalingMatrix44(Qx(&m), 0.5f, 0.5f, 1.0f, Qx(&m));
        qxMultiplyTranslationMatrix44(Qx(&s.textureMatrix), 0.5f, 0.5f, 1.0f, Qx(&m));
    }
    // Disabled sets are handed over as well, in white, so that the colour of an earlier frame does
    // not linger.
    for (int n = 0; n < kShadowSets; ++n) {
        const ShadowWork& s = m_set[n];
        if (s.enabled)
            qxSetMaterialControlShadowMapGL(n, s.texture, Qx(&s.textureMatrix), s.colour[0], s.colour[1], s.colour[2]);
        else
            qxSetMaterialControlShadowMapGL(n, s.texture, Qx(&s.textureMatrix), 1.0f, 1.0f, 1.0f);
    }
}

MlTask* new_ShadowMgr(MlTask* parent) { return new CShadowMgr(parent); }

int ShadowMgr_Enable(int n) { return pShadowMgr ? pShadowMgr->Enable(n) : 0; }
int ShadowMgr_Disable(int n) { return pShadowMgr ? pShadowMgr->Disable(n) : 0; }
// The set number comes last here but first in the member function.
int ShadowMgr_SetParam(const ShadowParam* p, int n) { return pShadowMgr ? pShadowMgr->SetShadowParam(n, p) : 0; }

int ShadowMgr_SetShadowCast(QbEnv* env) {
    if (pShadowMgr && env && !pShadowMgr->m_shadowsOff)
        env->_stackAttribute()->_setControl(~kShadowReceiveMask, pShadowMgr->m_receiveBits);
    return 1;
}

int ShadowMgr_ClearShadowCast(QbEnv* env) {
    // Works even while shadows are off, unlike the marking above, so bits set earlier can still be
    // removed.
    if (pShadowMgr && env) env->_stackAttribute()->_setControl(~kShadowReceiveMask, 0);
    return 1;
}
