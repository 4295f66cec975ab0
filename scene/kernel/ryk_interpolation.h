// Kernel interpolation: four stateless scalar curves and the forward-difference steppers of
// quadratic Bezier curves (the framework's, whose formulas these are), and a Kochanek-Bartels
// spline through position keys with tension, continuity, bias and easing, which can close on
// itself and loop.
#pragma once

#include "framework/zv_interpolation.h"
#include "scene/kernel/ryk_base.h"
#include "scene/kernel/ryk_types.h"

float RykInterpolationBezier4(const float* p, float t);
float RykInterpolationBezier3(const float* p, float t);
// p: start value, end value, start tangent, end tangent.
float RykInterpolationHermite(const float* p, float t);
// The quadratic through (0, p0), (1, p1), (2, p2) at x.
float RykInterpolationNeville3(const float* p, float x);

using RykInterpolationBezierAD3 = ZvInterpolationBezierAD3;
using RykInterpolationBezierAD3Point = ZvInterpolationBezierAD3Point;

class RykInterpolationKBSpline : public RykBase {
public:
    struct Key {
        float time;  // ascending
        unsigned word;
        RyVector position;
        RyVector incoming;  // tangents, computed by Create
        RyVector outgoing;
        float unused[3];
        float tension, continuity, bias;
        float easeIn;   // as the curve arrives at this key
        float easeOut;  // as it leaves
    };

    RykInterpolationKBSpline();
    RykInterpolationKBSpline(const Key* keys, unsigned count);
    ~RykInterpolationKBSpline() override;
    RykInterpolationKBSpline(const RykInterpolationKBSpline&) = delete;
    RykInterpolationKBSpline& operator=(const RykInterpolationKBSpline&) = delete;

    static void SetKey(Key& key, float time, float x, float y, float z, float tension, float continuity, float bias,
                       float easeIn, float easeOut);
    // Copies the keys and computes their tangents: 1, or 0 (state 0) for fewer than two keys
    // or no memory.
    int Create(const Key* keys, unsigned count);
    int GetState() const { return m_state; }
    // Nothing is written without a created spline.
    void GetPosition(float& x, float& y, float& z, float t) const;
    void GetPosition(RyVector& out, float t) const;
    static float Ease(float u, float easeOut, float easeIn);

    // Around the end of a closed spline the times wrap by the last key's time.
    void CompDeriv(Key* previous, Key* key, Key* next);
    static void CompDerivFirst(Key* k0, Key* k1, Key* k2);
    static void CompDerivLast(Key* kA, Key* kB, Key* kLast);
    static void CompDerivFirst2(Key* k0, Key* k1);
    static void CompDerivLast2(Key* k0, Key* k1);

    Key* m_pKeys;
    int m_count;
    int m_last;
    int m_closed;   // tangents wrap from the last key to the first, and time wraps
    int m_looping;  // time wraps
    int m_state;

private:
    void Release();
};

static_assert(sizeof(RykInterpolationKBSpline::Key) == 88, "a key is 22 words");
