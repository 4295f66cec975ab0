// Laying records one after another into a caller buffer. Every derived form of an object
// (copies, bound copies, pliable, morph and material-motion working copies) is sized by the
// same walk that builds it: with no buffer the cursor only counts, so the size query and the
// build can never disagree.
#pragma once

#include <cstdint>
#include <cstring>

struct QxsLayout {
    uint8_t* base;   // null: only count
    uint32_t size;   // bytes laid so far, a multiple of 4

    explicit QxsLayout(void* destination) : base(static_cast<uint8_t*>(destination)), size(0) {}

    bool writing() const { return base != nullptr; }

    // Room for `bytes` at the next 4-byte boundary, or null when only counting.
    template <class T = uint8_t>
    T* Take(uint32_t bytes) {
        T* p = base ? reinterpret_cast<T*>(base + size) : nullptr;
        size += (bytes + 3u) & ~3u;
        return p;
    }

    // Takes room and copies `bytes` from src into it (nothing is read when only counting; a
    // missing source gives zeros).
    template <class T>
    T* Copy(const T* src, uint32_t bytes) {
        T* p = Take<T>(bytes);
        if (p && bytes) {
            if (src) std::memcpy(p, src, bytes);
            else std::memset(p, 0, bytes);
        }
        return p;
    }
    template <class T>
    T* Copy(const T* src) { return Copy(src, sizeof(T)); }
};
