// Kf scalar math and the random generators. Single precision unless a step says otherwise;
// the double steps are kept where the results must match bit for bit.
#include "framework/kf_vorn/kf_math.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr float kPi = 3.14159274f;
constexpr float kTwoPi = 6.28318548f;
// With an increment of 1 and a multiplier one above a multiple of 4, the 64-bit state runs through
// all 2^64 values, so no seed, 0 included, gets stuck.
constexpr uint64_t kRandomMultiplier = 0x5851F42D4C957F2DULL;
// 2^-31: the generator's 31-bit draw scaled into [0, 1].
constexpr double kRandomScale = 1.0 / 2147483648.0;
constexpr int kEasyRandomSpan = 30000;

// Separate states for KfRandom and KfRandomI: drawing from one does not shift the other's
// sequence.
uint64_t _kf_random_seed = 0;
uint64_t _kf_random_seed_i = 0;

// One step of the shared linear congruential generator; the draw is the high word's low
// 31 bits.
inline unsigned Step(uint64_t* s) {
    *s = *s * kRandomMultiplier + 1;
    // The high word is used because the low bits of a generator modulo 2^64 repeat after short
    // periods. From seed 0 the first state is 1, so the first draw is 0 and the second 0x5851F42D.
    return static_cast<unsigned>(*s >> 32) & 0x7FFFFFFFu;
}

inline float Recip(float x) { return static_cast<float>(1.0 / static_cast<double>(x)); }

}  // namespace

float KfAbs(float x) { return std::fabs(x); }
float KfSqrt(float x) { return std::sqrt(x); }
float KfInvertSqrt(float x) { return static_cast<float>(1.0 / static_cast<double>(std::sqrt(x))); }
// Squaring in double keeps large inputs from overflowing: 1e30 squares to 1e60, far beyond float
// but well within double.
float KfHypot(float a, float b) {
    double da = a, db = b;
    return static_cast<float>(std::sqrt(da * da + db * db));
}
float KfPow(float base, float exponent) { return std::pow(base, exponent); }
float KfExp(float x) { return std::exp(x); }
float KfLog(float x) { return std::log(x); }
float KfLog10(float x) { return std::log10(x); }
float KfLog2(float x) { return std::log(x) / std::log(2.0f); }
float KfCeil(float x) { return std::ceil(x); }
float KfFloor(float x) { return std::floor(x); }
// Rounds toward zero, not to nearest: 2.7 gives 2 and -2.7 gives -2.
float KfRoundOff(float x) { return std::trunc(x); }
// Rounds away from zero: 2.1 gives 3 and -2.1 gives -3.
float KfRoundUp(float x) { return x >= 0.0f ? std::ceil(x) : std::floor(x); }
// Keeps the sign of x: -2.75 gives -0.75.
float KfFraction(float x) { return x - std::trunc(x); }
float KfMod(float a, float b) { return std::fmod(a, b); }

void KfSinCos(float* sine, float* cosine, int angle) {
    // Wraps to one turn of 65536 units; the unsigned conversion makes negatives wrap too, so -1
    // becomes 65535.
    unsigned b = static_cast<unsigned>(angle) & 0xFFFFu;
    // The top two bits give the quadrant. For 0x6000, 135 degrees, q is 1 and x becomes pi/4.
    unsigned q = b >> 14;
    float k = static_cast<float>(static_cast<int>(b)) * kKfAngleToRadian;
    // Reduced to [-pi/2, pi/2], where the odd and even polynomials hold.
    float x = q == 0 ? k : (q == 3 ? k - kTwoPi : kPi - k);
    float x2 = x * x;
    float x3 = x2 * x;
    float x4 = x2 * x2;
    float x5 = x4 * x;
    float x6 = x4 * x2;
    float x7 = x6 * x;
    // The sine coefficients lie near the Taylor values 1/6, 1/120 and 1/5040 but are not equal to
    // them, while the cosine uses the plain series. At 0x4000 the cosine therefore comes out near
    // 0.0009 instead of 0.
    float s = x - 0.16666657f * x3 + 0.008332208f * x5 - 0.00019516895f * x7;
    float c = 1.0f - 0.5f * x2 + 0.041666668f * x4 - 0.0013888889f * x6;
    // Reflecting the angle as pi - k keeps the sine but flips the cosine. Quadrant 3 only drops a
    // full turn, so it needs no change.
    if (q == 1 || q == 2) c = -c;
    *sine = s;
    *cosine = c;
}

// Uses the library sine, so its results can differ slightly from the polynomial ones of KfSinCos.
float KfSin(int angle) { return std::sin(KfBinaryAngleToRadian(angle)); }
float KfCos(int angle) { return std::cos(KfBinaryAngleToRadian(angle)); }
float KfTan(int angle) { return std::tan(KfBinaryAngleToRadian(angle)); }
// Built on the KfSinCos polynomials, unlike KfTan; angle 0 divides 1 by 0 and gives infinity.
float KfCot(int angle) {
    float s, c;
    KfSinCos(&s, &c, angle);
    return static_cast<float>(static_cast<double>(c) / static_cast<double>(s));
}
float KfCosec(int angle) { return Recip(KfSin(angle)); }
float KfSec(int angle) { return Recip(KfCos(angle)); }
float KfSinh(int angle) { return std::sinh(KfBinaryAngleToRadian(angle)); }
float KfCosh(int angle) { return std::cosh(KfBinaryAngleToRadian(angle)); }
float KfTanh(int angle) { return std::tanh(KfBinaryAngleToRadian(angle)); }
float KfCoth(int angle) { return Recip(KfTanh(angle)); }
float KfCosech(int angle) { return Recip(KfSinh(angle)); }
float KfSech(int angle) { return Recip(KfCosh(angle)); }

float KfSinM(float r) { return std::sin(r); }
float KfCosM(float r) { return std::cos(r); }
float KfCosecM(float r) { return Recip(std::sin(r)); }
float KfSecM(float r) { return Recip(std::cos(r)); }
float KfSinhM(float x) { return std::sinh(x); }
float KfCoshM(float x) { return std::cosh(x); }
float KfTanhM(float x) { return std::tanh(x); }
float KfCothM(float x) { return Recip(std::tanh(x)); }
float KfCosechM(float x) { return Recip(std::sinh(x)); }
float KfSechM(float x) { return Recip(std::cosh(x)); }

float KfArcSinM(float x) { return std::asin(x); }
float KfArcCosM(float x) { return std::acos(x); }
float KfArcTanM(float x) { return std::atan(x); }
// The result lies between -pi/2 and pi/2, so a negative x gives a negative angle rather than one
// above pi/2.
float KfArcCotM(float x) { return std::atan(Recip(x)); }
float KfArcSecM(float x) { return std::acos(Recip(x)); }
float KfArcCosecM(float x) { return std::asin(Recip(x)); }
float KfArcSinhM(float x) { return std::log(x + std::sqrt(x * x + 1.0f)); }
// Needs x of at least 1; x = 1 gives 0.
float KfArcCoshM(float x) { return std::log(x + std::sqrt(x * x - 1.0f)); }
float KfArcTanhM(float x) {
    // For x = 0.5 the ratio is 3 and the result about 0.549; x = 1 divides by zero and yields
    // infinity.
    float ratio = (1.0f + x) / (1.0f - x);
    return static_cast<float>(0.5 * std::log(static_cast<double>(ratio)));
}
float KfArcTan2M(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

int KfArcSin(float x) { return KfRadianToBinaryAngle(KfArcSinM(x)); }
int KfArcCos(float x) { return KfRadianToBinaryAngle(KfArcCosM(x)); }
int KfArcTan(float x) { return KfRadianToBinaryAngle(KfArcTanM(x)); }
int KfArcCot(float x) { return KfRadianToBinaryAngle(KfArcCotM(x)); }
int KfArcSec(float x) { return KfRadianToBinaryAngle(KfArcSecM(x)); }
int KfArcCosec(float x) { return KfRadianToBinaryAngle(KfArcCosecM(x)); }
int KfArcSinh(float x) { return KfRadianToBinaryAngle(KfArcSinhM(x)); }
int KfArcCosh(float x) { return KfRadianToBinaryAngle(KfArcCoshM(x)); }
int KfArcTanh(float x) { return KfRadianToBinaryAngle(KfArcTanhM(x)); }
int KfArcTan2(float y, float x) { return KfRadianToBinaryAngle(KfArcTan2M(y, x)); }

// Restarts all three generators, the C library's rand included, which KfEasyRandom draws from.
void KfInitMath() {
    _kf_random_seed = 0;
    srand(0);
    _kf_random_seed_i = 0;
}

// Returning the old state lets a caller save a sequence and resume it later.
uint64_t KfRandomSeed(uint64_t seed) {
    uint64_t old = _kf_random_seed;
    _kf_random_seed = seed;
    return old;
}

uint64_t KfRandomSeedI(uint64_t seed) {
    uint64_t old = _kf_random_seed_i;
    _kf_random_seed_i = seed;
    return old;
}

float KfRandom(float max) {
    // The draw is rounded to float first, so the largest draws reach 2^31 and max itself.
    float h = static_cast<float>(Step(&_kf_random_seed));
    // A draw of 2^30 with max 10 gives 5. Draws from 2^31 - 64 upward round to 2^31 and give max,
    // so the upper bound is inclusive.
    return static_cast<float>(static_cast<double>(h) * static_cast<double>(max) * kRandomScale);
}

// Yields 0 to n - 1. Draws stay below 2^31, so a larger n returns the draw unchanged.
unsigned KfRandomI(unsigned n) {
    unsigned h = Step(&_kf_random_seed_i);
    // The state still advances for n = 0, so a caller's sequence stays in step.
    return n ? h % n : 0;
}

int KfEasyRandomSeed(int seed) {
    // Going through uint32_t stops sign extension: seed -1 sets the state to 0xFFFFFFFF with a
    // zero high word. KfRandomI's state is not touched.
    _kf_random_seed = static_cast<uint32_t>(seed);
    srand(static_cast<unsigned>(seed));
    return seed;
}

float KfEasyRandom(float max) {
    // The remainder runs from 0 to 29999 and is divided by 29999, so both 0 and max can be
    // reached, in steps of max / 29999.
    return static_cast<float>(rand() % kEasyRandomSpan) * max / static_cast<float>(kEasyRandomSpan - 1);
}
