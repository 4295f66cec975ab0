// The kernel heap: area refusal, block placement and whole-block takes, sharing, frees of
// null, stale and forged pointers, list queries, compaction answers, and the kernel objects'
// allocation through it.
#include <cstring>

#include "framework/internal/zv_heap_layout.h"
#include "scene/kernel/ryk_heap.h"
#include "tests/scene/kernel/kernel_fixture.h"

namespace {

constexpr unsigned kH = kZvHeapBlockHeaderBytes;

class RykHeapArea : public ::testing::Test {
protected:
    void SetUp() override {
        m_mem = static_cast<uint8_t*>(ZvArenaAlloc(kBytes, 4096));
        ASSERT_NE(m_mem, nullptr);
        memset(m_mem, 0, kBytes);
    }
    void TearDown() override { ZvArenaFree(m_mem); }
    static RykHeapStatus Status(const RykHeap& h) {
        RykHeapStatus s = {};
        EXPECT_EQ(h.GetStatus(&s, 0), 1);
        return s;
    }
    static constexpr unsigned kBytes = 64 * 1024;
    uint8_t* m_mem = nullptr;
};

TEST_F(RykHeapArea, TooSmallAreaIsRefusedAndNeverAllocates) {
    StderrCapture err;
    RykHeap h(m_mem, 112, kRykHeapAlign);  // the first aligned data offset is 112
    EXPECT_EQ(h.m_area, nullptr);
    EXPECT_EQ(h.Alloc(16, 0), nullptr);
    EXPECT_EQ(err.Take(), "too small heap area @ 0");  // the failed allocation prints nothing
    StderrCapture err2;
    RykHeap outside(nullptr, 4096, kRykHeapAlign);
    EXPECT_EQ(err2.Take(), "Illegal memory area @ 0");
}

TEST_F(RykHeapArea, SmallRemainderTakesTheWholeBlockLargerOneSplitsFromTheTop) {
    RykHeap h(m_mem, kBytes, kRykHeapAlign);
    ASSERT_NE(h.m_area, nullptr);
    const unsigned whole = Status(h).freeMax;
    // Asking all but 48 bytes leaves no room for a free block: the block is taken whole.
    uint8_t* p = static_cast<uint8_t*>(h.Alloc(whole - kH, 0));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(RykHeapGetBlockSize(p, 0), whole);
    EXPECT_EQ(Status(h).blockCount, 1u);
    h.Free(p, 0);
    // A larger remainder stays free below the new block, which ends where the area ends.
    uint8_t* q = static_cast<uint8_t*>(h.Alloc(1000, 7));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q + RykHeapGetBlockSize(q, 0), m_mem + kBytes);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(q) % kRykHeapAlign, 0u);
    EXPECT_EQ(RykHeapGetAllocAddress(q, 0), 7u);
    const RykHeapStatus s = Status(h);
    EXPECT_EQ(s.blockCount, 2u);
    EXPECT_EQ(s.useCount, 1u);
    EXPECT_EQ(h.CheckConsistency(0), 1);
}

TEST_F(RykHeapArea, SharedBlockNeedsOneFreeMoreForEachShare) {
    RykHeap h(m_mem, kBytes, kRykHeapAlign);
    void* p = h.Alloc(64, 0);
    ASSERT_EQ(RykHeapShare(p, 0), p);
    ASSERT_EQ(RykHeapShare(p, 0), p);
    EXPECT_EQ(RykHeapGetReferenceCount(p, 0), 2u);
    h.Free(p, 0);
    h.Free(p, 0);
    EXPECT_EQ(RykHeapGetBlockType(p, 0), kZvHeapBlockUsed);
    h.Free(p, 0);
    EXPECT_EQ(RykHeapGetBlockType(p, 0), kZvHeapBlockNone);  // merged away into free space
    EXPECT_EQ(Status(h).useCount, 0u);
}

TEST_F(RykHeapArea, BadFreesPrintAndChangeNothing) {
    RykHeap h(m_mem, kBytes, kRykHeapAlign);
    uint8_t* a = static_cast<uint8_t*>(h.Alloc(64, 0));
    uint8_t* b = static_cast<uint8_t*>(h.Alloc(64, 0));
    h.Free(a, 0);  // a's header now lies stale inside free space
    const RykHeapStatus before = Status(h);
    // A forged header inside b's data copies b's own header word for word.
    memcpy(b + 16, b - kH, kH);
    struct Case {
        void* p;
        const char* message;
    } cases[] = {
        {nullptr, "INFO: pointer is NULL. @ 5."},
        {a, "Illegal free call @ 5."},
        {b + 16 + kH, "Illegal free call @ 5."},
        {m_mem + 3, "Illegal free call @ 5."},
    };
    for (const Case& c : cases) {
        StderrCapture err;
        h.Free(c.p, 5);
        EXPECT_EQ(err.Take(), c.message);
        const RykHeapStatus after = Status(h);
        EXPECT_EQ(memcmp(&before, &after, sizeof before), 0) << c.message;
    }
    EXPECT_EQ(h.CheckConsistency(0), 1);
}

TEST_F(RykHeapArea, NextBlockFollowsTheBlocksOwnList) {
    RykHeap h(m_mem, kBytes, kRykHeapAlign);
    void* a = h.Alloc(64, 0);
    void* b = h.Alloc(64, 0);
    void* c = h.Alloc(64, 0);
    // The use list runs newest first.
    EXPECT_EQ(h.FindFirstUseBlock(0), c);
    EXPECT_EQ(RykHeapFindNextBlock(c, 0), b);
    EXPECT_EQ(RykHeapFindNextBlock(b, 0), a);
    EXPECT_EQ(RykHeapFindNextBlock(a, 0), nullptr);
    h.Free(b, 0);
    // b's space merged with nothing (both neighbours are used): it heads the free list.
    EXPECT_EQ(h.FindFirstFreeBlock(0), b);
    EXPECT_NE(RykHeapFindNextBlock(b, 0), nullptr);
}

unsigned Refuse(void*, void*, void*) { return 0; }
unsigned MoveOnceAndStop(void*, void*, void*) { return 6; }

TEST_F(RykHeapArea, CompactionFollowsTheAnswers) {
    RykHeap h(m_mem, kBytes, kRykHeapAlign);
    void* low = h.Alloc(200, 0);
    void* gap = h.Alloc(300, 0);
    void* lower = h.Alloc(200, 0);
    memset(lower, 0x5A, 200);
    h.Free(gap, 0);
    EXPECT_EQ(h.CollectGarbage(Refuse, nullptr, nullptr, 0), 0u);
    EXPECT_EQ(h.CollectGarbage(MoveOnceAndStop, nullptr, nullptr, 0), 1u);
    EXPECT_EQ(h.CheckConsistency(0), 1);
    // The one block moved is the one below the gap; it kept its contents.
    EXPECT_EQ(RykHeapGetBlockType(low, 0), kZvHeapBlockUsed);
    EXPECT_EQ(RykHeapGetBlockType(lower, 0), kZvHeapBlockNone);
    const uint8_t* moved = static_cast<const uint8_t*>(h.FindFirstUseBlock(0));
    for (int i = 0; i < 200; ++i) ASSERT_EQ(moved[i], 0x5A);
}

TEST_F(RykHeapArea, ConsistencyCheckNamesTheBrokenChain) {
    RykHeap h(m_mem, kBytes, kRykHeapAlign);
    uint8_t* p = static_cast<uint8_t*>(h.Alloc(64, 0));
    memset(p - kH, 0, 4);  // the used block's tag
    StderrCapture err;
    EXPECT_EQ(h.CheckConsistency(9), 0);
    EXPECT_EQ(err.Take(), "Bad heap block chain @ 9");
}

using KernelObjects = KernelTest;

class Probe : public RykBase {
public:
    char bytes[100];
};

TEST_F(KernelObjects, LiveOnTheKernelHeapAndNotAfterExit) {
    Probe* p = new Probe;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_type, ZvTag("BASE"));
    EXPECT_EQ(p->m_state, 0);
    EXPECT_EQ(RykBase::_pHeap, _rykHeapGetGlobal());
    EXPECT_EQ(RykHeapGetBlockType(p, 0), kZvHeapBlockUsed);
    delete p;
    Stop();
    EXPECT_EQ(new Probe, nullptr);
    EXPECT_EQ(RykHeapAlloc(16, 0), nullptr);
    Start(kDefaultBytes);
}

TEST_F(KernelObjects, ExhaustedHeapYieldsNullWithItsMessage) {
    StderrCapture err;
    EXPECT_EQ(RykHeapAlloc(kDefaultBytes, 0x42), nullptr);
    EXPECT_EQ(err.Take(), "heap alloc fail @ 42");
}

}  // namespace
