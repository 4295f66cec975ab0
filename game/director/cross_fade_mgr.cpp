// The picture cross-fade manager.
#include "game/director/cross_fade_mgr.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/blur_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/core/resolution.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_env.h"
#include "renderer/qb_primitive.h"

// Draws the kept picture of the outgoing scene as one full-screen quad in the game-scene
// environment, at an opacity taken from the current rate. Start, rate and finish arrive through
// the flat functions at the end, and the draw reads just the flag and the rate they leave behind.
CCrossFadeMgr* pCrossFadeMgr = nullptr;

namespace {

// The environment manager's surface the outgoing picture is kept in, and its size: the quad
// takes the screen's share of it.
constexpr int kFadeSurface = 22;
constexpr float kFadeSurfaceWidth = 2048.0f, kFadeSurfaceHeight = 1024.0f;
constexpr float kFadeDepth = -1.0f;
// The last pass of the game scene.
constexpr uint16_t kLastSortGroup = 0xFFFF;

}  // namespace

CCrossFadeMgr::CCrossFadeMgr(MlTask* parent) : MlTask(parent), active(0), rate(0.0f) { pCrossFadeMgr = this; }

CCrossFadeMgr::~CCrossFadeMgr() {
    // A newer manager may already have taken the global, so it is cleared only while it still
    // points here.
    if (pCrossFadeMgr == this) pCrossFadeMgr = nullptr;
    if (g_EnvMgr) g_EnvMgr->ReleaseCrossFadePictures();
}

void CCrossFadeMgr::StartCrossFade() {
    active = 1;
    rate = 1.0f;
    if (pBlurMgr) pBlurMgr->level = pBlurMgr->target = 0.0f;
}

void CCrossFadeMgr::Draw() {
    if (!active) return;
    QbEnv* e = EnvMgr_SetEnv(kEnvGameScene);
    if (!e) return;
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    e->SetCurrentMatrix(&unit);
    const uint16_t sortGroup = e->GetAttribute()->sortGroup;
    // The old group was read first and is put back after the quad, so later drawing in this
    // environment does not stay in the last pass.
    e->_stackAttribute()->sortGroup = kLastSortGroup;
    unsigned w = 0, h = 0;
    GetResolution(&w, &h);
    // A 1280 x 720 screen gives u = 0.625 and v = 0.703, the part of the surface the picture
    // fills.
    const float fw = float(w), fh = float(h), u = fw / kFadeSurfaceWidth, v = fh / kFadeSurfaceHeight;
    // Alpha sits in the top byte: a rate of 0.5 gives 127, so the colour is 0x7FFFFFFF. The rate
    // must stay within 0 to 1 to fit that byte.
    const uint32_t colour = uint32_t(int(255.0f * rate)) << 24 | 0xFFFFFFu;
    // The v coordinate runs from its full value at the top of the screen to 0 at the bottom, which
    // turns the surface's rows over.
    const KfTextureVertex quad[4] = {{0, 0, kFadeDepth, 0, v, colour},
                                     {fw, 0, kFadeDepth, u, v, colour},
                                     {0, fh, kFadeDepth, 0, 0, colour},
                                     {fw, fh, kFadeDepth, u, 0, colour}};
    QbPrimitiveBegin();
    QbPrimitiveSetType(kKfPrimTexture2D, 1);
    QbPrimitiveSetTextureSurface(EnvMgr_GetTextureSurface(kFadeSurface));
    QbPrimitiveSetTextureVertex(quad, 4, 4);
    QbPrimitiveEnd();
    e->_stackAttribute()->sortGroup = sortGroup;
}

int CrossFadeMgr_StartCrossFade() {
    if (!pCrossFadeMgr) return 0;
    pCrossFadeMgr->StartCrossFade();
    return 1;
}

int CrossFadeMgr_FinishCrossFade() {
    if (!pCrossFadeMgr) return 0;
    pCrossFadeMgr->active = 0;
    return 1;
}

int CrossFadeMgr_SetFadeRate(float rate) {
    if (!pCrossFadeMgr) return 0;
    pCrossFadeMgr->rate = rate;
    return 1;
}
