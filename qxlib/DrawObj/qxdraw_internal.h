// Steps the drawing variants share: client-array addresses of plain and buffer-bound lists,
// the array switch-off of the immediate-mode paths, the palette matrices of processor
// skinning and the per-vertex weights.
#pragma once

#include <GL/gl.h>

#include <cstdint>

#include "qxlib/DrawObj/qxdrawobj.h"
#include "qxlib/Material/qxmaterial.h"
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
inline uint8_t* qxsElementData(const QXS_VERTEXELEMENT& e, uint8_t* mapped) {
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

// ---- the mesh-set walk ----------------------------------------------------------------------
struct QxsDrawState {
    const QXS_VERTEXLIST* locked = nullptr;  // arrays locked for this list
    bool buffers = false;  // a buffer-bound list was drawn: leave no buffer bound afterwards
    bool lock = true;      // lock the arrays of each list set up
};
void qxsUnlock(QxsDrawState& st);
// Unlocks and unbinds what the draw left.
void qxsFinish(QxsDrawState& st);
// Starts a draw: the callback record's object values, smooth shading and the polygon mode.
void qxsDrawBegin(const QXS_OBJECT* o, const QXS_MATRIX* palette, const uint32_t* status, uint32_t mask, uint32_t df,
                  uint32_t sf);
// A mesh set's node hides it when its status has bit 0; a mesh set without a node (or with
// one the object lacks) is never hidden.
bool qxsMeshSetHidden(const uint32_t* status, const QXS_OBJECT* o, const QXS_MESHSET& ms);
// The callback record's mesh-set values.
void qxsDrawFill(const QXS_OBJECT* o, const QXS_MESHSET& ms, int j);

// Applies the material and runs `body` once per pass the material asks for; a false result
// skips the mesh set.
template <class Body>
void qxsWithMaterial(const QXS_MESHSET& ms, Body body) {
    QXS_DRAWCALLBACK_VAL& v = qxgDrawCallBackVal;
    do {
        if (!qxPutMaterial(&v)) return;
        v.prevMaterialIndex = ms.material;
        v.prevVertexListIndex = ms.vertexList;
        body();
    } while (v.repeat);
}

struct QxsMeshSetDraw {
    const QXS_VERTEXLIST* vl;
    const QXS_PRIMITIVELIST* pl;
    uint32_t subType;
    uint32_t df, sf;
    bool initialPose;  // no palette, no skinning, the initial-pose array set-up
};
// Draws one mesh set with one palette. The immediate-mode paths switch the client arrays off,
// so they also end a lock: the next mesh set on the same list sets its arrays up again.
void qxsDrawBody(QxsDrawState& st, const QxsMeshSetDraw& m, const QXS_MATRIX* palette);
