// Binding profiles' programs while drawing: the material's profile with its lights, samplers
// and levels, the fixed, print and primitive profiles, palette matrices and the debug colour.
#include <algorithm>

#include "qxlib/Light/qxlight.h"
#include "qxlib/Material/qxmaterial.h"
#include "qxlib/DrawObj/qxdrawobj.h"
#include "qxlib/Shader/qxstdshader.h"
#include "qxlib/Texture/qxtexture.h"
#include "qxlib/qxglproc.h"

// One name for each location slot, in slot order. The eight user levels and the eight user
// samplers must each stay consecutive, because kLevelOfKind and kSamplerOfKind reach them as the
// first slot plus 0 to 7.
const char* const qxsShaderLocationName[kQxLocCount] = {
    "qxgluNumParallelLight", "qxgluNumPointLight", "qxgluNumSpotLight",
    "qxgluPointLightFallOffEnd", "qxgluPointLightFallOffScale",
    "qxgluSpotLightFallOffEnd", "qxgluSpotLightFallOffScale", "qxgluSpotLightAngleScale",
    "qxgluTexBaseAlpha", "qxgluTexDecalAlpha", "qxgluTexDecal2Alpha", "qxgluTexDecal3Alpha",
    "qxgluTexShininessLevel", "qxgluTexDualParaboloidLevel", "qxgluTexAddLevel",
    "qxgluTexShadowColor", "qxgluTexShadow2Color",
    "qxgluTexUser1Param", "qxgluTexUser2Param", "qxgluTexUser3Param", "qxgluTexUser4Param",
    "qxgluTexUser5Param", "qxgluTexUser6Param", "qxgluTexUser7Param", "qxgluTexUser8Param",
    "qxgltexNormal", "qxgltexBase", "qxgltexDecal", "qxgltexDecal2", "qxgltexDecal3",
    "qxgltexSpecular", "qxgltexShininess", "qxgltexDualParaboloid", "qxgltexEnvMask",
    "qxgltexModulate", "qxgltexAdd", "qxgltexOpacity", "qxgltexShadow", "qxgltexShadow2",
    "qxgltexUser1", "qxgltexUser2", "qxgltexUser3", "qxgltexUser4",
    "qxgltexUser5", "qxgltexUser6", "qxgltexUser7", "qxgltexUser8",
    "qxgluDualParaboloidMatrix", "qxgluUserUniform", "qxgluPositionMatrix", "qxgluNormalMatrix",
};

// Filled by qxSetUserUniformGL and sent by PutUserUniforms when a material bind changes the
// program.
float qxgUserUniform[kQxUserUniformMax][4] = {};
float qxgDualParaboloidMatrix33[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

namespace {

// Sampler location of each texture kind, in the kind order that assigns units.
const int kSamplerOfKind[kQxTexKindCount] = {
    kQxLocSamplerNormal,    kQxLocSamplerBase,      kQxLocSamplerDecal,    kQxLocSamplerDecal2,
    kQxLocSamplerDecal3,    kQxLocSamplerSpecular,  kQxLocSamplerShininess, kQxLocSamplerDualParaboloid,
    kQxLocSamplerEnvMask,   kQxLocSamplerModulate,  kQxLocSamplerAdd,      kQxLocSamplerOpacity,
    kQxLocSamplerUser1,     kQxLocSamplerUser1 + 1, kQxLocSamplerUser1 + 2, kQxLocSamplerUser1 + 3,
    kQxLocSamplerUser1 + 4, kQxLocSamplerUser1 + 5, kQxLocSamplerUser1 + 6, kQxLocSamplerUser1 + 7,
};
// Level uniform of each texture kind (-1: the kind has none).
const int kLevelOfKind[kQxTexKindCount] = {
    -1, kQxLocTexBaseAlpha, kQxLocTexDecalAlpha, kQxLocTexDecal2Alpha, kQxLocTexDecal3Alpha, -1,
    kQxLocTexShininessLevel, kQxLocTexDualParaboloidLevel, -1, -1, kQxLocTexAddLevel, -1,
    kQxLocTexUser1Param, kQxLocTexUser1Param + 1, kQxLocTexUser1Param + 2, kQxLocTexUser1Param + 3,
    kQxLocTexUser1Param + 4, kQxLocTexUser1Param + 5, kQxLocTexUser1Param + 6, kQxLocTexUser1Param + 7,
};

// A negative location means the program has no such uniform, and the call is skipped. glUniform
// calls act on the program in use, so UseProgram must come before any of these setters.
inline void SetInt(const QXS_SHADER_MANAGER* m, int loc, int v) {
    if (m->loc[loc] >= 0) qxgGL.Uniform1iARB(m->loc[loc], v);
}
inline void SetFloat(const QXS_SHADER_MANAGER* m, int loc, float v) {
    if (m->loc[loc] >= 0) qxgGL.Uniform1fARB(m->loc[loc], v);
}
inline void SetFloats(const QXS_SHADER_MANAGER* m, int loc, int n, const float* v) {
    if (m->loc[loc] >= 0 && n > 0) qxgGL.Uniform1fvARB(m->loc[loc], n, v);
}

// The smallest of the three limits wins and a negative one gives 0: with 2 configured and 5 active
// the result is at most 2.
inline int LightCount(int32_t configured, int32_t active) {
    return std::max(0, std::min({configured, active, static_cast<int32_t>(kQxLightClassMax)}));
}

void UseProgram(uint32_t program) { qxgGL.UseProgramObjectARB(program); }

// A record with a program, or null.
QXS_SHADER_MANAGER* FindBuilt(uint64_t name) {
    // A record whose program is still 0 counts as not found, so callers have a single failure case
    // to handle.
    QXS_SHADER_MANAGER* m = qxSearchShaderManager(name);
    return m && m->program ? m : nullptr;
}

// Binding any program but a material's leaves no record for the material bind to keep.
void ForgetBound() {
    // Both are cleared together: the reset name makes the next qxBindShaderGL bind afresh, and the
    // null record makes qxPutShaderUniformMatrices do nothing.
    qxgPreShaderName = kQxNoShaderName;
    qxgCurrentShaderManager = nullptr;
}

// Each array is sent with the same limited count that goes into its count uniform, so the program
// is never told of more lights than were uploaded. Parallel lights need only their count.
void PutLights(const QXS_SHADER_MANAGER* m) {
    const QXS_SHADER_CONFIG& c = qxgShaderConfig;
    const int p = LightCount(c.maxParallelLight, qxgNumParallelLight);
    const int q = LightCount(c.maxPointLight, qxgNumPointLight);
    const int s = LightCount(c.maxSpotLight, qxgNumSpotLight);
    SetInt(m, kQxLocNumParallelLight, p);
    SetInt(m, kQxLocNumPointLight, q);
    SetInt(m, kQxLocNumSpotLight, s);
    SetFloats(m, kQxLocPointFallOffEnd, q, qxgPointLightFallOffEnd);
    SetFloats(m, kQxLocPointFallOffScale, q, qxgPointLightFallOffScale);
    SetFloats(m, kQxLocSpotFallOffEnd, s, qxgSpotLightFallOffEnd);
    SetFloats(m, kQxLocSpotFallOffScale, s, qxgSpotLightFallOffScale);
    SetFloats(m, kQxLocSpotAngleScale, s, qxgSpotLightAngleScale);
}

void PutShadowColor(const QXS_SHADER_MANAGER* m, int loc, int index) {
    if (m->loc[loc] >= 0) qxgGL.Uniform3fvARB(m->loc[loc], 1, qxgMatCtrlShadowMap[index].color);
}

// Samplers in kind order, then the shadow maps on the units after them.
void PutSamplers(const QXS_SHADER_MANAGER* m, const QXS_SHADER_PROFILE& p, const QXS_MATERIAL* material,
                 uint32_t drawFlags) {
    // Units are handed out without gaps to the kinds present. The increment sits in the argument,
    // so a kind uses up its unit even when the program lacks that sampler: base, decal and opacity
    // take 0, 1 and 2 whatever the program uses.
    int unit = 0;
    if (material->type & kQxMaterialStandard) {
        const QXS_STDMATERIAL* sm = static_cast<const QXS_STDMATERIAL*>(material->desc.get());
        for (int k = 0; k < kQxTexKindCount; ++k)
            if (sm->stageKinds & qxsTexKindStageBit[k]) SetInt(m, kSamplerOfKind[k], unit++);
        if (m->loc[kQxLocDualParaboloidMatrix] >= 0)
            qxgGL.UniformMatrix3fvARB(m->loc[kQxLocDualParaboloidMatrix], 1, GL_FALSE, qxgDualParaboloidMatrix33);
    } else {
        // These materials have no stageKinds to consult, so the profile tells which kinds are in
        // use, and they are numbered in this order.
        static const int kGlKinds[4] = {kQxTexKindBase, kQxTexKindDecal, kQxTexKindModulate, kQxTexKindAdd};
        for (int k : kGlKinds)
            if (qxIsProfileTexKind(&p, k)) SetInt(m, kSamplerOfKind[k], unit++);
    }
    const uint32_t shadow = drawFlags & kQxDrawShadowMask;
    const int shadows = p.word[kQxProfShadow];
    // A shadow map needs both the draw flag and a profile built for it. After three texture stages
    // the first map takes unit 3, and the second takes unit 4 only if the profile has more than
    // one.
    if (shadows > 0 && (shadow == kQxDrawShadow1 || shadow == kQxDrawShadow2)) {
        SetInt(m, kQxLocSamplerShadow, unit++);
        PutShadowColor(m, kQxLocTexShadowColor, 0);
        if (shadow == kQxDrawShadow2 && shadows > 1) {
            SetInt(m, kQxLocSamplerShadow2, unit++);
            PutShadowColor(m, kQxLocTexShadow2Color, 1);
        }
    }
}

// Stage levels, counted in kind order so that kinds the material lacks take no stage.
void PutLevels(const QXS_SHADER_MANAGER* m, const QXS_MATERIAL* material) {
    if (!(material->type & kQxMaterialStandard)) {
        SetFloat(m, kQxLocTexBaseAlpha, 1.0f);
        SetFloat(m, kQxLocTexDecalAlpha, 1.0f);
        return;
    }
    const QXS_STDMATERIAL* sm = static_cast<const QXS_STDMATERIAL*>(material->desc.get());
    const QXS_STDSTAGE* stages = sm->stages.get();
    int index = 0;
    // index moves on for each kind present, even one without a level: with only normal and base,
    // base reads stages[1]. The stageCount test keeps index inside the array if stageKinds has
    // more bits set than there are stages.
    for (int k = 0; k < kQxTexKindCount && index < sm->stageCount; ++k) {
        if (!(sm->stageKinds & qxsTexKindStageBit[k])) continue;
        if (kLevelOfKind[k] >= 0) SetFloat(m, kLevelOfKind[k], stages[index].level);
        ++index;
    }
}

void PutUserUniforms(const QXS_SHADER_MANAGER* m) {
    // Limited to the size of qxgUserUniform, since one call reads n consecutive rows of four
    // floats from it.
    const int n = std::min(qxgShaderConfig.maxUserUniform, kQxUserUniformMax);
    if (n > 0 && m->loc[kQxLocUserUniform] >= 0) qxgGL.Uniform4fvARB(m->loc[kQxLocUserUniform], n, &qxgUserUniform[0][0]);
}

}  // namespace

// Builds the draw's profile and turns it into a name; an unchanged name keeps the program in use,
// and a changed one is looked up and given its uniforms. With no profile or no built program, the
// fixed shader is bound instead.
void qxBindShaderGL(const QXS_DRAWCALLBACK_VAL* val) {
    if (qxgBuildShaderCurrentNum <= 0) {
        UseProgram(0);
        return;
    }
    QXS_SHADER_PROFILE p;
    if (qxSetupShaderProfile(&p, val->material, val->vertexList, val->drawFlags, val->shaderFlags) < 0) {
        qxBindFixedShaderGL();
        return;
    }
    int32_t* w = p.word;
    // The fragment light counts are part of the profile, so they are cut to the lights really
    // active before the name is made: a profile asking for 4 with 1 active looks up the program
    // for 1. Doing this after qxGetShaderName would have no effect on the choice.
    if (w[kQxProfLighting] && (w[kQxProfFragParallel] > 0 || w[kQxProfFragPoint] > 0)) {
        w[kQxProfFragParallel] = std::max(0, std::min({w[kQxProfFragParallel], qxgNumParallelLight,
                                                       qxgShaderConfig.maxParallelLight}));
        w[kQxProfFragPoint] = std::max(0, std::min({w[kQxProfFragPoint], qxgNumPointLight,
                                                    qxgShaderConfig.maxPointLight}));
    }
    const uint64_t name = qxGetShaderName(&p);
    const bool changed = name != qxgPreShaderName;
    QXS_SHADER_MANAGER* m = qxgCurrentShaderManager;
    if (!changed) {
        if (!m) return;
    } else {
        m = FindBuilt(name);
        if (!m) {
            // The fixed bind also clears the remembered name, and the return skips storing the new
            // one, so the next draw looks its program up again.
            qxBindFixedShaderGL();
            return;
        }
        // The program must be in use before the Put functions run. Lights, samplers and user
        // uniforms are sent only here, on a change of name; draws that keep the name keep the
        // values the program already holds.
        UseProgram(m->program);
        qxgCurrentShaderManager = m;
        PutLights(m);
        PutSamplers(m, p, val->material, val->drawFlags);
        PutUserUniforms(m);
    }
    // Levels belong to the material, not to the profile name, so two materials can share a program
    // and differ in them. They are sent again when the material index changes or force is set,
    // even if the program stays.
    if (changed || val->materialIndex != val->prevMaterialIndex || val->force) PutLevels(m, val->material);
    qxgPreShaderName = name;
}

// Program 0 is GL's fixed-function pipeline, used when the fixed profile has no built program.
void qxBindFixedShaderGL() {
    const QXS_SHADER_MANAGER* m = FindBuilt(qxgFixedShaderName);
    UseProgram(m ? m->program : 0);
    ForgetBound();
}

// Uniforms are set only when the program was found, because with program 0 in use there is nothing
// to receive them. The font is sampled from unit 0 at full alpha.
void qxBindPrintShaderGL() {
    const QXS_SHADER_MANAGER* m = FindBuilt(qxgPrintShaderName);
    UseProgram(m ? m->program : 0);
    if (m) {
        SetInt(m, kQxLocSamplerBase, 0);
        SetFloat(m, kQxLocTexBaseAlpha, 1.0f);
    }
    ForgetBound();
}

// ForgetBound comes last on the normal path; the fallback path already does it inside
// qxBindFixedShaderGL.
void qxBindPrimitive2DShaderGL(int textured) {
    const QXS_SHADER_MANAGER* m = FindBuilt(qxGetPrimitive2DShaderName(textured));
    if (!m) {
        qxBindFixedShaderGL();
        return;
    }
    UseProgram(m->program);
    if (textured) {
        SetInt(m, kQxLocSamplerBase, 0);
        SetFloat(m, kQxLocTexBaseAlpha, 1.0f);
    }
    ForgetBound();
}

// Light uniforms are sent on each lit bind, since no record is kept that could show them to be
// current.
void qxBindPrimitive3DShaderGL(int lighting, int textured, int generated) {
    const QXS_SHADER_MANAGER* m = FindBuilt(qxGetPrimitive3DShaderName(lighting, textured, generated));
    if (!m) {
        qxBindFixedShaderGL();
        return;
    }
    UseProgram(m->program);
    if (lighting) PutLights(m);
    if (textured) {
        SetInt(m, kQxLocSamplerBase, 0);
        SetFloat(m, kQxLocTexBaseAlpha, 1.0f);
    }
    ForgetBound();
}

// out (column-major 3x3) = cofactors / determinant, the inverse transpose of m's upper 3x3.
void qxInvertTransposeMatrix33Shader(float* out, const QXS_MATRIX* m) {
    QXS_MATRIX n;
    qxInvertTransposeMatrix33(&n, m);
    // Takes three of every four floats, dropping the fourth row: column 1, row 2 moves from n.m[6]
    // to out[5].
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = n.m[c * 4 + r];
}

// Works on the record left by qxBindShaderGL, so that must come first; after a fixed, print or
// primitive bind there is no record and nothing is sent.
void qxPutShaderUniformMatrices(const QXS_MATRIX* palette, const uint16_t* indices, int count) {
    const QXS_SHADER_MANAGER* m = qxgCurrentShaderManager;
    if (!m || !palette || !indices) return;
    // Keeps the two local arrays in bounds; a negative count becomes 0.
    count = std::max(0, std::min(count, kQxShaderPaletteMax));
    QXS_MATRIX positions[kQxShaderPaletteMax];
    float normals[kQxShaderPaletteMax][9];
    for (int i = 0; i < count; ++i) {
        // Gathers scattered palette entries into consecutive ones: with indices 7 and 2, the
        // program's matrix 0 is palette[7] and matrix 1 is palette[2]. The indices are not checked
        // here and must lie inside the palette.
        positions[i] = palette[indices[i]];
        qxInvertTransposeMatrix33Shader(normals[i], &positions[i]);
    }
    if (m->loc[kQxLocPositionMatrix] >= 0)
        qxgGL.UniformMatrix4fvARB(m->loc[kQxLocPositionMatrix], count, GL_FALSE, positions[0].m);
    if (m->loc[kQxLocNormalMatrix] >= 0)
        qxgGL.UniformMatrix3fvARB(m->loc[kQxLocNormalMatrix], count, GL_FALSE, normals[0]);
}

// The debug bits are masked out so that the profile is the one of the ordinary draw. Draws that
// share a record pass the same sum of name halves; a draw without a built program gets opaque
// black.
void qxPutColorShader(const QXS_DRAWCALLBACK_VAL* val) {
    QXS_SHADER_PROFILE p;
    const QXS_SHADER_MANAGER* m = nullptr;
    if (qxSetupShaderProfile(&p, val->material, val->vertexList, val->drawFlags & ~kQxDrawDebugMask,
                             val->shaderFlags) == 0)
        m = FindBuilt(qxGetShaderName(&p));
    if (m)
        qxSetDivColorRandom(m->nameLow + m->nameHigh);
    else
        qxSetDivColor(0.0f, 0.0f, 0.0f, 1.0f);
}

// An index out of range is ignored. The value is only stored here, and slots at or above
// maxUserUniform are never uploaded by PutUserUniforms.
void qxSetUserUniformGL(int index, float x, float y, float z, float w) {
    if (index < 0 || index >= kQxUserUniformMax) return;
    qxgUserUniform[index][0] = x;
    qxgUserUniform[index][1] = y;
    qxgUserUniform[index][2] = z;
    qxgUserUniform[index][3] = w;
}
