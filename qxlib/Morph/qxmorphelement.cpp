// Adding one weighted morph target element into working data, and the conversions of stored
// vectors into floats.
#include <GL/gl.h>

#include <cmath>
#include <cstring>

#include "qxlib/Morph/qxmorph.h"
#include "qxlib/internal/qxtrunc.h"

namespace {

// Runs of float components that lie packed in the working data, the target and (moving from
// target values) the base: out += t * w, or out += (t - b) * w, eight values at a time. Each
// value is its own sum, so the results are those of one value at a time.
constexpr int kFloatRun = 8;

// Adds count packed floats from target into out, scaled by w. A null base means the target already
// holds differences; otherwise the base value is subtracted first. The data is reached through
// byte pointers and memcpy, so none of the three has to be aligned for float.
void AddFloatRuns(uint8_t* out, const uint8_t* target, const uint8_t* base, int count, float w) {
    int i = 0;
    // With count 19 this loop takes the blocks at 0 and 8, and the loop after it does values 16 to
    // 18 singly.
    for (; i + kFloatRun <= count; i += kFloatRun) {
        const ptrdiff_t at = 4 * static_cast<ptrdiff_t>(i);
        float o[kFloatRun], t[kFloatRun];
        std::memcpy(o, out + at, sizeof o);
        std::memcpy(t, target + at, sizeof t);
        if (base) {
            float b[kFloatRun];
            std::memcpy(b, base + at, sizeof b);
            for (int j = 0; j < kFloatRun; ++j) o[j] += (t[j] - b[j]) * w;
        } else {
            for (int j = 0; j < kFloatRun; ++j) o[j] += t[j] * w;
        }
        std::memcpy(out + at, o, sizeof o);
    }
    for (; i < count; ++i) {
        const ptrdiff_t at = 4 * static_cast<ptrdiff_t>(i);
        float o, t, b;
        std::memcpy(&o, out + at, 4);
        std::memcpy(&t, target + at, 4);
        if (base) {
            std::memcpy(&b, base + at, 4);
            o += (t - b) * w;
        } else {
            o += t * w;
        }
        std::memcpy(out + at, &o, 4);
    }
}

// Vectors: three target floats a vertex, added as differences or moved from the base values.
void AddVectors(float* out, const uint8_t* target, int targetStride, const QXS_VERTEXELEMENT* base,
                const uint8_t* baseData, int n, float w, int difference) {
    // Packed targets over packed float bases (or none, for differences) blend as one run.
    if (targetStride == 12 && (difference || (base->glType == GL_FLOAT && base->stride == 12))) {
        // A stride of 12 leaves no gap between vertices, so n vertices are simply 3 * n floats in
        // a row. The base is passed as null for differences, which selects the branch that never
        // reads it.
        AddFloatRuns(reinterpret_cast<uint8_t*>(out), target, difference ? nullptr : baseData, 3 * n, w);
        return;
    }
    // Reached when the target is interleaved, or when a value target's base is not packed floats.
    // The output is still packed, three floats a vertex.
    for (int v = 0; v < n; ++v) {
        float t[3];
        std::memcpy(t, target + static_cast<ptrdiff_t>(v) * targetStride, 12);
        float* o = out + 3 * v;
        // A difference needs no base, so neither base nor baseData is read on this path.
        if (difference) {
            for (int c = 0; c < 3; ++c) o[c] += t[c] * w;
            continue;
        }
        QXS_VECTOR b = {0, 0, 0};
        qxReadVertexVectorFrom(&b, base, baseData, v);
        // The working value is moved, not replaced, so several targets add up. From a working
        // value equal to the base, a single target at weight 1 lands on the target: base 2, target
        // 4 gives 2 + (4 - 2) * 1 = 4.
        o[0] += (t[0] - b.x) * w;
        o[1] += (t[1] - b.y) * w;
        o[2] += (t[2] - b.z) * w;
    }
}

// Reads through memcpy because an element may start at an address not aligned for T.
template <class T>
T Load(const uint8_t* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class T>
void Store(uint8_t* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

}  // namespace

// Shares its arithmetic with normals; vectors stay as summed.
void qxCalcMorphPositon(float* out, const uint8_t* target, int targetStride, const QXS_VERTEXELEMENT* base,
                        const uint8_t* baseData, int n, float weight, int difference) {
    AddVectors(out, target, targetStride, base, baseData, n, weight, difference);
}

// The sum of weighted directions is generally not of unit length, and no scaling happens here;
// qxNormalizeNormalArray does that as a separate step, after the last target has been added.
void qxCalcMorphNormal(float* out, const uint8_t* target, int targetStride, const QXS_VERTEXELEMENT* base,
                       const uint8_t* baseData, int n, float weight, int difference) {
    AddVectors(out, target, targetStride, base, baseData, n, weight, difference);
}

// Working data and base share one stride and component type, while the target has a stride of its
// own. Each call adds one target to what out already holds, so out must contain the base values
// before the first call.
void qxCalcMorphGeneral(uint8_t* out, const uint8_t* target, int targetStride, const QXS_VERTEXELEMENT* base,
                        const uint8_t* baseData, int n, float w, int difference) {
    const int stride = base->stride;
    // Only packed floats on both sides can be treated as one run; with a wider stride the run
    // would also alter whatever lies between the elements.
    if (base->glType == GL_FLOAT && base->components > 0 && stride == 4 * base->components && targetStride == stride) {
        AddFloatRuns(out, target, difference ? nullptr : baseData, n * base->components, w);
        return;
    }
    for (int v = 0; v < n; ++v) {
        uint8_t* o = out + static_cast<ptrdiff_t>(v) * stride;
        const uint8_t* t = target + static_cast<ptrdiff_t>(v) * targetStride;
        const uint8_t* b = baseData + static_cast<ptrdiff_t>(v) * stride;
        for (int c = 0; c < base->components; ++c) {
            switch (base->glType) {
                case GL_BYTE: {
                    // The signed bytes are promoted to int before subtracting, so a difference
                    // from -255 to 255 is kept whole.
                    const float d = difference ? Load<int8_t>(t + c) : Load<int8_t>(t + c) - Load<int8_t>(b + c);
                    // The weighted step becomes an integer before it is added, so fractions do not
                    // build up across targets: two steps of 0.5 add nothing.
                    o[c] = static_cast<uint8_t>(Load<int8_t>(o + c) + qxsTruncInt(d * w));  // wraps in 8 bits
                    break;
                }
                case GL_UNSIGNED_BYTE: {
                    // Kept inside 0-255 whatever the weights; always moved from the base.
                    float x = static_cast<float>(o[c]) + (static_cast<float>(t[c]) - static_cast<float>(b[c])) * w;
                    // Clamping comes before the cast because converting an out-of-range float to
                    // an 8-bit integer is undefined. Working 200, target 255, base 100 and weight
                    // 0.5 give 277.5, stored as 255. As the clamp is applied per target, the order
                    // of targets can change the result.
                    x = x < 0.0f ? 0.0f : (x > 255.0f ? 255.0f : x);
                    o[c] = static_cast<uint8_t>(x);
                    break;
                }
                case GL_SHORT: {
                    const int off = 2 * c;
                    const float d = difference ? Load<int16_t>(t + off) : Load<int16_t>(t + off) - Load<int16_t>(b + off);
                    Store<int16_t>(o + off, qxsWrap16(Load<int16_t>(o + off) + qxsTruncInt(d * w)));
                    break;
                }
                case GL_UNSIGNED_SHORT: {
                    const int off = 2 * c;
                    const float d = static_cast<float>(Load<uint16_t>(t + off)) - static_cast<float>(Load<uint16_t>(b + off));
                    // The cast keeps the low 16 bits, so a sum below zero wraps: 10 with a step of
                    // -20 becomes 65526.
                    Store<uint16_t>(o + off, static_cast<uint16_t>(Load<uint16_t>(o + off) + qxsTruncInt(d * w)));
                    break;
                }
                case GL_FLOAT: {
                    const int off = 4 * c;
                    const float d = difference ? Load<float>(t + off) : Load<float>(t + off) - Load<float>(b + off);
                    Store<float>(o + off, Load<float>(o + off) + d * w);
                    break;
                }
                // Leaves the whole function at the first component, with out unchanged.
                default: return;  // no other component type is morphed
            }
        }
    }
}

void qxNormalizeNormalArray(float* vectors, int count) {
    for (int i = 0; i < count; ++i) {
        float* v = vectors + 3 * i;
        const float len2 = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
        // Written as a negated test so that a NaN length is skipped as well as a zero one. For (3,
        // 0, 4) the squared length is 25, the scale 0.2 and the result (0.6, 0, 0.8).
        if (!(len2 > 0.0f)) continue;
        const float s = 1.0f / std::sqrt(len2);
        v[0] *= s;
        v[1] *= s;
        v[2] *= s;
    }
}

void qxConvertPosition4sTo3f(float* out, const int16_t* in, int count) {
    // The input advances four shorts a vertex and the output three floats, so vertex 2 reads from
    // short 8 and writes from float 6.
    for (int i = 0; i < count; ++i) qxDecodePositionS16(reinterpret_cast<QXS_VECTOR*>(out + 3 * i), in + 4 * i);
}

void qxConvertNormal3bTo3f(float* out, const int8_t* in, int count) {
    // Input is tightly packed, three bytes a vertex with no padding byte.
    for (int i = 0; i < count; ++i) qxDecodeDirectionS8(reinterpret_cast<QXS_VECTOR*>(out + 3 * i), in + 3 * i);
}

void qxConvertNormal3sTo3f(float* out, const int16_t* in, int count) {
    for (int i = 0; i < count; ++i) qxDecodeDirectionS16(reinterpret_cast<QXS_VECTOR*>(out + 3 * i), in + 3 * i);
}
