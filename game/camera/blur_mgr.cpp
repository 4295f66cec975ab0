// The after-image blur: the level's easing and the translucent overlay of environment 5's
// picture on environment 5.
#include "game/camera/blur_mgr.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/env_mgr.h"
#include "game/core/frame_rate.h"
#include "renderer/qb_env.h"
#include "renderer/qb_primitive.h"
#include "renderer/qb_screen.h"

// Main moves a strength value toward its goal each frame, and Draw lays the scene's colour surface
// over the scene as one screen-sized quad with that strength as its alpha. Other code steers it by
// writing level, target and rate through pBlurMgr, which the constructor sets and the destructor
// clears.
CBlurMgr* pBlurMgr = nullptr;

namespace {
constexpr int kBlurBlend = 6;
constexpr uint16_t kBlurSortGroup = 0xFFFF;
}  // namespace

CBlurMgr::CBlurMgr(MlTask* parent) : MlTask(parent), level(0.0f), target(0.0f), rate(0.0f) { pBlurMgr = this; }

CBlurMgr::~CBlurMgr() {
    if (pBlurMgr == this) pBlurMgr = nullptr;
}

void CBlurMgr::Main() {
    const float s = FrameRateMgr_GetDiffByVcntf();
    if (level > target) {
        level -= s * rate;
        // Clamping stops an overshoot: level 0.5, target 0.45 and a step of 0.1 give 0.4, which
        // becomes 0.45, so the rising branch below is then skipped.
        if (level < target) level = target;
    }
    if (level < target) {
        level += s * rate;
        if (level > target) level = target;
    }
}

void CBlurMgr::Draw() {
    if (!(level > 0.0f)) return;
    QbEnv* e = EnvMgr_SetEnv(kEnvGameScene);
    if (!e || !g_EnvMgr) return;
    const uint16_t priority = e->GetAttribute()->sortGroup;
    // The raised group is for this quad alone and is put back at the end; the early returns come
    // before the change.
    e->_stackAttribute()->sortGroup = kBlurSortGroup;
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    e->SetCurrentMatrix(&unit);
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    if (QbScreen* s = e->GetScreen()) s->GetRect(&left, &top, &right, &bottom);
    // The level fills the top byte over white: 0.5 gives 127, so 0x7FFFFFFF.
    const uint32_t colour = uint32_t(level * 255.0f) << 24 | 0xFFFFFFu;
    KfTextureVertex quad[4];
    for (int i = 0; i < 4; ++i) {
        const bool x = (i & 1) != 0, y = (i & 2) != 0;
        // V runs against Y, so the top edge samples v = 1.
        quad[i] = {x ? right : left, y ? bottom : top, -1.0f, x ? 1.0f : 0.0f, y ? 0.0f : 1.0f, colour};
    }
    QbPrimitiveBegin();
    QbPrimitiveSetBlendMode(kBlurBlend);
    QbPrimitiveSetTextureSurface(g_EnvMgr->m_colour[kEnvGameScene]);
    QbPrimitiveSetType(kKfPrimTexture2D, 1);
    QbPrimitiveSetTextureVertex(quad, 4, 4);
    QbPrimitiveEnd();
    e->_stackAttribute()->sortGroup = priority;
}

MlTask* new_BlurMgr(MlTask* parent) { return new CBlurMgr(parent); }
