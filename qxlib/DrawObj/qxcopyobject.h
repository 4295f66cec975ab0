// Object copies: a QX object with everything it points to, duplicated into one caller buffer
// with every internal pointer rewritten to the copy. Each function is its own size query:
// with no destination it walks the same way, writes nothing and returns the bytes it would
// write. The destination is arena memory, 4-byte aligned.
#pragma once

#include <cstdint>

#include "qxlib/qxobject.h"

int qxCalcObjectSize(const QXS_OBJECT* object);
// The third argument is not used.
int qxCopyObject(void* destination, const QXS_OBJECT* object, int reserved);
int qxCopyMaterialList(void* destination, const QXS_MATERIAL* materials, int count);
int qxCopyVertexList(void* destination, const QXS_VERTEXLIST* lists, int count);
int qxCopyPrimitiveList(void* destination, const QXS_PRIMITIVELIST* lists, int count);
int qxCopySubobjList(void* destination, const QXS_SUBOBJ* subObjects, int count);
