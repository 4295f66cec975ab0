// Attribute set-ups into GL, QX and framework state, and the model matrix stack.
#include "renderer/qb_attribute.h"

#include <GL/gl.h>

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/zv_heap.h"
#include "qxlib/DrawPrim/qxprim.h"
#include "qxlib/Material/qxmaterial.h"
#include "renderer/qb_notify.h"
#include "renderer/qb_qxobject.h"
#include "renderer/qb_system.h"

namespace {

// The draw type's low bits in the translucent phase.
constexpr uint32_t kPhaseMask = 0x7;
constexpr uint32_t kPhaseTranslucent = 2;
constexpr uint64_t kDrawFlagBlend = 1ull << 25;
constexpr uint64_t kDrawFlagDepthOffHigh = 1ull << (32 + 26);

// The draw type is read at the moment of the call, so it must already hold the current phase when
// _setupBufferMode runs. Only its low three bits count: 0xA & 7 is 2, translucent, while 3 is not.
bool Translucent() { return (QbQxObjectGetDrawType() & kPhaseMask) == kPhaseTranslucent; }

}  // namespace

// color gets no value here. control starts at 0, so _setupControlModel reads no colour until a
// diffuse, ambient or alpha bit is set; fill color before setting one of those.
QbAttribute::QbAttribute()
    : control(0),
      word6(0),
      word7(0),
      lineWidth(0.5f),
      lineColor(0xFFFFFFFF),
      fogFar(-65536.0f),
      fogNear(-1.0f),
      fogNearAdjust(0.0f),
      fogFarAdjust(0.0f),
      fogColor(0xFFFFFFFF),
      float15(0.5f),
      float16(1.0f),
      sortGroup(kQbSortGroupMid),
      depthWrite{0, 0, 1},
      depthTest{1, 1, 1},
      polygonOffsetFactor(0.0f),
      polygonOffsetUnits(0.0f),
      blendMode(3),
      primitiveClamp(0),
      stencilTest(0),
      stencilOp(0),
      stencilMask(0),
      materialCallBack(nullptr),
      textureLODBias(0.0f),
      textureDisable(0),
      shaderUserProfile(0),
      reflect{0.0f, 1.0f, 0.0f, 0.0f} {}

// The context's flag and the framework's fog state are changed together so that they agree. The
// top byte of fogColor is dropped: 0x00FF8040 goes out as red 255, green 128, blue 64.
void QbAttribute::_setupFogMode() const {
    if (control & kQbAttrFog) {
        _qbSystemGetContext()->fogEnabled = 1;
        KfSetFogEnable();
        KfSetFogColorRGB(uint8_t(fogColor >> 16), uint8_t(fogColor >> 8), uint8_t(fogColor));
        KfSetFogParam(fogNear, fogFar, fogNearAdjust, fogFarAdjust);
    } else {
        _qbSystemGetContext()->fogEnabled = 0;
        KfSetFogDisable();
    }
}

// For the QX primitives only the third entry of each array counts, and only in the translucent
// phase: a nonzero depthWrite[2] turns depth writes off and a zero depthTest[2] lets every pixel
// pass. In other phases they write and test with GL_LEQUAL. With the constructor's values a
// translucent primitive is tested but not written.
void QbAttribute::_setupBufferMode() const {
    KfSetZBufferMaskAll(depthWrite[0], depthWrite[1], depthWrite[2]);
    KfSetZBufferTestAll(depthTest[0], depthTest[1], depthTest[2]);
    const bool translucent = Translucent();
    const bool writesOff = translucent && depthWrite[2] != 0;
    const int32_t mask = writesOff ? GL_FALSE : GL_TRUE;
    const uint32_t func = translucent && depthTest[2] == 0 ? GL_ALWAYS : GL_LEQUAL;
    qxSetPrimitive2DDepthMaskGL(mask);
    qxSetPrimitive3DDepthMaskGL(mask);
    qxSetPrimitive2DDepthFuncGL(func);
    qxSetPrimitive3DDepthFuncGL(func);
    // Enabled even for 0, 0, which shifts nothing, so each set-up replaces the offset of the entry
    // before it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(polygonOffsetFactor, polygonOffsetUnits);
    // This bit lies in the part that kQbAttrDrawFlagKeep preserves, so the control set-up may run
    // before or after.
    QbQxObjectSetDrawFlag(~kDrawFlagDepthOffHigh, writesOff ? kDrawFlagDepthOffHigh : 0);
}

void QbAttribute::_setupStencil() const {
    KfSetStencilTestType(stencilTest);
    KfSetStencilOpType(stencilOp);
    KfSetStencilMask(stencilMask);
}

void QbAttribute::_setupMaterialCallBack() const { KfSetMaterialCallBack(materialCallBack); }
void QbAttribute::_setupTextureLODBias() const { KfSetTextureLODBias(textureLODBias); }
void QbAttribute::_setupTextureDisable() const { KfSetTextureDisable(textureDisable); }
void QbAttribute::_setupShaderUserProfile() const { KfSetShaderUserProfile(shaderUserProfile); }
void QbAttribute::_setupUser4ReflectVector() const { KfSetUser4ReflectVector(&reflect); }

// Run this after _setupControlModel, whose keep mask clears bit 25, the flag set here. With the
// control bit clear only that flag is dropped, and no blend mode is sent.
void QbAttribute::_setupBlendModeModel() const {
    if (control & kQbAttrBlendModel) {
        QbQxObjectSetDrawFlag(~kDrawFlagBlend, kDrawFlagBlend);
        qxSetMaterialControlBlendMode(blendMode == 4 ? 1 : blendMode == 5 ? 2 : 0);
    } else {
        QbQxObjectSetDrawFlag(~kDrawFlagBlend, 0);
    }
}

// Primitives ignore kQbAttrBlendModel and know two cases: mode 4 gives 0, and any other mode, the
// default 3 and the model path's 5 included, gives 1.
void QbAttribute::_setupBlendModePrimitive() const { qxSetPrimitiveBlend(blendMode == 4 ? 0 : 1); }

void QbAttribute::_setupParameterPrimitive() const { glLineWidth(lineWidth); }

// Gathers the draw flags as two 32-bit halves and hands them over in one call at the end. Diffuse
// 1 with alpha, for example, gives low 0x100000 + 0x800000 = 0x900000 before the lights are added.
void QbAttribute::_setupControlModel() const {
    uint32_t low = 0, high = 0;
    const uint32_t c = control;
    if (c & (kQbAttrDiffuse1 | kQbAttrDiffuse2 | kQbAttrAmbientBlack | kQbAttrAmbient1 | kQbAttrAmbient2)) {
        if (c & (kQbAttrDiffuse1 | kQbAttrDiffuse2)) {
            // Diffuse and ambient share color[0..2], and bit 1 wins when both bits of a pair are
            // set.
            qxSetMaterialControlDiffuse((c & kQbAttrDiffuse1) ? 1 : 2, color[0], color[1], color[2]);
            low += 0x100000;
        }
        if (c & (kQbAttrAmbient1 | kQbAttrAmbient2)) {
            qxSetMaterialControlAmbient((c & kQbAttrAmbient1) ? 1 : 2, color[0], color[1], color[2]);
            low += 0x200000;
        }
        if (c & kQbAttrAmbientBlack) {
            qxSetMaterialControlAmbient(1, 0.0f, 0.0f, 0.0f);
            low += 0x200000;
        }
    }
    if (c & kQbAttrAlpha) {
        qxSetMaterialControlAlpha(3, color[3]);
        low += 0x800000;
    }
    if (c & kQbAttrDrawFlag80) low += 0x80;
    if (!(c & kQbAttrNoFragmentLights)) {
        const uint64_t lights = QbQxGetShaderFragmentLightFlag();
        low += uint32_t(lights);
        high += uint32_t(lights >> 32);
    }
    if (c & kQbAttrDrawFlag400) low += 0x400;
    if (c & kQbAttrDrawFlag20) low += 0x20;
    if (c & kQbAttrDrawFlag20000000) low += 0x20000000;
    if (c & kQbAttrDrawFlag40000000) low += 0x40000000;
    if (c & kQbAttrDrawFlagCC0) {
        low += 0xCC0;
        high += 1;
    }
    if (c & kQbAttrDrawFlagHigh1) high += 1;
    QbQxObjectSetDrawFlag(kQbAttrDrawFlagKeep, uint64_t(high) << 32 | low);
}

// ---- matrix stack ---------------------------------------------------------------------------

QbMatrixStack::QbMatrixStack(int capacity, ZvHeap* heap)
    : m_heap(heap), m_buffer(nullptr), m_top(nullptr), m_capacity(0), m_depth(0) {
    if (capacity > 0) {
        const unsigned bytes = unsigned(capacity) * sizeof(KfMatrixQXGL);
        m_buffer = static_cast<KfMatrixQXGL*>(heap ? heap->Alloc(bytes, 0) : ZvHeapAlloc(bytes, 0));
    }
    // A capacity of 0 or less, or a failed allocation, leaves m_top null and m_capacity 0, so Push
    // and Pop then report their codes and return null.
    if (!m_buffer) return;
    m_capacity = capacity;
    KfUnitMatrix(m_buffer);
    m_top = m_buffer;
}

QbMatrixStack::~QbMatrixStack() {
    if (m_buffer) {
        // The buffer must go back to the heap it came from, by the same null test as in the
        // constructor.
        if (m_heap)
            m_heap->Free(m_buffer, 0);
        else
            ZvHeapFree(m_buffer, 0);
    }
}

KfMatrixQXGL* QbMatrixStack::Push() {
    // m_depth is the index of the top, and the first slot holds the unit matrix, so a capacity of
    // 4 allows three pushes.
    if (!m_top || m_depth + 1 >= m_capacity) return QbNotify(3, 82), nullptr;
    m_top[1] = m_top[0];
    ++m_top;
    ++m_depth;
    return m_top;
}

// The popped matrix stays in its slot until the next Push overwrites it, so a pointer to it is
// good only until then.
KfMatrixQXGL* QbMatrixStack::Pop() {
    if (m_depth == 0) return QbNotify(3, 83), nullptr;
    --m_top;
    --m_depth;
    return m_top;
}
