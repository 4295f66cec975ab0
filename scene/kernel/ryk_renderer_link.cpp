// The scene kernel's side of the renderer's environments: a kernel environment for each, the
// camera handed over both ways, and the default spangle server's sort manager between the
// renderer's passes. Installed when the kernel starts.
#include "renderer/qb_kernel_link.h"
#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_env.h"
#include "scene/kernel/ryk_renderer_link.h"
#include "scene/kernel/ryk_sort.h"
#include "scene/kernel/ryk_spangle.h"
#include "scene/qx/ryk_primitive.h"

namespace {

constexpr unsigned kEnvLights = 3;

// The renderer holds each environment as an untyped pointer; the functions below turn it back into
// the type CreateEnv made.
RykEnv* Env(void* e) { return static_cast<RykEnv*>(e); }

// Null when there is no default server, so each caller tests the result before using it.
RykSpangleSortManager* SortManager() {
    RykSpangleServer* s = _rykGetDefaultSpangleServer();
    return s ? s->m_pSortManager : nullptr;
}

void* CreateEnv() { return new RykEnv(-1, kEnvLights); }
// The cast matters: deleting through the untyped pointer would not run RykEnv's destructor.
void DeleteEnv(void* e) { delete Env(e); }

// Makes the environment current, then returns 1 with `follow` filled in when the renderer is to
// take over the kernel's camera. On 0 `follow` is left untouched; that is so while a shadow map is
// drawn, without a camera, or when IsUpdateCamera says no.
int BindEnv(void* e, int hasScreen, unsigned width, unsigned height, QbKernelCamera* follow) {
    RykEnv* env = Env(e);
    _gpCurrentEnv = env;
    // Without a screen the environment keeps the size it had.
    if (hasScreen) {
        env->m_screenWidth = width;
        env->m_screenHeight = height;
    }
    RykCamera* c = env->m_pCamera;
    if (env->m_shadowMapDraw || !c || !c->IsUpdateCamera()) return 0;
    follow->position = c->m_position;
    follow->target = c->m_target;
    follow->up = c->m_up;
    follow->fovy = c->m_perspective;
    follow->nearZ = c->m_near;
    follow->farZ = c->m_far;
    follow->aspect = c->m_aspect;
    return 1;
}

void SetApplicationCamera(void* e, const QbKernelCamera* c) {
    // Local copies, since the environment's call takes the vectors by address.
    RyVector position = c->position, target = c->target, up = c->up;
    Env(e)->SetApplicationCamera(&position, &target, &up, c->fovy, c->nearZ, c->farZ, c->aspect);
}

void SetView(void* e, const KfMatrixQXGL* view, const KfMatrixQXGL* projection) {
    Env(e)->SetCurrentMatrix(view);
    Env(e)->m_projection = *projection;
}

void SetShadowMapDraw(void* e, unsigned on) { Env(e)->m_shadowMapDraw = on; }
void SetShadowMap(void* e, unsigned map) { Env(e)->m_shadowMap = map; }
void SetShadowPolygonOffset(void* e, float factor, float units) {
    Env(e)->m_shadowOffsetFactor = factor;
    Env(e)->m_shadowOffsetUnits = units;
}

// Returns 0 and leaves `out` unwritten when no environment is bound or it has no camera.
int CurrentViewMatrix(KfMatrixQXGL* out) {
    if (!_gpCurrentEnv || !_gpCurrentEnv->m_pCamera) return 0;
    *out = *_gpCurrentEnv->m_pCamera->GetMatrix();
    return 1;
}

void Sort() {
    // Sorting still runs without a current environment, but is then given a null camera.
    if (RykSpangleSortManager* m = SortManager()) m->Sort(_gpCurrentEnv ? _gpCurrentEnv->m_pCamera : nullptr);
}

void DrawOpaque(float limit, unsigned frontToBack, int priorityClass) {
    RykSpangleSortManager* m = SortManager();
    if (!m) return;
    // A negative class selects the overload that takes none; DrawTranslucent and
    // NextTranslucentDistance choose in the same way.
    if (priorityClass < 0)
        m->DrawOpaque(limit, frontToBack);
    else
        m->DrawOpaque(limit, frontToBack, priorityClass);
}

void DrawTranslucent(float limit, unsigned frontToBack, int priorityClass) {
    RykSpangleSortManager* m = SortManager();
    if (!m) return;
    if (priorityClass < 0)
        m->DrawTranslucent(limit, frontToBack);
    else
        m->DrawTranslucent(limit, frontToBack, priorityClass);
}

float NextTranslucentDistance(unsigned frontToBack, int priorityClass) {
    RykSpangleSortManager* m = SortManager();
    // -1 is the answer when there is no sort manager to ask.
    if (!m) return -1.0f;
    return priorityClass < 0 ? m->GetNextTranslucentDistance(frontToBack)
                             : m->GetNextTranslucentDistance(frontToBack, priorityClass);
}

void Release() {
    if (RykSpangleSortManager* m = SortManager()) m->Release();
}

// The functions are matched to the link's members by position alone, so their order must follow
// the declaration of QbKernelLink.
const QbKernelLink kLink = {CreateEnv, DeleteEnv, BindEnv, SetApplicationCamera, SetView, SetShadowMapDraw,
                            SetShadowMap, SetShadowPolygonOffset, CurrentViewMatrix, RykPopCurrentTexParameter, Sort, DrawOpaque,
                            DrawTranslucent, NextTranslucentDistance, Release};

}  // namespace

// Hands over the table's address; the table is static and so outlives any environment.
void RykInstallRendererLink() { QbEnvSetKernelLink(&kLink); }
// Replaces the table with null, after which the renderer has no kernel functions to call through
// the link.
void RykRemoveRendererLink() { QbEnvSetKernelLink(nullptr); }
