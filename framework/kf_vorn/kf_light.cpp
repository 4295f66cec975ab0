// Kf light handles and the light record builders.
#include "framework/kf_vorn/kf_light.h"

#include "framework/kf_vorn/kf_notify.h"

namespace {

constexpr int kKfNotifyBadLightData = 12;

// Pairs a type number of the handle layer with the code kept in the low byte of the record's type
// word.
struct KflTypeCode {
    KfLightType type;
    uint32_t code;
};
// No type or code occurs twice, so a listed type survives the round trip: type 7 is stored as code
// 18 and read back as 7. The light context builds QX lights from codes 1 to 4 and 7 only; 5, 6 and
// 18 leave the QX slot's settings as they were.
const KflTypeCode kKflTypeCodes[] = {{1, 5}, {2, 6}, {3, 1}, {4, 2}, {7, 18}, {9, 3}, {10, 4}, {11, 7}};

inline void Set4(float* d, float a, float b, float c, float e) {
    d[0] = a;
    d[1] = b;
    d[2] = c;
    d[3] = e;
}
inline void SetColor(float* d, const KfColorQXGL* c) { Set4(d, c->r, c->g, c->b, c->a); }
inline void GetColor(KfColorQXGL* out, const float* s) { *out = {s[0], s[1], s[2], s[3]}; }
// The fourth word is forced to 1 whatever the caller's vector holds there.
inline void SetPoint(float* d, const KfVectorQXGL* v) { Set4(d, v->x, v->y, v->z, 1.0f); }
inline void GetPoint(KfVectorQXGL* out, const float* s) { *out = {s[0], s[1], s[2], 1.0f}; }

// The words every builder writes alike: specular, intensity 0 and ranges (near^2, far^2,
// near, far).
void SetTail(KfLightQXGL* l, float sr, float sg, float sb, float sa, float nearRange, float farRange) {
    Set4(l->specular, sr, sg, sb, sa);
    l->intensity = 0.0f;
    // The squares must agree with the plain ranges beside them, so all four are written together:
    // near 2 and far 10 give 4 and 100.
    l->rangeNearSquared = nearRange * nearRange;
    l->rangeFarSquared = farRange * farRange;
    l->rangeNear = nearRange;
    l->rangeFar = farRange;
}

// A light along (dx, dy, dz), stored negated, of colour (r, g, b, a), without specular.
KfLightQXGL Directed(float dx, float dy, float dz, float r, float g, float b, float a) {
    // Clearing first leaves the type code, target and angles at 0; a caller that needs a type code
    // sets it afterwards.
    KfLightQXGL l = {};
    Set4(l.vector, -dx, -dy, -dz, 1.0f);
    Set4(l.color, r, g, b, a);
    SetTail(&l, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    return l;
}

}  // namespace

// Init and destroy both just zero the record, including the owner's upper 24 type bits. The record
// holds no pointers, so there is nothing to release.
void KflInitLightHandle(KfLightHandle* h) { h->light = {}; }
void KflDestroyLightHandle(KfLightHandle* h) { h->light = {}; }

int KflCreateLightHandle(KfLightHandle* h, const KfLightQXGL* src) {
    // The whole type word is copied, the owner's upper 24 bits with it.
    h->light = src ? *src : KfLightQXGL{};
    return 1;
}

// The handle is left untouched, so after a 0 it still holds its earlier contents.
int KflCreateLightChunkHandle(KfLightHandle*, void*) {
    KfNotify(3, kKfNotifyBadLightData);
    return 0;
}

// Replaces only the low byte: a type word of 0x1205 given type 11 becomes 0x1207. A type missing
// from the table clears the byte to 0.
void KflSetLightType(KfLightHandle* h, KfLightType type) {
    uint32_t code = 0;
    for (const KflTypeCode& c : kKflTypeCodes)
        if (c.type == type) code = c.code;
    h->light.type = (h->light.type & ~kKfLightCodeMask) | code;
}

// Returns 0 both for a cleared code and for a code that is not in the table.
KfLightType KflGetLightType(const KfLightHandle* h) {
    const uint32_t code = h->light.type & kKfLightCodeMask;
    for (const KflTypeCode& c : kKflTypeCodes)
        if (c.code == code) return c.type;
    return 0;
}

// Ambient, emission and diffuse share one colour field, so the last of these three setters wins
// and all three getters return its value.
void KflSetLightAmbientColor(KfLightHandle* h, const KfColorQXGL* c) { SetColor(h->light.color, c); }
void KflSetLightEmissionColor(KfLightHandle* h, const KfColorQXGL* c) { SetColor(h->light.color, c); }
void KflSetLightDiffuseColor(KfLightHandle* h, const KfColorQXGL* c) { SetColor(h->light.color, c); }
void KflGetLightAmbientColor(KfColorQXGL* out, const KfLightHandle* h) { GetColor(out, h->light.color); }
void KflGetLightEmissionColor(KfColorQXGL* out, const KfLightHandle* h) { GetColor(out, h->light.color); }
void KflGetLightDiffuseColor(KfColorQXGL* out, const KfLightHandle* h) { GetColor(out, h->light.color); }
void KflSetLightSpecularColor(KfLightHandle* h, const KfColorQXGL* c) { SetColor(h->light.specular, c); }
void KflGetLightSpecularColor(KfColorQXGL* out, const KfLightHandle* h) { GetColor(out, h->light.specular); }

// Direction and position share the same four words. The light context hands a parallel light's
// stored, negated direction to QX after normalizing it, without negating it again.
void KflSetLightVector(KfLightHandle* h, const KfVectorQXGL* v) { Set4(h->light.vector, -v->x, -v->y, -v->z, 1.0f); }
void KflGetLightVector(KfVectorQXGL* out, const KfLightHandle* h) {
    const float* s = h->light.vector;
    *out = {-s[0], -s[1], -s[2], 1.0f};
}
// Overwrites any direction set before. A position (1, 2, 3) read through KflGetLightVector would
// come out as (-1, -2, -3), so the accessor must suit the light's type.
void KflSetLightPosition(KfLightHandle* h, const KfVectorQXGL* v) { SetPoint(h->light.vector, v); }
void KflGetLightPosition(KfVectorQXGL* out, const KfLightHandle* h) { GetPoint(out, h->light.vector); }
// The target has its own field, which the light context reads only for target spots (code 7).
void KflSetLightTarget(KfLightHandle* h, const KfVectorQXGL* v) { SetPoint(h->light.target, v); }
void KflGetLightTarget(KfVectorQXGL* out, const KfLightHandle* h) { GetPoint(out, h->light.target); }

void KflSetLightRange(KfLightHandle* h, float nearRange, float farRange) {
    KfLightQXGL& l = h->light;
    l.rangeNearSquared = nearRange * nearRange;
    l.rangeFarSquared = farRange * farRange;
    l.rangeNear = nearRange;
    l.rangeFar = farRange;
}
// Goes through KflSetLightRange with the stored far value, so the squared words stay in step.
void KflSetLightRangeNear(KfLightHandle* h, float nearRange) { KflSetLightRange(h, nearRange, h->light.rangeFar); }
void KflSetLightRangeFar(KfLightHandle* h, float farRange) { KflSetLightRange(h, h->light.rangeNear, farRange); }
float KflGetLightRangeNear(const KfLightHandle* h) { return h->light.rangeNear; }
float KflGetLightRangeFar(const KfLightHandle* h) { return h->light.rangeFar; }

void KflSetLightInnerAngle(KfLightHandle* h, int angle) { h->light.innerAngle = angle; }
void KflSetLightOuterAngle(KfLightHandle* h, int angle) { h->light.outerAngle = angle; }
int KflGetLightInnerAngle(const KfLightHandle* h) { return h->light.innerAngle; }
int KflGetLightOuterAngle(const KfLightHandle* h) { return h->light.outerAngle; }
void KflSetLightIntensity(KfLightHandle* h, float value) { h->light.intensity = value; }
float KflGetLightIntensity(const KfLightHandle* h) { return h->light.intensity; }

// The type code stays 0: the light context recognises ambient lights by slots 1 and 2 and reads
// just their first three colour words.
KfLightQXGL KflSetLightAmbientMacro(float r, float g, float b, float a) {
    KfLightQXGL l = Directed(0.0f, 0.0f, 0.0f, r, g, b, a);
    l.vector[0] = l.vector[1] = l.vector[2] = 0.0f;  // (0, 0, 0, 1), not negative zeros
    return l;
}

KfLightQXGL KflSetLightEmmisionMacro(float r, float g, float b, float a) { return KflSetLightAmbientMacro(r, g, b, a); }

KfLightQXGL KflSetLightParallelMacro(float dx, float dy, float dz, float r, float g, float b, float a, float sr,
                                     float sg, float sb, float sa) {
    KfLightQXGL l = Directed(dx, dy, dz, r, g, b, a);
    l.type = kKfLightCodeParallel;
    // Has to follow Directed, which writes zeros into the specular words.
    Set4(l.specular, sr, sg, sb, sa);
    return l;
}

KfLightQXGL KflSetLightPointMacro(float x, float y, float z, float nearRange, float farRange, float r, float g,
                                  float b, float a, float sr, float sg, float sb, float sa) {
    KfLightQXGL l = {};
    l.type = kKfLightCodePoint;
    // A position is stored as given, not negated, which is why this builder does not start from
    // Directed.
    Set4(l.vector, x, y, z, 1.0f);
    Set4(l.color, r, g, b, a);
    SetTail(&l, sr, sg, sb, sa, nearRange, farRange);
    return l;
}

// Alpha is fixed at 1 and the type code stays 0, a code for which the light context sets up no QX
// light.
KfLightQXGL KflSetLightSkyMacro(float dx, float dy, float dz, float r, float g, float b) {
    return Directed(dx, dy, dz, r, g, b, 1.0f);
}
