// Steps the drawing variants share (array switches, skinning matrices, vertex weights) and the
// 3x3 inverse transposes.
#include <cstdlib>

#include "qxlib/DrawObj/qxdraw_internal.h"
#include "qxlib/DrawObj/qxdrawobj.h"
#include "qxlib/qxglproc.h"

// Switches vertex arrays on and off and does the matrix and weight arithmetic for skinning on the
// processor. For a skinned list, qxsSkinMatrices first copies the palette entries it uses and
// derives their normal matrices; qxsVertexBlend then yields, vertex by vertex, weights and
// positions in those copies. The texture coordinate helpers leave unit 0 as the active client
// unit.
void qxsClientState(GLenum array, bool on) {
    if (on) qxgGL.EnableClientState(array);
    else qxgGL.DisableClientState(array);
}

void qxsAttribArray(GLuint index, bool on) {
    if (on) qxgGL.EnableVertexAttribArrayARB(index);
    else qxgGL.DisableVertexAttribArrayARB(index);
}

// Unit u is on when the bit kQxVertexTexCoord0 << u is set, so a format of 0 turns all of them
// off.
void qxsTexCoordArrays(uint32_t format) {
    for (int u = 0; u < kQxDrawTexCoordUnits; ++u) {
        qxgGL.ClientActiveTexture(GL_TEXTURE0 + u);
        qxsClientState(GL_TEXTURE_COORD_ARRAY, (format & (kQxVertexTexCoord0 << u)) != 0);
    }
    qxgGL.ClientActiveTexture(GL_TEXTURE0);
}

// False tells the caller that the element is no texture coordinate and that nothing was set.
bool qxsTexCoordPointer(const QXS_VERTEXELEMENT& e, const void* p) {
    for (int u = 0; u < kQxDrawTexCoordUnits; ++u) {
        if (e.type != (kQxVertexTexCoord0 << u)) continue;
        qxgGL.ClientActiveTexture(GL_TEXTURE0 + u);
        qxgGL.TexCoordPointer(e.components, e.glType, e.stride, p);
        qxgGL.ClientActiveTexture(GL_TEXTURE0);
        return true;
    }
    return false;
}

void qxsDisableVertexArrays() {
    qxgGL.DisableClientState(GL_VERTEX_ARRAY);
    qxgGL.DisableClientState(GL_NORMAL_ARRAY);
    qxgGL.DisableClientState(GL_COLOR_ARRAY);
    qxgGL.DisableClientState(GL_SECONDARY_COLOR_ARRAY);
    qxgGL.DisableVertexAttribArrayARB(kQxAttribWeight);
    qxgGL.DisableVertexAttribArrayARB(kQxAttribMatrixIndex);
    qxgGL.DisableVertexAttribArrayARB(kQxAttribTangent);
    qxgGL.DisableVertexAttribArrayARB(kQxAttribBinormal);
    qxsTexCoordArrays(0);
}

void qxInvertTransposeMatrix33NotNormalized(QXS_MATRIX* out, const QXS_MATRIX* m) {
    auto a = [m](int r, int c) { return m->m[c * 4 + r]; };
    QXS_MATRIX r;
    qxMakeUnitMatrix(&r);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Taking the next two rows and columns cyclically builds the cofactor's sign into the
            // index order, so no alternating factor is needed. The scale (2, 3, 4) gives the
            // diagonal 12, 8, 6.
            const int r0 = (row + 1) % 3, r1 = (row + 2) % 3, c0 = (col + 1) % 3, c1 = (col + 2) % 3;
            r.m[col * 4 + row] = a(r0, c0) * a(r1, c1) - a(r0, c1) * a(r1, c0);
        }
    }
    *out = r;
}

void qxInvertTransposeMatrix33(QXS_MATRIX* out, const QXS_MATRIX* m) {
    QXS_MATRIX c;
    qxInvertTransposeMatrix33NotNormalized(&c, m);
    // Expanding along row 0: the cofactors of row 0 with row 0 of m.
    const float det = m->m[0] * c.m[0] + m->m[4] * c.m[4] + m->m[8] * c.m[8];
    // For the scale (2, 3, 4) the determinant is 24 and the diagonal becomes 1/2, 1/3, 1/4.
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) c.m[col * 4 + row] = det != 0.0f ? c.m[col * 4 + row] / det : 0.0f;
    *out = c;
}

// Copies follow the order of the list: matrices {5, 2} puts palette[5] at P[0], so vertex indices
// are list positions, not palette numbers. P and N need room for kQxBlendMatrixMax entries; longer
// lists are cut there.
int qxsSkinMatrices(QXS_MATRIX* P, QXS_MATRIX* N, const QXS_MATRIX* palette, const uint16_t* matrices, int count) {
    if (!palette || !matrices || count <= 0) return 0;
    if (count > kQxBlendMatrixMax) count = kQxBlendMatrixMax;
    for (int j = 0; j < count; ++j) {
        P[j] = palette[matrices[j]];
        qxInvertTransposeMatrix33(&N[j], &P[j]);
    }
    return count;
}

// The last weight is not read but is what remains of 1: k = 3 with bytes 128 and 64 gives about
// 0.502, 0.251 and 0.247. Without weights the last index gets everything. Dropped indices shorten
// the result, and the other weights are not scaled up.
int qxsVertexBlend(float* w, int* index, const uint8_t* weights, int c, const uint8_t* indices, int k, int v,
                   int entries) {
    if (k > kQxBlendPerVertexMax) k = kQxBlendPerVertexMax;
    float rest = 1.0f;
    float all[kQxBlendPerVertexMax];
    for (int t = 0; t < k - 1; ++t) {
        all[t] = (weights && t < c) ? static_cast<float>(weights[c * v + t]) / 255.0f : 0.0f;
        rest -= all[t];
    }
    if (k > 0) all[k - 1] = rest;
    int n = 0;
    for (int t = 0; t < k; ++t) {
        const int i = indices[k * v + t];
        if (i >= entries) continue;  // names no matrix of the list: contributes nothing
        w[n] = all[t];
        index[n] = i;
        ++n;
    }
    return n;
}

void qxsStripColors(float* a, float* b) {
    // 2 to the power 31, which maps a RAND_MAX of 2147483647 onto 0 to 1.
    constexpr float kScale = 1.0f / 2147483648.0f;
    for (int i = 0; i < 3; ++i) a[i] = static_cast<float>(std::rand()) * kScale;
    for (int i = 0; i < 3; ++i) b[i] = static_cast<float>(std::rand()) * kScale;
}
