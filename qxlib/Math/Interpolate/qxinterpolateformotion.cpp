// Scalar and angle interpolators: constant, linear, Bezier, SI spline (Hermite) and trigger.
#include <cstring>

#include "qxlib/Math/Interpolate/qxinterpolate.h"
#include "qxlib/Math/Interpolate/qxkeysearch.h"

namespace {

// Weight of key lo as the linear float forms compute it: t = (frame - f1) / (f0 - f1).
template <class K>
inline float qxsLinearT(const K* keys, int lo, float frame) {
    // The weight runs from 1 on key lo down to 0 on the next key: with keys on frames 10 and 20,
    // frame 12 gives (12 - 20) / (10 - 20) = 0.8. The two key frames must differ, since their
    // difference is the divisor.
    const float f1 = qxsKeyFrame(keys[lo + 1]);
    return (frame - f1) / (qxsKeyFrame(keys[lo]) - f1);
}

template <class K, int N>
inline void qxsConstantFloats(const K* keys, int count, float frame, float* out) {
    // An empty track has no key to index, so this test must come before the search.
    if (count <= 0) return;
    std::memcpy(out, keys[qxsFindKey(keys, count, frame)].value, N * sizeof(float));
}

template <class K, int N>
inline void qxsLinearFloats(const K* keys, int count, float frame, float* out) {
    // The first callback receives a single key to hold and copies its floats unblended; the second
    // receives the index of the segment's first key and blends it with the key after it.
    qxsSegmentEval(keys, count, frame, [&](const K& k) { std::memcpy(out, k.value, N * sizeof(float)); }, [&](int lo) {
        const float t = qxsLinearT(keys, lo, frame);
        for (int i = 0; i < N; ++i) out[i] = keys[lo].value[i] * t + keys[lo + 1].value[i] * (1.0f - t);
    });
}

// 16.16 fixed-point blend: d wrapped to 16 bits, so the shorter way round.
inline int16_t qxsLinear16(int16_t y0, int16_t y1, int32_t c) {
    // Going from -0x7000 (y1) to 0x7000 (y0) the plain difference is 57344, which wraps to -8192.
    // With c = 0x8000 (half) the step is -4096 and the result -0x8000, midway across the wrap
    // instead of through 0.
    const int32_t d = qxsWrap16(static_cast<int32_t>(y0) - y1);
    // c weighs y0, so 0x10000 gives y0 and 0 gives y1. The product is taken in 64 bits so that no
    // weight can overflow it, and the sum is wrapped again because it may pass the 16-bit limit.
    return qxsWrap16(y1 + static_cast<int32_t>((static_cast<int64_t>(c) * d) >> 16));
}

// Same weight as qxsLinearT, scaled to 16.16 for qxsLinear16: halfway between two keys it is
// 0x8000.
template <class K>
inline int32_t qxsLinear16Weight(const K* keys, int lo, float frame) {
    const float f0 = qxsKeyFrame(keys[lo]), f1 = qxsKeyFrame(keys[lo + 1]);
    return qxsTruncInt((frame - f1) * 65536.0f / (f0 - f1));
}

// Hermite: y0 + u(m0 + u(3V - 2m0 - m1 + u(-2V + m0 + m1))), slopes scaled to the segment.
template <class K>
inline float qxsHermite(const K* keys, int lo, float frame, float y0, float v) {
    const float d = qxsKeyFrame(keys[lo + 1]) - qxsKeyFrame(keys[lo]);
    const float u = qxsSegmentU(keys, lo, frame);
    // Stored slopes are per frame while u covers the whole segment, so both are multiplied by its
    // length. With length 5, slopes of 2 and v = 10, m0 and m1 are 10, the square and cubic terms
    // vanish and the curve is the straight line y0 + 10u.
    const float m0 = keys[lo].outSlope * d;
    const float m1 = keys[lo + 1].inSlope * d;
    return y0 + u * (m0 + u * (3.0f * v - 2.0f * m0 - m1 + u * (-2.0f * v + m0 + m1)));
}

// Bezier value curve relative to y0: control offsets 0, b, v + c, v (v = y1 - y0).
template <class K>
inline float qxsBezierCurve(const K* keys, int lo, float frame, float v) {
    const K& k0 = keys[lo];
    const K& k1 = keys[lo + 1];
    // Handles bend time as well as value, so the frame must first be turned into the curve
    // parameter s; the value cubic is then evaluated at that s, not at the linear fraction of the
    // segment.
    const float s = qxSolveBezier(qxsKeyFrame(k0), k0.outFrame, qxsKeyFrame(k1), k1.inFrame, frame);
    const float b = k0.outValue, c = k1.inValue;
    const float e = v + (c - b);
    // At s = 1 the handle terms cancel and leave v, so the curve ends on the next key. With both
    // value handles 0 it reduces to v * s * s * (3 - 2s), which is v / 2 at s = 0.5.
    return s * (3.0f * b + s * (3.0f * (e - b) + s * (-2.0f * e - (c - b))));
}

// Unsigned words as f32, the top bit adding 2^32.
inline float qxsUnsignedToFloat(uint32_t v) {
    // The signed cast makes words with the top bit set negative, and the addition undoes that:
    // 0x80000000 becomes -2147483648, then 2147483648.
    float f = static_cast<float>(static_cast<int32_t>(v));
    if (v & 0x80000000u) f += 4294967296.0f;
    return f;
}

// Going through int64 lets negative values wrap modulo 2^32, so -1.0 gives 0xFFFFFFFF. The bounds
// lie just inside the int64 range, outside which the cast is undefined; NaN fails both comparisons
// and gives 0.
inline uint32_t qxsFloatToUnsigned(float f) {
    if (f > -9.2e18f && f < 9.2e18f) return static_cast<uint32_t>(static_cast<int64_t>(f));
    return 0;
}

}  // namespace

// ---- constant -------------------------------------------------------------------------------
void qxInterpolateConstantF1(const QXS_KEY_F1* keys, int count, float frame, float* out) {
    if (count > 0) *out = keys[qxsFindKey(keys, count, frame)].value;
}
void qxInterpolateConstantF2(const QXS_KEY_F2* keys, int count, float frame, float* out) {
    qxsConstantFloats<QXS_KEY_F2, 2>(keys, count, frame, out);
}
void qxInterpolateConstantF3(const QXS_KEY_F3* keys, int count, float frame, float* out) {
    qxsConstantFloats<QXS_KEY_F3, 3>(keys, count, frame, out);
}
void qxInterpolateConstantA32_1(const QXS_KEY_A32_1* keys, int count, float frame, int32_t* out) {
    if (count > 0) *out = keys[qxsFindKey(keys, count, frame)].angle;
}
void qxInterpolateConstantA32_3(const QXS_KEY_A32_3* keys, int count, float frame, int32_t* out) {
    if (count > 0) std::memcpy(out, keys[qxsFindKey(keys, count, frame)].angle, 3 * sizeof(int32_t));
}
void qxInterpolateConstantA16_1(const QXS_KEY_A16_1* keys, int count, float frame, int16_t* out) {
    if (count > 0) *out = keys[qxsFindKey(keys, count, frame)].angle;
}
void qxInterpolateConstantA16_3(const QXS_KEY_A16_3* keys, int count, float frame, int16_t* out) {
    if (count > 0) std::memcpy(out, keys[qxsFindKey(keys, count, frame)].angle, 3 * sizeof(int16_t));
}
void qxInterpolateConstantQuat_4(const QXS_KEY_QUAT_4* keys, int count, float frame, QXS_QUATERNION* out) {
    if (count > 0) *out = keys[qxsFindKey(keys, count, frame)].q;
}
void qxInterpolateConstantU1(const QXS_KEY_U1* keys, int count, float frame, uint32_t* out) {
    if (count > 0) *out = keys[qxsFindKey(keys, count, frame)].value;
}

// Hide tracks compare their f32 key frames with the frame cut to a whole 16-bit frame.
void qxInterpolateConstantS32_1(const QXS_KEY_S32_1* keys, int count, float frame, int32_t* out) {
    // Frame 12.7 is searched as 12.0, which lies before a key stored at 12.5.
    if (count > 0) *out = keys[qxsFindKey(keys, count, static_cast<float>(qxsTruncInt16(frame)))].value;
}

// ---- linear ---------------------------------------------------------------------------------
void qxInterpolateLinearF1(const QXS_KEY_F1* keys, int count, float frame, float* out) {
    qxsSegmentEval(keys, count, frame, [&](const QXS_KEY_F1& k) { *out = k.value; }, [&](int lo) {
        const float t = qxsLinearT(keys, lo, frame);
        *out = keys[lo].value * t + keys[lo + 1].value * (1.0f - t);
    });
}
void qxInterpolateLinearF2(const QXS_KEY_F2* keys, int count, float frame, float* out) {
    qxsLinearFloats<QXS_KEY_F2, 2>(keys, count, frame, out);
}
void qxInterpolateLinearF3(const QXS_KEY_F3* keys, int count, float frame, float* out) {
    qxsLinearFloats<QXS_KEY_F3, 3>(keys, count, frame, out);
}

// 32-bit angles are not wrapped: 0 to 0x10000 turns a whole revolution.
void qxInterpolateLinearA32_1(const QXS_KEY_A32_1* keys, int count, float frame, int32_t* out) {
    qxsSegmentEval(keys, count, frame, [&](const QXS_KEY_A32_1& k) { *out = k.angle; }, [&](int lo) {
        const float t = qxsLinearT(keys, lo, frame);
        *out = qxsTruncInt(static_cast<float>(keys[lo].angle) * t + static_cast<float>(keys[lo + 1].angle) * (1.0f - t));
    });
}

// Each axis is blended as y1 plus a weighted difference, unlike the single-angle form, which
// weighs the two angles separately. The difference wraps at 32 bits, not at one revolution, so
// turns of more than a circle are kept.
void qxInterpolateLinearA32_3(const QXS_KEY_A32_3* keys, int count, float frame, int32_t* out) {
    qxsSegmentEval(keys, count, frame, [&](const QXS_KEY_A32_3& k) { std::memcpy(out, k.angle, sizeof k.angle); },
                   [&](int lo) {
                       const float t = qxsLinearT(keys, lo, frame);
                       for (int i = 0; i < 3; ++i) {
                           const int32_t y0 = keys[lo].angle[i], y1 = keys[lo + 1].angle[i];
                           out[i] = qxsTruncInt(static_cast<float>(y1) + static_cast<float>(qxsWrapSub32(y0, y1)) * t);
                       }
                   });
}

void qxInterpolateLinearA16_1(const QXS_KEY_A16_1* keys, int count, float frame, int16_t* out) {
    qxsSegmentEval(keys, count, frame, [&](const QXS_KEY_A16_1& k) { *out = k.angle; }, [&](int lo) {
        *out = qxsLinear16(keys[lo].angle, keys[lo + 1].angle, qxsLinear16Weight(keys, lo, frame));
    });
}

void qxInterpolateLinearA16_3(const QXS_KEY_A16_3* keys, int count, float frame, int16_t* out) {
    qxsSegmentEval(keys, count, frame, [&](const QXS_KEY_A16_3& k) { std::memcpy(out, k.angle, sizeof k.angle); },
                   [&](int lo) {
                       // The three axes share one weight, but each wraps its own difference and so
                       // picks its own shorter way.
                       const int32_t c = qxsLinear16Weight(keys, lo, frame);
                       for (int i = 0; i < 3; ++i) out[i] = qxsLinear16(keys[lo].angle[i], keys[lo + 1].angle[i], c);
                   });
}

void qxInterpolateLinearU1(const QXS_KEY_U1* keys, int count, float frame, uint32_t* out) {
    // Held keys return their word unchanged; blended ones pass through f32, whose 24-bit precision
    // can round large words.
    qxsSegmentEval(keys, count, frame, [&](const QXS_KEY_U1& k) { *out = k.value; }, [&](int lo) {
        const float t = qxsLinearT(keys, lo, frame);
        *out = qxsFloatToUnsigned(qxsUnsignedToFloat(keys[lo].value) * t +
                                  qxsUnsignedToFloat(keys[lo + 1].value) * (1.0f - t));
    });
}

// ---- Bezier ---------------------------------------------------------------------------------
void qxInterpolateBezierF1(const QXS_KEY_F1_BEZIER* keys, int count, float frame, float* out) {
    qxsSegmentEval(keys, count, frame, [&](const QXS_KEY_F1_BEZIER& k) { *out = k.value; }, [&](int lo) {
        const float y0 = keys[lo].value;
        *out = y0 + qxsBezierCurve(keys, lo, frame, keys[lo + 1].value - y0);
    });
}

void qxInterpolateBezierA32_1(const QXS_KEY_A32_1_BEZIER* keys, int count, float frame, int32_t* out) {
    qxsSegmentEval(keys, count, frame, [&](const QXS_KEY_A32_1_BEZIER& k) { *out = k.angle; }, [&](int lo) {
        const int32_t y0 = keys[lo].angle;
        // Subtracting as integers keeps small differences between large angles exact: 20000001 and
        // 20000000 differ by 1 here but would be equal as floats.
        const float v = static_cast<float>(qxsWrapSub32(keys[lo + 1].angle, y0));
        *out = qxsTruncInt(static_cast<float>(y0) + qxsBezierCurve(keys, lo, frame, v));
    });
}

float qxSolveBezier(float f0, float b, float f1, float d, float x) {
    const float span = f1 - f0;
    if (span == 0.0f) return 0.0f;  // no segment to solve over
    // One tolerance of 1/65536 of the segment serves both as the accepted frame error and as the
    // smallest slope Newton may divide by.
    const float eps = span / 65536.0f;
    // Coefficients of the frame cubic in powers of s, relative to f0; they add up to span, so s =
    // 1 lands on f1. With span 30, b = 10 and d = -10 they are 30, 0 and 0: frame is linear in s
    // and the first guess below is already the answer.
    const float c1 = 3.0f * b;
    const float c2 = 3.0f * (span + d - 2.0f * b);
    const float c3 = 3.0f * b - 3.0f * d - 2.0f * span;
    auto curve = [&](float s) { return f0 + s * (c1 + s * (c2 + s * c3)); };
    auto slope = [&](float s) { return c1 + s * (2.0f * c2 + s * (3.0f * c3)); };
    const float kTiny = 2.3283064e-10f;  // 2^-32

    float s = (x - f0) / span;
    const float g = curve(s) - x;
    // Squares are compared so that the sign of the error does not matter.
    if (eps * eps > g * g) return s;
    const float h = slope(s);
    if (eps <= h) {
        const float step = g / h;
        // A step shorter than 2^-16 counts as converged, and s is returned without taking it.
        if (step * step < kTiny) return s;
        s -= step;
        if (s < 0.0f) s = 0.0f;
        if (s > 1.0f) s = 1.0f;
    } else {
        // The curve is too flat or runs backward at the guess, so Newton restarts from an end: 0
        // when the guess lies at or past x, 1 when it falls short.
        s = g >= 0.0f ? 0.0f : 1.0f;
    }
    for (int i = 0; i < 7; ++i) {
        const float dv = slope(s);
        // Written as a negated test so that a NaN slope also leaves the loop for the bisection.
        if (!(dv >= eps)) break;
        const float step = (curve(s) - x) / dv;
        if (step * step < kTiny) return s;
        s -= step;
    }
    // Newton did not converge (a flat or backward stretch of the frame curve): bisect.
    float lo = 0.0f, m = 0.5f, r = 0.5f;
    // Starts afresh over [0, 1], ignoring Newton's s. lo is the last probe found before x, and m
    // halves each round: for a rising curve that meets x at s = 0.3 the probes are 0.5, 0.25,
    // 0.375, 0.3125. The last step is 2^-17.
    for (int i = 0; i < 16; ++i) {
        if (curve(r) - x < 0.0f) lo = r;
        m *= 0.5f;
        r = lo + m;
    }
    return r;
}

// ---- SI spline ------------------------------------------------------------------------------
void qxInterpolateSISplineF1(const QXS_KEY_F1_SISPLINE* keys, int count, float frame, float* out) {
    qxsSegmentEval(keys, count, frame, [&](const QXS_KEY_F1_SISPLINE& k) { *out = k.value; }, [&](int lo) {
        *out = qxsHermite(keys, lo, frame, keys[lo].value, keys[lo + 1].value - keys[lo].value);
    });
}

void qxInterpolateSISplineA32_1(const QXS_KEY_A32_1_SISPLINE* keys, int count, float frame, int32_t* out) {
    qxsSegmentEval(keys, count, frame, [&](const QXS_KEY_A32_1_SISPLINE& k) { *out = k.angle; }, [&](int lo) {
        const int32_t y0 = keys[lo].angle;
        const float v = static_cast<float>(qxsWrapSub32(keys[lo + 1].angle, y0));
        *out = qxsTruncInt(qxsHermite(keys, lo, frame, static_cast<float>(y0), v));
    });
}

// The angle difference is wrapped to 16 bits, so the spline runs the shorter way round.
void qxInterpolateSISplineA16_1(const QXS_KEY_A16_1_SISPLINE* keys, int count, float frame, int16_t* out) {
    qxsSegmentEval(keys, count, frame, [&](const QXS_KEY_A16_1_SISPLINE& k) { *out = k.angle; }, [&](int lo) {
        const int16_t y0 = keys[lo].angle;
        // From 0x7F00 to -0x7F00 the difference -65024 wraps to 512, so the curve climbs across
        // the limit instead of sweeping back through 0.
        const float v = static_cast<float>(qxsWrap16(static_cast<int32_t>(keys[lo + 1].angle) - y0));
        *out = qxsTruncInt16(qxsHermite(keys, lo, frame, static_cast<float>(y0), v));
    });
}

// ---- trigger --------------------------------------------------------------------------------
int qxInterpolateTriggerU1(const QXS_KEY_U1* keys, int count, float frame, uint32_t* out) {
    if (count <= 0) return 0;
    const QXS_KEY_U1& key = keys[qxsFindKey(keys, count, frame)];
    // Only the upper end is tested, and it is inclusive: with a key on frame 10 and a trigger time
    // of 1.0, frame 11 still fires and 11.5 does not.
    if (frame <= key.frame + qxgNodeUserMotionTriggerTime) {
        *out = key.value;
        // The result, not the output, tells whether the key fired, since a key may itself store 0.
        // QxInterpCall passes it on, so a 0 from the unsigned-word visit can mean a lapsed trigger
        // as well as a kind not taken.
        return 1;
    }
    *out = 0;
    return 0;
}
