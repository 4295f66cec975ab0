// Texture lists (materials name textures by index into the current list), binding a list
// entry or a texture info to a texture unit, the fixed material of debug drawing, and the
// colours of the debug draw modes.
#pragma once

#include <cstdint>

#include "arena/zv_arena.h"
#include "qxlib/qxobject.h"

struct QXS_TEXINFO {
    uint32_t texture;  // GL texture name
    uint32_t user0;
    uint32_t user1;
    uint32_t reserved;
};
static_assert(sizeof(QXS_TEXINFO) == 16, "texture info");

struct QXS_TEXLIST {
    int32_t count;
    ZvPtr32<QXS_TEXINFO> entries;
};
static_assert(sizeof(QXS_TEXLIST) == 8, "texture list");

extern QXS_TEXLIST* qxgCurrentTextureList;  // none at start

inline int qxEstimateTexlistSize(int n) { return 16 * n + 8; }
// The list is the buffer (arena memory of qxEstimateTexlistSize(n) bytes): count n, entries
// cleared and following the two words.
void qxSetUpTexlist(QXS_TEXLIST** list, int n, void* buffer);
int qxSetTextureList(QXS_TEXLIST* list);
int qxGetTextureList(QXS_TEXLIST** list);  // -1 when the out is none or no list is current
// index >= 0: the list becomes current and its entry is bound to the unit (an index past the
// list binds no texture); index < 0: only selects the unit.
int qxSetTexture(int unit, QXS_TEXLIST* list, int index);
int qxSetTextureNum(int unit, int index);
int qxSetTexInfo(int unit, const QXS_TEXINFO* info);
// Makes the unit active; false (and nothing done) for a unit the GL implementation lacks.
bool qxSelectTextureUnit(int unit);

void qxPutFixedMaterialGL();
void qxPutDisableTexturesGL();

void qxSetDivColor(float r, float g, float b, float a);
void qxSetDivColorRandom(uint32_t seed);
void qxPutColorStrip(int strip, int meshSet, int subObject);
void qxPutColorMeshset(int meshSet, int subObject);
void qxPutColorMaterial(int material);
void qxPutColorNWeight(const QXS_VERTEXLIST* vertexList);
void qxPutColorNTexture(int count);
