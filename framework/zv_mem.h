// Copy, fill and byte-order helpers of the framework. Copies are safe for overlapping ranges.
#pragma once

#include <cstdint>

void ZvMemCopy(void* dst, const void* src, unsigned bytes);
// The same in 16-bit and 32-bit units; `bytes` is rounded down to a whole unit.
void ZvMemCopy16(void* dst, const void* src, unsigned bytes);
void ZvMemCopy32(void* dst, const void* src, unsigned bytes);

void ZvMemSet(void* dst, int value, unsigned bytes);      // low 8 bits of value
void ZvMemSet16(void* dst, int value, unsigned count);    // count 16-bit elements
void ZvMemSet32(void* dst, unsigned value, unsigned count);  // count 32-bit elements

inline uint16_t ZvMemSwapOrder16(uint16_t v) { return __builtin_bswap16(v); }
inline uint32_t ZvMemSwapOrder32(uint32_t v) { return __builtin_bswap32(v); }
// To the fixed big-endian order of stored data: a swap on this little-endian processor, so a
// four-character constant written in reading order ('ZVHL') compares with a tag read from memory.
inline uint16_t ZvMemUnifyValue16(uint16_t v) { return ZvMemSwapOrder16(v); }
inline uint32_t ZvMemUnifyValue32(uint32_t v) { return ZvMemSwapOrder32(v); }
