// ZvMem copies (overlap in both directions, whole units only), fills and byte order.
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

#include "framework/zv_mem.h"

namespace {

TEST(Mem, CopiesHandleOverlap) {
    // The offsets point into one 32-byte buffer, so source and destination overlap. The wider
    // copies drop an incomplete last unit: 11 bytes move five 16-bit units, 15 bytes move three
    // 32-bit units, and 3 bytes move none.
    struct Case {
        int dst, src;
        unsigned bytes;
        void (*copy)(void*, const void*, unsigned);
        unsigned copied;  // bytes actually moved
    } cases[] = {
        {4, 0, 10, ZvMemCopy, 10},   {0, 4, 10, ZvMemCopy, 10},   {3, 3, 10, ZvMemCopy, 0},
        {4, 0, 11, ZvMemCopy16, 10}, {0, 6, 11, ZvMemCopy16, 10}, {8, 0, 15, ZvMemCopy32, 12},
        {0, 8, 15, ZvMemCopy32, 12}, {0, 8, 3, ZvMemCopy32, 0},
    };
    for (const auto& c : cases) {
        uint8_t buf[32], want[32];
        std::iota(buf, buf + 32, 100);
        memcpy(want, buf, 32);
        // The expected bytes must be taken from buf before the tested copy changes it. Comparing
        // all 32 bytes also catches writes outside the range.
        memmove(want + c.dst, buf + c.src, c.copied);
        c.copy(buf + c.dst, buf + c.src, c.bytes);
        EXPECT_EQ(memcmp(buf, want, 32), 0) << c.dst << "<-" << c.src << " " << c.bytes;
    }
}

TEST(Mem, Fills) {
    uint8_t b[12];
    memset(b, 0, sizeof b);
    // The value is cut to the element width, 0x1FE to 0xFE, and the count is in elements. The
    // element after the last one filled must stay 0.
    ZvMemSet(b, 0x1FE, 5);
    EXPECT_EQ(b[4], 0xFE);
    EXPECT_EQ(b[5], 0);
    uint16_t s[4] = {};
    ZvMemSet16(s, 0x12345, 3);
    EXPECT_EQ(s[2], 0x2345);
    EXPECT_EQ(s[3], 0);
    uint32_t w[4] = {};
    ZvMemSet32(w, 0xDEADBEEF, 3);
    EXPECT_EQ(w[2], 0xDEADBEEFu);
    EXPECT_EQ(w[3], 0u);
}

TEST(Mem, ByteOrder) {
    EXPECT_EQ(ZvMemSwapOrder16(0x1234), 0x3412);
    EXPECT_EQ(ZvMemSwapOrder32(0x12345678u), 0x78563412u);
    // "!USE" written in reading order compares with the same tag read from memory.
    uint32_t inMemory;
    memcpy(&inMemory, "!USE", 4);
    // On a little-endian machine the four characters read back as 0x45535521, so the constant has
    // to be byte-swapped to match.
    EXPECT_EQ(ZvMemUnifyValue32(0x21555345u), inMemory);
    EXPECT_EQ(ZvMemUnifyValue16(0xABCD), 0xCDAB);
}

}  // namespace
