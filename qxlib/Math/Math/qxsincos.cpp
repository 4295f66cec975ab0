// Binary-angle sine and cosine by octant polynomials: the argument is reduced to within 45
// degrees of the nearest quarter turn, where short Taylor polynomials are accurate enough.
#include "qxlib/Math/qxmath.h"

namespace {

inline float qxsPolySin(float x) {
    float x2 = x * x;
    return x * (1.0f + x2 * (-0.16666667f + x2 * 0.008333334f));
}

inline float qxsPolyCos(float x) {
    float x2 = x * x;
    return 1.0f + x2 * (-0.5f + x2 * (0.041666668f + x2 * -0.0013888889f));
}

// Reduced angle in radians for the octant of b (low 16 bits), and the octant's quarter.
inline float qxsReduce(uint32_t b, uint32_t* quarter) {
    uint32_t octant = b & 0xE000u;
    int32_t r;
    if (octant == 0x0000u) {
        *quarter = 0;
        r = static_cast<int32_t>(b);
    } else if (octant <= 0x4000u) {
        *quarter = 1;
        r = static_cast<int32_t>(b) - 0x4000;
    } else if (octant <= 0x8000u) {
        *quarter = 2;
        r = static_cast<int32_t>(b) - 0x8000;
    } else if (octant <= 0xC000u) {
        *quarter = 3;
        r = static_cast<int32_t>(b) - 0xC000;
    } else {
        *quarter = 0;
        r = static_cast<int32_t>(b) - 0x10000;
    }
    return static_cast<float>(r) * kQxAngleToRadian;
}

}  // namespace

float qxSin(int angle) {
    uint32_t quarter;
    float x = qxsReduce(static_cast<uint32_t>(angle) & 0xFFFFu, &quarter);
    switch (quarter) {
        case 0: return qxsPolySin(x);
        case 1: return qxsPolyCos(x);
        case 2: return -qxsPolySin(x);
        default: return -qxsPolyCos(x);
    }
}

float qxCos(int angle) {
    return qxSin(static_cast<int>(static_cast<uint32_t>(angle) + 0x4000u));
}

void qxSinCos(int angle, float* sine, float* cosine) {
    uint32_t quarter;
    float x = qxsReduce(static_cast<uint32_t>(angle) & 0xFFFFu, &quarter);
    float s = qxsPolySin(x);
    float c = qxsPolyCos(x);
    switch (quarter) {
        case 0: *sine = s; *cosine = c; break;
        case 1: *sine = c; *cosine = -s; break;
        case 2: *sine = -s; *cosine = -c; break;
        default: *sine = -c; *cosine = s; break;
    }
}
