// Simulated JVS I/O boards: wire escaping and the node side of the protocol.
#include <gtest/gtest.h>

#include <vector>

#include "platform/jvs/pf_sim_jvs.h"

namespace {

// Builds JVS frames, sends them over a simulated bus of I/O boards and checks replies, addresses,
// the sense line and coin counters. Frame() wraps command bytes in sync, destination, length and
// checksum, where the length counts the checksum too. Send() passes that frame unescaped to the
// bus and returns the reply, or an empty vector if there is none. In a reply, index 3 is the
// status of the whole frame and index 4 the report on its first command.
std::vector<uint8_t> Frame(uint8_t dest, std::vector<uint8_t> cmds) {
    std::vector<uint8_t> f = {0xE0, dest, static_cast<uint8_t>(cmds.size() + 1)};
    for (uint8_t b : cmds) f.push_back(b);
    // The sum leaves out the sync byte and keeps the low 8 bits: command 0x11 to node 1 gives 0x01
    // + 0x02 + 0x11 = 0x14.
    unsigned s = 0;
    for (size_t i = 1; i < f.size(); i++) s += f[i];
    f.push_back(static_cast<uint8_t>(s));
    return f;
}

std::vector<uint8_t> Send(PfSimJvsBus& bus, const std::vector<uint8_t>& f) {
    uint8_t reply[kPfJvsFrameBytes];
    size_t n = 0;
    int64_t delay;
    if (!bus.Exchange(f.data(), f.size(), reply, &n, &delay)) return {};
    return std::vector<uint8_t>(reply, reply + n);
}

TEST(SimJvs, EscapingRoundTripsAndRefusesATrailingMark) {
    const uint8_t in[] = {0xE0, 0x01, 0xE0, 0xD0, 0x05};
    uint8_t wire[16], back[16];
    size_t w = PfJvsEscape(in, sizeof in, wire, sizeof wire);
    // The leading 0xE0 is the sync and stays bare. Later 0xE0 and 0xD0 bytes become 0xD0 and the
    // byte less one, so two of the five bytes double and make seven.
    EXPECT_EQ(w, 7u);
    EXPECT_EQ(std::vector<uint8_t>(wire, wire + w), (std::vector<uint8_t>{0xE0, 0x01, 0xD0, 0xDF, 0xD0, 0xCF, 0x05}));
    EXPECT_EQ(PfJvsUnescape(wire, w, back, sizeof back), sizeof in);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 5), std::vector<uint8_t>(in, in + 5));
    const uint8_t bad[] = {0xE0, 0x01, 0xD0};
    EXPECT_EQ(PfJvsUnescape(bad, 3, back, sizeof back), 0u);
    EXPECT_EQ(PfJvsEscape(in, sizeof in, wire, 4), 0u) << "too long for the buffer";
}

TEST(SimJvs, AddressesGoToTheFarEndFirstAndSenseFollows) {
    PfSimJvsBus bus;
    EXPECT_EQ(bus.Sense(), 2);
    bus.AddBoard();
    bus.AddBoard();
    EXPECT_EQ(bus.Sense(), 3);
    // The board added last takes the first address. Its reply goes to node 0 with length 3, status
    // 1 and report 1, and the sum is 0 + 3 + 1 + 1 = 5.
    EXPECT_EQ(Send(bus, Frame(0xFF, {0xF1, 0x01})), (std::vector<uint8_t>{0xE0, 0x00, 0x03, 0x01, 0x01, 0x05}));
    EXPECT_EQ(bus.Board(1)->address, 1);
    EXPECT_EQ(bus.Sense(), 3);
    Send(bus, Frame(0xFF, {0xF1, 0x02}));
    EXPECT_EQ(bus.Board(0)->address, 2);
    EXPECT_EQ(bus.Sense(), 1);
    EXPECT_TRUE(Send(bus, Frame(0xFF, {0xF0, 0xD9})).empty()) << "a reset has no reply";
    EXPECT_EQ(bus.Sense(), 3);
}

TEST(SimJvs, StatusBytesForBadFramesAndUnknownCommands) {
    PfSimJvsBus bus;
    PfSimJvsBoard* b = bus.AddBoard();
    b->address = 1;
    std::vector<uint8_t> f = Frame(1, {0x11});
    f.back()++;
    EXPECT_EQ(Send(bus, f)[3], 3) << "checksum error";
    EXPECT_EQ(Send(bus, Frame(1, {0x11, 0x7E}))[3], 2) << "unknown command";
    EXPECT_EQ(Send(bus, Frame(1, {0x21, 0x05}))[4], 2) << "more coin slots than the board has";
    EXPECT_TRUE(Send(bus, Frame(2, {0x11})).empty()) << "nobody at address 2";
    // Counts down as replies are lost, so the first request below goes unanswered and the second
    // gets its reply.
    b->dropReplies = 1;
    EXPECT_TRUE(Send(bus, Frame(1, {0x11})).empty());
    EXPECT_EQ(Send(bus, Frame(1, {0x11})).size(), 7u);
}

TEST(SimJvs, CoinCountersKeepTheirConditionBitsAndStopAtZero) {
    PfSimJvsBus bus;
    PfSimJvsBoard* b = bus.AddBoard();
    b->address = 1;
    // The top two bits hold the condition and the low 14 the count, here 2. Taking away 5 stops
    // the count at 0 and leaves 0x4000.
    b->SetCoinCounter(0, 0x4002);
    Send(bus, Frame(1, {0x30, 0x01, 0x00, 0x05}));
    EXPECT_EQ(b->CoinCounter(0), 0x4000);
    // This is the largest 14-bit count; one more coin must not carry into the condition bits.
    b->SetCoinCounter(0, 0x3FFF);
    b->AddCoins(0, 1);
    EXPECT_EQ(b->CoinCounter(0), 0x0000) << "14 bits wrap";
}

}  // namespace
