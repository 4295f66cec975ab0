// The environment manager: the 18 render environments, their render textures and the game
// scene (environment 5), which renders into a texture and is shown magnified to the screen.
#include "game/camera/env_mgr.h"

#include <GL/gl.h>

#include "framework/zv_heap.h"
#include "game/camera/cam_mgr.h"
#include "game/core/resolution.h"
#include "qxlib/DrawPrim/qxprim.h"
#include "qxlib/Math/qxmath.h"
#include "qxlib/System/qxclip.h"
#include "qxlib/System/qxsystem.h"
#include "qxlib/Texture/qxtexture.h"
#include "renderer/qb_env.h"
#include "renderer/qb_screen.h"
#include "renderer/qb_texture.h"
#include "scene/kernel/ryk_buffer.h"
#include "scene/kernel/ryk_env.h"

// Owns the 18 render environments with their surfaces and draws them. SetEnv moves the renderer's
// current pointer and m_current together, SetRenderTex and ClearRenderTex create and drop
// textures, and RenderEnv draws one environment or, for a negative number, all of them in
// ascending order. Environment 5 takes its own path: InitGameScreenMag makes its surfaces at the
// render size, and ShowGameScene stretches the colour surface over the full output once the
// pbuffer is off. EnvMgrInit has to run first, because the flat functions only return fallback
// values while g_EnvMgr is null.
CEnvMgr* g_EnvMgr = nullptr;
QbPBuffer* g_pEnvPBuffer = nullptr;

namespace {

struct EnvCapacity {
    int entries;
    int kernelEntries;  // -1: the same as the renderer's
};
// Indexed by environment number. Environments 7 to 13 hold 16 entries and no kernel entries; 16
// and 17 hold 1024 renderer entries but none for the kernel.
const EnvCapacity kCapacity[kEnvCount] = {
    {1024, -1}, {1024, -1}, {1024, -1}, {1024, -1}, {1024, -1}, {1024, -1}, {1024, -1}, {16, 0}, {16, 0},
    {16, 0},    {16, 0},    {16, 0},    {16, 0},    {16, 0},    {1024, -1}, {1024, -1}, {1024, 0}, {1024, 0},
};

// Shadow and reflection maps are 1024 on a side and render whole through the pbuffer.
constexpr int kPBufferSideMin = 1024;
constexpr int kEnvViewKey = 10;  // the buffer-manager key of environment 0's view
constexpr unsigned kEnvViewUser = 2;
constexpr int kSceneFovy = 8192;
constexpr float kSceneNear = 1.0f, kSceneFar = 10000.0f;

// The one-texture list the game-scene quad draws with (arena memory, as QX lists are).
QXS_TEXLIST* s_sceneList = nullptr;

// Takes the pointer by reference so that the owner's slot is nulled along with the release; a
// second call on the same slot then does nothing.
void Release(QbTextureSurface*& s) {
    if (s) s->Destroy();
    s = nullptr;
}

QbTextureSurface* NewSurface(unsigned w, unsigned h, unsigned format) {
    QbTextureSurface* s = new QbTextureSurface(w, h, format);
    // A failed construction shows only in m_status, so it is turned into null here. Callers store
    // that null, and RenderEnv then sees the surface as absent.
    if (s->m_status & kZvStatusError) {
        s->Destroy();
        return nullptr;
    }
    return s;
}

}  // namespace

CEnvMgr::CEnvMgr()
    : m_current(kEnvGameScene), m_env(), m_colour(), m_depth(), m_texUsers(), m_crossFadePicture() {
    // The environments must exist before SetEnv runs, since it refuses a null one.
    for (int n = 0; n < kEnvCount; ++n) m_env[n] = new QbEnv(kCapacity[n].entries, kCapacity[n].kernelEntries);
    SetEnv(kEnvGameScene);
    unsigned w, h;
    GetRenderResolution(&w, &h);
    // Each side is raised to 1024 on its own: a 1280x720 render size gives a 1280x1024 pbuffer.
    g_pEnvPBuffer = new QbPBuffer(int(w) < kPBufferSideMin ? kPBufferSideMin : int(w),
                                  int(h) < kPBufferSideMin ? kPBufferSideMin : int(h));
    // If the allocation fails the list stays null, and ShowGameScene then returns without drawing.
    if (!s_sceneList) {
        void* memory = ZvHeapAlloc(unsigned(qxEstimateTexlistSize(1)), 0);
        if (memory) qxSetUpTexlist(&s_sceneList, 1, memory);
    }
}

CEnvMgr::~CEnvMgr() {
    // Cleared before the deletes so that the renderer's current pointer does not outlive its
    // environment.
    _qb_env_current = nullptr;
    for (int n = 0; n < kEnvCount; ++n) {
        delete m_env[n];
        m_env[n] = nullptr;
        ReleaseSurfaces(n);
    }
    ReleaseCrossFadePictures();
    delete g_pEnvPBuffer;
    g_pEnvPBuffer = nullptr;
    if (s_sceneList) ZvHeapFree(s_sceneList, 0);
    s_sceneList = nullptr;
}

void CEnvMgr::ReleaseSurfaces(int n) {
    Release(m_colour[n]);
    Release(m_depth[n]);
}

QbTextureSurface* CEnvMgr::GetTextureSurface(int n) const {
    if (n < 0 || n >= 2 * kEnvCount) return nullptr;
    // For example, 23 selects m_depth[5], the depth surface of the game scene.
    return n < kEnvCount ? m_colour[n] : m_depth[n - kEnvCount];
}

void CEnvMgr::ReleaseCrossFadePictures() {
    for (QbTextureSurface*& p : m_crossFadePicture) Release(p);
}

QbEnv* CEnvMgr::GetEnvPtr(int n) const {
    // A negative number means the renderer's current environment here, whereas SetEnv rejects it
    // and changes nothing.
    if (n < 0) return _qb_env_current;
    return n < kEnvCount ? m_env[n] : nullptr;
}

QbEnv* CEnvMgr::SetEnv(int n) {
    if (n < 0 || n >= kEnvCount || !m_env[n]) return nullptr;
    QbEnv* e = m_env[n];
    _qb_env_current = e;
    // An environment without a kernel environment leaves _gpCurrentEnv at the one set before.
    if (e->GetRykEnv()) _gpCurrentEnv = static_cast<RykEnv*>(e->GetRykEnv());
    m_current = n;
    return e;
}

int CEnvMgr::IsEnableRender(int n) const {
    const QbEnv* e = n >= 0 && n < kEnvCount ? m_env[n] : nullptr;
    return e && e->GetCamera() && e->GetScreen() ? 1 : 0;
}

int CEnvMgr::SetRenderTex(int n, unsigned width, unsigned height, unsigned) {
    // The game scene is left out because InitGameScreenMag alone sizes its surfaces. The result is
    // 1 even when nothing was done.
    if (n == kEnvGameScene || n < 0 || n >= kEnvCount) return 1;
    if (n < kEnvSharedTextures) {
        // A second user raises the count from 1 to 2 and keeps the first one's surface, whatever
        // size it asks for. If the surface is missing, the count restarts at 1 and creation is
        // tried again.
        if (m_texUsers[n]++ > 0 && m_colour[n]) return 1;
        m_texUsers[n] = 1;
    }
    // The buffer manager was given this surface's texture info, so the key is detached before the
    // surface is destroyed.
    if (n == 0 && RykBufferManagerGetData(kEnvViewKey, nullptr)) RykBufferManagerDetach(kEnvViewKey);
    ReleaseSurfaces(n);
    // Environments 2 and 3 get only a depth surface made for comparison; the others get only a
    // colour surface.
    if (n == 2 || n == 3) {
        m_depth[n] = NewSurface(width, height, kQbTexDepthCompareTarget);
    } else {
        m_colour[n] = NewSurface(width, height, kQbTexColorTarget);
    }
    if (n == 0 && m_colour[n] && m_colour[n]->GetUnit()) {
        if (RykBufferManagerGetData(kEnvViewKey, nullptr)) RykBufferManagerDetach(kEnvViewKey);
        RykBufferManagerAttach(m_colour[n]->GetUnit()->_getTexInfo(), kEnvViewKey, kEnvViewUser);
    }
    return 1;
}

int CEnvMgr::ClearRenderTex(int n) {
    if (n == kEnvGameScene || n < 0 || n >= kEnvCount) return 1;
    if (n < kEnvSharedTextures) {
        // With two users the first clear just lowers the count to 1, and the second goes on to the
        // release. A clear at 0 leaves the count at 0.
        if (m_texUsers[n] > 1) {
            --m_texUsers[n];
            return 1;
        }
        m_texUsers[n] = 0;
    }
    if (n == 0 && RykBufferManagerGetData(kEnvViewKey, nullptr)) RykBufferManagerDetach(kEnvViewKey);
    ReleaseSurfaces(n);
    return 1;
}

void CEnvMgr::RenderEnv(int n) {
    if (n < 0) {
        // Ascending order matters where one environment reads another's texture: the glare passes
        // in 10 to 13 start from the picture environment 5 has drawn.
        for (int i = 0; i < kEnvCount; ++i) RenderEnv(i);
        return;
    }
    if (n >= kEnvCount) return;
    QbEnv* e = m_env[n];
    if (IsEnableRender(n)) {
        if (m_colour[n] || m_depth[n])
            e->Render(m_colour[n], m_depth[n], kQbFrameBufferDefault, 0, 1, g_pEnvPBuffer);
        else
            e->Render(1);
    }
    if (n != kEnvGameScene) return;
    // The pbuffer has to be off before the scene quad is drawn, so that the quad goes to the
    // screen and not into the pbuffer.
    QbSetPBufferDeactive();
    if (!e || e->GetEntryCount() + e->GetRykEntryCount() == 0) return;
    ShowGameScene();
}

void CEnvMgr::ShowGameScene() {
    QbTextureSurface* s = m_colour[kEnvGameScene];
    if (!s || !s->GetUnit() || !s_sceneList) return;
    unsigned w, h;
    // The output size, not the render size, sets the projection, clip and viewport; the difference
    // between the two is the magnification.
    GetResolution(&w, &h);
    const float W = float(w), H = float(h);
    QXS_MATRIX projection;
    qxMakePerspectiveMatrix(&projection, kSceneFovy, H != 0.0f ? W / H : 1.0f, kSceneNear, kSceneFar);
    qxSetProjection(&projection, 0);
    qxgScreen.width = W;
    qxgScreen.height = H;
    qxgScreen.centerX = W / 2;
    qxgScreen.centerY = H / 2;
    const float clip[4] = {0.0f, 0.0f, W - 1.0f, H - 1.0f};
    qxSetClipScreenCoordinates(clip);
    glViewport(0, 0, GLsizei(w), GLsizei(h));
    glScissor(0, 0, GLsizei(w), GLsizei(h));
    // Copied on each call because InitGameScreenMag can replace the surface, and with it the
    // texture info.
    s_sceneList->entries.get()[0] = *s->GetUnit()->_getTexInfo();
    qxSetPrimitiveTexNum(s_sceneList, 0);
    qxSetPrimitiveTexState(0, 0, 0, 0);
    qxSetPrimitiveBlend(kQxPrimBlendNormal);
    qxSetPrimitive2DDepthFuncGL(GL_ALWAYS);
    const uint32_t white = 0xFFFFFFFFu;
    // The top edge (y = 0) takes v = 1, since GL texture rows start at the bottom; swapping these
    // would turn the picture upside down.
    const QXS_PRIM2D_CT quad[4] = {
        {0.0f, 0.0f, white, 0.0f, 1.0f}, {W, 0.0f, white, 1.0f, 1.0f}, {0.0f, H, white, 0.0f, 0.0f}, {W, H, white, 1.0f, 0.0f}};
    qxBeginDrawPrimitive2D(kQxPrim2DColorTexture, kQxPrimBlendNormal);
    // Acts on whichever texture is bound at this moment, so it has to stay between the begin call
    // and the draw.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    qxDrawPrimitive2D(1, quad, 4, -1.0f);
    qxEndDrawPrimitive2D();
    qxSetPrimitive2DDepthFuncGL(GL_LEQUAL);
}

void CEnvMgr::SetRykCamera(int n) {
    if (n < 0) {
        for (int i = 0; i < kEnvCount; ++i) SetRykCamera(i);
        return;
    }
    if (n < kEnvCount && m_env[n]) m_env[n]->SetRykCamera();
}

void CEnvMgr::InitGameScreenMag() {
    unsigned w, h, rw, rh;
    GetResolution(&w, &h);
    GetRenderResolution(&rw, &rh);
    float sw = float(w), sh = float(h);
    // Only the width ratio is used, which keeps the output's aspect: a 2560x1440 output with a
    // render width of 1280 gives s = 0.5 and a 1280x720 scene. A render width at or above the
    // output's leaves the full size.
    if (rw < w) {
        const float s = float(rw) / float(w);
        sw = float(w) * s;
        sh = float(h) * s;
    }
    QbScreen* screen = m_env[kEnvGameScene] ? m_env[kEnvGameScene]->GetScreen() : nullptr;
    if (screen) {
        screen->SetRect(0.0f, 0.0f, sw, sh);
        screen->SetCenter(sw / 2, sh / 2);
        screen->SetCenter2D(sw / 2, sh / 2);
    }
    // The old pair is released first because the new pointers overwrite the slots.
    ReleaseSurfaces(kEnvGameScene);
    m_colour[kEnvGameScene] = NewSurface(unsigned(sw), unsigned(sh), kQbTexColorTarget);
    m_depth[kEnvGameScene] = NewSurface(unsigned(sw), unsigned(sh), kQbTexDepthTarget);
}

void EnvMgrInit() {
    if (!g_EnvMgr) g_EnvMgr = new CEnvMgr;
}

void EnvMgrExit() {
    delete g_EnvMgr;
    g_EnvMgr = nullptr;
}

QbEnv* EnvMgr_GetEnvPtr(int n) { return g_EnvMgr ? g_EnvMgr->GetEnvPtr(n) : nullptr; }
QbEnv* EnvMgr_SetEnv(int n) { return g_EnvMgr ? g_EnvMgr->SetEnv(n) : nullptr; }
int EnvMgr_IsEnableRender(int n) { return g_EnvMgr ? g_EnvMgr->IsEnableRender(n) : 0; }
int EnvMgr_GetCurrEnv() { return g_EnvMgr ? g_EnvMgr->m_current : kEnvGameScene; }
QbTextureSurface* EnvMgr_GetTextureSurface(int n) { return g_EnvMgr ? g_EnvMgr->GetTextureSurface(n) : nullptr; }
QbTextureSurface* EnvMgr_GetRenderTex(int n) {
    return g_EnvMgr && n >= 0 && n < kEnvCount ? g_EnvMgr->m_colour[n] : nullptr;
}
int EnvMgr_ClearRenderTex(int n) { return g_EnvMgr ? g_EnvMgr->ClearRenderTex(n) : 1; }
void EnvMgr_InitGameScreenMag() {
    if (g_EnvMgr) g_EnvMgr->InitGameScreenMag();
}

int EnvMgr_SetUIEnvOffset(float dx, float dy) {
    QbEnv* e = EnvMgr_GetEnvPtr(kEnvUI);
    QbScreen* s = e ? e->GetScreen() : nullptr;
    // There is no screen until one has been set on environment 16, which CUIRenderEnv asks the
    // camera manager to do.
    if (!s) return 0;
    float left, top, right, bottom;
    s->GetRect(&left, &top, &right, &bottom);
    s->SetDispRect(left + dx, top + dy, right + dx, bottom + dy);
    return 1;
}

CUIRenderEnv::CUIRenderEnv() {
    if (g_CamMgr) g_CamMgr->SetCam(EnvMgr_GetEnvPtr(kEnvUI), kEnvUI);
}
