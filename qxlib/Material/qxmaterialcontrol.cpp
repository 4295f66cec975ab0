// The renderer's material-control overrides and the dual-paraboloid matrix.
#include "qxlib/Material/qxmaterial.h"
#include "qxlib/Shader/qxstdshader.h"

namespace {
// Stands in wherever a caller passes a null matrix.
constexpr QXS_MATRIX kIdentity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
}  // namespace

// Mode 0 is none of replace, add or multiply, so a zeroed control leaves the material's own value
// in place.
QXS_MATCTRL_COLOR qxgMatCtrlDiffuse = {};
QXS_MATCTRL_COLOR qxgMatCtrlAmbient = {};
QXS_MATCTRL_COLOR qxgMatCtrlSpecular = {};
QXS_MATCTRL_ALPHA qxgMatCtrlAlpha = {};
int32_t qxgMatCtrlBlendMode = 0;
// Unlike the other controls, this one starts in mode 1, replace, with the identity matrix.
QXS_MATCTRL_ENVTEXMTX qxgMatCtrlEnvTexMtx = {1, kIdentity};
QXS_MATCTRL_TEXOFFSET qxgMatCtrlTexOffset[kQxMatCtrlTexUnits] = {};
QXS_MATCTRL_TEXOFFSET qxgMatCtrlTexOffsetGL[kQxStageKindIndexCount] = {};
QXS_MATCTRL_LODBIAS qxgMatCtrlTexLodBias[kQxStageKindIndexCount] = {};
QXS_MATCTRL_SHADOWMAP qxgMatCtrlShadowMap[kQxShadowMapCount] = {{0, kIdentity, {0, 0, 0}}, {0, kIdentity, {0, 0, 0}}};

// Maps t to 1 - t.
const QXS_MATRIX qxgEnvMtx = {{1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1}};

// Matches the whole value, so a kind with two bits set gives -1. The result indexes the per-kind
// control arrays.
int qxGetStageKindIndex(uint32_t kind) {
    switch (kind) {
        case kQxStageNormal: return kQxKindIndexNormal;
        case kQxStageBase: return kQxKindIndexBase;
        case kQxStageDecal: return kQxKindIndexDecal;
        case kQxStageDecal2: return kQxKindIndexDecal2;
        case kQxStageDecal3: return kQxKindIndexDecal3;
        case kQxStageSpecular: return kQxKindIndexSpecular;
        case kQxStageShininess: return kQxKindIndexShininess;
        case kQxStageEnvMask: return kQxKindIndexEnvMask;
        case kQxStageModulate: return kQxKindIndexModulate;
        case kQxStageAdd: return kQxKindIndexAdd;
        case kQxStageOpacity: return kQxKindIndexOpacity;
        case kQxStageDualParaboloid: return kQxKindIndexDualParaboloid;
        // The eight user kinds are consecutive bits with consecutive indices: kQxStageUser1 << 3
        // gives kQxKindIndexUser1 + 3, which is 14. The last one ends at 18, just below the
        // dual-paraboloid index 19.
        default:
            for (int u = 0; u < 8; ++u)
                if (kind == (kQxStageUser1 << u)) return kQxKindIndexUser1 + u;
            return -1;
    }
}

// The override stays in force for later draws until it is set again; passing mode 0 turns it off.
// The mode is stored without a check.
void qxSetMaterialControlDiffuse(int32_t mode, float r, float g, float b) { qxgMatCtrlDiffuse = {mode, {r, g, b}}; }
void qxSetMaterialControlAmbient(int32_t mode, float r, float g, float b) { qxgMatCtrlAmbient = {mode, {r, g, b}}; }
void qxSetMaterialControlSpecularGL(int32_t mode, float r, float g, float b) { qxgMatCtrlSpecular = {mode, {r, g, b}}; }
void qxSetMaterialControlAlpha(int32_t mode, float alpha) { qxgMatCtrlAlpha = {mode, alpha}; }
void qxSetMaterialControlBlendMode(int32_t mode) { qxgMatCtrlBlendMode = mode; }

void qxSetMaterialControlEnvTexMatrix(int32_t mode, const QXS_MATRIX* matrix) {
    qxgMatCtrlEnvTexMtx.mode = mode;
    // A null matrix resets only the matrix; the mode passed in still applies.
    qxgMatCtrlEnvTexMtx.matrix = matrix ? *matrix : kIdentity;
}

// Indexed by texture unit, 0 to 7, whereas the GL variant below is indexed by stage kind.
void qxSetMaterialControlTextureOffset(int unit, int32_t mode, float u, float v) {
    if (unit >= 0 && unit < kQxMatCtrlTexUnits) qxgMatCtrlTexOffset[unit] = {mode, {u, v}};
}

void qxSetMaterialControlTextureOffsetGL(int kindIndex, int32_t mode, float u, float v) {
    // The range check also absorbs the -1 that qxGetStageKindIndex returns for an unknown kind.
    if (kindIndex >= 0 && kindIndex < kQxStageKindIndexCount) qxgMatCtrlTexOffsetGL[kindIndex] = {mode, {u, v}};
}

void qxSetMaterialControlTextureLodBiasGL(int kindIndex, int32_t mode, float bias) {
    if (kindIndex >= 0 && kindIndex < kQxStageKindIndexCount) qxgMatCtrlTexLodBias[kindIndex] = {mode, bias};
}

void qxSetMaterialControlShadowMapGL(int index, uint32_t texture, const QXS_MATRIX* matrix, float r, float g, float b) {
    if (index < 0 || index >= kQxShadowMapCount) return;
    // All members are replaced together, so a call that only means to change the colour must pass
    // the texture and matrix again.
    qxgMatCtrlShadowMap[index] = {texture, matrix ? *matrix : kIdentity, {r, g, b}};
}

// Keeps only the upper-left 3x3 part, packed from four floats per column to three: for c = 1 and r
// = 2, entry 5 comes from m[6]. The translation in m[12] to m[14] is dropped. Null gives the
// identity.
void qxSetDualParaboloidMatrixGL(const QXS_MATRIX* matrix) {
    const QXS_MATRIX& m = matrix ? *matrix : kIdentity;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) qxgDualParaboloidMatrix33[c * 3 + r] = m.m[c * 4 + r];
}
