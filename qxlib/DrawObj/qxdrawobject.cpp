// The mesh-set walk of every object draw: selection by mask and node status, the material
// with its repeats, and the per-mesh-set choice between client arrays (locked while
// consecutive mesh sets share a vertex list), processor blending, the common format and
// debug lines; for one object, many instances and the initial pose.

#include "qxlib/DrawObj/qxdraw_internal.h"
#include "qxlib/DrawObj/qxdrawobj.h"
#include "qxlib/Material/qxmaterial.h"
#include "qxlib/Shader/qxstdshader.h"
#include "qxlib/qxglproc.h"

QXS_DRAWCALLBACK_VAL qxgDrawCallBackVal;

namespace {

struct DrawState {
    const QXS_VERTEXLIST* locked = nullptr;
    bool buffers = false;  // a buffer-bound list was drawn: leave no buffer bound afterwards
};

void Unlock(DrawState& st) {
    if (!st.locked) return;
    qxgGL.UnlockArraysEXT();
    st.locked = nullptr;
}

void Finish(DrawState& st) {
    Unlock(st);
    if (!st.buffers) return;
    qxgGL.BindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    qxgGL.BindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
}

void Begin(const QXS_OBJECT* o, const QXS_MATRIX* palette, const uint32_t* status, uint32_t mask, uint32_t df,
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

// A mesh set's node hides it when its status has bit 0; a mesh set without a node (or with
// one the object lacks) is never hidden.
bool Hidden(const uint32_t* status, const QXS_OBJECT* o, const QXS_MESHSET& ms) {
    return status && ms.node >= 0 && ms.node < o->nodeCount && (status[ms.node] & 1);
}

void Fill(const QXS_OBJECT* o, const QXS_MESHSET& ms, int j) {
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

// Applies the material and runs `body` once per pass the material asks for; a false result
// skips the mesh set.
template <class Body>
void WithMaterial(const QXS_MESHSET& ms, Body body) {
    QXS_DRAWCALLBACK_VAL& v = qxgDrawCallBackVal;
    do {
        if (!qxPutMaterial(&v)) return;
        v.prevMaterialIndex = ms.material;
        v.prevVertexListIndex = ms.vertexList;
        body();
    } while (v.repeat);
}

struct MeshSetDraw {
    const QXS_VERTEXLIST* vl;
    const QXS_PRIMITIVELIST* pl;
    uint32_t subType;
    uint32_t df, sf;
    bool initialPose;
};

MeshSetDraw Describe(const QXS_OBJECT* o, const QXS_MESHSET& ms, uint32_t subType, uint32_t df, uint32_t sf,
                     bool initialPose) {
    return {&o->vertexLists[ms.vertexList], &o->primitiveLists[ms.primitiveList], subType, df, sf, initialPose};
}

// Draws one mesh set with one palette. The immediate-mode paths switch the client arrays off,
// so they also end a lock: the next mesh set on the same list sets its arrays up again.
void DrawBody(DrawState& st, const MeshSetDraw& m, const QXS_MATRIX* palette) {
    const uint32_t lines = m.df & (kQxDrawNormals | kQxDrawTangents);
    if (m.initialPose) palette = nullptr;
    if (qxIsGLVertexList(m.vl->type)) {
        st.buffers |= (m.vl->type & kQxVertexListBuffer) || (m.pl->type & kQxPrimitiveListBuffer);
        if (lines) {
            Unlock(st);
            qxDrawObjectNormal(m.vl, m.pl, palette, m.df, m.sf);
            return;
        }
        const bool skinned = (m.subType & kQxSubObjSkinned) != 0;
        if (!m.initialPose && skinned && (!(m.sf & kQxShaderPaletteSkinning) || qxsDebugMode(m.df))) {
            Unlock(st);
            qxDrawObjectVertexBlend(m.vl, m.pl, palette, m.df, m.sf);
            return;
        }
        const QXS_GLVERTEXLIST* d = static_cast<const QXS_GLVERTEXLIST*>(m.vl->desc.get());
        if (!m.initialPose && (m.sf & kQxShaderPaletteSkinning))
            qxPutShaderUniformMatrices(palette, d->matrices.get(), d->matrixCount);
        if (m.vl != st.locked) {
            Unlock(st);
            if (m.initialPose) qxDrawObjectVertexListInitialPose(m.vl, m.df, m.sf);
            else qxDrawObjectVertexList(m.vl, m.df, m.sf);
            qxgGL.LockArraysEXT(0, d->vertexCount);
            st.locked = m.vl;
        }
        qxDrawObjectPrimitiveList(m.pl, m.df);
        return;
    }
    if (!qxIsCommonVertexList(m.vl->type)) return;
    Unlock(st);
    if (lines) {
        if (m.df & kQxDrawNormals) qxDrawObjectCommonVertexNormal(m.vl, m.pl, palette, m.df, m.sf);
        return;
    }
    qxDrawObjectCommonVertex(m.vl, m.pl, palette, m.df, m.sf);
}

// Visits the mesh sets of the sub-objects the mask selects, in order; skinned sub-objects
// start from the unit model-view matrix unless the walk is in the initial pose.
template <class PerMeshSet>
void ForEachMeshSet(const QXS_OBJECT* o, uint32_t mask, bool skinning, PerMeshSet perMeshSet) {
    for (int i = 0; i < o->subObjectCount; ++i) {
        const QXS_SUBOBJ& sub = o->subObjects[i];
        if (!qxIsSubObjectSelected(sub.type, mask)) continue;
        qxgDrawCallBackVal.subObjectIndex = i;
        if (skinning && (sub.type & kQxSubObjSkinned)) qxgGL.LoadIdentity();
        for (int j = 0; j < sub.meshSetCount; ++j) perMeshSet(sub, sub.meshSets[j], j);
    }
}

}  // namespace

void qxDrawObject(const QXS_OBJECT* object, const QXS_MATRIX* palette, const uint32_t* nodeStatus, uint32_t mask,
                  uint32_t drawFlags, uint32_t shaderFlags) {
    if ((drawFlags & kQxDrawNothing) || object->subObjectCount <= 0) return;
    Begin(object, palette, nodeStatus, mask, drawFlags, shaderFlags);
    DrawState st;
    ForEachMeshSet(object, mask, true, [&](const QXS_SUBOBJ& sub, const QXS_MESHSET& ms, int j) {
        if (Hidden(nodeStatus, object, ms)) return;
        Fill(object, ms, j);
        if ((sub.type & kQxSubObjRigid) && palette) qxgGL.LoadMatrixf(palette[ms.matrix].m);
        const MeshSetDraw m = Describe(object, ms, sub.type, drawFlags, shaderFlags, false);
        WithMaterial(ms, [&] { DrawBody(st, m, palette); });
    });
    Finish(st);
}

void qxDrawMultiObject(const QXS_OBJECT* object, const QXS_MATRIX* const* palettes, const uint32_t* const* nodeStatus,
                       uint32_t mask, uint32_t drawFlags, uint32_t shaderFlags, int count) {
    if ((drawFlags & kQxDrawNothing) || object->subObjectCount <= 0 || count <= 0 || !palettes) return;
    Begin(object, palettes[0], nodeStatus ? nodeStatus[0] : nullptr, mask, drawFlags, shaderFlags);
    DrawState st;
    ForEachMeshSet(object, mask, true, [&](const QXS_SUBOBJ& sub, const QXS_MESHSET& ms, int j) {
        Fill(object, ms, j);
        const MeshSetDraw m = Describe(object, ms, sub.type, drawFlags, shaderFlags, false);
        WithMaterial(ms, [&] {
            for (int l = 0; l < count; ++l) {
                const QXS_MATRIX* palette = palettes[l];
                if (!palette || (nodeStatus && Hidden(nodeStatus[l], object, ms))) continue;
                if (sub.type & kQxSubObjRigid) qxgGL.LoadMatrixf(palette[ms.matrix].m);
                DrawBody(st, m, palette);
            }
        });
    });
    Finish(st);
}

void qxDrawObjectInitialPose(const QXS_OBJECT* object, const QXS_MATRIX* base, const uint32_t* nodeStatus,
                             uint32_t mask, uint32_t drawFlags, uint32_t shaderFlags) {
    if ((drawFlags & kQxDrawNothing) || object->subObjectCount <= 0) return;
    Begin(object, nullptr, nodeStatus, mask, drawFlags, shaderFlags);
    qxgGL.LoadMatrixf((base ? base : &qxgUnitMatrix)->m);
    DrawState st;
    ForEachMeshSet(object, mask, false, [&](const QXS_SUBOBJ& sub, const QXS_MESHSET& ms, int j) {
        if (Hidden(nodeStatus, object, ms)) return;
        Fill(object, ms, j);
        const MeshSetDraw m = Describe(object, ms, sub.type, drawFlags, shaderFlags, true);
        WithMaterial(ms, [&] { DrawBody(st, m, nullptr); });
    });
    Finish(st);
}

void qxDrawMultiObjectInitialPoseBaseMatrixList(const QXS_OBJECT* object, const QXS_MATRIX* bases,
                                                const uint32_t* const* nodeStatus, uint32_t mask, uint32_t drawFlags,
                                                uint32_t shaderFlags, int count) {
    if ((drawFlags & kQxDrawNothing) || object->subObjectCount <= 0 || count <= 0 || !bases) return;
    Begin(object, nullptr, nodeStatus ? nodeStatus[0] : nullptr, mask, drawFlags, shaderFlags);
    DrawState st;
    ForEachMeshSet(object, mask, false, [&](const QXS_SUBOBJ& sub, const QXS_MESHSET& ms, int j) {
        Fill(object, ms, j);
        const MeshSetDraw m = Describe(object, ms, sub.type, drawFlags, shaderFlags, true);
        WithMaterial(ms, [&] {
            for (int l = 0; l < count; ++l) {
                if (nodeStatus && Hidden(nodeStatus[l], object, ms)) continue;
                qxgGL.LoadMatrixf(bases[l].m);
                DrawBody(st, m, nullptr);
            }
        });
    });
    Finish(st);
}
