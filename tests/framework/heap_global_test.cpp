// The global block functions: tagged process-allocator blocks, the installed global heap, the
// fill settings and the overflow guard.
#include <gtest/gtest.h>

#include <cstring>

#include "arena/zv_arena.h"
#include "framework/zv_heap.h"
#include "tests/framework/output_capture.h"

namespace {

// The global heap and the fill settings are shared by the whole process, so they are reset around
// each test to keep one test's settings out of the next.
class GlobalHeap : public ::testing::Test {
protected:
    void SetUp() override { _zvHeapSystemInit(); }
    void TearDown() override { _zvHeapSystemFinish(); }
};

TEST_F(GlobalHeap, ProcessBlocksAreTaggedAndAligned) {
    // Alignment 0 stands for ZvHeapAlloc, which gives 32. An alignment that is not a multiple of 4
    // is raised until it is one: 3 becomes 12.
    struct Case {
        unsigned size, align, expectAlign;
    } cases[] = {{100, 0, 32}, {1, 256, 256}, {0, 16, 16}, {40, 4, 4}, {40, 3, 12}};
    for (const auto& c : cases) {
        uint8_t* p = static_cast<uint8_t*>(c.align ? ZvHeapAlign(c.size, c.align, 0x77) : ZvHeapAlloc(c.size, 0x77));
        ASSERT_NE(p, nullptr) << c.align;
        // The extra byte keeps the range from being empty for the block of size 0.
        EXPECT_TRUE(ZvArenaContains(p, c.size + 1));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % c.expectAlign, 0u) << c.align;
        // The block header starts 48 bytes before the data, and its tag comes first.
        EXPECT_EQ(memcmp(p - 48, "!USE", 4), 0) << "reads as text in memory";
        EXPECT_EQ(ZvHeapGetBlockType(p, 0), kZvHeapBlockUsed);
        EXPECT_EQ(ZvHeapGetBlockSize(p, 0), c.size);
        EXPECT_EQ(ZvHeapGetAllocAddress(p, 0), 0x77u);
        EXPECT_EQ(ZvHeapGetBlockId(p, 0), 0u);
        EXPECT_EQ(ZvHeapFindNextBlock(p, 0), nullptr);
        memset(p, 0xCD, c.size);
        ZvHeapFree(p, 0);
    }
}

TEST_F(GlobalHeap, SharedProcessBlockNeedsTwoFrees) {
    ZvArenaStats before, after;
    ZvArenaGetStats(&before);
    void* p = ZvHeapAlloc(64, 0);
    EXPECT_EQ(ZvHeapShare(p, 0), p);
    ZvHeapFree(p, 0);
    EXPECT_EQ(ZvHeapGetBlockType(p, 0), kZvHeapBlockUsed);
    // The count holds the extra owners only. After one share and one free it is back at 0, yet the
    // block still has its first owner and stays in use.
    EXPECT_EQ(ZvHeapGetReferenceCount(p, 0), 0u);
    ZvHeapFree(p, 0);
    ZvArenaGetStats(&after);
    EXPECT_EQ(after.liveBlocks, before.liveBlocks) << "the memory went back to the arena";
}

TEST_F(GlobalHeap, OversizedRequestsFailInsteadOfWrapping) {
    // Adding header and alignment to these sizes can pass 32 bits: 0xFFFFFFF0 + 64 would wrap to
    // 48 and look like a small request. The last size leaves room for such additions but is still
    // more than can be had.
    struct Case {
        unsigned size, align;
    } cases[] = {{0xFFFFFFFFu, 0}, {0xFFFFFFF0u, 64}, {0xFFFFFFC0u, 16}, {16, 0xFFFFFFF0u}, {0xF0000000u, 0}};
    for (const auto& c : cases) {
        OutputCapture out;
        void* p = c.align ? ZvHeapAlign(c.size, c.align, 0x5e) : ZvHeapAlloc(c.size, 0x5e);
        EXPECT_EQ(p, nullptr) << std::hex << c.size << " " << c.align;
        EXPECT_EQ(out.Take(), "zvheap alloc fail @ 5e\n");
    }
}

TEST_F(GlobalHeap, FreeRefusesWhatIsNoUsedBlock) {
    int local = 0;
    uint8_t* arena = static_cast<uint8_t*>(ZvArenaAlloc(256, 64));
    // Zeroed memory holds no block tag, and with the offset of 64 the place where a header would
    // be still lies inside this allocation.
    memset(arena, 0, 256);
    OutputCapture out;
    ZvHeapFree(&local, 8);
    ZvHeapFree(arena + 64, 8);
    EXPECT_EQ(out.Take(), "00000000/Illegal free call @ 8.\n00000000/Illegal free call @ 8.\n");
    ZvHeapFree(nullptr, 8);
    EXPECT_EQ(out.Take(), "INFO: pointer is NULL. @ 8.\n");
    ZvArenaFree(arena);
}

TEST_F(GlobalHeap, InstalledHeapServesEveryCall) {
    const unsigned bytes = 4096;
    void* mem = ZvArenaAlloc(bytes, 64);
    ZvHeap heap(mem, bytes, 64);
    void* before = ZvHeapAlloc(16, 0);  // a process block from before the switch
    ZvHeapSetGlobal(&heap);
    EXPECT_EQ(ZvHeapGetGlobal(), &heap);
    // The requested 4096 is not honoured here; an installed heap places blocks by the alignment it
    // was created with.
    uint8_t* a = static_cast<uint8_t*>(ZvHeapAlign(10, 4096, 0));
    uint8_t* b = static_cast<uint8_t*>(ZvHeapAlloc(10, 0));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 64, 0u) << "the heap's alignment applies";
    EXPECT_GT(a, static_cast<uint8_t*>(mem));
    // A heap hands out memory from the top down, so the later block has the lower address.
    EXPECT_LT(b, a);
    ZvHeapStatus s = {};
    ZvHeapGetStatus(&s, 0);
    EXPECT_EQ(s.areaSize, bytes);
    EXPECT_EQ(s.useCount, 2u);
    {
        OutputCapture out;
        // While a heap is installed, frees are checked against that heap only. The older process
        // block is refused and stays alive until the heap is taken out again.
        ZvHeapFree(before, 2);  // not a block of the heap
        EXPECT_EQ(out.Take(), "00000000/Illegal free call @ 2.\n");
    }
    ZvHeapFree(a, 0);
    ZvHeapFree(b, 0);
    ZvHeapGetStatus(&s, 0);
    EXPECT_EQ(s.useCount, 0u);
    // The heap has to be taken out before the older block can be freed, and before the heap object
    // and its memory go away.
    ZvHeapSetGlobal(nullptr);
    ZvHeapFree(before, 0);
    ZvHeapGetStatus(&s, 0);
    const ZvHeapStatus zero = {};
    EXPECT_EQ(memcmp(&s, &zero, sizeof s), 0) << "no global heap: all zero";
    ZvArenaFree(mem);
}

TEST_F(GlobalHeap, HeapBlocksAreReleasedWithoutAGlobalHeap) {
    void* mem = ZvArenaAlloc(4096, 64);
    ZvHeap heap(mem, 4096, 16);
    void* p = heap.Alloc(100, 0);
    // With no global heap installed, the owning heap is found from the block itself. The one
    // remaining block shows that the freed space was merged back.
    ZvHeapFree(p, 0);
    ZvHeapStatus s = {};
    heap.GetStatus(&s, 0);
    EXPECT_EQ(s.useCount, 0u);
    EXPECT_EQ(s.blockCount, 1u);
    ZvArenaFree(mem);
}

TEST_F(GlobalHeap, FillPatterns) {
    ZvHeapSetFillMode(kZvHeapFillOnAlloc);
    // Only the low byte of the pattern counts, so 0x1A5 fills with 0xA5.
    ZvHeapSetFillPattern(0x1A5, 0);
    uint8_t* p = static_cast<uint8_t*>(ZvHeapAlloc(64, 0));
    for (int i = 0; i < 64; ++i) ASSERT_EQ(p[i], 0xA5) << i;
    ZvHeapFree(p, 0);
    // With a mask the masked bits come from the fill state, which stays 0 here.
    ZvHeapSetFillPattern(0xFF, 0x0F);
    p = static_cast<uint8_t*>(ZvHeapAlloc(64, 0));
    for (int i = 0; i < 64; ++i) ASSERT_EQ(p[i], 0xF0) << i;
    ZvHeapFree(p, 0);
    // A heap made now starts with the global settings.
    void* mem = ZvArenaAlloc(4096, 64);
    ZvHeap heap(mem, 4096, 16);
    // The reset comes after the heap was created. The heap still fills with 0xF0, so it works on
    // its own copy of the settings.
    _zvHeapSystemInit();
    p = static_cast<uint8_t*>(heap.Alloc(32, 0));
    EXPECT_EQ(p[0], 0xF0);
    p = static_cast<uint8_t*>(ZvHeapAlloc(32, 0));
    ZvHeapFree(p, 0);
    ZvArenaFree(mem);
}

}  // namespace
