// The one check of a model's node tree and palette references, made when the model is set up,
// so that the per-frame walks can follow links and write palette entries without checks.
#include "qxlib/Node/qxnode.h"

namespace {

bool qxsLinkOk(int link, int self, int count) {
    return link == -1 || (link > self && link < count);
}

// Links only point forward and always agree with the parent indices, so every chain ends and
// no node can be reached along two paths; counting chain members then shows whether every
// node is reached from node 0.
bool qxsTreeOk(const QXS_NODE* nodes, int count) {
    for (int i = 0; i < count; ++i) {
        const QXS_NODE& n = nodes[i];
        if (n.parent < -1 || n.parent >= i) return false;  // parents precede children
        if (i == 0 && n.parent != -1) return false;        // node 0 is the first root
        if (!qxsLinkOk(n.child, i, count) || !qxsLinkOk(n.sibling, i, count)) return false;
        if (n.child >= 0 && nodes[n.child].parent != i) return false;
        if (n.sibling >= 0 && nodes[n.sibling].parent != n.parent) return false;
    }
    int reached = 0;
    for (int j = 0; j >= 0; j = nodes[j].sibling) ++reached;
    for (int i = 0; i < count; ++i)
        for (int j = nodes[i].child; j >= 0; j = nodes[j].sibling) ++reached;
    return reached == count;
}

bool qxsIkChainsOk(const QXS_NODE* nodes, int count) {
    constexpr uint32_t kRoots = kQxNodeIk1Root | kQxNodeIk2Root;
    for (int i = 0; i < count; ++i) {
        const uint32_t f = nodes[i].flags;
        if ((f & kRoots) == 0) continue;
        if ((f & kRoots) == kRoots) return false;
        const int j = nodes[i].child;
        if (j < 0 || (nodes[j].flags & kRoots)) return false;
        if (f & kQxNodeIk2Root) {
            const int e = nodes[j].child;
            if (e < 0 || (nodes[e].flags & kRoots)) return false;
        }
    }
    return true;
}

bool qxsVertexListsOk(const QXS_OBJECT* object) {
    if (object->vertexListCount < 0) return false;
    if (object->vertexListCount == 0) return true;
    const QXS_VERTEXLIST* lists = object->vertexLists.get();
    if (!lists) return false;
    for (int i = 0; i < object->vertexListCount; ++i) {
        if (!(lists[i].type & kQxVertexListGL) || (lists[i].type & kQxVertexListCommonMask)) continue;
        const QXS_GLVERTEXLIST* gl = static_cast<const QXS_GLVERTEXLIST*>(lists[i].desc.get());
        if (!gl) return false;
        if (gl->matrixCount < 0 || gl->matrixCount > kQxVertexListMaxMatrices) return false;
        if (gl->matrixCount == 0) continue;
        const uint16_t* m = gl->matrices.get();
        if (!m) return false;
        for (int k = 0; k < gl->matrixCount; ++k)
            if (m[k] >= object->matrixCount) return false;
    }
    return true;
}

bool qxsMeshSetsOk(const QXS_OBJECT* object) {
    if (object->subObjectCount < 0) return false;
    if (object->subObjectCount == 0) return true;
    const QXS_SUBOBJ* subs = object->subObjects.get();
    if (!subs) return false;
    for (int s = 0; s < object->subObjectCount; ++s) {
        if (subs[s].meshSetCount < 0) return false;
        if (subs[s].meshSetCount == 0) continue;
        const QXS_MESHSET* sets = subs[s].meshSets.get();
        if (!sets) return false;
        const bool rigid = (subs[s].type & kQxSubObjRigid) != 0;
        for (int k = 0; k < subs[s].meshSetCount; ++k) {
            if (sets[k].node >= object->nodeCount) return false;
            if (rigid && (sets[k].matrix < 0 || sets[k].matrix >= object->matrixCount)) return false;
        }
    }
    return true;
}

}  // namespace

int qxValidateObjectNodes(const QXS_OBJECT* object) {
    if (!object || object->nodeCount < 0 || object->matrixCount < 0) return 0;
    const int count = object->nodeCount;
    const QXS_NODE* nodes = object->nodes.get();
    if (count > 0) {
        if (!nodes) return 0;
        for (int i = 0; i < count; ++i)
            if (nodes[i].matrix < -1 || nodes[i].matrix >= object->matrixCount) return 0;
        if (!qxsTreeOk(nodes, count) || !qxsIkChainsOk(nodes, count)) return 0;
    }
    return qxsVertexListsOk(object) && qxsMeshSetsOk(object) ? 1 : 0;
}
