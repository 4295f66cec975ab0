// Segment search shared by the interpolators: the last key whose frame is not greater than
// the frame (key 0 before the first key).
#pragma once

#include <type_traits>

#include "qxlib/internal/qxtrunc.h"

template <class K>
inline float qxsKeyFrame(const K& key) {
    return static_cast<float>(key.frame);
}

// True when the frame has reached the key. Keys with 16-bit frames compare against the frame
// truncated to 16 bits (`f16`).
template <class K>
inline bool qxsReached(const K& key, float frame, int f16) {
    if constexpr (std::is_same<decltype(K::frame), int16_t>::value)
        return !(f16 < key.frame);
    else
        return frame >= key.frame;
}

// The segment of a frame over keys in frame order: the last key the frame has reached, or
// key 0. Motions are mostly baked at a fixed rate, so the key that the frame's place between
// the first and the last key points at is tried first; the binary search runs only when that
// guess is not the one. Its steps pick their half with a select rather than a branch: the
// frames of many tracks and characters are not predictable.
template <class K>
inline int qxsFindKey(const K* keys, int count, float frame) {
    constexpr bool k16 = std::is_same<decltype(K::frame), int16_t>::value;
    const int f16 = k16 ? qxsTruncInt16(frame) : 0;
    const float at = k16 ? static_cast<float>(f16) : frame;
    if (count > 2) {
        const float first = qxsKeyFrame(keys[0]), last = qxsKeyFrame(keys[count - 1]);
        // Far-apart frames can overflow both differences: the guess is then skipped.
        const float place = (at - first) / (last - first);
        if (at > first && at < last && place >= 0.0f && place < 1.0f) {
            int g = static_cast<int>(place * static_cast<float>(count - 1));
            if (g > count - 2) g = count - 2;
            if (qxsReached(keys[g], frame, f16) && !qxsReached(keys[g + 1], frame, f16)) return g;
        }
    }
    int lo = 0, hi = count;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        const bool reached = qxsReached(keys[mid], frame, f16);
        lo = reached ? mid : lo;
        hi = reached ? hi : mid;
    }
    return lo;
}

// Finds the segment; true when key lo's value holds: past the last key, or a segment of zero
// length (two keys on one frame), which would otherwise divide by zero.
template <class K>
inline bool qxsHoldKey(const K* keys, int count, float frame, int* lo) {
    *lo = qxsFindKey(keys, count, frame);
    return *lo >= count - 1 || qxsKeyFrame(keys[*lo + 1]) == qxsKeyFrame(keys[*lo]);
}

// Segment parameter u = (frame - f0) / (f1 - f0), from the unrounded frame.
template <class K>
inline float qxsSegmentU(const K* keys, int lo, float frame) {
    const float f0 = qxsKeyFrame(keys[lo]);
    return (frame - f0) / (qxsKeyFrame(keys[lo + 1]) - f0);
}

// The common frame of every interpolator: nothing for an empty track, hold(key lo) where the
// value holds, blend(lo) inside a segment.
template <class K, class Hold, class Blend>
inline void qxsSegmentEval(const K* keys, int count, float frame, Hold hold, Blend blend) {
    if (count <= 0) return;
    int lo;
    if (qxsHoldKey(keys, count, frame, &lo))
        hold(keys[lo]);
    else
        blend(lo);
}
