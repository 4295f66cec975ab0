// The shared pieces of the glare and post-effect passes.
#include "game/camera/screen_pass.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/zv_error.h"
#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/core/std_shader.h"
#include "qxlib/qxglproc.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_env.h"
#include "renderer/qb_screen.h"

namespace {

// Prepares shader programs for full-screen passes and records those passes as quads. A program is
// loaded first, then bound to its uniform names, then given float values, and only then recorded;
// the block in ScreenPassProgram carries all of this between the calls. A program that failed to
// load keeps handle 0, which the later steps tolerate. The environment functions at the end fit a
// pass environment and its camera to a texture or to the screen.
constexpr float kWidthMin = 0.0001f;
constexpr int kClampBoth = 3;
constexpr int kShaderPrimitiveUnits = 1;

// Without a program the answer is -1, the location OpenGL ignores when a uniform is set, so a
// failed program can still be bound.
int Location(unsigned program, const char* name) {
    return program ? qxgGL.GetUniformLocationARB(GLhandleARB(program), name) : -1;
}

}  // namespace

void ScreenPassLoad(ScreenPassProgram* p, const char* name) {
    QbPrimitiveShaderDefault(&p->block);
    p->name = name;
    p->block.program = int32_t(SetShadersFromFile(name));
    p->block.floatCount = 0;
    if (!p->block.program) ZvErrorPrint("screen effect \"%s\" has no program: its pass is skipped", name);
}

void ScreenPassDelete(ScreenPassProgram* p) {
    if (p->block.program) qxgGL.DeleteObjectARB(GLhandleARB(p->block.program));
    // Handle 0 makes a second delete do nothing and ScreenPassRecord skip the pass.
    p->block.program = 0;
}

// Call it after ScreenPassLoad, which resets the block and supplies the handle the names are
// looked up in.
void ScreenPassBind(ScreenPassProgram* p, const char* sampler, const char* const* samplers, const int* units,
                    int samplerCount, const char* const* floats, int floatCount) {
    QbPrimitiveShader& b = p->block;
    const unsigned program = unsigned(b.program);
    b.sampler = Location(program, sampler);
    b.intCount = samplerCount;
    for (int i = 0; i < samplerCount && i < 4; ++i) {
        b.intLocation[i] = Location(program, samplers[i]);
        b.intValue[i] = units[i];
    }
    b.floatCount = floatCount;
    for (int i = 0; i < floatCount && i < 32; ++i) b.floatLocation[i] = Location(program, floats[i]);
}

void ScreenPassGaussWeights(float* weights, float width, float total) {
    float sum = 0.0f;
    for (int i = 0; i < kGaussTaps; ++i) {
        // Taps sit at 0.5, 1.5 and so on up to 7.5. Width 1 and total 0.5 give raw weights 0.882,
        // 0.325, 0.044 and so on with sum 1.253, hence a scale of 0.399 and a first weight of
        // 0.352.
        const float x = float(i) + 0.5f;
        weights[i] = width > kWidthMin ? KfExp(-(x * x) / (2.0f * width * width)) : 0.0f;
        sum += weights[i];
    }
    // The sum can vanish even above the minimum width: at 0.01 the first exponent is already
    // -1250, which underflows to 0.
    const float scale = sum > 0.0f ? total / sum : 0.0f;
    for (int i = 0; i < kGaussTaps; ++i) weights[i] *= scale;
}

void ScreenPassQuad(KfTextureVertex* quad, float w, float h) {
    const uint32_t white = 0xFFFFFFFFu;
    quad[0] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, white};
    quad[1] = {w, 0.0f, -1.0f, 1.0f, 1.0f, white};
    quad[2] = {0.0f, h, -1.0f, 0.0f, 0.0f, white};
    quad[3] = {w, h, -1.0f, 1.0f, 0.0f, white};
}

void ScreenPassRecord(const ScreenPassDraw& d) {
    if (!d.program->block.program) return;
    QbEnv* e = EnvMgr_SetEnv(d.env);
    if (!e) return;
    // Set before the primitive begins, because the group has to be in the attribute when the quad
    // is recorded; 0xFFFF is the highest 16-bit value.
    e->_stackAttribute()->sortGroup = kPassSortGroup;
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    e->SetCurrentMatrix(&unit);
    QbPrimitiveBegin();
    QbPrimitiveSetTextureClampMode(kClampBoth);
    QbPrimitiveSetShader(&d.program->block);
    QbPrimitiveSetType(kKfPrimShader2D, kShaderPrimitiveUnits);
    QbPrimitiveSetTextureSurface(d.source);
    // One extra stage is enough to switch both on, so the other may be passed as null.
    if (d.stage0 || d.stage1) {
        QbPrimitiveSetTextureMultiNum(2);
        QbPrimitiveSetTextureSurfaceMulti(d.stage0, 0);
        QbPrimitiveSetTextureSurfaceMulti(d.stage1, 1);
    }
    if (d.blend) QbPrimitiveSetBlendMode(d.blend);
    QbPrimitiveSetTextureVertex(d.quad, 4, 4);
    QbPrimitiveEnd();
}

namespace {

void Layout(int env, int camera, float w, float h) {
    QbEnv* e = EnvMgr_GetEnvPtr(env);
    if (QbScreen* s = e ? e->GetScreen() : nullptr) {
        s->SetRect(0.0f, 0.0f, w, h);
        s->SetAspect(w, h);
        s->SetCenter(w / 2, h / 2);
        s->SetCenter2D(w / 2, h / 2);
    }
    // The camera is set even when the environment has no screen; a height of 0 falls back to
    // aspect 1.
    if (QbCamera* c = CamMgr_GetCameraPtr(camera)) c->SetQXAspect(h != 0.0f ? w / h : 1.0f);
}

}  // namespace

void ScreenPassTargetEnv(int env, int camera, unsigned size) {
    if (g_EnvMgr) g_EnvMgr->SetRenderTex(env, size, size, 0);
    Layout(env, camera, float(size), float(size));
}

void ScreenPassScreenEnv(int env, int camera, unsigned w, unsigned h) {
    EnvMgr_ClearRenderTex(env);
    Layout(env, camera, float(w), float(h));
}
