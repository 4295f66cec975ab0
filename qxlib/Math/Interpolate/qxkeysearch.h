// Segment search shared by the interpolators: a binary search for the last key whose frame
// is not greater than the frame (key 0 before the first key).
#pragma once

#include <type_traits>

#include "qxlib/internal/qxtrunc.h"

template <class K>
inline float qxsKeyFrame(const K& key) {
    return static_cast<float>(key.frame);
}

template <class K>
inline int qxsFindKey(const K* keys, int count, float frame) {
    int lo = 0, hi = count;
    if constexpr (std::is_same<decltype(K::frame), int16_t>::value) {
        // Keys with 16-bit frames compare against the frame truncated to 16 bits.
        const int f = qxsTruncInt16(frame);
        while (lo != hi && hi - lo != 1) {
            const int mid = (lo + hi) / 2;
            if (f < keys[mid].frame)
                hi = mid;
            else
                lo = mid;
        }
    } else {
        while (lo != hi && hi - lo != 1) {
            const int mid = (lo + hi) / 2;
            if (frame >= keys[mid].frame)
                lo = mid;
            else
                hi = mid;
        }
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
