// The reflection manager: the sets' textures by type, the mirrored camera of each frame and
// the type-0 backdrop.
#include "game/camera/reflect_mgr.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "framework/zv_collision.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/camera/fog_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/core/resolution.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_env.h"
#include "renderer/qb_primitive.h"
#include "renderer/qb_screen.h"

// Keeps three reflection sets, each tying a plane to one environment and one camera. StartReflect
// fills a set, lights its environment and has CreateReflectTex size the screen and attach the
// texture; FinishReflect takes lights and texture away again. Main places the cameras of the sets
// that are active and drawn, and Draw then puts up the backdrop of type 0 sets. IsReflect tells a
// caller which environment, draw mask and plane such a set has. The free functions at the end
// forward to pReflectMgr and return 0 while there is no manager.
CReflectMgr* pReflectMgr = nullptr;

namespace {

constexpr int kBackdropType = 0;
constexpr int kFacingType = 3;
constexpr int kUnmirroredType = 4;
constexpr float kFacingDistance = 3.0f;
constexpr int kBackdropDivisor = 8;
constexpr int kReflectLightScene = 4;

bool ValidSet(int n) { return n >= 0 && n < kReflectSets; }
bool ValidIndex(int i) { return i >= 0 && i < kEnvCount; }

// The game scene's screen size, or the game screen's when it has none.
void SceneSize(float* w, float* h) {
    QbEnv* scene = EnvMgr_GetEnvPtr(kEnvGameScene);
    if (QbScreen* s = scene ? scene->GetScreen() : nullptr) {
        s->GetSize(w, h);
        return;
    }
    unsigned gw, gh;
    GetResolution(&gw, &gh);
    *w = float(gw);
    *h = float(gh);
}

// v mirrored in the plane through o with unit normal n (a direction when o is null).
KfVectorQXGL Mirror(const KfVectorQXGL& v, const KfVectorQXGL* o, const KfVectorQXGL& n) {
    // With o at height 2, n straight up and v at height 5, the inner product is 3 and the result
    // lies at 5 - 6 = -1. The factor 2 is right only for a unit n, so StorePlane and MainProc
    // normalise first.
    const KfVectorQXGL d = o ? v - *o : v;
    return v - n * (2.0f * KfInnerProduct(&d, &n));
}

void StorePlane(ReflectPlane* to, const ReflectPlane* from) {
    *to = *from;
    to->normal.Unit();
}

}  // namespace

CReflectMgr::CReflectMgr(MlTask* parent) : MlTask(parent), m_work() { pReflectMgr = this; }

CReflectMgr::~CReflectMgr() {
    // Another manager may have taken the pointer over, so it is cleared only while it still names
    // this one.
    if (pReflectMgr == this) pReflectMgr = nullptr;
    for (int n = 0; n < kReflectSets; ++n) FinishReflect(n);
}

int CReflectMgr::StartReflect(const ReflectPlane* plane, int n, int env, int camera, int type, int drawMask) {
    // The set, its environment and its camera are all indices into fixed tables.
    if (!ValidSet(n) || !plane || !ValidIndex(env) || !ValidIndex(camera)) return 0;
    REFLECT_WORK& w = m_work[n];
    // Must run before the fields are overwritten: FinishReflect reads the old environment from the
    // set to release its texture and lights.
    if (w.active) FinishReflect(n);
    w.active = 1;
    w.draw = 1;
    StorePlane(&w.plane, plane);
    w.type = type;
    w.env = env;
    w.camera = camera;
    w.drawMask = drawMask;
    if (pLightMgr) pLightMgr->SetGameLightToEnv(kReflectLightScene, env);
    // A 0 from here does not always mean an idle set: an unknown type or a missing camera leaves
    // it active.
    return CreateReflectTex(n);
}

int CReflectMgr::CreateReflectTex(int n) {
    if (!ValidSet(n)) return 0;
    REFLECT_WORK& w = m_work[n];
    unsigned width, height;
    switch (w.type) {
        case 0: {
            float sw, sh;
            SceneSize(&sw, &sh);
            // A scene of 1280 by 720 gives a texture of 160 by 90.
            width = unsigned(sw / float(kBackdropDivisor));
            height = unsigned(sh / float(kBackdropDivisor));
            break;
        }
        case 1:
            width = height = 128;
            break;
        case 2:
            width = height = 512;
            break;
        case 3:
        case 4:
        case 5:
            width = height = 1024;
            break;
        default:
            return 0;  // the set stays active without a texture
    }
    QbEnv* e = EnvMgr_GetEnvPtr(w.env);
    QbScreen* s = e ? e->GetScreen() : nullptr;
    if (!s) {
        w.active = 0;
        return 0;
    }
    s->SetRect(0.0f, 0.0f, float(width), float(height));
    s->SetCenter(float(width / 2), float(height / 2));
    s->SetCenter2D(float(width / 2), float(height / 2));
    if (g_EnvMgr) g_EnvMgr->SetRenderTex(w.env, width, height, 0);
    QbCamera* c = CamMgr_GetCameraPtr(w.camera);
    if (!c) return 0;
    unsigned gw, gh;
    GetResolution(&gw, &gh);
    // The aspect follows the game's resolution and not the texture: at 1280 by 720 it is 1.78 even
    // for a square texture, so the picture is squeezed into the square.
    c->SetQXAspect(gh ? float(gw) / float(gh) : 1.0f);
    return 1;
}

int CReflectMgr::ChangeReflectParam(const ReflectPlane* plane, int n) {
    if (!ValidSet(n) || !plane || !m_work[n].active) return 0;
    StorePlane(&m_work[n].plane, plane);
    return 1;
}

// Pauses or resumes a set without releasing anything: at 0, Main, Draw and IsReflect pass it over
// while its texture stays attached.
int CReflectMgr::SetReflectDrawFlag(int n, unsigned draw) {
    if (!ValidSet(n) || !m_work[n].active) return 0;
    m_work[n].draw = int(draw);
    return 1;
}

int CReflectMgr::FinishReflect(int n) {
    if (!ValidSet(n)) return 0;
    REFLECT_WORK& w = m_work[n];
    if (!w.active) return 1;
    w.active = 0;
    EnvMgr_ClearRenderTex(w.env);
    LightMgr_ResetEnvLight(w.env);
    return 1;
}

int CReflectMgr::IsReflect(int n, int* env, int* drawMask, ReflectPlane* plane) const {
    if (!ValidSet(n)) return 0;
    const REFLECT_WORK& w = m_work[n];
    if (!w.active || !w.draw) return 0;
    if (env) *env = w.env;
    if (drawMask) *drawMask = w.drawMask;
    if (plane) {
        *plane = w.plane;
        // For this type the stored normal is the direction of an axis, so the caller gets the
        // mirror normal that MainProc last worked out; the point stays the stored one.
        if (w.type == kFacingType) plane->normal = w.facingNormal;
    }
    return 1;
}

void CReflectMgr::Main() {
    for (REFLECT_WORK& w : m_work)
        if (w.active && w.draw) MainProc(&w);
}

void CReflectMgr::MainProc(REFLECT_WORK* w) {
    QbCamera* c = CamMgr_GetCameraPtr(w->camera);
    QbCamera* game = CamMgr_GetCameraPtr(kCamGameCamera);
    if (!c || !game) return;
    KfVectorQXGL p, t, u;
    CamCtrlMgr_GetCamPosition(&p);
    CamCtrlMgr_GetCamTarget(&t);
    CamCtrlMgr_GetCamUpVector(&u);
    KfVectorQXGL o = w->plane.point, n = w->plane.normal;
    if (w->type == kFacingType) {
        // The stored plane serves as an axis here, and the mirror plane turns about it to face the
        // camera, 3 units out. A camera 10 units from the axis is 7 in front of that plane, so its
        // image lands 14 further on, 4 units beyond the axis.
        const ZvCollisionLine axis = {o, n};
        KfVectorQXGL q;
        ZvCollisionDistanceP2L(&p, &axis, &q);
        n = p - q;
        n.Unit();
        w->facingNormal = n;
        o = o + n * kFacingDistance;
    }
    if (w->type != kUnmirroredType) {
        p = Mirror(p, &o, n);
        t = Mirror(t, &o, n);
        // Up is a direction, so the plane's position must not enter: only the part along the
        // normal is reversed.
        u = Mirror(u, nullptr, n);
    }
    c->SetPosition(&p);
    c->SetTarget(&t);
    c->SetUpVector(&u);
    c->SetQXFovy(game->GetQXFovy());
    c->SetQXZNear(game->GetQXZNear());
    c->SetQXZFar(game->GetQXZFar());
}

void CReflectMgr::Draw() {
    for (const REFLECT_WORK& w : m_work)
        if (w.active && w.draw && w.type == kBackdropType) DrawBackdrop(&w);
}

void CReflectMgr::DrawBackdrop(const REFLECT_WORK* w) {
    QbCamera* game = CamMgr_GetCameraPtr(kCamGameCamera);
    QbEnv* e = game ? EnvMgr_SetEnv(kEnvGameScene) : nullptr;
    if (!e) return;
    // As far back as the game camera sees, so the scene draws over it.
    const float z = 1.0f - game->GetQXZFar();
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    m.m[14] = z;
    e->SetCurrentMatrix(&m);
    const int fog = FogMgr_GetFogEnable();
    // The quad lies near the far clip distance, where fog would tint it, so fog is off for it
    // alone and the old setting returns below.
    FogMgr_SetFogEnable(0);
    float width, height;
    SceneSize(&width, &height);
    KfTextureVertex quad[4];
    for (int i = 0; i < 4; ++i) {
        const bool x = (i & 1) != 0, y = (i & 2) != 0;
        // u runs from 1 to 0 across the screen: a camera built from mirrored position, target and
        // up sees the scene with left and right swapped against a real reflection, and the
        // reversed u swaps them back. Bit 0 of i picks the x edge and bit 1 the y edge, so i = 2
        // is (0, height) with u 1 and v 0.
        quad[i] = {x ? width : 0.0f, y ? height : 0.0f, z, x ? 0.0f : 1.0f, y ? 0.0f : 1.0f, 0xFFFFFFFFu};
    }
    QbPrimitiveBegin();
    QbPrimitiveSetTextureSurface(EnvMgr_GetRenderTex(w->env));
    QbPrimitiveSetType(kKfPrimTexture2D, 0);
    QbPrimitiveSetTextureVertex(quad, 4, 4);
    QbPrimitiveEnd();
    FogMgr_SetFogEnable(unsigned(fog));
}

MlTask* new_ReflectMgr(MlTask* parent) { return new CReflectMgr(parent); }

int ReflectMgr_StartReflect(const ReflectPlane* plane, int n, int env, int camera, int type, int drawMask) {
    return pReflectMgr ? pReflectMgr->StartReflect(plane, n, env, camera, type, drawMask) : 0;
}
int ReflectMgr_ChangeReflectParam(const ReflectPlane* plane, int n) {
    return pReflectMgr ? pReflectMgr->ChangeReflectParam(plane, n) : 0;
}
int ReflectMgr_SetReflectDrawFlag(int n, unsigned draw) {
    return pReflectMgr ? pReflectMgr->SetReflectDrawFlag(n, draw) : 0;
}
int ReflectMgr_FinishReflect(int n) { return pReflectMgr ? pReflectMgr->FinishReflect(n) : 0; }
int ReflectMgr_IsReflect(int n, int* env, int* drawMask, ReflectPlane* plane) {
    return pReflectMgr ? pReflectMgr->IsReflect(n, env, drawMask, plane) : 0;
}
