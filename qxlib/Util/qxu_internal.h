// Pieces shared by the utility layer's sources: the bounds of a relocated data block and the
// check of the records the set-up functions hand out.
#pragma once

#include <cstddef>
#include <cstdint>

// A relocated data block: every pointer a record holds must lead inside it.
struct QxuBlock {
    const uint8_t* base;
    uint32_t size;

    // [p, p + bytes) inside the block, p aligned to `align` (a power of two); null is outside.
    bool In(const void* p, uint64_t bytes, uint32_t align = 4) const {
        const uint8_t* q = static_cast<const uint8_t*>(p);
        if (!q || q < base || (reinterpret_cast<uintptr_t>(q) & (align - 1)) != 0) return false;
        const uint64_t off = static_cast<uint64_t>(q - base);
        return off <= size && bytes <= size - off;
    }
    // count records of T (count >= 0); no records need no pointer.
    template <class T>
    bool Array(const T* p, int64_t count, uint32_t align = 4) const {
        if (count < 0) return false;
        return count == 0 || In(p, static_cast<uint64_t>(count) * sizeof(T), align);
    }
    template <class T>
    bool Record(const T* p) const { return In(p, sizeof(T)); }
    template <class T>
    bool OptionalRecord(const T* p) const { return !p || In(p, sizeof(T)); }
    // A zero-terminated string wholly inside the block.
    bool String(const char* s) const;
};

// Checks the main record of a sub-chunk with this tag and everything it leads to. Tags the
// set-up functions do not hand out pass.
bool qxuValidateRecord(const QxuBlock& block, uint32_t tag, const void* record);
// Bytes a main record of this tag needs at its offset (0: the tag has no record to read).
uint32_t qxuMainRecordBytes(uint32_t tag);

// path followed by name into out (kQxuPathBytes); false when they do not fit together.
bool qxuJoinPath(char* out, const char* path, const char* name);
// Stores path (NUL included) in a path store; false, and the store unchanged, when too long.
bool qxuStorePath(char* store, const char* path);
