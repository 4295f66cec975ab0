// A stable radix sort of 64-bit keys on a range of their bits, for the scans' per-frame sorts:
// linear in the keys, no comparisons, and the caller's two arrays reused from frame to frame.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

// Float bits made to order as unsigned integers do (for keys that are no NaN and have one zero).
inline uint32_t RadixOrderedBits(float key) {
    uint32_t u;
    memcpy(&u, &key, sizeof u);
    return u & 0x80000000u ? ~u : u | 0x80000000u;
}

// Sorts *keys by bits [low, high) (high ≤ 64), keys equal there keeping their order; *scratch
// is the second array of the passes.
inline void RadixSortBits(std::vector<uint64_t>* keys, std::vector<uint64_t>* scratch, int low, int high) {
    constexpr int kBits = 11;
    constexpr uint64_t kMask = (uint64_t(1) << kBits) - 1;
    const size_t n = keys->size();
    if (n < 2) return;
    scratch->resize(n);
    for (int shift = low; shift < high; shift += kBits) {
        uint32_t count[kMask + 1] = {};
        const uint64_t mask = high - shift < kBits ? (uint64_t(1) << (high - shift)) - 1 : kMask;
        for (uint64_t k : *keys) ++count[(k >> shift) & mask];
        // A digit all keys share moves nothing.
        if (count[((*keys)[0] >> shift) & mask] == n) continue;
        uint32_t at = 0;
        for (uint32_t& c : count) {
            const uint32_t here = c;
            c = at;
            at += here;
        }
        uint64_t* out = scratch->data();
        for (uint64_t k : *keys) out[count[(k >> shift) & mask]++] = k;
        keys->swap(*scratch);
    }
}
