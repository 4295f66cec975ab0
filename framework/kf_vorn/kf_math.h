// Kf scalar math: roots, powers, trigonometry on 16-bit binary angles (plain names) and on
// radians (names ending in M), rounding helpers, and the two random generators of game code.
#pragma once

#include <cstdint>

// 2*pi/65536 as a float (bits 0x38C90FDB) and 32768/pi as a float.
constexpr float kKfAngleToRadian = 9.58738019e-5f;
constexpr float kKfRadianToAngle = 10430.3779296875f;

// Radians to a binary angle, truncated towards zero. A value an int cannot hold (or NaN)
// gives 0x80000000, the value the x86 conversion yields, without undefined behaviour.
inline int KfRadianToBinaryAngle(float radian) {
    float a = radian * kKfRadianToAngle;
    if (!(a > -2147483648.0f && a < 2147483648.0f)) return INT32_MIN;
    return static_cast<int>(a);
}
inline float KfBinaryAngleToRadian(int angle) { return static_cast<float>(angle) * kKfAngleToRadian; }

float KfAbs(float x);
float KfSqrt(float x);
float KfInvertSqrt(float x);
float KfHypot(float a, float b);
float KfPow(float base, float exponent);
float KfExp(float x);
float KfLog(float x);
float KfLog10(float x);
float KfLog2(float x);
float KfCeil(float x);
float KfFloor(float x);
float KfRoundOff(float x);
float KfRoundUp(float x);
float KfFraction(float x);
float KfMod(float a, float b);

// Binary angle in.
void KfSinCos(float* sine, float* cosine, int angle);
float KfSin(int angle);
float KfCos(int angle);
float KfTan(int angle);
float KfCot(int angle);
float KfCosec(int angle);
float KfSec(int angle);
float KfSinh(int angle);
float KfCosh(int angle);
float KfTanh(int angle);
float KfCoth(int angle);
float KfCosech(int angle);
float KfSech(int angle);

// Binary angle out.
int KfArcSin(float x);
int KfArcCos(float x);
int KfArcTan(float x);
int KfArcCot(float x);
int KfArcSec(float x);
int KfArcCosec(float x);
int KfArcSinh(float x);
int KfArcCosh(float x);
int KfArcTanh(float x);
int KfArcTan2(float y, float x);

// Radian forms.
float KfSinM(float r);
float KfCosM(float r);
float KfCosecM(float r);
float KfSecM(float r);
float KfSinhM(float x);
float KfCoshM(float x);
float KfTanhM(float x);
float KfCothM(float x);
float KfCosechM(float x);
float KfSechM(float x);
float KfArcSinM(float x);
float KfArcCosM(float x);
float KfArcTanM(float x);
float KfArcCotM(float x);
float KfArcSecM(float x);
float KfArcCosecM(float x);
float KfArcSinhM(float x);
float KfArcCoshM(float x);
float KfArcTanhM(float x);
float KfArcTan2M(float y, float x);

// Random numbers: two independent 64-bit states, both zero after KfInitMath.
void KfInitMath();
uint64_t KfRandomSeed(uint64_t seed);   // returns the previous float state
uint64_t KfRandomSeedI(uint64_t seed);  // returns the previous integer state
float KfRandom(float max);              // [0, max], max itself possible
unsigned KfRandomI(unsigned n);         // [0, n - 1]; 0 for n = 0
int KfEasyRandomSeed(int seed);
float KfEasyRandom(float max);
