// Render attributes, the drawing state an environment applies to the entries recorded under
// it, and the matrix stack of an environment's model matrices.
#pragma once

#include <cstdint>

#include "framework/kf_vorn/kf_context.h"
#include "framework/kf_vorn/kf_types.h"
#include "framework/zv_base.h"

class ZvHeap;

// Control bits.
constexpr uint32_t kQbAttrDiffuse1 = 0x1;
constexpr uint32_t kQbAttrDiffuse2 = 0x2;
constexpr uint32_t kQbAttrBlendModel = 0x4;
constexpr uint32_t kQbAttrAlpha = 0x8;
constexpr uint32_t kQbAttrDrawFlag80 = 0x10;
constexpr uint32_t kQbAttrAmbientBlack = 0x20;
constexpr uint32_t kQbAttrFog = 0x40;
constexpr uint32_t kQbAttrKeepTranslation = 0x100;
constexpr uint32_t kQbAttrKeepRotation = 0x200;
constexpr uint32_t kQbAttrScreenSpace = 0x800;
constexpr uint32_t kQbAttrFaceCameraX = 0x1000;
constexpr uint32_t kQbAttrFaceCameraY = 0x2000;
constexpr uint32_t kQbAttrFaceCameraZ = 0x4000;
constexpr uint32_t kQbAttrDrawFlag400 = 0x8000;
constexpr uint32_t kQbAttrDrawFlag20000000 = 0x20000;
constexpr uint32_t kQbAttrDrawFlag40000000 = 0x40000;
constexpr uint32_t kQbAttrDrawFlagCC0 = 0x80000;
constexpr uint32_t kQbAttrDrawFlagHigh1 = 0x100000;
constexpr uint32_t kQbAttrNoFragmentLights = 0x200000;
constexpr uint32_t kQbAttrDrawFlag20 = 0x1000000;
constexpr uint32_t kQbAttrOpaque1 = 0x2000000;
constexpr uint32_t kQbAttrOpaque2 = 0x8000000;
constexpr uint32_t kQbAttrAmbient1 = 0x10000000;
constexpr uint32_t kQbAttrAmbient2 = 0x20000000;

// The model draw-flag bits the control set-up leaves alone: it replaces low-word bits 5-7,
// 10-11, 16-25 and 28-30 and high-word bit 0.
constexpr uint64_t kQbAttrDrawFlagKeep = 0xFFFFFFFE8C00F31Full;
constexpr uint16_t kQbSortGroupMid = 127;

struct QbAttribute {
    QbAttribute();

    void _setControl(uint32_t keep, uint32_t set) { control = set | (control & keep); }

    void _setupFogMode() const;
    void _setupBufferMode() const;
    void _setupStencil() const;
    void _setupMaterialCallBack() const;
    void _setupTextureLODBias() const;
    void _setupTextureDisable() const;
    void _setupShaderUserProfile() const;
    void _setupUser4ReflectVector() const;
    void _setupBlendModeModel() const;
    void _setupBlendModePrimitive() const;
    void _setupParameterPrimitive() const;
    void _setupTextureMode() const {}
    void _setupTextureModePrimitive() const {}
    void _setupControlModel() const;

    float color[4];
    uint32_t control;
    uint32_t word6, word7;
    float lineWidth;
    uint32_t lineColor;  // 0xAARRGGBB
    float fogFar;
    float fogNear;
    float fogNearAdjust;
    float fogFarAdjust;
    uint32_t fogColor;  // red in bits 16-23, green 8-15, blue 0-7
    float float15, float16;
    uint16_t sortGroup;
    uint8_t depthWrite[3];
    uint8_t depthTest[3];
    uint32_t word24;
    float polygonOffsetFactor;
    float polygonOffsetUnits;
    uint8_t blendMode;
    uint8_t primitiveClamp;  // bits 3-5: the clamp mode new primitive units take
    KfStencilTestType stencilTest;
    KfStencilOpType stencilOp;
    uint32_t stencilMask;
    KfMaterialCallBack materialCallBack;
    float textureLODBias;
    uint64_t textureDisable;
    uint32_t shaderUserProfile;
    KfVectorQXGL reflect;
};
// A flat record, so a copy-on-write copy is one block copy (its callback is a native pointer).
static_assert(sizeof(QbAttribute) <= 160, "flat attribute record");

class QbMatrixStack : public ZvBase {
public:
    // `capacity` matrices from `heap`, or from the framework heap when it is null.
    QbMatrixStack(int capacity, ZvHeap* heap);
    ~QbMatrixStack() override;
    QbMatrixStack(const QbMatrixStack&) = delete;
    QbMatrixStack& operator=(const QbMatrixStack&) = delete;

    // The new top, a copy of the old one; null (code 82) when every slot is in use.
    KfMatrixQXGL* Push();
    // The new top; null (code 83) at depth 0.
    KfMatrixQXGL* Pop();
    KfMatrixQXGL* Top() const { return m_top; }
    int Depth() const { return m_depth; }

    ZvHeap* m_heap;
    KfMatrixQXGL* m_buffer;
    KfMatrixQXGL* m_top;
    int m_capacity;
    int m_depth;
};
