// Timer channels: the fixed tick rate, conversions with their downward rounding, invalid and
// uninitialised channels, and real elapsed time.
#include <gtest/gtest.h>

#include <time.h>

#include "framework/zv_timer.h"
#include "tests/framework/output_capture.h"

namespace {

// Checks the timer channels against one known rate, 2992610000 ticks a second. The fixture
// initialises both the plain timer and the system timer before each test. The conversion functions
// read the rate from a global table indexed by channel, so a test that alters the table must put
// it back. Elapsed time is taken as the difference of two counts and then converted.
class Timer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(ZvTimerInitialize(nullptr), 1);
        ASSERT_EQ(ZvTimerSystemInitialize(nullptr), 1);
    }
};

TEST_F(Timer, ConversionsAtTheFixedRate) {
    // One microsecond is 2992.61 ticks, so 2992 ticks still give 0 and 2993 give 1. The other way,
    // 3333 microseconds are 9974369.13 ticks, cut to 9974369.
    struct Case {
        uint64_t (*convert)(unsigned char, uint64_t);
        uint64_t in, out;
    } cases[] = {
        {ZvTimerMicroToCount, 1000000, 2992610000ull},
        {ZvTimerMilliToCount, 1, 2992610},
        {ZvTimerCountToMilli, 2992610, 1},
        {ZvTimerCountToMicro, 2992, 0},  // rounding is always downward
        {ZvTimerCountToMicro, 2993, 1},
        {ZvTimerCountToMicro, 2992610000ull, 1000000},
        {ZvTimerMicroToCount, 3333, 9974369},
    };
    for (unsigned char ch : {0, 1})
        for (const auto& c : cases) EXPECT_EQ(c.convert(ch, c.in), c.out) << int(ch) << " " << c.in;
    EXPECT_EQ(ZvTimerGetFrequency(), kZvTimerFrequency);
    EXPECT_EQ(ZvTimerSystemGetFrequency(), kZvTimerFrequency);
    EXPECT_EQ(ZvTimerMicroToCount(1000000), 2992610000ull);
    EXPECT_EQ(ZvTimerSystemCountToMilli(2992610), 1u);
}

TEST_F(Timer, ChannelTwoGivesNeutralValues) {
    OutputCapture out;
    EXPECT_EQ(ZvTimerGetCount(2), 0u);
    EXPECT_EQ(ZvTimerGetFrequency(2), 1u);
    EXPECT_EQ(ZvTimerInitialize(2, nullptr), 0);
    ZvTimerReset(2);
    // Only Clear reports the bad channel; the calls before it must stay silent.
    EXPECT_EQ(out.Take(), "");
    ZvTimerClear(2);
    EXPECT_EQ(out.Take(), "00000000/invalid ch\n");
    // Conversions do not check the channel; a missing one converts to 0 instead of reading
    // past the tables.
    EXPECT_EQ(ZvTimerCountToMicro(2, 1000), 0u);
    EXPECT_EQ(ZvTimerMicroToCount(200, 1000), 0u);
}

TEST_F(Timer, UninitialisedChannelConvertsToZero) {
    // The table is shared by the whole process. EXPECT carries on after a failure, so the restore
    // below still runs.
    const uint64_t saved = g_high_resolution_frequency[0];
    g_high_resolution_frequency[0] = 0;
    EXPECT_EQ(ZvTimerCountToMicro(12345), 0u);
    EXPECT_EQ(ZvTimerCountToMilli(12345), 0u);
    EXPECT_EQ(ZvTimerMicroToCount(12345), 0u);
    g_high_resolution_frequency[0] = saved;
}

TEST_F(Timer, ResetCountsTheRawStamp) {
    // After Reset the count has no offset, so it must fall between two raw stamps taken around it.
    ZvTimerReset(0);
    const uint64_t before = ZvTimerGetTimeStamp();
    const uint64_t count = ZvTimerGetCount();
    const uint64_t after = ZvTimerGetTimeStamp();
    EXPECT_LE(before, count);
    EXPECT_LE(count, after);
    ZvTimerClear();
    EXPECT_LT(ZvTimerGetCount(), ZvTimerMilliToCount(1000)) << "clear restarts from now";
}

TEST(TimerDiff, WrapsModulo64Bits) {
    // The result is the second argument minus the first: 3 - 5 wraps to 2^64 - 2.
    EXPECT_EQ(ZvTimerDiffCount(5, 3), 0xFFFFFFFFFFFFFFFEull);
    EXPECT_EQ(ZvTimerDiffCount(3, 5), 2u);
}

TEST_F(Timer, TenMillisecondSleepReadsInRealTime) {
    ZvTimerClear();
    const uint64_t start = ZvTimerGetCount();
    timespec ts = {0, 10 * 1000 * 1000};
    // An interrupted nanosleep writes the time left into ts, so the loop sleeps just the
    // remainder.
    while (nanosleep(&ts, &ts) != 0) {
    }
    const uint64_t ticks = ZvTimerDiffCount(start, ZvTimerGetCount());
    // 10 ms x 2992610 ticks per millisecond.
    EXPECT_GE(ticks, 29926100u);
    EXPECT_LT(ticks, 29926100u * 5) << "a loaded machine may oversleep, never by this much";
    const uint64_t us = ZvTimerCountToMicro(ticks);
    EXPECT_GE(us, 10000u);
    EXPECT_LT(us, 50000u);
}

}  // namespace
