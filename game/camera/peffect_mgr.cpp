// The post-effect manager: its eight programs and their uniforms, the monochrome fade, the
// blur and depth-of-field parameters, and the passes of the selected filter.
#include "game/camera/peffect_mgr.h"

#include <initializer_list>

#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/resolution.h"
#include "qxlib/qxglproc.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_env.h"
#include "renderer/qb_screen.h"

// Runs full-screen filters over the colour picture of the game scene. Parameter setters write
// floats into the program blocks in m_pass, Main moves a running monochrome fade on, and Draw
// records the passes of the selected type while the manager is on. Blur and depth of field share
// the two Gauss programs, so they also share one set of weights. The free functions at the end
// forward to the single instance and return 0 when there is none.
CPEffectMgr* pEffectMgr = nullptr;

namespace {

// Loading order of the programs (a block index each).
const int kLoadOrder[kPEffectBlocks] = {kPEffectMono,   kPEffectSepia,  kPEffectSolar,     kPEffectGaussH,
                                        kPEffectGaussV, kPEffectDoF,    kPEffectLaplacian, kPEffectPoster};
// Indexed by block, not by loading order, so the entries must stay in step with the block
// constants and with kFloatCount.
const char* const kProgramNames[kPEffectBlocks] = {"Monochrome", "Sepia", "Solarization", "Posterization",
                                                   "GaussH",     "GaussV", "DoF",         "Laplacian"};
const char* const kRate[1] = {"Rate"};
const char* const kThresholds[3] = {"ThresholdR", "ThresholdG", "ThresholdB"};
const char* const kDivs[1] = {"Divs"};
// A name's position is the float's index in the block: four size values first, then the eight
// weights that SetBlurWeights writes from kPGaussFactor0 on.
const char* const kGauss[kPGaussFloats] = {"WIDTH", "HEIGHT", "WIDTH8", "HEIGHT8",
                                           "GaussFactor[0]", "GaussFactor[1]", "GaussFactor[2]",
                                           "GaussFactor[3]", "GaussFactor[4]", "GaussFactor[5]",
                                           "GaussFactor[6]", "GaussFactor[7]"};
const char* const kDoF[kDoFFloats] = {"FocusDepthMin", "FocusDepthMax", "BlurRateNear", "BlurRateFar"};
// Same order as the two extra surfaces in the last record of Draw_DoF: scene depth, then the
// blurred picture.
const char* const kDoFSamplers[2] = {"OrigDepth", "BlurPic"};
const int kDoFUnits[2] = {4, 5};
const char* const kEdge[2] = {"Width", "Height"};
const int kFloatCount[kPEffectBlocks] = {1, 1, 3, 1, kPGaussFloats, kPGaussFloats, kDoFFloats, 2};

constexpr float kNearMin = 1.0f;
constexpr float kDistanceStep = 0.01f;
// Stands in for the reciprocal of a depth span that is zero or negative.
constexpr float kNoBlurRate = 1e24f;
constexpr float kDefaultFar = 10000.0f, kDefaultNear = 1.0f;
constexpr float kDepthEpsilon = 1e-7f;
// Blur needs two passes and ends in environment 9. Depth of field needs a third pass to combine
// the pictures, so its blur runs one environment earlier, in 7 and 8.
constexpr int kBlurEnvH = 8, kBlurEnvV = 9, kDoFEnvH = 7, kDoFEnvV = 8, kFinalEnv = 9;

// Null while there is no environment manager; the same holds for Depth.
QbTextureSurface* Colour(int env) { return g_EnvMgr ? g_EnvMgr->m_colour[env] : nullptr; }
QbTextureSurface* Depth(int env) { return g_EnvMgr ? g_EnvMgr->m_depth[env] : nullptr; }

}  // namespace

CPEffectMgr::CPEffectMgr(MlTask* parent)
    : MlTask(parent), m_on(0), m_fading(0), m_fadeFrom(0.0f), m_fadeTo(0.0f), m_fadeElapsed(0.0f), m_fadeFrames(0),
      m_quad(), m_quad2(), m_pass(), m_type(POSTEFFECT_MONOCHROME) {
    pEffectMgr = this;
    unsigned w, h;
    GetResolution(&w, &h);
    ScreenPassTargetEnv(7, 7, kPassTargetSize);
    ScreenPassTargetEnv(8, 8, kPassTargetSize);
    ScreenPassScreenEnv(9, 9, w, h);
    // The loop value is a block index, so names, float counts and m_pass agree whatever the
    // loading order. Every float starts at 0, the picture sizes too, until CalcCommonParam fills
    // those in.
    for (int i : kLoadOrder) {
        ScreenPassLoad(&m_pass[i], kProgramNames[i]);
        m_pass[i].block.floatCount = kFloatCount[i];
        for (int k = 0; k < kFloatCount[i]; ++k) ScreenPassSetFloat(&m_pass[i], k, 0.0f);
    }
    ScreenPassQuad(m_quad, kPEffectQuadWidth, kPEffectQuadHeight);
    ScreenPassQuad(m_quad2, kPEffectQuadWidth, kPEffectQuadHeight);
}

CPEffectMgr::~CPEffectMgr() {
    // GL only flags a program for deletion while it is current, so it is unbound first.
    qxgGL.UseProgramObjectARB(0);
    for (ScreenPassProgram& p : m_pass) ScreenPassDelete(&p);
    EnvMgr_ClearRenderTex(7);
    EnvMgr_ClearRenderTex(8);
    if (pEffectMgr == this) pEffectMgr = nullptr;
}

// Binds the uniform and sampler names of all eight programs and stores the texel sizes. The sizes
// are a snapshot of the scene's screen, so a change of its size needs another call.
void CPEffectMgr::CalcCommonParam() {
    float w = 0.0f, h = 0.0f;
    QbEnv* scene = EnvMgr_GetEnvPtr(kEnvGameScene);
    if (QbScreen* s = scene ? scene->GetScreen() : nullptr) s->GetSize(&w, &h);
    // Without a screen the size stays 0 and the reciprocals become 0 instead of infinite. A width
    // of 1280 gives 1/1280, and 8/1280 = 0.00625 for the eight-texel step.
    const float iw = w != 0.0f ? 1.0f / w : 0.0f, ih = h != 0.0f ? 1.0f / h : 0.0f;
    ScreenPassBind(&m_pass[kPEffectMono], "OrigPic", nullptr, nullptr, 0, kRate, 1);
    ScreenPassBind(&m_pass[kPEffectSepia], "OrigPic", nullptr, nullptr, 0, kRate, 1);
    ScreenPassBind(&m_pass[kPEffectSolar], "OrigPic", nullptr, nullptr, 0, kThresholds, 3);
    ScreenPassBind(&m_pass[kPEffectPoster], "OrigPic", nullptr, nullptr, 0, kDivs, 1);
    for (int b : {kPEffectGaussH, kPEffectGaussV}) {
        ScreenPassBind(&m_pass[b], "Texture0", nullptr, nullptr, 0, kGauss, kPGaussFloats);
        ScreenPassSetFloat(&m_pass[b], kPGaussWidth, iw);
        ScreenPassSetFloat(&m_pass[b], kPGaussHeight, ih);
        ScreenPassSetFloat(&m_pass[b], kPGaussWidth8, 8.0f * iw);
        ScreenPassSetFloat(&m_pass[b], kPGaussHeight8, 8.0f * ih);
    }
    ScreenPassBind(&m_pass[kPEffectDoF], "OrigPic", kDoFSamplers, kDoFUnits, 2, kDoF, kDoFFloats);
    ScreenPassBind(&m_pass[kPEffectLaplacian], "OrigPic", nullptr, nullptr, 0, kEdge, 2);
    ScreenPassSetFloat(&m_pass[kPEffectLaplacian], 0, iw);
    ScreenPassSetFloat(&m_pass[kPEffectLaplacian], 1, ih);
}

void CPEffectMgr::Set_MonoParam(float rate) { ScreenPassSetFloat(&m_pass[kPEffectMono], 0, rate); }

// Also selects the monochrome type and turns the manager on. With 0 frames the end rate is set at
// once and no fade starts, which keeps Main from dividing by zero.
void CPEffectMgr::Set_MonoParamFade(float from, float to, unsigned int frames) {
    m_type = POSTEFFECT_MONOCHROME;
    m_on = 1;
    m_fading = 0;
    if (frames >= 1) {
        Set_MonoParam(from);
        m_fadeFrom = from;
        m_fadeTo = to;
        m_fadeElapsed = 0.0f;
        m_fadeFrames = frames;
        m_fading = 1;
    } else {
        Set_MonoParam(to);
    }
}

void CPEffectMgr::Set_SepiaParam(float rate) { ScreenPassSetFloat(&m_pass[kPEffectSepia], 0, rate); }

void CPEffectMgr::Set_SolarizationParam(float r, float g, float b) {
    ScreenPassSetFloat(&m_pass[kPEffectSolar], 0, r);
    ScreenPassSetFloat(&m_pass[kPEffectSolar], 1, g);
    ScreenPassSetFloat(&m_pass[kPEffectSolar], 2, b);
}

void CPEffectMgr::Set_PostarizationParam(float divs) { ScreenPassSetFloat(&m_pass[kPEffectPoster], 0, divs); }

// Both directions get the same weights. The last caller wins, whether it came from the blur or the
// depth-of-field parameters.
void CPEffectMgr::SetBlurWeights(float width, float total) {
    float weights[kGaussTaps];
    // A negative width acts as its magnitude.
    ScreenPassGaussWeights(weights, width < 0.0f ? -width : width, total);
    for (int b : {kPEffectGaussH, kPEffectGaussV})
        for (int i = 0; i < kGaussTaps; ++i) ScreenPassSetFloat(&m_pass[b], kPGaussFactor0 + i, weights[i]);
}

// Corrects the caller's struct in place, then turns its four distances into depth values for the
// shader.
void CPEffectMgr::Set_DoFParam(DoFParam* p) {
    SetBlurWeights(p->width, 0.5f);
    p->nearBlur = p->nearBlur > kNearMin ? p->nearBlur : kNearMin;
    // Each distance is pushed just past the one before it, so the order of these three lines
    // matters. Distances 0.5, 0.8, 0.9 and 0.95 become 1, 1.01, 1.02 and 1.03. Equal distances are
    // left equal.
    if (p->nearBlur > p->focusStart) p->focusStart = p->nearBlur + kDistanceStep;
    if (p->focusStart > p->focusEnd) p->focusEnd = p->focusStart + kDistanceStep;
    if (p->focusEnd > p->farBlur) p->farBlur = p->focusEnd + kDistanceStep;
    float F = kDefaultFar, N = kDefaultNear;
    if (QbCamera* c = CamMgr_GetCameraPtr(kCamGameCamera)) {
        F = c->GetQXZFar();
        N = c->GetQXZNear();
    }
    const float gap = F - N;
    if ((gap < 0.0f ? -gap : gap) < kDepthEpsilon) F += kDepthEpsilon;
    const float A = -F * N / (F - N), B = -F / (F - N);
    // Perspective depth of a view distance: 0 at the near plane and 1 at the far plane. With N = 1
    // and F = 10000, a distance of 2 already gives about 0.5, so the blur spans must be taken
    // between converted depths, not between distances.
    auto d = [=](float z) { return A / z - B; };
    ScreenPassProgram* dof = &m_pass[kPEffectDoF];
    ScreenPassSetFloat(dof, kDoFFocusMin, d(p->focusStart));
    ScreenPassSetFloat(dof, kDoFFocusMax, d(p->focusEnd));
    // Reciprocal of the depth span between full focus and the blur limit; equal distances would
    // divide by zero and take kNoBlurRate.
    ScreenPassSetFloat(dof, kDoFBlurNear,
                       d(p->focusStart) > d(p->nearBlur) ? 1.0f / (d(p->focusStart) - d(p->nearBlur)) : kNoBlurRate);
    ScreenPassSetFloat(dof, kDoFBlurFar,
                       d(p->focusEnd) < d(p->farBlur) ? 1.0f / (d(p->farBlur) - d(p->focusEnd)) : kNoBlurRate);
}

void CPEffectMgr::Main() {
    if (!m_fading) return;
    // While a fade runs, this overwrites any rate set directly through Set_MonoParam.
    m_fadeElapsed += FrameRateMgr_GetDiffByVcntf();
    const float duration = float(m_fadeFrames);
    if (m_fadeElapsed >= duration) {
        // Lands exactly on the end rate even when the last step overshoots the duration.
        Set_MonoParam(m_fadeTo);
        m_fading = 0;
    } else {
        // Linear: from 0 to 1 over 30 frames, an elapsed 15 gives 0.5.
        Set_MonoParam(m_fadeFrom + m_fadeElapsed * (m_fadeTo - m_fadeFrom) / duration);
    }
}

void CPEffectMgr::Draw() {
    if (!m_on) return;
    switch (m_type) {
        case POSTEFFECT_MONOCHROME:
        case POSTEFFECT_SEPIA:
        case POSTEFFECT_SOLARIZATION:
        case POSTEFFECT_POSTERIZATION:
        case POSTEFFECT_LAPLACIAN:
            Draw_1Pass();
            break;
        case POSTEFFECT_BLUR:
            Draw_Blur();
            break;
        case POSTEFFECT_DOF:
            Draw_DoF();
            break;
        default:
            break;
    }
}

void CPEffectMgr::Draw_1Pass() {
    // Indexed by effect type. The -1 entries have no single pass and would index outside m_pass,
    // so Draw must send only one-pass types here.
    static const int kBlockOfType[7] = {kPEffectMono, kPEffectSepia, kPEffectSolar, kPEffectPoster, -1, -1,
                                        kPEffectLaplacian};
    ScreenPassRecord({kFinalEnv, &m_pass[kBlockOfType[m_type]], Colour(kEnvGameScene), m_quad, 0, nullptr, nullptr});
}

void CPEffectMgr::Draw_Blur() {
    ScreenPassRecord({kBlurEnvH, &m_pass[kPEffectGaussH], Colour(kEnvGameScene), m_quad, 0, nullptr, nullptr});
    // Reads what the horizontal pass wrote, so the two records must keep this order.
    ScreenPassRecord({kBlurEnvV, &m_pass[kPEffectGaussV], Colour(kBlurEnvH), m_quad, 0, nullptr, nullptr});
}

void CPEffectMgr::Draw_DoF() {
    ScreenPassRecord({kDoFEnvH, &m_pass[kPEffectGaussH], Colour(kEnvGameScene), m_quad, 0, nullptr, nullptr});
    ScreenPassRecord({kDoFEnvV, &m_pass[kPEffectGaussV], Colour(kDoFEnvH), m_quad, 0, nullptr, nullptr});
    // Combines the sharp scene picture, its depth and the blurred copy; it must come after both
    // blur passes.
    ScreenPassRecord({kFinalEnv, &m_pass[kPEffectDoF], Colour(kEnvGameScene), m_quad2, 0, Depth(kEnvGameScene),
                      Colour(kDoFEnvV)});
}

// Returns null when a manager already exists, so a second one is never made here.
MlTask* new_PEffectMgr(MlTask* parent) { return pEffectMgr ? nullptr : new CPEffectMgr(parent); }

int PEffectMgr_On() {
    if (!pEffectMgr) return 0;
    pEffectMgr->m_on = 1;
    return 1;
}
// Drops a running fade at its present rate; turning the manager on again does not resume it.
int PEffectMgr_Off() {
    if (!pEffectMgr) return 0;
    pEffectMgr->m_on = 0;
    pEffectMgr->m_fading = 0;
    return 1;
}
// Ends a fade but leaves the on state alone. The type is not checked here; Draw records nothing
// for an unknown one.
int PEffectMgr_SelectEffect(int type) {
    if (!pEffectMgr) return 0;
    pEffectMgr->m_fading = 0;
    pEffectMgr->m_type = type;
    return 1;
}
int PEffectMgr_SetMonoParam(float rate) {
    if (!pEffectMgr) return 0;
    pEffectMgr->Set_MonoParam(rate);
    return 1;
}
int PEffectMgr_SetMonoParamFade(float from, float to, unsigned int frames) {
    if (!pEffectMgr) return 0;
    pEffectMgr->Set_MonoParamFade(from, to, frames);
    return 1;
}
int PEffectMgr_SetSepiaParam(float rate) {
    if (!pEffectMgr) return 0;
    pEffectMgr->Set_SepiaParam(rate);
    return 1;
}
int PEffectMgr_SetSolarizationParam(float r, float g, float b) {
    if (!pEffectMgr) return 0;
    pEffectMgr->Set_SolarizationParam(r, g, b);
    return 1;
}
int PEffectMgr_SetPostarizationParam(float divs) {
    if (!pEffectMgr) return 0;
    pEffectMgr->Set_PostarizationParam(divs);
    return 1;
}
// The caller's struct may come back with changed distances.
int PEffectMgr_SetDoFParam(DoFParam* p) {
    if (!pEffectMgr || !p) return 0;
    pEffectMgr->Set_DoFParam(p);
    return 1;
}
int PEffectMgr_SetBlurParam(const BlurParam* p) {
    if (!pEffectMgr || !p) return 0;
    // A strength of 1 gives the total of 0.5 that depth of field uses.
    pEffectMgr->SetBlurWeights(p->width, p->strength * 0.5f);
    return 1;
}
int PEffectMgr_CalcCommonParam() {
    if (!pEffectMgr) return 0;
    pEffectMgr->CalcCommonParam();
    return 1;
}
