// Materials: the stored material records turned into GL state for each mesh set, with a cache
// of what the previous mesh set applied, and the renderer's control overrides that replace,
// add to or scale colours, alpha, texture offsets and LOD bias for a draw.
#pragma once

#include <cstdint>

#include "qxlib/DrawObj/qxdrawcallback.h"
#include "qxlib/Math/qxmath.h"
#include "qxlib/qxobject.h"

// Control modes: replace, add to the material's value, multiply it; anything else leaves it.
constexpr int32_t kQxMatCtrlReplace = 1;
constexpr int32_t kQxMatCtrlAdd = 2;
constexpr int32_t kQxMatCtrlMultiply = 3;

struct QXS_MATCTRL_COLOR {
    int32_t mode;
    float rgb[3];
};
struct QXS_MATCTRL_ALPHA {
    int32_t mode;
    float alpha;
};
struct QXS_MATCTRL_ENVTEXMTX {
    int32_t mode;
    QXS_MATRIX matrix;
};
struct QXS_MATCTRL_TEXOFFSET {
    int32_t mode;
    float uv[2];
};
struct QXS_MATCTRL_LODBIAS {
    int32_t mode;
    float bias;
};
struct QXS_MATCTRL_SHADOWMAP {
    uint32_t texture;
    QXS_MATRIX matrix;
    float color[3];
};

constexpr int kQxMatCtrlTexUnits = 8;
constexpr int kQxStageKindIndexCount = 20;
constexpr int kQxShadowMapCount = 2;

// Stage-kind index of the per-kind controls.
enum QXE_STAGEKIND_INDEX {
    kQxKindIndexNormal, kQxKindIndexBase, kQxKindIndexDecal, kQxKindIndexDecal2, kQxKindIndexDecal3,
    kQxKindIndexSpecular, kQxKindIndexShininess, kQxKindIndexEnvMask, kQxKindIndexModulate, kQxKindIndexAdd,
    kQxKindIndexOpacity, kQxKindIndexUser1, kQxKindIndexUser5 = kQxKindIndexUser1 + 4,
    kQxKindIndexDualParaboloid = kQxKindIndexUser1 + 8,
};
// Index of a stage kind bit, or -1.
int qxGetStageKindIndex(uint32_t kind);

extern QXS_MATCTRL_COLOR qxgMatCtrlDiffuse;
extern QXS_MATCTRL_COLOR qxgMatCtrlAmbient;
extern QXS_MATCTRL_COLOR qxgMatCtrlSpecular;
extern QXS_MATCTRL_ALPHA qxgMatCtrlAlpha;
extern int32_t qxgMatCtrlBlendMode;
extern QXS_MATCTRL_ENVTEXMTX qxgMatCtrlEnvTexMtx;
extern QXS_MATCTRL_TEXOFFSET qxgMatCtrlTexOffset[kQxMatCtrlTexUnits];
extern QXS_MATCTRL_TEXOFFSET qxgMatCtrlTexOffsetGL[kQxStageKindIndexCount];
extern QXS_MATCTRL_LODBIAS qxgMatCtrlTexLodBias[kQxStageKindIndexCount];
extern QXS_MATCTRL_SHADOWMAP qxgMatCtrlShadowMap[kQxShadowMapCount];

void qxSetMaterialControlDiffuse(int32_t mode, float r, float g, float b);
void qxSetMaterialControlAmbient(int32_t mode, float r, float g, float b);
void qxSetMaterialControlSpecularGL(int32_t mode, float r, float g, float b);
void qxSetMaterialControlAlpha(int32_t mode, float alpha);
void qxSetMaterialControlBlendMode(int32_t mode);
void qxSetMaterialControlEnvTexMatrix(int32_t mode, const QXS_MATRIX* matrix);
void qxSetMaterialControlTextureOffset(int unit, int32_t mode, float u, float v);
void qxSetMaterialControlTextureOffsetGL(int kindIndex, int32_t mode, float u, float v);
void qxSetMaterialControlTextureLodBiasGL(int kindIndex, int32_t mode, float bias);
void qxSetMaterialControlShadowMapGL(int index, uint32_t texture, const QXS_MATRIX* matrix, float r, float g, float b);
void qxSetDualParaboloidMatrixGL(const QXS_MATRIX* matrix);

// Previous-material cache.
extern int32_t qxgPreMatFlag;  // -1 when none
extern const QXS_COLOR* qxgpPreMatColor;
extern const QXS_LOGIC* qxgpPreMatLogic;
void qxInitPreviousMaterialValueGL();

typedef QXE_BOOL (*QXS_MATERIAL_CALLBACK)(QXS_DRAWCALLBACK_VAL* val);
extern QXS_MATERIAL_CALLBACK qxgMaterialCallbackFunc;
void qxSetMaterialCallback(QXS_MATERIAL_CALLBACK callback);
QXS_MATERIAL_CALLBACK qxGetMaterialCallback();

// The callback when one is installed, else the core; false skips the mesh set.
QXE_BOOL qxPutMaterial(QXS_DRAWCALLBACK_VAL* val);
QXE_BOOL qxPutMaterialCore(QXS_DRAWCALLBACK_VAL* val);

void qxPutMaterialFlagGL(const QXS_DRAWCALLBACK_VAL* val, uint32_t flags);
void qxPutMaterialColorGL(uint32_t face, const QXS_DRAWCALLBACK_VAL* val, const QXS_COLOR* color);
void qxPutMaterialLogicGL(const QXS_DRAWCALLBACK_VAL* val, const QXS_LOGIC* logic);
void qxPutMaterialTexturesGL(const QXS_DRAWCALLBACK_VAL* val, const QXS_GLTEXTURE* textures, int count);
void qxPutMaterialTextureOneGL(int unit, const QXS_DRAWCALLBACK_VAL* val, const QXS_GLTEXTURE* texture);
void qxPutMaterialStdShaderTexturesGL(const QXS_DRAWCALLBACK_VAL* val, const QXS_STDSTAGE* stages, int count);
void qxPutMaterialStdShaderTextureOneGL(int unit, const QXS_DRAWCALLBACK_VAL* val, const QXS_STDSTAGE* stage);
void qxPutMaterialTextureShadowMap(int unit, int index);

// The fixed matrix that maps t to 1 - t for environment maps.
extern const QXS_MATRIX qxgEnvMtx;
