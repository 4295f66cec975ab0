// The effect kernel's curves: the scalar Bezier, Hermite and Neville curves and the
// forward-difference steppers are the framework's, the Kochanek-Bartels spline the scene
// kernel's (the same key layout, closed flags and easing) under the effect kernel's tag.
#pragma once

#include "scene/kernel/ryk_interpolation.h"

double _ufkInterpolationBezier4(const float* p, float t);
double _ufkInterpolationBezier3(const float* p, float t);
// p: start value, end value, start tangent, end tangent.
double _ufkInterpolationHermite(const float* p, float t);
// The quadratic through (0, p0), (1, p1), (2, p2) at x.
double _ufkInterpolationNeville3(const float* p, float x);

using _ufkInterpolationBezierAD3 = ZvInterpolationBezierAD3;
using _ufkInterpolationBezierAD3Point = ZvInterpolationBezierAD3Point;

class _ufkInterpolationKBSpline : public RykInterpolationKBSpline {
public:
    _ufkInterpolationKBSpline() { Initialize(); }
    _ufkInterpolationKBSpline(const Key* keys, unsigned count) {
        Initialize();
        Create(keys, count);
    }
    // Forgets the keys and clears both closed flags.
    void Initialize();
};
