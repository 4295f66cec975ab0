// CRC, MD5, hex dump, MAC and timer utilities.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "board/am_util.h"

namespace {

// Compares the checksum, hex dump, hardware address and timer helpers with literal expected
// values. The CRC and MD5 tests follow one path: set up a table or context, feed it bytes, then
// compare the final register or digest. Hex and Dump turn raw results into text so that a mismatch
// prints readably. The tests share no changing state, so their order does not matter.
const char kDigits[] = "123456789";

TEST(AmCrc, Crc32RegisterAndStandardCheckValue) {
    uint32_t t[256];
    amCrc32RCreateTable(t);
    // Entry 1 pins the polynomial and the bit order together: an unreflected table would hold the
    // polynomial itself here, 0x04C11DB7.
    EXPECT_EQ(t[1], 0x77073096u);
    uint32_t r = amCrc32RGet(t, 9, kDigits, 0xFFFFFFFFu);
    EXPECT_EQ(r, 0x340BC6D9u);
    // The helper returns the raw register without the final inversion, so the caller has to
    // complement it to get the usual CRC-32 value.
    EXPECT_EQ(~r, 0xCBF43926u);
    // Resuming from the register is the same as one pass.
    EXPECT_EQ(amCrc32RGet(t, 5, kDigits + 4, amCrc32RGet(t, 4, kDigits, 0xFFFFFFFFu)), r);
}

TEST(AmCrc, Crc16ReflectedCcitt) {
    uint16_t t[256];
    amCrc16RCreateTable(t);
    uint16_t r = amCrc16RGet(t, 9, kDigits, 0xFFFF);
    // The complement is computed as an int, 0xFFFF906E here, so it has to be cut back to sixteen
    // bits before the comparison.
    EXPECT_EQ(static_cast<uint16_t>(~r), 0x906E);  // the X.25 check value
}

std::string Hex(const uint8_t* d) {
    char s[33];
    // Each call also writes a terminator, which the next pair overwrites; the last one lands in
    // s[32].
    for (int i = 0; i < 16; i++) snprintf(s + 2 * i, 3, "%02x", d[i]);
    return s;
}

struct Md5Case {
    const char* text;
    const char* digest;
};
const Md5Case kMd5Cases[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(AmMd5, Rfc1321TestSuiteWholeAndInPieces) {
    for (const auto& c : kMd5Cases) {
        size_t n = strlen(c.text);
        AM_MD5SUM_CONTEXT ctx;
        amMd5SumCreate(&ctx);
        amMd5SumGet(&ctx, n, c.text);
        amMd5SumResult(&ctx);
        EXPECT_EQ(Hex(ctx.digest), c.digest) << c.text;
        // Odd piece sizes exercise the waiting buffer.
        for (size_t piece : {1u, 3u, 63u}) {
            // The context has just finished a sum, so the create call must reset all that the
            // earlier pass left in it.
            amMd5SumCreate(&ctx);
            // The last piece is clipped to what remains: 80 bytes in pieces of 63 go in as 63 and
            // then 17.
            for (size_t at = 0; at < n; at += piece) amMd5SumGet(&ctx, n - at < piece ? n - at : piece, c.text + at);
            amMd5SumResult(&ctx);
            EXPECT_EQ(Hex(ctx.digest), c.digest) << c.text << " in pieces of " << piece;
        }
    }
}

TEST(AmMd5, LengthsAroundThePaddingBoundary) {
    // 55, 56 and 64 bytes take one or two padding blocks; compare with a byte-at-a-time pass.
    const char* expect[] = {"ef1772b6dff9a122358552954ad0df65", "3b0c8ac703f828b04c6c197006d17218",
                            "014842d480b571495a4a0363793f7367"};
    // Padding adds one marker byte and an eight-byte length: 55 + 1 + 8 fills one block exactly,
    // while 56 spills into a second.
    size_t lengths[] = {55, 56, 64};
    for (int k = 0; k < 3; k++) {
        std::string s(lengths[k], 'a');
        AM_MD5SUM_CONTEXT ctx;
        amMd5SumCreate(&ctx);
        amMd5SumGet(&ctx, s.size(), s.data());
        amMd5SumResult(&ctx);
        EXPECT_EQ(Hex(ctx.digest), expect[k]) << lengths[k];
    }
}

std::string Dump(const uint8_t* d, size_t n) {
    // gtest allows one stdout capture at a time, so each start needs its matching get before the
    // next.
    testing::internal::CaptureStdout();
    amDebugDump("T\n", d, n);
    return testing::internal::GetCapturedStdout();
}

TEST(AmDebugDump, LinePrefixesAndNewlines) {
    uint8_t d[17];
    for (int i = 0; i < 17; i++) d[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(Dump(d, 0), "T\n");
    std::string one = Dump(d, 16);
    // Exactly sixteen bytes fill a line without opening another, and the space after the last byte
    // stays.
    EXPECT_EQ(one, "T\n  00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F \n");
    std::string two = Dump(d, 17);
    EXPECT_EQ(two, "T\n  00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F \n  10 \n");
    testing::internal::CaptureStdout();
    // The title is printed as it stands, so its %s must survive, while the second argument is a
    // real format that receives the address.
    amDebugDumpEx("100%s\n", "%04X: ", 0x100, d + 16, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "100%s\n0100: 10 \n");
}

// The result is the new low three bytes as one number, or -1 when they are already at their
// maximum.
struct MacCase {
    uint8_t tail[3];
    int result;
    uint8_t outTail[3];
};
const MacCase kMacCases[] = {
    {{0x12, 0xFF, 0xFF}, 0x130000, {0x13, 0x00, 0x00}},
    {{0x00, 0x00, 0x00}, 0x000001, {0x00, 0x00, 0x01}},
    {{0x00, 0x00, 0xFF}, 0x000100, {0x00, 0x01, 0x00}},
    {{0xFF, 0xFF, 0xFF}, -1, {0xFF, 0xFF, 0xFF}},
};

TEST(AmMac, IncrementCarriesAndStopsAtTheEnd) {
    for (const auto& c : kMacCases) {
        uint8_t mac[6] = {TarvMacAddress[0], TarvMacAddress[1], TarvMacAddress[2], c.tail[0], c.tail[1], c.tail[2]};
        uint8_t out[6] = {};
        EXPECT_EQ(amMacAddressIncrement(mac, out), c.result);
        EXPECT_EQ(memcmp(out, mac, 3), 0);
        // In the -1 row out starts as zeros yet must end in FF FF FF, so the input address is
        // copied out even when it cannot grow.
        EXPECT_EQ(memcmp(out + 3, c.outTail, 3), 0) << c.result;
    }
    // The tail 00 00 01 has room to grow, so the -1 comes from the first three bytes and not from
    // a carry.
    uint8_t foreign[6] = {0x00, 0x11, 0x22, 0x00, 0x00, 0x01}, out[6];
    EXPECT_EQ(amMacAddressIsValid(foreign), 0);
    EXPECT_EQ(amMacAddressIncrement(foreign, out), -1);
}

TEST(AmTimer, Differences) {
    AM_TIMEVAL a{10, 900000}, b{12, 100000};
    // The difference is taken over both fields before rounding down: 12.1 - 10.9 is 1.2 seconds,
    // hence 1 and not 12 - 10 = 2.
    EXPECT_EQ(amTimerDiffSec(&a, &b), 1);
    EXPECT_EQ(amTimerDiffUsec(&a, &b), 1200000);
    EXPECT_EQ(amTimerDiffSec(nullptr, &b), -1);
    EXPECT_EQ(amTimerDiffUsec(&a, nullptr), -1);
    EXPECT_EQ(amTimerGet(nullptr), nullptr);
    AM_TIMEVAL now;
    EXPECT_EQ(amTimerGet(&now), &now);
    // The bound holds only if sec counts from the Unix epoch; a count since boot would fall far
    // short.
    EXPECT_GT(now.sec, 1600000000);
}

}  // namespace
