// Applying a mesh set's material: debug modes, the previous-material cache, the flag word,
// colour and logic records, then the textures and the standard shader.
#include <algorithm>

#include "qxlib/DrawObj/qxwirecolor.h"
#include "qxlib/Fog/qxfog.h"
#include "qxlib/Material/qxmaterial.h"
#include "qxlib/Material/qxmaterial_internal.h"
#include "qxlib/Shader/qxstdshader.h"
#include "qxlib/System/qxsystem.h"
#include "qxlib/Texture/qxtexture.h"
#include "qxlib/qxglproc.h"

// -1 marks that no flag word is remembered, as null does for the two pointers below.
int32_t qxgPreMatFlag = -1;
// Colour and logic records are compared by address, not by content. A record changed in place is
// not put again until another record has been put or the cache is cleared.
const QXS_COLOR* qxgpPreMatColor = nullptr;
const QXS_LOGIC* qxgpPreMatLogic = nullptr;
QXS_MATERIAL_CALLBACK qxgMaterialCallbackFunc = nullptr;

namespace {

// The fields both material descriptions share.
struct MaterialView {
    uint32_t flags;
    const QXS_COLOR* color;
    const QXS_COLOR* backColor;  // GL materials with two-sided back colours
    const QXS_LOGIC* logic;
    int stageCount;
};

// The view borrows its pointers from the material and is valid only as long as the description is.
// A standard material never reports a back colour, so its colour goes to both faces.
MaterialView ViewOf(const QXS_MATERIAL* material) {
    if (material->type & kQxMaterialStandard) {
        const QXS_STDMATERIAL* m = static_cast<const QXS_STDMATERIAL*>(material->desc.get());
        return {m->flags, m->color.get(), nullptr, m->logic.get(), m->stageCount};
    }
    const QXS_GLMATERIAL* m = static_cast<const QXS_GLMATERIAL*>(material->desc.get());
    return {m->flags, m->color.get(), (m->flags & kQxMatTwoSidedBackColor) ? m->backColor.get() : nullptr,
            m->logic.get(), m->textureCount};
}

// A culling mode in the draw flags overrides the material. Only when none is given does the
// material choose between no culling and culling back faces.
void PutCulling(uint32_t drawFlags, uint32_t matFlags) {
    switch (drawFlags & kQxDrawCullMask) {
        case kQxDrawCullOff: qxgGL.Disable(GL_CULL_FACE); return;
        case kQxDrawCullFront:
            qxgGL.Enable(GL_CULL_FACE);
            qxgGL.CullFace(GL_FRONT);
            return;
        case kQxDrawCullBack:
            qxgGL.Enable(GL_CULL_FACE);
            qxgGL.CullFace(GL_BACK);
            return;
        default:
            if (matFlags & kQxMatNoCulling) {
                qxgGL.Disable(GL_CULL_FACE);
            } else {
                qxgGL.Enable(GL_CULL_FACE);
                qxgGL.CullFace(GL_BACK);
            }
    }
}

// Debug colour modes draw every mesh set with the fixed material in a flat colour.
void PutDebugMaterial(const QXS_DRAWCALLBACK_VAL* val) {
    // The fixed material is put first and the debug colour after it, so that the chosen colour is
    // what remains. Culling still follows the real material.
    qxPutFixedMaterialGL();
    const MaterialView m = ViewOf(val->material);
    PutCulling(val->drawFlags, m.flags);
    switch (val->drawFlags & kQxDrawDebugMask) {
        case 0x1000: qxPutWireColor(); break;
        case 0x2000: qxPutColorNTexture(m.stageCount); break;
        case 0x4000: qxPutColorMeshset(val->meshSetIndex, val->subObjectIndex); break;
        case 0x5000: qxPutColorMaterial(val->materialIndex); break;
        case 0x6000: qxPutColorNWeight(val->vertexList); break;
        case 0x7000: qxPutColorShader(val); break;
        default: break;
    }
}

// Replace, add or multiply one value by a control.
inline float Control(int32_t mode, float value, float control) {
    // For a value of 0.5 and a control of 0.4, replace gives 0.4, add 0.9 and multiply 0.2.
    // Nothing is clamped here, and an unknown mode keeps the value.
    switch (mode) {
        case kQxMatCtrlReplace: return control;
        case kQxMatCtrlAdd: return value + control;
        case kQxMatCtrlMultiply: return value * control;
        default: return value;
    }
}

void ControlRgb(float* rgba, const QXS_MATCTRL_COLOR& c) {
    for (int i = 0; i < 3; ++i) rgba[i] = Control(c.mode, rgba[i], c.rgb[i]);
    // A replaced colour does not inherit the material's alpha. The other modes leave alpha as it
    // was.
    if (c.mode == kQxMatCtrlReplace) rgba[3] = 1.0f;
}

}  // namespace

// After this the next material puts its flags, colour and logic again whatever came before. It is
// needed whenever GL state may have changed without passing through these functions.
void qxInitPreviousMaterialValueGL() {
    qxgPreMatFlag = -1;
    qxgpPreMatColor = nullptr;
    qxgpPreMatLogic = nullptr;
    qxgPreShaderName = kQxNoShaderName;
}

void qxSetMaterialCallback(QXS_MATERIAL_CALLBACK callback) { qxgMaterialCallbackFunc = callback; }

QXS_MATERIAL_CALLBACK qxGetMaterialCallback() { return qxgMaterialCallbackFunc; }

QXE_BOOL qxPutMaterial(QXS_DRAWCALLBACK_VAL* val) {
    // An installed callback takes the place of the core function entirely, so it must call
    // qxPutMaterialCore itself if it wants the usual material as well.
    return qxgMaterialCallbackFunc ? qxgMaterialCallbackFunc(val) : qxPutMaterialCore(val);
}

void qxPutMaterialFlagGL(const QXS_DRAWCALLBACK_VAL* val, uint32_t flags) {
    const uint32_t df = val->drawFlags, sf = val->shaderFlags;
    PutCulling(df, flags);
    if (flags & (kQxMatTwoSided | kQxMatTwoSidedBackColor)) {
        qxgGL.LightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
        // The light model covers fixed-function lighting, while this switch lets a vertex
        // program's back colours reach back faces. Both are kept in step.
        qxgGL.Enable(GL_VERTEX_PROGRAM_TWO_SIDE_ARB);
    } else {
        qxgGL.LightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
        qxgGL.Disable(GL_VERTEX_PROGRAM_TWO_SIDE_ARB);
    }
    if ((df & kQxDrawUnlit) || (flags & kQxMatUnlit))
        qxgGL.Disable(GL_LIGHTING);
    else
        qxgGL.Enable(GL_LIGHTING);
    // Fog needs the global switch on and the material not opting out.
    qxPutFogSwitchGL(qxgFogSwitch && !(flags & kQxMatNoFog));
    // Either source can block depth writes, and neither can force them on against the other.
    qxgGL.DepthMask(((sf & kQxShaderNoDepthWrite) || (flags & kQxMatNoDepthWrite)) ? GL_FALSE : GL_TRUE);
    // The shader flag masks all four channels and overrides the material's separate channel bits.
    if (sf & kQxShaderNoColorWrite)
        qxgGL.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    else
        qxgGL.ColorMask(!(flags & kQxMatNoRedWrite), !(flags & kQxMatNoGreenWrite), !(flags & kQxMatNoBlueWrite),
                        !(flags & kQxMatNoAlphaWrite));
    // Only the material's own word is remembered. A change in the draw or shader flags alone does
    // not make qxPutMaterialCore call this again until the cache is cleared.
    qxgPreMatFlag = static_cast<int32_t>(flags);
}

void qxPutMaterialColorGL(uint32_t face, const QXS_DRAWCALLBACK_VAL* val, const QXS_COLOR* color) {
    const uint32_t df = val->drawFlags;
    // While colour material is on, GL takes the tracked parameters from the current colour, and
    // the Materialfv calls below do not change those.
    if (color->flags & 0x1) {
        qxgGL.Enable(GL_COLOR_MATERIAL);
        qxgGL.ColorMaterial(face, color->colorMaterialMode);
    } else {
        qxgGL.Disable(GL_COLOR_MATERIAL);
    }
    // White is the current colour for geometry that supplies none of its own.
    qxgGL.Color4f(1.0f, 1.0f, 1.0f, 1.0f);
    qxgGL.SecondaryColor3f(1.0f, 1.0f, 1.0f);

    float ambient[4], diffuse[4], specular[4];
    // The controls work on local copies, so the material's record stays unchanged and nothing
    // accumulates from draw to draw.
    std::copy(color->ambient, color->ambient + 4, ambient);
    if (df & kQxDrawCtrlAmbient) ControlRgb(ambient, qxgMatCtrlAmbient);

    std::copy(color->diffuse, color->diffuse + 4, diffuse);
    // ControlRgb is not used here because its replace mode would set alpha to 1. Diffuse alpha has
    // its own control, applied next.
    if (df & kQxDrawCtrlDiffuse)
        for (int i = 0; i < 3; ++i) diffuse[i] = Control(qxgMatCtrlDiffuse.mode, diffuse[i], qxgMatCtrlDiffuse.rgb[i]);
    if (df & kQxDrawCtrlAlpha) diffuse[3] = Control(qxgMatCtrlAlpha.mode, diffuse[3], qxgMatCtrlAlpha.alpha);

    if (df & kQxDrawNoSpecular) {
        specular[0] = specular[1] = specular[2] = 0.0f;
        specular[3] = 1.0f;
    } else {
        // The level word is the colour-material mode while colour material is on.
        const float level = (color->flags & 0x2) && !(color->flags & 0x1) ? color->specularLevel : 1.0f;
        // The level is applied before the control: specular 0.8 at level 0.5 gives 0.4, and an
        // added control of 0.1 makes it 0.5. Alpha is not scaled.
        for (int i = 0; i < 3; ++i) specular[i] = color->specular[i] * level;
        specular[3] = color->specular[3];
        if (df & kQxDrawCtrlSpecular) ControlRgb(specular, qxgMatCtrlSpecular);
    }
    // GL rejects a shininess outside its range. An animated value of 4096 against a limit of 128
    // is set as 128, and a negative one as 0.
    const float shininess = std::max(0.0f, std::min(color->shininess, qxgGLExtensions.maxShininess));

    qxgGL.Materialfv(face, GL_AMBIENT, ambient);
    qxgGL.Materialfv(face, GL_DIFFUSE, diffuse);
    qxgGL.Materialfv(face, GL_SPECULAR, specular);
    qxgGL.Materialf(face, GL_SHININESS, shininess);
    qxgGL.Materialfv(face, GL_EMISSION, color->emission);
    qxgpPreMatColor = color;
}

void qxPutMaterialLogicGL(const QXS_DRAWCALLBACK_VAL* val, const QXS_LOGIC* logic) {
    const uint32_t df = val->drawFlags, sf = val->shaderFlags;
    // The blend control replaces the record's blending only. Logic operation, alpha test and depth
    // test below still come from the record.
    if (df & kQxDrawCtrlBlend) {
        qxgGL.Enable(GL_BLEND);
        switch (qxgMatCtrlBlendMode) {
            case 0:
                qxgGL.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                qxgGL.BlendEquation(GL_FUNC_ADD);
                break;
            case 1:
                qxgGL.BlendFunc(GL_SRC_ALPHA, GL_ONE);
                qxgGL.BlendEquation(GL_FUNC_ADD);
                break;
            case 2:
                qxgGL.BlendFunc(GL_SRC_ALPHA, GL_ONE);
                // Reverse subtract takes the source from what is already drawn: 0.8 minus 0.6 at
                // alpha 0.5 leaves 0.5.
                qxgGL.BlendEquation(GL_FUNC_REVERSE_SUBTRACT);
                break;
            default: break;
        }
    } else if (logic->flags & 0x1) {
        qxgGL.Enable(GL_BLEND);
        // Bit 0x2 gives alpha its own pair of factors; otherwise one pair serves colour and alpha
        // alike.
        if (logic->flags & 0x2)
            qxgGL.BlendFuncSeparate(logic->srcFactor, logic->dstFactor, logic->alphaSrcFactor, logic->alphaDstFactor);
        else
            qxgGL.BlendFunc(logic->srcFactor, logic->dstFactor);
        qxgGL.BlendColor(logic->blendColor[0], logic->blendColor[1], logic->blendColor[2], logic->blendColor[3]);
        qxgGL.BlendEquation(logic->blendEquation);
    } else {
        qxgGL.Disable(GL_BLEND);
    }
    if (logic->flags & 0x4) {
        // While a colour logic operation is enabled, GL skips blending, whatever was set above.
        qxgGL.Enable(GL_COLOR_LOGIC_OP);
        qxgGL.LogicOp(logic->logicOp);
    } else {
        qxgGL.Disable(GL_COLOR_LOGIC_OP);
    }
    if ((sf & kQxShaderNoAlphaTest) || !(logic->flags & 0x8)) {
        qxgGL.Disable(GL_ALPHA_TEST);
    } else {
        qxgGL.Enable(GL_ALPHA_TEST);
        qxgGL.AlphaFunc(logic->alphaFunc, logic->alphaRef);
    }
    if (logic->flags & 0x10) {
        qxgGL.Enable(GL_DEPTH_TEST);
        qxgGL.DepthFunc(logic->depthFunc);
    } else {
        // With the depth test disabled GL also stops writing depth, even when the depth mask
        // allows it.
        qxgGL.Disable(GL_DEPTH_TEST);
    }
    qxgpPreMatLogic = logic;
}

QXE_BOOL qxPutMaterialCore(QXS_DRAWCALLBACK_VAL* val) {
    const uint32_t df = val->drawFlags;
    // The fixed material and the debug colours are drawn untextured, so units left on by earlier
    // materials are switched off first.
    if (df & (kQxDrawDebugMask | kQxDrawNormals | kQxDrawTangents)) qxsDisableTextureUnits(0);
    // Normals and tangents are tested before the debug modes and win when both are set.
    if (df & (kQxDrawNormals | kQxDrawTangents)) {
        qxPutFixedMaterialGL();
        return QXE_TRUE;
    }
    if (df & kQxDrawDebugMask) {
        PutDebugMaterial(val);
        return QXE_TRUE;
    }

    // No previous material, or a forced put, clears the cache first, so the comparisons below
    // cannot skip anything.
    if (val->prevMaterialIndex == -1 || val->force) {
        qxInitPreviousMaterialValueGL();
    } else if (val->materialIndex == val->prevMaterialIndex) {
        // The same material as before has its state in place already. Only palette skinning with a
        // different vertex list needs the shader bound again.
        if ((val->shaderFlags & kQxShaderPaletteSkinning) && val->vertexListIndex != val->prevVertexListIndex)
            qxBindShaderGL(val);
        return QXE_TRUE;
    }

    const QXS_MATERIAL* material = val->material;
    const MaterialView m = ViewOf(material);
    if (static_cast<int32_t>(m.flags) != qxgPreMatFlag) qxPutMaterialFlagGL(val, m.flags);
    if (m.color && m.color != qxgpPreMatColor) {
        if (m.backColor) {
            // The back colour goes first because each call records its colour as the previous one.
            // The comparison above is made with the front colour, so that one must be recorded
            // last.
            qxPutMaterialColorGL(GL_BACK, val, m.backColor);
            qxPutMaterialColorGL(GL_FRONT, val, m.color);
        } else {
            qxPutMaterialColorGL(GL_FRONT_AND_BACK, val, m.color);
        }
    }
    if (m.logic && m.logic != qxgpPreMatLogic) qxPutMaterialLogicGL(val, m.logic);

    // Textures have no cache like the records above and are put again for each change of material.
    // A draw without them still goes on to bind the shader.
    if (df & kQxDrawNoTextures) {
        qxsDisableTextureUnits(0);
    } else if (material->type & kQxMaterialStandard) {
        const QXS_STDMATERIAL* sm = static_cast<const QXS_STDMATERIAL*>(material->desc.get());
        qxPutMaterialStdShaderTexturesGL(val, sm->stages.get(), sm->stageCount);
    } else {
        const QXS_GLMATERIAL* gm = static_cast<const QXS_GLMATERIAL*>(material->desc.get());
        qxPutMaterialTexturesGL(val, gm->textures.get(), gm->textureCount);
    }
    qxBindShaderGL(val);
    return QXE_TRUE;
}
