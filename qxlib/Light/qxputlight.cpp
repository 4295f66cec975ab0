// Writing the light slots into GL's lights, in the order the standard shader expects them
// (parallel, point, spot, then the rest), with the counts and fall-off values it uploads.
#include "qxlib/Light/qxlight.h"
#include "qxlib/qxglproc.h"

namespace {

constexpr float kQxLightFar = 1e12f;

enum QxsLightClass { kClassParallel, kClassPoint, kClassSpot, kClassOther, kClassCount };

QxsLightClass ClassOf(uint32_t type) {
    switch (type & kQxLightKindMask) {
        case kQxLightParallel:
        case kQxLightTargetDirectional:
        case kQxLightRotationDirectional: return kClassParallel;
        case kQxLightPoint: return kClassPoint;
        case kQxLightTargetSpot:
        case kQxLightRotationSpot: return kClassSpot;
        default: return kClassOther;
    }
}

// 1 / (end - start), or the steepest edge when the span is empty, negative or not a number.
float FallOffScale(float start, float end) {
    const float span = end - start;
    return span > 1e-12f ? 1.0f / span : kQxLightFar;
}

// 1 / (cos outer - cos inner) for a cone whose outer edge lies outside the inner one; a cone
// without that width (inner at or beyond outer) gets a hard edge rather than a division by
// (nearly) zero.
float AngleScale(int32_t inner, int32_t outer) {
    const float d = qxCos(outer) - qxCos(inner);
    return d < -1e-12f ? 1.0f / d : -kQxLightFar;
}

// A fall-off end as the shader reads it: never NaN.
inline float FallOffEnd(float end) { return end == end ? end : kQxLightFar; }

void PutColor(GLenum light, GLenum which, const float* rgba, float intensity) {
    float c[4] = {rgba[0], rgba[1], rgba[2], rgba[3]};
    if (intensity != 1.0f)
        for (int i = 0; i < 3; ++i) c[i] *= intensity;
    qxgGL.Lightfv(light, which, c);
}

void PutSlot(GLenum light, const QXS_LIGHTSLOT& s) {
    const uint32_t kind = s.type & kQxLightKindMask;
    PutColor(light, GL_AMBIENT, s.ambient, s.intensity);
    PutColor(light, GL_DIFFUSE, s.diffuse, s.intensity);
    PutColor(light, GL_SPECULAR, s.specular, s.intensity);

    float position[4] = {s.position[0], s.position[1], s.position[2], s.position[3]};
    if (kind == kQxLightParallel || kind == kQxLightRotationDirectional) {
        position[0] = -s.direction.x;
        position[1] = -s.direction.y;
        position[2] = -s.direction.z;
        position[3] = 0.0f;
    } else if (kind == kQxLightTargetDirectional) {
        const QXS_VECTOR d = {s.position[0] - s.target.x, s.position[1] - s.target.y, s.position[2] - s.target.z};
        QXS_VECTOR n;
        qxNormalizeVector(&n, &d);
        position[0] = n.x;
        position[1] = n.y;
        position[2] = n.z;
        position[3] = 0.0f;
    }
    qxgGL.Lightfv(light, GL_POSITION, position);

    QXS_VECTOR spot = s.direction;
    if (kind == kQxLightTargetSpot) {
        const QXS_VECTOR d = {s.target.x - s.position[0], s.target.y - s.position[1], s.target.z - s.position[2]};
        qxNormalizeVector(&spot, &d);
    }
    const float spotDirection[3] = {spot.x, spot.y, spot.z};
    qxgGL.Lightfv(light, GL_SPOT_DIRECTION, spotDirection);

    const bool cone = kind == kQxLightTargetSpot || kind == kQxLightRotationSpot || kind == kQxLightStandardGL;
    qxgGL.Lightf(light, GL_SPOT_EXPONENT, cone ? s.spotExponent : 0.0f);
    qxgGL.Lightf(light, GL_SPOT_CUTOFF, cone ? s.spotCutoff : 180.0f);

    const bool attenuated = kind == kQxLightPoint || cone;
    qxgGL.Lightf(light, GL_CONSTANT_ATTENUATION, attenuated ? s.constantAttenuation : 1.0f);
    qxgGL.Lightf(light, GL_LINEAR_ATTENUATION, attenuated ? s.linearAttenuation : 0.0f);
    qxgGL.Lightf(light, GL_QUADRATIC_ATTENUATION, attenuated ? s.quadraticAttenuation : 0.0f);
}

}  // namespace

void qxPutLightSettings() {
    // Positions and directions are given in world space: GL applies the view matrix to them.
    qxgGL.MatrixMode(GL_MODELVIEW);
    qxgGL.LoadMatrixf(qxgLightMtx.m);
    qxgGL.LightModelfv(GL_LIGHT_MODEL_AMBIENT, qxgLight.ambient);

    int count[kClassCount] = {};
    QxsLightClass classOf[kQxLightSlotMax] = {};
    for (int i = 0; i < kQxLightSlotMax; ++i) {
        QXS_LIGHTSLOT& s = qxgLight.slot[i];
        if (!s.on) continue;
        classOf[i] = ClassOf(s.type);
        if (classOf[i] != kClassOther && count[classOf[i]] == kQxLightClassMax) {
            s.on = 0;  // a fifth light of its class: off until switched on again
            continue;
        }
        ++count[classOf[i]];
    }
    qxgNumParallelLight = count[kClassParallel];
    qxgNumPointLight = count[kClassPoint];
    qxgNumSpotLight = count[kClassSpot];

    // GL light numbers: each class after the ones before it, in slot order within a class.
    int first[kClassCount];
    first[kClassParallel] = 0;
    for (int c = 1; c < kClassCount; ++c) first[c] = first[c - 1] + count[c - 1];
    int next[kClassCount] = {first[0], first[1], first[2], first[3]};
    for (int i = 0; i < kQxLightSlotMax; ++i) {
        const QXS_LIGHTSLOT& s = qxgLight.slot[i];
        if (!s.on) continue;
        const QxsLightClass c = classOf[i];
        const int k = next[c] - first[c];  // place within the class
        const GLenum light = GL_LIGHT0 + next[c]++;
        qxgGL.Enable(light);
        PutSlot(light, s);
        if (c == kClassPoint) {
            qxgPointLightFallOffEnd[k] = FallOffEnd(s.fallOffEnd);
            qxgPointLightFallOffScale[k] = FallOffScale(s.fallOffStart, s.fallOffEnd);
        } else if (c == kClassSpot) {
            qxgSpotLightFallOffEnd[k] = FallOffEnd(s.fallOffEnd);
            qxgSpotLightFallOffScale[k] = FallOffScale(s.fallOffStart, s.fallOffEnd);
            qxgSpotLightAngleScale[k] = AngleScale(s.innerAngle, s.outerAngle);
        }
    }
    const int active = next[kClassOther];  // every active slot has taken one light
    for (int n = active; n < kQxLightSlotMax; ++n) qxgGL.Disable(GL_LIGHT0 + n);
}
