// The cabinet's switches through the JVS manager on the simulated board: TEST and SERVICE in
// the system switch word (pressed only in the frame it is pressed), the raw switches, nothing
// while JVS is not running, and the output byte sent with the gated servers.
#include <gtest/gtest.h>

#include "framework/zv_arcade.h"
#include "game/program/app_main.h"
#include "game/core/jvs_mgr.h"
#include "game/core/switches.h"
#include "platform/lbb/pf_sim_baseboard.h"
#include "platform/pf_device.h"
#include "platform/pf_time.h"

namespace {

class Switches : public ::testing::Test {
protected:
    void SetUp() override {
        PfSimReset();
        PfSimSetInstantSettle(true);
        board_ = PfSimBaseboardGet().Jvs().AddBoard();
        ASSERT_NE(board_, nullptr);
        bHaveJvs = 1;
        bEnableJvs = 0;
        JvsMgr_Init();
        ASSERT_EQ(JvsMgr_PowOnInit(), kZvArcadeStarted);
        JvsMgr_ReqStart();
        ASSERT_EQ(JvsMgr_CheckStart(), 1);
        ASSERT_EQ(bEnableJvs, 1);
    }
    void TearDown() override {
        JvsMgr_Finish();
        PfSimSetInstantSettle(false);
        bHaveJvs = bEnableJvs = 0;
    }
    static void Frame() {
        ZvArcadeServerExecute();
        ZvArcadeServerIdleExecute();
    }
    PfSimJvsBoard* board_ = nullptr;
};

TEST_F(Switches, TestIsInBothWordsAndPressedOnlyInItsFrame) {
    Frame();
    EXPECT_EQ(GetSwSysOn(), 0);
    board_->SetSystemSwitch(kJvsSwTest);
    Frame();
    EXPECT_EQ(GetSwSysOn() & kSwSysTest, 0x80);
    EXPECT_EQ(GetSwSysPress() & kSwSysTest, 0x80);
    Frame();
    EXPECT_EQ(GetSwSysOn() & kSwSysTest, 0x80);
    EXPECT_EQ(GetSwSysPress(), 0);
    board_->SetSystemSwitch(0);
    board_->SetSwitch(0, 0, kJvsSwService | kJvsSwStart);
    Frame();
    EXPECT_EQ(GetSwSysPress(), 0x10000);
    RawSwitchType raw;
    ASSERT_EQ(GetRawSwitch(raw), 1);
    EXPECT_EQ(raw.service, 1);
    EXPECT_EQ(raw.test, 0);
    EXPECT_EQ(raw.start[0], 1);
    EXPECT_EQ(raw.start[1], 0);
    // Without JVS running nothing is read.
    bEnableJvs = 0;
    EXPECT_EQ(GetSwSysOn(), 0);
    EXPECT_EQ(GetRawSwitch(raw), 0);
    unsigned short accel[2] = {7, 7};
    GetRawGunAccel(accel, 2);
    EXPECT_EQ(accel[0], 7);
}

TEST_F(Switches, TheOutputByteGoesToTheBoard) {
    OutputPlStartLamp(1, 1);
    OutputPlGunVibrator(0, 1);
    EXPECT_EQ(JvsMgr_GetGeneralOutput1(), 0x98);
    JvsMgr_ExecServer();
    Frame();
    Frame();
    uint8_t out[4] = {};
    ASSERT_GE(board_->OutputBytes(out, 4), 1);
    EXPECT_EQ(out[0], 0x98);
    EXPECT_GE(board_->outputWrites, 1);
}

}  // namespace
