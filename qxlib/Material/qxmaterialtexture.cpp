// Texture units of a material: GL texture descriptors with their coordinate generation and
// environment, standard shader stages, and the shadow maps on the units after them.
#include <algorithm>

#include "qxlib/Material/qxmaterial.h"
#include "qxlib/Material/qxmaterial_internal.h"
#include "qxlib/Shader/qxstdshader.h"
#include "qxlib/System/qxsystem.h"
#include "qxlib/Texture/qxtexture.h"
#include "qxlib/qxglproc.h"

namespace {

constexpr GLenum kGlMaxAnisotropy = 0x84FE;  // GL_TEXTURE_MAX_ANISOTROPY_EXT

// A negative unit count becomes 0, which makes the loops over units run zero times.
int TextureUnits() { return std::max(0, qxgGLExtensions.textureUnits); }

// A texInfo takes precedence over the index. The callers go on to set state on the active unit
// without selecting it, so both calls have to leave this unit selected.
void BindStageTexture(int unit, const QXS_TEXINFO* info, int32_t index) {
    if (info)
        qxSetTexInfo(unit, info);
    else
        qxSetTextureNum(unit, index);
}

// Offset by a control entry: replace, add to the own offset, or multiply it. False when the
// entry's mode is none of these.
bool ControlOffset(const QXS_MATCTRL_TEXOFFSET& c, const float* own) {
    // With an own offset of 0.25 and a control value of 0.5, replace moves by 0.5, add by 0.75 and
    // multiply by 0.125. An unknown mode makes no GL call, so the caller can still apply another
    // offset.
    switch (c.mode) {
        case kQxMatCtrlReplace: qxgGL.Translatef(c.uv[0], c.uv[1], 0.0f); return true;
        case kQxMatCtrlAdd: qxgGL.Translatef(c.uv[0] + own[0], c.uv[1] + own[1], 0.0f); return true;
        case kQxMatCtrlMultiply: qxgGL.Translatef(c.uv[0] * own[0], c.uv[1] * own[1], 0.0f); return true;
        default: return false;
    }
}

void OwnOffset(const float* offset, bool noOwnOffset) {
    if (!noOwnOffset) qxgGL.Translatef(offset[0], offset[1], 0.0f);
}

// Wrap, border and filter belong to the bound texture object, not to the unit, so they follow the
// texture to any other stage that binds it. A null border or filter leaves the earlier setting.
void PutSampling(uint32_t wrapS, uint32_t wrapT, const float* border, const QXS_FILTER* filter) {
    qxgGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrapS));
    qxgGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrapT));
    if (border) qxgGL.TexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    if (filter) {
        qxgGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter->magFilter);
        qxgGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter->minFilter);
        qxgGL.TexParameterf(GL_TEXTURE_2D, kGlMaxAnisotropy, filter->maxAnisotropy);
    }
}

void PutLodLevels(const QXS_LOD* lod) {
    qxgGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, static_cast<GLint>(lod->baseLevel));
    qxgGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(lod->maxLevel));
    qxgGL.TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_LOD, lod->minLod);
    qxgGL.TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_LOD, lod->maxLod);
}

// Unlike the level range, this bias is state of the active unit and not of the texture, which is
// why it is set separately.
void PutLodBias(float bias) { qxgGL.TexEnvf(GL_TEXTURE_FILTER_CONTROL, GL_TEXTURE_LOD_BIAS, bias); }

void SetGeneration(bool s, bool t, bool r, bool q) {
    (s ? qxgGL.Enable : qxgGL.Disable)(GL_TEXTURE_GEN_S);
    (t ? qxgGL.Enable : qxgGL.Disable)(GL_TEXTURE_GEN_T);
    (r ? qxgGL.Enable : qxgGL.Disable)(GL_TEXTURE_GEN_R);
    (q ? qxgGL.Enable : qxgGL.Disable)(GL_TEXTURE_GEN_Q);
}

void SphereMap() {
    qxgGL.TexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    qxgGL.TexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
}

// Eye-linear planes from rows 0 and 1 of the control matrix, given under an identity
// model-view so they are taken as they stand.
void EyeLinearFromControl() {
    // The matrix is stored by columns, so row 0 is found at 0, 4, 8 and 12. With an identity
    // matrix, s is the eye-space x and t the eye-space y.
    const float* m = qxgMatCtrlEnvTexMtx.matrix.m;
    const float s[4] = {m[0], m[4], m[8], m[12]};
    const float t[4] = {m[1], m[5], m[9], m[13]};
    // This plane gives a constant q of 1, so the division by q leaves s and t as generated.
    static const float q[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    qxgGL.TexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
    qxgGL.TexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
    qxgGL.TexGeni(GL_Q, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
    // GL transforms an eye plane by the inverse of the model-view matrix current when the plane is
    // given. The push and pop keep the draw's own matrix intact around the identity.
    qxgGL.MatrixMode(GL_MODELVIEW);
    qxgGL.PushMatrix();
    qxgGL.LoadIdentity();
    qxgGL.TexGenfv(GL_S, GL_EYE_PLANE, s);
    qxgGL.TexGenfv(GL_T, GL_EYE_PLANE, t);
    qxgGL.TexGenfv(GL_Q, GL_EYE_PLANE, q);
    qxgGL.PopMatrix();
    // The caller is in the middle of building the texture matrix, so that mode is selected again.
    qxgGL.MatrixMode(GL_TEXTURE);
}

void PutCoordinates(uint32_t flags, uint32_t drawFlags) {
    // An explicit coordinate set, or no sphere mapping, switches generation off. It must be done
    // actively, or the unit would go on generating coordinates for an earlier material.
    if ((flags & kQxTexCoordSetMask) || !(flags & kQxTexSphereMap)) {
        SetGeneration(false, false, false, false);
        return;
    }
    const bool control = (drawFlags & kQxDrawCtrlEnvMatrix) != 0;
    // In mode 0 the control matrix supplies the generation planes themselves. In other modes it is
    // multiplied onto the texture matrix after sphere mapping.
    if (control && qxgMatCtrlEnvTexMtx.mode == 0) {
        SetGeneration(true, true, false, true);
        EyeLinearFromControl();
        return;
    }
    SetGeneration(true, true, false, false);
    SphereMap();
    // GL applies the last matrix multiplied first, so generated coordinates pass through
    // qxgEnvMtx, then the control matrix, then the scale and offset set earlier.
    if (control) qxgGL.MultMatrixf(qxgMatCtrlEnvTexMtx.matrix.m);
    qxgGL.MultMatrixf(qxgEnvMtx.m);
}

void PutCombiner(const QXS_COMBINER* c) {
    // Sources and operands alternate, and entry i of the record goes to name i, so these tables
    // must keep the order of the record's arrays. GL uses the values only while the environment
    // mode is GL_COMBINE.
    static const GLenum kRgb[6] = {GL_SOURCE0_RGB, GL_OPERAND0_RGB, GL_SOURCE1_RGB,
                                   GL_OPERAND1_RGB, GL_SOURCE2_RGB, GL_OPERAND2_RGB};
    static const GLenum kAlpha[6] = {GL_SOURCE0_ALPHA, GL_OPERAND0_ALPHA, GL_SOURCE1_ALPHA,
                                     GL_OPERAND1_ALPHA, GL_SOURCE2_ALPHA, GL_OPERAND2_ALPHA};
    qxgGL.TexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, c->combineRgb);
    for (int i = 0; i < 6; ++i) qxgGL.TexEnvi(GL_TEXTURE_ENV, kRgb[i], c->rgb[i]);
    qxgGL.TexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, c->combineAlpha);
    for (int i = 0; i < 6; ++i) qxgGL.TexEnvi(GL_TEXTURE_ENV, kAlpha[i], c->alpha[i]);
}

// Shadow maps on the units after the stages, then the state the rest of the draw expects.
int PutShadowMaps(int unit, uint32_t drawFlags) {
    const int units = TextureUnits();
    const uint32_t shadow = drawFlags & kQxDrawShadowMask;
    // Maps that find no unit are dropped. With four units and three stages, a two-shadow draw puts
    // map 0 on unit 3, leaves map 1 out and returns 4.
    if ((shadow == kQxDrawShadow1 || shadow == kQxDrawShadow2) && unit < units) {
        qxPutMaterialTextureShadowMap(unit++, 0);
        if (shadow == kQxDrawShadow2 && unit < units) qxPutMaterialTextureShadowMap(unit++, 1);
    }
    return unit;
}

// The texture code leaves the matrix mode on GL_TEXTURE and some later unit active. Without this,
// the next matrix call would alter a texture matrix.
void RestoreUnitState() {
    qxgGL.MatrixMode(GL_MODELVIEW);
    qxSelectTextureUnit(0);
}

}  // namespace

void qxsDisableTextureUnits(int first) {
    const int units = TextureUnits();
    if (first >= units) return;
    for (int u = first; u < units; ++u) {
        qxSelectTextureUnit(u);
        qxgGL.Disable(GL_TEXTURE_2D);
    }
    qxSelectTextureUnit(0);
}

void qxPutMaterialTextureOneGL(int unit, const QXS_DRAWCALLBACK_VAL* val, const QXS_GLTEXTURE* t) {
    const uint32_t df = val->drawFlags;
    BindStageTexture(unit, t->texInfo.get(), t->texture);
    qxgGL.Enable(GL_TEXTURE_2D);

    qxgGL.MatrixMode(GL_TEXTURE);
    qxgGL.LoadIdentity();
    const bool noOwn = (t->flags & kQxTexNoOwnOffset) != 0;
    // The descriptor's own offset is used when no control is asked for, when the unit lies beyond
    // the control table, or when the entry's mode is unknown.
    if (!(df & kQxDrawCtrlTexOffset) || unit >= kQxMatCtrlTexUnits || !ControlOffset(qxgMatCtrlTexOffset[unit], t->offset))
        OwnOffset(t->offset, noOwn);
    // Coming after the translation, the scale acts on the coordinate first: 0.25 with scale 2 and
    // offset 0.5 gives 1.0.
    if (t->flags & kQxTexApplyScale) qxgGL.Scalef(t->scale[0], t->scale[1], 1.0f);
    PutCoordinates(t->flags, df);

    qxgGL.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLint>(t->envMode));
    if (const QXS_COMBINER* c = t->combiner.get()) PutCombiner(c);
    qxgGL.TexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, t->envColor);
    PutSampling(t->wrapS, t->wrapT, t->borderColor.get(), t->filter.get());
    if (const QXS_LOD* lod = t->lod.get()) {
        PutLodLevels(lod);
        PutLodBias(lod->lodBias);
    }
}

void qxPutMaterialTexturesGL(const QXS_DRAWCALLBACK_VAL* val, const QXS_GLTEXTURE* textures, int count) {
    const int units = TextureUnits();
    int unit = 0;
    for (; unit < units && unit < count; ++unit) qxPutMaterialTextureOneGL(unit, val, &textures[unit]);
    // The order counts: the shadow maps take the units after the descriptors, and their return
    // value tells where disabling may begin.
    unit = PutShadowMaps(unit, val->drawFlags);
    qxsDisableTextureUnits(unit);
    RestoreUnitState();
}

void qxPutMaterialStdShaderTextureOneGL(int unit, const QXS_DRAWCALLBACK_VAL* val, const QXS_STDSTAGE* s) {
    const uint32_t df = val->drawFlags;
    BindStageTexture(unit, s->texInfo.get(), s->texture);
    const uint32_t kind = s->flags & kQxStageKindMask;
    // The kind index is looked up only when a control needs it. Otherwise it stays -1, which also
    // switches off the bias control below.
    const int kindIndex = (df & (kQxDrawCtrlTexOffset | kQxDrawCtrlLodBias)) ? qxGetStageKindIndex(kind) : -1;

    qxgGL.MatrixMode(GL_TEXTURE);
    qxgGL.LoadIdentity();
    // Stages of these two kinds keep the identity texture matrix, without offset, scale or
    // environment matrix.
    if (kind != kQxStageDualParaboloid && kind != (kQxStageUser1 << 4)) {
        const bool noOwn = (s->flags & kQxStageNoOwnOffset) != 0;
        if (!(df & kQxDrawCtrlTexOffset)) {
            OwnOffset(s->offset, noOwn);
        } else if (kindIndex >= 0 && !ControlOffset(qxgMatCtrlTexOffsetGL[kindIndex], s->offset) &&
                   (unit >= kQxMatCtrlTexUnits || !ControlOffset(qxgMatCtrlTexOffset[unit], s->offset))) {
            OwnOffset(s->offset, noOwn);
        }
        if (s->flags & kQxStageApplyScale) qxgGL.Scalef(s->scale[0], s->scale[1], 1.0f);
        // Coordinate set -1 uses the environment matrix, with the control matrix in front of it
        // when the draw flag asks. Set -2 uses the control matrix alone, whatever the draw flag
        // says.
        if (s->texCoord == -1) {
            if (df & kQxDrawCtrlEnvMatrix) qxgGL.MultMatrixf(qxgMatCtrlEnvTexMtx.matrix.m);
            qxgGL.MultMatrixf(qxgEnvMtx.m);
        } else if (s->texCoord == -2) {
            qxgGL.MultMatrixf(qxgMatCtrlEnvTexMtx.matrix.m);
        }
    }

    PutSampling(s->wrapS, s->wrapT, s->borderColor.get(), s->filter.get());
    const QXS_LOD* lod = s->lod.get();
    if (lod) PutLodLevels(lod);
    // The bias is set even for a stage without a LOD record, since the unit would otherwise keep
    // that of an earlier stage. For an own bias of 0.5 and a control of 2, replace gives 2, add
    // 2.5 and multiply 1.
    float bias = lod ? lod->lodBias : 0.0f;
    if ((df & kQxDrawCtrlLodBias) && kindIndex >= 0) {
        const QXS_MATCTRL_LODBIAS& c = qxgMatCtrlTexLodBias[kindIndex];
        if (c.mode == kQxMatCtrlReplace) bias = c.bias;
        if (c.mode == kQxMatCtrlAdd) bias += c.bias;
        if (c.mode == kQxMatCtrlMultiply) bias *= c.bias;
    }
    PutLodBias(bias);
}

void qxPutMaterialStdShaderTexturesGL(const QXS_DRAWCALLBACK_VAL* val, const QXS_STDSTAGE* stages, int count) {
    const int units = TextureUnits();
    int unit = 0;
    for (; unit < units && unit < count; ++unit) qxPutMaterialStdShaderTextureOneGL(unit, val, &stages[unit]);
    PutShadowMaps(unit, val->drawFlags);
    RestoreUnitState();
}

void qxPutMaterialTextureShadowMap(int unit, int index) {
    // The index is checked before the unit is selected, so a bad index changes no GL state. A unit
    // that cannot be selected leaves the binding and matrix alone.
    if (index < 0 || index >= kQxShadowMapCount || !qxSelectTextureUnit(unit)) return;
    qxgGL.Enable(GL_TEXTURE_2D);
    qxgGL.BindTexture(GL_TEXTURE_2D, qxgMatCtrlShadowMap[index].texture);
    qxgGL.MatrixMode(GL_TEXTURE);
    // Loading replaces the whole matrix, so no identity is needed first. The mode stays on
    // GL_TEXTURE until RestoreUnitState.
    qxgGL.LoadMatrixf(qxgMatCtrlShadowMap[index].matrix.m);
}
