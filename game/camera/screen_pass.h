// What the screen-effect managers share: shader parameter blocks of the programs loaded from
// "%s.dat0"/"%s.dat1", the separable Gaussian weights, and one full-screen pass recorded into a
// pass environment so that it sorts after everything else there.
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "renderer/qb_primitive.h"

class QbTextureSurface;

constexpr int kGaussTaps = 8;
constexpr int kPassTargetSize = 512;  // the render targets of the blur passes
constexpr uint16_t kPassSortGroup = 0xFFFF;

// A pass program: the block handed to the renderer and the program's name for messages.
struct ScreenPassProgram {
    QbPrimitiveShader block;
    const char* name;
};

// Loads the program (handle 0 when it failed, which is said once here) into a block with no
// uniforms yet.
void ScreenPassLoad(ScreenPassProgram* p, const char* name);
void ScreenPassDelete(ScreenPassProgram* p);
// Uniform locations: the first sampler bound to unit 0, further samplers as int uniforms, then
// the float uniforms in order (their values stay as they were).
void ScreenPassBind(ScreenPassProgram* p, const char* sampler, const char* const* samplers, const int* units,
                    int samplerCount, const char* const* floats, int floatCount);
// Float uniform i of the block.
inline void ScreenPassSetFloat(ScreenPassProgram* p, int i, float value) { p->block.floatValue[i] = value; }

// The eight one-sided Gaussian weights of standard deviation `width`, scaled to sum to `total`;
// all 0 when the width is too small or the weights vanish (never a division by 0).
void ScreenPassGaussWeights(float* weights, float width, float total);

// A quad of four vertices (0, 0), (w, 0), (0, h), (w, h), texture v running up.
void ScreenPassQuad(KfTextureVertex* quad, float w, float h);

struct ScreenPassDraw {
    int env;
    const ScreenPassProgram* program;
    QbTextureSurface* source;
    const KfTextureVertex* quad;
    int blend;  // 0: the attribute's; else the blend mode
    QbTextureSurface* stage0;  // extra stages of the DoF pass, or null
    QbTextureSurface* stage1;
};
// Records one pass; a pass whose program failed to build is skipped.
void ScreenPassRecord(const ScreenPassDraw& d);
// The pass environment's screen and its camera's aspect: a square render target, or the
// screen-sized environment that draws to the frame buffer.
void ScreenPassTargetEnv(int env, int camera, unsigned size);
void ScreenPassScreenEnv(int env, int camera, unsigned w, unsigned h);
