// Lights, light packs and light motions over the framework's light handles.
#include "renderer/qb_light.h"

#include <cmath>
#include <cstring>
#include <new>

#include "framework/kf_vorn/kf_vector.h"
#include "arena/zv_arena.h"
#include "framework/zv_heap.h"
#include "qxlib/Light/qxlight.h"
#include "qxlib/Math/qxmath.h"
#include "qxlib/Node/qxmotion.h"

namespace {

// Keeps a light's parameters in a framework light handle and loads packs of such lights into the
// numbered light slots. The SetLight methods fill a zeroed record and rebuild the handle from it
// through Build, while the single-value setters change the handle in place. ExecMotion evaluates a
// light motion at its current frame and feeds the result through those same SetLight methods. A
// pack needs _setLight and then _updateLightSlot before _setup or _setupLightMask, because both
// read the slot numbers assigned there.
constexpr unsigned kMotionScratchBytes = 176;

// Record kinds handed to the light layer.
constexpr uint32_t kKindAmbient = 0, kKindParallel = 1, kKindPoint = 2, kKindPseudoPoint = 18, kKindTargetSpot = 7;

// A NaN fails the first comparison and becomes 0. NonNegative below differs: a NaN is not less
// than 0, so it passes through.
float Clamp01(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }
float NonNegative(float v) { return v < 0.0f ? 0.0f : v; }

KfColorQXGL Clamped(float r, float g, float b, float a) { return {Clamp01(r), Clamp01(g), Clamp01(b), Clamp01(a)}; }

KfLightQXGL Record(uint32_t kind, const KfColorQXGL* colour) {
    KfLightQXGL r;
    // Fields a kind does not fill stay 0; a light built without a specular colour therefore has a
    // black one.
    std::memset(&r, 0, sizeof r);
    r.type = kind;
    r.vector[3] = 1.0f;
    r.color[0] = colour->r;
    r.color[1] = colour->g;
    r.color[2] = colour->b;
    r.color[3] = colour->a;
    r.intensity = 1.0f;
    r.rangeFar = 1.0f;  // the ambient and parallel records' last word
    return r;
}

void Put3(float* out, const KfVectorQXGL* v) {
    out[0] = v->x;
    out[1] = v->y;
    out[2] = v->z;
}

void PutSpecular(KfLightQXGL* r, const KfColorQXGL* s) {
    r->specular[0] = s->r;
    r->specular[1] = s->g;
    r->specular[2] = s->b;
    r->specular[3] = s->a;
}

void PutPointRange(KfLightQXGL* r, float nearRange, float farRange) {
    r->rangeNearSquared = nearRange * nearRange;
    r->rangeFarSquared = farRange * farRange;
    r->rangeNear = nearRange;
    r->rangeFar = farRange;
}

// The light layer type of each renderer kind (0: none given).
KfLightType LayerType(QbLightType t) {
    switch (t) {
        case kQbLightParallel:
        case kQbLightParallelSpecular: return 3;
        case kQbLightPoint:
        case kQbLightPointSpecular: return 4;
        case kQbLightPseudoPoint: return 7;
        case kQbLightTargetSpot: return 11;
        default: return 0;
    }
}

// Relies on the enum keeping the kinds that take a numbered slot between these two values. A new
// kind placed outside them would get no slot from _updateLightSlot.
bool HasSlot(QbLightType t) { return t >= kQbLightParallel && t <= kQbLightTargetSpot; }

KfVectorQXGL Vec(const QXS_VECTOR& v) { return {v.x, v.y, v.z, 1.0f}; }
KfColorQXGL Col(const float* c) { return {c[0], c[1], c[2], c[3]}; }

// The direction a rotation-parallel light shines, by its rotation order.
KfVectorQXGL RotationDirection(int32_t order, const int32_t* angle) {
    float sx, cx, sy, cy, sz, cz;
    qxSinCos(angle[0], &sx, &cx);
    qxSinCos(angle[1], &sy, &cy);
    qxSinCos(angle[2], &sz, &cz);
    KfVectorQXGL d;
    // Each form is the +Z axis turned by the three angles: order 1 turns about X, then Z, then Y;
    // the last form about X, then Y, then Z. In order 4 the Z turn comes first and leaves +Z where
    // it is, so sz and cz drop out. All angles at 0 give (0, 0, 1) in each form.
    if (order == 1)
        d = {cy * sz * sx + sy * cx, -cz * sx, cy * cx - sy * sz * sx, 0.0f};
    else if (order == 4)
        d = {sy * cx, -sx, cy * cx, 0.0f};
    else
        d = {cz * sy * cx + sz * sx, sz * sy * cx - cz * sx, cy * cx, 0.0f};
    KfNormalizeVector(&d, &d);
    return d;
}

}  // namespace

int _qbLightSystemOpenLibrary() {
    // Starts with the ambient slot and the numbered slots switched off, so nothing is lit until a
    // pack is set up.
    for (KfLightSlot s = kQbAmbientSlot; s <= kQbLastSlot; ++s) KfSetLightSwitch(s, 0);
    return 1;
}

int _qbLightSystemCloseLibrary() { return 1; }

// ---- light ----------------------------------------------------------------------------------

QbLight::QbLight() : QbContainer(nullptr, 0) { Defaults(); }

QbLight::QbLight(const void* chunk, uint32_t size, QbLightType) : QbContainer(chunk, size) { Defaults(); }

void QbLight::Defaults() {
    m_type = kQbTagLight;
    KflInitLightHandle(&m_handle);
    m_lightType = kQbLightParallel;
    const KfVectorQXGL position = {0.0f, 0.0f, -1.0f, 1.0f};
    const KfColorQXGL white = {1.0f, 1.0f, 1.0f, 1.0f};
    KflSetLightPosition(&m_handle, &position);
    KflSetLightDiffuseColor(&m_handle, &white);
    KflSetLightSpecularColor(&m_handle, &white);
    KflSetLightRange(&m_handle, 10.0f, 20.0f);
    KflSetLightIntensity(&m_handle, 1.0f);
    // The handle already holds its defaults here, but without the done bit ExecMotion refuses the
    // light.
    if (Failed()) return;
    m_delayCount = 0;
    m_status |= kZvStatusDone;
}

QbLight::~QbLight() {
    if (m_status & kZvStatusDone) KflDestroyLightHandle(&m_handle);
    ZvArenaFree(m_motionScratch);
}

void QbLight::Build(const KfLightQXGL& record, QbLightType type) {
    // The old handle goes first, and with it whatever the single-value setters had stored. An
    // intensity of 2 set before SetLightParallel is back at the record's 1 afterwards, so colour,
    // range and intensity changes belong after the SetLight call.
    if (m_status & kZvStatusDone) KflDestroyLightHandle(&m_handle);
    KflCreateLightHandle(&m_handle, &record);
    m_lightType = type;
}

void QbLight::SetLightAmbient(const KfColorQXGL* colour) {
    KfLightQXGL r = Record(kKindAmbient, colour);
    r.vector[3] = 1.0f;
    Build(r, kQbLightAmbient);
}

void QbLight::SetLightParallel(const KfVectorQXGL* direction, const KfColorQXGL* colour) {
    SetLightParallelSpecular(direction, colour, nullptr);
}

void QbLight::SetLightParallelSpecular(const KfVectorQXGL* direction, const KfColorQXGL* colour,
                                       const KfColorQXGL* specular) {
    KfLightQXGL r = Record(kKindParallel, colour);
    // Callers give the direction the light shines, and the record holds the opposite one, towards
    // the light: (0, -1, 0), straight down, is stored as (0, 1, 0).
    const KfVectorQXGL negated = {-direction->x, -direction->y, -direction->z, 0.0f};
    Put3(r.vector, &negated);
    if (specular) PutSpecular(&r, specular);
    Build(r, specular ? kQbLightParallelSpecular : kQbLightParallel);
}

void QbLight::SetLightPoint(const KfVectorQXGL* position, const KfColorQXGL* colour, float nearRange,
                            float farRange) {
    SetLightPointSpecular(position, colour, nullptr, nearRange, farRange);
}

void QbLight::SetLightPointSpecular(const KfVectorQXGL* position, const KfColorQXGL* colour,
                                    const KfColorQXGL* specular, float nearRange, float farRange) {
    KfLightQXGL r = Record(kKindPoint, colour);
    Put3(r.vector, position);
    // A null specular colour selects the plain point kind, which is how SetLightPoint shares this
    // code.
    if (specular) PutSpecular(&r, specular);
    PutPointRange(&r, nearRange, farRange);
    Build(r, specular ? kQbLightPointSpecular : kQbLightPoint);
}

void QbLight::SetLightPseudoPoint(const KfVectorQXGL* position, const KfColorQXGL* colour, float nearRange,
                                  float farRange) {
    KfLightQXGL r = Record(kKindPseudoPoint, colour);
    Put3(r.vector, position);
    PutPointRange(&r, nearRange, farRange);
    Build(r, kQbLightPseudoPoint);
}

void QbLight::SetLightTargetSpot(const KfVectorQXGL* position, const KfVectorQXGL* target,
                                 const KfColorQXGL* colour, float nearRange, float farRange, int innerAngle,
                                 int outerAngle) {
    KfLightQXGL r = Record(kKindTargetSpot, colour);
    Put3(r.vector, position);
    Put3(r.target, target);
    r.target[3] = 1.0f;
    r.innerAngle = innerAngle;
    r.outerAngle = outerAngle;
    // Linear fall-off from near to far; a zero span would divide by zero and stays 0.
    const float span = farRange - nearRange;
    // For a spot the two squared fields hold the slope and offset of a line instead of squares.
    // Near 10 and far 20 give -0.1 and 2, so the line is 1 at distance 10 (-1 + 2) and 0 at
    // distance 20 (-2 + 2).
    r.rangeNearSquared = span != 0.0f ? -1.0f / span : 0.0f;
    r.rangeFarSquared = span != 0.0f ? farRange / span : 0.0f;
    r.rangeNear = nearRange;
    r.rangeFar = farRange;
    Build(r, kQbLightTargetSpot);
}

void QbLight::SetColor(const KfColorQXGL* c) { SetColorRGBA(c->r, c->g, c->b, c->a); }
void QbLight::SetColorRGBA(float r, float g, float b, float a) {
    // Limits each component to 0 to 1. The SetLight methods copy their colours unlimited, so a
    // component of 1.5 survives there but becomes 1 here.
    const KfColorQXGL c = Clamped(r, g, b, a);
    KflSetLightDiffuseColor(&m_handle, &c);
}
void QbLight::GetColor(KfColorQXGL* out) const { KflGetLightDiffuseColor(out, &m_handle); }
void QbLight::SetSpecular(const KfColorQXGL* c) { SetSpecularRGBA(c->r, c->g, c->b, c->a); }
void QbLight::SetSpecularRGBA(float r, float g, float b, float a) {
    const KfColorQXGL c = Clamped(r, g, b, a);
    KflSetLightSpecularColor(&m_handle, &c);
}
void QbLight::GetSpecular(KfColorQXGL* out) const { KflGetLightSpecularColor(out, &m_handle); }
void QbLight::SetVector(const KfVectorQXGL* v) { KflSetLightVector(&m_handle, v); }
void QbLight::GetVector(KfVectorQXGL* out) const { KflGetLightVector(out, &m_handle); }
void QbLight::SetPoint(const KfVectorQXGL* v) { KflSetLightPosition(&m_handle, v); }
void QbLight::GetPoint(KfVectorQXGL* out) const { KflGetLightPosition(out, &m_handle); }
void QbLight::SetTarget(const KfVectorQXGL* v) { KflSetLightTarget(&m_handle, v); }
void QbLight::GetTarget(KfVectorQXGL* out) const { KflGetLightTarget(out, &m_handle); }
void QbLight::SetInnerAngle(int angle) { KflSetLightInnerAngle(&m_handle, angle); }
int QbLight::GetInnerAngle() const { return KflGetLightInnerAngle(&m_handle); }
void QbLight::SetOuterAngle(int angle) { KflSetLightOuterAngle(&m_handle, angle); }
int QbLight::GetOuterAngle() const { return KflGetLightOuterAngle(&m_handle); }
void QbLight::SetRange(float nearRange, float farRange) {
    // Negative distances become 0, but the two are not put in order: a near range beyond the far
    // one is passed on as given.
    KflSetLightRange(&m_handle, NonNegative(nearRange), NonNegative(farRange));
}
void QbLight::SetRangeNear(float nearRange) { KflSetLightRangeNear(&m_handle, NonNegative(nearRange)); }
void QbLight::SetRangeFar(float farRange) { KflSetLightRangeFar(&m_handle, NonNegative(farRange)); }
void QbLight::GetRange(float* nearRange, float* farRange) const {
    if (nearRange) *nearRange = GetRangeNear();
    if (farRange) *farRange = GetRangeFar();
}
float QbLight::GetRangeNear() const { return KflGetLightRangeNear(&m_handle); }
float QbLight::GetRangeFar() const { return KflGetLightRangeFar(&m_handle); }
void QbLight::SetIntensity(float value) { KflSetLightIntensity(&m_handle, value); }
float QbLight::GetIntensity() const { return KflGetLightIntensity(&m_handle); }

int QbLight::ExecMotion(QbLightMotion* motion) {
    // Both objects must have finished loading. A return of 0 means the light was not touched.
    if (!motion || !(m_status & kZvStatusDone) || !(motion->m_status & kZvStatusDone)) return 0;
    const QbQxLightMotion* qx = motion->m_qx;
    if (!qx || !qx->m_light) return 0;
    // The scratch is the light's own from its first motion on, so lights driven by motions
    // frame by frame allocate nothing.
    if (!m_motionScratch) m_motionScratch = ZvArenaAlloc(kMotionScratchBytes, 16);
    auto* out = static_cast<QXS_LIGHTPTR*>(m_motionScratch);
    if (!out) return 0;
    qxCalcLightMotion(out, qx->m_light, qx->m_motion, motion->m_frame);
    const void* rec = out->light.get();
    float intensity = 0.0f;
    bool known = true;
    switch (out->type & kQxLightKindMask) {
        case kQxLightParallel: {
            const auto* l = static_cast<const QXS_LIGHT_PARALLEL*>(rec);
            const KfVectorQXGL d = Vec(l->direction);
            const KfColorQXGL c = Col(l->color);
            SetLightParallel(&d, &c);
            intensity = l->intensity;
            break;
        }
        case kQxLightPoint: {
            const auto* l = static_cast<const QXS_LIGHT_POINT*>(rec);
            const KfVectorQXGL p = Vec(l->position);
            const KfColorQXGL c = Col(l->color);
            SetLightPoint(&p, &c, l->fallOffStart, l->fallOffEnd);
            intensity = l->intensity;
            break;
        }
        case kQxLightTargetSpot: {
            const auto* l = static_cast<const QXS_LIGHT_TARGETSPOT*>(rec);
            const KfVectorQXGL p = Vec(l->position), t = Vec(l->target);
            const KfColorQXGL c = Col(l->color);
            SetLightTargetSpot(&p, &t, &c, l->fallOffStart, l->fallOffEnd, l->innerAngle, l->outerAngle);
            intensity = l->intensity;
            break;
        }
        case kQxLightTargetDirectional: {
            const auto* l = static_cast<const QXS_LIGHT_TARGETDIRECTIONAL*>(rec);
            // The direction runs from the position to the target: a light at (0, 10, 0) aimed at
            // the origin gives (0, -10, 0).
            const KfVectorQXGL d = {l->target.x - l->position.x, l->target.y - l->position.y,
                                    l->target.z - l->position.z, 0.0f};
            const KfColorQXGL c = Col(l->color);
            SetLightParallel(&d, &c);
            intensity = l->intensity;
            break;
        }
        case kQxLightRotationDirectional: {
            const auto* l = static_cast<const QXS_LIGHT_ROTATIONDIRECTIONAL*>(rec);
            const KfVectorQXGL d = RotationDirection(l->order, l->rotation);
            const KfColorQXGL c = Col(l->color);
            SetLightParallel(&d, &c);
            intensity = l->intensity;
            break;
        }
        default:  // a kind the renderer does not take: the light stays as it was
            known = false;
            break;
    }
    // Has to follow the switch, because the SetLight call there rebuilds the handle with intensity
    // 1. For a kind not taken, the old intensity stays and the method still returns 1.
    if (known) SetIntensity(intensity);
    return 1;
}

// ---- light pack -----------------------------------------------------------------------------

void QbLightPack::_setLight(int index, QbLight* l) {
    // An index out of range is ignored, while a null light empties its place. Slot numbers do not
    // change here, so _updateLightSlot has to follow.
    if (index < 0 || index >= kQbPackLights) return;
    light[index] = l;
    if (!l) return;
    const QbLightType t = l->GetLightType();
    // The kinds without highlights get a black specular colour, since a light fresh from Defaults
    // is parallel with a white one. This is written into the light's own handle, so other packs
    // holding the same light see it too.
    if (t == kQbLightParallel || t == kQbLightPoint || t == kQbLightPseudoPoint) {
        const KfColorQXGL black = {0.0f, 0.0f, 0.0f, 0.0f};
        KflSetLightSpecularColor(&l->m_handle, &black);
    }
    // Ambient has no layer type in LayerType and comes back as 0, which leaves the handle's type
    // alone.
    if (const KfLightType layer = LayerType(t)) KflSetLightType(&l->m_handle, layer);
}

void QbLightPack::_updateLightSlot() {
    KfLightSlot next = kQbFirstLightSlot;
    // Slots are handed out without gaps: lights at indices 0 and 2 with nothing at 1 get the first
    // and second slots. An empty index keeps its old number, which the setup methods do not read
    // because they test the light first.
    for (int i = 0; i < kQbPackLights; ++i)
        if (light[i] && HasSlot(light[i]->GetLightType())) slot[i] = next++;
}

void QbLightPack::_setupLightMask(uint32_t mask) const {
    // A light must be allowed by both the caller's mask and the pack's own. Bit 0 is the ambient
    // light and bit 2 + i is light i, so a combined mask of 21 (1 + 4 + 16) lights ambient and
    // lights 0 and 2. Bit 1 is not tested.
    const uint32_t m = mask & lightMask;
    for (KfLightSlot s = kQbAmbientSlot; s <= kQbLastSlot; ++s) KfSetLightSwitch(s, 0);
    if (ambient && (m & 1)) KfSetLightSwitch(kQbAmbientSlot, 1);
    // Changes switches alone, so the slots must already hold this pack's lights from an earlier
    // _setup.
    for (int i = 0; i < kQbPackLights; ++i)
        if (light[i] && (m & (4u << i))) KfSetLightSwitch(slot[i], 1);
}

void QbLightPack::_setup(const KfMatrixQXGL* view, uint32_t mask) const {
    const uint32_t m = mask & lightMask;
    // Switching all slots off first keeps lights of a previously loaded, larger pack from staying
    // on in slots this one does not use.
    for (KfLightSlot s = kQbAmbientSlot; s <= kQbLastSlot; ++s) KfSetLightSwitch(s, 0);
    qxSetLightMatrix(reinterpret_cast<const QXS_MATRIX*>(view));
    if (ambient && (m & 1)) {
        KfSetLightSwitch(kQbAmbientSlot, 1);
        KfSetLight(kQbAmbientSlot, &ambient->m_handle);
    }
    for (int i = 0; i < kQbPackLights; ++i) {
        if (!light[i] || !(m & (4u << i))) continue;
        KfSetLightSwitch(slot[i], 1);
        KfSetLight(slot[i], &light[i]->m_handle);
    }
}

// ---- light motion ---------------------------------------------------------------------------

QbLightMotion::QbLightMotion(const void* file, uint32_t size) : QbMotionContainer(file, size), m_qx(nullptr) {
    m_type = kQbTagLightMotion;
    if (Failed()) return;
    m_qx = new (std::nothrow) QbQxLightMotion(m_chunk, m_chunkSize);
    // Running out of memory is recorded as an error and the done bit stays clear, so ExecMotion
    // turns this motion down.
    if (!m_qx) {
        m_status |= kZvStatusError;
        return;
    }
    m_delayCount = 0;
    // Done says that the motion object exists, not that it contains a light; ExecMotion tests
    // m_light for that.
    m_status |= kZvStatusDone;
}

QbLightMotion::~QbLightMotion() {
    delete m_qx;
    m_qx = nullptr;
}
