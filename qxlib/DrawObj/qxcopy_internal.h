// The pieces of the object copy that the bound copy, the pliable and the morph and
// material-motion working copies lay out the same way.
#pragma once

#include "qxlib/DrawObj/qxlayout_internal.h"
#include "qxlib/qxobject.h"

void qxsCopyMaterialList(QxsLayout& out, const QXS_MATERIAL* src, int count);
void qxsCopyVertexLists(QxsLayout& out, const QXS_VERTEXLIST* src, int count);
void qxsCopyPrimitiveLists(QxsLayout& out, const QXS_PRIMITIVELIST* src, int count);
void qxsCopySubObjects(QxsLayout& out, const QXS_SUBOBJ* src, int count);
// What one entry points to, laid at the cursor; `de` (null when counting) is the entry's copy.
void qxsCopyVertexListBody(QxsLayout& out, QXS_VERTEXLIST* de, const QXS_VERTEXLIST& se);
void qxsCopyPrimitiveListBody(QxsLayout& out, QXS_PRIMITIVELIST* de, const QXS_PRIMITIVELIST& se);

// The 36-byte description and its element array (which still point at the source data).
QXS_GLVERTEXLIST* qxsCopyGlVertexDesc(QxsLayout& out, const QXS_GLVERTEXLIST* s);
// Each element's vertex count x stride bytes, rounded up to 4, with the element pointers, the
// data pointer and the data size set to the copies.
void qxsCopyGlVertexData(QxsLayout& out, QXS_GLVERTEXLIST* d, const QXS_GLVERTEXLIST* s);
void qxsCopyMatrixList(QxsLayout& out, QXS_GLVERTEXLIST* d, const QXS_GLVERTEXLIST* s);
// The 32-byte description, its count array and its index pointer array.
QXS_GLPRIMITIVELIST* qxsCopyGlPrimitiveDesc(QxsLayout& out, const QXS_GLPRIMITIVELIST* s);

// Lays a list with `lay`, then sets the header pointer (when there is one) to where it was
// laid, or to null for an empty list.
template <class T, class Fn>
void qxsLayList(QxsLayout& out, ZvPtr32<T>* field, const T* src, int count, Fn lay) {
    const uint32_t at = out.size;
    lay(out, src, count);
    if (!field) return;
    if (out.size == at) field->reset();
    else *field = reinterpret_cast<T*>(out.base + at);
}

// Object parts laid at the cursor with the header pointer of `d` (null when counting) set.
void qxsCopyMaterialsTo(QxsLayout& out, QXS_OBJECT* d, const QXS_OBJECT* s);
void qxsCopyVertexListsTo(QxsLayout& out, QXS_OBJECT* d, const QXS_OBJECT* s);
void qxsCopyPrimitiveListsTo(QxsLayout& out, QXS_OBJECT* d, const QXS_OBJECT* s);
void qxsCopyNodes(QxsLayout& out, QXS_OBJECT* d, const QXS_OBJECT* s);
void qxsCopySubObjectsTo(QxsLayout& out, QXS_OBJECT* d, const QXS_OBJECT* s);

// Bound copies of GL primitive lists (others copied as they are), for bound and morph copies.
void qxsBindPrimitiveLists(QxsLayout& out, const QXS_PRIMITIVELIST* src, int count);
void qxsBindPrimitiveListsTo(QxsLayout& out, QXS_OBJECT* d, const QXS_OBJECT* s);
