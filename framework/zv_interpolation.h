// Scalar and vector interpolation: Bezier curves, a Hermite segment, Neville's three-point
// scheme, forward-difference steppers for quadratic Bezier curves, and a Kochanek-Bartels
// spline over timed keys with ease.
#pragma once

#include <memory>

#include "framework/kf_vorn/kf_types.h"
#include "framework/zv_base.h"

// Evaluated in double precision with 1 - t rounded to float first.
float ZvInterpolationBezier3(const float v[3], float t);
float ZvInterpolationBezier4(const float v[4], float t);
// v: start value, end value, start tangent, end tangent.
float ZvInterpolationHermite(const float v[4], float t);
// The quadratic through (0, v0), (1, v1), (2, v2) at x.
float ZvInterpolationNeville3(const float v[3], float x);

// Steps a quadratic Bezier curve from `start` by `step` with two additions per call.
class ZvInterpolationBezierAD3 {
public:
    ZvInterpolationBezierAD3() = default;
    ZvInterpolationBezierAD3(const float v[3], float start, float step) { Create(v, start, step); }
    void Create(const float v[3], float start, float step);
    // The current value; then advances one step.
    float Next() {
        const float r = m_value;
        m_value += m_d1;
        m_d1 += m_d2;
        return r;
    }

    float m_value = 0.0f;
    float m_d1 = 0.0f;  // first difference
    float m_d2 = 0.0f;  // second difference
};

// The same on three points, per coordinate.
class ZvInterpolationBezierAD3Point {
public:
    ZvInterpolationBezierAD3Point() = default;
    ZvInterpolationBezierAD3Point(const KfVectorQXGL v[3], float start, float step) { Create(v, start, step); }
    void Create(const KfVectorQXGL v[3], float start, float step);
    // The current point (w from the first control point); then advances one step.
    const KfVectorQXGL* Next();

    KfVectorQXGL m_value = {};
    KfVectorQXGL m_d1 = {};
    KfVectorQXGL m_d2 = {};
    KfVectorQXGL m_out = {};
};

class ZvInterpolationKBSpline : public ZvBase {
public:
    struct Key {
        float time;  // keys run in increasing time
        unsigned word;
        KfVectorQXGL position;
        KfVectorQXGL incoming;  // tangents, computed by Create
        KfVectorQXGL outgoing;
        float tension, continuity, bias;
        float easeIn;   // easing of the approach to this key
        float easeOut;  // easing of the departure from it
    };

    ZvInterpolationKBSpline();
    ZvInterpolationKBSpline(const Key* keys, unsigned count);
    ~ZvInterpolationKBSpline() override;

    void Initialize();
    // Copies the keys and computes their tangents: 1, or 0 (state 0, no keys) when the array
    // cannot be allocated or fewer than two keys are given.
    int Create(const Key* keys, unsigned count);
    static void SetKey(Key& key, float time, float x, float y, float z, float tension, float continuity,
                       float bias, float easeIn, float easeOut);
    // x, y, z at time t, clamped into the key span; nothing is written without keys.
    void GetPosition(KfVectorQXGL& out, float t) const;
    void GetPosition(float& x, float& y, float& z, float t) const;
    int GetState() const { return m_state; }
    static float Ease(float s, float easeOut, float easeIn);

    void calcPositionDerivs();
    static void CompDeriv(const Key& prev, Key& key, const Key& next);
    static void CompDerivFirst(Key& k0, const Key& k1, const Key& k2);
    static void CompDerivLast(const Key& k0, const Key& k1, Key& k2);
    static void CompDerivFirst2(Key& k0, const Key& k1);
    static void CompDerivLast2(const Key& k0, Key& k1);

    std::unique_ptr<Key[]> m_keys;
    unsigned m_count;
    unsigned m_last;
    int m_closed;  // loop switches: cleared, and set by nothing
    int m_repeat;
    int m_state;
};

static_assert(sizeof(ZvInterpolationKBSpline::Key) == 76, "Key is 19 words");
