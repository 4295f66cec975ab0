// Free functions of the scene kernel: scalar math in the kernel's integer angles (65,536 to a
// turn), random values from the C library's rand(), the kernel's log and screen print, memory
// copies and fills, the fog switches, two geometric helpers and the projection of a point.
#pragma once

#include <cstdint>

#include "scene/kernel/ryk_types.h"

class RykCamera;
class RykEssenceBase;

// Radians per angle unit and angle units per radian.
constexpr float kRykAngleToRadian = 9.58738e-5f;
constexpr float kRykRadianToAngle = 10430.378f;

// ---- scalars ------------------------------------------------------------------------------
float RykSqrt(float x);
float RykSin(int angle);
float RykCos(int angle);
void RykSinCos(float* sine, float* cosine, int angle);
float RykTan(int angle);
int RykArcTan(float x);
int RykArcCos(float x);
int RykArcTan2(float y, float x);     // computed in double precision
float RykArcTan2M(float y, float x);  // radians
float RykAbs(float x);
float RykPow(float x, float y);
float RykMod(float a, float b);  // sign of a
float RykFloor(float x);
float RykRoundOff(float x);  // fraction dropped towards zero
float RykFraction(float x);  // x - RykRoundOff(x)
void RykRotationInterpolate(RyRotation* out, const RyRotation* a, const RyRotation* b, float t);

// Radians to an integer angle by a single-precision product, truncated; a value an int cannot
// hold gives INT32_MIN.
int RykRadianToAngle(float radian);

// ---- random values ------------------------------------------------------------------------
// Between 1 % and 99 % of x in steps of 1 %, 50 % twice as likely.
float RykRandom(float x);
float RykRandomRange(float a, float b);
// 0 to n - 1; 0 for n = 0.
unsigned RykRandomI(unsigned n);
int RykRandomRangeI(float a, float b);

// ---- output -------------------------------------------------------------------------------
// At most this many characters of a formatted text are printed.
constexpr unsigned kRykPrintTextMax = 67;
// The formatted text (cut to 67 characters) to standard error; the count written.
int RykLogPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The formatted text (cut the same way) to the QX debug print at character cell (x, y).
int RykPrint(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));

// ---- memory -------------------------------------------------------------------------------
void RykMemCopy(void* dst, const void* src, unsigned bytes);    // overlap-safe
void RykMemCopy16(void* dst, const void* src, unsigned bytes);  // bytes / 2 units
void RykMemSet(void* dst, unsigned char value, unsigned count);
void RykMemSet16(void* dst, unsigned short value, unsigned count);
void RykMemSet32(void* dst, unsigned value, unsigned count);
uint32_t RykMemSwapOrder32(uint32_t v);
uint16_t RykMemSwapOrder16(uint16_t v);
// Between the machine's order and big-endian order.
uint32_t RykMemUnifyValue32(uint32_t v);
uint16_t RykMemUnifyValue16(uint16_t v);

// ---- fog ----------------------------------------------------------------------------------
void RykFogSetSwitch(unsigned on);
void RykFogSetColor(const RyColorReal* color);
void RykFogSetRange(float nearZ, float farZ);  // magnitudes taken

// ---- geometry -----------------------------------------------------------------------------
float RykCollisionDistanceP2P(const RyVector* a, const RyVector* b);
// (p1 - p0) x (p2 - p0), not normalised.
void RykCollisionGetPlaneNormal2(RyVector* out, const RyVector* p0, const RyVector* p1, const RyVector* p2);

// ---- projection ---------------------------------------------------------------------------
// The screen position in pixels of a world point through the current environment's matrices
// with the camera's clip distances: 1, or 0 without a current environment.
int RykCalculateProjection(RykCamera* camera, RyVector* point, float* outX, float* outY);
