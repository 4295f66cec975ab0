// The arcade server on the simulated baseboard and I/O boards: start, node records and coin
// routing, nodes served per frame, replies late and lost, switches and analog channels, coins
// into credits and decrements back to the board, backup write-back and its failures.
#include <gtest/gtest.h>

#include <cstring>

#include "board/am_backup.h"
#include "board/am_credit.h"
#include "board/am_jvs.h"
#include "board/am_lib.h"
#include "board/bc_lib.h"
#include "framework/zv_arcade.h"
#include "platform/lbb/pf_sim_baseboard.h"
#include "platform/pf_device.h"
#include "platform/pf_time.h"

namespace {

// Runs the arcade server against simulated boards and compares its shared context, the credit
// library's state and the stored backup with what the boards were told to do. Boards are attached
// first, then the server is started and initialized. After that a frame is one execute call, which
// sends requests, followed by one idle call, which collects replies, so a coin or switch set on a
// board shows in the context after a later frame. The simulator and the server are global state
// shared by the tests: set-up resets the first and tear-down finishes the second.
class ArcadeServer : public ::testing::Test {
protected:
    void SetUp() override {
        PfSimReset();
        PfSimSetInstantSettle(true);
    }
    void TearDown() override {
        ZvArcadeServerFinish();
        PfSimSetInstantSettle(false);
    }
    PfSimBaseboard& Bb() { return PfSimBaseboardGet(); }
    PfSimJvsBoard* Board(int i) { return Bb().Jvs().Board(i); }
    ARCADE_CONTEXT& Ctx() { return *ZvArcadeServerGetSharedContext(); }
    // Boards have to be attached before initialize, which builds the node records from them. A
    // failed ASSERT leaves this helper but not the calling test. Boot(0) adds none and starts with
    // the boards the test attached itself.
    void Boot(int boards) {
        for (int i = 0; i < boards; i++) ASSERT_NE(Bb().Jvs().AddBoard(), nullptr);
        ASSERT_EQ(ZvArcadeServerStart(), 0);
        ASSERT_EQ(ZvArcadeServerGetStatus(), kZvArcadeStarted);
        ASSERT_EQ(ZvArcadeServerInitialize(), 0);
        ASSERT_EQ(ZvArcadeServerGetStatus(), kZvArcadeInitialized);
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; i++) {
            ZvArcadeServerExecute();
            ZvArcadeServerIdleExecute();
        }
    }
    AM_SYSDATAwH_BACKUP StoredBackup() {
        AM_SYSDATAwH_BACKUP b;
        // Cleared so that callers compare defined bytes even if the read fails, which EXPECT
        // reports without stopping the test.
        memset(&b, 0, sizeof b);
        EXPECT_EQ(amBackupRecordReadDup(amSysDataRecord_Backup, &b), 0);
        return b;
    }
};

TEST_F(ArcadeServer, OneBoardIsRecordZeroAndCoinGroupOne) {
    Boot(1);
    const ARCADE_CONTEXT& c = Ctx();
    EXPECT_EQ(c.libResult, 0);
    EXPECT_EQ(c.basebdAvailable, 1);
    EXPECT_EQ(c.jvsResult, 0);
    EXPECT_EQ(c.eepromResult, 0);
    ASSERT_EQ(c.nodeCount, 1);
    EXPECT_EQ(c.node[0].address, 1);
    EXPECT_STREQ(c.node[0].info.ioId, Board(0)->ioId);
    EXPECT_EQ(c.node[0].info.function.coin.slots, 2);
    // The ring of exchange results starts out full of successes, so the count is 600 before the
    // first frame and drops as failures come in.
    EXPECT_EQ(c.node[0].okCount, 600);
    EXPECT_EQ(c.node[0].okRingSize, 600);
    // coinNode holds a node address, with 0 for none, and not an index into node: with three
    // boards coinNode[0] is 3, the address of node[0].
    EXPECT_EQ(c.coinNode[0], 1);
    EXPECT_EQ(c.coinNode[1], 0);
    EXPECT_EQ(amCreditInfo.distMode, 1);
    EXPECT_EQ(amCreditInfo.group[1].code, 0x20);
    // Fresh devices: every record came from its defaults and was written back.
    EXPECT_EQ(c.sysCredit.config[kAmCreditMax], 99);
    AM_SYSDATAwH_CREDIT stored;
    EXPECT_EQ(amBackupRecordReadDup(amSysDataRecord_Credit, &stored), 0);
    EXPECT_EQ(StoredBackup().creditData[2], 1);
}

TEST_F(ArcadeServer, TwoNodesAreServedOutsideTestMode) {
    // The boards get different switch bits, 0x10, 0x20 and 0x40, so the value in a node record
    // tells which board answered.
    for (int i = 0; i < 3; i++) Bb().Jvs().AddBoard()->SetSystemSwitch(static_cast<uint8_t>(0x10 << i));
    Boot(0);
    ARCADE_CONTEXT& c = Ctx();
    ASSERT_EQ(c.nodeCount, 3);
    EXPECT_EQ(c.node[0].address, 3);
    EXPECT_EQ(c.node[1].address, 2);
    EXPECT_EQ(c.node[2].address, 1);
    EXPECT_EQ(c.coinNode[0], 3);
    EXPECT_EQ(c.coinNode[1], 2);
    EXPECT_EQ(amCreditInfo.distMode, 2);
    EXPECT_EQ(amCreditInfo.group[1].code, 0x10);
    EXPECT_EQ(amCreditInfo.group[2].code, 0x11);
    Frame();
    EXPECT_EQ(c.node[0].sw[kJvsSwSystem].current, 0x10) << "board 0 is nearest, highest address";
    EXPECT_EQ(c.node[1].sw[kJvsSwSystem].current, 0x20);
    EXPECT_EQ(c.node[2].sw[kJvsSwSystem].current, 0) << "the third node is not served";
    EXPECT_EQ(amCreditInfo.group[1].lastCounter[0], 0) << "counters of group 1 are read";

    // Test mode: every node, counters reported invalid, no credit or backup work.
    c.testMode = 1;
    // If the old base of 0 were kept, these five would turn into credits on leaving test mode.
    Board(0)->SetCoinCounter(0, 5);
    int dirtyBefore = c.backupDirty;
    Frame(2);
    EXPECT_EQ(c.node[2].sw[kJvsSwSystem].current, 0x40);
    EXPECT_EQ(amCreditInfo.group[1].lastCounter[0], kAmCreditCounterInvalid);
    EXPECT_EQ(amCreditInfo.data[0][kAmCdCredits], 0);
    EXPECT_EQ(c.backupDirty, dirtyBefore);
    // Leaving test mode: the counter is a new base, the coins inserted meanwhile do not count.
    c.testMode = 0;
    Frame(2);
    EXPECT_EQ(amCreditInfo.group[1].lastCounter[0], 5);
    EXPECT_EQ(amCreditInfo.data[0][kAmCdCredits], 0);
    // The counter goes to 6 against the base of 5, which gives one credit.
    Board(0)->AddCoins(0, 1);
    Frame(2);
    EXPECT_EQ(amCreditInfo.data[0][kAmCdCredits], 1);
}

TEST_F(ArcadeServer, AnalogChannelsCarryTheirDelta) {
    Boot(1);
    Board(0)->SetAnalog(0, 0x00F0);
    Frame();
    Board(0)->SetAnalog(0, 0x0100);
    Frame();
    const JVS_ANALOG& a = Ctx().node[0].analog[0];
    EXPECT_EQ(a.current, 0x0100);
    EXPECT_EQ(a.previous, 0x00F0);
    EXPECT_EQ(a.delta, 0x0010);
    // With the input unchanged, previous catches up with current: 0x0100 - 0x00F0 gave 0x0010, and
    // 0x0100 - 0x0100 now gives 0.
    Frame();
    EXPECT_EQ(a.previous, 0x0100);
    EXPECT_EQ(a.delta, 0);
    EXPECT_EQ(static_cast<uint16_t>(Ctx().node[0].analog[4].current), 0x8000) << "speed sensor at rest";
}

TEST_F(ArcadeServer, SwitchEdges) {
    Boot(1);
    Board(0)->SetSwitch(0, 0, kJvsSwStart | kJvsSwPush1);
    Frame();
    const JVS_NODE& n = Ctx().node[0];
    EXPECT_EQ(n.sw[kJvsSwP1First].pressed, kJvsSwStart | kJvsSwPush1);
    // Push1 stays down, so it is neither pressed nor released in the next frame; Start alone is
    // let go.
    Board(0)->SetSwitch(0, 0, kJvsSwPush1);
    Board(0)->SetSwitch(1, 1, kJvsSwPush3);
    Frame();
    EXPECT_EQ(n.sw[kJvsSwP1First].pressed, 0);
    EXPECT_EQ(n.sw[kJvsSwP1First].released, kJvsSwStart);
    EXPECT_EQ(n.sw[kJvsSwP2Second].current, kJvsSwPush3);
}

TEST_F(ArcadeServer, ALateReplyIsCollectedOnTheNextIdleStep) {
    Boot(1);
    JVS_NODE& n = Ctx().node[0];
    // The reply comes far past the idle step's 15 ms wait, so a loaded machine that stalls the
    // test for a while cannot make it arrive inside that wait.
    constexpr int kLateUs = 150000;
    Board(0)->replyDelayUs = kLateUs;
    Board(0)->SetSystemSwitch(0x80);
    int64_t t0 = PfMonotonicUs();
    ZvArcadeServerExecute();
    ZvArcadeServerIdleExecute();
    int64_t waited = PfMonotonicUs() - t0;
    EXPECT_GE(waited, kZvArcadeReplyWaitUs);
    EXPECT_EQ(n.pending, 1) << "the idle step gave up after 15 ms, before the reply came";
    EXPECT_EQ(n.sw[kJvsSwSystem].current, 0) << "inputs hold";
    // The outstanding request was made while the switches read 0x80. Changing them now lets the
    // checks below tell that late reply from the reply to a newer request.
    Board(0)->SetSystemSwitch(0x01);
    Board(0)->replyDelayUs = 0;
    ZvArcadeServerExecute();  // nothing goes out while the request is in flight
    // Part of the delay has already passed, so sleeping all of it makes sure the reply is due when
    // the idle step looks for it.
    PfSleepUs(kLateUs);
    ZvArcadeServerIdleExecute();
    EXPECT_EQ(n.pending, 0);
    EXPECT_EQ(n.sw[kJvsSwSystem].current, 0x80) << "the reply of the first request";
    EXPECT_EQ(n.errorCount, 0);
    Frame();
    EXPECT_EQ(n.sw[kJvsSwSystem].current, 0x01);
}

TEST_F(ArcadeServer, LostRepliesCountAndHold) {
    Boot(1);
    JVS_NODE& n = Ctx().node[0];
    Board(0)->SetAnalog(1, 0x1234);
    Frame();
    Board(0)->dropReplies = 3;
    Board(0)->SetAnalog(1, 0x4321);
    // One reply is lost per frame, so the three drops are used up here and the next frame gets
    // through.
    Frame(3);
    EXPECT_EQ(n.errorCount, 3);
    EXPECT_EQ(n.okCount, 597);
    EXPECT_EQ(n.analog[1].current, 0x1234);
    EXPECT_EQ(n.analog[1].delta, 0);
    Frame();
    // errorCount counts failures in a row and one good reply resets it. okCount does not move,
    // because the new success pushes out one of the successes the ring started with.
    EXPECT_EQ(n.errorCount, 0);
    EXPECT_EQ(n.okCount, 597) << "the ring remembers the last 600 exchanges";
    EXPECT_EQ(n.analog[1].current, 0x4321);
}

TEST_F(ArcadeServer, CoinsBecomeCreditsAndBookkeepingInBackup) {
    Boot(1);
    ARCADE_CONTEXT& c = Ctx();
    // Two coins short of 0x1000. The two frames make 0x0FFE the base, the first coin gives 0x0FFF
    // and the second reaches the wrap.
    Board(0)->SetCoinCounter(0, 0x0FFE);
    Frame(2);
    Board(0)->AddCoins(0, 1);
    Frame();
    EXPECT_EQ(amCreditInfo.data[0][kAmCdCredits], 1);
    EXPECT_EQ(c.backupDirty, 0);
    EXPECT_EQ(StoredBackup().bookkeeping[kAmBookCoins], 1u);
    EXPECT_EQ(StoredBackup().creditData[kAmCdCredits], 1);
    // The wrap to 0x1000 queues a decrement that goes out with the next request.
    Board(0)->AddCoins(0, 1);
    // One frame reads 0x1000 and a later request carries the decrement, which brings the board's
    // counter to 0.
    Frame(3);
    EXPECT_EQ(Board(0)->CoinCounter(0), 0);
    EXPECT_EQ(amCreditInfo.data[0][kAmCdCredits], 2);
    Frame(2);
    EXPECT_EQ(amCreditInfo.data[0][kAmCdCredits], 2) << "the decrement is not a coin";
    // Slot 2 credits player 1 with one node (own credits off: shared, so player 0).
    Board(0)->AddCoins(1, 1);
    Frame(2);
    EXPECT_EQ(StoredBackup().bookkeeping[kAmBookCoinSlot0 + 1], 1u);
    EXPECT_EQ(StoredBackup().bookkeeping[kAmBookCoins], 3u);
}

TEST_F(ArcadeServer, AFailedBackupWriteStaysDirtyUntilItSucceeds) {
    Boot(1);
    ARCADE_CONTEXT& c = Ctx();
    Frame();
    Bb().SetSramFailure(true);
    Board(0)->AddCoins(0, 1);
    Frame(3);
    EXPECT_EQ(c.backupDirty, 1);
    Bb().SetSramFailure(false);
    // No coin is added here: the write is repeated because the record is still dirty, and the coin
    // is booked once however many attempts failed.
    Frame();
    EXPECT_EQ(c.backupDirty, 0);
    EXPECT_EQ(StoredBackup().bookkeeping[kAmBookCoins], 1u);
}

TEST_F(ArcadeServer, GeneralOutputRidesOnTheFirstNodesRequest) {
    Boot(1);
    Frame();
    const uint8_t lamps[1] = {0x05};
    // Added to the node's request between frames, with nothing in flight, so it leaves with the
    // next execute call.
    ASSERT_EQ(amJvspReqGeneralOutput1(&Ctx().node[0].req, 1, lamps), 0);
    Frame();
    uint8_t out[4] = {};
    EXPECT_EQ(Board(0)->OutputBytes(out, 4), 1);
    EXPECT_EQ(out[0], 0x05);
}

TEST_F(ArcadeServer, NoBaseboardRunsWithoutNodes) {
    PfDevSetMode("/dev/lbb", kPfDevNone);
    // The board is attached all the same, so a node count of 0 comes from the absent baseboard and
    // not from an empty bus.
    Bb().Jvs().AddBoard();
    ASSERT_EQ(ZvArcadeServerStart(), 0);
    int64_t t0 = PfMonotonicUs();
    ASSERT_EQ(ZvArcadeServerInitialize(), 0);
    const ARCADE_CONTEXT& c = Ctx();
    EXPECT_EQ(c.basebdAvailable, 0);
    EXPECT_EQ(c.jvsResult, -1);
    EXPECT_EQ(c.nodeCount, 0);
    EXPECT_EQ(c.coinNode[0], 0);
    AM_SYSDATAwH_BACKUP def;
    amSysData_InitBackup(&def);
    EXPECT_EQ(memcmp(&c.sysBackup, &def, sizeof def), 0);
    Frame(10);
    EXPECT_LT(PfMonotonicUs() - t0, 2000000) << "no waits without a baseboard";
    EXPECT_EQ(amCreditCheckInit(), 1);
}

TEST_F(ArcadeServer, AFailedIdentityLeavesStoredBookkeepingAlone) {
    // Bookkeeping from an earlier run is in backup.
    ASSERT_EQ(amLibInit(nullptr), 0);
    AM_SYSDATAwH_BACKUP earlier;
    amSysData_InitBackup(&earlier);
    earlier.bookkeeping[kAmBookCoins] = 4321;
    ASSERT_EQ(amBackupRecordWriteDup(&earlier, amSysDataRecord_Backup), 0);
    amLibExit();

    // The board refuses command 0x10, the JVS identity request, so initialization fails after the
    // node was found.
    Bb().Jvs().AddBoard()->refuseCommand = 0x10;
    ASSERT_EQ(ZvArcadeServerStart(), 0);
    EXPECT_EQ(ZvArcadeServerInitialize(), -1);
    EXPECT_EQ(ZvArcadeServerGetStatus(), kZvArcadeInitialized);
    EXPECT_EQ(amCreditCheckInit(), 0);
    // The status says initialized although the call failed, so the frames do run; they must not
    // write default bookkeeping over the stored 4321.
    Frame(5);
    EXPECT_EQ(Ctx().backupDirty, 0);
    EXPECT_EQ(StoredBackup().bookkeeping[kAmBookCoins], 4321u);
}

TEST_F(ArcadeServer, StoredRecordsAreUsed) {
    Boot(1);
    ARCADE_CONTEXT& c = Ctx();
    c.sysCredit.config[kAmCreditCoinsPerCredit] = 2;
    // This changes the stored record for the next start. The running credit library keeps one coin
    // per credit, which is why the three coins below give three credits.
    ASSERT_EQ(amBackupRecordWriteDup(&c.sysCredit, amSysDataRecord_Credit), 0);
    Frame();
    Board(0)->AddCoins(0, 3);
    Frame(2);
    // c is used again after the restart, so the shared context has to keep its address across
    // finish and start.
    ZvArcadeServerFinish();
    ASSERT_EQ(ZvArcadeServerStart(), 0);
    ASSERT_EQ(ZvArcadeServerInitialize(), 0);
    EXPECT_EQ(c.sysCredit.config[kAmCreditCoinsPerCredit], 2);
    EXPECT_EQ(c.sysBackup.bookkeeping[kAmBookCoins], 3u);
    EXPECT_STREQ(amCreditGetCreditString(0), "3 ") << "three credits at one coin each before the restart";
    // The board's counter still stands at 3. These frames take it as the new base, so that the old
    // coins are not credited twice.
    Frame(2);
    Board(0)->AddCoins(0, 1);
    Frame(2);
    EXPECT_STREQ(amCreditGetCreditString(0), "3 1/2") << "two coins per credit from the stored record";
}

}  // namespace
