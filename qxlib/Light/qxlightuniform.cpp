// Light counts and fall-off arrays read by the standard shader.
#include "qxlib/Light/qxlight.h"

int32_t qxgNumParallelLight = 0;
int32_t qxgNumPointLight = 0;
int32_t qxgNumSpotLight = 0;
float qxgPointLightFallOffEnd[kQxLightClassMax] = {};
float qxgPointLightFallOffScale[kQxLightClassMax] = {};
float qxgSpotLightFallOffEnd[kQxLightClassMax] = {};
float qxgSpotLightFallOffScale[kQxLightClassMax] = {};
float qxgSpotLightAngleScale[kQxLightClassMax] = {};
