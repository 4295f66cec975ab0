// JVS start at power-on: the server's second start step, with its two bus resets of a second,
// runs beside the power-on frames; the start check waits for it, and a stop waits too.
#include <gtest/gtest.h>

#include "board/am_jvs.h"
#include "framework/zv_arcade.h"
#include "game/core/jvs_mgr.h"
#include "game/program/app_main.h"
#include "platform/lbb/pf_sim_baseboard.h"
#include "platform/pf_sim.h"
#include "platform/pf_time.h"

namespace {

class JvsStart : public ::testing::Test {
protected:
    void SetUp() override {
        PfSimReset();
        ASSERT_NE(PfSimBaseboardGet().Jvs().AddBoard(), nullptr);
        bHaveJvs = 1;
        bEnableJvs = 0;
        JvsMgr_Init();
        ASSERT_EQ(JvsMgr_PowOnInit(), kZvArcadeStarted);
    }
    void TearDown() override {
        JvsMgr_Finish();
        PfSimSetInstantSettle(false);
        bHaveJvs = bEnableJvs = 0;
    }
};

TEST_F(JvsStart, TheResetsSettleBesideTheFramesAndTheCheckWaitsForThem) {
    const int64_t t0 = PfMonotonicUs();
    JvsMgr_ReqStart();
    EXPECT_LT(PfMonotonicUs() - t0, kJvsResetSettleUs / 2) << "the request does not wait for the bus";
    EXPECT_NE(ZvArcadeServerGetStatus(), kZvArcadeInitialized);
    EXPECT_EQ(bEnableJvs, 0);
    ASSERT_EQ(JvsMgr_CheckStart(), 1);
    EXPECT_GE(PfMonotonicUs() - t0, 2 * kJvsResetSettleUs) << "both resets took the board's settle time";
    EXPECT_EQ(bEnableJvs, 1);
    EXPECT_EQ(ZvArcadeServerGetStatus(), kZvArcadeInitialized);
    EXPECT_EQ(CJvsMgr::GetArcadeContext(0)->nodeCount, 1);
}

TEST_F(JvsStart, AStopDuringTheStartWaitsForIt) {
    PfSimSetInstantSettle(true);
    JvsMgr_ReqStart();
    JvsMgr_ReqStart();  // asked again while under way: one start
    JvsMgr_Finish();
    EXPECT_EQ(ZvArcadeServerGetStatus(), kZvArcadeNotStarted);
    JvsMgr_Init();
    ASSERT_EQ(JvsMgr_PowOnInit(), kZvArcadeStarted);
    JvsMgr_ReqStart();
    EXPECT_EQ(JvsMgr_CheckStart(), 1) << "and the next start runs afresh";
}

}  // namespace
