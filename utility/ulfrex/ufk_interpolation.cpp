// The effect kernel's curves over the framework's and the scene kernel's.
#include "utility/ulfrex/ufk_interpolation.h"

double _ufkInterpolationBezier4(const float* p, float t) { return ZvInterpolationBezier4(p, t); }
double _ufkInterpolationBezier3(const float* p, float t) { return ZvInterpolationBezier3(p, t); }
double _ufkInterpolationHermite(const float* p, float t) { return ZvInterpolationHermite(p, t); }
double _ufkInterpolationNeville3(const float* p, float x) { return ZvInterpolationNeville3(p, x); }

void _ufkInterpolationKBSpline::Initialize() {
    // Create with no keys empties the spline (state 0).
    Create(nullptr, 0);
    m_type = ZvTag("UCIK");
    m_closed = 0;
    m_looping = 0;
}
