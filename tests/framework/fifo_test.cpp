// ZvFIFO: filling, wrapping, the empty and full states and a zero-sized buffer.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/zv_fifo.h"

namespace {

// Passes bytes through an 8-byte ring and checks counts, order and positions. The read and write
// positions are equal both when the ring is full and when it is empty, so m_empty has to tell the
// two apart; the tests reach both states.
TEST(Fifo, FillsWrapsAndEmpties) {
    unsigned char buf[8];
    ZvFIFO f(buf, sizeof buf);
    EXPECT_EQ(f.GetDataSize(), 0u);
    EXPECT_EQ(f.GetFreeSize(), 8u);
    const unsigned char in[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(f.Put(in, 10), 8u);
    EXPECT_EQ(f.GetDataSize(), 8u);
    EXPECT_EQ(f.GetFreeSize(), 0u);
    EXPECT_EQ(f.Put(in, 1), 0u) << "full";
    unsigned char out[8] = {};
    EXPECT_EQ(f.Get(out, 3), 3u);
    EXPECT_EQ(memcmp(out, in, 3), 0);
    // The values 8, 9 and 10 refill the three places just read.
    EXPECT_EQ(f.Put(in + 7, 3), 3u);
    EXPECT_EQ(buf[0], 8);  // written at positions 0 to 2 after wrapping
    EXPECT_EQ(buf[2], 10);
    EXPECT_EQ(f.m_write, 3u);
    EXPECT_EQ(f.GetDataSize(), 8u);
    EXPECT_EQ(f.Get(out, 8), 8u);
    const unsigned char want[8] = {4, 5, 6, 7, 8, 8, 9, 10};
    EXPECT_EQ(memcmp(out, want, 8), 0);
    EXPECT_EQ(f.m_empty, 1);
    EXPECT_EQ(f.Get(out, 1), 0u) << "empty until something is put";
    EXPECT_EQ(f.m_totalRead, 11u);
}

TEST(Fifo, PartialStatesCountBothWays) {
    unsigned char buf[8];
    ZvFIFO f(buf, sizeof buf);
    const unsigned char in[6] = {};
    unsigned char out[8];
    f.Put(in, 6);
    f.Get(out, 4);  // read 4, write 6
    EXPECT_EQ(f.GetDataSize(), 2u);
    EXPECT_EQ(f.GetFreeSize(), 6u);
    // 6 + 4 = 10 wraps to 2 in a ring of 8, and the data then counts 8 - 4 + 2 = 6.
    f.Put(in, 4);  // write wraps to 2, below read
    EXPECT_EQ(f.GetDataSize(), 6u);
    EXPECT_EQ(f.GetFreeSize(), 2u);
    EXPECT_EQ(f.Get(out, 8), 6u) << "reading stops where the writer is";
    EXPECT_EQ(f.m_read, 2u);
}

TEST(Fifo, ZeroCapacityTakesNothing) {
    unsigned char buf[1];
    const unsigned char in[4] = {};
    // A null buffer counts as no capacity, even with a stated size of 16.
    ZvFIFO none(buf, 0), unbacked(nullptr, 16);
    for (ZvFIFO* f : {&none, &unbacked}) {
        EXPECT_EQ(f->Put(in, 4), 0u);
        EXPECT_EQ(f->Get(buf, 1), 0u);
        EXPECT_EQ(f->GetFreeSize(), 0u);
    }
}

}  // namespace
