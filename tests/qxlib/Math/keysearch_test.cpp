// The segment search: whatever shortcut it takes, it finds the key a plain binary search over
// keys in frame order finds, for evenly and unevenly spaced keys, keys on one frame, 16-bit
// frames, and frames before, between, on and past the keys.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "qxlib/Math/Interpolate/qxinterpolate.h"
#include "qxlib/Math/Interpolate/qxkeysearch.h"

namespace {

// The search as the motion data's readers define it.
template <class K>
int BinarySearch(const std::vector<K>& keys, float frame) {
    // The answer stays in [lo, hi): lo is 0 or a reached key, hi is the size or a key not reached.
    // The loop ends at one candidate, so a frame before the keys gives 0, and lo == hi stops it
    // for an empty list.
    int lo = 0, hi = static_cast<int>(keys.size());
    while (lo != hi && hi - lo != 1) {
        const int mid = (lo + hi) / 2;
        if (qxsReached(keys[mid], frame, qxsTruncInt16(frame)))
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

struct Spacing {
    const char* what;
    int count;
    float (*frameOf)(int k, std::mt19937& rng);
};
const Spacing kSpacings[] = {
    {"one key a frame", 40, [](int k, std::mt19937&) { return float(k); }},
    {"every third frame from 7", 25, [](int k, std::mt19937&) { return 7.0f + 3.0f * k; }},
    {"fractional steps", 33, [](int k, std::mt19937&) { return 0.1f * k; }},
    {"uneven steps", 30, [](int k, std::mt19937& r) { return float(k * k) + float(r() % 3); }},
    {"keys sharing frames", 20, [](int k, std::mt19937&) { return float(k / 3); }},
    {"two keys", 2, [](int k, std::mt19937&) { return float(5 * k); }},
    {"one key", 1, [](int, std::mt19937&) { return 4.0f; }},
    {"negative frames", 16, [](int k, std::mt19937&) { return -20.0f + 2.5f * k; }},
};

template <class K>
void CheckAgainstBinary(const Spacing& s, std::mt19937& rng, bool sixteen) {
    std::vector<K> keys(static_cast<size_t>(s.count));
    float prev = -std::numeric_limits<float>::infinity();
    for (int k = 0; k < s.count; ++k) {
        float f = s.frameOf(k, rng);
        // The uneven spacing can step back: k = 0 may draw 2 and k = 1 may draw 1. Both searches
        // need ascending frames, so the later key is raised to 2.
        if (f < prev) f = prev;  // keys stay in frame order
        prev = f;
        // Whole-number frames drop the fraction, so the 0.1 steps put ten keys, 0.0 to 0.9, on
        // frame 0. The cut never reverses the order.
        keys[static_cast<size_t>(k)].frame = static_cast<decltype(K::frame)>(f);
    }
    const float lo = qxsKeyFrame(keys.front()) - 3.0f, hi = qxsKeyFrame(keys.back()) + 3.0f;
    std::vector<float> frames = {lo, hi, qxsKeyFrame(keys.front()), qxsKeyFrame(keys.back()), std::nanf(""),
                                 std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (const K& k : keys) {
        // A key's own frame and the nearest floats on either side are where an index off by one
        // would show.
        frames.push_back(qxsKeyFrame(k));
        frames.push_back(std::nextafter(qxsKeyFrame(k), -1e30f));
        frames.push_back(std::nextafter(qxsKeyFrame(k), 1e30f));
    }
    std::uniform_real_distribution<float> any(lo, hi);
    for (int i = 0; i < 500; ++i) frames.push_back(any(rng));
    // A failed ASSERT leaves this function but not the test, so the remaining spacings still run.
    for (float f : frames)
        ASSERT_EQ(qxsFindKey(keys.data(), s.count, f), BinarySearch(keys, f))
            << s.what << (sixteen ? " (16-bit frames)" : "") << " at frame " << f;
}

TEST(QxKeySearch, FindsWhatABinarySearchFinds) {
    // The fixed seed makes the generator's sequence the same on every run.
    std::mt19937 rng(5);
    for (const Spacing& s : kSpacings) {
        CheckAgainstBinary<QXS_KEY_F3>(s, rng, false);
        CheckAgainstBinary<QXS_KEY_A16_3>(s, rng, true);
    }
}

TEST(QxKeySearch, FramesFarApartStayInRange) {
    // The span of 6e38 is beyond the largest float, about 3.4e38, so a subtraction of the end
    // frames overflows to infinity. An index estimated from that span must still land on a key.
    const QXS_KEY_F1 keys[3] = {{-3e38f, 0}, {0.0f, 1}, {3e38f, 2}};
    for (float f : {-1e38f, 1e38f, 2.9e38f, 0.0f})
        EXPECT_EQ(qxsFindKey(keys, 3, f), f < 0.0f ? 0 : (f < 3e38f ? 1 : 2)) << f;
}

}  // namespace
