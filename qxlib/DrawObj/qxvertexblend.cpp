// Skinning on the processor while drawing: every vertex of every strip is blended by up to
// four palette matrices and issued in immediate mode; colours and texture coordinates still
// come from the client arrays.

#include "qxlib/DrawObj/qxbufferobject_internal.h"
#include "qxlib/DrawObj/qxdraw_internal.h"
#include "qxlib/DrawObj/qxdrawobj.h"
#include "qxlib/Texture/qxtexture.h"
#include "qxlib/qxglproc.h"

// Works in four steps: map the vertex buffer if there is one, sort the elements into those blended
// here and those GL fetches itself, build the matrices from the palette, then issue each strip
// vertex by vertex. Both lists are cast to their GL descriptions with no type check, so the caller
// must pass GL lists.
void qxDrawObjectVertexBlend(const QXS_VERTEXLIST* vertexList, const QXS_PRIMITIVELIST* primitiveList,
                             const QXS_MATRIX* palette, uint32_t drawFlags, uint32_t /*shaderFlags*/) {
    const QXS_GLVERTEXLIST* d = static_cast<const QXS_GLVERTEXLIST*>(vertexList->desc.get());
    const QXS_GLPRIMITIVELIST* pl = static_cast<const QXS_GLPRIMITIVELIST*>(primitiveList->desc.get());
    const uint32_t f = d->format;
    const uint8_t* vmap = nullptr;
    if (vertexList->type & kQxVertexListBuffer) {
        vmap = qxsMapBufferGL(GL_ARRAY_BUFFER_ARB, d->bufferObject, GL_READ_ONLY_ARB);
        // Leaving here is clean of side effects on the arrays: no client state has been changed
        // and no index buffer mapped yet.
        if (!vmap) return;
    }
    // Client pointers below address the mapped memory itself.
    qxgGL.BindBufferARB(GL_ARRAY_BUFFER_ARB, 0);

    const bool debug = qxsDebugMode(drawFlags) != 0;
    const bool strips = qxsDebugMode(drawFlags) == 0x3000;
    // The blended position and frame are issued by hand, so their arrays are switched off.
    // ArrayElement would otherwise send the unskinned values as well.
    qxgGL.DisableClientState(GL_VERTEX_ARRAY);
    qxgGL.DisableClientState(GL_NORMAL_ARRAY);
    qxgGL.DisableVertexAttribArrayARB(kQxAttribTangent);
    qxgGL.DisableVertexAttribArrayARB(kQxAttribBinormal);
    qxgGL.DisableVertexAttribArrayARB(kQxAttribWeight);
    qxgGL.DisableVertexAttribArrayARB(kQxAttribMatrixIndex);
    qxsClientState(GL_COLOR_ARRAY, !debug && (f & kQxVertexColor));
    qxsClientState(GL_SECONDARY_COLOR_ARRAY, !debug && (f & kQxVertexSecondaryColor));
    qxsTexCoordArrays(f);

    const QXS_VERTEXELEMENT *pos = nullptr, *wgt = nullptr, *idx = nullptr, *nrm = nullptr, *tan = nullptr,
                            *bin = nullptr;
    // Elements needed for blending are only remembered here, and colours are handed to GL as
    // pointers. Any type not named goes to the texture coordinate path. If a type occurs twice,
    // the last one wins.
    for (int k = 0; k < d->elementCount; ++k) {
        const QXS_VERTEXELEMENT& e = d->elements[k];
        const void* p = qxsElementData(e, vmap);
        switch (e.type) {
            case kQxVertexPosition: pos = &e; break;
            case kQxVertexWeight: wgt = &e; break;
            case kQxVertexMatrixIndex: idx = &e; break;
            case kQxVertexNormal: nrm = &e; break;
            case kQxVertexTangent: tan = &e; break;
            case kQxVertexBinormal: bin = &e; break;
            case kQxVertexColor: qxgGL.ColorPointer(e.components, e.glType, e.stride, p); break;
            case kQxVertexSecondaryColor: qxgGL.SecondaryColorPointer(e.components, e.glType, e.stride, p); break;
            default: qxsTexCoordPointer(e, p); break;
        }
    }

    const uint8_t* imap = nullptr;
    // Positions and matrix indices are required; weights are not. From here on a failure only
    // clears ok or leaves entries at 0, so control still reaches the unmap calls at the end. An
    // early return would leave the vertex buffer mapped.
    bool ok = pos && idx;
    if (ok && (primitiveList->type & kQxPrimitiveListBuffer)) {
        imap = qxsMapBufferGL(GL_ELEMENT_ARRAY_BUFFER_ARB, pl->bufferObject, GL_READ_ONLY_ARB);
        ok = imap != nullptr;
    }
    // P transforms positions and N transforms directions. Both are indexed by the list's own
    // matrix entries, not by the palette directly.
    QXS_MATRIX P[kQxBlendMatrixMax], N[kQxBlendMatrixMax];
    const int entries = ok ? qxsSkinMatrices(P, N, palette, d->matrices.get(), d->matrixCount) : 0;
    const int k = idx ? idx->components : 0;
    const int c = wgt ? wgt->components : 0;
    const uint8_t* posData = pos ? qxsElementData(*pos, vmap) : nullptr;
    const uint8_t* wData = wgt ? qxsElementData(*wgt, vmap) : nullptr;
    const uint8_t* iData = idx ? qxsElementData(*idx, vmap) : nullptr;
    const uint8_t* nData = nrm ? qxsElementData(*nrm, vmap) : nullptr;
    const uint8_t* tData = tan ? qxsElementData(*tan, vmap) : nullptr;
    const uint8_t* bData = bin ? qxsElementData(*bin, vmap) : nullptr;
    const bool constant = (f & kQxVertexConstantFrame) != 0;

    for (int i = 0; ok && entries > 0 && i < pl->primitiveCount; ++i) {
        float a[3], b[3];
        if (strips) {
            // The strip colours are set up from the strip, mesh set and sub-object indices, then
            // fetched as the pair a and b, which alternate along the strip.
            qxPutColorStrip(i, qxgDrawCallBackVal.meshSetIndex, qxgDrawCallBackVal.subObjectIndex);
            qxsStripColors(a, b);
        }
        const uint16_t* ix = qxsIndexData(pl->indices[i], imap);
        qxgGL.Begin(GL_TRIANGLE_STRIP);
        for (int s = 0; s < pl->counts[i]; ++s) {
            const int v = ix[s];
            // With the vertex array off this emits no vertex. It only loads the current colour and
            // texture coordinates of v, so it has to come before Vertex3fv below.
            qxgGL.ArrayElement(v);
            if (strips) qxgGL.Color3fv((s & 1) ? b : a);
            QXS_VECTOR p = {0, 0, 0}, n = {0, 0, 0}, t = {0, 0, 0}, bn = {0, 0, 0};
            qxReadVertexVectorFrom(&p, pos, posData, v);
            if (nrm) qxReadVertexVectorFrom(&n, nrm, nData, v);
            if (tan) qxReadVertexVectorFrom(&t, tan, tData, v);
            if (bin) qxReadVertexVectorFrom(&bn, bin, bData, v);
            float w[kQxBlendPerVertexMax];
            int m[kQxBlendPerVertexMax];
            // Yields the weight and matrix pairs of this vertex; entries is passed along with the
            // index data. The sums below start at zero: weights 0.75 and 0.25 on transformed x
            // values of 2 and 6 give 0.75 * 2 + 0.25 * 6 = 3.
            const int pairs = qxsVertexBlend(w, m, wData, c, iData, k, v, entries);
            QXS_VECTOR op = {0, 0, 0}, on = {0, 0, 0}, ot = {0, 0, 0}, ob = {0, 0, 0};
            for (int q = 0; q < pairs; ++q) {
                QXS_VECTOR x;
                qxTransformVector(&x, &P[m[q]], &p);
                qxScaleAddVector(&op, &op, &x, w[q]);
                const QXS_MATRIX& nm = N[m[q]];
                if (nrm) {
                    qxTransformNormalVector(&x, &nm, &n);
                    qxScaleAddVector(&on, &on, &x, w[q]);
                }
                if (tan) {
                    qxTransformNormalVector(&x, &nm, &t);
                    qxScaleAddVector(&ot, &ot, &x, w[q]);
                }
                if (bin) {
                    qxTransformNormalVector(&x, &nm, &bn);
                    qxScaleAddVector(&ob, &ob, &x, w[q]);
                }
                // No direction is read from the vertices in this case. A matrix column is the
                // image of a unit axis, so adding weighted columns gives the same result as
                // transforming (0, 0, 1), (1, 0, 0) and (0, 1, 0) and blending them.
                if (constant) {
                    // The constant frame's blend is the columns of N: z for the normal, x the
                    // tangent, y the binormal.
                    on.x += w[q] * nm.m[8], on.y += w[q] * nm.m[9], on.z += w[q] * nm.m[10];
                    ot.x += w[q] * nm.m[0], ot.y += w[q] * nm.m[1], ot.z += w[q] * nm.m[2];
                    ob.x += w[q] * nm.m[4], ob.y += w[q] * nm.m[5], ob.z += w[q] * nm.m[6];
                }
            }
            if (constant) {
                // The sign is applied once to the finished sum; the binormal keeps its direction.
                if (f & kQxVertexConstantTangentNeg) ot = {-ot.x, -ot.y, -ot.z};
                qxgGL.Normal3fv(&on.x);
                qxgGL.VertexAttrib3fvARB(kQxAttribTangent, &ot.x);
                qxgGL.VertexAttrib3fvARB(kQxAttribBinormal, &ob.x);
            } else {
                if (nrm) qxgGL.Normal3fv(&on.x);
                if (tan) qxgGL.VertexAttrib3fvARB(kQxAttribTangent, &ot.x);
                if (bin) qxgGL.VertexAttrib3fvARB(kQxAttribBinormal, &ob.x);
            }
            // The position goes last because it completes the vertex with the attributes current
            // at that moment.
            qxgGL.Vertex3fv(&op.x);
        }
        qxgGL.End();
    }
    // Each buffer is unmapped only if it was mapped here. GL cannot draw from a buffer that is
    // still mapped, so both must be released before later draws use them.
    if (imap) qxsUnmapBufferGL(GL_ELEMENT_ARRAY_BUFFER_ARB, pl->bufferObject);
    if (vmap) qxsUnmapBufferGL(GL_ARRAY_BUFFER_ARB, d->bufferObject);
}
