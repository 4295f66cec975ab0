// Kernel utilities the effect commands share: the sine value, the 256-entry random table and
// its two automatic cursors, colour clipping, clamping, vector to rotation, blend types, and
// the one checked conversion of data floats into integers.
#pragma once

#include <cstdint>

#include "scene/kernel/ryk_types.h"

class _ufkInterpolationKBSpline;

enum _UFK_CLAMP : int {
    _UFK_CLAMP_NONE = 0,
    _UFK_CLAMP_CLAMP = 1,
    _UFK_CLAMP_WRAP = 2,
};

extern const uint8_t effrndtable[256];

// A float from the data as an integer, truncated towards zero; 0 when it is not finite or
// lies beyond 32 signed bits, so no data value can make the conversion undefined.
int _ufkFloatToInt(float v);

// RykSin of (counter * 65536 / period + phase) mod 65536, times amplitude, plus offset; the
// offset alone for a period of 0.
double _ufkSinValue(unsigned period, int phase, float amplitude, float offset, unsigned counter);
unsigned _ufkGetEasyRndInteger(unsigned n);
double _ufkGetEasyRndFloat(unsigned n);
unsigned _ufkGetEasyRndIntegerAuto();
double _ufkGetEasyRndFloatAuto();
// Components beyond +-1 become +-1.
RyColorReal* _ufkColorRealClip(RyColorReal* c);
// Components into 0..1.
RyColorReal* _ufkColorRealClipUnderZero(RyColorReal* c);
float _ufkClampF32(float value, float min, float max, _UFK_CLAMP mode);
void _ufkVectorToRotation(RyRotation* out, float x, float y, float z);
unsigned _ufkConvertBlendType(unsigned type);
void _ufkDebugDrawKBSpline(_ufkInterpolationKBSpline* spline, float length, const RyMatrix*, unsigned count, unsigned);
