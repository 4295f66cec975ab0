// POF0 streams: where the pointer words of a block loaded as one piece lie. A stream is a
// little-endian length word (counting itself) and codes of 1, 2 or 4 bytes, each advancing a
// position by a number of words; the word at each position holds an offset from the block's
// start until relocated. The block lies in the arena: relocation adds its arena word.
#pragma once

#include <cstdint>

#include "scene/kernel/ryk_base.h"
#include "scene/kernel/ryk_types.h"

// 1 when every listed word was relocated (or unrelocated); 0, with the block untouched, for a
// null argument, a block outside the arena, or a stream that runs past its length or names a
// word outside the block, one word twice, or (relocating) a word whose offset lies outside
// the block, or (clearing) one that does not point into it.
int RykPOF0_ManualInitialize(void* block, unsigned blockSize, const void* stream, unsigned streamSize);
int RykPOF0_ManualClrAdrInfo(void* block, unsigned blockSize, const void* stream, unsigned streamSize);

// Stricter rules for relocating data that comes from outside (effect data).
constexpr unsigned kRykPof0KeepNull = 0x1;     // a listed word holding 0 stays 0: no target
constexpr unsigned kRykPof0StrictCodes = 0x2;  // a non-zero byte with top bits 00 is refused, not an end
constexpr unsigned kRykPof0TargetAtEnd = 0x4;  // a target may be the block's end (an empty last list)
struct RykPof0Rules {
    unsigned options;
    // Listed words must lie at or after `firstWord` and outside [fixedFrom, fixedTo): the
    // block's own header and the stream itself must not move while they are being read.
    unsigned firstWord;
    unsigned fixedFrom, fixedTo;
};
// Relocation as RykPOF0_ManualInitialize under those rules (the same checks besides).
int RykPOF0_ManualInitializeEx(void* block, unsigned blockSize, const void* stream, unsigned streamSize,
                               const RykPof0Rules& rules);

struct _rykChunkAddressNode {
    _rykChunkAddressNode* next;
    uint32_t* address;  // of a pointer word
    uint32_t distance;  // in words, from the previous position
    uint32_t kind;      // 1, 2 or 3: a 1-, 2- or 4-byte code
};

// The encoder: collects the positions of a block's pointer words and writes the stream.
class RyChunkAddress : public RykBase {
public:
    explicit RyChunkAddress(RyChunk* base);
    ~RyChunkAddress() override;

    // 1 registered (or a null address, nothing to register); 0 when not valid, already
    // registered, not on a word boundary from the base, below the base, or out of memory.
    int AttachOffsetAddress(unsigned* address);
    // The word at base + offset: null stays unregistered (1); otherwise registered and, when
    // new, turned from an address into an offset.
    int AttachOffsetAddressEx(unsigned offset);
    // The stream length L, or 0 when not valid.
    unsigned GetSRyke();
    // Clears L bytes at out and writes the stream: 1, or 0 when not valid or empty.
    int Out(unsigned* out);

    int m_valid;
    uint8_t* m_pBase;
    unsigned m_size;
    _rykChunkAddressNode* m_pList;  // ascending addresses

private:
    void Build();
};
