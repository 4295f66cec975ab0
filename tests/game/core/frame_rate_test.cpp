// The frame pacer against a clock the test moves: whole ticks, the carried fraction, the
// maximum, and limits changed at a frame's end; the pause manager's countdown.
#include <gtest/gtest.h>

#include "framework/zv_timer.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"

namespace {

// The clock: `now` moves by a small step at each reading, as a busy wait sees time pass.
uint64_t s_now = 0;
uint64_t s_step = 0;
uint64_t TestClock() { return s_now += s_step; }

uint64_t Us(uint64_t us) { return ZvTimerSystemMicroToCount(us); }

class FrameRate : public ::testing::Test {
protected:
    void SetUp() override {
        ZvTimerSystemInitialize(nullptr);
        s_now = Us(1000000);
        s_step = Us(10);
        FrameRateMgr_SetClock(TestClock);
        const tagFRAMERATE_CONFIG game = {0, 1, 5, 20, 5};
        FrameRateMgr_Init(&game);
    }
    void TearDown() override {
        FrameRateMgr_Finish();
        FrameRateMgr_SetClock(nullptr);
    }
    // A frame whose work took `us` before the pacer runs.
    float FrameOf(uint64_t us) {
        s_now += Us(us);
        FrameRateMgr_ExecServer();
        return FrameRateMgr_GetDiffByVcntf();
    }
};

TEST_F(FrameRate, SeventeenMillisecondsIsOneStepWithTheRestCarried) {
    const uint64_t start = pFrameRateMgr->m_currentEnd;
    EXPECT_EQ(FrameOf(17000), 1.0f);
    const uint64_t tick = pFrameRateMgr->m_tickLength;
    EXPECT_EQ(tick, uint32_t(Us(3333)));
    EXPECT_EQ(pFrameRateMgr->m_currentEnd, start + 5 * tick);
    // About 0.3 ms of the frame count towards the next one.
    const double carriedUs = double(ZvTimerSystemCountToMicro(s_now - pFrameRateMgr->m_currentEnd));
    EXPECT_NEAR(carriedUs, 17000.0 - 5 * 3333.0, 30.0);
    EXPECT_EQ(pFrameRateMgr->m_integerStep, 1u);
}

TEST_F(FrameRate, StepsFollowTheTicksUpToTheMaximum) {
    struct Case {
        uint64_t workUs;
        float step;
    };
    // A short frame waits for its fifth tick; 7 ticks are 1.4; 100 ms are 30 ticks, counted 4.0.
    for (const Case c : {Case{1000, 1.0f}, Case{23400, 1.4f}, Case{100000, 4.0f}, Case{16700, 1.0f}}) {
        const uint64_t before = pFrameRateMgr->m_currentEnd;
        EXPECT_FLOAT_EQ(FrameOf(c.workUs), c.step) << c.workUs;
        if (c.workUs == 100000) {
            // The time beyond the maximum is dropped: the next frame starts from now.
            EXPECT_EQ(pFrameRateMgr->m_currentEnd, s_now);
            EXPECT_EQ(pFrameRateMgr->m_rawTicks, 30u);
        } else {
            EXPECT_EQ((pFrameRateMgr->m_currentEnd - before) % pFrameRateMgr->m_tickLength, 0u);
        }
    }
}

TEST_F(FrameRate, ChangedLimitsApplyFromTheNextFrame) {
    FrameRateMgr_ChangeFrameRate(5, 5);
    EXPECT_FLOAT_EQ(FrameOf(100000), 4.0f);  // the change takes effect at this frame's end
    for (uint64_t us : {100000u, 40000u, 1000u}) EXPECT_FLOAT_EQ(FrameOf(us), 1.0f) << us;
    FrameRateMgr_ChangeFrameRate(10, 20);
    FrameOf(1000);
    const uint64_t before = pFrameRateMgr->m_currentEnd;
    EXPECT_FLOAT_EQ(FrameOf(1000), 2.0f);
    EXPECT_GE(ZvTimerSystemCountToMicro(pFrameRateMgr->m_currentEnd - before), 33329u);
    EXPECT_FLOAT_EQ(FrameOf(50000), 3.0f);
    EXPECT_FLOAT_EQ(FrameOf(90000), 4.0f);
}

// The fixed frame clock: every frame counts exactly the minimum, whatever the limits, and its
// time moves by those ticks only.
TEST(FrameRateTickClock, EveryFrameCountsTheMinimumTicks) {
    ZvTimerSystemInitialize(nullptr);
    FrameRateMgr_SetClock(FrameRateMgr_TickClock);
    const tagFRAMERATE_CONFIG game = {0, 1, 5, 20, 5};
    FrameRateMgr_Init(&game);
    const uint64_t tick = pFrameRateMgr->m_tickLength;
    struct Limits {
        unsigned minimum, maximum;
        float step;
    };
    for (const Limits l : {Limits{5, 20, 1.0f}, Limits{5, 5, 1.0f}, Limits{10, 20, 2.0f}}) {
        FrameRateMgr_ChangeFrameRate(l.minimum, l.maximum);
        FrameRateMgr_ExecServer();  // the change takes effect at this frame's end
        for (int frame = 0; frame < 3; ++frame) {
            const uint64_t before = pFrameRateMgr->m_currentEnd;
            FrameRateMgr_ExecServer();
            EXPECT_EQ(FrameRateMgr_GetDiffByVcntf(), l.step) << l.minimum << "/" << l.maximum;
            EXPECT_EQ(pFrameRateMgr->m_currentEnd - before, l.minimum * tick) << l.minimum << "/" << l.maximum;
            EXPECT_EQ(FrameRateMgr_TickClockNow(), pFrameRateMgr->m_currentEnd);
        }
    }
    FrameRateMgr_Finish();
    FrameRateMgr_SetClock(nullptr);
}

TEST(PauseManager, NothingRaisesALevelAndTheCountdownStopsAtZero) {
    CPauseMgr p;
    EXPECT_EQ(p.m_countdown, 2);
    for (int i = 0; i < 4; ++i) p.Main();
    EXPECT_EQ(p.m_countdown, 0);
    EXPECT_FALSE(p.IsPause());
    // A toggle request pushes level 3; the next one pops it.
    p.m_toggleRequest = 1;
    p.Main();
    EXPECT_EQ(p.Level(), 3u);
    p.m_toggleRequest = 1;
    p.Main();
    EXPECT_FALSE(p.IsPause());
}

}  // namespace
