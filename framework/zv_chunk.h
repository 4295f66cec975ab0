// Chunks, the tagged records every data file is built from, and chunk lists: chunks laid
// back to back and closed by the header-only terminator "EOFC".
#pragma once

#include <cstdint>

// Tag value: the first character in the most significant byte ("EOFC" = 0x454F4643).
constexpr uint32_t ZvChunkTag(const char (&s)[5]) {
    return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 |
           uint32_t(uint8_t(s[3]));
}

constexpr uint32_t kZvChunkTagEOFC = ZvChunkTag("EOFC");
constexpr uint32_t kZvChunkHeaderBytes = 16;

// The 16-byte chunk header, as stored (little-endian).
struct ZvChunk {
    uint8_t tag[4];       // four characters in reading order
    uint32_t dataSize;    // bytes of data behind the header
    uint32_t headerSize;  // bytes from the chunk start to its data (16 for a plain chunk)
    uint16_t flags;       // for the chunk's owner
    uint16_t word;        // for the chunk's owner

    // The stored tag as a tag value.
    uint32_t Tag() const {
        return uint32_t(tag[0]) << 24 | uint32_t(tag[1]) << 16 | uint32_t(tag[2]) << 8 | uint32_t(tag[3]);
    }
    uint64_t Size() const { return uint64_t(headerSize) + dataSize; }
    uint8_t* Data() { return reinterpret_cast<uint8_t*>(this) + headerSize; }

    ZvChunk* Search(uint32_t tag, uint32_t limit);
    ZvChunk* SearchNum(uint32_t tag, int n, uint32_t limit);
};
static_assert(sizeof(ZvChunk) == 16, "the chunk header is 16 bytes");

// The first chunk with the tag, or null. `limit` bounds the walk to that many bytes from the
// list start (0: none): only chunks whose header lies wholly inside it are examined.
ZvChunk* ZvCnkSearch(void* list, uint32_t tag, uint32_t limit);
// Match number n (from 0) of the tag, or null.
ZvChunk* ZvCnkSearchNum(void* list, uint32_t tag, int n, uint32_t limit);
// Writes a terminator into the 16 bytes at `chunk`; 1, or 0 for null.
int ZvCnkWriteEOFCInfo(void* chunk);

// The byte size of the list at `list`, terminator included, when it is a well-formed list
// that ends inside `bytes`: every chunk 4-byte aligned with a header of at least 16 bytes,
// lying wholly inside, and a 16-byte terminator. 0 otherwise. Loaders check a list read from a file
// with this before they walk it.
uint32_t ZvCnkListCheck(const void* list, uint32_t bytes);

// The chunk behind `c` in its list, or null when `c` is malformed (header below 16 bytes or
// a size that would misalign the next header), so no walk can loop or stray onto a
// misaligned header.
ZvChunk* _zvChunkNext(ZvChunk* c);
inline bool _zvChunkIsEOFC(const ZvChunk* c) { return c && c->Tag() == kZvChunkTagEOFC; }
