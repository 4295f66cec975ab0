// ZvMem copies and fills. memmove gives the forward/backward choice for overlaps; copying in
// whole units leaves the same bytes as unit-by-unit copying would.
#include "framework/zv_mem.h"

#include <cstring>

void ZvMemCopy(void* dst, const void* src, unsigned bytes) {
    if (dst != src && bytes) memmove(dst, src, bytes);
}

void ZvMemCopy16(void* dst, const void* src, unsigned bytes) { ZvMemCopy(dst, src, bytes & ~1u); }

void ZvMemCopy32(void* dst, const void* src, unsigned bytes) { ZvMemCopy(dst, src, bytes & ~3u); }

void ZvMemSet(void* dst, int value, unsigned bytes) {
    if (bytes) memset(dst, value & 0xFF, bytes);
}

void ZvMemSet16(void* dst, int value, unsigned count) {
    const uint16_t v = static_cast<uint16_t>(value);
    uint8_t* d = static_cast<uint8_t*>(dst);
    for (unsigned i = 0; i < count; ++i) memcpy(d + i * 2ull, &v, 2);
}

void ZvMemSet32(void* dst, unsigned value, unsigned count) {
    const uint32_t v = value;
    uint8_t* d = static_cast<uint8_t*>(dst);
    for (unsigned i = 0; i < count; ++i) memcpy(d + i * 4ull, &v, 4);
}
