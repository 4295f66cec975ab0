// Kernel interpolation: the framework's curves under the kernel's names, and the kernel's
// Kochanek-Bartels spline with closed and looping time.
#include "scene/kernel/ryk_interpolation.h"

#include <cmath>
#include <new>

namespace {

// The last key's time is never reached: evaluation stops this far before it.
constexpr float kSplineEndMargin = 1e-4f;

using Key = RykInterpolationKBSpline::Key;

// (a - b) / span, or 0.5 for keys at one time: the tangent splits evenly instead of 0 / 0.
inline float TimeRatio(float part, float span) { return span != 0.0f ? part / span : 0.5f; }

// The fourth component is set to 0, not subtracted, so keys may carry anything in w.
inline RyVector Diff(const RyVector& a, const RyVector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, 0.0f}; }

// Here d spans the two segments at the end, g is the end segment alone, and e corrects for uneven
// key times. With even times e is 0 and the result is (1 - tension) * (1.5g - d/4). For positions
// 0, 1, 2 that is 1.5 - 0.5 = 1, the slope of the straight line.
void EndTangent(RyVector* out, const RyVector& d, const RyVector& g, float e, float tension) {
    const float f = 1.0f - tension;
    out->x = f * (d.x * e + d.x / 2 + 1.5f * (g.x - d.x / 2));
    out->y = f * (d.y * e + d.y / 2 + 1.5f * (g.y - d.y / 2));
    out->z = f * (d.z * e + d.z / 2 + 1.5f * (g.z - d.z / 2));
}

}  // namespace

float RykInterpolationBezier4(const float* p, float t) { return ZvInterpolationBezier4(p, t); }
float RykInterpolationBezier3(const float* p, float t) { return ZvInterpolationBezier3(p, t); }
float RykInterpolationHermite(const float* p, float t) { return ZvInterpolationHermite(p, t); }
float RykInterpolationNeville3(const float* p, float x) { return ZvInterpolationNeville3(p, x); }

RykInterpolationKBSpline::RykInterpolationKBSpline()
    : m_pKeys(nullptr), m_count(0), m_last(0), m_closed(0), m_looping(0), m_state(0) {
    m_type = ZvTag("ZVIK");
}

// m_closed is still 0 while this Create runs, so the end tangents are those of an open curve. For
// a closed one, set m_closed and call Create again; m_pKeys itself may be passed. Failure shows
// only in GetState().
RykInterpolationKBSpline::RykInterpolationKBSpline(const Key* keys, unsigned count) : RykInterpolationKBSpline() {
    Create(keys, count);
}

RykInterpolationKBSpline::~RykInterpolationKBSpline() { Release(); }

// m_closed and m_looping are kept, so they survive a new Create.
void RykInterpolationKBSpline::Release() {
    delete[] m_pKeys;
    m_pKeys = nullptr;
    m_count = m_last = 0;
    m_state = 0;
}

void RykInterpolationKBSpline::SetKey(Key& key, float time, float x, float y, float z, float tension,
                                      float continuity, float bias, float easeIn, float easeOut) {
    key = {};
    key.time = time;
    key.position = {x, y, z, 0.0f};
    key.tension = tension;
    key.continuity = continuity;
    key.bias = bias;
    key.easeIn = easeIn;
    key.easeOut = easeOut;
}

int RykInterpolationKBSpline::Create(const Key* keys, unsigned count) {
    // The new array is filled before the old one goes, so keys may point into it.
    Key* fresh = count >= 2 && count <= 0x7FFFFFFFu ? new (std::nothrow) Key[count] : nullptr;
    if (fresh)
        for (unsigned i = 0; i < count; ++i) fresh[i] = keys[i];
    // Runs before the failure check, so a failed Create also drops the earlier spline and leaves
    // state 0.
    Release();
    if (!fresh) return 0;
    m_pKeys = fresh;
    m_count = static_cast<int>(count);
    m_last = m_count - 1;
    m_state = 1;
    Key* k = m_pKeys;
    // Two keys leave no inner key and no third key for the end formulas. m_closed is not consulted
    // on this path.
    if (m_count == 2) {
        CompDerivFirst2(&k[0], &k[1]);
        CompDerivLast2(&k[0], &k[1]);
        return 1;
    }
    for (int i = 1; i < m_last; ++i) CompDeriv(&k[i - 1], &k[i], &k[i + 1]);
    // A closed spline treats the first and last keys as the same point of the loop. Key 0
    // therefore takes m_last - 1 as its previous key, and the last key takes key 1 as its next,
    // skipping the duplicate.
    if (m_closed) {
        CompDeriv(&k[m_last - 1], &k[0], &k[1]);
        CompDeriv(&k[m_last - 1], &k[m_last], &k[1]);
    } else {
        CompDerivFirst(&k[0], &k[1], &k[2]);
        CompDerivLast(&k[m_last - 2], &k[m_last - 1], &k[m_last]);
    }
    return 1;
}

// Key times must be made ascending before the shares are taken. With closed keys at 0, 1, 2, 3,
// key 0 has neighbours at 2 and 1; adding the lap of 3 gives 2, 3, 4. For the last key only the
// next time moves, from 1 to 4.
void RykInterpolationKBSpline::CompDeriv(Key* previous, Key* key, Key* next) {
    const float t = key->tension, c = key->continuity, b = key->bias;
    const float lap = m_pKeys[m_last].time;
    float tp = previous->time, tk = key->time, tn = next->time;
    if (tp > tk) {
        tk += lap;
        tn += lap;
    } else if (tn < tk) {
        tn += lap;
    }
    const RyVector h = Diff(key->position, previous->position), g = Diff(next->position, key->position);
    const float span = tn - tp;
    // Each side is scaled by its share of the time span: gaps of 1 and 3 give 0.25 and 0.75. The
    // usual one half in the weights and the factor two of this correction cancel, so neither
    // appears. With tension, continuity and bias 0 and even times, both tangents are (h + g) / 2.
    const float in = TimeRatio(tk - tp, span), out = TimeRatio(tn - tk, span);
    const float i1 = (1 + b) * (1 - c) * (1 - t), i2 = (1 - b) * (1 + c) * (1 - t);
    const float o1 = (1 + b) * (1 + c) * (1 - t), o2 = (1 - b) * (1 - c) * (1 - t);
    key->incoming = {(i1 * h.x + i2 * g.x) * in, (i1 * h.y + i2 * g.y) * in, (i1 * h.z + i2 * g.z) * in, 0.0f};
    key->outgoing = {(o1 * h.x + o2 * g.x) * out, (o1 * h.y + o2 * g.y) * out, (o1 * h.z + o2 * g.z) * out, 0.0f};
}

void RykInterpolationKBSpline::CompDerivFirst(Key* k0, Key* k1, Key* k2) {
    // Key times 0, 1, 4 give a ratio of 0.25 and e = 0.125; a middle key halfway gives 0.
    const float e = 0.25f - TimeRatio(k1->time - k0->time, k2->time - k0->time) / 2.0f;
    EndTangent(&k0->outgoing, Diff(k2->position, k0->position), Diff(k1->position, k0->position), e, k0->tension);
}

void RykInterpolationKBSpline::CompDerivLast(Key* kA, Key* kB, Key* kLast) {
    const float e = 0.25f - TimeRatio(kLast->time - kB->time, kLast->time - kA->time) / 2.0f;
    EndTangent(&kLast->incoming, Diff(kLast->position, kA->position), Diff(kLast->position, kB->position), e,
               kLast->tension);
}

// With tension 0 on both keys the two tangents equal the chord, and the curve becomes a straight
// line at even speed before easing.
void RykInterpolationKBSpline::CompDerivFirst2(Key* k0, Key* k1) {
    const RyVector d = Diff(k1->position, k0->position);
    const float f = 1.0f - k0->tension;
    k0->outgoing = {d.x * f, d.y * f, d.z * f, 0.0f};
}

void RykInterpolationKBSpline::CompDerivLast2(Key* k0, Key* k1) {
    const RyVector d = Diff(k1->position, k0->position);
    const float f = 1.0f - k1->tension;
    k1->incoming = {d.x * f, d.y * f, d.z * f, 0.0f};
}

float RykInterpolationKBSpline::Ease(float u, float easeOut, float easeIn) {
    return ZvInterpolationKBSpline::Ease(u, easeOut, easeIn);
}

void RykInterpolationKBSpline::GetPosition(float& x, float& y, float& z, float t) const {
    if (m_state != 1) return;
    const Key* k = m_pKeys;
    const float end = k[m_last].time, start = k[0].time;
    if (t < 0.0f) t = 0.0f;
    if (t >= end) t = end - kSplineEndMargin;
    if ((m_closed || m_looping) && end > start) t = std::fmod(t, end - start) + start;
    const RyVector* p = t < start ? &k[0].position : t > end ? &k[m_last].position : nullptr;
    if (p) {
        x = p->x, y = p->y, z = p->z;
        return;
    }
    // The search stops at m_last - 1, so k[i + 1] is a real key. A time equal to an inner key's
    // stays in the earlier segment: with keys at 0, 1, 2, t = 1 gives i = 0 and a fraction of 1.
    int i = 0;
    while (i + 1 < m_last && t > k[i + 1].time) ++i;
    const Key &a = k[i], &b = k[i + 1];
    // Two keys at one time: the curve has arrived at the later one.
    if (b.time == a.time) {
        x = b.position.x, y = b.position.y, z = b.position.z;
        return;
    }
    // Easing bends time within the segment, so it changes the speed along the curve but not its
    // shape.
    const float s = Ease((t - a.time) / (b.time - a.time), a.easeOut, b.easeIn);
    const float s2 = s * s, s3 = s2 * s;
    // Hermite weights: h00 + h01 is 1, and at s = 0.5 they are 0.5, 0.5, 0.125 and -0.125. Only
    // the outgoing tangent of a and the incoming tangent of b take part, which is why an open
    // spline computes one tangent for each end key.
    const float h00 = 1 - 3 * s2 + 2 * s3, h01 = 3 * s2 - 2 * s3, h10 = s - 2 * s2 + s3, h11 = s3 - s2;
    x = a.position.x * h00 + b.position.x * h01 + a.outgoing.x * h10 + b.incoming.x * h11;
    y = a.position.y * h00 + b.position.y * h01 + a.outgoing.y * h10 + b.incoming.y * h11;
    z = a.position.z * h00 + b.position.z * h01 + a.outgoing.z * h10 + b.incoming.z * h11;
}

// Only x, y and z are passed on; out.w keeps its value.
void RykInterpolationKBSpline::GetPosition(RyVector& out, float t) const { GetPosition(out.x, out.y, out.z, t); }
