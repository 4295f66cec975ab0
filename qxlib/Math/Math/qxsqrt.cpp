// Square roots. qxSqrt keeps the sign of a negative argument (-sqrt(-x)) instead of giving NaN.
#include <cmath>

#include "qxlib/Math/qxmath.h"

float qxSqrt(float x) {
    if (x < 0.0f) return static_cast<float>(-std::sqrt(-static_cast<double>(x)));
    return std::sqrt(x);
}

// No guard: a zero argument gives infinity, as callers expect of a reciprocal.
float qxInvertSqrt(float x) {
    return static_cast<float>(1.0 / std::sqrt(static_cast<double>(x)));
}
