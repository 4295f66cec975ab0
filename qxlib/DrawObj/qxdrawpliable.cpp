// Drawing pliable objects: the skinned sub-objects walked as in the object drawing, with the
// working vertex lists as rigid geometry under base matrices; and their buffer objects' end.
#include "qxlib/DrawObj/qxbufferobject_internal.h"
#include "qxlib/DrawObj/qxdraw_internal.h"
#include "qxlib/DrawObj/qxpliable.h"
#include "qxlib/qxglproc.h"

namespace {

// Only skinned sub-objects of a draw group the mask names are drawn.
uint32_t Groups(uint32_t mask) { return mask == kQxSubObjMaskDefault ? 0x7u : (mask & 0x7u); }

// Needs the skinned bit and at least one shared group bit: mask 0x5 visits skinned sub-objects
// with bit 0 or bit 2 in their type, while the default mask admits all three groups. Rigid
// sub-objects are passed over.
template <class PerMeshSet>
void ForEachSkinnedMeshSet(const QXS_OBJECT* o, uint32_t mask, PerMeshSet perMeshSet) {
    const uint32_t groups = Groups(mask);
    for (int i = 0; i < o->subObjectCount; ++i) {
        const QXS_SUBOBJ& sub = o->subObjects[i];
        if (!(sub.type & kQxSubObjSkinned) || !(sub.type & groups)) continue;
        qxgDrawCallBackVal.subObjectIndex = i;
        for (int j = 0; j < sub.meshSetCount; ++j) perMeshSet(sub, sub.meshSets[j], j);
    }
}

// The record names the working list, which is what is drawn (its format has no skinning).
void FillWorking(const QXS_PLIABLEOBJ* p, const QXS_MESHSET& ms, int j) {
    qxsDrawFill(p->source.get(), ms, j);
    // Has to follow qxsDrawFill, which stores the source object's list in this field.
    qxgDrawCallBackVal.vertexList = &p->lists[ms.vertexList];
}

// The final true marks the initial pose. The sub-object type still says skinned, and this flag is
// what keeps qxsDrawBody from blending vertices or sending palette matrices. Indices come from the
// source object and vertices from the pliable one, so both must number their vertex lists alike.
QxsMeshSetDraw Working(const QXS_PLIABLEOBJ* p, const QXS_SUBOBJ& sub, const QXS_MESHSET& ms, uint32_t df,
                       uint32_t sf) {
    return {&p->lists[ms.vertexList], &p->source->primitiveLists[ms.primitiveList], sub.type, df, sf, true};
}

}  // namespace

void qxDrawPliableObject(const QXS_PLIABLEOBJ* pliable, const QXS_MATRIX* base, const uint32_t* nodeStatus,
                         uint32_t mask, uint32_t drawFlags, uint32_t shaderFlags) {
    const QXS_OBJECT* o = pliable->source.get();
    if ((drawFlags & kQxDrawNothing) || o->subObjectCount <= 0) return;
    qxsDrawBegin(o, nullptr, nodeStatus, mask, drawFlags, shaderFlags);
    // One matrix serves the whole walk, because nothing in it loads another.
    qxgGL.LoadMatrixf((base ? base : &qxgUnitMatrix)->m);
    QxsDrawState st;
    ForEachSkinnedMeshSet(o, mask, [&](const QXS_SUBOBJ& sub, const QXS_MESHSET& ms, int j) {
        if (qxsMeshSetHidden(nodeStatus, o, ms)) return;
        FillWorking(pliable, ms, j);
        const QxsMeshSetDraw m = Working(pliable, sub, ms, drawFlags, shaderFlags);
        qxsWithMaterial(ms, [&] {
            // A working list without the GL type bit is not drawn, though its material has been
            // set up by then.
            if (m.vl->type & kQxVertexListGL) qxsDrawBody(st, m, nullptr);
        });
    });
    qxsFinish(st);
}

// The first pliable object's source decides which mesh sets are visited, and their indices are
// applied to every instance, so all have to share that layout. An entry may be null only if its
// instance is hidden for each visited mesh set.
void qxDrawMultiPliableObject(const QXS_PLIABLEOBJ* const* pliables, const QXS_MATRIX* bases,
                              const uint32_t* const* nodeStatus, uint32_t mask, uint32_t drawFlags,
                              uint32_t shaderFlags, int count) {
    if (count <= 0 || !pliables || !pliables[0]) return;
    const QXS_OBJECT* o = pliables[0]->source.get();
    if ((drawFlags & kQxDrawNothing) || o->subObjectCount <= 0) return;
    qxsDrawBegin(o, nullptr, nodeStatus ? nodeStatus[0] : nullptr, mask, drawFlags, shaderFlags);
    // Takes effect when no base matrices are given; all instances are then drawn under the unit
    // matrix.
    qxgGL.LoadIdentity();
    QxsDrawState st;
    st.lock = false;  // every instance has lists of its own
    ForEachSkinnedMeshSet(o, mask, [&](const QXS_SUBOBJ& sub, const QXS_MESHSET& ms, int j) {
        // The record names the first instance's working list for all instances, since the material
        // is set up once before the loop.
        FillWorking(pliables[0], ms, j);
        qxsWithMaterial(ms, [&] {
            for (int l = 0; l < count; ++l) {
                if (nodeStatus && qxsMeshSetHidden(nodeStatus[l], o, ms)) continue;
                if (bases) qxgGL.LoadMatrixf(bases[l].m);
                const QxsMeshSetDraw m = Working(pliables[l], sub, ms, drawFlags, shaderFlags);
                if (m.vl->type & kQxVertexListGL) qxsDrawBody(st, m, nullptr);
            }
        });
    });
    qxsFinish(st);
}

// Relies on the pliable object having one list per vertex list of its source. Lists without a
// buffer object, or whose name is 0, are skipped.
void qxDeleteBufferPliableObjectGL(QXS_PLIABLEOBJ* pliable) {
    const int n = pliable->source->vertexListCount;
    for (int u = 0; u < n; ++u) {
        QXS_VERTEXLIST& we = pliable->lists[u];
        if (!(we.type & kQxVertexListBuffer)) continue;
        QXS_GLVERTEXLIST* d = static_cast<QXS_GLVERTEXLIST*>(we.desc.get());
        if (!d->bufferObject) continue;
        // The store goes at once, whatever still refers to the name.
        qxgGL.BindBufferARB(GL_ARRAY_BUFFER_ARB, d->bufferObject);
        // A size of 0 with no data replaces the store by an empty one.
        qxgGL.BufferDataARB(GL_ARRAY_BUFFER_ARB, 0, nullptr, GL_STATIC_DRAW_ARB);
        qxgGL.BindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
        qxsDeleteBufferGL(&d->bufferObject);
    }
}

// Releases just the buffer objects; the pliable object's own memory is left alone.
void qxExitPliableObject(QXS_PLIABLEOBJ* pliable) { qxDeleteBufferPliableObjectGL(pliable); }
