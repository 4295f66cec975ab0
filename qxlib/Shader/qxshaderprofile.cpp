// Shader profiles: the mixed-radix names, derivation from a mesh set's material and vertex
// list, and the profiles of the primitive shaders.
#include <algorithm>

#include "qxlib/Shader/qxstdshader.h"
#include "qxlib/System/qxsystem.h"

// The names are a stored format (the game registers a fixed list of them), so the ranges
// below must never change.
const QXS_SHADER_NAME_DIGIT qxsShaderProfileToNameTable[kQxProfileWords] = {
    {0, 0, 1},   {4, 0, 1},   {8, 0, 1},   {12, 0, 3},  {16, 0, 3},  {20, 0, 2},  {24, 0, 1},
    {28, 0, 3},  {32, 0, 1},  {36, 0, 1},  {40, 0, 1},  {44, 0, 1},  {48, 0, 1},  {52, 0, 1},
    {56, 0, 1},  {60, 0, 2},  {64, 0, 1},  {68, 0, 1},  {72, 0, 1},  {76, 0, 1},  {80, 0, 1},
    {84, 0, 1},  {88, 0, 1},  {92, 0, 1},  {96, -3, 3}, {100, -3, 3}, {104, -3, 3}, {108, -3, 3},
    {112, -3, 3}, {116, -3, 3}, {120, -3, 3}, {124, -3, 3}, {128, 0, 15}, {132, 0, 15}, {136, 0, 4},
};

// Starting point for each profile derived here: a word that is not set later keeps its zero, which
// lies within the range of each digit.
const QXS_SHADER_PROFILE qxgFixedShaderProfile = {};
const QXS_SHADER_PROFILE qxgPrintShaderProfile = {{0, 0, 0, 0, 0, 0, 1}};

// Indexed by texture kind, in the same order as the header's name table; the last eight entries
// are the user stages, one bit each.
const uint32_t qxsTexKindStageBit[kQxTexKindCount] = {
    kQxStageNormal,    kQxStageBase,     kQxStageDecal,          kQxStageDecal2,   kQxStageDecal3,
    kQxStageSpecular,  kQxStageShininess, kQxStageDualParaboloid, kQxStageEnvMask,  kQxStageModulate,
    kQxStageAdd,       kQxStageOpacity,  0x1000,  0x2000,  0x4000,  0x8000,  0x10000, 0x20000, 0x40000, 0x80000,
};

namespace {

// Numeric values of the GL texture environment modes, as compared with a texture's envMode; they
// must match GL's own.
constexpr uint32_t kGlReplace = 0x1E01;
constexpr uint32_t kGlModulate = 0x2100;
constexpr uint32_t kGlDecal = 0x2101;
constexpr uint32_t kGlCombine = 0x8570;
constexpr uint32_t kGlBlend = 0x0BE2;
constexpr uint32_t kGlAdd = 0x0104;

// Must equal the number of coordinate words in the profile, the eight digits that run from -3 to
// 3.
constexpr int kCoordSlots = 8;

// Decisions of a GL texture stage by its environment mode.
enum GlStageRole { kRoleNone, kRoleBase, kRoleModulate, kRoleDecal, kRoleAdd };

inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// A count of zero or less becomes 0, which leaves profiles without textures and shadows.
int TextureUnits() { return qxgGLExtensions.textureUnits > 0 ? qxgGLExtensions.textureUnits : 0; }

// Lighting and colour words; only for lit materials under lit drawing.
void SetupLighting(QXS_SHADER_PROFILE* p, uint32_t matFlags, const QXS_COLOR* color, bool standard,
                   uint32_t drawFlags) {
    // Leaving early keeps the specular, two-sided and fragment light words at zero too, so unlit
    // meshes share a name whatever light counts the draw flags ask for.
    if ((matFlags & kQxMatUnlit) || (drawFlags & kQxDrawUnlit)) return;
    int32_t* w = p->word;
    w[kQxProfLighting] = 1;
    // Suppressing specular wins over forcing it, and both win over the material. Without a colour
    // block the word stays 0.
    if (drawFlags & kQxDrawNoSpecular) {
        w[kQxProfSpecular] = 0;
    } else if (drawFlags & kQxDrawCtrlSpecular) {
        w[kQxProfSpecular] = 1;
    } else if (color) {
        const bool colored = color->specular[0] != 0.0f || color->specular[1] != 0.0f || color->specular[2] != 0.0f;
        // The level counts for standard materials alone: a specular colour of (0.5, 0, 0) with
        // level 0 gives 0 for a standard material and 1 for a GL one.
        w[kQxProfSpecular] = (colored && (!standard || color->specularLevel != 0.0f)) ? 1 : 0;
    }
    if (matFlags & kQxMatTwoSided) w[kQxProfTwoSided] = 1;
    // Two bits each, so 0 to 3 lights: draw flags 0x60000 give two parallel lights and one point
    // light.
    w[kQxProfFragParallel] = static_cast<int32_t>((drawFlags >> 16) & 3);
    w[kQxProfFragPoint] = static_cast<int32_t>((drawFlags >> 18) & 3);
}

void SetupStandardStages(QXS_SHADER_PROFILE* p, const QXS_STDMATERIAL* m, int stages) {
    int32_t* w = p->word;
    // Advances just for stages that take a coordinate, so it can lag behind i.
    int slot = 0;
    const QXS_STDSTAGE* s = m->stages.get();
    for (int i = 0; i < stages && slot < kCoordSlots; ++i) {
        const uint32_t kind = s[i].flags & kQxStageKindMask;
        switch (kind) {
            case kQxStageNormal: w[kQxProfNormalMap] = (s[i].flags & kQxStageAltNormalMap) ? 2 : 1; break;
            case kQxStageBase: w[kQxProfBase] = 1; break;
            // One word holds the decal count, and the last decal stage sets it. Decal, decal2 and
            // decal3 in that order end at 3, which qxIsProfileTexKind reads as all three present.
            case kQxStageDecal: w[kQxProfDecal] = 1; break;
            case kQxStageDecal2: w[kQxProfDecal] = 2; break;
            case kQxStageDecal3: w[kQxProfDecal] = 3; break;
            case kQxStageSpecular: w[kQxProfSpecularTex] = 1; break;
            case kQxStageShininess: w[kQxProfShininessTex] = 1; break;
            // Uses a texture unit but no slot, matching the null coordinate name in the header
            // table. Base, dual paraboloid, opacity thus fill slots 0 and 1.
            case kQxStageDualParaboloid: w[kQxProfDualParaboloid] = 1; continue;  // no coordinate slot
            case kQxStageEnvMask: w[kQxProfEnvMask] = 1; break;
            case kQxStageModulate: w[kQxProfModulate] = 1; break;
            case kQxStageAdd: w[kQxProfAdd] = 1; break;
            case kQxStageOpacity: w[kQxProfOpacity] = 1; break;
            default: {
                int user = -1;
                // The kind must equal exactly one user bit; a mix of several bits matches none and
                // the stage is skipped.
                for (int u = 0; u < 8; ++u)
                    if (kind == (kQxStageUser1 << u)) user = u;
                if (user < 0) continue;  // not a stage kind: skipped
                w[kQxProfUser1 + user] = 1;
                break;
            }
        }
        w[kQxProfTexCoord0 + slot++] = s[i].texCoord;
    }
}

void SetupGlStages(QXS_SHADER_PROFILE* p, const QXS_GLMATERIAL* m, int stages) {
    int32_t* w = p->word;
    const QXS_GLTEXTURE* t = m->textures.get();
    // Declared outside the loop because an unknown mode reuses the role of the stage before it:
    // replace, unknown, add gives base, base, add. Unknown modes at the start set no texture word.
    GlStageRole role = kRoleNone;
    for (int i = 0; i < stages && i < kCoordSlots; ++i) {
        switch (t[i].envMode) {
            case kGlReplace: role = kRoleBase; break;
            // The first stage has no earlier texture to modulate, so it counts as the base; two
            // modulate stages give one base and one modulate.
            case kGlModulate: role = i == 0 ? kRoleBase : kRoleModulate; break;
            case kGlDecal:
            case kGlCombine: role = kRoleDecal; break;
            case kGlBlend: role = kRoleModulate; break;
            case kGlAdd: role = kRoleAdd; break;
            default: break;  // the previous stage's decision
        }
        switch (role) {
            case kRoleBase: w[kQxProfBase] = 1; break;
            case kRoleModulate: w[kQxProfModulate] = 1; break;
            case kRoleDecal: w[kQxProfDecal] = 1; break;
            case kRoleAdd: w[kQxProfAdd] = 1; break;
            case kRoleNone: break;
        }
        // The slot is the stage index here, written even when the stage has no role.
        w[kQxProfTexCoord0 + i] = qxGetTexCoord(t[i].flags);
    }
}

// Shadow maps take the units the stages left.
void SetupShadows(QXS_SHADER_PROFILE* p, int freeUnits, uint32_t drawFlags) {
    if (freeUnits <= 0) return;
    // The whole masked field is compared, so a value other than these two leaves the profile
    // without shadows.
    const uint32_t shadow = drawFlags & kQxDrawShadowMask;
    if (shadow == kQxDrawShadow1) p->word[kQxProfShadow] = 1;
    // Two maps fall back to one when a single unit is left, for example four units with three
    // stages.
    if (shadow == kQxDrawShadow2) p->word[kQxProfShadow] = freeUnits >= 2 ? 2 : 1;
}

}  // namespace

int qxIsProfileTexKind(const QXS_SHADER_PROFILE* profile, int kind) {
    const int32_t* w = profile->word;
    switch (kind) {
        case kQxTexKindNormal: return w[kQxProfNormalMap] != 0;
        case kQxTexKindBase: return w[kQxProfBase] != 0;
        // The decal word is a count, so a value of 2 makes both the first and the second decal
        // present.
        case kQxTexKindDecal: return w[kQxProfDecal] >= 1;
        case kQxTexKindDecal2: return w[kQxProfDecal] >= 2;
        case kQxTexKindDecal3: return w[kQxProfDecal] >= 3;
        case kQxTexKindSpecular: return w[kQxProfSpecularTex] != 0;
        case kQxTexKindShininess: return w[kQxProfShininessTex] != 0;
        case kQxTexKindDualParaboloid: return w[kQxProfDualParaboloid] != 0;
        case kQxTexKindEnvMask: return w[kQxProfEnvMask] != 0;
        case kQxTexKindModulate: return w[kQxProfModulate] != 0;
        case kQxTexKindAdd: return w[kQxProfAdd] != 0;
        case kQxTexKindOpacity: return w[kQxProfOpacity] != 0;
        default:
            // The eight user words lie next to each other in kind order. The range test comes
            // first, so an unknown kind returns 0 without reading the words.
            return kind >= kQxTexKindUser1 && kind < kQxTexKindCount && w[kQxProfUser1 + kind - kQxTexKindUser1] != 0;
    }
}

void qxInitShaderProfileGL(QXS_SHADER_PROFILE* profile) { *profile = qxgFixedShaderProfile; }

// Word 0 is the least significant digit. A value outside its range (only bad data makes one)
// is held at the range's edge so that it cannot carry into the neighbouring digits.
uint64_t qxGetShaderName(const QXS_SHADER_PROFILE* profile) {
    uint64_t name = 0;
    // Running from the last word down leaves word 0 as the lowest digit. In the lowest four
    // digits, with radices 2, 2, 2 and 4, the words 1, 0, 0, 3 contribute 3 * 8 + 1 = 25. The
    // product of all the radices is about 2.2e18, so a name fits 64 bits.
    for (int i = kQxProfileWords - 1; i >= 0; --i) {
        const QXS_SHADER_NAME_DIGIT& d = qxsShaderProfileToNameTable[i];
        const int v = Clamp(profile->word[i], d.minimum, d.maximum);
        // Subtracting the minimum makes each digit non-negative: coordinate -1 with minimum -3 is
        // stored as 2.
        name = name * static_cast<uint64_t>(d.maximum - d.minimum + 1) + static_cast<uint64_t>(v - d.minimum);
    }
    return name;
}

// Inverse of qxGetShaderName, taking digits from the lowest up: 25 gives 1, 0, 0, 3 for the first
// four words. Both loops must use the same table in opposite directions. Each word comes out
// within its range whatever the name.
void qxGetShaderProfile(QXS_SHADER_PROFILE* profile, uint64_t name) {
    for (int i = 0; i < kQxProfileWords; ++i) {
        const QXS_SHADER_NAME_DIGIT& d = qxsShaderProfileToNameTable[i];
        const uint64_t radix = static_cast<uint64_t>(d.maximum - d.minimum + 1);
        profile->word[i] = d.minimum + static_cast<int32_t>(name % radix);
        name /= radix;
    }
}

// The lowest set coordinate flag wins, so 0x100 with 0x800 gives 0. Sphere mapping yields -1 just
// when none of the four is set.
int qxGetTexCoord(uint32_t flags) {
    if (flags & 0x100) return 0;
    if (flags & 0x200) return 1;
    if (flags & 0x400) return 2;
    if (flags & 0x800) return 3;
    return (flags & kQxTexSphereMap) ? -1 : 0;
}

// Derives the words in stages, each relying on the one before: lighting, textures, shadows, user
// bits, skinning, and last the caller's disable flags. On -1 the profile holds the fixed profile's
// words.
int qxSetupShaderProfile(QXS_SHADER_PROFILE* profile, const QXS_MATERIAL* material,
                         const QXS_VERTEXLIST* vertexList, uint32_t drawFlags, uint32_t shaderFlags) {
    qxInitShaderProfileGL(profile);
    int32_t* w = profile->word;
    const bool standard = (material->type & kQxMaterialStandard) != 0;
    if (!standard && !(material->type & kQxMaterialGL)) return -1;

    const int units = TextureUnits();
    uint32_t matFlags2 = 0;
    if (standard) {
        const QXS_STDMATERIAL* m = static_cast<const QXS_STDMATERIAL*>(material->desc.get());
        matFlags2 = m->flags2;
        SetupLighting(profile, m->flags, m->color.get(), true, drawFlags);
        // Stages beyond the available units are ignored, and a negative count becomes 0, so the
        // free units passed on for shadows never exceed the total.
        const int stages = std::max(0, std::min(m->stageCount, units));
        // Drawing without textures drops the shadow maps as well.
        if (!(drawFlags & kQxDrawNoTextures)) {
            SetupStandardStages(profile, m, stages);
            SetupShadows(profile, units - stages, drawFlags);
        }
        // The descriptor has the longer user layout just when the type says so; reading
        // userProfile without that check could run past a plain material.
        int user = (material->type & kQxMaterialUserProfile)
                       ? static_cast<const QXS_STDMATERIAL_USER*>(material->desc.get())->userProfile
                       : 0;
        // Needs the lighting word, so SetupLighting must have run. On a lit material with
        // userProfile 1, both flag bits give 1 | 4 | 8 = 13.
        if ((matFlags2 & 0x200) && w[kQxProfLighting]) user |= 4;
        if (matFlags2 & 0x100) user |= 8;
        w[kQxProfUserProfile] = user;
    } else {
        const QXS_GLMATERIAL* m = static_cast<const QXS_GLMATERIAL*>(material->desc.get());
        SetupLighting(profile, m->flags, m->color.get(), false, drawFlags);
        const int stages = std::max(0, std::min(m->textureCount, units));
        if (!(drawFlags & kQxDrawNoTextures)) {
            SetupGlStages(profile, m, stages);
            SetupShadows(profile, units - stages, drawFlags);
        }
    }

    // Bits 4 to 7 of the shader flags, so 0x30 gives 3.
    w[kQxProfUserDrawObj] = static_cast<int32_t>((shaderFlags >> 4) & 15);
    // Skinning is optional: a null or non-GL vertex list, or one without matrix indices, leaves
    // the blend word at 0.
    if ((shaderFlags & kQxShaderPaletteSkinning) && vertexList && qxIsGLVertexList(vertexList->type)) {
        const QXS_GLVERTEXLIST* vl = static_cast<const QXS_GLVERTEXLIST*>(vertexList->desc.get());
        if (vl->format & kQxVertexMatrixIndex) {
            const QXS_VERTEXELEMENT* e = qxFindVertexElement(vl, kQxVertexMatrixIndex);
            // The number of matrix indices per vertex. Any non-zero count makes the build bind the
            // index attribute, and more than one binds the weights too.
            if (e) w[kQxProfVertexBlend] = e->components;
        }
    }

    // Position in this list is the bit number above 0x100, so reordering it changes what callers'
    // flags mean: 0x2000 is entry 5, the modulate word. Base and decal have no such bit.
    static const int kDisabledByFlag[8] = {kQxProfNormalMap, kQxProfSpecularTex, kQxProfShininessTex,
                                           kQxProfDualParaboloid, kQxProfEnvMask, kQxProfModulate,
                                           kQxProfAdd, kQxProfOpacity};
    // Runs after the material has been read, so a disable flag overrides what the stages set.
    for (int i = 0; i < 8; ++i)
        if (shaderFlags & (0x100u << i)) w[kDisabledByFlag[i]] = 0;
    // The user stages follow from 0x10000 up: 0x40000 clears the third one.
    for (int i = 0; i < 8; ++i)
        if (shaderFlags & (0x10000u << i)) w[kQxProfUser1 + i] = 0;
    return 0;
}

// The untextured name equals the fixed profile's, and any non-zero argument counts as textured.
uint64_t qxGetPrimitive2DShaderName(int textured) {
    QXS_SHADER_PROFILE p = qxgFixedShaderProfile;
    if (textured) {
        p.word[kQxProfBase] = 1;
        p.word[kQxProfTexCoord0] = 0;
    }
    return qxGetShaderName(&p);
}

uint64_t qxGetPrimitive3DShaderName(int lighting, int textured, int generated) {
    QXS_SHADER_PROFILE p = qxgFixedShaderProfile;
    p.word[kQxProfLighting] = lighting ? 1 : 0;
    if (textured) {
        p.word[kQxProfBase] = 1;
        // Exactly 1 selects -1, the value qxGetTexCoord gives for sphere mapping; other values
        // mean set 0. Without a texture the argument has no effect on the name.
        p.word[kQxProfTexCoord0] = generated == 1 ? -1 : 0;
    }
    return qxGetShaderName(&p);
}
