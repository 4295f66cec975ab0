// Shared-memory window blocks.
#include <vector>

#include "board/bc_shm.h"
#include "tests/board/board_fixture.h"

namespace {

struct Block {
    uint32_t offset, size;
    int inUse;
    bool operator==(const Block& o) const { return offset == o.offset && size == o.size && inUse == o.inUse; }
};

// Takes a snapshot of the block list in walking order. The lambda captures nothing, so it can
// serve as a plain callback, and the vector travels through the user pointer.
std::vector<Block> Blocks() {
    std::vector<Block> v;
    bcShmForEachBlock([](void* u, uint32_t o, uint32_t s, int used) {
        static_cast<std::vector<Block>*>(u)->push_back({o, s, used});
    }, &v);
    return v;
}

class BcShm : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        ASSERT_EQ(bcLibInit(), 1);
    }
};

TEST_F(BcShm, FirstAllocationAndFreeRestoreTheWholeWindow) {
    const std::vector<Block> fresh = {{4096, 0x7F000, 0}};
    EXPECT_EQ(Blocks(), fresh);
    uint32_t a = bcShmAlloc(1024);
    EXPECT_EQ(a, 4096u);
    // A block takes the next multiple of 16 above the request, a full 16 more if it already is
    // one: 1024 becomes 1040, and the free rest starts at 4096 + 1040 = 5136.
    EXPECT_EQ(Blocks(), (std::vector<Block>{{4096, 1040, 1}, {5136, 0x7F000 - 1040, 0}}));
    // 5136 is the start of a real block, but a free one, so the offset alone is not enough to
    // release it.
    EXPECT_EQ(bcShmFree(5136), 0) << "never allocated";
    EXPECT_EQ(Blocks().size(), 2u);
    EXPECT_EQ(bcShmFree(a), 1);
    EXPECT_EQ(Blocks(), fresh);
    EXPECT_EQ(bcShmFree(a), 0) << "already free";
}

TEST_F(BcShm, FirstFitAndMergingOnBothSides) {
    uint32_t a = bcShmAlloc(100), b = bcShmAlloc(100), c = bcShmAlloc(100);
    EXPECT_EQ(b, a + 112);
    EXPECT_EQ(c, b + 112);
    EXPECT_EQ(bcShmFree(a), 1);
    // The hole left by a has 112 bytes and a request of 50 fits, so it is preferred to the large
    // rest behind c.
    EXPECT_EQ(bcShmAlloc(50), a) << "first fit by offset";
    EXPECT_EQ(bcShmFree(a), 1);
    EXPECT_EQ(bcShmFree(c), 1);  // merges with the free rest
    EXPECT_EQ(bcShmFree(b), 1);  // merges with both neighbours
    EXPECT_EQ(Blocks(), (std::vector<Block>{{4096, 0x7F000, 0}}));
    EXPECT_EQ(bcShmAlloc(0x7F000), 0u) << "rounding makes it too large";
    // 0x7EFF0 is the largest request that fits: rounded up it fills the window's 0x7F000 bytes,
    // and even 16 more are refused.
    EXPECT_EQ(bcShmAlloc(0x7EFF0), 4096u);
    EXPECT_EQ(bcShmAlloc(16), 0u);
    // Rounding this up in 32 bits would wrap to a tiny size, so it has to be refused explicitly.
    EXPECT_EQ(bcShmAlloc(0xFFFFFFFFu), 0u);
}

TEST_F(BcShm, WordAccessThroughTheWindow) {
    uint32_t a = bcShmAlloc(16);
    bcShmWritel(0x8081FF7Fu, a);
    EXPECT_EQ(bcShmReadl(a), 0x8081FF7Fu);
    EXPECT_EQ(bcShmReadw(a), 0xFF7F);
    EXPECT_EQ(bcShmReadb(a), 0x7F);
    // The word is stored low byte first, so the second byte is 0xFF and reads as -1, while the
    // 16-bit read above is not sign-extended.
    EXPECT_EQ(bcShmReadb(a + 1), -1) << "bytes are sign-extended";
    bcShmWriteb(0x12, a + 3);
    EXPECT_EQ(Bb().Window()[a + 3], 0x12);
    uint8_t big[8];
    // Only 4 of the 8 bytes lie inside the window, and the copy is refused whole.
    EXPECT_EQ(bcShmCopyFrom(big, kBcShmWindowBytes - 4, 8), -1);
}

}  // namespace
