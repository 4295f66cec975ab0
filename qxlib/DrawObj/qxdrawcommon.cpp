// The common (immediate-mode) format: corners of strips, triangles and quads issued element
// by element, positions and normals blended by palette entries where the element says so;
// and its normal lines.
#include <cstring>

#include "qxlib/DrawObj/qxdraw_internal.h"
#include "qxlib/DrawObj/qxdrawobj.h"
#include "qxlib/Texture/qxtexture.h"
#include "qxlib/qxglproc.h"

namespace {

// The matrix value indexes the draw's palette directly, with no range check on the way, so the
// data must keep it inside the palette that is passed in.
struct BlendPair {
    uint32_t matrix;
    float weight;
};

// Position and normal of a weighted item: p at 0, n at 12 when it has one, then the pairs.
// Two-matrix items store A, B and A's weight; four-matrix items four (matrix, weight) pairs.
int ItemPairs(uint32_t type, const uint8_t* item, BlendPair* pairs) {
    const bool normal = type == kQxCommonPositionNormalBlend2 || type == kQxCommonPositionNormalBlend4;
    // The pairs start right after the vectors: byte 12 behind a position alone, byte 24 behind a
    // position and a normal.
    const uint8_t* p = item + (normal ? 24 : 12);
    if (type == kQxCommonPositionBlend2 || type == kQxCommonPositionNormalBlend2) {
        uint32_t a, b;
        float w;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + 4, 4);
        std::memcpy(&w, p + 8, 4);
        pairs[0] = {a, w};
        // The second weight is derived, so the two sum to one: a stored 0.75 gives A 0.75 and B
        // 0.25.
        pairs[1] = {b, 1.0f - w};
        return 2;
    }
    // Every type other than the two-matrix ones lands here, so call this only for types IsBlended
    // accepts. Pairs are 8 bytes apart: with a normal, pair 2 has its matrix at byte 24 + 16 = 40
    // and its weight at 44. The weights are taken as stored and not normalised.
    for (int i = 0; i < 4; ++i) {
        std::memcpy(&pairs[i].matrix, p + 8 * i, 4);
        std::memcpy(&pairs[i].weight, p + 8 * i + 4, 4);
    }
    return 4;
}

bool IsBlended(uint32_t type) {
    return type == kQxCommonPositionBlend2 || type == kQxCommonPositionNormalBlend2 ||
           type == kQxCommonPositionBlend4 || type == kQxCommonPositionNormalBlend4;
}

// True only for items that carry the normal at byte 12 behind a position. A separate normal
// element is not one of these, because its normal sits at byte 0.
bool HasNormal(uint32_t type) {
    return type == kQxCommonPositionNormal || type == kQxCommonPositionNormalBlend2 ||
           type == kQxCommonPositionNormalBlend4;
}

// Position (and normal, when the item has one) of an item, blended when a palette is given.
void ItemPositionNormal(uint32_t type, const uint8_t* item, const QXS_MATRIX* palette, QXS_VECTOR* pos,
                        QXS_VECTOR* nrm) {
    // Without a palette, or for an unblended type, the stored vectors are the result. An item
    // without a normal leaves nrm as the caller set it, yet it is still read below, so callers
    // initialise it first.
    std::memcpy(pos, item, 12);
    if (HasNormal(type)) std::memcpy(nrm, item + 12, 12);
    if (!palette || !IsBlended(type)) return;
    BlendPair pairs[4];
    const int n = ItemPairs(type, item, pairs);
    // Each matrix must transform the stored vectors, not a partly blended result, so they are
    // copied here and the sums are written back only after the loop.
    const QXS_VECTOR p = *pos, q = *nrm;
    QXS_VECTOR sp = {0, 0, 0}, sn = {0, 0, 0};
    for (int i = 0; i < n; ++i) {
        QXS_VECTOR t;
        qxTransformVector(&t, &palette[pairs[i].matrix], &p);
        qxScaleAddVector(&sp, &sp, &t, pairs[i].weight);
        if (HasNormal(type)) {
            // The blended normal is not brought back to unit length, so its length can differ from
            // that of the stored one.
            qxTransformNormalVector(&t, &palette[pairs[i].matrix], &q);
            qxScaleAddVector(&sn, &sn, &t, pairs[i].weight);
        }
    }
    *pos = sp;
    if (HasNormal(type)) *nrm = sn;
}

const uint8_t* Item(const QXS_COMMONELEMENT& e, uint16_t index) {
    // The index counts items and itemSize is their stride in bytes: index 5 with 24-byte items
    // reads from byte 120.
    return e.items.get() + static_cast<ptrdiff_t>(index) * e.itemSize;
}

using PutCorner = void (*)(const QXS_COMMONELEMENT*, int, const uint16_t*, const QXS_MATRIX*, uint32_t);

// Walks a common primitive record: `begin` per strip or per run, colour by strip in debug
// mode 3 (strips, triangles and quads are numbered separately).
void WalkCorners(const QXS_PRIMITIVELIST* pl, const QXS_COMMONELEMENT* elements, const QXS_MATRIX* palette,
                 uint32_t drawFlags, PutCorner put, bool lines) {
    const bool strips = qxsDebugMode(drawFlags) == 0x3000;
    const QXS_DRAWCALLBACK_VAL& v = qxgDrawCallBackVal;
    // Draws a whole run inside one Begin/End pair. With `lines` set the caller has already opened
    // a GL_LINES batch, and since glBegin cannot nest, none is opened here. A corner takes
    // perCorner indices: quad 2, corner 1, with 3 indices per corner starts at (2 * 4 + 1) * 3 =
    // 27.
    auto run = [&](GLenum mode, int per, const uint16_t* corners, int count, int perCorner) {
        if (!corners || count <= 0) return;
        if (!lines) qxgGL.Begin(mode);
        for (int i = 0; i < count; ++i) {
            if (strips) qxPutColorStrip(i, v.meshSetIndex, v.subObjectIndex);
            for (int c = 0; c < per; ++c)
                put(elements, perCorner, corners + static_cast<ptrdiff_t>(i * per + c) * perCorner, palette, drawFlags);
        }
        if (!lines) qxgGL.End();
    };
    switch (pl->type) {
        case kQxPrimitiveStripsCw:
        case kQxPrimitiveStrips: {
            const QXS_COMMONSTRIP* s = static_cast<const QXS_COMMONSTRIP*>(pl->desc.get());
            const uint16_t* c = s->corners.get();
            for (int i = 0; i < s->stripCount && c; ++i) {
                const int n = s->cornerCounts[i];
                if (strips) qxPutColorStrip(i, v.meshSetIndex, v.subObjectIndex);
                if (!lines) qxgGL.Begin(GL_TRIANGLE_STRIP);
                for (int k = 0; k < n; ++k) put(elements, s->indicesPerCorner, c + k * s->indicesPerCorner, palette, drawFlags);
                if (!lines) qxgGL.End();
                // Strips lie back to back in one index array, so each start depends on all earlier
                // counts: after a strip of 5 corners with 2 indices each, the next begins 10
                // indices further on.
                c += n * s->indicesPerCorner;
            }
            return;
        }
        case kQxPrimitiveTriangles:
        case kQxPrimitiveQuads: {
            const QXS_COMMONPRIM* t = static_cast<const QXS_COMMONPRIM*>(pl->desc.get());
            const bool tri = pl->type == kQxPrimitiveTriangles;
            run(tri ? GL_TRIANGLES : GL_QUADS, tri ? 3 : 4, t->corners.get(), t->count, t->indicesPerCorner);
            return;
        }
        case kQxPrimitiveMixed: {
            const QXS_COMMONMIXED* m = static_cast<const QXS_COMMONMIXED*>(pl->desc.get());
            // Either half may be absent, since a null array or a count of zero draws nothing. The
            // strip number restarts at 0 for the quads.
            run(GL_TRIANGLES, 3, m->triangles.get(), m->triangleCount, m->indicesPerCorner);
            run(GL_QUADS, 4, m->quads.get(), m->quadCount, m->indicesPerCorner);
            return;
        }
        default: return;
    }
}

// Normal remembered from the last 0x2 element of the line walk.
QXS_VECTOR g_lineNormal = {0.0f, 0.0f, 1.0f};

}  // namespace

void qxPutCommonVertex(const QXS_COMMONELEMENT* elements, int perCorner, const uint16_t* corner,
                       const QXS_MATRIX* palette, uint32_t drawFlags) {
    // Stored colours are sent only in debug mode 0, since in the other modes they would replace
    // the debug colour already set.
    const bool colors = qxsDebugMode(drawFlags) == 0;
    // Last element first, so the position (element 0) ends the corner.
    for (int k = (perCorner < 4 ? perCorner : 4) - 1; k >= 0; --k) {
        const QXS_COMMONELEMENT& e = elements[k];
        // An element without data is skipped but keeps its place, as corner[k] is matched to
        // elements[k] by position.
        if (!e.items) continue;
        const uint8_t* item = Item(e, corner[k]);
        const float* f = reinterpret_cast<const float*>(item);
        switch (e.type) {
            case kQxCommonPosition: qxgGL.Vertex3fv(f); break;
            case kQxCommonNormal: qxgGL.Normal3fv(f); break;
            case kQxCommonPositionNormal:
                // The normal goes first because glVertex emits the vertex with whatever attributes
                // are current at that moment.
                qxgGL.Normal3fv(f + 3);
                qxgGL.Vertex3fv(f);
                break;
            case kQxCommonColor:
                if (colors) qxgGL.Color4fv(f);
                break;
            case kQxCommonSecondaryColor:
                if (colors) qxgGL.SecondaryColor3fv(f);
                break;
            case kQxCommonTexCoord0: qxgGL.MultiTexCoord2fvARB(GL_TEXTURE0, f); break;
            case kQxCommonTexCoord1: qxgGL.MultiTexCoord2fvARB(GL_TEXTURE1, f); break;
            case kQxCommonTexCoord01:
                // One item holds both coordinate pairs, two floats for unit 0 followed by two for
                // unit 1.
                qxgGL.MultiTexCoord2fvARB(GL_TEXTURE0, f);
                qxgGL.MultiTexCoord2fvARB(GL_TEXTURE1, f + 2);
                break;
            case kQxCommonPositionBlend2:
            case kQxCommonPositionNormalBlend2:
            case kQxCommonPositionBlend4:
            case kQxCommonPositionNormalBlend4: {
                QXS_VECTOR p, n = {0.0f, 0.0f, 1.0f};
                ItemPositionNormal(e.type, item, palette, &p, &n);
                if (HasNormal(e.type)) qxgGL.Normal3fv(&n.x);
                qxgGL.Vertex3fv(&p.x);
                break;
            }
            default: break;
        }
    }
}

void qxDrawObjectCommonVertex(const QXS_VERTEXLIST* vertexList, const QXS_PRIMITIVELIST* primitiveList,
                              const QXS_MATRIX* palette, uint32_t drawFlags, uint32_t /*shaderFlags*/) {
    const QXS_COMMONVERTEXLIST* d = static_cast<const QXS_COMMONVERTEXLIST*>(vertexList->desc.get());
    qxsDisableVertexArrays();
    const bool cw = primitiveList->type == kQxPrimitiveStripsCw;
    // Clockwise strips flip the front face for this draw only. It is set back to GL_CCW afterwards
    // rather than to a saved value, so callers must expect counter-clockwise on return.
    if (cw) qxgGL.FrontFace(GL_CW);
    // Blended positions are already in eye space.
    if ((d->element[0].type & kQxCommonMatrixCountMask) && palette) qxgGL.LoadIdentity();
    WalkCorners(primitiveList, d->element, palette, drawFlags, qxPutCommonVertex, false);
    if (cw) qxgGL.FrontFace(GL_CCW);
}

void qxPutNormalVector(const QXS_VECTOR* position, const QXS_VECTOR* normal) {
    const float len2 = normal->x * normal->x + normal->y * normal->y + normal->z * normal->z;
    // Dividing by the length makes the line qxgNormalLength long whatever the normal's scale:
    // normal (0, 3, 4) with a line length of 10 gives s = 2 and an end offset of (0, 6, 8). A zero
    // normal gives a line of no length instead of a division by zero.
    const float s = len2 > 0.0f ? qxgNormalLength / qxSqrt(len2) : 0.0f;
    const QXS_VECTOR end = {position->x + normal->x * s, position->y + normal->y * s, position->z + normal->z * s};
    qxgGL.Vertex3fv(&position->x);
    qxgGL.Vertex3fv(&end.x);
}

void qxPutCommonVertexNormal(const QXS_COMMONELEMENT* elements, int perCorner, const uint16_t* corner,
                             const QXS_MATRIX* palette, uint32_t /*drawFlags*/) {
    // Going from last to first lets a separate normal element be remembered before the position in
    // element 0 uses it.
    for (int k = (perCorner < 4 ? perCorner : 4) - 1; k >= 0; --k) {
        const QXS_COMMONELEMENT& e = elements[k];
        if (!e.items) continue;
        const uint8_t* item = Item(e, corner[k]);
        // Starting from the remembered normal covers blended positions that carry none of their
        // own; that normal is then used without blending.
        QXS_VECTOR p, n = g_lineNormal;
        switch (e.type) {
            case kQxCommonNormal: std::memcpy(&g_lineNormal, item, 12); break;
            case kQxCommonPosition:
                std::memcpy(&p, item, 12);
                qxPutNormalVector(&p, &g_lineNormal);
                break;
            case kQxCommonPositionNormal:
            case kQxCommonPositionBlend2:
            case kQxCommonPositionNormalBlend2:
            case kQxCommonPositionBlend4:
            case kQxCommonPositionNormalBlend4:
                ItemPositionNormal(e.type, item, palette, &p, &n);
                qxPutNormalVector(&p, &n);
                break;
            default: break;
        }
    }
}

void qxDrawObjectCommonVertexNormal(const QXS_VERTEXLIST* vertexList, const QXS_PRIMITIVELIST* primitiveList,
                                    const QXS_MATRIX* palette, uint32_t drawFlags, uint32_t /*shaderFlags*/) {
    const QXS_COMMONVERTEXLIST* d = static_cast<const QXS_COMMONVERTEXLIST*>(vertexList->desc.get());
    qxsDisableVertexArrays();
    // The remembered normal outlives a draw, so it is reset to keep the last mesh's normal out of
    // this one.
    g_lineNormal = {0.0f, 0.0f, 1.0f};
    qxgGL.Color4fv(qxgNormalColor);
    qxgGL.Begin(GL_LINES);
    // Clearing the debug bits stops the walk from setting strip colours over the normal colour.
    // The final `true` keeps it from opening batches inside the GL_LINES one begun above.
    WalkCorners(primitiveList, d->element, palette, drawFlags & ~0x7000u, qxPutCommonVertexNormal, true);
    qxgGL.End();
}
