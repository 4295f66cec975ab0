// Interpolation helpers and the Kochanek-Bartels spline.
#include "framework/zv_interpolation.h"

#include <new>

namespace {

// The last key's time is never reached: evaluation stops this far before it.
constexpr float kSplineEndMargin = 1e-4f;

// Bernstein weights of the quadratic at a, of its first difference over h, and of the
// (constant) second difference.
struct Quadratic {
    float value[3], d1[3], d2[3];
};

// The differences are exact for a quadratic: d1 is B(a + h) - B(a), and d2 is how much d1 changes
// per step. For a = 0, h = 0.5 the weights are {1, 0, 0}, {-0.75, 0.5, 0.25} and {0.5, -1, 0.5}.
Quadratic QuadraticWeights(float a, float h) {
    const float u = 1.0f - a;
    return {{u * u, 2.0f * a * u, a * a},
            {2.0f * a * h - 2.0f * h + h * h, 2.0f * h - 4.0f * a * h - 2.0f * h * h, 2.0f * a * h + h * h},
            {2.0f * h * h, -4.0f * h * h, 2.0f * h * h}};
}

inline float Weigh(const float w[3], float v0, float v1, float v2) { return w[0] * v0 + w[1] * v1 + w[2] * v2; }

using Key = ZvInterpolationKBSpline::Key;

inline KfVectorQXGL Diff(const KfVectorQXGL& a, const KfVectorQXGL& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, 0.0f};
}

// The end tangent of the first and last keys from the chord d over three keys and the
// difference g to the neighbouring key.
void EndTangent(KfVectorQXGL* out, const KfVectorQXGL& d, const KfVectorQXGL& g, float k, float tension) {
    // Per axis the sum reduces to 1.5 * g + (k - 0.25) * d, scaled by 1 - tension. For positions
    // 0, 1, 4 at times 0, 1, 2 the first key has d = 4, g = 1, k = 0, which gives 0.5.
    const float f = 1.0f - tension;
    out->x = (k * d.x + 0.5f * d.x + 1.5f * (g.x - 0.5f * d.x)) * f;
    out->y = (k * d.y + 0.5f * d.y + 1.5f * (g.y - 0.5f * d.y)) * f;
    out->z = (k * d.z + 0.5f * d.z + 1.5f * (g.z - 0.5f * d.z)) * f;
}

}  // namespace

float ZvInterpolationBezier3(const float v[3], float t) {
    const double u = static_cast<float>(1.0f - t), s = t;
    return static_cast<float>(v[0] * u * u + 2.0 * v[1] * s * u + v[2] * s * s);
}

float ZvInterpolationBezier4(const float v[4], float t) {
    const double u = static_cast<float>(1.0f - t), s = t;
    return static_cast<float>(v[0] * u * u * u + 3.0 * v[1] * s * u * u + 3.0 * v[2] * s * s * u + v[3] * s * s * s);
}

// Both tangents are per unit of t, that is, scaled to the whole segment. With zero tangents it
// eases from v[0] to v[1]: values 0 and 1 at t = 0.25 give 0.15625.
float ZvInterpolationHermite(const float v[4], float t) {
    const double u = static_cast<float>(1.0f - t), s = t;
    return static_cast<float>(v[0] * (1.0 + 2.0 * s) * u * u + v[1] * s * s * (3.0 - 2.0 * s) + v[2] * s * u * u +
                              v[3] * s * s * (s - 1.0));
}

// p01 and p12 are the lines through the first and last two points, extended to x; the last line
// blends them into the parabola. For v = {0, 1, 4} and x = 3 they are 3 and 7, and the result is
// 9.
float ZvInterpolationNeville3(const float v[3], float x) {
    const double p12 = v[2] + (static_cast<double>(v[2]) - v[1]) * (x - 2.0);
    const double p01 = v[1] + (static_cast<double>(v[1]) - v[0]) * (x - 1.0);
    return static_cast<float>(p12 + (p12 - p01) * (x - 2.0) / 2.0);
}

// The step is baked into both differences, so changing it takes another Create. Control values {0,
// 1, 0} from 0 by 0.5 give value 0, d1 0.5, d2 -1, and Next then returns 0, 0.5, 0.
void ZvInterpolationBezierAD3::Create(const float v[3], float start, float step) {
    const Quadratic q = QuadraticWeights(start, step);
    m_value = Weigh(q.value, v[0], v[1], v[2]);
    m_d1 = Weigh(q.d1, v[0], v[1], v[2]);
    m_d2 = Weigh(q.d2, v[0], v[1], v[2]);
}

void ZvInterpolationBezierAD3Point::Create(const KfVectorQXGL v[3], float start, float step) {
    const Quadratic q = QuadraticWeights(start, step);
    m_value = {Weigh(q.value, v[0].x, v[1].x, v[2].x), Weigh(q.value, v[0].y, v[1].y, v[2].y),
               Weigh(q.value, v[0].z, v[1].z, v[2].z), v[0].w};
    // w gets zero differences, so stepping cannot alter the w taken from v[0].
    m_d1 = {Weigh(q.d1, v[0].x, v[1].x, v[2].x), Weigh(q.d1, v[0].y, v[1].y, v[2].y),
            Weigh(q.d1, v[0].z, v[1].z, v[2].z), 0.0f};
    m_d2 = {Weigh(q.d2, v[0].x, v[1].x, v[2].x), Weigh(q.d2, v[0].y, v[1].y, v[2].y),
            Weigh(q.d2, v[0].z, v[1].z, v[2].z), 0.0f};
}

// The point is copied out before the advance. The result points into this object and is
// overwritten by the next call, so callers that keep points must copy them.
const KfVectorQXGL* ZvInterpolationBezierAD3Point::Next() {
    m_out = m_value;
    // The value takes the old d1 before d1 itself advances; swapping the two additions would skew
    // each step by d2.
    m_value.Add(&m_d1);
    m_d1.Add(&m_d2);
    return &m_out;
}

ZvInterpolationKBSpline::ZvInterpolationKBSpline() { Initialize(); }

// The result of Create is lost here, so GetState tells whether the spline is usable.
ZvInterpolationKBSpline::ZvInterpolationKBSpline(const Key* keys, unsigned count) {
    Initialize();
    Create(keys, count);
}

ZvInterpolationKBSpline::~ZvInterpolationKBSpline() = default;

void ZvInterpolationKBSpline::Initialize() {
    m_type = ZvTag("ZVIK");
    m_keys.reset();
    m_count = m_last = 0;
    m_closed = m_repeat = 0;
    m_state = 0;
}

// A failed call does not keep the previous spline: the old keys are released and the state goes to
// 0, after which GetPosition writes nothing.
int ZvInterpolationKBSpline::Create(const Key* keys, unsigned count) {
    // The new array is filled before the old one goes, so keys may point into it.
    Key* fresh = count >= 2 ? new (std::nothrow) Key[count] : nullptr;
    if (fresh) {
        for (unsigned i = 0; i < count; ++i) fresh[i] = keys[i];
    }
    m_keys.reset(fresh);
    if (!fresh) {
        // Only too few keys produce a message; a failed allocation shows just in the return value
        // and the state.
        if (count < 2) ErrorPrint("spline needs two keys (%u)", count);
        m_count = m_last = 0;
        m_state = 0;
        return 0;
    }
    m_count = count;
    m_last = count - 1;
    m_state = 1;
    // Needs m_keys, m_count and m_last already set, since it works on the stored copies and not on
    // the caller's array.
    calcPositionDerivs();
    return 1;
}

void ZvInterpolationKBSpline::SetKey(Key& key, float time, float x, float y, float z, float tension,
                                     float continuity, float bias, float easeIn, float easeOut) {
    key.time = time;
    key.word = 0;
    key.position = {x, y, z, 0.0f};
    key.incoming = {0.0f, 0.0f, 0.0f, 0.0f};
    key.outgoing = {0.0f, 0.0f, 0.0f, 0.0f};
    key.tension = tension;
    key.continuity = continuity;
    key.bias = bias;
    key.easeIn = easeIn;
    key.easeOut = easeOut;
}

// Weights the differences to both neighbours by tension, continuity and bias, then scales each
// tangent to its own segment's share of the time. With all three at 0, times 0, 1, 4 and positions
// 0, 2, 8 give incoming 2 and outgoing 6: both are 2 per time unit, so speed does not jump at the
// key. Needs next.time to differ from prev.time.
void ZvInterpolationKBSpline::CompDeriv(const Key& prev, Key& key, const Key& next) {
    const float t = key.tension, c = key.continuity, b = key.bias;
    const KfVectorQXGL g1 = Diff(key.position, prev.position), g2 = Diff(next.position, key.position);
    const float span = next.time - prev.time;
    const float in = (key.time - prev.time) / span, out = (next.time - key.time) / span;
    // Continuity enters the incoming and outgoing weights with opposite signs, so a nonzero value
    // makes the two tangents differ and puts a corner at the key. Tension 1 zeroes all four
    // weights.
    const float i1 = (1 + b) * (1 - c) * (1 - t), i2 = (1 - b) * (1 + c) * (1 - t);
    const float o1 = (1 + b) * (1 + c) * (1 - t), o2 = (1 - b) * (1 - c) * (1 - t);
    key.incoming.x = (i1 * g1.x + i2 * g2.x) * in;
    key.incoming.y = (i1 * g1.y + i2 * g2.y) * in;
    key.incoming.z = (i1 * g1.z + i2 * g2.z) * in;
    key.outgoing.x = (o1 * g1.x + o2 * g2.x) * out;
    key.outgoing.y = (o1 * g1.y + o2 * g2.y) * out;
    key.outgoing.z = (o1 * g1.z + o2 * g2.z) * out;
}

void ZvInterpolationKBSpline::CompDerivFirst(Key& k0, const Key& k1, const Key& k2) {
    // Zero when the middle key lies halfway in time; otherwise it corrects for the uneven spacing
    // of the two segments.
    const float k = 0.25f - (k1.time - k0.time) / (2.0f * (k2.time - k0.time));
    EndTangent(&k0.outgoing, Diff(k2.position, k0.position), Diff(k1.position, k0.position), k, k0.tension);
}

void ZvInterpolationKBSpline::CompDerivLast(const Key& k0, const Key& k1, Key& k2) {
    const float k = 0.25f - (k2.time - k1.time) / (2.0f * (k2.time - k0.time));
    // Both differences still run forward in time, as for the first key, so the tangent needs no
    // sign change.
    EndTangent(&k2.incoming, Diff(k2.position, k0.position), Diff(k2.position, k1.position), k, k2.tension);
}

// With two keys the chord itself is the tangent, so tension 0 at both ends gives a straight line.
// Continuity and bias have no effect.
void ZvInterpolationKBSpline::CompDerivFirst2(Key& k0, const Key& k1) {
    const KfVectorQXGL d = Diff(k1.position, k0.position);
    k0.outgoing = {d.x * (1 - k0.tension), d.y * (1 - k0.tension), d.z * (1 - k0.tension), 0.0f};
}

void ZvInterpolationKBSpline::CompDerivLast2(const Key& k0, Key& k1) {
    const KfVectorQXGL d = Diff(k1.position, k0.position);
    k1.incoming = {d.x * (1 - k1.tension), d.y * (1 - k1.tension), d.z * (1 - k1.tension), 0.0f};
}

void ZvInterpolationKBSpline::calcPositionDerivs() {
    if (m_count < 2) return;
    // The three-key formulas would index before the array when only two keys exist.
    if (m_count < 3) {
        CompDerivFirst2(m_keys[0], m_keys[1]);
        CompDerivLast2(m_keys[0], m_keys[1]);
        return;
    }
    // Inner keys get both tangents. The end keys get only the one facing inward, which is the only
    // one GetPosition reads.
    for (unsigned i = 1; i < m_last; ++i) CompDeriv(m_keys[i - 1], m_keys[i], m_keys[i + 1]);
    CompDerivFirst(m_keys[0], m_keys[1], m_keys[2]);
    CompDerivLast(m_keys[m_last - 2], m_keys[m_last - 1], m_keys[m_last]);
}

// Maps segment progress s to eased progress: a parabola speeding up over the first a, constant
// speed, then a parabola slowing down over the last b. For a = b = 0.25, k is 2/3; s = 0.25 gives
// 1/6 from either neighbouring formula, and s = 0.5 gives 0.5.
float ZvInterpolationKBSpline::Ease(float s, float easeOut, float easeIn) {
    float a = easeOut, b = easeIn;
    const float sum = static_cast<float>(static_cast<double>(a) + b);
    if (sum == 0.0f || sum != sum) return s;
    // Scaled so that the two phases meet instead of overlapping: 0.9 and 0.6 become 0.6 and 0.4.
    if (sum > 1.0f) {
        a = static_cast<float>(static_cast<double>(a) / sum);
        b = static_cast<float>(static_cast<double>(b) / sum);
    }
    // Chosen so that the three pieces join and the whole runs from 0 to 1; the constant speed in
    // the middle is 2 * k.
    const float k = static_cast<float>(1.0 / (2.0 - a - b));
    // A zero ease on a side has no parabola there (and no division by it).
    if (a > 0.0f && s < a) return static_cast<float>(static_cast<float>(k / static_cast<double>(a)) * s * s);
    if (b > 0.0f && s >= 1.0f - b) {
        const double r = 1.0 - s;
        return static_cast<float>(1.0 - static_cast<float>(k / static_cast<double>(b)) * r * r);
    }
    return static_cast<float>(k * (2.0 * s - a));
}

void ZvInterpolationKBSpline::GetPosition(float& x, float& y, float& z, float t) const {
    if (!m_state) return;
    const Key* k = m_keys.get();
    const float end = k[m_last].time;
    if (t < 0.0f) t = 0.0f;
    // For a large end the margin is lost in float rounding: 10000 - 0.0001 is 10000 again. The
    // last segment then runs at s = 1.
    if (t >= end) t = end - kSplineEndMargin;
    const KfVectorQXGL* p = nullptr;
    // Covers a first key later than time 0: its position is held until its time comes.
    if (t < k[0].time) p = &k[0].position;
    else if (t > end) p = &k[m_last].position;
    if (p) {
        x = p->x, y = p->y, z = p->z;
        return;
    }
    // Stops at the last segment at the latest, so k[i + 1] stays valid. A time equal to an inner
    // key's belongs to the segment ending there: for keys at 0, 1, 4, t = 1 gives i = 0 with s =
    // 1.
    unsigned i = 0;
    while (i + 1 < m_last && t > k[i + 1].time) ++i;
    const Key &a = k[i], &b = k[i + 1];
    // Easing comes from the two sides facing this segment: departure from a, approach to b. Key
    // times must differ, or the division has a zero span.
    const float s = Ease((t - a.time) / (b.time - a.time), a.easeOut, b.easeIn);
    const float s2 = s * s, s3 = s2 * s;
    // Hermite weights. The tangents were already scaled to the segment when they were computed, so
    // no factor for its duration appears here.
    const float h00 = 1 - 3 * s2 + 2 * s3, h10 = s - 2 * s2 + s3, h01 = 3 * s2 - 2 * s3, h11 = s3 - s2;
    x = h00 * a.position.x + h10 * a.outgoing.x + h01 * b.position.x + h11 * b.incoming.x;
    y = h00 * a.position.y + h10 * a.outgoing.y + h01 * b.position.y + h11 * b.incoming.y;
    z = h00 * a.position.z + h10 * a.outgoing.z + h01 * b.position.z + h11 * b.incoming.z;
}

// Leaves out.w as it was.
void ZvInterpolationKBSpline::GetPosition(KfVectorQXGL& out, float t) const { GetPosition(out.x, out.y, out.z, t); }
