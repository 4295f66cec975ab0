// Kf light handles: one light description in a fixed 24-word record, filled and read field by
// field by the renderer's lights and turned into QX lights by the light context.
#pragma once

#include <cstdint>

#include "framework/kf_vorn/kf_types.h"

// Light type codes in the low 8 bits of the record's first word; the upper 24 bits belong to
// the record's owner.
constexpr uint32_t kKfLightCodeMask = 0xFF;
constexpr uint32_t kKfLightCodeParallel = 1;       // and 3
constexpr uint32_t kKfLightCodePoint = 2;          // and 4
constexpr uint32_t kKfLightCodeTargetSpot = 7;

struct KfLightQXGL {
    uint32_t type;
    float vector[4];  // direction (stored negated) or position
    float target[4];
    int32_t innerAngle;  // binary angles
    int32_t outerAngle;
    float color[4];  // ambient, emission and diffuse alike
    float intensity;
    float specular[4];
    float rangeNearSquared;
    float rangeFarSquared;
    float rangeNear;
    float rangeFar;
};
static_assert(sizeof(KfLightQXGL) == 96, "twenty-four words");

struct KfLightHandle {
    KfLightQXGL light;
};

// Light types of the handle layer: 1 -> code 5, 2 -> 6, 3 -> 1, 4 -> 2, 7 -> 18, 9 -> 3,
// 10 -> 4, 11 -> 7; any other value stores and yields 0.
typedef int KfLightType;

void KflInitLightHandle(KfLightHandle* h);
void KflDestroyLightHandle(KfLightHandle* h);
// Copies src, or clears the record when src is null; 1.
int KflCreateLightHandle(KfLightHandle* h, const KfLightQXGL* src);
// Light chunks are not supported: notifies and returns 0.
int KflCreateLightChunkHandle(KfLightHandle* h, void* chunk);

void KflSetLightType(KfLightHandle* h, KfLightType type);
KfLightType KflGetLightType(const KfLightHandle* h);
void KflSetLightAmbientColor(KfLightHandle* h, const KfColorQXGL* c);
void KflSetLightEmissionColor(KfLightHandle* h, const KfColorQXGL* c);
void KflSetLightDiffuseColor(KfLightHandle* h, const KfColorQXGL* c);
void KflGetLightAmbientColor(KfColorQXGL* out, const KfLightHandle* h);
void KflGetLightEmissionColor(KfColorQXGL* out, const KfLightHandle* h);
void KflGetLightDiffuseColor(KfColorQXGL* out, const KfLightHandle* h);
void KflSetLightSpecularColor(KfLightHandle* h, const KfColorQXGL* c);
void KflGetLightSpecularColor(KfColorQXGL* out, const KfLightHandle* h);
// Stores (-x, -y, -z, 1); the getter negates back.
void KflSetLightVector(KfLightHandle* h, const KfVectorQXGL* v);
void KflGetLightVector(KfVectorQXGL* out, const KfLightHandle* h);
void KflSetLightPosition(KfLightHandle* h, const KfVectorQXGL* v);
void KflGetLightPosition(KfVectorQXGL* out, const KfLightHandle* h);
void KflSetLightTarget(KfLightHandle* h, const KfVectorQXGL* v);
void KflGetLightTarget(KfVectorQXGL* out, const KfLightHandle* h);
void KflSetLightRange(KfLightHandle* h, float nearRange, float farRange);
void KflSetLightRangeNear(KfLightHandle* h, float nearRange);
void KflSetLightRangeFar(KfLightHandle* h, float farRange);
float KflGetLightRangeNear(const KfLightHandle* h);
float KflGetLightRangeFar(const KfLightHandle* h);
void KflSetLightInnerAngle(KfLightHandle* h, int angle);
void KflSetLightOuterAngle(KfLightHandle* h, int angle);
int KflGetLightInnerAngle(const KfLightHandle* h);
int KflGetLightOuterAngle(const KfLightHandle* h);
void KflSetLightIntensity(KfLightHandle* h, float value);
float KflGetLightIntensity(const KfLightHandle* h);

// Record builders; words a builder does not name are 0.
KfLightQXGL KflSetLightAmbientMacro(float r, float g, float b, float a);
KfLightQXGL KflSetLightEmmisionMacro(float r, float g, float b, float a);
KfLightQXGL KflSetLightParallelMacro(float dx, float dy, float dz, float r, float g, float b, float a, float sr,
                                     float sg, float sb, float sa);
KfLightQXGL KflSetLightPointMacro(float x, float y, float z, float nearRange, float farRange, float r, float g,
                                  float b, float a, float sr, float sg, float sb, float sa);
KfLightQXGL KflSetLightSkyMacro(float dx, float dy, float dz, float r, float g, float b);
