// Building and skinning pliable objects: the working lists beside each skinned source list,
// and the blend of the source vertices by the palette into their float arrays.
#include <cstring>
#include <initializer_list>

#include "qxlib/DrawObj/qxbufferobject_internal.h"
#include "qxlib/DrawObj/qxdraw_internal.h"
#include "qxlib/DrawObj/qxlayout_internal.h"
#include "qxlib/DrawObj/qxpliable.h"
#include "qxlib/qxglproc.h"

namespace {

// Builds working lists beside the skinned vertex lists of an object and fills them with vertices
// blended by a matrix palette. qxInitPliableObject must run first: it lays out a header, one entry
// and one table slot per source list, then the working lists, or only measures them when given no
// buffer. Afterwards qxCalcPliableObject or its node-status form picks the lists to update, and
// SkinList maps their buffers, prepares the matrices and chooses a blend routine. Unrolled
// routines serve the common formats and the general one takes the rest. Working entries share the
// index of their source list, and an unskinned list has an empty entry.
bool IsSkinnedList(const QXS_VERTEXLIST& v) {
    if (!qxIsGLVertexList(v.type)) return false;
    const uint32_t f = static_cast<const QXS_GLVERTEXLIST*>(v.desc.get())->format;
    return (f & (kQxVertexWeight | kQxVertexMatrixIndex)) != 0;
}

// Keeps each array start at a multiple of four from the start of the data, as the float arrays
// need: 10 gives 12, 12 stays 12.
uint32_t RoundUp4(uint32_t n) { return (n + 3u) & ~3u; }

// More elements than a list can have kinds of; a list with more keeps the first ones.
constexpr int kMaxWorkingElements = 32;

// The working elements of a source list, in order: its elements but weights and matrix
// indices, then for a constant-frame source the directions it lacks.
int WorkingElements(const QXS_GLVERTEXLIST* s, QXS_VERTEXELEMENT* out) {
    int n = 0;
    uint32_t have = 0;
    for (int k = 0; k < s->elementCount; ++k) {
        const QXS_VERTEXELEMENT& e = s->elements[k];
        // Weights and matrix indices are used up by the blend, so the working list has no need of
        // them.
        if (e.type == kQxVertexWeight || e.type == kQxVertexMatrixIndex || n == kMaxWorkingElements) continue;
        have |= e.type;
        // Vector elements become three floats whatever their source type, since the blend writes
        // floats; other elements keep their source format. With a null out the loop only counts.
        if (out) out[n] = qxIsVectorElement(e.type) ? QXS_VERTEXELEMENT{e.type, 3, GL_FLOAT, 12, {}} : e;
        ++n;
    }
    if (s->format & kQxVertexConstantFrame) {
        // A source with position, weights, matrix indices and a normal gets the tangent and
        // binormal added here, which makes four working elements: position, normal, tangent and
        // binormal.
        for (uint32_t type : {kQxVertexNormal, kQxVertexTangent, kQxVertexBinormal}) {
            if ((have & type) || n == kMaxWorkingElements) continue;
            if (out) out[n] = {type, 3, GL_FLOAT, 12, {}};
            ++n;
        }
    }
    return n;
}

// Lays one working list: description, elements and (without buffer objects) the data, with
// the constant elements copied from the source and the vector arrays cleared.
QXS_GLVERTEXLIST* LayWorkingList(QxsLayout& out, const QXS_VERTEXLIST& se, uint32_t flags) {
    const QXS_GLVERTEXLIST* s = static_cast<const QXS_GLVERTEXLIST*>(se.desc.get());
    // Each Take below also runs in the sizing pass and must come before the return on a null d, or
    // the measured size would fall short of what is written.
    QXS_GLVERTEXLIST* d = out.Take<QXS_GLVERTEXLIST>(sizeof(QXS_GLVERTEXLIST));
    const int count = WorkingElements(s, nullptr);
    QXS_VERTEXELEMENT* e = out.Take<QXS_VERTEXELEMENT>(20u * static_cast<uint32_t>(count));
    const bool buffered = (flags & kQxPliableBufferObjects) != 0;
    const uint32_t vertices = static_cast<uint32_t>(s->vertexCount > 0 ? s->vertexCount : 0);

    // Offsets of the element arrays from the start of the data.
    uint32_t bytes = 0;
    QXS_VERTEXELEMENT scratch[kMaxWorkingElements];
    // When sizing there is no memory for the elements, yet their strides are needed, so they go
    // into the scratch array.
    QXS_VERTEXELEMENT* elements = e ? e : scratch;
    WorkingElements(s, elements);
    uint32_t sizes[kMaxWorkingElements] = {};
    for (int k = 0; k < count; ++k) {
        // Five vertices of stride 2 take 10 bytes, rounded to 12 so that the next array starts
        // aligned.
        sizes[k] = RoundUp4(vertices * static_cast<uint32_t>(elements[k].stride));
        bytes += sizes[k];
    }
    // With buffer objects the arrays live in GL, so they add nothing to the block.
    uint8_t* data = buffered ? nullptr : out.Take(bytes);
    if (!d) return nullptr;

    *d = {};
    d->format = (s->format & 0xFF9u) | ((s->format & kQxVertexConstantFrame) ? 0xC8u : 0u);
    d->vertexCount = s->vertexCount;
    d->elementCount = count;
    d->elements = e;
    d->dataSize = static_cast<int32_t>(bytes);

    uint8_t* target = data;
    if (buffered) {
        d->bufferObject = qxsNewArrayBufferGL(static_cast<int32_t>(bytes));
        // qxsNewArrayBufferGL leaves the new buffer bound, so it can be mapped without naming it.
        target = static_cast<uint8_t*>(qxgGL.MapBufferARB(GL_ARRAY_BUFFER_ARB, GL_WRITE_ONLY_ARB));
    } else {
        d->data = data;
    }
    const bool sourceBound = (se.type & kQxVertexListBuffer) != 0;
    // This binds the source in place of the working buffer, which stays mapped; that is why the
    // working buffer is later unmapped by name.
    const uint8_t* smap = sourceBound ? qxsMapBufferGL(GL_ARRAY_BUFFER_ARB, s->bufferObject, GL_READ_ONLY_ARB) : nullptr;
    uint32_t at = 0;
    for (int k = 0; k < count; ++k) {
        // In a buffer the element word is an offset, in client memory a real pointer; WorkingArray
        // reads it back the same way.
        if (buffered) e[k].data.setRaw(at);
        else e[k].data = data + at;
        if (target) {
            // Vector arrays get no source here because SkinList fills them later. The other arrays
            // are copied just this once, as the blend does not write them.
            const QXS_VERTEXELEMENT* src = qxIsVectorElement(e[k].type) ? nullptr : qxFindVertexElement(s, e[k].type);
            // With no source array, or a source buffer that could not be mapped, the array is
            // cleared instead.
            if (src && (!sourceBound || smap)) std::memcpy(target + at, qxsElementData(*src, smap), vertices * src->stride);
            else std::memset(target + at, 0, sizes[k]);
        }
        at += sizes[k];
    }
    // The source is still the bound buffer, so this must come before the working buffer is bound
    // again below.
    if (smap) qxgGL.UnmapBufferARB(GL_ARRAY_BUFFER_ARB);
    if (buffered) {
        if (target) qxsUnmapBufferGL(GL_ARRAY_BUFFER_ARB, d->bufferObject);
        else qxgGL.BindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    }
    return d;
}

}  // namespace

int qxInitPliableObject(void* buffer, const QXS_OBJECT* object, uint32_t flags) {
    QxsLayout out(buffer);
    const int n = object->vertexListCount > 0 ? object->vertexListCount : 0;
    QXS_PLIABLEOBJ* h = out.Take<QXS_PLIABLEOBJ>(sizeof(QXS_PLIABLEOBJ));
    QXS_VERTEXLIST* entries = out.Take<QXS_VERTEXLIST>(8u * static_cast<uint32_t>(n));
    int32_t* table = out.Take<int32_t>(4u * static_cast<uint32_t>(n));
    if (h) {
        for (int u = 0; u < n; ++u) {
            // An empty type makes the update skip a list that is not skinned, and node -1 marks a
            // list that no mesh set uses.
            entries[u] = {};
            table[u] = -1;
        }
        // For these revisions the table holds the node of each list and is filled once. For the
        // others the update rewrites it as a visibility flag whenever it is given a node status
        // list.
        if (object->revision > 2) {
            for (int i = 0; i < object->subObjectCount; ++i) {
                const QXS_SUBOBJ& sub = object->subObjects[i];
                for (int j = 0; j < sub.meshSetCount; ++j) table[sub.meshSets[j].vertexList] = sub.meshSets[j].node;
            }
        }
    }
    for (int u = 0; u < n; ++u) {
        const QXS_VERTEXLIST& se = object->vertexLists[u];
        if (!IsSkinnedList(se)) continue;
        // Called in both passes, since the working lists are part of the measured size; the
        // entries exist only when there is a buffer.
        QXS_GLVERTEXLIST* d = LayWorkingList(out, se, flags);
        if (!h) continue;
        entries[u].type = kQxVertexListGL | ((flags & kQxPliableBufferObjects) ? kQxVertexListBuffer : 0);
        entries[u].desc = d;
    }
    if (h) {
        h->flags = flags;
        h->source = object;
        // Read after the last working list has been laid, so it covers the whole block.
        h->size = static_cast<int32_t>(out.size);
        h->lists = entries;
    }
    return static_cast<int>(out.size);
}

int qxCalcPliableObjectBufferSize(const QXS_OBJECT* object, uint32_t flags) {
    return qxInitPliableObject(nullptr, object, flags);
}

namespace {

// The source arrays are read packed whatever their strides: positions 12 (floats) or 8
// (shorts) bytes a vertex, directions 3, 6 or 12.
QXS_VERTEXELEMENT Packed(const QXS_VERTEXELEMENT& e) {
    QXS_VERTEXELEMENT p = e;
    const int item = e.glType == GL_FLOAT ? 4 : (e.glType == GL_SHORT ? 2 : 1);
    p.stride = (e.type == kQxVertexPosition && e.glType == GL_SHORT ? 4 : 3) * item;
    return p;
}

struct SkinSource {
    QXS_VERTEXELEMENT pos, nrm, tan, bin;  // packed views
    // Null where the source has no such array; the routines test these pointers, not the views, to
    // see what is there.
    const uint8_t *posData, *nrmData, *tanData, *binData, *wData, *iData;
    // Matrix indices per vertex. The weight array holds one weight fewer, the last being what is
    // left to make one.
    int k;
    bool constant;
};

struct SkinTarget {
    float *pos, *nrm, *tan, *bin;  // float triples, or null
};

struct Skin {
    // P moves positions and N turns directions; only the first `entries` of each are filled.
    QXS_MATRIX P[kQxBlendMatrixMax], N[kQxBlendMatrixMax];
    int entries;
};

// Any combination of source and working arrays, any data types.
void qxCalcPliableVerticesGeneral(const SkinSource& s, const SkinTarget& t, const Skin& skin, int vertices) {
    for (int v = 0; v < vertices; ++v) {
        // A direction the source lacks keeps its axis from here: z for the normal, x for the
        // tangent, y for the binormal.
        QXS_VECTOR p = {0, 0, 0}, n = {0, 0, 1}, tg = {1, 0, 0}, b = {0, 1, 0};
        qxReadVertexVectorFrom(&p, &s.pos, s.posData, v);
        if (s.nrmData) qxReadVertexVectorFrom(&n, &s.nrm, s.nrmData, v);
        if (s.tanData) qxReadVertexVectorFrom(&tg, &s.tan, s.tanData, v);
        if (s.binData) qxReadVertexVectorFrom(&b, &s.bin, s.binData, v);
        float w[kQxBlendPerVertexMax];
        int m[kQxBlendPerVertexMax];
        // Yields the weights and matrix indices to blend for this vertex and returns how many
        // pairs there are.
        const int pairs = qxsVertexBlend(w, m, s.wData, s.k - 1, s.iData, s.k, v, skin.entries);
        QXS_VECTOR op = {0, 0, 0}, on = {0, 0, 0}, ot = {0, 0, 0}, ob = {0, 0, 0};
        for (int q = 0; q < pairs; ++q) {
            QXS_VECTOR x;
            const QXS_MATRIX& nm = skin.N[m[q]];
            qxTransformVector(&x, &skin.P[m[q]], &p);
            qxScaleAddVector(&op, &op, &x, w[q]);
            // The frame comes from the matrices alone here, so the directions read above have no
            // effect on the result.
            if (s.constant) {
                // The constant frame blends the columns of N: z, x and y.
                on.x += w[q] * nm.m[8], on.y += w[q] * nm.m[9], on.z += w[q] * nm.m[10];
                ot.x += w[q] * nm.m[0], ot.y += w[q] * nm.m[1], ot.z += w[q] * nm.m[2];
                ob.x += w[q] * nm.m[4], ob.y += w[q] * nm.m[5], ob.z += w[q] * nm.m[6];
                continue;
            }
            qxTransformNormalVector(&x, &nm, &n);
            qxScaleAddVector(&on, &on, &x, w[q]);
            qxTransformNormalVector(&x, &nm, &tg);
            qxScaleAddVector(&ot, &ot, &x, w[q]);
            qxTransformNormalVector(&x, &nm, &b);
            qxScaleAddVector(&ob, &ob, &x, w[q]);
        }
        std::memcpy(t.pos + 3 * v, &op, 12);
        // Targets other than the position may be null, which is why the other routines can fall
        // back to this one for any mix of arrays. The sums are stored as they are, without being
        // scaled back to unit length.
        if (t.nrm) std::memcpy(t.nrm + 3 * v, &on, 12);
        if (t.tan) std::memcpy(t.tan + 3 * v, &ot, 12);
        if (t.bin) std::memcpy(t.bin + 3 * v, &ob, 12);
    }
}

// Directions as stored: floats, or bytes and shorts decoded as the general routine decodes them.
inline void LoadDirection(const float* n, int v, float* out) { std::memcpy(out, n + 3 * v, 12); }
// Three bytes a vertex with no padding, matching the stride from Packed: vertex 5 starts at byte
// 15.
inline void LoadDirection(const int8_t* n, int v, float* out) {
    QXS_VECTOR x;
    qxDecodeDirectionS8(&x, n + 3 * v);
    out[0] = x.x, out[1] = x.y, out[2] = x.z;
}
inline void LoadDirection(const int16_t* n, int v, float* out) {
    QXS_VECTOR x;
    qxDecodeDirectionS16(&x, n + 3 * v);
    out[0] = x.x, out[1] = x.y, out[2] = x.z;
}

// What an unrolled routine blends besides the positions: the source normals; the source
// normal, tangent and binormal; or (constant frame) the columns of the normal matrices.
enum class SkinForm { kPosNrm, kTangentSpace, kObjectSpace };

// Float positions with K matrices a vertex, without per-vertex branches on the count; the same
// products and sums in the same order as the general routine, so the results are its bits.
template <int K, SkinForm F, class Dir>
void SkinFloat(const SkinSource& s, const SkinTarget& t, const Skin& skin, int vertices) {
    const float* src = reinterpret_cast<const float*>(s.posData);
    // Some of these may be null; the form F decides at compile time which are read, and the
    // constant-frame form reads none of them.
    const Dir* nsrc = reinterpret_cast<const Dir*>(s.nrmData);
    const Dir* tsrc = reinterpret_cast<const Dir*>(s.tanData);
    const Dir* bsrc = reinterpret_cast<const Dir*>(s.binData);
    for (int v = 0; v < vertices; ++v) {
        const float* p = src + 3 * v;
        float n[3], tg[3], b[3];
        if constexpr (F != SkinForm::kObjectSpace) LoadDirection(nsrc, v, n);
        if constexpr (F == SkinForm::kTangentSpace) {
            LoadDirection(tsrc, v, tg);
            LoadDirection(bsrc, v, b);
        }
        float w[K];
        float rest = 1.0f;
        // With K = 3 there are two stored weights a vertex, so vertex 2 reads bytes 4 and 5.
        // Values 128 and 64 give about 0.502 and 0.251, and the last weight is the remaining
        // 0.247. With K = 1 the loop does not run, the weight is 1 and wData is not touched.
        for (int q = 0; q < K - 1; ++q) {
            w[q] = static_cast<float>(s.wData[(K - 1) * v + q]) / 255.0f;
            rest -= w[q];
        }
        w[K - 1] = rest;
        float op[3] = {0, 0, 0}, on[3] = {0, 0, 0}, ot[3] = {0, 0, 0}, ob[3] = {0, 0, 0};
        for (int q = 0; q < K; ++q) {
            const int i = s.iData[K * v + q];
            // An index beyond the filled matrices is skipped, and its share of the weight is
            // dropped with it.
            if (i >= skin.entries) continue;
            const float* a = skin.P[i].m;
            const float* c = skin.N[i].m;
            for (int r = 0; r < 3; ++r) {
                // Matrices are stored by columns, with the translation in 12 to 14, which only
                // positions use. The sum is formed first and then weighted; another grouping would
                // round differently and lose the exact match with the general routine.
                op[r] += (a[r] * p[0] + a[4 + r] * p[1] + a[8 + r] * p[2] + a[12 + r]) * w[q];
                if constexpr (F == SkinForm::kObjectSpace) {
                    on[r] += w[q] * c[8 + r];
                    ot[r] += w[q] * c[r];
                    ob[r] += w[q] * c[4 + r];
                } else {
                    on[r] += (c[r] * n[0] + c[4 + r] * n[1] + c[8 + r] * n[2]) * w[q];
                }
                if constexpr (F == SkinForm::kTangentSpace) {
                    ot[r] += (c[r] * tg[0] + c[4 + r] * tg[1] + c[8 + r] * tg[2]) * w[q];
                    ob[r] += (c[r] * b[0] + c[4 + r] * b[1] + c[8 + r] * b[2]) * w[q];
                }
            }
        }
        std::memcpy(t.pos + 3 * v, op, 12);
        // Written without a null test, so callers must pick a form only when its targets exist:
        // SkinList checks them for the normal and tangent-space forms,
        // qxCalcPliableObjectSpaceNormal for the constant frame.
        std::memcpy(t.nrm + 3 * v, on, 12);
        if constexpr (F != SkinForm::kPosNrm) {
            std::memcpy(t.tan + 3 * v, ot, 12);
            std::memcpy(t.bin + 3 * v, ob, 12);
        }
    }
}

// The unrolled routine for the list's matrix count: false when there is none (more than four
// matrices, or several without weights), or the positions are not floats.
template <SkinForm F, class Dir>
bool SkinFloatOf(const SkinSource& s, const SkinTarget& t, const Skin& skin, int vertices) {
    // Several matrices need stored weights, whereas a single one always weighs 1 and can do
    // without them.
    if (s.pos.glType != GL_FLOAT || (s.k > 1 && !s.wData)) return false;
    switch (s.k) {
        case 1: SkinFloat<1, F, Dir>(s, t, skin, vertices); return true;
        case 2: SkinFloat<2, F, Dir>(s, t, skin, vertices); return true;
        case 3: SkinFloat<3, F, Dir>(s, t, skin, vertices); return true;
        case 4: SkinFloat<4, F, Dir>(s, t, skin, vertices); return true;
        default: return false;
    }
}

// The unrolled routine for directions of one stored type.
template <SkinForm F>
bool SkinFloatByDirection(uint32_t glType, const SkinSource& s, const SkinTarget& t, const Skin& skin, int vertices) {
    switch (glType) {
        case GL_FLOAT: return SkinFloatOf<F, float>(s, t, skin, vertices);
        case GL_BYTE: return SkinFloatOf<F, int8_t>(s, t, skin, vertices);
        case GL_SHORT: return SkinFloatOf<F, int16_t>(s, t, skin, vertices);
        default: return false;
    }
}

void qxCalcPliablePosNrm(const SkinSource& s, const SkinTarget& t, const Skin& skin, int vertices) {
    // A false result comes before any vertex is written, so the general routine then does the
    // whole list.
    if (!SkinFloatByDirection<SkinForm::kPosNrm>(s.nrm.glType, s, t, skin, vertices))
        qxCalcPliableVerticesGeneral(s, t, skin, vertices);
}

// A constant-frame source: its stored directions are not read, so their type does not matter.
void qxCalcPliableObjectSpaceNormal(const SkinSource& s, const SkinTarget& t, const Skin& skin, int vertices) {
    // The unrolled form writes all three directions unconditionally, so one missing target sends
    // the list to the general routine.
    const bool all = t.nrm && t.tan && t.bin;
    if (!all || !SkinFloatOf<SkinForm::kObjectSpace, float>(s, t, skin, vertices))
        qxCalcPliableVerticesGeneral(s, t, skin, vertices);
}

// Normal, tangent and binormal in and out; unrolled when the three are stored alike.
void qxCalcPliableTangentSpaceNormal(const SkinSource& s, const SkinTarget& t, const Skin& skin, int vertices) {
    // The unrolled routine reads all three arrays through a single type, so mixed storage has to
    // go the general way.
    const bool alike = s.nrm.glType == s.tan.glType && s.nrm.glType == s.bin.glType;
    if (!alike || !SkinFloatByDirection<SkinForm::kTangentSpace>(s.nrm.glType, s, t, skin, vertices))
        qxCalcPliableVerticesGeneral(s, t, skin, vertices);
}

float* WorkingArray(const QXS_GLVERTEXLIST* d, uint32_t type, uint8_t* mapped) {
    const QXS_VERTEXELEMENT* e = qxFindVertexElement(d, type);
    if (!e) return nullptr;
    // With a mapping the element word is an offset, so 60 means mapped + 60; without one it is
    // already a pointer.
    return reinterpret_cast<float*>(mapped ? mapped + e->data.raw() : e->data.get());
}

void SkinList(const QXS_VERTEXLIST& se, const QXS_VERTEXLIST& we, const QXS_MATRIX* palette) {
    const QXS_GLVERTEXLIST* s = static_cast<const QXS_GLVERTEXLIST*>(se.desc.get());
    const QXS_GLVERTEXLIST* d = static_cast<const QXS_GLVERTEXLIST*>(we.desc.get());
    const QXS_VERTEXELEMENT* pos = qxFindVertexElement(s, kQxVertexPosition);
    const QXS_VERTEXELEMENT* idx = qxFindVertexElement(s, kQxVertexMatrixIndex);
    // Without positions, matrix indices or a palette there is nothing to blend, and the working
    // list keeps its contents.
    if (!pos || !idx || !palette) return;
    Skin skin;
    // Done before any buffer is mapped, so the return on zero matrices has nothing to unmap.
    skin.entries = qxsSkinMatrices(skin.P, skin.N, palette, s->matrices.get(), s->matrixCount);
    if (skin.entries == 0) return;
    const uint8_t* smap = nullptr;
    if (se.type & kQxVertexListBuffer) {
        smap = qxsMapBufferGL(GL_ARRAY_BUFFER_ARB, s->bufferObject, GL_READ_ONLY_ARB);
        if (!smap) return;
    }
    uint8_t* wmap = nullptr;
    if (we.type & kQxVertexListBuffer) {
        wmap = qxsMapBufferGL(GL_ARRAY_BUFFER_ARB, d->bufferObject, GL_READ_WRITE_ARB);
        if (!wmap) {
            // The attempt on the working buffer has changed the binding, so the source has to be
            // unmapped by name.
            if (smap) qxsUnmapBufferGL(GL_ARRAY_BUFFER_ARB, s->bufferObject);
            return;
        }
    }
    SkinSource src = {};
    src.pos = Packed(*pos);
    src.posData = qxsElementData(*pos, smap);
    src.iData = qxsElementData(*idx, smap);
    // Limited to the size of the per-vertex weight and index arrays in the general routine.
    src.k = idx->components > kQxBlendPerVertexMax ? kQxBlendPerVertexMax : idx->components;
    src.constant = (s->format & kQxVertexConstantFrame) != 0;
    if (const QXS_VERTEXELEMENT* e = qxFindVertexElement(s, kQxVertexWeight)) src.wData = qxsElementData(*e, smap);
    const struct {
        uint32_t type;
        QXS_VERTEXELEMENT* view;
        const uint8_t** data;
    } dirs[3] = {{kQxVertexNormal, &src.nrm, &src.nrmData},
                 {kQxVertexTangent, &src.tan, &src.tanData},
                 {kQxVertexBinormal, &src.bin, &src.binData}};
    // Directions not found here keep the null pointers that src was initialised with.
    for (const auto& dir : dirs) {
        if (const QXS_VERTEXELEMENT* e = qxFindVertexElement(s, dir.type)) {
            *dir.view = Packed(*e);
            *dir.data = qxsElementData(*e, smap);
        }
    }
    // Turns the tangent round by negating the first column of N, which the constant frame blends
    // into the tangent. Only the local matrices change, not the caller's palette.
    if (src.constant && (s->format & kQxVertexConstantTangentNeg)) {
        for (int j = 0; j < skin.entries; ++j)
            for (int r = 0; r < 3; ++r) skin.N[j].m[r] = -skin.N[j].m[r];
    }
    const SkinTarget t = {WorkingArray(d, kQxVertexPosition, wmap), WorkingArray(d, kQxVertexNormal, wmap),
                          WorkingArray(d, kQxVertexTangent, wmap), WorkingArray(d, kQxVertexBinormal, wmap)};
    const int vertices = s->vertexCount;
    if (t.pos) {
        // Meant for lists with a normal alone. A constant-frame list has tangent and binormal
        // among its working elements, added by WorkingElements, so it fails this test and reaches
        // the next one.
        if (src.nrmData && t.nrm && !t.tan && !t.bin) qxCalcPliablePosNrm(src, t, skin, vertices);
        else if (src.constant) qxCalcPliableObjectSpaceNormal(src, t, skin, vertices);
        else if (src.nrmData && src.tanData && src.binData && t.nrm && t.tan && t.bin)
            qxCalcPliableTangentSpaceNormal(src, t, skin, vertices);
        else qxCalcPliableVerticesGeneral(src, t, skin, vertices);
    }
    // Each buffer is unmapped by name, so it does not matter which was bound last, and no array
    // buffer stays bound.
    if (wmap) qxsUnmapBufferGL(GL_ARRAY_BUFFER_ARB, d->bufferObject);
    if (smap) qxsUnmapBufferGL(GL_ARRAY_BUFFER_ARB, s->bufferObject);
}

// Bit 0 of the status hides a node. A node out of range counts as visible here, unlike in the test
// by node in qxCalcPliableObjectNodeStatusList, which skips its list.
bool NodeHidden(const uint32_t* status, const QXS_OBJECT* o, int node) {
    return node >= 0 && node < o->nodeCount && (status[node] & 1);
}

}  // namespace

void qxCalcPliableObjectNodeStatusList(QXS_PLIABLEOBJ* pliable, const QXS_MATRIX* palette, const uint32_t* nodeStatus) {
    const QXS_OBJECT* o = pliable->source.get();
    int32_t* table = qxPliableNodeTable(pliable);
    const bool byNode = o->revision > 2;
    if (nodeStatus && !byNode) {
        // Rebuilt from zero on each call because the statuses may have changed. A list is marked 1
        // as soon as one mesh set using it is visible: shared by a hidden and a visible node, it
        // is still blended.
        for (int u = 0; u < o->vertexListCount; ++u) table[u] = 0;
        for (int i = 0; i < o->subObjectCount; ++i) {
            const QXS_SUBOBJ& sub = o->subObjects[i];
            for (int j = 0; j < sub.meshSetCount; ++j)
                if (!NodeHidden(nodeStatus, o, sub.meshSets[j].node)) table[sub.meshSets[j].vertexList] = 1;
        }
    }
    for (int u = 0; u < o->vertexListCount; ++u) {
        // Without a status list this whole test is passed over and each skinned list is blended.
        if (nodeStatus) {
            if (!byNode && table[u] == 0) continue;
            // Node -1, left by qxInitPliableObject for a list that no mesh set uses, is caught
            // here before it can index the statuses.
            if (byNode && (table[u] < 0 || table[u] >= o->nodeCount || (nodeStatus[table[u]] & 1))) continue;
        }
        const QXS_VERTEXLIST& we = pliable->lists[u];
        // Entries of unskinned lists were left empty and have no working description to fill.
        if (!(we.type & kQxVertexListGL)) continue;
        SkinList(o->vertexLists[u], we, palette);
    }
}

void qxCalcPliableObject(QXS_PLIABLEOBJ* pliable, const QXS_MATRIX* palette) {
    qxCalcPliableObjectNodeStatusList(pliable, palette, nullptr);
}
