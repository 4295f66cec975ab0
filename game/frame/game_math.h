// The game's small geometry helpers.
#pragma once

#include "framework/kf_vorn/kf_types.h"

// |(point - planePoint) · normal|.
float GetDistancePoint2Plane(const KfVectorQXGL* point, const KfVectorQXGL* planePoint, const KfVectorQXGL* normal);
