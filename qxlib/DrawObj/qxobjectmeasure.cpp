// The object measure: what an object has, and what a draw of it under a mask and a node
// status list would issue.
#include "qxlib/DrawObj/qxdrawobj.h"

namespace {

// Adds one list's primitive and index counts to the record. Strip lists keep a corner count per
// strip, which has to be summed, while triangles and quads have fixed corner counts, so theirs are
// multiplied out. A mixed list of 10 triangles and 5 quads adds 15 primitives and 30 + 20 = 50
// indices. A type the switch does not know adds nothing.
void AddPrimitives(QXS_OBJECTMEASURE* m, const QXS_PRIMITIVELIST& p) {
    if (qxIsGLPrimitiveList(p.type)) {
        const QXS_GLPRIMITIVELIST* d = static_cast<const QXS_GLPRIMITIVELIST*>(p.desc.get());
        m->primitives += d->primitiveCount;
        for (int i = 0; i < d->primitiveCount; ++i) m->indices += d->counts[i];
        return;
    }
    switch (p.type) {
        case kQxPrimitiveStripsCw:
        case kQxPrimitiveStrips: {
            const QXS_COMMONSTRIP* s = static_cast<const QXS_COMMONSTRIP*>(p.desc.get());
            m->primitives += s->stripCount;
            for (int i = 0; i < s->stripCount; ++i) m->indices += s->cornerCounts[i];
            return;
        }
        case kQxPrimitiveTriangles:
        case kQxPrimitiveQuads: {
            const QXS_COMMONPRIM* t = static_cast<const QXS_COMMONPRIM*>(p.desc.get());
            m->primitives += t->count;
            m->indices += (p.type == kQxPrimitiveTriangles ? 3 : 4) * t->count;
            return;
        }
        case kQxPrimitiveMixed: {
            const QXS_COMMONMIXED* x = static_cast<const QXS_COMMONMIXED*>(p.desc.get());
            m->primitives += x->triangleCount + x->quadCount;
            m->indices += 3 * x->triangleCount + 4 * x->quadCount;
            return;
        }
        default: return;
    }
}

// The standard flag is tested first, so a material with both flags reports its stage count. One
// with neither reports 0.
int TextureCount(const QXS_MATERIAL& m) {
    if (m.type & kQxMaterialStandard) return static_cast<const QXS_STDMATERIAL*>(m.desc.get())->stageCount;
    if (m.type & kQxMaterialGL) return static_cast<const QXS_GLMATERIAL*>(m.desc.get())->textureCount;
    return 0;
}

int MatrixListCount(const QXS_VERTEXLIST& v) {
    return qxIsGLVertexList(v.type) ? static_cast<const QXS_GLVERTEXLIST*>(v.desc.get())->matrixCount : 0;
}

}  // namespace

int qxCountSubObject(const QXS_OBJECT* object, uint32_t mask) {
    int n = 0;
    for (int i = 0; i < object->subObjectCount; ++i)
        if (qxIsSubObjectSelected(object->subObjects[i].type, mask)) ++n;
    return n;
}

// qxCalcObjectMeasure only adds, so a record has to be cleared here before its first use. It can
// then gather the sums of several objects.
void qxSetUpObjectMeasure(QXS_OBJECTMEASURE* measure) { *measure = {}; }

void qxCalcObjectMeasure(QXS_OBJECTMEASURE* totals, QXS_OBJECTMEASURE* drawn, const QXS_OBJECT* object,
                         int /*reserved*/, const uint32_t* nodeStatus, uint32_t mask) {
    if (totals) {
        totals->objects += 1;
        totals->subObjects += object->subObjectCount;
        totals->nodes += object->nodeCount;
        totals->matrices += object->matrixCount;
        totals->materials += object->materialCount;
        totals->textures += object->textureCount;
        for (int i = 0; i < object->subObjectCount; ++i) {
            const QXS_SUBOBJ& s = object->subObjects[i];
            totals->meshSets += s.meshSetCount;
            for (int j = 0; j < s.meshSetCount; ++j) AddPrimitives(totals, object->primitiveLists[s.meshSets[j].primitiveList]);
        }
    }
    // Either record may be null, and the two halves do not depend on each other. The totals above
    // ignore both the mask and the node status.
    if (!drawn) return;
    for (int n = 0; n < object->nodeCount; ++n)
        if (!nodeStatus || !(nodeStatus[n] & 1)) drawn->nodes += 1;
    // Materials count when they change from one drawn mesh set to the next, across sub-objects
    // too: materials 2, 2, 5, 2 count as 3. The start value -1 makes the first one count.
    int previous = -1;
    bool counted = false;
    for (int i = 0; i < object->subObjectCount; ++i) {
        const QXS_SUBOBJ& s = object->subObjects[i];
        // The mask as given: the default word stands for nothing here.
        if (!((s.type & mask & 0x7) && (s.type & mask & 0x300))) continue;
        drawn->subObjects += 1;
        for (int j = 0; j < s.meshSetCount; ++j) {
            const QXS_MESHSET& ms = s.meshSets[j];
            // Only a node inside the table can hide its mesh set. An index out of range leaves the
            // set counted.
            if (nodeStatus && ms.node >= 0 && ms.node < object->nodeCount && (nodeStatus[ms.node] & 1)) continue;
            drawn->meshSets += 1;
            counted = true;
            if (ms.material != previous) {
                drawn->materials += 1;
                drawn->textures += TextureCount(object->materials[ms.material]);
                previous = ms.material;
            }
            drawn->matrices += (s.type & kQxSubObjRigid) ? 1 : MatrixListCount(object->vertexLists[ms.vertexList]);
            AddPrimitives(drawn, object->primitiveLists[ms.primitiveList]);
        }
    }
    // The object counts once, and only if a mesh set got through. A selected sub-object has been
    // counted by then even if all its mesh sets are hidden.
    if (counted) drawn->objects += 1;
}
