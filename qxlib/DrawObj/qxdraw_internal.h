// Steps the drawing variants share: client-array addresses of plain and buffer-bound lists,
// the array switch-off of the immediate-mode paths, the palette matrices of processor
// skinning and the per-vertex weights.
#pragma once

#include <GL/gl.h>

#include <cstdint>

#include "qxlib/Math/qxmath.h"
#include "qxlib/qxobject.h"

// Matrix list entries a processor-side blend keeps (the longest list the data may have).
constexpr int kQxBlendMatrixMax = 16;
// Matrices one vertex blends at most.
constexpr int kQxBlendPerVertexMax = 4;

// Generic vertex attributes of the standard shader.
constexpr GLuint kQxAttribWeight = 1;
constexpr GLuint kQxAttribMatrixIndex = 5;
constexpr GLuint kQxAttribTangent = 6;
constexpr GLuint kQxAttribBinormal = 7;
constexpr int kQxDrawTexCoordUnits = 4;

inline uint32_t qxsDebugMode(uint32_t drawFlags) { return drawFlags & 0x7000; }

// An element's data for a GL pointer call: the offset itself in a bound list, else the address.
inline const void* qxsElementPointer(const QXS_VERTEXELEMENT& e, bool bound) {
    return bound ? reinterpret_cast<const void*>(static_cast<uintptr_t>(e.data.raw())) : e.data.get();
}
// An element's data for the processor: the mapped buffer plus the offset, or the address.
inline const uint8_t* qxsElementData(const QXS_VERTEXELEMENT& e, const uint8_t* mapped) {
    return mapped ? mapped + e.data.raw() : e.data.get();
}
// A primitive's u16 indices for the processor, likewise.
inline const uint16_t* qxsIndexData(const ZvPtr32<uint16_t>& p, const uint8_t* mapped) {
    return mapped ? reinterpret_cast<const uint16_t*>(mapped + p.raw()) : p.get();
}

// Disables the vertex, normal, colour and secondary colour arrays, attribute arrays 1, 5, 6
// and 7 and the texture coordinate arrays of units 0-3.
void qxsDisableVertexArrays();
// Enables or disables one client array.
void qxsClientState(GLenum array, bool on);
void qxsAttribArray(GLuint index, bool on);
// Texture coordinate arrays of units 0-3 by format bits 0x100-0x800 (all off with format 0).
void qxsTexCoordArrays(uint32_t format);
// Points the array of the texture unit a coordinate element belongs to at p; false for an
// element of any other type.
bool qxsTexCoordPointer(const QXS_VERTEXELEMENT& e, const void* p);

// P[j] = the palette matrix of matrix list entry j, N[j] its inverse transpose, for at most
// kQxBlendMatrixMax entries; returns how many.
int qxsSkinMatrices(QXS_MATRIX* P, QXS_MATRIX* N, const QXS_MATRIX* palette, const uint16_t* matrices, int count);

// Weights and matrix indices of vertex v, read packed: k matrix-index bytes and c weight
// bytes per vertex (weights the element lacks count 0; the last weight is what the others
// leave). Indices at or past `entries` drop their weight. Returns the pairs kept.
int qxsVertexBlend(float* w, int* index, const uint8_t* weights, int c, const uint8_t* indices, int k, int v,
                   int entries);

// The two random colours of debug mode 3: A then B, three rand() draws each.
void qxsStripColors(float* a, float* b);
