// The Kf context records, their setters and validity bits, and the render settings this
// platform does without.
#include "framework/kf_vorn/kf_context.h"

#include <cmath>
#include <cstdint>

namespace {

// A set bit means that the matching record is still what was last sent. The setters below write a
// record and clear its bit; KfValidateContext sets it again.
unsigned _kf_system_context = 0;
KfSystemParam _kf_system_param;
KfLightParam _kf_light_param;

// Clears the system bit alone, so a fog or texture change does not make the lights count as
// changed, and the reverse holds for LightChanged.
inline void Changed() { _kf_system_context &= ~unsigned(kKfContextSystem); }
inline void LightChanged() { _kf_system_context &= ~unsigned(kKfContextLight); }
// A system word set: the record no longer matches what was sent.
template <class T>
inline void Store(T& field, T value) {
    field = value;
    Changed();
}
inline bool IsSlot(KfLightSlot slot) { return slot >= 0 && slot < kKfLightSlots; }

// A colour channel as a byte: times 255 toward zero, low 8 bits; a value beyond the integers
// (or not a number) gives the processor's answer, 0x80000000, whose low byte is 0.
unsigned char ColorByte(float channel) {
    // 1.0 gives 255 and 0.5 gives 127. Nothing is clamped: 2.0 becomes 510, or 0x1FE, whose low
    // byte is 254.
    const float v = channel * 255.0f;
    // The range is tested first because C++ leaves the conversion of an out-of-range float
    // undefined; a NaN fails both comparisons and takes the same branch.
    const int32_t i = (v > -2147483648.0f && v < 2147483648.0f) ? static_cast<int32_t>(v) : INT32_MIN;
    return static_cast<unsigned char>(i & 0xFF);
}

}  // namespace

unsigned KfGetSystemContext() { return _kf_system_context; }
// Writing through this pointer does not clear the validity bit, so such a change has to be
// followed by KfInvalidateContext or KfFinishSystemContext.
KfSystemParam* KfGetSystemParam() { return &_kf_system_param; }
KfLightParam* KfGetLightParam() { return &_kf_light_param; }
void KfValidateContext(unsigned types) { _kf_system_context |= types; }
void KfInvalidateContext(unsigned types) { _kf_system_context &= ~types; }
void KfInvalidateAllContext() { _kf_system_context = 0; }
// Returns those of the asked bits that are set. With several types, nonzero means at least one is
// valid; compare with `types` to require all.
unsigned KfCheckContextValid(unsigned types) { return _kf_system_context & types; }

void KfInitContext() {
    _kf_system_context = 0;
    // Both records are zeroed first, so only the defaults that are not zero need setting below.
    _kf_system_param = {};
    _kf_light_param = {};
    KfSystemParam& p = _kf_system_param;
    p.fogColor = 0x00FFFFFF;
    p.zBufferMask[0] = p.zBufferMask[1] = 1;
    p.zBufferTest[0] = p.zBufferTest[1] = p.zBufferTest[2] = 1;
    p.fogStart = 0.0f;  // KfSetFogParam(0, 1000, 0, 0.5)
    p.fogEnd = 1000.0f;
    p.fogDensity = 0.0005f;
    p.reflect[1] = 1.0f;
}

// The finish functions only clear validity bits; the records keep their values.
void KfFinishLightContext() { LightChanged(); }
void KfFinishSystemContext() { Changed(); }
void KfFinishContext() {
    KfFinishLightContext();
    KfFinishSystemContext();
}

int KfInitSystem() {
    KfInitContext();
    return 1;
}
void KfFinishSystem() { KfFinishContext(); }

void KfSetTextureScroll(float u, float v) {
    for (auto& layer : _kf_system_param.scroll) {
        layer[0] = u;
        layer[1] = v;
    }
    Changed();
}

void KfSetTextureLayerScroll(int layer, float u, float v) {
    // A layer out of range changes neither the record nor its validity.
    if (layer < 0 || layer >= kKfScrollLayers) return;
    _kf_system_param.scroll[layer][0] = u;
    _kf_system_param.scroll[layer][1] = v;
    Changed();
}

void KfSetFogEnable() {
    // Enabling fog that is already on returns early and leaves the record valid, unlike the
    // setters built on Store.
    if (_kf_system_param.fogSwitch != 0) return;
    _kf_system_param.fogSwitch = 1;
    Changed();
}

void KfSetFogDisable() {
    if (_kf_system_param.fogSwitch == 0) return;
    _kf_system_param.fogSwitch = 0;
    Changed();
}

// The fog runs from A to B = |a| to |b|; c and d are the fog amounts there, so the density is
// their slope and the start and end lie where the amounts would reach 0. Without a slope (no
// span, or equal amounts) the range is kept as given with density 1.
void KfSetFogParam(float a, float b, float c, float d) {
    const float A = std::fabs(a), B = std::fabs(b);
    const float span = B - A;
    KfSystemParam& p = _kf_system_param;
    // A range with B below A also counts as having no span: 300 to 100 keeps start 300 and end 100
    // with density 1.
    const float s = span > 0.0f ? (d - c) / span : 0.0f;
    if (s != 0.0f && std::isfinite(s)) {
        // For a = -100, b = 300, c = 0, d = 0.5 the span is 200, the density 0.0025, the start 100
        // and the end 100 + 200 = 300. The test above keeps a zero slope out of these divisions.
        p.fogDensity = s;
        p.fogStart = A - c / s;
        p.fogEnd = A + d / s;
    } else {
        p.fogStart = A;
        p.fogEnd = B;
        p.fogDensity = 1.0f;
    }
    Changed();
}

void KfSetFogColorRGB(unsigned char r, unsigned char g, unsigned char b) {
    // Packed as 0x00RRGGBB: (255, 128, 0) is stored as 0x00FF8000.
    _kf_system_param.fogColor = unsigned(r) << 16 | unsigned(g) << 8 | unsigned(b);
    Changed();
}

void KfSetFogColor(const KfColorQXGL* color) {
    KfSetFogColorRGB(ColorByte(color->r), ColorByte(color->g), ColorByte(color->b));
}

void KfSetZBufferMask(KfStoreType type, unsigned flag) {
    if (type < 0 || type >= kKfStoreTypes) return;
    // Stored inverted: a flag of 0 stores 1 and any other flag stores 0. KfSetZBufferMaskAll does
    // the same, while KfSetZBufferTestAll keeps the sense of its flags.
    _kf_system_param.zBufferMask[type] = flag == 0 ? 1 : 0;
    Changed();
}

void KfSetZBufferMaskAll(unsigned a, unsigned b, unsigned c) {
    unsigned* m = _kf_system_param.zBufferMask;
    m[0] = a == 0, m[1] = b == 0, m[2] = c == 0;
    Changed();
}

void KfSetZBufferTestAll(unsigned a, unsigned b, unsigned c) {
    unsigned* t = _kf_system_param.zBufferTest;
    t[0] = a != 0, t[1] = b != 0, t[2] = c != 0;
    Changed();
}

void KfSetStencilTestType(KfStencilTestType type) { Store(_kf_system_param.stencilTest, type); }
void KfSetStencilOpType(KfStencilOpType type) { Store(_kf_system_param.stencilOp, type); }
void KfSetStencilMask(unsigned mask) { Store(_kf_system_param.stencilMask, mask); }
void KfSetMaterialCallBack(KfMaterialCallBack callback) { Store(_kf_system_param.materialCallBack, callback); }
void KfSetTextureLODBias(float bias) { Store(_kf_system_param.lodBias, bias); }

void KfSetTextureDisable(unsigned long long bits) {
    _kf_system_param.textureDisable[0] = 0;
    // Only bits 40 to 55 of the argument survive: bit 40 ends up as 0x100 in this word, while bit
    // 32 is masked away.
    _kf_system_param.textureDisable[1] = static_cast<unsigned>(bits >> 32) & 0x00FFFF00u;
    Changed();
}

void KfSetShaderUserProfile(unsigned profile) {
    // Only the low four bits count, so 0x12 selects profile 2.
    _kf_system_param.userProfile = profile & 0xF;
    Changed();
}

void KfSetUser4ReflectVector(const KfVectorQXGL* v) {
    float* r = _kf_system_param.reflect;
    r[0] = v->x, r[1] = v->y, r[2] = v->z;
    Changed();
}

void KfSetLight(KfLightSlot slot, const KfLightHandle* h) {
    // The slot is checked before the handle is read, so a bad slot never touches `h`.
    if (!IsSlot(slot)) return;
    _kf_light_param.light[slot] = h->light;
    LightChanged();
}

void KfSetLightSwitch(KfLightSlot slot, unsigned on) {
    if (!IsSlot(slot)) return;
    // Kept as given, not reduced to 0 or 1, and KfGetLightSwitch returns the same value.
    _kf_light_param.on[slot] = on;
    LightChanged();
}

// A slot out of range reads as 0, the same answer as a light that is off.
unsigned KfGetLightSwitch(KfLightSlot slot) { return IsSlot(slot) ? _kf_light_param.on[slot] : 0; }

// From here on the setters ignore their arguments and leave the validity bits alone, so calling
// them never marks a record as changed.
void KfSetAlphaThreshold(unsigned) {}
void KfSetColorMask(unsigned) {}
void KfSetAlphaMask(unsigned) {}
void KfSetColorMaskRGBA(unsigned, unsigned, unsigned, unsigned) {}
void KfSetFrameBufferMask(unsigned) {}
void KfSetEdgeAntialias(unsigned) {}
void KfSetDrawControlMode(unsigned) {}
void KfSetForceDrawControl(unsigned) {}
void KfSetPrimitiveSize(float) {}
void KfEnableViewClipping() {}
void KfDisableViewClipping() {}
void KfSetViewClipping(unsigned) {}
// A constant answer, whatever KfSetViewClipping or KfDisableViewClipping was called with;
// KfGetFragmentPhong likewise stays at 0.
unsigned KfGetViewClipping() { return 1; }
void KfEnableFragmentPhong() {}
void KfDisableFragmentPhong() {}
void KfSetFragmentPhong(unsigned) {}
unsigned KfGetFragmentPhong() { return 0; }
