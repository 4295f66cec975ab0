// Buffer objects: a bound copy of an object whose vertex and index data live in new GL buffer
// objects (only descriptions and small arrays stay in client memory), binding an object's
// lists in place, and deleting the buffers again. Element and index pointers of bound lists
// are offsets into their buffers.
#pragma once

#include <cstdint>

#include "qxlib/qxobject.h"

// Bind flags.
constexpr uint32_t kQxBindKeepSkinned = 0x1;     // skinned lists stay in client memory
constexpr uint32_t kQxBindPackElements = 0x2;    // element arrays are separate blocks: pack them

int qxCalcBindBufferObjectSizeGL(const QXS_OBJECT* object, uint32_t bindFlags);
// With no destination only sizes the bound copy.
int qxBindBufferObjectGL(void* destination, const QXS_OBJECT* object, uint32_t bindFlags);
int qxBindBufferVertexListGL(void* destination, const QXS_VERTEXLIST* lists, int count, uint32_t bindFlags);
int qxBindBufferPrimitiveListGL(void* destination, const QXS_PRIMITIVELIST* lists, int count, int reserved);
// Nothing when the description already has a buffer.
void qxBindBufferVertexDescGL(QXS_GLVERTEXLIST* desc, uint32_t bindFlags);
void qxBindBufferPrimitiveDescGL(QXS_GLPRIMITIVELIST* desc);
void qxBindBufferObjectDirectGL(QXS_OBJECT* object, uint32_t bindFlags);
void qxDeleteBufferObjectGL(QXS_OBJECT* object);
