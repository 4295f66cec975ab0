// Arena arrays for the graphics-library benchmarks: the library reads only arena memory through
// its pointer words, and zeroed records are a clean start for hand-built data.
#pragma once

#include <cstring>

#include "arena/zv_arena.h"
#include "qxlib/Node/qxmotion.h"

template <class T>
T* QxBenchArray(int n) {
    T* p = static_cast<T*>(ZvArenaAlloc(sizeof(T) * n, 16));
    std::memset(p, 0, sizeof(T) * n);
    return p;
}

// A repeating track over keys at frames 0 to count - 1, active and playing over all of them.
inline void QxBenchTrack(QXS_SUBMOTION* sub, uint32_t flags, uint32_t kind, int target, void* keys, int count) {
    *sub = {};
    sub->flags = flags;
    sub->interp = kind | kQxPlayRepeat;
    sub->target = target;
    sub->activeLast = sub->playEnd = static_cast<float>(count - 1);
    sub->keyCount = count;
    sub->keys = keys;
}
