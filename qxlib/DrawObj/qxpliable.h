// Pliable objects: a working copy of a skinned object's vertex data, skinned once on the
// processor by a matrix palette and then drawn as rigid geometry as often as needed (several
// passes, or posed positions wanted on the processor). Beside every skinned vertex list of
// the source lies a working GL vertex list: positions and directions as float arrays to be
// filled, every other element copied once.
#pragma once

#include <cstdint>

#include "arena/zv_arena.h"
#include "qxlib/Math/qxmath.h"
#include "qxlib/qxobject.h"

// Init flags.
constexpr uint32_t kQxPliableBufferObjects = 0x2;  // the working vertex data live in GL buffers

// The header of a pliable object; the working vertex list entries (one per source list) and
// the vertex-list node table follow at once.
struct QXS_PLIABLEOBJ {
    uint32_t flags;
    ZvPtr32<const QXS_OBJECT> source;
    int32_t size;                   // bytes of the whole pliable object
    ZvPtr32<QXS_VERTEXLIST> lists;  // type 0 and no description for a list that is not skinned
};
static_assert(sizeof(QXS_PLIABLEOBJ) == 16, "pliable object header");

// One s32 per source vertex list: the node of the mesh sets that use it (the last one wins),
// -1 for none; for objects of revision 2 or below, the need flags of the last computation.
inline int32_t* qxPliableNodeTable(const QXS_PLIABLEOBJ* p) {
    return reinterpret_cast<int32_t*>(p->lists.get() + p->source->vertexListCount);
}

int qxCalcPliableObjectBufferSize(const QXS_OBJECT* object, uint32_t flags);
// With no buffer only sizes it. The buffer is arena memory.
int qxInitPliableObject(void* buffer, const QXS_OBJECT* object, uint32_t flags);
void qxCalcPliableObject(QXS_PLIABLEOBJ* pliable, const QXS_MATRIX* palette);
// Skins only the lists some visible mesh set needs.
void qxCalcPliableObjectNodeStatusList(QXS_PLIABLEOBJ* pliable, const QXS_MATRIX* palette, const uint32_t* nodeStatus);
// The skinned sub-objects with the working lists and the source primitive lists, under the
// base matrix (none: the unit matrix).
void qxDrawPliableObject(const QXS_PLIABLEOBJ* pliable, const QXS_MATRIX* base, const uint32_t* nodeStatus,
                         uint32_t mask, uint32_t drawFlags, uint32_t shaderFlags);
// Several pliable objects of one source object; base matrices and status lists may be none.
void qxDrawMultiPliableObject(const QXS_PLIABLEOBJ* const* pliables, const QXS_MATRIX* bases,
                              const uint32_t* const* nodeStatus, uint32_t mask, uint32_t drawFlags,
                              uint32_t shaderFlags, int count);
void qxDeleteBufferPliableObjectGL(QXS_PLIABLEOBJ* pliable);
void qxExitPliableObject(QXS_PLIABLEOBJ* pliable);
