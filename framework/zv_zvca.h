// The chunk archive "ZVCA": one chunk that bundles many chunks under numbered head lists
// with a table of their offsets, relocated in place so chunk n of head list i is one lookup.
//
// Layout (offsets from the archive start, U user header bytes, L head lists, N entries):
//   0 "ZVCA" header (data size, header size 16 + U, flags bit 0x100 while relocated)
//   16 user header; 16 + U: L, 0, then L pairs {array offset or 0, entry count}
//   24 + U + 8L: N entry offsets (0 = empty entry); padding; the chunks; then "EOFC".
// Relocated, every nonzero offset word holds the arena word of its target (design: 32-bit
// pointer words), so the archive must lie in the memory arena.
#pragma once

#include <cstdint>

#include "arena/zv_arena.h"
#include "framework/zv_chunk.h"
#include "framework/zv_chunk_utility.h"

constexpr uint32_t kZvChunkTagZVCA = ZvChunkTag("ZVCA");
constexpr uint16_t kZvZVCARelocated = 0x100;

struct ZvZVCAHeadList {
    ZvPtr32<ZvPtr32<ZvChunk>> array;  // offset in the file, arena word when relocated
    uint32_t count;
};
static_assert(sizeof(ZvZVCAHeadList) == 8, "head list records are two words");

// Relocates the archive in place. `bytes` is the size of the memory holding it (0: trust the
// header's size). Before changing anything it checks that the list count, every count, every
// offset array and every chunk (header plus data) lie inside the archive, in file order, and
// that the archive lies in the arena; anything else gives 0 with the bytes untouched. An
// archive already relocated is checked in its relocated form and left as it is (1). With a
// utility every non-empty entry is initialised after the relocation. The signature is that
// of a plug-in operation, so `user` is not used.
int ZvZVCA_Initialize(ZvChunk* archive, ZvChunkUtility* utility, void* user = nullptr, unsigned bytes = 0);
// Turns a relocated archive back into its file form (after clearing every entry through the
// utility); 1, also for an archive in file form; 0 for a bad archive.
int ZvZVCA_ClrAdrInfo(ZvChunk* archive, ZvChunkUtility* utility, void* user = nullptr, unsigned bytes = 0);
// Releases every non-empty entry through the utility; 1.
int ZvZVCA_Release(ZvChunk* archive, ZvChunkUtility* utility, void* user = nullptr, unsigned bytes = 0);

unsigned ZvZVCA_GetNumList(const ZvChunk* archive);
// 0 for a list number out of range.
unsigned ZvZVCA_GetNumCnkUnderList(const ZvChunk* archive, unsigned list);
unsigned ZvZVCA_GetNumCnkAll(const ZvChunk* archive);
// The chunk of entry n of list i of a relocated archive; null for an empty entry, numbers
// out of range, or an archive that is not relocated.
ZvChunk* ZvZVCA_GetCnk(const ZvChunk* archive, unsigned list, unsigned n);
int ZvZVCA_PrintCnkInformation(ZvChunk* archive);
const _t_ZvChunkPlugin* ZvZVCA_GetPluginInfo();

extern const _t_ZvChunkPlugin gZvCP;
