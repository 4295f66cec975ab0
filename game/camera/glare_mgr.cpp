// The glare manager: parameters with their smooth change, the weights and uniforms of its four
// programs, and the four passes of each frame.
#include "game/camera/glare_mgr.h"

#include "game/camera/env_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/resolution.h"
#include "qxlib/qxglproc.h"
#include "renderer/qb_env.h"
#include "renderer/qb_screen.h"

namespace {

// Runs a four-pass glare over the game scene: bright-area extraction, horizontal blur, vertical
// blur and composition, in environments 10 to 13. Parameters enter through ApplyParam or a timed
// change stepped by Main, and Recompute turns them into blur weights and a threshold in the
// programs' uniform blocks. Draw then records the passes, each reading the picture of the one
// before. CalcCommonParam must be called separately to bind the programs' names and set the texel
// sizes, as the constructor does not do it.
CGlareMgr* s_glareMgr = nullptr;

constexpr float kWidthMin = 0.05f;
constexpr GlareParam kDefaultParam = {5.0f, 1.0f, 0.5f};
const char* const kProgramNames[kGlarePasses] = {"GetBrightArea", "GaussH", "GaussV", "GlareCompose"};

// Float uniform slots of the blocks.
enum { kBrightThreshold = 0, kBrightAdjustS, kBrightAdjustT, kBrightFloats };
// These slots index kGaussUniforms, so the two must keep the same order: slot 4 is GaussFactor[0]
// and slot 11 is GaussFactor[7].
enum { kGaussWidth = 0, kGaussHeight, kGaussWidth8, kGaussHeight8, kGaussFactor0, kGaussFloats = kGaussFactor0 + kGaussTaps };
enum { kComposeWidth = 0, kComposeHeight, kComposeFloats };
const char* const kBrightUniforms[kBrightFloats] = {"SpecThreshold", "adjustS", "adjustT"};
const char* const kGaussUniforms[kGaussFloats] = {"WIDTH", "HEIGHT", "WIDTH8", "HEIGHT8",
                                                  "GaussFactor[0]", "GaussFactor[1]", "GaussFactor[2]",
                                                  "GaussFactor[3]", "GaussFactor[4]", "GaussFactor[5]",
                                                  "GaussFactor[6]", "GaussFactor[7]"};
const char* const kComposeUniforms[kComposeFloats] = {"Width", "Height"};
const char* const kComposeSamplers[1] = {"OrigPic"};
const int kComposeUnits[1] = {1};

float Max(float a, float b) { return a > b ? a : b; }

}  // namespace

CGlareMgr::CGlareMgr(MlTask* parent)
    : MlTask(parent), m_on(0), m_changing(0), m_elapsed(0.0f), m_duration(0.0f), m_start(), m_delta(), m_weights(),
      m_WIDTH(0.0f), m_WIDTH8(0.0f), m_HEIGHT(0.0f), m_HEIGHT8(0.0f), m_targetQuad(), m_screenQuad(), m_pass(),
      m_param(kDefaultParam) {
    s_glareMgr = this;
    unsigned w, h;
    GetResolution(&w, &h);
    // The first three passes draw into square targets of kPassTargetSize, the last one at the
    // output size; the two quads below match those sizes.
    for (int i = 0; i < kGlarePasses - 1; ++i) ScreenPassTargetEnv(kGlareFirstEnv + i, kGlareFirstEnv + i, kPassTargetSize);
    ScreenPassScreenEnv(kGlareFirstEnv + 3, kGlareFirstEnv + 3, w, h);
    ScreenPassQuad(m_targetQuad, float(kPassTargetSize), float(kPassTargetSize));
    ScreenPassQuad(m_screenQuad, float(w), float(h));
    for (int i = 0; i < kGlarePasses; ++i) ScreenPassLoad(&m_pass[i], kProgramNames[i]);
    m_pass[0].block.floatCount = kBrightFloats;
    m_pass[1].block.floatCount = m_pass[2].block.floatCount = kGaussFloats;
    m_pass[3].block.floatCount = kComposeFloats;
    ScreenPassSetFloat(&m_pass[0], kBrightAdjustS, 1.0f);
    ScreenPassSetFloat(&m_pass[0], kBrightAdjustT, 1.0f);
    Recompute();
}

CGlareMgr::~CGlareMgr() {
    // Only the first three environments were given targets, so only those are cleared.
    for (int i = 0; i < kGlarePasses - 1; ++i) EnvMgr_ClearRenderTex(kGlareFirstEnv + i);
    // GL puts off deleting a program that is still in use, so none is left current before the
    // deletes.
    qxgGL.UseProgramObjectARB(0);
    for (ScreenPassProgram& p : m_pass) ScreenPassDelete(&p);
    if (s_glareMgr == this) s_glareMgr = nullptr;
}

// Must follow each change of m_param, because the programs read the uniform blocks and not
// m_param. Both blur passes get the same weights, which keeps the blur equal in the two
// directions.
void CGlareMgr::Recompute() {
    ScreenPassGaussWeights(m_weights, m_param.width, m_param.intensity * 0.5f);
    for (int pass = 1; pass <= 2; ++pass)
        for (int i = 0; i < kGaussTaps; ++i) ScreenPassSetFloat(&m_pass[pass], kGaussFactor0 + i, m_weights[i]);
    ScreenPassSetFloat(&m_pass[0], kBrightThreshold, m_param.threshold);
}

void CGlareMgr::CalcCommonParam() {
    float w = 0.0f, h = 0.0f;
    QbEnv* scene = EnvMgr_GetEnvPtr(kEnvGameScene);
    if (QbScreen* s = scene ? scene->GetScreen() : nullptr) s->GetSize(&w, &h);
    // Horizontal steps are divided by the aspect so that the blur looks round on a wide screen. At
    // 1280x720 the aspect is 1.778, so m_WIDTH is about 0.0011 against an m_HEIGHT of 0.00195. The
    // WIDTH8 and HEIGHT8 values are eight such steps (8/512 = 1/64).
    const float aspect = h != 0.0f ? w / h : 1.0f;
    m_WIDTH = (1.0f / 512.0f) / aspect;
    m_HEIGHT = 1.0f / 512.0f;
    m_WIDTH8 = (1.0f / 64.0f) / aspect;
    m_HEIGHT8 = 1.0f / 64.0f;
    ScreenPassBind(&m_pass[0], "OrigPic", nullptr, nullptr, 0, kBrightUniforms, kBrightFloats);
    for (int pass = 1; pass <= 2; ++pass) {
        ScreenPassBind(&m_pass[pass], "Texture0", nullptr, nullptr, 0, kGaussUniforms, kGaussFloats);
        ScreenPassSetFloat(&m_pass[pass], kGaussWidth, m_WIDTH);
        ScreenPassSetFloat(&m_pass[pass], kGaussHeight, m_HEIGHT);
        ScreenPassSetFloat(&m_pass[pass], kGaussWidth8, m_WIDTH8);
        ScreenPassSetFloat(&m_pass[pass], kGaussHeight8, m_HEIGHT8);
    }
    // The composition reads two pictures: the blurred one as Glare and the scene as OrigPic, the
    // latter on texture unit 1.
    ScreenPassBind(&m_pass[3], "Glare", kComposeSamplers, kComposeUnits, 1, kComposeUniforms, kComposeFloats);
    ScreenPassSetFloat(&m_pass[3], kComposeWidth, m_WIDTH);
    ScreenPassSetFloat(&m_pass[3], kComposeHeight, m_HEIGHT);
}

// The return value is the on/off state, not success; the parameters are copied out even while
// glare is off.
int CGlareMgr::GetParam(GlareParam* out) const {
    if (out) *out = m_param;
    return m_on;
}

void CGlareMgr::ApplyParam(GlareParam* p) {
    p->width = Max(p->width, kWidthMin);
    m_param = *p;
    Recompute();
}

void CGlareMgr::SmoothChangeParam(GlareParam* target, float time) {
    if (!m_on || !target) return;
    // The deltas are per unit of time, and the lower limit of 1 also keeps the division away from
    // 0. Intensity going from 1 to 3 over 20 gives 0.1, so at an elapsed time of 5 it stands at
    // 1.5.
    if (time >= 1.0f) {
        m_start = m_param;
        m_delta.width = (target->width - m_start.width) / time;
        m_delta.intensity = (target->intensity - m_start.intensity) / time;
        m_delta.threshold = (target->threshold - m_start.threshold) / time;
        m_elapsed = 0.0f;
        m_duration = time;
        m_changing = 1;
    } else {
        // At once, as SetParam: the raised width goes back into the caller's record too.
        m_changing = 0;
        ApplyParam(target);
    }
}

void CGlareMgr::Main() {
    if (m_changing) {
        m_elapsed += FrameRateMgr_GetDiffByVcntf();
        if (m_elapsed >= m_duration) {
            // Holding the elapsed time at the duration makes the last step land on the target
            // instead of passing it.
            m_elapsed = m_duration;
            m_changing = 0;
        }
        m_param.threshold = m_start.threshold + m_delta.threshold * m_elapsed;
        m_param.intensity = m_start.intensity + m_delta.intensity * m_elapsed;
        // A timed target's width is not raised beforehand, so the lower limit is applied on each
        // step; a target of 0 ends at 0.05.
        m_param.width = Max(m_start.width + m_delta.width * m_elapsed, kWidthMin);
        Recompute();
    }
    // A fade to zero switches glare off by itself. It stays off until GlareMgr_On, even if the
    // intensity is raised later.
    if (!(m_param.intensity > 0.0f)) m_on = 0;
}

void CGlareMgr::Draw() {
    if (!m_on || !g_EnvMgr) return;
    for (int i = 0; i < kGlarePasses; ++i) {
        ScreenPassDraw d = {};
        d.env = kGlareFirstEnv + i;
        d.program = &m_pass[i];
        // Pass 0 reads the game scene's colour surface, and pass i after it reads environment 10 +
        // i - 1: pass 2 in environment 12 reads environment 11.
        d.source = g_EnvMgr->m_colour[i == 0 ? kEnvGameScene : kGlareFirstEnv + i - 1];
        d.quad = i < kGlarePasses - 1 ? m_targetQuad : m_screenQuad;
        d.blend = i == kGlarePasses - 1 ? 4 : 0;
        ScreenPassRecord(d);
    }
}

// One manager at a time: a second request gets null while the first is alive.
MlTask* new_GlareMgr(MlTask* parent) { return s_glareMgr ? nullptr : new CGlareMgr(parent); }
CGlareMgr* GlareMgr_Get() { return s_glareMgr; }

int GlareMgr_On(GlareParam* param) {
    // With a null record the last parameters are kept. An intensity of 0 or less does not last,
    // since the next Main switches glare off again.
    if (!s_glareMgr) return 0;
    if (param) s_glareMgr->ApplyParam(param);
    s_glareMgr->m_on = 1;
    return 1;
}

int GlareMgr_Off() {
    if (!s_glareMgr) return 0;
    s_glareMgr->m_on = 0;
    return 1;
}

int GlareMgr_SetParam(GlareParam* param) {
    if (!s_glareMgr || !param) return 0;
    s_glareMgr->ApplyParam(param);
    return 1;
}

int GlareMgr_GetParam(GlareParam* param) { return s_glareMgr ? s_glareMgr->GetParam(param) : 0; }

int GlareMgr_SetSmoothChange(GlareParam* param, float time) {
    if (!s_glareMgr) return 0;
    // The result is 1 whenever the manager exists, also when the request was ignored because glare
    // is off or the record is null.
    s_glareMgr->SmoothChangeParam(param, time);
    return 1;
}

int GlareMgr_CalcCommonParam() {
    if (!s_glareMgr) return 0;
    s_glareMgr->CalcCommonParam();
    return 1;
}
