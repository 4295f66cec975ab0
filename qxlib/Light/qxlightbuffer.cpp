// Light records: their sizes by type, the builders, and filling a slot from a record.
#include <cstring>

#include "qxlib/Light/qxlight.h"

// Sizes, builds and reads light records, whose memory belongs to the caller. The builders fill a
// record through small templates that set the fields several types have in common, and qxSetLight
// goes the other way, handing a record's fields to the slot setters. The type code is what ties a
// record to its layout, so it must travel with the record. The size lookup compares the whole
// code, and a code it doesn't list gets the standard GL size, 100 bytes, the largest of them.
int qxEstimateLightBufferSize(uint32_t type) {
    switch (type) {
        case kQxLightParallel: return sizeof(QXS_LIGHT_PARALLEL);
        case kQxLightPoint: return sizeof(QXS_LIGHT_POINT);
        case kQxLightTargetSpot: return sizeof(QXS_LIGHT_TARGETSPOT);
        case kQxLightRotationSpot: return sizeof(QXS_LIGHT_ROTATIONSPOT);
        case kQxLightTargetDirectional: return sizeof(QXS_LIGHT_TARGETDIRECTIONAL);
        case kQxLightRotationDirectional: return sizeof(QXS_LIGHT_ROTATIONDIRECTIONAL);
        default: return sizeof(QXS_LIGHT_STANDARDGL);
    }
}

namespace {

inline void Copy4(float* d, const float* s) { std::memcpy(d, s, 4 * sizeof(float)); }

// Colour, intensity and position: the head every typed record shares after its owner word.
template <class R>
void SetHead(R* r, const float* color, float intensity, float x, float y, float z) {
    // The owner word in front of the colour is not written by any builder, so a fresh record still
    // needs it set.
    Copy4(r->color, color);
    r->intensity = intensity;
    r->position = {x, y, z};
}

// Fields are reached by name because their offsets differ: innerAngle lies at byte 48 in a target
// spot and at byte 52 in a rotation spot, where the order and three angles take the place of the
// target.
template <class R>
void SetCone(R* r, int32_t inner, int32_t outer, float start, float end) {
    r->innerAngle = inner;
    r->outerAngle = outer;
    r->fallOffStart = start;
    r->fallOffEnd = end;
}

// Serves both directional records, which carry a near and far range where the spots have cone
// angles.
template <class R>
void SetRange(R* r, float rangeNear, float rangeFar, float start, float end) {
    r->rangeNear = rangeNear;
    r->rangeFar = rangeFar;
    r->fallOffStart = start;
    r->fallOffEnd = end;
}

template <class R>
void SetRotation(R* r, int32_t order, int32_t rx, int32_t ry, int32_t rz) {
    // Order and angles are stored as given; the direction is worked out when qxSetLight passes
    // them to qxSetLightRotation.
    r->order = order;
    r->rotation[0] = rx;
    r->rotation[1] = ry;
    r->rotation[2] = rz;
}

// The part of qxSetLight every typed record shares: colour, intensity, no slot ambient.
template <class R>
void PutColor(int slot, const R* r) {
    // The record's fourth colour value is not passed on. Zeroing the ambient matters when a slot
    // is reused, since a standard GL light may have left its own ambient there.
    qxSetLightColor(slot, r->color[0], r->color[1], r->color[2]);
    qxSetLightIntensity(slot, r->intensity);
    qxSetLightAmbientGL(slot, 0.0f, 0.0f, 0.0f);
}

template <class R>
void PutPosition(int slot, const R* r) {
    // Includes the colour step, so a positioned light needs this one call before its own fields.
    PutColor(slot, r);
    qxSetLightPosition(slot, r->position.x, r->position.y, r->position.z);
}

}  // namespace

void qxSetUpParallelLight(QXS_LIGHT_PARALLEL* light, const float* color, float intensity, float dx, float dy,
                          float dz) {
    // SetHead can't be used here because this record has a direction and no position.
    Copy4(light->color, color);
    light->intensity = intensity;
    light->direction = {dx, dy, dz};
}

void qxSetUpPointLight(QXS_LIGHT_POINT* light, const float* color, float intensity, float x, float y, float z,
                       float fallOffStart, float fallOffEnd) {
    SetHead(light, color, intensity, x, y, z);
    // A point light has no cone, so the fall-off is set directly instead of through SetCone.
    light->fallOffStart = fallOffStart;
    light->fallOffEnd = fallOffEnd;
}

void qxSetUpTargetSpotLight(QXS_LIGHT_TARGETSPOT* light, const float* color, float intensity, float x, float y,
                            float z, float tx, float ty, float tz, int32_t inner, int32_t outer,
                            float fallOffStart, float fallOffEnd) {
    SetHead(light, color, intensity, x, y, z);
    light->target = {tx, ty, tz};
    SetCone(light, inner, outer, fallOffStart, fallOffEnd);
}

void qxSetUpRotationSpotLight(QXS_LIGHT_ROTATIONSPOT* light, const float* color, float intensity, float x,
                              float y, float z, int32_t order, int32_t rx, int32_t ry, int32_t rz, int32_t inner,
                              int32_t outer, float fallOffStart, float fallOffEnd) {
    SetHead(light, color, intensity, x, y, z);
    SetRotation(light, order, rx, ry, rz);
    SetCone(light, inner, outer, fallOffStart, fallOffEnd);
}

void qxSetUpTargetDirectionalLight(QXS_LIGHT_TARGETDIRECTIONAL* light, const float* color, float intensity,
                                   float x, float y, float z, float tx, float ty, float tz, float rangeNear,
                                   float rangeFar, float fallOffStart, float fallOffEnd) {
    SetHead(light, color, intensity, x, y, z);
    light->target = {tx, ty, tz};
    SetRange(light, rangeNear, rangeFar, fallOffStart, fallOffEnd);
}

void qxSetUpRotationDirectionalLight(QXS_LIGHT_ROTATIONDIRECTIONAL* light, const float* color, float intensity,
                                     float x, float y, float z, int32_t order, int32_t rx, int32_t ry, int32_t rz,
                                     float rangeNear, float rangeFar, float fallOffStart, float fallOffEnd) {
    SetHead(light, color, intensity, x, y, z);
    SetRotation(light, order, rx, ry, rz);
    SetRange(light, rangeNear, rangeFar, fallOffStart, fallOffEnd);
}

// This record has separate ambient, diffuse and specular colours and no intensity. All four values
// of position are kept, because in GL a fourth value of 0 makes the light directional and any
// other makes it positional.
void qxSetUpStandardLightGL(QXS_LIGHT_STANDARDGL* light, const float* ambient, const float* diffuse,
                            const float* specular, const float* position, float sx, float sy, float sz,
                            float exponent, float cutoff, float constant, float linear, float quadratic) {
    Copy4(light->ambient, ambient);
    Copy4(light->diffuse, diffuse);
    Copy4(light->specular, specular);
    Copy4(light->position, position);
    light->spotDirection = {sx, sy, sz};
    light->spotExponent = exponent;
    light->spotCutoff = cutoff;
    light->constantAttenuation = constant;
    light->linearAttenuation = linear;
    light->quadraticAttenuation = quadratic;
}

// The type must match the record, since the casts below can't check it. A slot outside 0..7 or a
// null record leaves everything unchanged. Slot fields that the record's type doesn't supply are
// not reset here, so a reused slot may still hold values from its previous light.
void qxSetLight(int slot, const void* record, uint32_t type) {
    if (slot < 0 || slot >= kQxLightSlotMax || !record) return;
    qxSetLightType(slot, type);
    // The slot setter gets the full code, while the choice uses the kind bits alone: 0x101 masked
    // with 0x1003F gives 0x1, a parallel light.
    switch (type & kQxLightKindMask) {
        case kQxLightParallel: {
            const auto* r = static_cast<const QXS_LIGHT_PARALLEL*>(record);
            PutColor(slot, r);
            qxSetLightDirection(slot, r->direction.x, r->direction.y, r->direction.z);
            break;
        }
        case kQxLightPoint: {
            const auto* r = static_cast<const QXS_LIGHT_POINT*>(record);
            PutPosition(slot, r);
            qxSetLightFallOff(slot, r->fallOffStart, r->fallOffEnd);
            break;
        }
        case kQxLightTargetSpot: {
            const auto* r = static_cast<const QXS_LIGHT_TARGETSPOT*>(record);
            PutPosition(slot, r);
            // A target spot supplies the point it aims at, whereas the rotation spot below
            // supplies angles.
            qxSetLightTarget(slot, r->target.x, r->target.y, r->target.z);
            qxSetLightAngle(slot, r->innerAngle, r->outerAngle);
            qxSetLightFallOff(slot, r->fallOffStart, r->fallOffEnd);
            break;
        }
        case kQxLightRotationSpot: {
            const auto* r = static_cast<const QXS_LIGHT_ROTATIONSPOT*>(record);
            PutPosition(slot, r);
            qxSetLightRotation(slot, r->order, r->rotation[0], r->rotation[1], r->rotation[2]);
            qxSetLightAngle(slot, r->innerAngle, r->outerAngle);
            qxSetLightFallOff(slot, r->fallOffStart, r->fallOffEnd);
            break;
        }
        case kQxLightTargetDirectional: {
            const auto* r = static_cast<const QXS_LIGHT_TARGETDIRECTIONAL*>(record);
            PutPosition(slot, r);
            qxSetLightTarget(slot, r->target.x, r->target.y, r->target.z);
            qxSetLightRange(slot, r->rangeNear, r->rangeFar);
            break;
        }
        case kQxLightRotationDirectional: {
            const auto* r = static_cast<const QXS_LIGHT_ROTATIONDIRECTIONAL*>(record);
            PutPosition(slot, r);
            qxSetLightRotation(slot, r->order, r->rotation[0], r->rotation[1], r->rotation[2]);
            qxSetLightRange(slot, r->rangeNear, r->rangeFar);
            break;
        }
        case kQxLightStandardGL: {
            const auto* r = static_cast<const QXS_LIGHT_STANDARDGL*>(record);
            // Written straight into the slot, because the colour and position setters take three
            // components and this record brings four of each.
            QXS_LIGHTSLOT& s = qxgLight.slot[slot];
            // The record has no intensity, so 1 replaces whatever an earlier light left in the
            // slot.
            s.intensity = 1.0f;
            Copy4(s.ambient, r->ambient);
            Copy4(s.diffuse, r->diffuse);
            Copy4(s.specular, r->specular);
            Copy4(s.position, r->position);
            s.direction = r->spotDirection;
            s.spotExponent = r->spotExponent;
            s.spotCutoff = r->spotCutoff;
            s.constantAttenuation = r->constantAttenuation;
            s.linearAttenuation = r->linearAttenuation;
            s.quadraticAttenuation = r->quadraticAttenuation;
            break;
        }
        // Reached when the masked code is no single kind, such as 0x3 with two bits set; the
        // record is then not read and only the type has been passed on.
        default:
            break;
    }
}
