// Lights: eight slots and a global ambient colour, filled from "QVLI" light records or by the
// slot setters, written once per view into GL's fixed-function lights (which the standard
// shader reads too) with the light counts and fall-off values the shader uploads; and light
// motions, which animate a copy of a light record.
#pragma once

#include <cstdint>

#include "arena/zv_arena.h"
#include "qxlib/Math/qxmath.h"

struct QXS_MOTION;
struct QXS_SUBMOTION;

constexpr int kQxLightClassMax = 4;  // lights of one class (parallel, point, spot)
constexpr int kQxLightSlotMax = 8;

// Light types, in slots and records alike.
constexpr uint32_t kQxLightParallel = 0x1;
constexpr uint32_t kQxLightPoint = 0x2;
constexpr uint32_t kQxLightTargetSpot = 0x4;
constexpr uint32_t kQxLightRotationSpot = 0x8;
constexpr uint32_t kQxLightTargetDirectional = 0x10;
constexpr uint32_t kQxLightRotationDirectional = 0x20;
constexpr uint32_t kQxLightStandardGL = 0x10000;
constexpr uint32_t kQxLightKindMask = 0x1003F;

// Light-motion track targets.
constexpr uint32_t kQxLightTrackColor = 0xE00000;  // R 0x200000, G 0x400000, B 0x800000
constexpr uint32_t kQxLightTrackIntensity = 0x2000000;
constexpr uint32_t kQxLightTrackPosition = 0x700;
constexpr uint32_t kQxLightTrackFallOffStart = 0x4000000;
constexpr uint32_t kQxLightTrackFallOffEnd = 0x8000000;
constexpr uint32_t kQxLightTrackTarget = 0x1C0000;  // x 0x40000, y 0x80000, z 0x100000
constexpr uint32_t kQxLightTrackInnerAngle = 0x10000000;
constexpr uint32_t kQxLightTrackOuterAngle = 0x20000000;
constexpr uint32_t kQxLightTrackRotation = 0x7800;
constexpr uint32_t kQxLightTrackRangeNear = 0x40000000;
constexpr uint32_t kQxLightTrackRangeFar = 0x80000000u;

// ---- light records ("QVLI" data); word 0 belongs to the record's owner ---------------------
struct QXS_LIGHT_PARALLEL {
    uint32_t user;
    float color[4];
    float intensity;
    QXS_VECTOR direction;
};
struct QXS_LIGHT_POINT {
    uint32_t user;
    float color[4];
    float intensity;
    QXS_VECTOR position;
    float fallOffStart, fallOffEnd;
};
struct QXS_LIGHT_TARGETSPOT {
    uint32_t user;
    float color[4];
    float intensity;
    QXS_VECTOR position;
    QXS_VECTOR target;
    int32_t innerAngle, outerAngle;
    float fallOffStart, fallOffEnd;
};
struct QXS_LIGHT_ROTATIONSPOT {
    uint32_t user;
    float color[4];
    float intensity;
    QXS_VECTOR position;
    int32_t order;
    int32_t rotation[3];
    int32_t innerAngle, outerAngle;
    float fallOffStart, fallOffEnd;
};
struct QXS_LIGHT_TARGETDIRECTIONAL {
    uint32_t user;
    float color[4];
    float intensity;
    QXS_VECTOR position;
    QXS_VECTOR target;
    float rangeNear, rangeFar;
    float fallOffStart, fallOffEnd;
};
struct QXS_LIGHT_ROTATIONDIRECTIONAL {
    uint32_t user;
    float color[4];
    float intensity;
    QXS_VECTOR position;
    int32_t order;
    int32_t rotation[3];
    float rangeNear, rangeFar;
    float fallOffStart, fallOffEnd;
};
struct QXS_LIGHT_STANDARDGL {
    uint32_t user;
    float ambient[4];
    float diffuse[4];
    float specular[4];
    float position[4];
    QXS_VECTOR spotDirection;
    float spotExponent, spotCutoff;
    float constantAttenuation, linearAttenuation, quadraticAttenuation;
};
static_assert(sizeof(QXS_LIGHT_PARALLEL) == 36 && sizeof(QXS_LIGHT_POINT) == 44, "light records");
static_assert(sizeof(QXS_LIGHT_TARGETSPOT) == 64 && sizeof(QXS_LIGHT_ROTATIONSPOT) == 68, "spot records");
static_assert(sizeof(QXS_LIGHT_TARGETDIRECTIONAL) == 64 && sizeof(QXS_LIGHT_ROTATIONDIRECTIONAL) == 68,
              "directional records");
static_assert(sizeof(QXS_LIGHT_STANDARDGL) == 100, "standard GL record");

// A light as "QVLI" data hold it: a type code and the record of that type.
struct QXS_LIGHTPTR {
    uint32_t type;
    ZvPtr32<void> light;
};
static_assert(sizeof(QXS_LIGHTPTR) == 8, "light pointer");

// Bytes of a light record of this type (the standard GL record for any other code).
int qxEstimateLightBufferSize(uint32_t type);

// ---- slots ---------------------------------------------------------------------------------
// One slot: forty words in the library's stored order.
struct QXS_LIGHTSLOT {
    int32_t on;
    uint32_t type;
    float intensity;
    float ambient[4];
    float diffuse[4];
    float specular[4];
    QXS_VECTOR direction;
    float position[4];
    QXS_VECTOR target;
    int32_t order;
    int32_t rotation[3];
    int32_t innerAngle, outerAngle;
    float rangeNear, rangeFar;
    float fallOffStart, fallOffEnd;
    float spotExponent;
    float spotCutoff;  // degrees
    float constantAttenuation, linearAttenuation, quadraticAttenuation;
};
static_assert(sizeof(QXS_LIGHTSLOT) == 160, "forty words a slot");

struct QXS_LIGHTSTATE {
    float ambient[4];
    QXS_LIGHTSLOT slot[kQxLightSlotMax];
};

extern QXS_LIGHTSTATE qxgLight;
extern QXS_MATRIX qxgLightMtx;

// What the standard shader uploads: how many lights of each class are active and their
// fall-off and cone values, in GL light order within each class.
extern int32_t qxgNumParallelLight;
extern int32_t qxgNumPointLight;
extern int32_t qxgNumSpotLight;
extern float qxgPointLightFallOffEnd[kQxLightClassMax];
extern float qxgPointLightFallOffScale[kQxLightClassMax];
extern float qxgSpotLightFallOffEnd[kQxLightClassMax];
extern float qxgSpotLightFallOffScale[kQxLightClassMax];
extern float qxgSpotLightAngleScale[kQxLightClassMax];

// Every slot setter ignores a slot outside 0..7.
void qxInitLight();
void qxSetLightSwitch(int slot, int32_t on);
void qxSetLightType(int slot, uint32_t type);
void qxSetAmbientColor(float r, float g, float b);
void qxSetLightAmbientGL(int slot, float r, float g, float b);
void qxSetLightColor(int slot, float r, float g, float b);  // diffuse and specular
void qxSetLightDiffuseGL(int slot, float r, float g, float b);
void qxSetLightSpecularGL(int slot, float r, float g, float b);
void qxSetLightAlpha(int slot, float alpha);
void qxSetLightIntensity(int slot, float value);
void qxSetLightDirection(int slot, float x, float y, float z);
void qxSetLightPosition(int slot, float x, float y, float z);
void qxSetLightTarget(int slot, float x, float y, float z);
// Also sets the direction the angles give (order 1, 4, or any other).
void qxSetLightRotation(int slot, int32_t order, int32_t x, int32_t y, int32_t z);
void qxSetLightAngle(int slot, int32_t inner, int32_t outer);
void qxSetLightFallOff(int slot, float start, float end);
void qxSetLightRange(int slot, float nearRange, float farRange);
void qxSetLightSpotEffectGL(int slot, float exponent, float cutoff);
void qxSetLightAttenuationGL(int slot, float constant, float linear, float quadratic);
// None sets the identity.
void qxSetLightMatrix(const QXS_MATRIX* matrix);
// Fills the slot from a record of the type.
void qxSetLight(int slot, const void* record, uint32_t type);

// Record builders, arguments in the record's word order.
void qxSetUpParallelLight(QXS_LIGHT_PARALLEL* light, const float* color, float intensity, float dx, float dy,
                          float dz);
void qxSetUpPointLight(QXS_LIGHT_POINT* light, const float* color, float intensity, float x, float y, float z,
                       float fallOffStart, float fallOffEnd);
void qxSetUpTargetSpotLight(QXS_LIGHT_TARGETSPOT* light, const float* color, float intensity, float x, float y,
                            float z, float tx, float ty, float tz, int32_t inner, int32_t outer,
                            float fallOffStart, float fallOffEnd);
void qxSetUpRotationSpotLight(QXS_LIGHT_ROTATIONSPOT* light, const float* color, float intensity, float x,
                              float y, float z, int32_t order, int32_t rx, int32_t ry, int32_t rz, int32_t inner,
                              int32_t outer, float fallOffStart, float fallOffEnd);
void qxSetUpTargetDirectionalLight(QXS_LIGHT_TARGETDIRECTIONAL* light, const float* color, float intensity,
                                   float x, float y, float z, float tx, float ty, float tz, float rangeNear,
                                   float rangeFar, float fallOffStart, float fallOffEnd);
void qxSetUpRotationDirectionalLight(QXS_LIGHT_ROTATIONDIRECTIONAL* light, const float* color, float intensity,
                                     float x, float y, float z, int32_t order, int32_t rx, int32_t ry, int32_t rz,
                                     float rangeNear, float rangeFar, float fallOffStart, float fallOffEnd);
void qxSetUpStandardLightGL(QXS_LIGHT_STANDARDGL* light, const float* ambient, const float* diffuse,
                            const float* specular, const float* position, float sx, float sy, float sz,
                            float exponent, float cutoff, float constant, float linear, float quadratic);

// Writes every slot into GL and fills the counts and fall-off arrays above. A class holds
// at most four lights: an active slot beyond that is switched off in the slot itself.
void qxPutLightSettings();

// ---- light motion --------------------------------------------------------------------------
// out is followed by qxEstimateLightBufferSize(in->type) bytes, which receive a copy of the
// record; with a light motion live at the frame, its tracks are applied to the copy.
void qxCalcLightMotion(QXS_LIGHTPTR* out, const QXS_LIGHTPTR* in, const QXS_MOTION* motion, float frame);
// Applies every track live at the mapped frame to out's record (a copy of in's).
void qxCalcLightMotionCore(QXS_LIGHTPTR* out, const QXS_LIGHTPTR* in, const QXS_MOTION* motion,
                           float mappedFrame);
// One track evaluated at a frame of its own range; 1 when written.
int qxCalcMotionLightScalar(const QXS_SUBMOTION* sub, float* value, float frame);
int qxCalcMotionLightXYZ(const QXS_SUBMOTION* sub, QXS_VECTOR* value, float frame);
int qxCalcMotionLightRGB(const QXS_SUBMOTION* sub, float* rgb, float frame);
int qxCalcMotionLightAngle(const QXS_SUBMOTION* sub, int32_t* value, float frame);
// Bytes of one key the light motion's evaluator reads for this track, by the field its flags
// pick, its key value type and its interpolation kind; 0 when it reads none. The file check
// sizes light motions by it.
int qxGetLightSubMotionKeySize(const QXS_SUBMOTION* sub);
