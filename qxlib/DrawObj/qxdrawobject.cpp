// The mesh-set walk of every object draw: selection by mask and node status, the material
// with its repeats, and the per-mesh-set choice between client arrays (locked while
// consecutive mesh sets share a vertex list), processor blending, the common format and
// debug lines; for one object, many instances and the initial pose.

#include "qxlib/DrawObj/qxdraw_internal.h"
#include "qxlib/DrawObj/qxdrawobj.h"
#include "qxlib/Material/qxmaterial.h"
#include "qxlib/Shader/qxstdshader.h"
#include "qxlib/qxglproc.h"

// Walks the mesh sets an object draw selects and sends each down one drawing path. A public draw
// fills the shared record through qxsDrawBegin, ForEachMeshSet visits the selected sub-objects,
// qxsDrawFill updates the record, and qxsWithMaterial runs the body that ends in qxsDrawBody.
// QxsDrawState lives for one draw and remembers the locked vertex list and whether buffer objects
// were used. qxsFinish has to close the walk so that neither a lock nor a binding outlives it.
QXS_DRAWCALLBACK_VAL qxgDrawCallBackVal;

// Does nothing when no list is locked, so callers need not test first. Clearing the field also
// makes the next GL mesh set put its arrays up again, which is needed after a path that disturbed
// them.
void qxsUnlock(QxsDrawState& st) {
    if (!st.locked) return;
    qxgGL.UnlockArraysEXT();
    st.locked = nullptr;
}

// Unbinds only if some mesh set used a buffer object. With a buffer left bound, later
// client-memory pointers would be taken as offsets into it.
void qxsFinish(QxsDrawState& st) {
    qxsUnlock(st);
    if (!st.buffers) return;
    qxgGL.BindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    qxgGL.BindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
}

// Starts the record for a whole draw; -1 as previous material and vertex list matches no real
// index, so the first mesh set never looks like a repeat. The polygon mode is set on every draw,
// which also undoes a line mode left by an earlier one.
void qxsDrawBegin(const QXS_OBJECT* o, const QXS_MATRIX* palette, const uint32_t* status, uint32_t mask, uint32_t df,
                  uint32_t sf) {
    QXS_DRAWCALLBACK_VAL& v = qxgDrawCallBackVal;
    v.object = o;
    v.palette = palette;
    v.nodeStatus = status;
    v.subObjectMask = mask;
    v.drawFlags = df;
    v.shaderFlags = sf;
    v.prevMaterialIndex = -1;
    v.prevVertexListIndex = -1;
    qxgGL.ShadeModel(GL_SMOOTH);
    qxgGL.PolygonMode(GL_FRONT_AND_BACK, qxsDebugMode(df) == 0x1000 ? GL_LINE : GL_FILL);
}

// Bit 0 of a node's status word hides its mesh sets. Without a status list, or with a node index
// outside the object, the mesh set stays visible.
bool qxsMeshSetHidden(const uint32_t* status, const QXS_OBJECT* o, const QXS_MESHSET& ms) {
    return status && ms.node >= 0 && ms.node < o->nodeCount && (status[ms.node] & 1);
}

// The material and vertex list indices are used unchecked and have to be valid. subObjectIndex is
// not written here; the walk sets it beforehand.
void qxsDrawFill(const QXS_OBJECT* o, const QXS_MESHSET& ms, int j) {
    QXS_DRAWCALLBACK_VAL& v = qxgDrawCallBackVal;
    v.meshSetIndex = j;
    v.nodeIndex = ms.node;
    v.materialIndex = ms.material;
    v.material = &o->materials[ms.material];
    v.vertexListIndex = ms.vertexList;
    v.vertexList = &o->vertexLists[ms.vertexList];
    v.force = 0;
    v.repeat = 0;
}


namespace {

// Shader skinning needs a bound profile that blends. A profile still waiting to be built, or
// never registered, leaves the fixed program bound, which would draw the bind pose under the
// unit matrix; such a mesh set is blended on the processor under the profile without shader
// skinning instead.
bool ShaderBlends() {
    const QXS_SHADER_MANAGER* bound = qxgCurrentShaderManager;
    if (bound && bound->loc[kQxLocPositionMatrix] >= 0) return true;
    QXS_DRAWCALLBACK_VAL& v = qxgDrawCallBackVal;
    const uint32_t sf = v.shaderFlags;
    // The flag is cleared just for the bind, which gets its flags through the record, and then
    // restored so that later mesh sets see the flags the draw was called with.
    v.shaderFlags = sf & ~kQxShaderPaletteSkinning;
    qxBindShaderGL(&v);
    v.shaderFlags = sf;
    return false;
}

}  // namespace

// Tries the paths from most special to plain: debug lines, processor blending, client arrays, then
// the common format. The paths that do not draw from the locked arrays unlock first.
void qxsDrawBody(QxsDrawState& st, const QxsMeshSetDraw& m, const QXS_MATRIX* palette) {
    const uint32_t lines = m.df & (kQxDrawNormals | kQxDrawTangents);
    if (m.initialPose) palette = nullptr;
    if (qxIsGLVertexList(m.vl->type)) {
        // Accumulates over the whole draw, so one mesh set with a buffer object is enough for
        // qxsFinish to unbind.
        st.buffers |= (m.vl->type & kQxVertexListBuffer) || (m.pl->type & kQxPrimitiveListBuffer);
        if (lines) {
            qxsUnlock(st);
            qxDrawObjectNormal(m.vl, m.pl, palette, m.df, m.sf);
            return;
        }
        const bool skinned = (m.subType & kQxSubObjSkinned) != 0;
        // ShaderBlends stands last because it may bind another profile; the short circuit keeps it
        // from running when the flags or a debug mode already decide for the processor.
        if (!m.initialPose && skinned &&
            (!(m.sf & kQxShaderPaletteSkinning) || qxsDebugMode(m.df) || !ShaderBlends())) {
            qxsUnlock(st);
            qxDrawObjectVertexBlend(m.vl, m.pl, palette, m.df, m.sf);
            return;
        }
        const QXS_GLVERTEXLIST* d = static_cast<const QXS_GLVERTEXLIST*>(m.vl->desc.get());
        // Stands outside the lock test below: instances share a vertex list but not a palette, so
        // the matrices have to be sent even when the arrays are kept.
        if (!m.initialPose && (m.sf & kQxShaderPaletteSkinning))
            qxPutShaderUniformMatrices(palette, d->matrices.get(), d->matrixCount);
        // Two consecutive mesh sets on one list set the arrays up once. When locking is off,
        // locked stays null and the set-up runs each time.
        if (m.vl != st.locked) {
            qxsUnlock(st);
            if (m.initialPose) qxDrawObjectVertexListInitialPose(m.vl, m.df, m.sf);
            else qxDrawObjectVertexList(m.vl, m.df, m.sf);
            if (st.lock) {
                qxgGL.LockArraysEXT(0, d->vertexCount);
                st.locked = m.vl;
            }
        }
        qxDrawObjectPrimitiveList(m.pl, m.df);
        return;
    }
    if (!qxIsCommonVertexList(m.vl->type)) return;
    qxsUnlock(st);
    // The common format has lines for normals only; a request for tangents alone draws nothing
    // here.
    if (lines) {
        if (m.df & kQxDrawNormals) qxDrawObjectCommonVertexNormal(m.vl, m.pl, palette, m.df, m.sf);
        return;
    }
    qxDrawObjectCommonVertex(m.vl, m.pl, palette, m.df, m.sf);
}

namespace {

QxsMeshSetDraw Describe(const QXS_OBJECT* o, const QXS_MESHSET& ms, uint32_t subType, uint32_t df, uint32_t sf,
                     bool initialPose) {
    return {&o->vertexLists[ms.vertexList], &o->primitiveLists[ms.primitiveList], subType, df, sf, initialPose};
}

// Visits the mesh sets of the sub-objects the mask selects, in order; skinned sub-objects
// start from the unit model-view matrix unless the walk is in the initial pose.
template <class PerMeshSet>
void ForEachMeshSet(const QXS_OBJECT* o, uint32_t mask, bool skinning, PerMeshSet perMeshSet) {
    for (int i = 0; i < o->subObjectCount; ++i) {
        const QXS_SUBOBJ& sub = o->subObjects[i];
        if (!qxIsSubObjectSelected(sub.type, mask)) continue;
        // Set before the callback because the colour-by-strip walk reads it from the record.
        qxgDrawCallBackVal.subObjectIndex = i;
        // Palette matrices already lead to eye space, so a model-view matrix left by a rigid mesh
        // set would be applied on top of them.
        if (skinning && (sub.type & kQxSubObjSkinned)) qxgGL.LoadIdentity();
        for (int j = 0; j < sub.meshSetCount; ++j) perMeshSet(sub, sub.meshSets[j], j);
    }
}

}  // namespace

void qxDrawObject(const QXS_OBJECT* object, const QXS_MATRIX* palette, const uint32_t* nodeStatus, uint32_t mask,
                  uint32_t drawFlags, uint32_t shaderFlags) {
    if ((drawFlags & kQxDrawNothing) || object->subObjectCount <= 0) return;
    qxsDrawBegin(object, palette, nodeStatus, mask, drawFlags, shaderFlags);
    QxsDrawState st;
    ForEachMeshSet(object, mask, true, [&](const QXS_SUBOBJ& sub, const QXS_MESHSET& ms, int j) {
        // Tested before the record and the material are touched, so a hidden mesh set costs no
        // state change.
        if (qxsMeshSetHidden(nodeStatus, object, ms)) return;
        qxsDrawFill(object, ms, j);
        // Without a palette the current model-view matrix stays in force for rigid mesh sets.
        if ((sub.type & kQxSubObjRigid) && palette) qxgGL.LoadMatrixf(palette[ms.matrix].m);
        const QxsMeshSetDraw m = Describe(object, ms, sub.type, drawFlags, shaderFlags, false);
        qxsWithMaterial(ms, [&] { qxsDrawBody(st, m, palette); });
    });
    qxsFinish(st);
}

// The instance loop runs inside the material: 3 mesh sets and 10 instances take 3 material
// set-ups, not 30. The record keeps naming the palette and status list of instance 0 throughout.
void qxDrawMultiObject(const QXS_OBJECT* object, const QXS_MATRIX* const* palettes, const uint32_t* const* nodeStatus,
                       uint32_t mask, uint32_t drawFlags, uint32_t shaderFlags, int count) {
    if ((drawFlags & kQxDrawNothing) || object->subObjectCount <= 0 || count <= 0 || !palettes) return;
    qxsDrawBegin(object, palettes[0], nodeStatus ? nodeStatus[0] : nullptr, mask, drawFlags, shaderFlags);
    QxsDrawState st;
    ForEachMeshSet(object, mask, true, [&](const QXS_SUBOBJ& sub, const QXS_MESHSET& ms, int j) {
        qxsDrawFill(object, ms, j);
        const QxsMeshSetDraw m = Describe(object, ms, sub.type, drawFlags, shaderFlags, false);
        qxsWithMaterial(ms, [&] {
            for (int l = 0; l < count; ++l) {
                const QXS_MATRIX* palette = palettes[l];
                // Visibility can differ per instance, so it is tested here and the material is set
                // up even if all instances turn out hidden.
                if (!palette || (nodeStatus && qxsMeshSetHidden(nodeStatus[l], object, ms))) continue;
                if (sub.type & kQxSubObjRigid) qxgGL.LoadMatrixf(palette[ms.matrix].m);
                qxsDrawBody(st, m, palette);
            }
        });
    });
    qxsFinish(st);
}

void qxDrawObjectInitialPose(const QXS_OBJECT* object, const QXS_MATRIX* base, const uint32_t* nodeStatus,
                             uint32_t mask, uint32_t drawFlags, uint32_t shaderFlags) {
    if ((drawFlags & kQxDrawNothing) || object->subObjectCount <= 0) return;
    qxsDrawBegin(object, nullptr, nodeStatus, mask, drawFlags, shaderFlags);
    // Loaded once for the whole walk; passing false to ForEachMeshSet keeps skinned sub-objects
    // from replacing it with the unit matrix.
    qxgGL.LoadMatrixf((base ? base : &qxgUnitMatrix)->m);
    QxsDrawState st;
    ForEachMeshSet(object, mask, false, [&](const QXS_SUBOBJ& sub, const QXS_MESHSET& ms, int j) {
        if (qxsMeshSetHidden(nodeStatus, object, ms)) return;
        qxsDrawFill(object, ms, j);
        const QxsMeshSetDraw m = Describe(object, ms, sub.type, drawFlags, shaderFlags, true);
        qxsWithMaterial(ms, [&] { qxsDrawBody(st, m, nullptr); });
    });
    qxsFinish(st);
}

void qxDrawMultiObjectInitialPoseBaseMatrixList(const QXS_OBJECT* object, const QXS_MATRIX* bases,
                                                const uint32_t* const* nodeStatus, uint32_t mask, uint32_t drawFlags,
                                                uint32_t shaderFlags, int count) {
    // Unlike the single draw, which falls back to the unit matrix, a missing matrix array draws
    // nothing.
    if ((drawFlags & kQxDrawNothing) || object->subObjectCount <= 0 || count <= 0 || !bases) return;
    qxsDrawBegin(object, nullptr, nodeStatus ? nodeStatus[0] : nullptr, mask, drawFlags, shaderFlags);
    QxsDrawState st;
    ForEachMeshSet(object, mask, false, [&](const QXS_SUBOBJ& sub, const QXS_MESHSET& ms, int j) {
        qxsDrawFill(object, ms, j);
        const QxsMeshSetDraw m = Describe(object, ms, sub.type, drawFlags, shaderFlags, true);
        qxsWithMaterial(ms, [&] {
            for (int l = 0; l < count; ++l) {
                if (nodeStatus && qxsMeshSetHidden(nodeStatus[l], object, ms)) continue;
                // Has to be loaded again per instance and mesh set, since the loop over instances
                // is the inner one.
                qxgGL.LoadMatrixf(bases[l].m);
                qxsDrawBody(st, m, nullptr);
            }
        });
    });
    qxsFinish(st);
}
