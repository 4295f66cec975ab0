// Object copies and their size queries: one walk serves both (QxsLayout counts when there is
// no destination), so a copy is always exactly the size that was asked for.
#include "qxlib/DrawObj/qxcopyobject.h"

#include "qxlib/DrawObj/qxbufferobject_internal.h"
#include "qxlib/DrawObj/qxcopy_internal.h"

namespace {

// Optional small records hanging off texture descriptors and stages.
template <class T>
void CopyOptional(QxsLayout& out, ZvPtr32<T>& dst, const ZvPtr32<T>& src, uint32_t bytes) {
    // The enclosing record was copied byte for byte, so a null source pointer is already null in
    // the copy and needs no write. When counting, dst belongs to a scratch record and stays
    // untouched.
    if (!src) return;
    T* p = out.Copy(src.get(), bytes);
    if (out.writing()) dst = p;
}

// The colour and logic records a material refers to: a record an earlier material of the
// list already refers to is shared, so large lists with one colour stay small.
struct MaterialRecords {
    const QXS_COLOR* color;
    const QXS_COLOR* backColor;
    const QXS_LOGIC* logic;
};

// Works on source entries and on finished copies alike. The standard bit is tested before the GL
// bit, in the same order as qxsCopyMaterialList, so both read a descriptor as the same type. A
// standard material has no back colour and reports null there.
MaterialRecords SourceRecords(const QXS_MATERIAL& m) {
    if (m.type & kQxMaterialStandard) {
        const QXS_STDMATERIAL* d = static_cast<const QXS_STDMATERIAL*>(m.desc.get());
        return {d->color.get(), nullptr, d->logic.get()};
    }
    if (m.type & kQxMaterialGL) {
        const QXS_GLMATERIAL* d = static_cast<const QXS_GLMATERIAL*>(m.desc.get());
        return {d->color.get(), d->backColor.get(), d->logic.get()};
    }
    return {nullptr, nullptr, nullptr};
}

// The copy of `color` made for an earlier material (j < i), or null when none refers to it.
// When only counting, any non-null answer just means "shared".
const QXS_COLOR* SharedColor(const QXS_MATERIAL* src, const QXS_MATERIAL* dst, int i, const QXS_COLOR* color) {
    // Stands in for a copy that does not exist while counting; its address is tested for null and
    // its contents are never read.
    static const QXS_COLOR kCounted = {};
    for (int j = 0; j < i; ++j) {
        const MaterialRecords s = SourceRecords(src[j]);
        // Front and back colours are searched together, and across both material kinds. The colour
        // must not be null, because a standard material's missing back colour would then count as
        // a match; CopyShared returns early for that reason.
        if (s.color != color && s.backColor != color) continue;
        if (!dst) return &kCounted;
        // Entry j is complete by now, since materials are copied in order, so its descriptor
        // already points to the copied records.
        const MaterialRecords d = SourceRecords(dst[j]);
        return s.color == color ? d.color : d.backColor;
    }
    return nullptr;
}

// Logic records are shared only between materials of one kind.
const QXS_LOGIC* SharedLogic(const QXS_MATERIAL* src, const QXS_MATERIAL* dst, int i, const QXS_LOGIC* logic) {
    static const QXS_LOGIC kCounted = {};
    const uint32_t kind = src[i].type & (kQxMaterialGL | kQxMaterialStandard);
    // The search stops before i, so a material is never matched against itself: if its own front
    // and back colours are one record that no earlier material uses, that record is laid twice.
    // SharedColor has the same limit, and counting and writing agree on it.
    for (int j = 0; j < i; ++j) {
        if ((src[j].type & (kQxMaterialGL | kQxMaterialStandard)) != kind) continue;
        if (SourceRecords(src[j]).logic != logic) continue;
        return dst ? SourceRecords(dst[j]).logic : &kCounted;
    }
    return nullptr;
}

template <class T, class Find>
void CopyShared(QxsLayout& out, ZvPtr32<T>& field, const T* source, Find shared) {
    // A null pointer came across with the byte copy of the descriptor, so there is nothing to set.
    if (!source) return;
    // Sharing must be decided the same way in both passes: a shared record adds nothing to the
    // size, so a different answer when writing would make the copy outgrow its block. The finders
    // therefore compare source pointers, never copied ones.
    if (const T* s = shared(source)) {
        if (out.writing()) field = const_cast<T*>(s);
        return;
    }
    T* p = out.Copy(source);
    if (out.writing()) field = p;
}

void CopyGlMaterial(QxsLayout& out, const QXS_MATERIAL* src, QXS_MATERIAL* dst, int i) {
    const QXS_GLMATERIAL* s = static_cast<const QXS_GLMATERIAL*>(src[i].desc.get());
    // The layout order is descriptor, colours, logic, texture array, then the small records of
    // each texture. Counting and writing take the same path, so a new record has to be added
    // outside the writing checks.
    QXS_GLMATERIAL* d = out.Copy(s);
    QXS_GLMATERIAL scratch = {};  // keeps the walk uniform when only counting
    QXS_GLMATERIAL& m = d ? *d : scratch;
    if (d) dst[i].desc = d;
    auto color = [&](const QXS_COLOR* c) { return SharedColor(src, dst, i, c); };
    CopyShared(out, m.color, s->color.get(), color);
    CopyShared(out, m.backColor, s->backColor.get(), color);
    CopyShared(out, m.logic, s->logic.get(), [&](const QXS_LOGIC* l) { return SharedLogic(src, dst, i, l); });
    const int n = s->textureCount;
    // A negative count is treated as zero. With no textures the pointer is cleared below, because
    // the byte copy would otherwise still refer to the source array.
    QXS_GLTEXTURE* t = out.Copy(s->textures.get(), 80u * static_cast<uint32_t>(n > 0 ? n : 0));
    if (d) {
        if (n > 0) d->textures = t;
        else d->textures.reset();
    }
    for (int k = 0; k < n; ++k) {
        const QXS_GLTEXTURE& st = s->textures[k];
        QXS_GLTEXTURE tmp = {};
        // The copied array exists just when writing; the temporary gives CopyOptional a
        // destination to bind to while counting.
        QXS_GLTEXTURE& dt = t ? t[k] : tmp;
        CopyOptional(out, dt.combiner, st.combiner, sizeof(QXS_COMBINER));
        CopyOptional(out, dt.borderColor, st.borderColor, 16);
        CopyOptional(out, dt.filter, st.filter, sizeof(QXS_FILTER));
        CopyOptional(out, dt.lod, st.lod, sizeof(QXS_LOD));
    }
}

void CopyStdMaterial(QxsLayout& out, const QXS_MATERIAL* src, QXS_MATERIAL* dst, int i) {
    const QXS_STDMATERIAL* s = static_cast<const QXS_STDMATERIAL*>(src[i].desc.get());
    // The user-profile variant is a larger record, copied at its full size. The code below touches
    // just the fields of the plain record, so a scratch of the smaller type is enough.
    const uint32_t bytes = (src[i].type & kQxMaterialUserProfile) ? sizeof(QXS_STDMATERIAL_USER) : sizeof(QXS_STDMATERIAL);
    QXS_STDMATERIAL* d = out.Copy(s, bytes);
    QXS_STDMATERIAL scratch = {};
    QXS_STDMATERIAL& m = d ? *d : scratch;
    if (d) dst[i].desc = d;
    CopyShared(out, m.color, s->color.get(), [&](const QXS_COLOR* c) { return SharedColor(src, dst, i, c); });
    CopyShared(out, m.logic, s->logic.get(), [&](const QXS_LOGIC* l) { return SharedLogic(src, dst, i, l); });
    const int n = s->stageCount;
    QXS_STDSTAGE* st = out.Copy(s->stages.get(), 64u * static_cast<uint32_t>(n > 0 ? n : 0));
    if (d) {
        if (n > 0) d->stages = st;
        else d->stages.reset();
    }
    for (int k = 0; k < n; ++k) {
        const QXS_STDSTAGE& ss = s->stages[k];
        QXS_STDSTAGE tmp = {};
        QXS_STDSTAGE& ds = st ? st[k] : tmp;
        CopyOptional(out, ds.borderColor, ss.borderColor, 16);
        CopyOptional(out, ds.filter, ss.filter, sizeof(QXS_FILTER));
        CopyOptional(out, ds.lod, ss.lod, sizeof(QXS_LOD));
    }
}

}  // namespace

void qxsCopyMaterialList(QxsLayout& out, const QXS_MATERIAL* src, int count) {
    if (count <= 0) return;
    // The entries go down as one array before any descriptor, so they stay contiguous. This also
    // fills in dst[j].type, which the sharing search needs to read the copied descriptors.
    QXS_MATERIAL* dst = out.Copy(src, 8u * static_cast<uint32_t>(count));
    for (int i = 0; i < count; ++i) {
        if (src[i].type & kQxMaterialStandard) {
            CopyStdMaterial(out, src, dst, i);
        } else if (src[i].type & kQxMaterialGL) {
            CopyGlMaterial(out, src, dst, i);
        } else if (dst) {
            dst[i].desc.reset();  // no code reads other kinds: nothing of theirs is copied
        }
    }
}

// Needs a description from qxsCopyGlVertexDesc: element pointers are written through d->elements,
// which must already be the copied array, or the source would be modified.
void qxsCopyGlVertexData(QxsLayout& out, QXS_GLVERTEXLIST* d, const QXS_GLVERTEXLIST* s) {
    const uint32_t first = out.size;
    uint8_t* data = nullptr;
    for (int k = 0; k < s->elementCount; ++k) {
        const QXS_VERTEXELEMENT& e = s->elements[k];
        const uint32_t bytes = static_cast<uint32_t>(s->vertexCount) * static_cast<uint32_t>(e.stride);
        uint8_t* p = e.data ? out.Copy(e.data.get(), bytes) : nullptr;
        if (!d) continue;
        // The data pointer takes the first element that has data. With 3 vertices, strides 12 and
        // 2 give 36 and 6 bytes, the latter rounded to 8, so the data size is 44.
        if (!data) data = p;
        d->elements[k].data = p;
    }
    if (d) {
        d->data = data;
        d->dataSize = static_cast<int32_t>(out.size - first);
    }
}

void qxsCopyMatrixList(QxsLayout& out, QXS_GLVERTEXLIST* d, const QXS_GLVERTEXLIST* s) {
    if (s->matrixCount <= 0 || !s->matrices) {
        // The description is a byte copy, so without this reset the pointer would still lead to
        // the source's matrix list.
        if (d) d->matrices.reset();
        return;
    }
    uint16_t* m = out.Copy(s->matrices.get(), 2u * static_cast<uint32_t>(s->matrixCount));
    if (d) d->matrices = m;
}

QXS_GLVERTEXLIST* qxsCopyGlVertexDesc(QxsLayout& out, const QXS_GLVERTEXLIST* s) {
    QXS_GLVERTEXLIST* d = out.Copy(s);
    const int n = s->elementCount > 0 ? s->elementCount : 0;
    QXS_VERTEXELEMENT* e = out.Copy(s->elements.get(), 20u * static_cast<uint32_t>(n));
    // The data, matrix and buffer fields keep their source values here; qxsCopyVertexListBody
    // replaces them according to the list type.
    if (d) {
        if (n) d->elements = e;
        else d->elements.reset();
    }
    return d;
}

namespace {

void CopyCommonVertexList(QxsLayout& out, QXS_VERTEXLIST* dst, const QXS_COMMONVERTEXLIST* s) {
    QXS_COMMONVERTEXLIST* d = out.Copy(s);
    if (dst) dst->desc = d;
    for (int k = 0; k < 4; ++k) {
        const QXS_COMMONELEMENT& e = s->element[k];
        // A missing item array is skipped, and its pointer in the copy is null from the byte copy
        // of the description.
        if (!e.items) continue;
        uint8_t* p = out.Copy(e.items.get(), static_cast<uint32_t>(e.itemCount) * static_cast<uint32_t>(e.itemSize));
        if (d) d->element[k].items = p;
    }
}

}  // namespace

void qxsCopyVertexListBody(QxsLayout& out, QXS_VERTEXLIST* de, const QXS_VERTEXLIST& se) {
    if (qxIsCommonVertexList(se.type)) {
        CopyCommonVertexList(out, de, static_cast<const QXS_COMMONVERTEXLIST*>(se.desc.get()));
        return;
    }
    // A type that is neither common nor GL gets a null descriptor rather than a pointer into the
    // source; its type field stays as copied.
    if (!qxIsGLVertexList(se.type)) {
        if (de) de->desc.reset();
        return;
    }
    const QXS_GLVERTEXLIST* s = static_cast<const QXS_GLVERTEXLIST*>(se.desc.get());
    QXS_GLVERTEXLIST* d = qxsCopyGlVertexDesc(out, s);
    if (de) de->desc = d;
    if (se.type & kQxVertexListBuffer) {
        // The copy owns a buffer of its own; element offsets stay valid in it.
        if (d) {
            // The buffer is duplicated just when writing, so a size query creates none. Its
            // contents lie outside the block and add nothing to the returned size.
            d->bufferObject = qxsCopyBufferObjectGL(s->bufferObject, s->dataSize);
            d->data.reset();
        }
    } else {
        qxsCopyGlVertexData(out, d, s);
    }
    // Runs for both storage forms, since the matrix list lives in the block even when the vertex
    // data is in a buffer.
    qxsCopyMatrixList(out, d, s);
}

void qxsCopyVertexLists(QxsLayout& out, const QXS_VERTEXLIST* src, int count) {
    if (count <= 0) return;
    QXS_VERTEXLIST* dst = out.Copy(src, 8u * static_cast<uint32_t>(count));
    for (int i = 0; i < count; ++i) qxsCopyVertexListBody(out, dst ? &dst[i] : nullptr, src[i]);
}

// The copied index pointers still hold the source's values when this returns;
// qxsCopyPrimitiveListBody moves them once the index data has been laid.
QXS_GLPRIMITIVELIST* qxsCopyGlPrimitiveDesc(QxsLayout& out, const QXS_GLPRIMITIVELIST* s) {
    QXS_GLPRIMITIVELIST* d = out.Copy(s);
    const uint32_t n = static_cast<uint32_t>(s->primitiveCount > 0 ? s->primitiveCount : 0);
    int32_t* counts = out.Copy(s->counts.get(), 4u * n);
    ZvPtr32<uint16_t>* indices = out.Copy(s->indices.get(), 4u * n);
    if (d) {
        if (n) {
            d->counts = counts;
            d->indices = indices;
        } else {
            d->counts.reset();
            d->indices.reset();
        }
    }
    return d;
}

namespace {

// u16 corner data of `corners` corners with `perCorner` indices each.
uint16_t* CopyCorners(QxsLayout& out, const ZvPtr32<uint16_t>& src, uint32_t corners, int32_t perCorner) {
    // The result is also null when counting, so callers store it just when their own descriptor
    // copy exists.
    if (!src) return nullptr;
    return out.Copy(src.get(), 2u * corners * static_cast<uint32_t>(perCorner > 0 ? perCorner : 0));
}

void CopyCommonPrimitive(QxsLayout& out, QXS_PRIMITIVELIST* de, const QXS_PRIMITIVELIST& se) {
    // In these cases d is non-null just when writing, and de is then used without a check: a
    // caller with a real destination must pass the entry's copy.
    switch (se.type) {
        case kQxPrimitiveStripsCw:
        case kQxPrimitiveStrips: {
            const QXS_COMMONSTRIP* s = static_cast<const QXS_COMMONSTRIP*>(se.desc.get());
            QXS_COMMONSTRIP* d = out.Copy(s);
            const uint32_t n = static_cast<uint32_t>(s->stripCount > 0 ? s->stripCount : 0);
            uint16_t* counts = s->cornerCounts ? out.Copy(s->cornerCounts.get(), 2u * n) : nullptr;
            uint32_t corners = 0;
            // A strip descriptor has no total, so the corner count is summed from the strips:
            // lengths 4 and 6 with two indices a corner give 10 corners, or 40 bytes.
            for (uint32_t k = 0; k < n && s->cornerCounts; ++k) corners += s->cornerCounts[k];
            uint16_t* data = CopyCorners(out, s->corners, corners, s->indicesPerCorner);
            if (d) {
                d->cornerCounts = counts;
                d->corners = data;
                de->desc = d;
            }
            return;
        }
        case kQxPrimitiveTriangles:
        case kQxPrimitiveQuads: {
            const QXS_COMMONPRIM* s = static_cast<const QXS_COMMONPRIM*>(se.desc.get());
            QXS_COMMONPRIM* d = out.Copy(s);
            // Corners for each primitive: 10 triangles with two indices a corner take 3 x 10 x 2
            // indices, or 120 bytes.
            const uint32_t per = se.type == kQxPrimitiveTriangles ? 3 : 4;
            uint16_t* data = CopyCorners(out, s->corners, per * static_cast<uint32_t>(s->count > 0 ? s->count : 0),
                                         s->indicesPerCorner);
            if (d) {
                d->corners = data;
                de->desc = d;
            }
            return;
        }
        case kQxPrimitiveMixed: {
            const QXS_COMMONMIXED* s = static_cast<const QXS_COMMONMIXED*>(se.desc.get());
            QXS_COMMONMIXED* d = out.Copy(s);
            // Triangles and quads are separate blocks, laid in that order, that share one
            // indices-per-corner value.
            uint16_t* tri = CopyCorners(out, s->triangles,
                                        3u * static_cast<uint32_t>(s->triangleCount > 0 ? s->triangleCount : 0),
                                        s->indicesPerCorner);
            uint16_t* quad = CopyCorners(out, s->quads, 4u * static_cast<uint32_t>(s->quadCount > 0 ? s->quadCount : 0),
                                         s->indicesPerCorner);
            if (d) {
                d->triangles = tri;
                d->quads = quad;
                de->desc = d;
            }
            return;
        }
        default:
            // An unknown type keeps its entry but loses its descriptor, so the copy holds no
            // pointer into the source.
            if (de) de->desc.reset();
            return;
    }
}

}  // namespace

void qxsCopyPrimitiveListBody(QxsLayout& out, QXS_PRIMITIVELIST* de, const QXS_PRIMITIVELIST& se) {
    if (!qxIsGLPrimitiveList(se.type)) {
        CopyCommonPrimitive(out, de, se);
        return;
    }
    const QXS_GLPRIMITIVELIST* s = static_cast<const QXS_GLPRIMITIVELIST*>(se.desc.get());
    QXS_GLPRIMITIVELIST* d = qxsCopyGlPrimitiveDesc(out, s);
    if (de) de->desc = d;
    if (se.type & kQxPrimitiveListBuffer) {
        if (d) {
            d->bufferObject = qxsCopyBufferObjectGL(s->bufferObject, s->indexDataSize);
            d->indexData.reset();
        }
        // With buffer storage the index values stay as copied, and the relocation below is
        // skipped.
        return;
    }
    uint16_t* data = s->indexData ? out.Copy(s->indexData.get(), static_cast<uint32_t>(s->indexDataSize)) : nullptr;
    if (!d) return;
    d->indexData = data;
    // Index pointers keep their place within the block.
    for (int k = 0; k < s->primitiveCount; ++k) {
        const uint32_t w = s->indices[k].raw();
        // The offset within the source block is added to the new block's start: with source data
        // at 0x1000 and copied data at 0x8000, an index pointer of 0x1040 becomes 0x8040. Null
        // entries stay null, and without an index block the values are kept.
        d->indices[k].setRaw(w && data ? d->indexData.raw() + (w - s->indexData.raw()) : w);
    }
}

void qxsCopyPrimitiveLists(QxsLayout& out, const QXS_PRIMITIVELIST* src, int count) {
    if (count <= 0) return;
    QXS_PRIMITIVELIST* dst = out.Copy(src, 8u * static_cast<uint32_t>(count));
    // Entry i's data follows that of entry i - 1, after the whole entry array. The null entry
    // passed while counting tells the body to measure without storing.
    for (int i = 0; i < count; ++i) qxsCopyPrimitiveListBody(out, dst ? &dst[i] : nullptr, src[i]);
}

void qxsCopySubObjects(QxsLayout& out, const QXS_SUBOBJ* src, int count) {
    if (count <= 0) return;
    QXS_SUBOBJ* dst = out.Copy(src, 20u * static_cast<uint32_t>(count));
    for (int i = 0; i < count; ++i) {
        const QXS_SUBOBJ& s = src[i];
        const uint32_t sets = static_cast<uint32_t>(s.meshSetCount > 0 ? s.meshSetCount : 0);
        const uint32_t textures = static_cast<uint32_t>(s.textureCount > 0 ? s.textureCount : 0);
        // Each subobject lays its mesh sets and then its texture indices; a zero or negative count
        // lays nothing and leaves a null pointer in the copy.
        QXS_MESHSET* m = sets ? out.Copy(s.meshSets.get(), 48u * sets) : nullptr;
        int32_t* t = textures ? out.Copy(s.textures.get(), 4u * textures) : nullptr;
        if (!dst) continue;
        dst[i].meshSets = m;
        dst[i].textures = t;
    }
}

void qxsCopyNodes(QxsLayout& out, QXS_OBJECT* d, const QXS_OBJECT* s) {
    const uint32_t n = static_cast<uint32_t>(s->nodeCount > 0 ? s->nodeCount : 0);
    // Nodes are copied as whole 144-byte records with no pointer adjusted inside them, so a field
    // added to a node that points to its own data would need handling here.
    QXS_NODE* nodes = n ? out.Copy(s->nodes.get(), 144u * n) : nullptr;
    if (d) d->nodes = nodes;
}

void qxsCopyMaterialsTo(QxsLayout& out, QXS_OBJECT* d, const QXS_OBJECT* s) {
    // The header pointer is set by qxsLayList from the cursor position before the list, so a count
    // of zero or less ends in null. The three functions below work the same way.
    qxsLayList(out, d ? &d->materials : nullptr, s->materials.get(), s->materialCount, qxsCopyMaterialList);
}
void qxsCopySubObjectsTo(QxsLayout& out, QXS_OBJECT* d, const QXS_OBJECT* s) {
    qxsLayList(out, d ? &d->subObjects : nullptr, s->subObjects.get(), s->subObjectCount, qxsCopySubObjects);
}
void qxsCopyVertexListsTo(QxsLayout& out, QXS_OBJECT* d, const QXS_OBJECT* s) {
    qxsLayList(out, d ? &d->vertexLists : nullptr, s->vertexLists.get(), s->vertexListCount, qxsCopyVertexLists);
}
void qxsCopyPrimitiveListsTo(QxsLayout& out, QXS_OBJECT* d, const QXS_OBJECT* s) {
    qxsLayList(out, d ? &d->primitiveLists : nullptr, s->primitiveLists.get(), s->primitiveListCount,
            qxsCopyPrimitiveLists);
}

// The destination must hold at least qxCalcObjectSize bytes for the same, unchanged object.
// Pointers in the result lead into that block, so it cannot be moved later with a plain byte copy.
int qxCopyObject(void* destination, const QXS_OBJECT* object, int /*reserved*/) {
    QxsLayout out(destination);
    // The header goes first, so the destination itself can be used as the object. Its list
    // pointers refer to the source until the calls below replace them one by one.
    QXS_OBJECT* d = out.Copy(object);
    if (d) d->flags |= kQxObjectCopy;
    qxsCopyMaterialsTo(out, d, object);
    qxsCopyVertexListsTo(out, d, object);
    qxsCopyPrimitiveListsTo(out, d, object);
    qxsCopyNodes(out, d, object);
    qxsCopySubObjectsTo(out, d, object);
    return static_cast<int>(out.size);
}

// A null destination makes the same walk count without writing, so a change to the copy's layout
// carries over to the size.
int qxCalcObjectSize(const QXS_OBJECT* object) { return qxCopyObject(nullptr, object, 0); }

// The entry array starts at the destination, which can be used directly as the copied list. A null
// destination returns the size needed, and a count of zero or less returns 0; the three list
// copies below behave alike.
int qxCopyMaterialList(void* destination, const QXS_MATERIAL* materials, int count) {
    QxsLayout out(destination);
    qxsCopyMaterialList(out, materials, count);
    return static_cast<int>(out.size);
}

int qxCopyVertexList(void* destination, const QXS_VERTEXLIST* lists, int count) {
    QxsLayout out(destination);
    qxsCopyVertexLists(out, lists, count);
    return static_cast<int>(out.size);
}

int qxCopyPrimitiveList(void* destination, const QXS_PRIMITIVELIST* lists, int count) {
    QxsLayout out(destination);
    qxsCopyPrimitiveLists(out, lists, count);
    return static_cast<int>(out.size);
}

int qxCopySubobjList(void* destination, const QXS_SUBOBJ* subObjects, int count) {
    QxsLayout out(destination);
    qxsCopySubObjects(out, subObjects, count);
    return static_cast<int>(out.size);
}
