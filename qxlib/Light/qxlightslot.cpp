// The eight light slots, the global ambient colour and the light view matrix, with the slot
// setters.
#include "qxlib/Light/qxlight.h"

// The setters below only store values here; nothing reaches GL until qxPutLightSettings reads the
// slots, so a change takes effect at the next put. That function also writes back: it clears the
// on switch of a slot that exceeds the limit for its class.
QXS_LIGHTSTATE qxgLight;
// Starts as the identity, so it is usable before qxInitLight. qxPutLightSettings loads it as the
// modelview matrix before it sends the lights.
QXS_MATRIX qxgLightMtx = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

namespace {

// Large but finite: even its square, 1e24, still fits a float.
constexpr float kQxLightFar = 1e12f;  // ranges and fall-offs that never end

// The slot, or null for an index outside 0..7.
inline QXS_LIGHTSLOT* Slot(int slot) {
    return (slot >= 0 && slot < kQxLightSlotMax) ? &qxgLight.slot[slot] : nullptr;
}

// Leaves d[3] alone, so setting a colour does not disturb its alpha.
inline void Set3(float* d, float r, float g, float b) {
    d[0] = r;
    d[1] = g;
    d[2] = b;
}

}  // namespace

void qxInitLight() {
    Set3(qxgLight.ambient, 0.2f, 0.2f, 0.2f);
    qxgLight.ambient[3] = 1.0f;
    for (QXS_LIGHTSLOT& s : qxgLight.slot) {
        // Clears the slot first, switch included, so only defaults other than zero need setting
        // below.
        s = {};
        s.type = kQxLightParallel;
        s.intensity = 1.0f;
        s.ambient[3] = 1.0f;
        for (int i = 0; i < 4; ++i) s.diffuse[i] = s.specular[i] = 1.0f;
        s.direction = {0.0f, 0.0f, -1.0f};
        // A w of 1 makes GL treat the position as a point; 0 would make it a direction.
        s.position[3] = 1.0f;
        // Angles count 65536 to a full turn, so 0x4000 is 90 degrees.
        s.innerAngle = s.outerAngle = 0x4000;
        s.rangeNear = s.rangeFar = kQxLightFar;
        s.fallOffStart = s.fallOffEnd = kQxLightFar;
        // With the linear and quadratic terms at zero, this gives a factor of 1 at every distance.
        s.constantAttenuation = 1.0f;
    }
    qxMakeUnitMatrix(&qxgLightMtx);
    // Every slot is off: nothing is counted until the next qxPutLightSettings.
    qxgNumParallelLight = qxgNumPointLight = qxgNumSpotLight = 0;
}

// Any nonzero value counts as on. An invalid slot is ignored without notice, here and in the other
// slot setters.
void qxSetLightSwitch(int slot, int32_t on) {
    if (QXS_LIGHTSLOT* s = Slot(slot)) s->on = on;
}

void qxSetLightType(int slot, uint32_t type) {
    if (QXS_LIGHTSLOT* s = Slot(slot)) s->type = type;
}

void qxSetAmbientColor(float r, float g, float b) { Set3(qxgLight.ambient, r, g, b); }

void qxSetLightAmbientGL(int slot, float r, float g, float b) {
    if (QXS_LIGHTSLOT* s = Slot(slot)) Set3(s->ambient, r, g, b);
}

// Overwrites both colours, so a separate specular colour has to be set after this call. Ambient is
// not changed.
void qxSetLightColor(int slot, float r, float g, float b) {
    if (QXS_LIGHTSLOT* s = Slot(slot)) {
        Set3(s->diffuse, r, g, b);
        Set3(s->specular, r, g, b);
    }
}

void qxSetLightDiffuseGL(int slot, float r, float g, float b) {
    if (QXS_LIGHTSLOT* s = Slot(slot)) Set3(s->diffuse, r, g, b);
}

void qxSetLightSpecularGL(int slot, float r, float g, float b) {
    if (QXS_LIGHTSLOT* s = Slot(slot)) Set3(s->specular, r, g, b);
}

void qxSetLightAlpha(int slot, float alpha) {
    if (QXS_LIGHTSLOT* s = Slot(slot)) s->diffuse[3] = alpha;
}

// Stored apart from the colours and multiplied into their red, green and blue only when the slot
// is put.
void qxSetLightIntensity(int slot, float value) {
    if (QXS_LIGHTSLOT* s = Slot(slot)) s->intensity = value;
}

void qxSetLightDirection(int slot, float x, float y, float z) {
    if (QXS_LIGHTSLOT* s = Slot(slot)) s->direction = {x, y, z};
}

void qxSetLightPosition(int slot, float x, float y, float z) {
    if (QXS_LIGHTSLOT* s = Slot(slot)) {
        Set3(s->position, x, y, z);
        s->position[3] = 1.0f;
    }
}

// The direction towards the target is worked out when the slot is put, so position and target may
// be set in either order.
void qxSetLightTarget(int slot, float x, float y, float z) {
    if (QXS_LIGHTSLOT* s = Slot(slot)) s->target = {x, y, z};
}

// Stores the angles and also turns them into a direction at once; the put reads only the
// direction, so the later of this call and qxSetLightDirection wins. With all angles 0 each order
// gives (0, 0, -1). Under order 4 the z angle does not affect the direction.
void qxSetLightRotation(int slot, int32_t order, int32_t x, int32_t y, int32_t z) {
    QXS_LIGHTSLOT* s = Slot(slot);
    if (!s) return;
    s->order = order;
    s->rotation[0] = x;
    s->rotation[1] = y;
    s->rotation[2] = z;
    float sa, ca, sb, cb, sc, cc;
    qxSinCos(x, &sa, &ca);
    qxSinCos(y, &sb, &cb);
    qxSinCos(z, &sc, &cc);
    // The light's -z axis turned by the angles in the order's sequence.
    if (order == 1)
        s->direction = {-cb * sc * sa - sb * ca, cc * sa, sb * sc * sa - cb * ca};
    else if (order == 4)
        s->direction = {-sb * ca, sa, -cb * ca};
    else
        s->direction = {-cc * sb * ca - sc * sa, -sc * sb * ca + cc * sa, -cb * ca};
}

void qxSetLightAngle(int slot, int32_t inner, int32_t outer) {
    QXS_LIGHTSLOT* s = Slot(slot);
    if (!s) return;
    s->innerAngle = inner;
    s->outerAngle = outer;
    s->spotExponent = 0.0f;
    // GL wants degrees from the cone's axis: an outer angle of 0x2000 gives 8192 * 360 / 65536 =
    // 45. This and the zero exponent replace whatever qxSetLightSpotEffectGL stored.
    s->spotCutoff = static_cast<float>(outer) * 360.0f / 65536.0f;
}

void qxSetLightFallOff(int slot, float start, float end) {
    QXS_LIGHTSLOT* s = Slot(slot);
    if (!s) return;
    s->fallOffStart = start;
    s->fallOffEnd = end;
    s->constantAttenuation = 1.0f;
    s->linearAttenuation = 0.0f;
    // Halves the light at the start distance: a start of 10 gives 0.01, and at distance 10 the
    // factor is 1 / (1 + 0.01 * 100) = 0.5. A start near zero, negative or NaN takes the constant
    // instead of dividing. All three terms replace those from qxSetLightAttenuationGL.
    s->quadraticAttenuation = start > 1e-12f ? 1.0f / (start * start) : kQxLightFar;
}

void qxSetLightRange(int slot, float nearRange, float farRange) {
    if (QXS_LIGHTSLOT* s = Slot(slot)) {
        s->rangeNear = nearRange;
        s->rangeFar = farRange;
    }
}

void qxSetLightSpotEffectGL(int slot, float exponent, float cutoff) {
    if (QXS_LIGHTSLOT* s = Slot(slot)) {
        s->spotExponent = exponent;
        s->spotCutoff = cutoff;
    }
}

void qxSetLightAttenuationGL(int slot, float constant, float linear, float quadratic) {
    if (QXS_LIGHTSLOT* s = Slot(slot)) {
        s->constantAttenuation = constant;
        s->linearAttenuation = linear;
        s->quadraticAttenuation = quadratic;
    }
}

void qxSetLightMatrix(const QXS_MATRIX* matrix) {
    if (matrix)
        qxCopyMatrix(&qxgLightMtx, matrix);
    else
        qxMakeUnitMatrix(&qxgLightMtx);
}
