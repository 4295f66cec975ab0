// The effect kernel's utilities.
#include "utility/ulfrex/ufk_util.h"

#include <cmath>
#include <new>

#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_util.h"
#include "utility/ulfrex/ufk_interpolation.h"

// A permutation of 0..255.
const uint8_t effrndtable[256] = {
    6, 128, 80, 27, 174, 56, 0, 132, 28, 150, 163, 182, 148, 23, 60, 73,
    4, 91, 2, 13, 14, 220, 24, 11, 200, 41, 221, 18, 225, 49, 140, 36,
    193, 164, 195, 113, 160, 64, 212, 38, 59, 153, 50, 244, 76, 77, 15, 180,
    19, 254, 68, 201, 196, 115, 42, 57, 206, 54, 100, 251, 166, 95, 90, 62,
    143, 126, 30, 114, 29, 102, 79, 249, 185, 224, 81, 107, 110, 133, 84, 82,
    147, 106, 26, 86, 44, 152, 88, 112, 130, 211, 71, 235, 53, 108, 242, 245,
    34, 137, 46, 145, 234, 138, 52, 109, 204, 197, 149, 83, 85, 183, 98, 131,
    178, 177, 134, 116, 162, 139, 39, 118, 188, 146, 22, 136, 1, 169, 158, 198,
    122, 121, 104, 213, 248, 117, 217, 215, 157, 16, 216, 191, 78, 12, 37, 144,
    141, 203, 89, 226, 171, 232, 65, 8, 33, 74, 228, 31, 227, 173, 124, 35,
    209, 10, 3, 187, 252, 167, 142, 250, 240, 229, 70, 176, 151, 241, 45, 119,
    7, 253, 129, 207, 32, 125, 243, 199, 190, 175, 161, 55, 230, 101, 61, 222,
    179, 237, 123, 99, 92, 58, 231, 247, 17, 170, 181, 255, 96, 184, 75, 155,
    94, 67, 5, 127, 9, 159, 238, 25, 189, 194, 236, 69, 21, 233, 219, 239,
    214, 186, 218, 210, 20, 135, 208, 103, 223, 192, 156, 111, 165, 105, 154, 87,
    246, 47, 120, 168, 72, 93, 40, 172, 48, 97, 205, 202, 63, 43, 66, 51,
};

namespace {
// Shared by every caller, so the values depend on the order of calls. Being eight bits wide, it
// goes from 255 back to 0 and can't index past the table.
uint8_t g_ufkRndIntegerCursor = 0;
uint8_t g_ufkRndFloatCursor = 0;
// 32768 divided by pi: angles here count 65536 units to a full turn, so half a turn is 32768.
constexpr float kRadianToAngle = 10430.378f;
}  // namespace

int _ufkFloatToInt(float v) {
    // 2147483648.0f is exactly 2^31 and must be refused, while -2^31 still fits an int and passes.
    if (!std::isfinite(v) || v >= 2147483648.0f || v < -2147483648.0f) return 0;
    return static_cast<int>(v);
}

double _ufkSinValue(unsigned period, int phase, float amplitude, float offset, unsigned counter) {
    if (!period) return offset;
    // The product wraps in 32 bits, as the phase arithmetic of the data expects.
    const unsigned step = counter * 65536u / period;
    // Widened to 64 bits so that adding a large phase can't overflow. The remainder keeps its
    // sign: counter 15 of period 60 gives 16384 with phase 0, but counter 0 with phase -100 gives
    // -100.
    const int64_t angle = (int64_t(step) + phase) % 65536;
    return static_cast<double>(RykSin(static_cast<int>(angle)) * amplitude + offset);
}

unsigned _ufkGetEasyRndInteger(unsigned n) { return effrndtable[n & 0xFF]; }
// Dividing by 256 rather than 255 keeps the result below 1: the largest entry gives 0.99609375.
double _ufkGetEasyRndFloat(unsigned n) { return effrndtable[n & 0xFF] / 256.0; }

// The cursor moves before the read, so the first call returns entry 1, which is 128; entry 0 comes
// up only on the 256th.
unsigned _ufkGetEasyRndIntegerAuto() { return effrndtable[++g_ufkRndIntegerCursor]; }
double _ufkGetEasyRndFloatAuto() { return effrndtable[++g_ufkRndFloatCursor] / 256.0; }

// Works in place and returns its argument. A NaN component fails both comparisons and stays as it
// is.
RyColorReal* _ufkColorRealClip(RyColorReal* c) {
    float* f[] = {&c->r, &c->g, &c->b, &c->a};
    for (float* v : f)
        if (*v > 1.0f) *v = 1.0f;
        else if (*v < -1.0f) *v = -1.0f;
    return c;
}

RyColorReal* _ufkColorRealClipUnderZero(RyColorReal* c) {
    float* f[] = {&c->r, &c->g, &c->b, &c->a};
    for (float* v : f)
        if (*v > 1.0f) *v = 1.0f;
        else if (*v < 0.0f) *v = 0.0f;
    return c;
}

float _ufkClampF32(float value, float min, float max, _UFK_CLAMP mode) {
    // A NaN value fails both comparisons and comes out as max.
    if (mode == _UFK_CLAMP_CLAMP) return value < min ? min : (value < max ? value : max);
    if (mode != _UFK_CLAMP_WRAP) return value;
    // An empty range has nothing to wrap into.
    if (!(max > min)) return min;
    // Both bounds count as inside and are returned unchanged. For 0..10, a value of -3 with a
    // remainder of -3 gives 7, and 13 with a remainder of 3 gives 3.
    const float r = RykMod(value - min, max - min);
    if (value < min) return max - std::fabs(r);
    if (value > max) return min + r;
    return value;
}

void _ufkVectorToRotation(RyRotation* out, float x, float y, float z) {
    out->y = _ufkFloatToInt(RykArcTan2M(x, z) * kRadianToAngle);
    // The horizontal length serves as the base, so pitch doesn't depend on heading; the minus
    // makes a positive y give a negative x rotation. A direction fixes no roll, hence z is 0.
    out->x = -_ufkFloatToInt(RykArcTan2M(y, RykSqrt(x * x + z * z)) * kRadianToAngle);
    out->z = 0;
}

unsigned _ufkConvertBlendType(unsigned type) { return type == 4 || type == 5 || type == 6 ? type : 3; }

void _ufkDebugDrawKBSpline(_ufkInterpolationKBSpline* spline, float length, const RyMatrix*, unsigned count,
                           unsigned) {
    // At least two points are needed, as the sampling divides by count - 1.
    if (count < 2 || !spline || spline->GetState() != 1) return;
    RyVector* points = new (std::nothrow) RyVector[count];
    if (!points) return;
    // Samples include both ends: count 5 over length 8 reads 0, 2, 4, 6 and 8.
    for (unsigned i = 0; i < count; ++i) spline->GetPosition(points[i], length * static_cast<float>(i) / (count - 1));
    delete[] points;
}
