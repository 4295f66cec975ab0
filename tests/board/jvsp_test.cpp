// JVS packets: request frames and reads of reply reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/am_jvsp.h"
#include "tests/board/jvs_reply_builder.h"

namespace {

// Checks the packet layer on its own, with no link or baseboard. Request tests compare whole
// frames, command positions and expected report lengths byte by byte. Reply tests build a frame by
// hand, index it against the request that would have caused it, and read the reports back. The
// request matters for both halves, because the report lengths it records decide where each report
// in the reply is looked for.
std::vector<uint8_t> Frame(const AM_JVS_REQ& r) { return std::vector<uint8_t>(r.frame, r.frame + r.length); }

AM_JVS_REQ GameRequest() {
    AM_JVS_REQ r;
    amJvspClearPacket(&r, 1);
    // These are EXPECT checks because a function that returns a value cannot use gtest's ASSERT
    // macros. The order of the three calls fixes the positions that other tests rely on: commands
    // at 3, 6 and 8, checksum at 10.
    EXPECT_EQ(amJvspReqSwInput(&r, 2, 2), 0);
    EXPECT_EQ(amJvspReqAnalogInput(&r, 8), 0);
    EXPECT_EQ(amJvspReqCoinInput(&r, 2), 0);
    return r;
}

TEST(JvsPacket, SwitchAnalogAndCoinRequestForNodeOne) {
    AM_JVS_REQ r = GameRequest();
    // The count 08 covers the seven command bytes and the checksum. The checksum adds everything
    // after the sync byte: 01+08+20+02+02+22+08+21+02 = 7A.
    EXPECT_EQ(Frame(r), (std::vector<uint8_t>{0xE0, 0x01, 0x08, 0x20, 0x02, 0x02, 0x22, 0x08, 0x21, 0x02, 0x7A}));
    EXPECT_EQ(r.length, 11);
    EXPECT_EQ(r.cmdPos[0], 3);
    EXPECT_EQ(r.cmdPos[1], 6);
    EXPECT_EQ(r.cmdPos[2], 8);
    // Position 0 belongs to the sync byte, so it can mark an entry that holds no command.
    EXPECT_EQ(r.cmdPos[3], 0);
    // A report begins with its own status byte. Switches take 1 status + 1 system + 2 × 2 = 6
    // bytes, analog 1 + 8 × 2 = 17, and coins 1 + 2 × 2 = 5.
    EXPECT_EQ(r.reportLen[0], 6);
    EXPECT_EQ(r.reportLen[1], 17);
    EXPECT_EQ(r.reportLen[2], 5);
    EXPECT_EQ(amJvspCheckCommand(&r, 0x22), 1);
    EXPECT_EQ(amJvspCheckCommand(&r, 0x30), -1);
}

struct ReqCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and must keep
    // their data inside.
    int (*build)(AM_JVS_REQ*);
    std::vector<uint8_t> command;
    uint8_t reportLen;
};
// Two-byte amounts go out high byte first, so 0x0102 becomes 01 02. The length 3 passed for "AB"
// includes its terminating zero, which is sent too.
const ReqCase kReqCases[] = {
    {"coin decrement", [](AM_JVS_REQ* r) { return amJvspReqCoinDecrement(r, 1, 0x0102); }, {0x30, 0x01, 0x01, 0x02}, 1},
    {"coin increment", [](AM_JVS_REQ* r) { return amJvspReqCoinIncrement(r, 2, 0xABCD); }, {0x35, 0x02, 0xAB, 0xCD}, 1},
    {"identity", [](AM_JVS_REQ* r) { return amJvspReqIoId(r); }, {0x10}, 255},
    {"output 1", [](AM_JVS_REQ* r) { const uint8_t d[2] = {0x80, 0x01}; return amJvspReqGeneralOutput1(r, 2, d); },
     {0x32, 0x02, 0x80, 0x01}, 1},
    {"analog output", [](AM_JVS_REQ* r) { const uint8_t d[2] = {1, 2}; return amJvspReqAnalogOutput(r, 1, d); },
     {0x33, 0x01, 0x01, 0x02}, 1},
    {"output 2", [](AM_JVS_REQ* r) { return amJvspReqGeneralOutput2(r, 3, 9); }, {0x37, 0x03, 0x09}, 1},
    {"screen position", [](AM_JVS_REQ* r) { return amJvspReqDispPosInput(r, 1); }, {0x25, 0x01}, 5},
    {"general switches", [](AM_JVS_REQ* r) { return amJvspReqGeneralSwInput(r, 3); }, {0x26, 0x03}, 5},
    {"main id", [](AM_JVS_REQ* r) { return amJvspReqMainId(r, "AB", 3); }, {0x15, 'A', 'B', 0}, 255},
};

TEST(JvsPacket, EachRequestAppendsItsBytesAndReportLength) {
    for (const auto& c : kReqCases) {
        AM_JVS_REQ r = GameRequest();
        ASSERT_EQ(c.build(&r), 0) << c.name;
        // The base request ends with its checksum at index 10. An added command starts there,
        // overwriting it, and a new checksum follows the command.
        std::vector<uint8_t> got(r.frame + 10, r.frame + 10 + c.command.size());
        EXPECT_EQ(got, c.command) << c.name;
        EXPECT_EQ(r.cmdPos[3], 10) << c.name;
        EXPECT_EQ(r.reportLen[3], c.reportLen) << c.name;
        // The base count is already 8, checksum included, so it grows by just the bytes of the new
        // command.
        EXPECT_EQ(r.frame[2], 8 + c.command.size()) << c.name;
        unsigned s = 0;
        for (int i = 1; i < r.length - 1; i++) s += r.frame[i];
        EXPECT_EQ(r.frame[r.length - 1], static_cast<uint8_t>(s)) << c.name;
    }
}

TEST(JvsPacket, BroadcastsAndNodeInfo) {
    AM_JVS_REQ r;
    amJvspClearPacket(&r, 5);
    ASSERT_EQ(amJvspReqReset(&r), 0);
    // The reset replaces the address 5 given when the packet was cleared with the broadcast
    // address, and it expects no report.
    EXPECT_EQ(r.dest, 0xFF);
    EXPECT_EQ(Frame(r), (std::vector<uint8_t>{0xE0, 0xFF, 0x03, 0xF0, 0xD9, 0xCB}));
    EXPECT_EQ(r.reportLen[0], 0);
    amJvspClearPacket(&r, 0);
    ASSERT_EQ(amJvspReqNodeInfo(&r), 0);
    // One call adds four commands, 11 to 14, so the count is 5 and the sum 05+11+12+13+14 = 4F.
    EXPECT_EQ(Frame(r), (std::vector<uint8_t>{0xE0, 0x00, 0x05, 0x11, 0x12, 0x13, 0x14, 0x4F}));
}

TEST(JvsPacket, SyncAndMarkBytesCountDoubleTowardTheLimit) {
    AM_JVS_REQ r;
    amJvspClearPacket(&r, 1);
    uint8_t data[250];
    memset(data, 0x00, sizeof data);
    // 4 frame bytes + 2 + 248 data = 254; the checksum is plain.
    ASSERT_EQ(amJvspReqGeneralOutput1(&r, 248, data), 0);
    EXPECT_EQ(r.length, 254);
    // The copy covers the whole structure, so the positions and report lengths must survive a
    // refusal as well as the frame bytes.
    AM_JVS_REQ before = r;
    EXPECT_EQ(amJvspReqGeneralOutput2(&r, 1, 1), -1) << "257 bytes";
    EXPECT_EQ(memcmp(&before, &r, sizeof r), 0) << "a refused command leaves the request";

    amJvspClearPacket(&r, 1);
    memset(data, 0, sizeof data);
    data[0] = 0xE0;
    // 4 + 2 + 249 = 255 bytes, but the 0xE0 inside goes out as two: 256 > 255.
    EXPECT_EQ(amJvspReqGeneralOutput1(&r, 249, data), -1);
    EXPECT_EQ(r.length, 0);
    data[0] = 0x00;
    EXPECT_EQ(amJvspReqGeneralOutput1(&r, 249, data), 0);
    // A 0xD0 counts the same.
    amJvspClearPacket(&r, 1);
    // The frame is again 255 bytes, and the D0 inside takes two on the wire, which makes 256.
    data[5] = 0xD0;
    EXPECT_EQ(amJvspReqGeneralOutput1(&r, 249, data), -1);
}

TEST(JvsPacket, ImpossibleReportsAreRefused) {
    AM_JVS_REQ r;
    amJvspClearPacket(&r, 1);
    // The refusal concerns the reply, not the request: 2 + 31 × 31 = 963 and 1 + 2 × 200 = 401
    // bytes could never fit in one frame.
    EXPECT_EQ(amJvspReqSwInput(&r, 31, 31), -1);
    EXPECT_EQ(amJvspReqCoinInput(&r, 200), -1);
    EXPECT_EQ(r.length, 0);
    EXPECT_EQ(amJvspAddCommand(nullptr, nullptr, 1), -1);
}

// Reply to GameRequest: system byte, 2 × 2 switch bytes, 8 analog channels, 2 coin slots.
std::vector<uint8_t> GameReply(uint8_t coinReport) {
    std::vector<uint8_t> rep = {1, 0x80, 0x81, 0x02, 0x03, 0x04};
    rep.push_back(1);
    // Every channel gets its own value, so reading the wrong one shows: channel 7 is 07 17.
    for (int ch = 0; ch < 8; ch++) {
        rep.push_back(static_cast<uint8_t>(ch));
        rep.push_back(static_cast<uint8_t>(0x10 + ch));
    }
    rep.push_back(coinReport);
    // A report with a status other than 1 carries no data, so the frame ends right after it.
    if (coinReport == 1) {
        for (uint8_t b : {0x00, 0x05, 0x00, 0x07}) rep.push_back(b);
    }
    return JvsReplyFrame(rep);
}

TEST(JvsReply, ReadsEveryReport) {
    AM_JVS_REQ r = GameRequest();
    AM_JVS_ACK a = JvsIndexedAck(r, GameReply(1));
    // Reports start after sync, address, count and status. The lengths from the request then give
    // 4 + 6 = 10 and 10 + 17 = 27.
    EXPECT_EQ(a.reportPos[0], 4);
    EXPECT_EQ(a.reportPos[1], 10);
    EXPECT_EQ(a.reportPos[2], 27);
    uint8_t sys = 0, p[3] = {9, 9, 9}, two[2];
    EXPECT_EQ(amJvspAckSwInput(&r, &a, 0xFF, 1, &sys), 0);
    EXPECT_EQ(sys, 0x80);
    EXPECT_EQ(amJvspAckSwInput(&r, &a, 1, 3, p), 0);
    EXPECT_EQ(p[0], 0x03);
    EXPECT_EQ(p[1], 0x04);
    EXPECT_EQ(p[2], 0x00) << "zeroed up to the wanted count";
    // Players and analog channels count from 0, so 2 and 8 are the first values out of range. Coin
    // slots count from 1, so slot 0 is refused.
    EXPECT_EQ(amJvspAckSwInput(&r, &a, 2, 2, p), -7);
    EXPECT_EQ(amJvspAckAnalogInput(&r, &a, 7, two), 0);
    EXPECT_EQ(two[0], 7);
    EXPECT_EQ(two[1], 0x17);
    EXPECT_EQ(amJvspAckAnalogInput(&r, &a, 8, two), -7);
    EXPECT_EQ(amJvspAckCoinInput(&r, &a, 2, two), 0);
    EXPECT_EQ(two[1], 7);
    EXPECT_EQ(amJvspAckCoinInput(&r, &a, 0, two), -7);
    EXPECT_EQ(amJvspAckCoinInput(&r, &a, 3, two), -7);
    EXPECT_EQ(amJvspAckCoinInput(&r, &a, 1, nullptr), -7);
    EXPECT_EQ(amJvspAckCoinDecrement(&r, &a), -2) << "not in the request";
}

// The coin report is the last one and shrinks to its status byte, so the positions of the two
// before it still hold.
TEST(JvsReply, AFailedReportLeavesTheOthersReadable) {
    AM_JVS_REQ r = GameRequest();
    AM_JVS_ACK a = JvsIndexedAck(r, GameReply(2));
    uint8_t two[2], sys;
    EXPECT_EQ(amJvspAckCoinInput(&r, &a, 1, two), -4);
    EXPECT_EQ(amJvspAckSwInput(&r, &a, 0xFF, 1, &sys), 0);
    EXPECT_EQ(amJvspAckAnalogInput(&r, &a, 0, two), 0);
    EXPECT_EQ(two[1], 0x10);
}

TEST(JvsReply, TruncatedRepliesNeverReadPastTheirEnd) {
    AM_JVS_REQ r = GameRequest();
    std::vector<uint8_t> full = GameReply(1);
    // Cut the reply short at every length: reads fail or succeed, never overrun.
    for (size_t len = 0; len <= full.size(); len++) {
        std::vector<uint8_t> cut(full.begin(), full.begin() + len);
        AM_JVS_ACK a = JvsIndexedAck(r, cut);
        uint8_t two[2];
        // The full reply has 33 bytes. A cut at 32 still holds both coin bytes but gives -4, since
        // the last byte of a frame is not taken as report data.
        int coin = amJvspAckCoinInput(&r, &a, 2, two);
        // The coin report ends at position 31, one before the checksum.
        EXPECT_EQ(coin, len >= 33 ? 0 : -4) << len;
    }
}

TEST(JvsReply, IdentityRevisionsAndFunctionTable) {
    AM_JVS_REQ r;
    amJvspClearPacket(&r, 1);
    ASSERT_EQ(amJvspReqIoId(&r), 0);
    ASSERT_EQ(amJvspReqNodeInfo(&r), 0);
    // The identity has no fixed length: its zero byte decides where the revision reports begin.
    // The function table that follows has four bytes per entry, a code and three values, and ends
    // at code 00.
    AM_JVS_ACK a = JvsIndexedAck(r, JvsReplyFrame({1, 'I', 'O', 0, 1, 0x13, 1, 0x30, 1, 0x10, 1, 0x01, 2, 0x10, 0,
                                                   0x02, 2, 0, 0, 0x03, 8, 10, 0, 0x12, 16, 0, 0, 0x00}));
    char text[256];
    EXPECT_EQ(amJvspAckIoId(&r, &a, text), 0);
    EXPECT_STREQ(text, "IO");
    _AM_JVS_NODE_INFO info;
    EXPECT_EQ(amJvspAckNodeInfo(&r, &a, &info), 0);
    EXPECT_EQ(info.cmdRev, 0x13);
    EXPECT_EQ(info.jvRev, 0x30);
    EXPECT_EQ(info.transVer, 0x10);
    EXPECT_EQ(info.function.sw.present, 1u);
    EXPECT_EQ(info.function.sw.players, 2);
    EXPECT_EQ(info.function.coin.slots, 2);
    EXPECT_EQ(info.function.analog.channels, 8);
    EXPECT_EQ(info.function.analog.bits, 10);
    EXPECT_EQ(info.function.gpout.slots, 16);
    // The structure was never initialised, so this zero shows that the call clears functions the
    // table does not list.
    EXPECT_EQ(info.function.rotary.present, 0u);

    // An unknown function code and an unterminated identity.
    a = JvsIndexedAck(r, JvsReplyFrame({1, 'I', 0, 1, 1, 1, 1, 1, 1, 1, 0x7F, 0, 0, 0, 0}));
    EXPECT_EQ(amJvspAckNodeFunctionInfo(&r, &a, &info.function), -2);
    a = JvsIndexedAck(r, JvsReplyFrame({1, 'I', 'O', 'X'}));
    EXPECT_EQ(amJvspAckIoId(&r, &a, text), -2);
    // The same reply has just given -2, so the null buffer is noticed before the identity is
    // looked at.
    EXPECT_EQ(amJvspAckIoId(&r, &a, nullptr), -7);
}

}  // namespace
