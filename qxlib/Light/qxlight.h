// Light state that the standard shader uploads: how many lights of each class are active and
// their fall-off and cone values, in GL light order within each class. The light settings
// fill them once per view; the shader bind reads them.
#pragma once

#include <cstdint>

#include "framework/arena/zv_arena.h"

constexpr int kQxLightClassMax = 4;  // lights of one class (parallel, point, spot)

extern int32_t qxgNumParallelLight;
extern int32_t qxgNumPointLight;
extern int32_t qxgNumSpotLight;
extern float qxgPointLightFallOffEnd[kQxLightClassMax];
extern float qxgPointLightFallOffScale[kQxLightClassMax];
extern float qxgSpotLightFallOffEnd[kQxLightClassMax];
extern float qxgSpotLightFallOffScale[kQxLightClassMax];
extern float qxgSpotLightAngleScale[kQxLightClassMax];

// A light as "QVLI" data hold it: a type code and the record of that type.
struct QXS_LIGHTPTR {
    uint32_t type;
    ZvPtr32<void> light;
};
static_assert(sizeof(QXS_LIGHTPTR) == 8, "light pointer");

// Bytes of a light record of this type (the standard GL record for any other code).
int qxEstimateLightBufferSize(uint32_t type);
