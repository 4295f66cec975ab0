// Baseboard command library over the simulated baseboard: interface choice, commands and
// acknowledges on both interfaces, bounded waits, SRAM copies.
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "board/bc_cmd.h"
#include "board/bc_lib.h"
#include "platform/pf_device.h"
#include "platform/pf_state.h"
#include "tests/board/board_fixture.h"
#include "tests/support/test_env.h"

namespace {

using BcLib = BoardTest;

struct VersionCase {
    // In order: major number, minor number, letter and a last number that does not appear in the
    // text. The minor number is printed in hex, so 0x14 reads as "14".
    uint8_t v[4];
    int useNew;
    const char* text;
};
// The new interface starts at 0.15. The 1.00 row shows that the major number counts first, since
// its minor number alone is below 0x15, and an unreported version selects the old interface.
const VersionCase kVersionCases[] = {
    {{0x00, 0x14, 'b', 3}, 0, "0.14b"},
    {{0x00, 0x00, 0, 0}, 0, nullptr},  // no version reported
    {{0x00, 0x15, 'a', 1}, 1, "0.15a"},
    {{0x01, 0x00, 'A', 7}, 1, "1.00A"},
};

TEST_F(BcLib, InterfaceFollowsTheDriverVersion) {
    for (const auto& c : kVersionCases) {
        PfSimReset();
        // The version must be set before bcLibInit, which chooses the interface for as long as the
        // library is open.
        Bb().SetDriverVersion(c.v[0], c.v[1], c.v[2], c.v[3]);
        ASSERT_EQ(bcLibInit(), 1);
        EXPECT_EQ(bcIsUse015ioctl(), c.useNew) << int(c.v[1]);
        if (c.text) {
            EXPECT_STREQ(bcGetVersionString(), c.text);
        }
        // Either interface carries a command and its acknowledge.
        int state = 0;
        EXPECT_EQ(bcCmdJvsSense(&state), 1);
        EXPECT_EQ(state, 2);
        bcLibExit();
    }
}

TEST_F(BcLib, OpenFailuresLeaveTheLibraryClosed) {
    PfDevSetMode("/dev/lbb", kPfDevNone);
    EXPECT_EQ(bcLibInit(), 0);
    EXPECT_EQ(g_fdBb, -1);
    PfDevSetMode("/dev/lbb", kPfDevSim);
    // Here the device opens but refuses to start, and the library has to close again instead of
    // staying half open.
    Bb().SetStartFailure(true);
    EXPECT_EQ(bcLibInit(), 0);
    EXPECT_EQ(bcLibIsOpen(), 0);
    Bb().SetStartFailure(false);
    // Neither failure may leave anything behind that blocks a normal start.
    EXPECT_EQ(bcLibInit(), 1);
}

TEST_F(BcLib, WaitOnTicketMinusOneDoesNotTouchTheDriver) {
    ASSERT_EQ(bcLibInit(), 1);
    uint64_t before = Bb().IoctlCount();
    EXPECT_EQ(bcWaitAck(-1, nullptr, 0), -11);
    // An unchanged count proves that the invalid ticket is turned away before any driver call. The
    // result is the same -11 that an expired wait gives.
    EXPECT_EQ(Bb().IoctlCount(), before);
}

TEST_F(BcLib, PollOnceReportsNotYetThenTheWaitCollects) {
    for (int ver : {0x14, 0x15}) {
        PfSimReset();
        Bb().SetDriverVersion(0, static_cast<uint8_t>(ver), 'a', 0);
        ASSERT_EQ(bcLibInit(), 1);
        Bb().SetAckDelayUs(50000);
        int t = bcCmdJvsSenseReq();
        ASSERT_GE(t, 0);
        uint32_t w = 0;
        // The acknowledge takes 50 ms, so a single poll finds nothing. It must leave the ticket
        // valid, because the next call waits on the same one and collects the word.
        EXPECT_EQ(bcWaitAck(t, &w, kBcAckPollOnce | 1), 0) << ver;
        EXPECT_EQ(bcWaitAck(t, &w, 1), 1) << ver;
        EXPECT_EQ(w, 2u);
        bcLibExit();
    }
}

TEST_F(BcLib, AFirmwareThatNeverAnswersEndsTheWaitWithinItsBound) {
    for (int ver : {0x14, 0x15}) {
        PfSimReset();
        Bb().SetDriverVersion(0, static_cast<uint8_t>(ver), 'a', 0);
        ASSERT_EQ(bcLibInit(), 1);
        Bb().SetNeverAnswer(true);
        int64_t t0 = PfMonotonicUs();
        int state = -5;
        EXPECT_EQ(bcCmdJvsSense(&state), -11) << ver;
        int64_t took = PfMonotonicUs() - t0;
        EXPECT_GE(took, kBcAckWaitUs);
        // The upper limit is generous to allow for a busy machine; the point is that the wait ends
        // at all.
        EXPECT_LT(took, 3 * kBcAckWaitUs);
        // On a timeout the caller's variable keeps its value.
        EXPECT_EQ(state, -5);
        bcLibExit();
    }
}

TEST_F(BcLib, OldInterfaceSlotsAndTickets) {
    Bb().SetDriverVersion(0, 0x14, 'a', 0);
    ASSERT_EQ(bcLibInit(), 1);
    // Ticket 128 lies outside the slots, while 5 is a possible slot without a command in it; both
    // are refused alike.
    EXPECT_EQ(bcWaitAck(128, nullptr, 0), -22);
    EXPECT_EQ(bcWaitAck(5, nullptr, 0), -22);  // nothing sent on that slot
    // Codes with bits 12-15 set use the upper slot range.
    const uint32_t high[8] = {0x1234};
    int t = bcSendBaseCommand(high);
    // Bit 12 of 0x1234 is set, so the ticket comes from the range that starts at 64. Ordinary
    // commands such as the sense request stay below it.
    EXPECT_GE(t, 64);
    EXPECT_EQ(bcWaitAck(t, nullptr, 0), -1) << "the firmware refuses an unknown code";
    EXPECT_LT(bcCmdJvsSenseReq(), 64);
    int sense = bcCmdJvsSenseReq();
    // The delay applies to commands sent from now on. sense was sent before it and is already
    // answered, while late is still pending.
    Bb().SetAckDelayUs(30000);
    int late = bcCmdJvsSenseReq();
    EXPECT_EQ(bcCmdGetWait(late), 0);
    EXPECT_EQ(bcCmdGetWait(sense), 1);
    // Collecting an acknowledge frees its slot, so a ticket can be used once.
    EXPECT_EQ(bcCmdGetWait(sense), -1) << "released";
    // Sleeping 35 ms outlasts the 30 ms delay set above.
    PfSleepUs(35000);
    EXPECT_EQ(bcCmdGetWait(late), 1);
    Bb().SetHostAreaBusy(true);
    EXPECT_EQ(bcCmdJvsSenseReq(), -21);
}

TEST_F(BcLib, TestCommandsReportPassed) {
    ASSERT_EQ(bcLibInit(), 1);
    EXPECT_EQ(bcCmdTestEther(), 1);
    EXPECT_EQ(bcCmdTestUart2(), 1);
    EXPECT_EQ(bcCmdSysInitRet(bcCmdSysInitReq()), 1);
}

TEST_F(BcLib, SramCopiesCheckAlignmentAndTheDriver) {
    ASSERT_EQ(bcLibInit(), 1);
    alignas(4) uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8}, back[8] = {};
    // Length, offset and caller's pointer must each be a multiple of 4. These three calls break
    // one rule at a time.
    EXPECT_EQ(bcSramCopyTo(0x100, data, 6), -1);
    EXPECT_EQ(bcSramCopyTo(0x102, data, 8), -1);
    EXPECT_EQ(bcSramCopyTo(0x100, data + 1, 4), -1);
    EXPECT_EQ(Bb().Sram()[0x100], 0) << "a refused copy moves nothing";
    EXPECT_EQ(bcSramCopyTo(0x100, data, 8), 8);
    EXPECT_EQ(bcSramCopyFrom(back, 0x100, 8), 8);
    EXPECT_EQ(memcmp(back, data, 8), 0);
    // The first word would still fit, ending at 0x40000, but the second would not, and the copy is
    // refused as a whole.
    EXPECT_EQ(bcSramCopyTo(0x3FFFC, data, 8), -1) << "past the end of the SRAM";
    Bb().SetSramFailure(true);
    EXPECT_EQ(bcSramCopyTo(0x100, data, 8), -1) << "a failed write is a failure";
    EXPECT_EQ(bcSramCopyFrom(back, 0x100, 8), -1);
    Bb().SetSramFailure(false);
    EXPECT_EQ(bcSramSet(0x100, 0x5A, 8), 8);
    EXPECT_EQ(Bb().Sram()[0x100], 0x5A);
    // The fill value is a 32-bit word stored low byte first, not a repeated byte. The earlier copy
    // left a 2 here, so the zero was really written.
    EXPECT_EQ(Bb().Sram()[0x101], 0x00);
    EXPECT_EQ(bcSramSet(0x100, 0, 6), -1);
}

TEST_F(BcLib, SramSurvivesARestartInTheStateDirectory) {
    // The process id keeps parallel runs from sharing one image.
    std::string dir = std::string(ZvTestOutputDir()) + "/bb-state-" + std::to_string(getpid());
    Bb().AttachStateDir(dir.c_str());
    ASSERT_EQ(bcLibInit(), 1);
    const uint32_t word = 0xA5C3F00Fu;
    EXPECT_EQ(bcSramCopyTo(0x4000, &word, 4), 4);
    bcLibExit();
    PfSimReset();
    // Attaching the same directory after the reset brings the saved SRAM back.
    Bb().AttachStateDir(dir.c_str());
    ASSERT_EQ(bcLibInit(), 1);
    uint32_t back = 0;
    EXPECT_EQ(bcSramCopyFrom(&back, 0x4000, 4), 4);
    EXPECT_EQ(back, word);
    // An image that cannot be saved (its directory is a file) fails the write and leaves
    // the SRAM as it was.
    bcLibExit();
    PfSimReset();
    // bbsram.bin was created as a file above, so no directory can exist beneath it and saving must
    // fail.
    std::string blocked = dir + "/bbsram.bin/sub";
    Bb().AttachStateDir(blocked.c_str());
    ASSERT_EQ(bcLibInit(), 1);
    const uint32_t other = 1;
    EXPECT_EQ(bcSramCopyTo(0x4000, &other, 4), -1);
    EXPECT_EQ(bcSramCopyFrom(&back, 0x4000, 4), 4);
    // Memory without a usable image starts at zero, and the refused 1 has been taken back.
    EXPECT_EQ(back, 0u);
}

TEST_F(BcLib, StopwatchesAndLog) {
    bcStartTime(3);
    usleep(2000);
    EXPECT_GE(bcSnapTime(3), 2000);
    EXPECT_EQ(bcSnapTime(256), -1);
    timeval a{5, 100}, b{4, 999999};
    // The microseconds need a borrow: 5.000100 s - 4.999999 s is 101 us.
    EXPECT_EQ(bcSubTv(&a, &b), 101);
    // The mask holds bit 2 only, so level 1 is dropped. The old mask is put back at the end
    // because it is global.
    uint32_t old = bcSetLogMask(2);
    testing::internal::CaptureStdout();
    bcLog(1, "hidden\n");
    bcLog(2, "shown %d\n", 7);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "(BC):shown 7\n");
    bcSetLogMask(old);
}

}  // namespace
