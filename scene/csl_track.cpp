// Evaluating ZeroZedozo tracks at a frame, and the sprite matrix stack.
#include "scene/csl_track.h"

#include <cmath>
#include <cstring>

namespace ZeroZedozo {

namespace {

// The frame a looped track reads at x: wrapped into its key span past the last key. A span of
// no length cannot wrap (the track reads as not looped).
template <class Key>
float LoopFrame(const Key* keys, int count, bool loop, float x) {
    if (!loop || count < 2) return x;
    // With keys from 10 to 30, x = 47.5 gives fx = 37.5 and one whole span of 20 to remove, so the
    // result is 27.5. An x equal to the last key is not wrapped.
    const int32_t first = keys[0].frame, last = keys[count - 1].frame;
    if (last == first || !(x > static_cast<float>(last)) || last <= 0) return x;
    const float fx = x - static_cast<float>(first);
    // Keeps infinite or huge frames away from the integer conversion.
    if (!(fx < 2147483648.0f)) return x;
    const int64_t n = static_cast<int64_t>(fx);
    // Widened to 64 bits because the difference of two int32 frames can overflow.
    const int64_t span = int64_t(last) - first;
    const int64_t q = n / span;
    return fx - static_cast<float>(q * span) + static_cast<float>(first);
}

// The search of every track kind. Segment(i) computes the value between keys i - 1 and i and
// returns false for a code that does not end the search; Key(i) gives key i's value.
template <class Key, class AtKey, class Segment>
bool Search(const Key* keys, int count, bool loop, float x, AtKey atKey, Segment segment) {
    // Returns false only when there are no keys, before either callback runs, so the caller's
    // output stays as it was.
    if (!keys || count < 1) return false;
    x = LoopFrame(keys, count, loop, x);
    for (int i = 0;; ++i) {
        // Past the last key, or when no segment accepted its code, the last key's value holds.
        if (i >= count) {
            atKey(count - 1);
            return true;
        }
        // Keys must be in ascending frame order. An x exactly on a key moves on to the segment
        // that starts there, with t = 0. In the first segment reached, len is above zero even with
        // duplicate frames, because x lies at or after one key and before the other.
        if (x >= static_cast<float>(keys[i].frame)) continue;
        if (i == 0) {
            atKey(0);
            return true;
        }
        const float t = x - static_cast<float>(keys[i - 1].frame);
        const float len = static_cast<float>(keys[i].frame) - static_cast<float>(keys[i - 1].frame);
        if (segment(i, t, len)) return true;
    }
}

// The done flag separates an unhandled code from a genuine result of 0. The code and both slopes
// come from the key that starts the segment.
float Interpolate(int32_t code, float t, float len, float to, float from, float s0, float s1, bool* done) {
    *done = true;
    switch (code) {
        case kKeyLinear:
            return CalcLinear(t, len, to, from);
        case kKeyHold:
            return from;
        case kKeyHermite:
            return CalcHermite(t, len, to, from, s0, s1);
        default:
            *done = false;
            return 0.0f;
    }
}

// Checks the range first because converting an out-of-range float to an integer is undefined; NaN
// also ends up as INT32_MIN. In range, -2.7 becomes -2.
int32_t TruncInt(float v) {
    if (!(v > -2147483649.0f && v < 2147483648.0f)) return INT32_MIN;
    return static_cast<int32_t>(v);
}

uint8_t Channel(float v) {
    // Converted to an unsigned integer and cut to 8 bits; values outside it wrap as integers.
    if (!(v > -2147483649.0f && v < 4294967296.0f)) return 0;
    // Negative values pass through int64, as a direct conversion to unsigned would be undefined:
    // -1.5 becomes -1 and then 255.
    return static_cast<uint8_t>(v < 0 ? static_cast<uint32_t>(static_cast<int64_t>(v)) : static_cast<uint32_t>(v));
}

void Multiply(float out[3][3], const float a[3][3], const float b[3][3]) {
    // Works in a temporary because out may be one of the inputs, as in the matrix stack's calls.
    float r[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    memcpy(out, r, sizeof r);
}

void Identity(float m[3][3]) {
    // The parameter m is a pointer here, so sizeof m would not give the size of the matrix.
    memset(m, 0, 9 * sizeof(float));
    m[0][0] = m[1][1] = m[2][2] = 1.0f;
}

}  // namespace

// Here t counts frames from the start key and length must not be zero; t is not clamped. From 10
// to 20 over 12 frames, t = 3 gives 12.5.
float CalcLinear(float t, float length, float to, float from) {
    return static_cast<float>(from + (static_cast<double>(to) - from) * t / length);
}

// A cubic that passes through from and to with the given slopes, in value per frame, at its ends.
// From 0 to 10 over 10 frames with flat slopes, t = 2.5 gives a = -20, b = 30, s = 0.25 and a
// result of 1.5625, where linear gives 2.5.
float CalcHermite(float t, float length, float to, float from, float startSlope, float endSlope) {
    const float d = to - from;
    const float a = -2 * d + (startSlope + endSlope) * length;
    const float b = 3 * d - (2 * startSlope + endSlope) * length;
    const float c = startSlope * length;
    const float s = t / length;
    return static_cast<float>(((static_cast<double>(a) * s + b) * s + c) * s + from);
}

// Multiplies channels with 255 as one: 128 with 128 gives 64, rounded down. Both inputs are copied
// first, so out may be either of them.
void ColorCharacter(TCOLOR* out, const TCOLOR* a, const TCOLOR* b) {
    const TCOLOR x = *a, y = *b;
    out->r = static_cast<uint8_t>(x.r * y.r / 255);
    out->g = static_cast<uint8_t>(x.g * y.g / 255);
    out->b = static_cast<uint8_t>(x.b * y.b / 255);
    out->a = static_cast<uint8_t>(x.a * y.a / 255);
}

void PointMultiply(TPOINTF* p, const TMATRIX* m) {
    // Both coordinates are saved because p->x is overwritten before the y row needs it.
    const float x = p->x, y = p->y;
    p->x = m->full[0][0] * x + m->full[0][1] * y + m->full[0][2];
    p->y = m->full[1][0] * x + m->full[1][1] * y + m->full[1][2];
}

// Applies b first and then a to a point, so a is the outer transform. Scale and rotation are also
// accumulated apart from the full matrix, and one hidden side hides the result.
void MatrixMultiply(TMATRIX* out, const TMATRIX* a, const TMATRIX* b) {
    TMATRIX r;
    Multiply(r.full, a->full, b->full);
    Multiply(r.scale, a->scale, b->scale);
    Multiply(r.rotation, a->rotation, b->rotation);
    ColorCharacter(&r.color, &a->color, &b->color);
    r.visible = a->visible && b->visible;
    *out = r;
}

void MatrixMakeIdentity(TMATRIX* m) {
    Identity(m->full);
    Identity(m->scale);
    Identity(m->rotation);
    // White and visible are the neutral values for MatrixMultiply.
    m->color = {255, 255, 255, 255};
    m->visible = true;
}

bool CKeyFrameFloat::CalcFrame(float* out, float frame) const {
    const Key* k = m_pKeys;
    return Search(
        k, m_count, m_loop, frame, [&](int i) { *out = k[i].value; },
        [&](int i, float t, float len) {
            bool done;
            const float v = Interpolate(k[i - 1].code, t, len, k[i].value, k[i - 1].value, k[i - 1].startSlope,
                                        k[i - 1].endSlope, &done);
            if (done) *out = v;
            return done;
        });
}

bool CKeyFrameInt::CalcFrame(int32_t* out, float frame) const {
    const Key* k = m_pKeys;
    return Search(
        k, m_count, m_loop, frame, [&](int i) { *out = k[i].value; },
        [&](int i, float t, float len) {
            bool done;
            const float v = Interpolate(k[i - 1].code, t, len, static_cast<float>(k[i].value),
                                        static_cast<float>(k[i - 1].value), k[i - 1].startSlope, k[i - 1].endSlope,
                                        &done);
            // A held value is taken from the key itself, because the trip through float loses
            // integers beyond 24 bits: 16777217 would return as 16777216.
            if (done) *out = k[i - 1].code == kKeyHold ? k[i - 1].value : TruncInt(v);
            return done;
        });
}

bool CKeyFrameColor::CalcFrame(TCOLOR* out, float frame) const {
    const Key* k = m_pKeys;
    return Search(
        k, m_count, m_loop, frame, [&](int i) { *out = k[i].value; },
        [&](int i, float t, float len) {
            const int32_t code = k[i - 1].code;
            if (code == kKeyHold) {
                *out = k[i - 1].value;
                return true;
            }
            // Colours have no Hermite form: such a segment does not end the search, which goes on
            // to the later keys.
            if (code != kKeyLinear) return false;
            const TCOLOR& a = k[i - 1].value;
            const TCOLOR& b = k[i].value;
            out->r = Channel(CalcLinear(t, len, b.r, a.r));
            out->g = Channel(CalcLinear(t, len, b.g, a.g));
            out->b = Channel(CalcLinear(t, len, b.b, a.b));
            out->a = Channel(CalcLinear(t, len, b.a, a.a));
            return true;
        });
}

bool CKeyFrameInt::CalcCrop(TCROPDATA* crop, int32_t* texture, const CTexCrops* crops, const CPatternList* patterns,
                            float frame) const {
    const Key* k = m_pKeys;
    // The results are gathered in locals and copied out only on success, so on false neither crop
    // nor texture has been changed.
    if (!crops || !patterns) return false;
    // A pattern number's picture and rectangle; false when the data names none.
    auto resolve = [&](int32_t number, int32_t* picture, TCROPDATA* rect) {
        const TPATTERN* p = patterns->GetPattern(number);
        const CCropList* list = p ? crops->GetCropListFromID(p->pictureID) : nullptr;
        const TCROPDATA* c = list ? list->GetCropFromID(p->cropID) : nullptr;
        if (!c) return false;
        *picture = p->pictureID;
        *rect = *c;
        return true;
    };
    int32_t picture = -1;
    TCROPDATA rect = {};
    bool found = false;
    const bool any = Search(
        k, m_count, m_loop, frame, [&](int i) { found = resolve(k[i].value, &picture, &rect); },
        [&](int i, float t, float len) {
            const int32_t code = k[i - 1].code;
            if (code == kKeyHold) {
                found = resolve(k[i - 1].value, &picture, &rect);
                return true;
            }
            if (code != kKeyLinear && code != kKeyHermite) return false;
            TCROPDATA a, b;
            int32_t pa, pb;
            found = resolve(k[i - 1].value, &pa, &a) && resolve(k[i].value, &pb, &b);
            // Ends the search although a pattern is unresolved; found then makes the whole call
            // return false.
            if (!found) return true;
            bool done;
            // The four edges are walked as an array, so left must stay the first of four
            // consecutive floats in TCROPDATA. One pair of slopes serves all four edges.
            const float* fa = &a.left;
            const float* fb = &b.left;
            float* fr = &rect.left;
            for (int c = 0; c < 4; ++c)
                fr[c] = Interpolate(code, t, len, fb[c], fa[c], k[i - 1].startSlope, k[i - 1].endSlope, &done);
            // The texture stays that of the start key, even while the rectangle moves toward a
            // crop of another picture.
            picture = pa;
            return true;
        });
    if (!any || !found) return false;
    *crop = rect;
    *texture = crops->GetTextureID(picture);
    return true;
}

CMatrixStack::CMatrixStack()
    : m_pCurrent(new TMATRIX), m_pStack(new TMATRIX[kMatrixStackDepth]), m_depth(0) {
    MatrixMakeIdentity(m_pCurrent);
}

CMatrixStack::~CMatrixStack() {
    delete m_pCurrent;
    delete[] m_pStack;
}

void CMatrixStack::Initialize() {
    m_depth = 0;
    MatrixMakeIdentity(m_pCurrent);
}

void CMatrixStack::Push() {
    // A push on a full stack saves nothing, so nesting must stay within kMatrixStackDepth for each
    // Pop to get back its own state.
    if (m_depth >= kMatrixStackDepth) return;
    m_pStack[m_depth++] = *m_pCurrent;
}

void CMatrixStack::Pop() {
    // Popping an empty stack leaves the current matrix alone.
    if (m_depth == 0) return;
    *m_pCurrent = m_pStack[--m_depth];
}

// Reloads the last saved state without removing it, so several transforms in turn can start from
// the same parent; with nothing saved it gives identity.
void CMatrixStack::Restore() {
    if (m_depth == 0)
        MatrixMakeIdentity(m_pCurrent);
    else
        *m_pCurrent = m_pStack[m_depth - 1];
}

// Multiplied on the right, so it acts in the space set up by earlier calls. Transrate(10, 0) then
// Scale(2, 2) sends x = 1 to 12; the reverse order gives 22.
void CMatrixStack::Transrate(float x, float y) {
    float t[3][3];
    Identity(t);
    t[0][2] = x;
    t[1][2] = y;
    Multiply(m_pCurrent->full, m_pCurrent->full, t);
}

void CMatrixStack::Rotate(float degrees) {
    const float theta = degrees * 3.14159f / 180.0f;
    const float c = std::cos(theta), s = std::sin(theta);
    // With y down, a positive angle turns counterclockwise on screen: 90 degrees takes (1, 0) to
    // about (0, -1).
    const float r[3][3] = {{c, s, 0}, {-s, c, 0}, {0, 0, 1}};
    Multiply(m_pCurrent->full, m_pCurrent->full, r);
    Multiply(m_pCurrent->rotation, m_pCurrent->rotation, r);
}

void CMatrixStack::Scale(float x, float y) {
    const float s[3][3] = {{x, 0, 0}, {0, y, 0}, {0, 0, 1}};
    Multiply(m_pCurrent->full, m_pCurrent->full, s);
    // Kept in step with the full matrix so the accumulated scale can be read without the rotation.
    Multiply(m_pCurrent->scale, m_pCurrent->scale, s);
}

}  // namespace ZeroZedozo
