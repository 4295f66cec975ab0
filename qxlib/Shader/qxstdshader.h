// The standard shader manager: shader profiles (35 small integers describing a material's
// features, lighting and draw options) with their 64-bit mixed-radix names, a caller-supplied
// table of registered profiles, the build of one GLSL program per profile from the common
// source pair behind a generated block of "#define" lines, and the bind with its uniforms.
#pragma once

#include <cstdint>

#include "qxlib/DrawObj/qxdrawcallback.h"
#include "qxlib/Math/qxmath.h"
#include "qxlib/qxobject.h"

// ---- configuration ------------------------------------------------------------------------
struct QXS_SHADER_CONFIG {
    int32_t normalizeVtxNormal;
    int32_t rescaleNormal;
    int32_t maxParallelLight;
    int32_t maxPointLight;
    int32_t maxSpotLight;
    int32_t lightAmbient;
    int32_t pointLightDistAtten;
    int32_t spotLightDistAtten;
    int32_t fogModel;
    int32_t distanceFog;
    int32_t fragFog;
    int32_t maxUserUniform;  // user vectors uploaded at each bind
    int32_t halfFloat;
    int32_t noScaleEnvelope;
    int32_t vtxSpecular;
    int32_t calcVtxBinormal;
};
static_assert(sizeof(QXS_SHADER_CONFIG) == 64, "shader configuration");

extern QXS_SHADER_CONFIG qxgShaderConfig;

// ---- profiles -----------------------------------------------------------------------------
constexpr int kQxProfileWords = 35;

enum QXE_PROFILE_WORD {
    kQxProfLighting = 0,
    kQxProfSpecular = 1,
    kQxProfTwoSided = 2,
    kQxProfFragParallel = 3,
    kQxProfFragPoint = 4,
    kQxProfNormalMap = 5,  // 1 normal map, 2 the alternative channel layout
    kQxProfBase = 6,
    kQxProfDecal = 7,  // number of decal textures
    kQxProfSpecularTex = 8,
    kQxProfShininessTex = 9,
    kQxProfDualParaboloid = 10,
    kQxProfEnvMask = 11,
    kQxProfModulate = 12,
    kQxProfAdd = 13,
    kQxProfOpacity = 14,
    kQxProfShadow = 15,  // number of shadow maps
    kQxProfUser1 = 16,   // .. 23
    kQxProfTexCoord0 = 24,  // .. 31, one per stage with coordinates
    kQxProfUserProfile = 32,
    kQxProfUserDrawObj = 33,
    kQxProfVertexBlend = 34,
};

struct QXS_SHADER_PROFILE {
    int32_t word[kQxProfileWords];
};

// 64-bit profile name as the search table stores it.
struct QXS_SHADER_NAME {
    uint32_t low;
    uint32_t high;
};
static_assert(sizeof(QXS_SHADER_NAME) == 8, "search table entry");

// Each word's offset in the profile and its range.
struct QXS_SHADER_NAME_DIGIT {
    int32_t offset;
    int32_t minimum;
    int32_t maximum;
};
extern const QXS_SHADER_NAME_DIGIT qxsShaderProfileToNameTable[kQxProfileWords];

extern const QXS_SHADER_PROFILE qxgFixedShaderProfile;
extern const QXS_SHADER_PROFILE qxgPrintShaderProfile;
extern uint64_t qxgFixedShaderName;
extern uint64_t qxgPrintShaderName;

// Stage kinds of standard materials (the low 20 bits of a stage's flag word).
constexpr uint32_t kQxStageNormal = 0x1;
constexpr uint32_t kQxStageBase = 0x2;
constexpr uint32_t kQxStageDecal = 0x4;
constexpr uint32_t kQxStageSpecular = 0x8;
constexpr uint32_t kQxStageModulate = 0x10;
constexpr uint32_t kQxStageAdd = 0x20;
constexpr uint32_t kQxStageOpacity = 0x40;
constexpr uint32_t kQxStageDecal2 = 0x80;
constexpr uint32_t kQxStageDecal3 = 0x100;
constexpr uint32_t kQxStageShininess = 0x200;
constexpr uint32_t kQxStageDualParaboloid = 0x400;
constexpr uint32_t kQxStageEnvMask = 0x800;
constexpr uint32_t kQxStageUser1 = 0x1000;  // user n: 0x1000 << (n - 1), up to 0x80000

// Texture kinds in the order that assigns texture units and coordinate slots.
enum QXE_TEXKIND {
    kQxTexKindNormal, kQxTexKindBase, kQxTexKindDecal, kQxTexKindDecal2, kQxTexKindDecal3,
    kQxTexKindSpecular, kQxTexKindShininess, kQxTexKindDualParaboloid, kQxTexKindEnvMask,
    kQxTexKindModulate, kQxTexKindAdd, kQxTexKindOpacity, kQxTexKindUser1,
    kQxTexKindCount = kQxTexKindUser1 + 8
};
// Stage kind bit of each texture kind, in that order.
extern const uint32_t qxsTexKindStageBit[kQxTexKindCount];
// Whether a profile has the texture kind.
int qxIsProfileTexKind(const QXS_SHADER_PROFILE* profile, int kind);

void qxInitShaderProfileGL(QXS_SHADER_PROFILE* profile);
uint64_t qxGetShaderName(const QXS_SHADER_PROFILE* profile);
void qxGetShaderProfile(QXS_SHADER_PROFILE* profile, uint64_t name);
inline uint64_t qxShaderName64(uint32_t low, uint32_t high) { return uint64_t(high) << 32 | low; }

// Coordinate set of a GL texture descriptor: 0..3 by flags 0x100..0x800, else -1 for a sphere
// map, else 0.
int qxGetTexCoord(uint32_t flags);
// 0, or -1 for a material whose type is neither GL nor standard.
int qxSetupShaderProfile(QXS_SHADER_PROFILE* profile, const QXS_MATERIAL* material,
                         const QXS_VERTEXLIST* vertexList, uint32_t drawFlags, uint32_t shaderFlags);
uint64_t qxGetPrimitive2DShaderName(int textured);
uint64_t qxGetPrimitive3DShaderName(int lighting, int textured, int generated);

// ---- the define header --------------------------------------------------------------------
constexpr int kQxShaderHeaderBytes = 3000;
// Writes the 3000-byte header for a profile: the define lines, blanks, and a newline last.
void qxMakeShaderHeader(char* area, const QXS_SHADER_PROFILE* profile);
// Bytes of define lines the header holds (before its blank fill); more than the area means
// lines were left out.
int qxMeasureShaderHeader(const QXS_SHADER_PROFILE* profile);

// ---- manager table ------------------------------------------------------------------------
enum QXE_SHADER_LOC {
    kQxLocNumParallelLight, kQxLocNumPointLight, kQxLocNumSpotLight,
    kQxLocPointFallOffEnd, kQxLocPointFallOffScale, kQxLocSpotFallOffEnd, kQxLocSpotFallOffScale,
    kQxLocSpotAngleScale,
    kQxLocTexBaseAlpha, kQxLocTexDecalAlpha, kQxLocTexDecal2Alpha, kQxLocTexDecal3Alpha,
    kQxLocTexShininessLevel, kQxLocTexDualParaboloidLevel, kQxLocTexAddLevel,
    kQxLocTexShadowColor, kQxLocTexShadow2Color,
    kQxLocTexUser1Param,  // .. 8
    kQxLocSamplerNormal = kQxLocTexUser1Param + 8, kQxLocSamplerBase, kQxLocSamplerDecal,
    kQxLocSamplerDecal2, kQxLocSamplerDecal3, kQxLocSamplerSpecular, kQxLocSamplerShininess,
    kQxLocSamplerDualParaboloid, kQxLocSamplerEnvMask, kQxLocSamplerModulate, kQxLocSamplerAdd,
    kQxLocSamplerOpacity, kQxLocSamplerShadow, kQxLocSamplerShadow2,
    kQxLocSamplerUser1,  // .. 8
    kQxLocDualParaboloidMatrix = kQxLocSamplerUser1 + 8, kQxLocUserUniform,
    kQxLocPositionMatrix, kQxLocNormalMatrix,
    kQxLocCount
};
extern const char* const qxsShaderLocationName[kQxLocCount];

struct QXS_SHADER_MANAGER {
    uint32_t nameLow;
    uint32_t nameHigh;
    uint32_t program;  // 0 until built (and for a profile no program could be built for)
    int32_t loc[kQxLocCount];
};
static_assert(sizeof(QXS_SHADER_MANAGER) == 216, "manager record");

extern QXS_SHADER_NAME* qxgpShaderManagerSearchTable;
extern QXS_SHADER_MANAGER* qxgpShaderManager;
extern int32_t qxgShaderMaxNum;
extern int32_t qxgShaderCurrentNum;       // registered
extern int32_t qxgBuildShaderCurrentNum;  // built: [0, built) sorted, the rest waiting
extern uint64_t qxgPreShaderName;         // bound last; all ones when none
extern QXS_SHADER_MANAGER* qxgCurrentShaderManager;

constexpr uint64_t kQxNoShaderName = ~uint64_t(0);

inline int qxCalcShaderManageBufferSizeGL(int n) { return 224 * n; }
void qxSetUpShaderConfigBasicGL(QXS_SHADER_CONFIG* config);
int qxConfigureShaderGL(const QXS_SHADER_CONFIG* config, void* buffer, int n);
int qxRegistObjectShaderProfilesGL(const QXS_OBJECT* object, uint32_t drawFlags, uint32_t shaderFlags);
int qxRegistShaderProfileGL(const QXS_SHADER_PROFILE* profile);
int qxRegistShaderNameGL(uint32_t low, uint32_t high);
int qxGetCurrentShaderProfileNumberGL();
QXS_SHADER_NAME* qxGetShaderNameListGL();
int qxClearShaderProfilesGL();
int qxRegistDefaultShader();
int qxCompareShaderManager(const QXS_SHADER_MANAGER* a, const QXS_SHADER_MANAGER* b);
QXS_SHADER_MANAGER* qxSearchShaderManager(uint64_t name);
int qxaGetShaderBuildNum(int* built, int* registered);

// ---- build --------------------------------------------------------------------------------
inline int qxCalcBuildShaderWorkBufferSizeGL(int vertexLength, int fragmentLength) {
    return vertexLength + fragmentLength + 2 * kQxShaderHeaderBytes + 2;
}
struct QXS_PRESET_SHADER {
    char* vertexHeader;
    char* vertexText;
    char* fragmentHeader;
    char* fragmentText;
};
extern QXS_PRESET_SHADER g_PresetShader;
void qxaSetShaderSource(void* work, const char* vertex, const char* fragment, int vertexLength,
                        int fragmentLength);
void qxaReleaseShaderSource();
int qxaIsSetShaderSource();

int qxBuildShaderGL(void* work, const char* vertex, int vertexLength, const char* fragment, int fragmentLength);
int qxBuild1ShaderGL(void* work, const char* vertex, int vertexLength, const char* fragment, int fragmentLength);
void qxReleaseShaderGL();

const char* qxGetErrorVertexShaderSourceGL();
const char* qxGetErrorFragmentShaderSourceGL();
uint32_t qxGetErrorVertexShaderObjectGL();
uint32_t qxGetErrorFragmentShaderObjectGL();
uint32_t qxGetErrorShaderProgramObjectGL();

// ---- bind ---------------------------------------------------------------------------------
void qxBindShaderGL(const QXS_DRAWCALLBACK_VAL* val);
void qxBindFixedShaderGL();
void qxBindPrintShaderGL();
int qxRegistPrimitive2DShaderGL(int textured);
void qxBindPrimitive2DShaderGL(int textured);
int qxRegistPrimitive3DShaderGL(int lighting, int textured, int generated);
void qxBindPrimitive3DShaderGL(int lighting, int textured, int generated);
void qxInvertTransposeMatrix33Shader(float* out, const QXS_MATRIX* m);
void qxPutShaderUniformMatrices(const QXS_MATRIX* palette, const uint16_t* indices, int count);
void qxPutColorShader(const QXS_DRAWCALLBACK_VAL* val);

constexpr int kQxUserUniformMax = 256;
constexpr int kQxShaderPaletteMax = 16;
extern float qxgUserUniform[kQxUserUniformMax][4];
extern float qxgDualParaboloidMatrix33[9];
void qxSetUserUniformGL(int index, float x, float y, float z, float w);
