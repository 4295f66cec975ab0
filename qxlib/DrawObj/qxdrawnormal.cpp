// Normal, tangent and binormal lines of GL meshes (skinned by the palette when the list has a
// matrix list), with the debug line settings.

#include "qxlib/DrawObj/qxbufferobject_internal.h"
#include "qxlib/DrawObj/qxdraw_internal.h"
#include "qxlib/DrawObj/qxdrawobj.h"
#include "qxlib/qxglproc.h"

// Computes both ends of each debug line on the processor and sends them in immediate mode. The
// globals hold lengths and colours that the setters write and the draw reads line by line.
// qxDrawObjectNormal picks the vertex elements the flags ask for, maps the buffer objects it has
// to read, brings position and vectors into eye space and hands them to Line. The model-view
// matrix is the unit matrix while lines are sent, and whatever was mapped is unmapped before
// returning.
float qxgNormalLength = 1.0f;
float qxgTangentLength = 1.0f;
float qxgBinormalLength = 1.0f;
float qxgNormalColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
float qxgTangentColor[4] = {1.0f, 0.0f, 0.0f, 1.0f};
float qxgBinormalColor[4] = {0.0f, 1.0f, 0.0f, 1.0f};

namespace {

void SetColor(float* c, float r, float g, float b, float a) {
    c[0] = r;
    c[1] = g;
    c[2] = b;
    c[3] = a;
}

// Emits two vertices, so it has to run between Begin(GL_LINES) and End. The address of x is passed
// as a float array, which relies on x, y and z lying next to each other.
void Line(const QXS_VECTOR& p, const QXS_VECTOR& d, float length, const float* color) {
    const float len2 = d.x * d.x + d.y * d.y + d.z * d.z;
    // Normalises and scales in one factor: d = (0, 0, 2) with length 1 gives len2 = 4 and s = 0.5,
    // so the line ends one unit from p. A zero vector gives s = 0 and a line of no extent instead
    // of a division by zero.
    const float s = len2 > 0.0f ? length / qxSqrt(len2) : 0.0f;
    const QXS_VECTOR e = {p.x + d.x * s, p.y + d.y * s, p.z + d.z * s};
    qxgGL.Color4fv(color);
    qxgGL.Vertex3fv(&p.x);
    qxgGL.Vertex3fv(&e.x);
}

}  // namespace

void qxSetNormalLength(float length) { qxgNormalLength = length; }
void qxSetTangentLength(float length) { qxgTangentLength = length; }
void qxSetBinormalLength(float length) { qxgBinormalLength = length; }
void qxSetNormalColor(float r, float g, float b, float a) { SetColor(qxgNormalColor, r, g, b, a); }
void qxSetTangentColor(float r, float g, float b, float a) { SetColor(qxgTangentColor, r, g, b, a); }
void qxSetBinormalColor(float r, float g, float b, float a) { SetColor(qxgBinormalColor, r, g, b, a); }

void qxDrawObjectNormal(const QXS_VERTEXLIST* vertexList, const QXS_PRIMITIVELIST* primitiveList,
                        const QXS_MATRIX* palette, uint32_t drawFlags, uint32_t /*shaderFlags*/) {
    const QXS_GLVERTEXLIST* d = static_cast<const QXS_GLVERTEXLIST*>(vertexList->desc.get());
    const uint32_t f = d->format;
    // Lines go out through Begin and End, so the arrays of an earlier mesh set are switched off;
    // the next array draw has to set its arrays up again.
    qxsDisableVertexArrays();
    const uint8_t* vmap = nullptr;
    if (vertexList->type & kQxVertexListBuffer) {
        vmap = qxsMapBufferGL(GL_ARRAY_BUFFER_ARB, d->bufferObject, GL_READ_ONLY_ARB);
        if (!vmap) return;
    }
    const QXS_VERTEXELEMENT* pos = qxFindVertexElement(d, kQxVertexPosition);
    const QXS_VERTEXELEMENT* wgt = qxFindVertexElement(d, kQxVertexWeight);
    const QXS_VERTEXELEMENT* idx = qxFindVertexElement(d, kQxVertexMatrixIndex);
    const QXS_VERTEXELEMENT* nrm = (drawFlags & kQxDrawNormals) ? qxFindVertexElement(d, kQxVertexNormal) : nullptr;
    const QXS_VERTEXELEMENT* tan = (drawFlags & kQxDrawTangents) ? qxFindVertexElement(d, kQxVertexTangent) : nullptr;
    const QXS_VERTEXELEMENT* bin = (drawFlags & kQxDrawTangents) ? qxFindVertexElement(d, kQxVertexBinormal) : nullptr;
    const bool constant = (f & kQxVertexConstantFrame) != 0;
    uint32_t lines = drawFlags & (kQxDrawNormals | kQxDrawTangents);
    // A constant-frame format stores no vectors but still has lines, drawn from the defaults in
    // the loop. Without it, a kind of line with no element behind it is dropped; tangent lines
    // stay if either the tangent or the binormal exists.
    if (!nrm && !constant) lines &= ~kQxDrawNormals;
    if (!tan && !bin && !constant) lines &= ~kQxDrawTangents;
    const QXS_GLPRIMITIVELIST* p = static_cast<const QXS_GLPRIMITIVELIST*>(primitiveList->desc.get());
    const uint8_t* imap = nullptr;
    if (lines && pos && (primitiveList->type & kQxPrimitiveListBuffer)) {
        imap = qxsMapBufferGL(GL_ELEMENT_ARRAY_BUFFER_ARB, p->bufferObject, GL_READ_ONLY_ARB);
        // Clearing lines sends a failed index mapping through the exit below, which still unmaps
        // the vertex buffer.
        if (!imap) lines = 0;
    }
    if (!lines || !pos) {
        if (vmap) qxsUnmapBufferGL(GL_ARRAY_BUFFER_ARB, d->bufferObject);
        return;
    }

    QXS_MATRIX M, C;
    // The matrix has to be read before LoadIdentity replaces it. Points are then transformed here,
    // not by GL, so line lengths are in eye-space units and a scale in the model does not stretch
    // them.
    qxgGL.GetFloatv(GL_MODELVIEW_MATRIX, M.m);
    qxgGL.PushMatrix();
    qxgGL.LoadIdentity();
    qxInvertTransposeMatrix33NotNormalized(&C, &M);
    QXS_MATRIX P[kQxBlendMatrixMax], N[kQxBlendMatrixMax];
    // Zero entries, as with no palette in the initial pose, selects the plain model-view path in
    // the loop.
    const int entries = idx ? qxsSkinMatrices(P, N, palette, d->matrices.get(), d->matrixCount) : 0;
    const int k = idx ? idx->components : 0;
    const int c = wgt ? wgt->components : 0;
    const uint8_t* posData = qxsElementData(*pos, vmap);
    const uint8_t* wData = wgt ? qxsElementData(*wgt, vmap) : nullptr;
    const uint8_t* iData = idx ? qxsElementData(*idx, vmap) : nullptr;
    const QXS_VECTOR tangentDefault = {(f & kQxVertexConstantTangentNeg) ? -1.0f : 1.0f, 0.0f, 0.0f};

    for (int i = 0; i < p->primitiveCount; ++i) {
        const uint16_t* ix = qxsIndexData(p->indices[i], imap);
        qxgGL.Begin(GL_LINES);
        // Walks the indices, not the vertices, so a vertex named by several indices gets its lines
        // several times.
        for (int s = 0; s < p->counts[i]; ++s) {
            const int v = ix[s];
            QXS_VECTOR pp = {0, 0, 0}, n = {0, 0, 1}, t = tangentDefault, b = {0, 1, 0};
            qxReadVertexVectorFrom(&pp, pos, posData, v);
            if (nrm) qxReadVertexVectorFrom(&n, nrm, qxsElementData(*nrm, vmap), v);
            if (tan) qxReadVertexVectorFrom(&t, tan, qxsElementData(*tan, vmap), v);
            if (bin) qxReadVertexVectorFrom(&b, bin, qxsElementData(*bin, vmap), v);
            QXS_VECTOR op, on, ot, ob;
            if (entries > 0) {
                float w[kQxBlendPerVertexMax];
                int m[kQxBlendPerVertexMax];
                const int pairs = qxsVertexBlend(w, m, wData, c, iData, k, v, entries);
                op = on = ot = ob = {0, 0, 0};
                // Sums the weighted results of each matrix. Palette matrices lead straight to eye
                // space, so M is not applied here; the sums need no normalising because Line does
                // it.
                for (int q = 0; q < pairs; ++q) {
                    QXS_VECTOR x;
                    qxTransformVector(&x, &P[m[q]], &pp);
                    qxScaleAddVector(&op, &op, &x, w[q]);
                    qxTransformNormalVector(&x, &N[m[q]], &n);
                    qxScaleAddVector(&on, &on, &x, w[q]);
                    qxTransformNormalVector(&x, &N[m[q]], &t);
                    qxScaleAddVector(&ot, &ot, &x, w[q]);
                    qxTransformNormalVector(&x, &N[m[q]], &b);
                    qxScaleAddVector(&ob, &ob, &x, w[q]);
                }
            } else {
                qxTransformVector(&op, &M, &pp);
                qxTransformNormalVector(&on, &C, &n);
                qxTransformNormalVector(&ot, &C, &t);
                qxTransformNormalVector(&ob, &C, &b);
            }
            if (lines & kQxDrawNormals) Line(op, on, qxgNormalLength, qxgNormalColor);
            if (lines & kQxDrawTangents) {
                // One flag governs both lines, so if just one of the two elements exists the other
                // line shows its default axis.
                Line(op, ot, qxgTangentLength, qxgTangentColor);
                Line(op, ob, qxgBinormalLength, qxgBinormalColor);
            }
        }
        qxgGL.End();
    }
    qxgGL.PopMatrix();
    if (imap) qxsUnmapBufferGL(GL_ELEMENT_ARRAY_BUFFER_ARB, p->bufferObject);
    if (vmap) qxsUnmapBufferGL(GL_ARRAY_BUFFER_ARB, d->bufferObject);
}
