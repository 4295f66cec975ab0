// Morph working copies: building one (storage of its own for every element a target changes)
// and computing it (reset to the base data, then the weighted targets added).
#include "qxlib/Morph/qxmorph.h"

#include <cstring>

#include "qxlib/DrawObj/qxbufferobject_internal.h"
#include "qxlib/DrawObj/qxcopy_internal.h"
#include "qxlib/DrawObj/qxdraw_internal.h"
#include "qxlib/DrawObj/qxdrawobj.h"
#include "qxlib/qxglproc.h"

namespace {

// Morph component bits (0x1 positions, 0x2 normals, 0x4 tangents, 0x8 binormals, 0x10
// colours, 0x20 secondary colours, 0x40-0x200 texture coordinates) and the vertex format bits
// of the same elements.
constexpr struct {
    uint32_t component, format;
} kComponents[] = {{0x1, kQxVertexPosition}, {0x2, kQxVertexNormal},         {0x4, kQxVertexTangent},
                   {0x8, kQxVertexBinormal}, {0x10, kQxVertexColor},         {0x20, kQxVertexSecondaryColor},
                   {0x40, 0x100},            {0x80, 0x200},                  {0x100, 0x400},
                   {0x200, 0x800}};

// Bits outside the table, such as the option flags, add nothing; 0x41 gives kQxVertexPosition |
// 0x100.
uint32_t FormatOfComponents(uint32_t flags) {
    uint32_t f = 0;
    for (const auto& c : kComponents)
        if (flags & c.component) f |= c.format;
    return f;
}

// The comparison is exact, so the caller has to strip kQxMorphDifference first. A result of 0
// fails any test against the caller's flags, which drops the element.
uint32_t ComponentOfElement(uint32_t type) {
    for (const auto& c : kComponents)
        if (type == c.format) return c.component;
    return 0;  // weights and matrix indices are never morphed
}

// Entry i of each target runs parallel to vertex list i of the object. Null means that target k
// does not touch this list.
const QXS_GLVERTEXLIST* TargetDesc(const QXS_MORPHTARGETLIST* t, int k, int i) {
    const QXS_VERTEXLIST& e = t->targets[k].lists[i];
    return e.type == kQxMorphTargetList ? static_cast<const QXS_GLVERTEXLIST*>(e.desc.get()) : nullptr;
}

// The elements of vertex list i that some target changes in an enabled component. A list
// already in a buffer object is not morphed (its element words are offsets).
uint32_t ChangedSet(const QXS_OBJECT* o, const QXS_MORPHTARGETLIST* t, int i, uint32_t flags) {
    const QXS_VERTEXLIST& v = o->vertexLists[i];
    if (!t || !qxIsGLVertexList(v.type) || (v.type & kQxVertexListBuffer)) return 0;
    // An element counts only if the base has it, the flags enable it and at least one target
    // carries it. With a base of positions and normals, flags 0x3 and targets holding positions
    // only, the set is positions. Weights play no part, so a later change of weights needs no new
    // layout.
    const uint32_t format = static_cast<const QXS_GLVERTEXLIST*>(v.desc.get())->format & FormatOfComponents(flags);
    uint32_t set = 0;
    for (int k = 0; k < t->count; ++k)
        if (const QXS_GLVERTEXLIST* d = TargetDesc(t, k, i)) set |= format & d->format;
    return set;
}

uint32_t RoundUp4(uint32_t n) { return (n + 3u) & ~3u; }

// Working layout of an element: vectors become packed floats.
QXS_VERTEXELEMENT WorkingElement(const QXS_VERTEXELEMENT& e) {
    // A position stored as four shorts grows from 8 to 12 bytes a vertex. The data pointer starts
    // empty and is filled in by LayWorkingList; other elements keep their layout.
    return qxIsVectorElement(e.type) ? QXS_VERTEXELEMENT{e.type, 3, GL_FLOAT, 12, {}} : e;
}

// Runs in both the measuring and the writing pass. While measuring, the copies come back null, so
// each store is guarded, yet the sizes must still be counted in full.
void LayWorkingList(QxsLayout& out, QXS_VERTEXLIST* entry, const QXS_GLVERTEXLIST* s, uint32_t set, bool buffers) {
    QXS_GLVERTEXLIST* d = out.Copy(s);
    // Negative counts are clamped before the unsigned conversion, where -1 would turn into a huge
    // size.
    const int count = s->elementCount > 0 ? s->elementCount : 0;
    QXS_VERTEXELEMENT* e = out.Copy(s->elements.get(), 20u * static_cast<uint32_t>(count));
    const uint32_t n = static_cast<uint32_t>(s->vertexCount > 0 ? s->vertexCount : 0);
    if (d) {
        entry->desc = d;
        d->elements = e;
    }
    if (buffers) {
        // Every element moves into the buffer, in element order.
        uint32_t at = 0;
        for (int k = 0; k < count; ++k) {
            const QXS_VERTEXELEMENT w = WorkingElement(s->elements[k]);
            if (e) {
                e[k] = w;
                // In a buffer object the element holds a byte offset, not an address. With 5
                // vertices, 12-byte positions sit at 0, a 3-byte element at 60, and the next at
                // 76, because 15 is rounded up to 16.
                e[k].data.setRaw(at);
            }
            at += RoundUp4(n * static_cast<uint32_t>(w.stride));
        }
        // The measuring pass leaves here, so asking for the size creates no buffer object.
        if (!d) return;
        entry->type = kQxVertexListGL | kQxVertexListBuffer;
        d->bufferObject = qxsNewArrayBufferGL(static_cast<int32_t>(at));
        // With a buffer still bound, GL would read later client array pointers as offsets into it.
        qxgGL.BindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
        d->data.reset();
        d->dataSize = static_cast<int32_t>(at);
        return;
    }
    const uint32_t first = out.size;
    uint8_t* data = nullptr;
    for (int k = 0; k < count; ++k) {
        // Such an element shares the source's memory, so the source data must outlive the working
        // copy.
        if (!(s->elements[k].type & set)) continue;  // keeps pointing at the source data
        const QXS_VERTEXELEMENT w = WorkingElement(s->elements[k]);
        // Space is taken before the null test below, so that the measuring pass counts it too.
        uint8_t* p = out.Take(n * static_cast<uint32_t>(w.stride));
        if (!e) continue;
        e[k] = w;
        e[k].data = p;
        if (!data) data = p;
    }
    if (d) {
        d->data = data;
        d->dataSize = static_cast<int32_t>(out.size - first);
    }
}

}  // namespace

// Returns the bytes used; a null buffer only measures. Measure and build with the same object,
// targets and flags, or the size will not fit. Storage for changed elements is reserved but not
// filled, so qxCalcMorphObject has to run before the copy is drawn.
int qxInitMorphObject(void* buffer, const QXS_OBJECT* object, const QXS_MORPHTARGETLIST* targets, uint32_t flags) {
    QxsLayout out(buffer);
    const bool own = (flags & kQxMorphOwnRecords) != 0;
    const bool buffers = (flags & kQxMorphBufferObjects) != 0;
    QXS_OBJECT* d = out.Copy(object);
    if (d) d->flags |= kQxObjectMorphCopy | (own ? kQxObjectCopy : 0) | (buffers ? kQxObjectBufferObjects : 0);
    if (own) {
        qxsCopyMaterialsTo(out, d, object);
        qxsCopyNodes(out, d, object);
        qxsCopySubObjectsTo(out, d, object);
    }
    // Buffer objects take precedence: primitive lists are bound even if own records were asked for
    // as well.
    if (buffers) qxsBindPrimitiveListsTo(out, d, object);
    else if (own) qxsCopyPrimitiveListsTo(out, d, object);
    const int n = object->vertexListCount > 0 ? object->vertexListCount : 0;
    // The entry array is copied whatever the flags say, because LayWorkingList redirects its
    // descriptors and the source's entries must not change.
    QXS_VERTEXLIST* entries = out.Copy(object->vertexLists.get(), 8u * static_cast<uint32_t>(n));
    if (d) {
        if (n) d->vertexLists = entries;
        else d->vertexLists.reset();
    }
    for (int i = 0; i < n; ++i) {
        const uint32_t set = ChangedSet(object, targets, i, flags);
        // An unchanged list keeps the source's descriptor; qxCalcMorphObject recognises it by that
        // shared pointer and skips it.
        if (!set) continue;
        LayWorkingList(out, entries ? &entries[i] : nullptr,
                       static_cast<const QXS_GLVERTEXLIST*>(object->vertexLists[i].desc.get()), set, buffers);
    }
    return static_cast<int>(out.size);
}

int qxCalcMorphObjectBufferSize(const QXS_OBJECT* object, const QXS_MORPHTARGETLIST* targets, uint32_t flags) {
    // Sharing the building code keeps the size in step with the layout.
    return qxInitMorphObject(nullptr, object, targets, flags);
}

namespace {

// Base vectors into packed floats, by their stored layout.
void ResetVectors(float* out, const QXS_VERTEXELEMENT& e, const uint8_t* data, int n) {
    // The packed layouts are handled in bulk; anything else, for instance floats with a stride of
    // 16, falls to the loop that reads one vertex at a time.
    if (e.glType == GL_FLOAT && e.stride == 12) {
        std::memcpy(out, data, static_cast<size_t>(n) * 12);
    } else if (e.type == kQxVertexPosition && e.glType == GL_SHORT && e.stride == 8) {
        qxConvertPosition4sTo3f(out, reinterpret_cast<const int16_t*>(data), n);
    } else if (e.type != kQxVertexPosition && e.glType == GL_BYTE && e.stride == 3) {
        qxConvertNormal3bTo3f(out, reinterpret_cast<const int8_t*>(data), n);
    } else if (e.type != kQxVertexPosition && e.glType == GL_SHORT && e.stride == 6) {
        qxConvertNormal3sTo3f(out, reinterpret_cast<const int16_t*>(data), n);
    } else {
        for (int v = 0; v < n; ++v) {
            QXS_VECTOR x = {0, 0, 0};
            qxReadVertexVectorFrom(&x, &e, data, v);
            std::memcpy(out + 3 * v, &x, 12);
        }
    }
}

void AddTargets(const QXS_GLVERTEXLIST* s, const QXS_GLVERTEXLIST* d, uint8_t* mapped, const QXS_MORPHTARGETLIST* t,
                int i, const float* weights, uint32_t flags) {
    // Adds onto what the working storage already holds, so the reset to base data must come first.
    // weights needs one entry per target; a zero weight skips its target.
    const int n = s->vertexCount;
    for (int k = 0; k < t->count; ++k) {
        const float w = weights[k];
        const QXS_GLVERTEXLIST* td = w != 0.0f ? TargetDesc(t, k, i) : nullptr;
        if (!td) continue;
        for (int j = 0; j < td->elementCount; ++j) {
            const QXS_VERTEXELEMENT& te = td->elements[j];
            // The difference bit travels inside the element type. It is split off so that the type
            // can be matched against the base, and handed on as an argument of its own.
            const uint32_t type = te.type & ~kQxMorphDifference;
            const int difference = (te.type & kQxMorphDifference) != 0;
            if (!(flags & ComponentOfElement(type)) || !te.data) continue;
            const QXS_VERTEXELEMENT* base = qxFindVertexElement(s, type);
            if (!base) continue;
            // Working elements keep the order of the source's, so the index of the base element
            // serves both arrays.
            const QXS_VERTEXELEMENT& we = d->elements[base - s->elements.get()];
            uint8_t* out = qxsElementData(we, mapped);
            const uint8_t* baseData = base->data.get();
            // Writing through a shared pointer would alter the base data itself.
            if (!out || (!mapped && out == baseData)) continue;  // no storage of its own
            const bool vector = qxIsVectorElement(type);
            // A stride of 0 means packed: 12 bytes for a vector, otherwise the base element's own
            // stride.
            const int stride = te.stride ? te.stride : (vector ? 12 : base->stride);
            if (type == kQxVertexPosition)
                qxCalcMorphPositon(reinterpret_cast<float*>(out), te.data.get(), stride, base, baseData, n, w, difference);
            else if (vector)
                qxCalcMorphNormal(reinterpret_cast<float*>(out), te.data.get(), stride, base, baseData, n, w, difference);
            else
                qxCalcMorphGeneral(out, te.data.get(), stride, base, baseData, n, w, difference);
        }
    }
}

}  // namespace

// work must have been built from source by qxInitMorphObject. Every call starts again from the
// base data, so results do not pile up from one call to the next.
void qxCalcMorphObject(QXS_OBJECT* work, const QXS_OBJECT* source, const QXS_MORPHTARGETLIST* targets,
                       const float* weights, uint32_t flags) {
    for (int i = 0; i < source->vertexListCount; ++i) {
        const QXS_VERTEXLIST& se = source->vertexLists[i];
        const QXS_VERTEXLIST& we = work->vertexLists[i];
        if (!qxIsGLVertexList(se.type) || we.desc == se.desc) continue;
        const QXS_GLVERTEXLIST* s = static_cast<const QXS_GLVERTEXLIST*>(se.desc.get());
        const QXS_GLVERTEXLIST* d = static_cast<const QXS_GLVERTEXLIST*>(we.desc.get());
        const int n = s->vertexCount;
        uint8_t* mapped = nullptr;
        if (we.type & kQxVertexListBuffer) {
            // Read access is needed too, since targets are added to values already in the buffer.
            // If mapping fails, the list is skipped and the others are still computed.
            mapped = qxsMapBufferGL(GL_ARRAY_BUFFER_ARB, d->bufferObject, GL_READ_WRITE_ARB);
            if (!mapped) continue;
        }
        for (int j = 0; j < s->elementCount; ++j) {
            const QXS_VERTEXELEMENT& be = s->elements[j];
            const QXS_VERTEXELEMENT& e = d->elements[j];
            uint8_t* out = qxsElementData(e, mapped);
            const uint8_t* base = be.data.get();
            if (!base || (!mapped && out == base)) continue;
            // Vectors are unpacked to floats, the rest copied byte for byte. Weights and matrix
            // indices are copied only into a buffer object, which has to hold the complete list.
            if (qxIsVectorElement(be.type)) ResetVectors(reinterpret_cast<float*>(out), be, base, n);
            else if (mapped || (be.type != kQxVertexWeight && be.type != kQxVertexMatrixIndex))
                std::memcpy(out, base, static_cast<size_t>(n) * static_cast<size_t>(be.stride));
        }
        if (targets) AddTargets(s, d, mapped, targets, i, weights, flags);
        const struct {
            uint32_t flags, format;
        } renormalise[3] = {{kQxMorphNormalizeNormals | 0x2, kQxVertexNormal},
                            {kQxMorphNormalizeTangents | 0x4, kQxVertexTangent},
                            {kQxMorphNormalizeBinormals | 0x8, kQxVertexBinormal}};
        for (const auto& r : renormalise) {
            // Both bits are required: the normalising option and the component itself. Kinds that
            // were not enabled for morphing keep their base lengths.
            if ((flags & r.flags) != r.flags || !(d->format & r.format)) continue;
            const QXS_VERTEXELEMENT* base = qxFindVertexElement(s, r.format);
            if (!base) continue;
            const QXS_VERTEXELEMENT& e = d->elements[base - s->elements.get()];
            uint8_t* out = qxsElementData(e, mapped);
            // Vectors still shared with the source are left alone.
            if (mapped || out != base->data.get()) qxNormalizeNormalArray(reinterpret_cast<float*>(out), n);
        }
        // GL refuses to draw from a buffer that is still mapped.
        if (mapped) qxsUnmapBufferGL(GL_ARRAY_BUFFER_ARB, d->bufferObject);
    }
}

// A working copy is an ordinary object, so the normal drawing path takes it; it shows the result
// of the last qxCalcMorphObject.
void qxDrawMorphObject(const QXS_OBJECT* work, const QXS_MATRIX* palette, const uint32_t* nodeStatus, uint32_t mask,
                       uint32_t drawFlags, uint32_t shaderFlags) {
    qxDrawObject(work, palette, nodeStatus, mask, drawFlags, shaderFlags);
}
