// JVS link over the simulated baseboard and I/O boards.
#include <cstring>
#include <string>
#include <vector>

#include "board/am_jvs.h"
#include "board/bc_shm.h"
#include "platform/jvs/pf_sim_jvs.h"
#include "tests/board/board_fixture.h"
#include "tests/board/jvs_reply_builder.h"

namespace {

// Drives the JVS link from start to exit against simulated I/O boards and a simulated baseboard.
// The fixture starts the board library but not the link, so a test attaches its boards first and
// then calls Start, which is when nodes take their addresses. Exchange carries a built request
// through sending and polling, and ReceiveInjected does the same with a reply the test makes up,
// which lets malformed frames and offsets reach the receive path. The tests tell outcomes apart by
// the link's return codes, its printed messages and the state left in the simulated boards.
class JvsLink : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // A fatal failure here keeps the test body from running, so no test goes on with a library
        // that did not start.
        ASSERT_EQ(amLibInit(nullptr), 0);
    }
    // Starts the link, capturing its messages.
    int Start(std::string* out = nullptr) {
        // The debug level is raised just around the start and the output is captured, so the text
        // holds the start's messages and later calls stay quiet.
        amJvsDebugLevel = 1;
        testing::internal::CaptureStdout();
        int r = amJvsInit();
        std::string text = testing::internal::GetCapturedStdout();
        amJvsDebugLevel = 0;
        if (out) *out = text;
        return r;
    }
    // Sends req and polls until the reply is in.
    int Exchange(const AM_JVS_REQ& req, AM_JVS_ACK* ack) {
        int r = amJvsSendRequest(&req);
        if (r != 0) return r;
        // Code 1 means the reply is still pending and is the one result that keeps the loop going.
        // The poll count is bounded, so a reply that never arrives comes back as 1 instead of
        // hanging the test.
        for (int i = 0; i < 100000; i++)
            if ((r = amJvsRecvAcknowledge(&req, ack)) != 1) return r;
        return 1;
    }
    // Sends a request whose reply the baseboard reports as given.
    int ReceiveInjected(uint32_t offset, uint32_t length, const std::vector<uint8_t>& bytes, AM_JVS_ACK* ack) {
        // The reported length is separate from the bytes supplied, so a case can claim 6 bytes and
        // supply none. The injection is set before the send, as the reply must be in place by the
        // time Exchange polls.
        AM_JVS_REQ req;
        amJvspClearPacket(&req, 1);
        amJvspReqSwInput(&req, 2, 2);
        Bb().InjectJvsReply(offset, length, bytes.data(), bytes.size());
        return Exchange(req, ack);
    }
};

// A start with nobody on the bus succeeds: the link is up with 0 nodes. The codes then follow its
// state: -1 for a second start, and -5 for an exit or a node count once it is down.
TEST_F(JvsLink, NoBoardMeansUpWithNoNodes) {
    std::string text;
    EXPECT_EQ(Start(&text), 0);
    EXPECT_EQ(text, "No JVS I/O Board\n");
    EXPECT_EQ(amJvsCheckInit(), 1);
    EXPECT_EQ(amJvsGetNodes(), 0);
    EXPECT_EQ(amJvsInit(), -1) << "already up";
    EXPECT_EQ(amJvsExit(), 0);
    EXPECT_EQ(amJvsExit(), -5);
    EXPECT_EQ(amJvsGetNodes(), -5);
}

// A failed start must leave the link down and hold no shared memory. The closing allocation of
// 0x7EFF0 bytes at offset 4096 covers everything up to 0x7FFF0, so a block still held in that
// range would make it fail.
TEST_F(JvsLink, SenseOneAfterTheResetsIsResetError1) {
    Bb().Jvs().SetSenseOverride(1);
    std::string text;
    EXPECT_EQ(Start(&text), -1);
    EXPECT_EQ(text, "Reset Error1\n");
    EXPECT_EQ(amJvsCheckInit(), 0);
    // The window blocks went back.
    EXPECT_EQ(bcShmAlloc(0x7EFF0), 4096u);
}

TEST_F(JvsLink, UnexpectedSenseIsResetError2) {
    Bb().Jvs().SetSenseOverride(7);
    std::string text;
    EXPECT_EQ(Start(&text), -1);
    EXPECT_EQ(text, "Reset Error2\n");
}

TEST_F(JvsLink, NodesAreCountedAsTheyTakeAddresses) {
    for (int boards : {1, 2, 3}) {
        // A reset of the simulation drops the boards of the round before, so instant settling and
        // the library have to be set up again before new boards are added.
        PfSimReset();
        PfSimSetInstantSettle(true);
        ASSERT_EQ(amLibInit(nullptr), 0);
        for (int i = 0; i < boards; i++) Bb().Jvs().AddBoard();
        EXPECT_EQ(Start(), 0) << boards;
        EXPECT_EQ(amJvsGetNodes(), boards);
        // The far end of the chain took address 1.
        EXPECT_EQ(Bb().Jvs().Board(boards - 1)->address, 1);
        // Addresses run against the order of adding: with three boards, Board(2) gets address 1
        // and Board(0) gets address 3.
        EXPECT_EQ(Bb().Jvs().Board(0)->address, boards);
        amJvsExit();
        amLibExit();
    }
}

// A board that is present but silent is an error, unlike an empty bus, which starts with 0 nodes.
TEST_F(JvsLink, AnAddressReplyThatNeverComesFailsTheStart) {
    Bb().Jvs().AddBoard()->dropReplies = -1;
    std::string text;
    EXPECT_EQ(Start(&text), -1);
    EXPECT_EQ(text, "amJvsRecvAcknowledge() : NG\n");
}

TEST_F(JvsLink, ABaseboardThatNeverAnswersFailsTheStartWithinItsBound) {
    Bb().Jvs().AddBoard();
    Bb().SetNeverAnswer(true);
    int64_t t0 = PfMonotonicUs();
    std::string text;
    EXPECT_EQ(Start(&text), -1);
    int64_t took = PfMonotonicUs() - t0;
    EXPECT_LT(took, 3 * kJvsStartReplyWaitUs);
    EXPECT_EQ(text, "amJvsRecvAcknowledge() : NG\n");
    // The board stays attached, so the second start has a node to find once the baseboard answers
    // again.
    Bb().SetNeverAnswer(false);
    EXPECT_EQ(Start(), 0) << "a later start finds its slots free";
}

TEST_F(JvsLink, StartWaitsForTheBusToSettle) {
    // With instant settling off, the start has to spend at least two settle periods of real time
    // before it returns.
    PfSimSetInstantSettle(false);
    Bb().Jvs().AddBoard();
    int64_t t0 = PfMonotonicUs();
    EXPECT_EQ(Start(), 0);
    EXPECT_GE(PfMonotonicUs() - t0, 2 * kJvsResetSettleUs);
    EXPECT_EQ(amJvsGetNodes(), 1);
}

TEST_F(JvsLink, InputsTravelFromTheBoardAndOutputsToIt) {
    PfSimJvsBoard* b = Bb().Jvs().AddBoard();
    ASSERT_EQ(Start(), 0);
    b->SetSystemSwitch(0x80);
    b->SetSwitch(0, 0, 0x82);
    b->SetSwitch(1, 1, 0x40);
    b->SetAnalog(3, 0x1E0);  // a 0xE0 byte on the wire is escaped both ways
    b->SetAnalog(4, 0xD0D0);
    // The simulated board counts coin slots from 0, while the packet calls below count them from
    // 1: index 1 here is slot 2 there.
    b->AddCoins(1, 3);
    AM_JVS_REQ req;
    amJvspClearPacket(&req, 1);
    amJvspReqSwInput(&req, 2, 2);
    amJvspReqAnalogInput(&req, 8);
    amJvspReqCoinInput(&req, 2);
    const uint8_t lamps[1] = {0xE0};
    amJvspReqGeneralOutput1(&req, 1, lamps);
    AM_JVS_ACK ack;
    ASSERT_EQ(Exchange(req, &ack), 0);
    uint8_t v[2], sys;
    // Player 0xFF selects the system byte; real players count from 0.
    EXPECT_EQ(amJvspAckSwInput(&req, &ack, 0xFF, 1, &sys), 0);
    EXPECT_EQ(sys, 0x80);
    EXPECT_EQ(amJvspAckSwInput(&req, &ack, 0, 2, v), 0);
    EXPECT_EQ(v[0], 0x82);
    EXPECT_EQ(amJvspAckSwInput(&req, &ack, 1, 2, v), 0);
    EXPECT_EQ(v[1], 0x40);
    EXPECT_EQ(amJvspAckAnalogInput(&req, &ack, 3, v), 0);
    // Analog values and coin counts arrive high byte first, so 0x1E0 is read as 01 then E0.
    EXPECT_EQ(v[0] << 8 | v[1], 0x1E0);
    EXPECT_EQ(amJvspAckAnalogInput(&req, &ack, 4, v), 0);
    EXPECT_EQ(v[0] << 8 | v[1], 0xD0D0);
    EXPECT_EQ(amJvspAckCoinInput(&req, &ack, 2, v), 0);
    EXPECT_EQ(v[0] << 8 | v[1], 3);
    EXPECT_EQ(amJvspAckGeneralOutput1(&req, &ack), 0);
    uint8_t out[4];
    EXPECT_EQ(b->OutputBytes(out, 4), 1);
    EXPECT_EQ(out[0], 0xE0);

    amJvspClearPacket(&req, 1);
    // Takes 2 coins from slot 2, which held 3, so the board's counter ends at 1.
    amJvspReqCoinDecrement(&req, 2, 2);
    ASSERT_EQ(Exchange(req, &ack), 0);
    EXPECT_EQ(amJvspAckCoinDecrement(&req, &ack), 0);
    EXPECT_EQ(b->CoinCounter(1), 1);
}

TEST_F(JvsLink, IdentityAndFunctionTableOfASimulatedBoard) {
    Bb().Jvs().AddBoard();
    ASSERT_EQ(Start(), 0);
    AM_JVS_REQ req;
    amJvspClearPacket(&req, 1);
    amJvspReqIoId(&req);
    amJvspReqNodeInfo(&req);
    AM_JVS_ACK ack;
    ASSERT_EQ(Exchange(req, &ack), 0);
    _AM_JVS_NODE_INFO info;
    EXPECT_EQ(amJvspAckIoId(&req, &ack, info.ioId), 0);
    EXPECT_STREQ(info.ioId, Bb().Jvs().Board(0)->ioId);
    EXPECT_EQ(amJvspAckNodeInfo(&req, &ack, &info), 0);
    EXPECT_EQ(info.function.sw.players, 2);
    EXPECT_EQ(info.function.analog.channels, 8);
    EXPECT_EQ(info.function.coin.slots, 2);
    EXPECT_EQ(info.function.gpout.present, 1u);
}

// Seventeen requests go to nodes 1 to 17 and the link has 16 slots, so the last is refused with
// -2. Receiving frees a slot on success and on failure alike, which is why a second receive for
// node 2 gives -6 and the refused request can then be sent.
TEST_F(JvsLink, SixteenRequestsInFlightAndOnePerNode) {
    Bb().Jvs().AddBoard();
    ASSERT_EQ(Start(), 0);
    AM_JVS_REQ req[17];
    for (int i = 0; i < 17; i++) {
        amJvspClearPacket(&req[i], static_cast<uint8_t>(i + 1));
        amJvspReqSwInput(&req[i], 2, 2);
    }
    for (int i = 0; i < 16; i++) EXPECT_EQ(amJvsSendRequest(&req[i]), 0) << i;
    EXPECT_EQ(amJvsSendRequest(&req[16]), -2);
    AM_JVS_ACK ack;
    EXPECT_EQ(amJvsRecvAcknowledge(&req[0], &ack), 0) << "node 1 answered";
    EXPECT_EQ(amJvsRecvAcknowledge(&req[1], &ack), -8) << "no node 2: the baseboard reports no reply";
    EXPECT_EQ(amJvsRecvAcknowledge(&req[1], &ack), -6) << "its slot was freed";
    EXPECT_EQ(amJvsSendRequest(&req[16]), 0);
}

TEST_F(JvsLink, ADelayedReplyIsPendingUntilItArrives) {
    PfSimJvsBoard* b = Bb().Jvs().AddBoard();
    ASSERT_EQ(Start(), 0);
    b->replyDelayUs = 20000;
    AM_JVS_REQ req;
    amJvspClearPacket(&req, 1);
    amJvspReqSwInput(&req, 2, 2);
    ASSERT_EQ(amJvsSendRequest(&req), 0);
    AM_JVS_ACK ack;
    EXPECT_EQ(amJvsRecvAcknowledge(&req, &ack), 1);
    PfSleepUs(25000);
    EXPECT_EQ(amJvsRecvAcknowledge(&req, &ack), 0);
}

// The empty request gives -1 although the link is down, so the request itself is checked before
// the link's state.
TEST_F(JvsLink, CommandsBeforeTheLinkIsUp) {
    AM_JVS_REQ req;
    amJvspClearPacket(&req, 1);
    amJvspReqSwInput(&req, 2, 2);
    EXPECT_EQ(amJvsSendRequest(&req), -5);
    AM_JVS_ACK ack;
    EXPECT_EQ(amJvsRecvAcknowledge(&req, &ack), -6);
    amJvspClearPacket(&req, 0);
    EXPECT_EQ(amJvsSendRequest(&req), -1) << "an empty request";
}

TEST_F(JvsLink, ReplyFramesAreCheckedBeforeUse) {
    Bb().Jvs().AddBoard();
    ASSERT_EQ(Start(), 0);
    AM_JVS_ACK ack;
    const uint32_t at = 0x40000;
    // A good frame with an escaped 0xE0 inside: D0 DF is one byte.
    std::vector<uint8_t> good = JvsReplyFrame({1, 0xE0, 0x00, 0x00, 0x00, 0x00});
    std::vector<uint8_t> wire = {good[0]};
    // The sync byte goes out plain because it marks the start of the frame. Any later E0 or D0 is
    // sent as D0 followed by the byte minus one, so E0 becomes D0 DF.
    for (size_t i = 1; i < good.size(); i++) {
        if (good[i] == 0xE0 || good[i] == 0xD0) {
            wire.push_back(0xD0);
            wire.push_back(static_cast<uint8_t>(good[i] - 1));
        } else {
            wire.push_back(good[i]);
        }
    }
    ASSERT_EQ(ReceiveInjected(at, static_cast<uint32_t>(wire.size()), wire, &ack), 0);
    EXPECT_EQ(ack.length, wire.size() - 1);
    EXPECT_EQ(ack.frame[5], 0xE0);

    // E0 00 03 01 01 05 is accepted; the same with checksum 6 is not.
    ASSERT_EQ(ReceiveInjected(at, 6, {0xE0, 0x00, 0x03, 0x01, 0x01, 0x05}, &ack), 0);
    // A known pattern and a copy of it show that a refused reply writes nothing into the caller's
    // buffer.
    memset(&ack, 0x5A, sizeof ack);
    AM_JVS_ACK before = ack;
    struct Bad {
        const char* what;
        uint32_t offset, length;
        std::vector<uint8_t> bytes;
    };
    // Several rows keep the other fields right so that a single check has to refuse them. In
    // "count disagrees" the sum 00+04+01+01 = 06 is correct, but a count of 4 calls for seven
    // bytes and there are six. In the last row D0 DF becomes E0, and E0+02+01 = E3, not E2.
    const Bad kBad[] = {
        {"checksum off by one", at, 6, {0xE0, 0x00, 0x03, 0x01, 0x01, 0x06}},
        {"no sync", at, 6, {0xE1, 0x00, 0x03, 0x01, 0x01, 0x05}},
        {"status not 1", at, 6, {0xE0, 0x00, 0x03, 0x02, 0x01, 0x06}},
        {"count disagrees", at, 6, {0xE0, 0x00, 0x04, 0x01, 0x01, 0x06}},
        {"shorter than 5", at, 4, {0xE0, 0x00, 0x01, 0x01}},
        {"longer than 256", at, 257, std::vector<uint8_t>(257, 0x01)},
        {"outside the window", kBcShmWindowBytes - 3, 6, {}},
        {"offset far outside", 0xFFFFFFF0u, 6, {}},
        {"escape ends the frame", at, 6, {0xE0, 0x00, 0x03, 0x01, 0x04, 0xD0}},
        {"escaped byte breaks the checksum", at, 6, {0xE0, 0xD0, 0xDF, 0x02, 0x01, 0xE2}},
    };
    for (const auto& c : kBad) {
        EXPECT_EQ(ReceiveInjected(c.offset, c.length, c.bytes, &ack), -3) << c.what;
        EXPECT_EQ(memcmp(&ack, &before, sizeof ack), 0) << c.what << ": the buffer keeps its contents";
    }
}

TEST_F(JvsLink, BaseboardStatusesMapToLinkCodes) {
    Bb().Jvs().AddBoard();
    ASSERT_EQ(Start(), 0);
    // The pairs sit on the edges of the ranges: -1 to -9 give -8, -10 to -19 give -9, -20 to -29
    // give -7, and -30 and -100 give -2.
    const int kStatus[][2] = {{-1, -8}, {-9, -8}, {-10, -9}, {-19, -9}, {-20, -7}, {-29, -7}, {-30, -2}, {-100, -2}};
    AM_JVS_REQ req;
    amJvspClearPacket(&req, 1);
    amJvspReqSwInput(&req, 2, 2);
    AM_JVS_ACK ack;
    for (const auto& s : kStatus) {
        Bb().InjectJvsStatus(s[0]);
        EXPECT_EQ(Exchange(req, &ack), s[1]) << s[0];
    }
}

TEST_F(JvsLink, ABoardThatRejectsTheRequestFailsTheReply) {
    Bb().Jvs().AddBoard();
    ASSERT_EQ(Start(), 0);
    AM_JVS_REQ req;
    amJvspClearPacket(&req, 1);
    const uint8_t unknown[1] = {0x7E};
    // Adding a command does not check that its code is known; the refusal comes from the board,
    // and the link reports it with the same -3 as a damaged frame.
    ASSERT_EQ(amJvspAddCommand(&req, unknown, 1), 0);
    AM_JVS_ACK ack;
    EXPECT_EQ(Exchange(req, &ack), -3) << "status 2: unknown command";
}

}  // namespace
