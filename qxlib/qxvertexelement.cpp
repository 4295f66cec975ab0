// Vertex element data as the library's own processor-side code reads it (debug drawing,
// skinning, morphing). The GL draws accept any layout GL accepts.
#include <GL/gl.h>

#include "qxlib/qxobject.h"

// The fourth short is a per-vertex divisor and must be nonzero: (100, 50, -200, 100) decodes to
// (1, 0.5, -2).
void qxDecodePositionS16(QXS_VECTOR* dst, const int16_t* src) {
    const float d = static_cast<float>(src[3]);
    dst->x = static_cast<float>(src[0]) / d;
    dst->y = static_cast<float>(src[1]) / d;
    dst->z = static_cast<float>(src[2]) / d;
}

// The half step centres the signed range, so -128 and 127 both reach unit length.
void qxDecodeDirectionS8(QXS_VECTOR* dst, const int8_t* src) {
    dst->x = (static_cast<float>(src[0]) + 0.5f) / 127.5f;
    dst->y = (static_cast<float>(src[1]) + 0.5f) / 127.5f;
    dst->z = (static_cast<float>(src[2]) + 0.5f) / 127.5f;
}

// Zero is not representable exactly: a stored 0 decodes to about 0.000015, and -32768 to exactly
// -1.
void qxDecodeDirectionS16(QXS_VECTOR* dst, const int16_t* src) {
    dst->x = (static_cast<float>(src[0]) + 0.5f) / 32767.5f;
    dst->y = (static_cast<float>(src[1]) + 0.5f) / 32767.5f;
    dst->z = (static_cast<float>(src[2]) + 0.5f) / 32767.5f;
}

// With indexCount 3, bytes 51 and 102 give 0.2 and 0.4, leaving 0.4 for the last weight. Bytes
// summing above 255 make that last weight negative.
void qxDecodeWeights(float* dst, const uint8_t* src, int indexCount) {
    float rest = 1.0f;
    for (int i = 0; i < indexCount - 1; ++i) {
        dst[i] = static_cast<float>(src[i]) / 255.0f;
        rest -= dst[i];
    }
    // A count of 0 writes nothing; without the test the store would land before dst.
    if (indexCount > 0) dst[indexCount - 1] = rest;
}

// The match is on the whole type word, and the first of any duplicates wins. The result points
// into the list's own element array.
const QXS_VERTEXELEMENT* qxFindVertexElement(const QXS_GLVERTEXLIST* list, uint32_t type) {
    const QXS_VERTEXELEMENT* e = list->elements.get();
    for (int i = 0; i < list->elementCount; ++i)
        if (e[i].type == type) return &e[i];
    return nullptr;
}

int qxReadVertexVector(QXS_VECTOR* dst, const QXS_VERTEXELEMENT* element, int vertex) {
    return qxReadVertexVectorFrom(dst, element, element->data.get(), vertex);
}

int qxReadVertexVectorFrom(QXS_VECTOR* dst, const QXS_VERTEXELEMENT* element, const uint8_t* data, int vertex) {
    // The stride is applied as stored, so 0 reads the same bytes for every vertex rather than
    // meaning tightly packed as in GL. Widening first keeps the product from overflowing 32 bits.
    const uint8_t* p = data + static_cast<ptrdiff_t>(vertex) * element->stride;
    const bool position = element->type == kQxVertexPosition;
    switch (element->glType) {
        case GL_FLOAT: {
            const float* f = reinterpret_cast<const float*>(p);
            dst->x = f[0];
            dst->y = f[1];
            dst->z = f[2];
            return 1;
        }
        case GL_SHORT:
            if (position) {
                // Three-short positions carry no divisor, so they are refused with dst left
                // untouched.
                if (element->components != 4) return 0;
                qxDecodePositionS16(dst, reinterpret_cast<const int16_t*>(p));
            } else {
                qxDecodeDirectionS16(dst, reinterpret_cast<const int16_t*>(p));
            }
            return 1;
        case GL_BYTE:
            if (position) return 0;
            qxDecodeDirectionS8(dst, reinterpret_cast<const int8_t*>(p));
            return 1;
        default:
            return 0;
    }
}
