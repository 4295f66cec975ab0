// The check of loaded records before anything uses them: every array and record a pointer
// leads to lies inside the data block, every count and index is in range, vertex data cover
// every vertex the primitives name, and the node tree passes the node-tree check. Drawing,
// posing and the material code rely on this and check nothing per frame.
#include <GL/gl.h>

#include <cstring>

#include "qxlib/Camera/qxcamera.h"
#include "qxlib/Light/qxlight.h"
#include "qxlib/Material/qxmaterialmotion.h"
#include "qxlib/Morph/qxmorph.h"
#include "qxlib/Node/qxmotion.h"
#include "qxlib/Node/qxnode.h"
#include "qxlib/Util/qxu_internal.h"
#include "qxlib/Util/qxutil.h"
#include "qxlib/qxbinchunk.h"

// Walks loaded records from the main record downwards and answers yes or no without changing them.
// qxuValidateRecord picks the checker by tag, and the checkers test a record or array against the
// QxuBlock before they read its fields, so the order of the tests matters. Objects are the deepest
// case: their materials and lists are checked first, then the mesh sets that index them, then the
// node tree. Pointers must already lead to their targets when this runs.
bool QxuBlock::String(const char* s) const {
    if (!In(s, 1, 1)) return false;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(s);
    // The search stops at the end of the block: for a string at offset 90 of a 100-byte block it
    // looks at 10 bytes and refuses the string if none is zero. The test above keeps this length
    // from going below 1.
    return std::memchr(p, 0, static_cast<size_t>(base + size - p)) != nullptr;
}

namespace {

// Palette entries any index can reach: node palette indices are 16-bit, matrix lists u16.
constexpr int32_t kMaxPalette = 65536;

// Bytes of one component of a GL data type; 0 for a type vertex arrays do not take.
int GlTypeBytes(uint32_t type) {
    switch (type) {
        case GL_BYTE:
        case GL_UNSIGNED_BYTE: return 1;
        case GL_SHORT:
        case GL_UNSIGNED_SHORT:
        case 0x140B:  // GL_HALF_FLOAT
            return 2;
        case GL_INT:
        case GL_UNSIGNED_INT:
        case GL_FLOAT: return 4;
        case GL_DOUBLE: return 8;
        default: return 0;
    }
}

// A null border colour is accepted; one that is set must have 16 bytes in the block.
bool StdStageOk(const QxuBlock& b, const QXS_STDSTAGE& s) {
    return s.texCoord >= -3 && s.texCoord <= 3 && (!s.borderColor || b.In(s.borderColor.get(), 16)) &&
           b.OptionalRecord(s.filter.get()) && b.OptionalRecord(s.lod.get()) && b.OptionalRecord(s.texInfo.get());
}

bool GlTextureOk(const QxuBlock& b, const QXS_GLTEXTURE& t) {
    return b.OptionalRecord(t.combiner.get()) && (!t.borderColor || b.In(t.borderColor.get(), 16)) &&
           b.OptionalRecord(t.filter.get()) && b.OptionalRecord(t.lod.get()) && b.OptionalRecord(t.texInfo.get());
}

// The type bits say which record desc leads to. The standard bit is tested first, so a type with
// both bits is checked as a standard material only.
bool MaterialOk(const QxuBlock& b, const QXS_MATERIAL& m) {
    if (m.type & kQxMaterialStandard) {
        const QXS_STDMATERIAL* d = static_cast<const QXS_STDMATERIAL*>(m.desc.get());
        const uint32_t bytes = (m.type & kQxMaterialUserProfile) ? sizeof(QXS_STDMATERIAL_USER) : sizeof(QXS_STDMATERIAL);
        // The span of d has to be tested first, because the rest of this condition already reads
        // its fields.
        if (!b.In(d, bytes) || !b.OptionalRecord(d->color.get()) || !b.OptionalRecord(d->logic.get())) return false;
        // The loop below reads the stages, so the array as a whole must pass before any of them is
        // looked at.
        if (!b.Array(d->stages.get(), d->stageCount)) return false;
        for (int i = 0; i < d->stageCount; ++i)
            if (!StdStageOk(b, d->stages[i])) return false;
        return true;
    }
    if (m.type & kQxMaterialGL) {
        const QXS_GLMATERIAL* d = static_cast<const QXS_GLMATERIAL*>(m.desc.get());
        if (!b.Record(d) || !b.OptionalRecord(d->color.get()) || !b.OptionalRecord(d->backColor.get()) ||
            !b.OptionalRecord(d->logic.get()) || !b.Array(d->textures.get(), d->textureCount))
            return false;
        for (int i = 0; i < d->textureCount; ++i)
            if (!GlTextureOk(b, d->textures[i])) return false;
        return true;
    }
    return false;  // no code draws a material of any other type
}

// Vertex arrays in buffer objects hold offsets, not addresses; there is nothing to follow.
bool GlVertexListOk(const QxuBlock& b, const QXS_GLVERTEXLIST* v, bool buffered) {
    // Refusing negative counts here lets the code below cast them to unsigned 64-bit values
    // without turning them into huge ones.
    if (!b.Record(v) || v->vertexCount < 0 || v->dataSize < 0) return false;
    if (!b.Array(v->elements.get(), v->elementCount) || !b.Array(v->matrices.get(), v->matrixCount, 2)) return false;
    if (buffered) return true;
    if (v->data && !b.In(v->data.get(), static_cast<uint64_t>(v->dataSize), 1)) return false;
    for (int i = 0; i < v->elementCount; ++i) {
        const QXS_VERTEXELEMENT& e = v->elements[i];
        const int bytes = GlTypeBytes(e.glType);
        // Type, component count and stride are checked even for an empty vertex list; only the
        // data span is skipped then.
        if (!bytes || e.components < 1 || e.components > 4 || e.stride < 0) return false;
        // Without this, vertexCount - 1 would be -1 and become an enormous unsigned factor in the
        // extent.
        if (v->vertexCount == 0) continue;
        const uint64_t item = static_cast<uint64_t>(e.components) * static_cast<uint64_t>(bytes);
        // Stride 0 means tightly packed, as in GL, so the item size takes its place.
        const uint64_t stride = e.stride ? static_cast<uint64_t>(e.stride) : item;
        // The last vertex needs only its item, not a full stride: 10 vertices of 3 floats at
        // stride 32 take 32 * 9 + 12 = 300 bytes. Both factors come from 32-bit values, so the
        // 64-bit product cannot overflow.
        uint64_t extent = stride * static_cast<uint64_t>(v->vertexCount - 1) + item;
        // Weights and matrix indices are also read packed, whatever the stride.
        const uint64_t packed = item * static_cast<uint64_t>(v->vertexCount);
        // Matters when the stride is smaller than the item: 3 floats at stride 4 for 10 vertices
        // give 4 * 9 + 12 = 48, but the packed read needs 120.
        if (packed > extent) extent = packed;
        // The library's own reads take whole components: data and stride keep their alignment.
        const uint32_t align = bytes < 4 ? static_cast<uint32_t>(bytes) : 4;
        // align is 1, 2 or 4, so the mask keeps the remainder: floats at stride 14 leave 14 & 3 =
        // 2 and are refused, while shorts at stride 6 leave 0 and pass.
        if ((stride & (align - 1)) != 0 || !b.In(e.data.get(), extent, align)) return false;
    }
    return true;
}

// Item bytes a common element type needs.
int CommonItemBytes(uint32_t type) {
    // These are minimum sizes. Two-way blending adds 12 bytes to the plain item (12 to 24, 24 to
    // 36) and four-way blending adds 32 (12 to 44, 24 to 56).
    switch (type) {
        case kQxCommonPosition:
        case kQxCommonNormal: return 12;
        case kQxCommonPositionNormal: return 24;
        case kQxCommonColor:
        case kQxCommonSecondaryColor: return 16;
        case kQxCommonTexCoord0:
        case kQxCommonTexCoord1: return 8;
        case kQxCommonTexCoord01: return 16;
        case kQxCommonPositionBlend2: return 24;
        case kQxCommonPositionNormalBlend2: return 36;
        case kQxCommonPositionBlend4: return 44;
        case kQxCommonPositionNormalBlend4: return 56;
        default: return 0;
    }
}

bool CommonVertexListOk(const QxuBlock& b, const QXS_COMMONVERTEXLIST* v) {
    if (!b.Record(v)) return false;
    for (const QXS_COMMONELEMENT& e : v->element) {
        // A null items pointer marks an unused slot; its type, size and count are not looked at.
        if (!e.items) continue;
        const int need = CommonItemBytes(e.type);
        // An item may be larger than its type needs, but not smaller. An unknown type gives 0 and
        // is refused.
        if (!need || e.itemSize < need || e.itemCount < 0) return false;
        if (!b.In(e.items.get(), static_cast<uint64_t>(e.itemSize) * static_cast<uint64_t>(e.itemCount))) return false;
    }
    return true;
}

// The common bits win over the GL bit. MeshSetOk looks at the same mask to decide how to cast
// desc, so the two must keep agreeing on which record was checked.
bool VertexListOk(const QxuBlock& b, const QXS_VERTEXLIST& v) {
    if (v.type & kQxVertexListCommonMask) return CommonVertexListOk(b, static_cast<const QXS_COMMONVERTEXLIST*>(v.desc.get()));
    if (v.type & kQxVertexListGL)
        return GlVertexListOk(b, static_cast<const QXS_GLVERTEXLIST*>(v.desc.get()), (v.type & kQxVertexListBuffer) != 0);
    return false;
}

// A result of 0 refuses the list, so ReadIndex later meets only sizes 1, 2 and 4.
int IndexBytes(uint32_t type) {
    switch (type) {
        case GL_UNSIGNED_BYTE: return 1;
        case GL_UNSIGNED_SHORT: return 2;
        case GL_UNSIGNED_INT: return 4;
        default: return 0;
    }
}

bool GlPrimitiveListOk(const QxuBlock& b, const QXS_GLPRIMITIVELIST* p, bool buffered) {
    if (!b.Record(p) || p->indexDataSize < 0) return false;
    const int bytes = IndexBytes(p->indexType);
    // counts and indices run in parallel, one entry of each to a primitive, so both arrays need
    // primitiveCount entries.
    if (!bytes || !b.Array(p->counts.get(), p->primitiveCount) || !b.Array(p->indices.get(), p->primitiveCount)) return false;
    if (!buffered && p->indexData && !b.In(p->indexData.get(), static_cast<uint64_t>(p->indexDataSize), 1)) return false;
    // A byte-indexed run of 10 must have 20 bytes in the block, since the width is taken as at
    // least 2. The pointer of an empty run is not looked at, nor are the runs of a buffered list.
    for (int i = 0; i < p->primitiveCount; ++i) {
        const int32_t n = p->counts[i];
        if (n < 0) return false;
        // The library's own walks read u16 indices whatever the type: at least 2 bytes each.
        if (!buffered && n && !b.In(p->indices[i].get(), static_cast<uint64_t>(n) * (bytes < 2 ? 2 : bytes), 1))
            return false;
    }
    return true;
}

// The corner runs of a common primitive record (a mixed record has two): u16 indices,
// `perCorner` to a corner.
struct CornerRun {
    // Copied from the record as it stands; CommonCornerRuns does not test where it leads.
    const uint16_t* corners;
    // Indices stored for one corner, 1 to 4, one for each element slot from slot 0 up.
    int32_t perCorner;
    // Counts corners, not indices: the run holds count * perCorner indices.
    uint64_t count;
};

// Reads a common record's runs; 0 runs for a record that is not whole or not sound.
int CommonCornerRuns(const QxuBlock& b, const QXS_PRIMITIVELIST& p, CornerRun runs[2]) {
    const void* d = p.desc.get();
    auto perCornerOk = [](int32_t n) { return n >= 1 && n <= 4; };
    // Compared as a whole value, not bit by bit, so a type with extra bits set falls to the
    // default and yields no runs.
    switch (p.type) {
        case kQxPrimitiveStripsCw:
        case kQxPrimitiveStrips: {
            const QXS_COMMONSTRIP* s = static_cast<const QXS_COMMONSTRIP*>(d);
            // The corner counts are summed below, so their array has to pass here first.
            if (!b.Record(s) || !perCornerOk(s->indicesPerCorner) || !b.Array(s->cornerCounts.get(), s->stripCount, 2))
                return 0;
            uint64_t corners = 0;
            // Strips lie one after another in a single index array, so strips of 5 and 4 corners
            // become one run of 9.
            for (int i = 0; i < s->stripCount; ++i) corners += s->cornerCounts[i];
            runs[0] = {s->corners.get(), s->indicesPerCorner, corners};
            return 1;
        }
        case kQxPrimitiveTriangles:
        case kQxPrimitiveQuads: {
            const QXS_COMMONPRIM* t = static_cast<const QXS_COMMONPRIM*>(d);
            if (!b.Record(t) || !perCornerOk(t->indicesPerCorner) || t->count < 0) return 0;
            // 10 triangles make a run of 30 corners, 10 quads one of 40.
            const uint64_t per = p.type == kQxPrimitiveTriangles ? 3 : 4;
            runs[0] = {t->corners.get(), t->indicesPerCorner, per * static_cast<uint64_t>(t->count)};
            return 1;
        }
        case kQxPrimitiveMixed: {
            const QXS_COMMONMIXED* m = static_cast<const QXS_COMMONMIXED*>(d);
            if (!b.Record(m) || !perCornerOk(m->indicesPerCorner) || m->triangleCount < 0 || m->quadCount < 0)
                return 0;
            // Triangles and quads have separate index arrays but share indicesPerCorner: 4
            // triangles and 2 quads give runs of 12 and 8 corners.
            runs[0] = {m->triangles.get(), m->indicesPerCorner, 3 * static_cast<uint64_t>(m->triangleCount)};
            runs[1] = {m->quads.get(), m->indicesPerCorner, 4 * static_cast<uint64_t>(m->quadCount)};
            return 2;
        }
        default: return 0;
    }
}

bool CommonPrimitiveListOk(const QxuBlock& b, const QXS_PRIMITIVELIST& p) {
    CornerRun runs[2];
    // Only the first n runs are filled in, and the loop reads no further.
    const int n = CommonCornerRuns(b, p, runs);
    for (int i = 0; i < n; ++i)
        if (runs[i].count && !b.In(runs[i].corners, runs[i].count * static_cast<uint64_t>(runs[i].perCorner), 2))
            return false;
    // No runs means the record was refused or its type is unknown. A record with runs of zero
    // corners still passes.
    return n > 0;
}

bool PrimitiveListOk(const QxuBlock& b, const QXS_PRIMITIVELIST& p) {
    if (p.type & kQxPrimitiveListGL)
        return GlPrimitiveListOk(b, static_cast<const QXS_GLPRIMITIVELIST*>(p.desc.get()),
                                 (p.type & kQxPrimitiveListBuffer) != 0);
    return CommonPrimitiveListOk(b, p);
}

// i counts indices, not bytes: with 2-byte indices, i = 3 reads at offset 6. The copies allow for
// index data at odd addresses, as GlPrimitiveListOk asks for no alignment.
uint32_t ReadIndex(const uint8_t* p, int bytes, int i) {
    switch (bytes) {
        case 1: return p[i];
        case 2: {
            uint16_t v;
            std::memcpy(&v, p + 2 * i, 2);
            return v;
        }
        default: {
            uint32_t v;
            std::memcpy(&v, p + 4 * i, 4);
            return v;
        }
    }
}

// Every index a GL primitive list names is a vertex of the list it is drawn with.
bool GlIndicesOk(const QXS_GLPRIMITIVELIST* p, const QXS_GLVERTEXLIST* v) {
    // Relies on both lists having passed their own checks, which make the index size non-zero and
    // the vertex count non-negative. With 100 vertices, index 99 passes and 100 is refused; with
    // none, any index is refused.
    const int bytes = IndexBytes(p->indexType);
    for (int i = 0; i < p->primitiveCount; ++i) {
        const uint8_t* idx = reinterpret_cast<const uint8_t*>(p->indices[i].get());
        for (int k = 0; k < p->counts[i]; ++k)
            if (ReadIndex(idx, bytes, k) >= static_cast<uint32_t>(v->vertexCount)) return false;
    }
    return true;
}

// Every corner names an item of each element in use, and carries an index for each.
bool CommonIndicesOk(const QxuBlock& b, const QXS_PRIMITIVELIST& p, const QXS_COMMONVERTEXLIST* v) {
    // One past the highest slot in use, not the number of slots in use: with slots 0 and 2 filled
    // it is 3, and each corner must carry three indices although the one for slot 1 is skipped.
    int used = 0;
    for (int e = 0; e < 4; ++e)
        if (v->element[e].items) used = e + 1;
    CornerRun runs[2];
    const int n = CommonCornerRuns(b, p, runs);
    for (int r = 0; r < n; ++r) {
        const CornerRun& run = runs[r];
        if (run.perCorner < used) return false;
        // Corner c keeps its index for slot e at c * perCorner + e, so with 3 per corner, corner 4
        // has its slot 2 index at position 14. Indices beyond the used slots are ignored.
        for (uint64_t c = 0; c < run.count; ++c)
            for (int e = 0; e < used; ++e)
                if (v->element[e].items &&
                    run.corners[c * static_cast<uint64_t>(run.perCorner) + static_cast<uint64_t>(e)] >= v->element[e].itemCount)
                    return false;
    }
    return true;
}

// A mesh set pairs lists of one format, and its primitives stay inside its vertices.
bool MeshSetOk(const QxuBlock& b, const QXS_OBJECT* o, const QXS_MESHSET& s) {
    // All three list indices must be in range before the lists are fetched with them below. A node
    // of -1 is let through; anything lower is refused.
    if (s.material < 0 || s.material >= o->materialCount || s.vertexList < 0 || s.vertexList >= o->vertexListCount ||
        s.primitiveList < 0 || s.primitiveList >= o->primitiveListCount || s.node < -1)
        return false;
    const QXS_VERTEXLIST& v = o->vertexLists[s.vertexList];
    const QXS_PRIMITIVELIST& p = o->primitiveLists[s.primitiveList];
    const bool commonVertices = (v.type & kQxVertexListCommonMask) != 0;
    const bool glPrimitives = (p.type & kQxPrimitiveListGL) != 0;
    // Equal flags mean a mixed pair: both true is common vertices with GL primitives, both false
    // is GL vertices with common primitives. Past this line the vertex format alone tells which
    // casts are right.
    if (commonVertices == glPrimitives) return false;
    if (commonVertices) return CommonIndicesOk(b, p, static_cast<const QXS_COMMONVERTEXLIST*>(v.desc.get()));
    // Indices of buffer-bound lists live in GL buffers, out of reach here.
    if ((p.type & kQxPrimitiveListBuffer) || (v.type & kQxVertexListBuffer)) return true;
    return GlIndicesOk(static_cast<const QXS_GLPRIMITIVELIST*>(p.desc.get()),
                       static_cast<const QXS_GLVERTEXLIST*>(v.desc.get()));
}

bool ObjectOk(const QxuBlock& b, const QXS_OBJECT* o) {
    if (!b.Record(o)) return false;
    // The loops below, and the mesh set check, index these arrays by the counts tested here.
    if (!b.Array(o->materials.get(), o->materialCount) || !b.Array(o->vertexLists.get(), o->vertexListCount) ||
        !b.Array(o->primitiveLists.get(), o->primitiveListCount) || !b.Array(o->nodes.get(), o->nodeCount) ||
        !b.Array(o->subObjects.get(), o->subObjectCount) || o->matrixCount < 0 || o->matrixCount > kMaxPalette)
        return false;
    for (int i = 0; i < o->materialCount; ++i)
        if (!MaterialOk(b, o->materials[i])) return false;
    for (int i = 0; i < o->vertexListCount; ++i)
        if (!VertexListOk(b, o->vertexLists[i])) return false;
    for (int i = 0; i < o->primitiveListCount; ++i)
        if (!PrimitiveListOk(b, o->primitiveLists[i])) return false;
    // Has to follow the list loops: MeshSetOk follows the desc pointers of the vertex and
    // primitive lists without testing them again.
    for (int i = 0; i < o->subObjectCount; ++i) {
        const QXS_SUBOBJ& s = o->subObjects[i];
        if (!b.Array(s.meshSets.get(), s.meshSetCount) || !b.Array(s.textures.get(), s.textureCount)) return false;
        for (int k = 0; k < s.meshSetCount; ++k)
            if (!MeshSetOk(b, o, s.meshSets[k])) return false;
    }
    // Comes last, when the node array is known to lie in the block. Any result other than 1
    // refuses the object.
    return qxValidateObjectNodes(o) == 1;
}

bool TextureFileListOk(const QxuBlock& b, const QXS_TEXFILELIST* l) {
    if (!b.Record(l) || !b.Array(l->entries.get(), l->count)) return false;
    for (int i = 0; i < l->count; ++i) {
        const QXS_TEXFILE& f = l->entries[i];
        // An entry flagged as having no file may have any name, because qxuTexLoadFileOne returns
        // before reading it. Whether a named file exists shows only at load time.
        if (!(f.flags & kQxTexFileNoFile) && !b.String(f.name.get())) return false;
    }
    return true;
}

bool NodeNameListOk(const QxuBlock& b, const QXS_NODENAMELIST* l) {
    if (!b.Record(l) || !b.Array(l->entries.get(), l->count)) return false;
    for (int i = 0; i < l->count; ++i)
        if (!b.String(l->entries[i].name.get())) return false;
    return true;
}

// If a motion has any of these kinds besides the node kind, its keys are held to 4-byte alignment.
constexpr uint32_t kOtherMotionKinds = kQxMotionCamera | kQxMotionLight | kQxMotionMorph | kQxMotionMaterial;

// Keys of 16-bit frames and angles alone (A16_1, A16_3) are read as 16-bit words; every other
// layout, and the hide pass's S32 keys, holds 32-bit words.
uint32_t KeyAlign(const QXS_MOTION* m, const QXS_SUBMOTION& s) {
    // One failing condition is enough for 4. The motion must be of the node kind alone, and the
    // track a rotation that is not a quaternion, holds 16-bit values, is not a hide track and does
    // not use the SI spline.
    const bool sixteen = (m->flags & kQxMotionNode) && !(m->flags & kOtherMotionKinds) && !(s.flags & kQxTrackHide) &&
                         (s.flags & kQxTrackRotation) && !(s.flags & kQxTrackQuaternion) &&
                         (s.flags & kQxTrackValueMask) == kQxTrackValue16 &&
                         (s.interp & kQxInterpKindMask) != kQxInterpSISpline;
    return sixteen ? 2 : 4;
}

// The key bytes of a track as read by the evaluator of each kind the motion has (each kind's
// evaluator reads it on its own terms): the largest of them, 0 when none reads its keys.
int KeySize(const QXS_MOTION* m, const QXS_SUBMOTION& s) {
    // Pairs a motion kind bit with the function that gives the key size for that kind, so the loop
    // below can treat the kinds alike.
    struct KindSize {
        uint32_t kind;
        int (*size)(const QXS_SUBMOTION*);
    };
    static const KindSize kKinds[] = {
        {kQxMotionNode, qxGetNodeSubMotionKeySize},         {kQxMotionCamera, qxGetCameraSubMotionKeySize},
        {kQxMotionLight, qxGetLightSubMotionKeySize},       {kQxMotionMorph, qxGetMorphSubMotionKeySize},
        {kQxMotionMaterial, qxGetMaterialSubMotionKeySize},
    };
    int key = 0;
    for (const KindSize& k : kKinds) {
        // Kinds the motion lacks are skipped. For a motion with two kinds whose sizes are 8 and
        // 16, the result is 16, which covers both readers.
        if (!(m->flags & k.kind)) continue;
        const int size = k.size(&s);
        if (size > key) key = size;
    }
    return key;
}

bool MotionOk(const QxuBlock& b, const QXS_MOTION* m) {
    if (!b.Record(m) || !b.Array(m->subMotions.get(), m->subMotionCount)) return false;
    for (int i = 0; i < m->subMotionCount; ++i) {
        const QXS_SUBMOTION& s = m->subMotions[i];
        if (s.keyCount < 0) return false;
        const int key = KeySize(m, s);
        // Keys that no evaluator reads, or a track without keys, leave the pointer unexamined.
        // Otherwise 30 keys of 20 bytes need 600 bytes, multiplied in 64 bits so that large counts
        // cannot wrap.
        if (key && s.keyCount &&
            !b.In(s.keys.get(), static_cast<uint64_t>(key) * static_cast<uint64_t>(s.keyCount), KeyAlign(m, s)))
            return false;
    }
    return true;
}

int CameraBytes(uint32_t type) {
    switch (type) {
        case kQxCameraTargetRoll: return sizeof(QXS_CAMERA_TARGETROLL);
        case kQxCameraTargetUpVector: return sizeof(QXS_CAMERA_UPVECTOR);
        case kQxCameraTargetUpTarget: return sizeof(QXS_CAMERA_UPTARGET);
        case kQxCameraRotation: return sizeof(QXS_CAMERA_ROTATION);
        default: return 0;  // not read by any camera operation
    }
}

// A type unknown to CameraBytes gives 0 and passes without its camera pointer being followed, so
// code that reads a new type needs its size added there first.
bool CameraOk(const QxuBlock& b, const QXS_CAMERAPTR* c) {
    if (!b.Record(c)) return false;
    const int bytes = CameraBytes(c->type);
    return !bytes || b.In(c->camera.get(), static_cast<uint64_t>(bytes));
}

// The light's type decides how many bytes it must have, so the outer record is tested before its
// type is read.
bool LightOk(const QxuBlock& b, const QXS_LIGHTPTR* l) {
    return b.Record(l) && b.In(l->light.get(), static_cast<uint64_t>(qxEstimateLightBufferSize(l->type)));
}

// Morph target list: a count and 8-byte targets, each leading to its vertex list entries.
bool MorphTargetListOk(const QxuBlock& b, const QXS_MORPHTARGETLIST* l) {
    if (!b.Record(l) || !b.Array(l->targets.get(), l->count)) return false;
    for (int i = 0; i < l->count; ++i)
        if (!b.In(l->targets[i].lists.get(), sizeof(QXS_VERTEXLIST))) return false;
    return true;
}

}  // namespace

// Five motion tags share one record type, and 0 stands for an unknown tag. A new tag needs a case
// here and in qxuValidateRecord, as the two switches list the same tags.
uint32_t qxuMainRecordBytes(uint32_t tag) {
    switch (tag) {
        case kQxTagObject: return sizeof(QXS_OBJECT);
        case kQxTagTextureFileList: return sizeof(QXS_TEXFILELIST);
        case kQxTagMorphTargetList: return sizeof(QXS_MORPHTARGETLIST);
        case kQxTagNodeNameList: return sizeof(QXS_NODENAMELIST);
        case kQxTagNodeMotion:
        case kQxTagMorphMotion:
        case kQxTagMaterialMotion:
        case kQxTagCameraMotion:
        case kQxTagLightMotion: return sizeof(QXS_MOTION);
        case kQxTagCamera: return sizeof(QXS_CAMERAPTR);
        case kQxTagLight: return sizeof(QXS_LIGHTPTR);
        default: return 0;
    }
}

// The tag alone decides how record is cast. Motion tags share one check, which takes the kinds
// from the motion's own flags and not from the tag.
bool qxuValidateRecord(const QxuBlock& block, uint32_t tag, const void* record) {
    switch (tag) {
        case kQxTagObject: return ObjectOk(block, static_cast<const QXS_OBJECT*>(record));
        case kQxTagTextureFileList: return TextureFileListOk(block, static_cast<const QXS_TEXFILELIST*>(record));
        case kQxTagMorphTargetList: return MorphTargetListOk(block, static_cast<const QXS_MORPHTARGETLIST*>(record));
        case kQxTagNodeNameList: return NodeNameListOk(block, static_cast<const QXS_NODENAMELIST*>(record));
        case kQxTagNodeMotion:
        case kQxTagMorphMotion:
        case kQxTagMaterialMotion:
        case kQxTagCameraMotion:
        case kQxTagLightMotion: return MotionOk(block, static_cast<const QXS_MOTION*>(record));
        case kQxTagCamera: return CameraOk(block, static_cast<const QXS_CAMERAPTR*>(record));
        case kQxTagLight: return LightOk(block, static_cast<const QXS_LIGHTPTR*>(record));
        // Records with an unknown tag are accepted without being read.
        default: return true;
    }
}
