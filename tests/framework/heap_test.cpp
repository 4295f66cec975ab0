// ZvHeap areas: placement of blocks, splitting, merging, reference counts, illegal calls,
// consistency checks and compaction; a random workload cross-checked against the status.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "arena/zv_arena.h"
#include "framework/internal/zv_heap_layout.h"
#include "framework/zv_heap.h"
#include "tests/framework/output_capture.h"

namespace {

// Distance from a block's header to its data. Neighbours in an area are therefore a data size plus
// kH apart, which the address sums below rely on.
constexpr unsigned kH = kZvHeapBlockHeaderBytes;

// Arena memory for one heap area, aligned so the first block's data sits at offset 112 for
// alignments up to 16 and 128 for 64.
class HeapArea : public ::testing::Test {
protected:
    void SetUp() override {
        _zvHeapSystemInit();
        m_mem = static_cast<uint8_t*>(ZvArenaAlloc(kBytes, 4096));
        ASSERT_NE(m_mem, nullptr);
    }
    void TearDown() override {
        ZvArenaFree(m_mem);
        _zvHeapSystemInit();
    }
    // The status must be available for every heap passed in; a damaged area fails the test here,
    // so tests on bad areas call GetStatus directly.
    static ZvHeapStatus Status(const ZvHeap& h) {
        ZvHeapStatus s = {};
        EXPECT_EQ(h.GetStatus(&s, 0), 1);
        return s;
    }
    // The random workload uses all of this, while the other tests build their heaps on a front
    // part.
    static constexpr unsigned kBytes = 64 * 1024;
    uint8_t* m_mem = nullptr;
};

TEST_F(HeapArea, CreationRefusesBadMemory) {
    uint8_t local[256];
    // The last two rows are one step short of working. The first data would sit at offset 112, or
    // at 128 for a 64-byte alignment, and an area of exactly that size has no data byte left.
    struct Case {
        void* memory;
        unsigned size, align;
        const char* message;
    } cases[] = {
        {nullptr, 4096, 16, "00000000/Illegal memory area @ 0\n"},
        {local, sizeof local, 16, "00000000/Illegal memory area @ 0\n"},  // outside the arena
        {m_mem + 1, 4096, 16, "00000000/Illegal memory area @ 0\n"},     // header words unaligned
        {m_mem, 112, 16, "00000000/too small heap area @ 0\n"},
        {m_mem, 128, 64, "00000000/too small heap area @ 0\n"},  // e = 128 for a 64-byte alignment
    };
    for (const auto& c : cases) {
        OutputCapture out;
        ZvHeap h(c.memory, c.size, c.align);
        EXPECT_EQ(h.m_area, nullptr) << c.message;
        EXPECT_EQ(h.m_status, kZvStatusError) << c.message;
        // The type is set even when creation fails; only the area stays null and the status shows
        // the error.
        EXPECT_EQ(h.m_type, ZvTag("HEAP"));
        EXPECT_EQ(out.Take(), c.message);
        EXPECT_EQ(h.Alloc(16, 0), nullptr);
        EXPECT_EQ(out.Take(), "") << "a heap without area allocates silently nothing";
    }
}

TEST_F(HeapArea, FreshAreaLayout) {
    // The stored alignment is the smallest multiple of 4 that the given one divides, so 6 becomes
    // 12, and 0 becomes 4. A firstData of 0 marks the row whose offset has to be worked out from
    // the address.
    struct Case {
        unsigned align, firstData, storedAlign;
    } cases[] = {{16, 112, 16}, {64, 128, 64}, {0, 112, 4}, {6, 0, 12}};
    for (const auto& c : cases) {
        ZvHeap h(m_mem, 4096, c.align);
        ASSERT_EQ(h.m_status, kZvStatusDone) << c.align;
        EXPECT_EQ(memcmp(m_mem, "ZVHL", 4), 0);
        uint32_t w[4];
        // The words follow the four-byte tag. The second holds the area's own address in arena
        // form, the third its size and the fourth the stored alignment.
        memcpy(w, m_mem + 4, sizeof w);
        EXPECT_EQ(w[0], 12u);
        EXPECT_EQ(w[1], ZvArenaWordOf(m_mem));
        EXPECT_EQ(w[2], 4096u);
        EXPECT_EQ(w[3], c.storedAlign);
        EXPECT_EQ(h.GetAlign(0), c.storedAlign);
        uint8_t* first = static_cast<uint8_t*>(h.FindFirstFreeBlock(0));
        unsigned e = c.firstData;
        if (!e) {  // an alignment that is no power of two: e depends on the address
            e = static_cast<unsigned>(first - m_mem);
            EXPECT_GE(e, 112u);
            // Rounding up to a multiple of 12 adds at most 11 bytes to the 112 that are always
            // needed.
            EXPECT_LT(e, 112u + c.storedAlign);
        }
        EXPECT_EQ(first, m_mem + e) << c.align;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % c.storedAlign, 0u);
        // A fresh area is one free block that reaches from the first data to the end of the area.
        EXPECT_EQ(ZvHeapGetBlockSize(first, 0), 4096 - e);
        EXPECT_EQ(ZvHeapGetBlockType(first, 0), kZvHeapBlockFree);
        ZvHeapStatus s = Status(h);
        EXPECT_EQ(s.blockCount, 1u);
        EXPECT_EQ(s.freeCount, 1u);
        EXPECT_EQ(s.freeMax, 4096 - e);
        EXPECT_EQ(h.CheckConsistency(0), 1);
    }
}

TEST_F(HeapArea, AllocationsGrowDownFromTheTop) {
    ZvHeap h(m_mem, 4096, 16);
    uint8_t* a = static_cast<uint8_t*>(h.Alloc(100, 0x11));
    uint8_t* b = static_cast<uint8_t*>(h.Alloc(100, 0x22));
    EXPECT_EQ(a, m_mem + 3984);  // (4096 - 100) rounded down to 16
    // The 12 bytes lost by rounding 3996 down to 3984 are not left as a gap; they belong to the
    // block, so 100 becomes 112.
    EXPECT_EQ(ZvHeapGetBlockSize(a, 0), 112u);
    EXPECT_EQ(b + ZvHeapGetBlockSize(b, 0) + kH, a) << "the second lies directly below the first";
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 16, 0u);
    // With a 48-byte header, b ends at 3984 - 48 = 3936 and starts at 3824. The free block keeps
    // what lies between 112 and b's header at 3776, that is 3664 bytes.
    EXPECT_EQ(ZvHeapGetBlockSize(h.FindFirstFreeBlock(0), 0), static_cast<unsigned>(b - kH - (m_mem + 112)));
    EXPECT_EQ(ZvHeapFindNextBlock(h.FindFirstFreeBlock(0), 0), b);
    EXPECT_EQ(ZvHeapFindNextBlock(b, 0), a);
    EXPECT_EQ(ZvHeapFindNextBlock(a, 0), nullptr);
    // The use list is ordered by allocation, newest at the head, while FindNextBlock above walks
    // by address.
    EXPECT_EQ(h.FindFirstUseBlock(0), b) << "most recent first";
    EXPECT_EQ(ZvHeapGetAllocAddress(a, 0), 0x11u);
    // Ids count up from 16 in a fresh area, so they also tell the order of allocation.
    EXPECT_EQ(ZvHeapGetBlockId(a, 0), 16u);
    EXPECT_EQ(ZvHeapGetBlockId(b, 0), 17u);
    EXPECT_EQ(ZvHeapGetReferenceCount(a, 0), 0u);
}

TEST_F(HeapArea, SmallRemainderIsTakenWhole) {
    const unsigned x = 4096 - 112;  // data bytes of the fresh free block
    // A split needs a header of 48 bytes and more than 48 bytes of data in the rest. Asking for x
    // - 96 leaves 48 + 48, so the block is taken whole; x - 100 leaves 48 + 52 and is split. The
    // alignment of 4 keeps rounding out of these sums.
    struct Case {
        unsigned size;
        bool whole;
    } cases[] = {{x, true}, {x - 96, true}, {x - 100, false}, {x - 200, false}};
    for (const auto& c : cases) {
        ZvHeap h(m_mem, 4096, 4);
        uint8_t* p = static_cast<uint8_t*>(h.Alloc(c.size, 0));
        ASSERT_NE(p, nullptr) << c.size;
        ZvHeapStatus s = Status(h);
        if (c.whole) {
            EXPECT_EQ(p, m_mem + 112) << c.size;
            EXPECT_EQ(ZvHeapGetBlockSize(p, 0), x) << "reports the larger size";
            EXPECT_EQ(s.blockCount, 1u);
            EXPECT_EQ(s.freeCount, 0u);
            EXPECT_EQ(h.FindFirstFreeBlock(0), nullptr);
        } else {
            EXPECT_EQ(ZvHeapGetBlockSize(p, 0), c.size) << c.size;
            EXPECT_EQ(s.blockCount, 2u);
            EXPECT_GT(ZvHeapGetBlockSize(h.FindFirstFreeBlock(0), 0), 48u);
        }
        EXPECT_EQ(h.CheckConsistency(0), 1);
    }
}

TEST_F(HeapArea, TooLargeRequestFailsWithLogLine) {
    ZvHeap h(m_mem, 4096, 16);
    OutputCapture out;
    EXPECT_EQ(h.Alloc(4096, 0x2a), nullptr);
    // The largest possible size would wrap if it were rounded or enlarged before the comparison,
    // and then seem to fit.
    EXPECT_EQ(h.Alloc(0xFFFFFFFFu, 0x2b), nullptr);
    EXPECT_EQ(out.Take(), "zvheap alloc fail @ 2a\nzvheap alloc fail @ 2b\n");
    EXPECT_EQ(Status(h).blockCount, 1u);
}

TEST_F(HeapArea, BestFitTakesTheSmallestHole) {
    ZvHeap h(m_mem, 8192, 16);
    void* p[5];
    // The blocks of 64 stay in use and keep the two holes from merging with each other or with the
    // large free space at the bottom.
    const unsigned sizes[] = {64, 400, 64, 200, 64};
    for (int i = 0; i < 5; ++i) p[i] = h.Alloc(sizes[i], 0);
    h.Free(p[1], 0);  // hole of 400
    h.Free(p[3], 0);  // hole of 200
    // Both holes and the bottom space could hold 150 bytes; the smallest has to win. The later 300
    // bytes no longer fit there and go to the hole of 400, still ahead of the larger bottom space.
    uint8_t* q = static_cast<uint8_t*>(h.Alloc(150, 0));
    // A range is checked and not an exact address, because a block sits at the hole's upper end
    // after a split and at its start when taken whole.
    EXPECT_GE(q, static_cast<uint8_t*>(p[3]));
    EXPECT_LT(q, static_cast<uint8_t*>(p[3]) + 200);
    uint8_t* r = static_cast<uint8_t*>(h.Alloc(300, 0));
    EXPECT_GE(r, static_cast<uint8_t*>(p[1]));
    EXPECT_LT(r, static_cast<uint8_t*>(p[1]) + 400);
    EXPECT_EQ(h.CheckConsistency(0), 1);
}

TEST_F(HeapArea, FreeingTheMiddleOfThreeMergesToOne) {
    ZvHeap h(m_mem, 4096, 16);
    void* a = h.Alloc(100, 0);
    void* b = h.Alloc(100, 0);
    void* c = h.Alloc(100, 0);
    // The top block goes first. Its lower neighbour b is in use, so it stays a free block of its
    // own.
    h.Free(a, 0);
    h.Free(c, 0);  // merges with the free block below it
    ZvHeapStatus s = Status(h);
    EXPECT_EQ(s.blockCount, 3u);
    EXPECT_EQ(s.freeCount, 2u);
    // b now has free space on both sides. Joining all three brings back the single block of 4096 -
    // 112 = 3984 bytes, with both inner headers turned into free space.
    h.Free(b, 0);
    s = Status(h);
    EXPECT_EQ(s.blockCount, 1u);
    EXPECT_EQ(s.freeCount, 1u);
    EXPECT_EQ(s.useCount, 0u);
    EXPECT_EQ(s.freeSize, 4096u - 112);
    EXPECT_EQ(h.FindFirstFreeBlock(0), m_mem + 112);
    EXPECT_EQ(h.FindFirstUseBlock(0), nullptr);
    EXPECT_EQ(h.CheckConsistency(0), 1);
}

TEST_F(HeapArea, SharedBlockIsFreedOnTheSecondCall) {
    ZvHeap h(m_mem, 4096, 16);
    // Filling only on free makes the moment of the real release visible in the data.
    h.SetFillMode(kZvHeapFillOnFree);
    h.SetFillPattern(0xAB, 0);
    uint8_t* p = static_cast<uint8_t*>(h.Alloc(64, 0));
    memset(p, 0x11, 64);
    EXPECT_EQ(ZvHeapShare(p, 0), p);
    EXPECT_EQ(ZvHeapGetReferenceCount(p, 0), 1u);
    h.Free(p, 0);
    EXPECT_EQ(ZvHeapGetBlockType(p, 0), kZvHeapBlockUsed);
    EXPECT_EQ(p[0], 0x11) << "no fill while a reference remains";
    h.Free(p, 0);
    // Reading freed data is valid here because the area belongs to the test and is not returned to
    // the arena by the free.
    EXPECT_EQ(p[0], 0xAB);
    EXPECT_EQ(p[63], 0xAB);
    EXPECT_EQ(Status(h).useCount, 0u);
}

TEST_F(HeapArea, ReferenceCountSaturates) {
    ZvHeap h(m_mem, 4096, 16);
    void* p = h.Alloc(64, 0);
    // The count is written straight into the header, since reaching it by sharing would take
    // billions of calls. One share brings it to 0xFFFFFFFF; another would wrap to 0 and make the
    // next free release a block that still has owners.
    ZvHeapBlockOf(p)->refs = 0xFFFFFFFEu;
    EXPECT_EQ(ZvHeapShare(p, 0), p);
    OutputCapture out;
    EXPECT_EQ(ZvHeapShare(p, 9), nullptr);
    EXPECT_EQ(out.Take(), "INFO: Too many references. @ 9\n");
    EXPECT_EQ(ZvHeapGetReferenceCount(p, 0), 0xFFFFFFFFu);
}

TEST_F(HeapArea, IllegalFreesChangeNothing) {
    ZvHeap h(m_mem, 4096, 16);
    void* a = h.Alloc(100, 0);
    void* b = h.Alloc(100, 0);
    h.Free(a, 0);
    // This block carries a valid used tag too, but it comes from the process allocator, so the
    // heap has to check more than the tag.
    void* process = ZvHeapAlloc(32, 0);
    int local = 0;
    // A copy of a live header in free space: the tag is right, the neighbours do not know it.
    uint8_t* forged = static_cast<uint8_t*>(h.FindFirstFreeBlock(0)) + 256;
    memcpy(forged - kH, static_cast<uint8_t*>(b) - kH, kH);
    struct Case {
        void* p;
        const char* message;
    } cases[] = {
        {a, "00000000/Illegal free call @ 7.\n"},  // already free
        {process, "00000000/Illegal free call @ 7.\n"},
        {static_cast<uint8_t*>(b) + 16, "00000000/Illegal free call @ 7.\n"},
        {&local, "00000000/Illegal free call @ 7.\n"},
        {forged, "00000000/Illegal free call @ 7.\n"},
        {nullptr, "INFO: pointer is NULL. @ 7.\n"},
    };
    // Taken after the legal free of a, so every refused call is compared with the same state, all
    // fields at once.
    const ZvHeapStatus before = Status(h);
    for (const auto& c : cases) {
        OutputCapture out;
        h.Free(c.p, 7);
        EXPECT_EQ(out.Take(), c.message);
        ZvHeapStatus s = Status(h);
        EXPECT_EQ(memcmp(&s, &before, sizeof s), 0) << c.message;
    }
    EXPECT_EQ(h.CheckConsistency(0), 1);
    ZvHeapFree(process, 0);
}

TEST_F(HeapArea, BlockQueriesRefuseOtherPointers) {
    ZvHeap h(m_mem, 4096, 16);
    uint8_t* p = static_cast<uint8_t*>(h.Alloc(100, 0));
    int local = 0;
    // The pointers are null, one outside the arena, one aligned to a word but inside the block,
    // one unaligned, and the area header itself.
    void* bad[] = {nullptr, &local, p + 4, p + 1, m_mem};
    for (void* q : bad) {
        OutputCapture out;
        // The type query prints nothing, so it can be used to find out whether a pointer is a
        // block at all.
        EXPECT_EQ(ZvHeapGetBlockType(q, 3), kZvHeapBlockNone);
        EXPECT_EQ(out.Take(), "") << "the type query is silent";
        EXPECT_EQ(ZvHeapGetBlockSize(q, 3), 0u);
        EXPECT_EQ(ZvHeapShare(q, 3), nullptr);
        EXPECT_EQ(ZvHeapGetBlockId(q, 3), 0u);
        EXPECT_EQ(ZvHeapFindNextBlock(q, 3), nullptr);
        const std::string line = "00000000/Illegal heap block @ 3\n";
        // One line each for size, share, id and next. The silent type query adds none.
        EXPECT_EQ(out.Take(), line + line + line + line);
    }
    // Used-only queries refuse a free block; size and next accept it.
    h.Free(p, 0);
    // The freed block has merged with the rest, so this single free block covers the area and has
    // no neighbour after it.
    void* f = h.FindFirstFreeBlock(0);
    OutputCapture out;
    EXPECT_EQ(ZvHeapGetBlockSize(f, 3), 4096u - 112);
    EXPECT_EQ(ZvHeapFindNextBlock(f, 3), nullptr);
    EXPECT_EQ(out.Take(), "");
    EXPECT_EQ(ZvHeapGetReferenceCount(f, 3), 0u);
    EXPECT_EQ(out.Take(), "00000000/Illegal heap block @ 3\n");
}

TEST_F(HeapArea, ConsistencyCheckFindsDamage) {
    // Each function damages one thing, and the message names the structure where the check notices
    // it. Clearing only the used bit leaves the chain by address intact, so the fault shows in the
    // use list. A free list that starts at a used block shows in the free list.
    struct Case {
        const char* message;
        void (*damage)(ZvHeapArea*, uint8_t* used, uint8_t* freeBlock);
    } cases[] = {
        {"Bad heap area @ 5\n", [](ZvHeapArea* a, uint8_t*, uint8_t*) { a->tag = 0; }},
        {"Bad heap block count @ 5\n", [](ZvHeapArea* a, uint8_t*, uint8_t*) { a->blockCount++; }},
        {"Bad heap block chain @ 5\n", [](ZvHeapArea*, uint8_t* u, uint8_t*) { ZvHeapBlockOf(u)->tag = 0x12345678; }},
        {"Bad heap block chain @ 5\n",
         [](ZvHeapArea*, uint8_t*, uint8_t* f) { ZvHeapBlockOf(f)->addrNext.setRaw(0x7FFFFFF0); }},
        {"Bad heap use block chain @ 5\n", [](ZvHeapArea*, uint8_t* u, uint8_t*) { ZvHeapBlockOf(u)->tag &= ~kZvHeapUsedBit; }},
        {"Bad heap free block chain @ 5\n", [](ZvHeapArea* a, uint8_t* u, uint8_t*) { a->freeHead = ZvHeapBlockOf(u); }},
    };
    for (const auto& c : cases) {
        // Creating a heap on the same memory writes the layout anew, which removes the damage of
        // the previous round.
        ZvHeap h(m_mem, 4096, 16);
        uint8_t* u = static_cast<uint8_t*>(h.Alloc(100, 0));
        uint8_t* f = static_cast<uint8_t*>(h.FindFirstFreeBlock(0));
        c.damage(h.m_area, u, f);
        OutputCapture out;
        EXPECT_EQ(h.CheckConsistency(5), 0) << c.message;
        // The whole output is compared, so the check has to stop at the first finding and print
        // just one line.
        EXPECT_EQ(out.Take(), c.message);
    }
}

TEST_F(HeapArea, BadAreaIsReported) {
    ZvHeap h(m_mem, 4096, 16);
    void* p = h.Alloc(64, 0);
    // The heap object still points to the area, so each call finds the bad tag and prints a line.
    // A heap that never got an area stays silent on Alloc instead.
    h.m_area->tag = 0;
    OutputCapture out;
    ZvHeapStatus s = {};
    EXPECT_EQ(h.Alloc(16, 4), nullptr);
    EXPECT_EQ(h.GetStatus(&s, 4), 0);
    EXPECT_EQ(h.GetSize(4), 0u);
    EXPECT_EQ(h.CollectGarbage(nullptr, nullptr, nullptr, 4), 0u);
    const std::string line = "00000000/Illegal heap area @ 4\n";
    EXPECT_EQ(out.Take(), line + line + line + line);
    // A block whose area is damaged is no block any more.
    EXPECT_EQ(ZvHeapGetBlockType(p, 0), kZvHeapBlockNone);
}

// Filled by RecordMove through the user pointer. Only the last move is kept, so from and to are
// conclusive when calls is 1.
struct Moves {
    int calls = 0;
    void* from = nullptr;
    void* to = nullptr;
};

void RecordMove(void* from, void* to, void* user) {
    Moves* m = static_cast<Moves*>(user);
    m->calls++;
    m->from = from;
    m->to = to;
}

TEST_F(HeapArea, CompactionMovesTheBottomBlockToTheTop) {
    ZvHeap h(m_mem, 4096, 16);
    void* top = h.Alloc(100, 0);
    // top has its data at 3984 and its header at 3936. The 3824 bytes requested here reach from
    // 112 exactly to that header, so nothing is left over to split.
    uint8_t* bottom = static_cast<uint8_t*>(h.Alloc(4096 - 112 - 112 - kH, 0x33));
    ASSERT_EQ(bottom, m_mem + 112) << "takes the rest whole";
    h.Free(top, 0);
    memset(bottom, 0x5A, 256);
    // The extra reference is there to show that a move carries the header's fields along.
    ZvHeapShare(bottom, 0);
    const uint64_t id = ZvHeapGetBlockId(bottom, 0);
    const unsigned size = ZvHeapGetBlockSize(bottom, 0);

    Moves m;
    EXPECT_EQ(h.CollectGarbage(nullptr, RecordMove, &m, 0x44), 1u);
    EXPECT_EQ(m.calls, 1);
    EXPECT_EQ(m.from, bottom);
    uint8_t* moved = static_cast<uint8_t*>(m.to);
    // The block goes from offset 112 to 4096 - 3824 = 272, a shift of only 160 bytes. Source and
    // target overlap, so the copy has to cope with that.
    EXPECT_EQ(moved, m_mem + 4096 - size) << "slid to the top, 16-aligned";
    EXPECT_EQ(ZvHeapGetBlockSize(moved, 0), size);
    EXPECT_EQ(ZvHeapGetBlockId(moved, 0), id);
    // The block keeps the value from its own allocation; the 0x44 given to the compaction does not
    // replace it.
    EXPECT_EQ(ZvHeapGetAllocAddress(moved, 0), 0x33u);
    EXPECT_EQ(ZvHeapGetReferenceCount(moved, 0), 1u);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(moved[i], 0x5A) << i;
    ZvHeapStatus s = Status(h);
    // The 112 data bytes of the old top block and one header are now the free block at the bottom:
    // it spans 112 to 224, followed by the header of the moved block.
    EXPECT_EQ(s.blockCount, 2u);
    EXPECT_EQ(h.FindFirstFreeBlock(0), m_mem + 112) << "free space gathers at the bottom";
    EXPECT_EQ(ZvHeapFindNextBlock(m_mem + 112, 0), moved);
    EXPECT_EQ(h.CheckConsistency(0), 1);
}

// Gives the stop bit without the allow bit, so the block asked about stays and the pass ends.
unsigned AnswerStop(void*, void*, void*) { return kZvHeapMoveStop; }

TEST_F(HeapArea, CanMoveAnswerTwoMovesNothing) {
    ZvHeap h(m_mem, 4096, 16);
    void* top = h.Alloc(100, 0);
    void* bottom = h.Alloc(4096 - 112 - 112 - kH, 0);
    h.Free(top, 0);
    Moves m;
    // The free space above the block would allow a move, so only the answer keeps the count at 0.
    EXPECT_EQ(h.CollectGarbage(AnswerStop, RecordMove, &m, 0), 0u);
    EXPECT_EQ(m.calls, 0);
    EXPECT_EQ(h.FindFirstUseBlock(0), bottom);
    EXPECT_EQ(Status(h).blockCount, 2u);
}

// The two bits work together: this block is moved, then the pass ends.
unsigned AnswerMoveAndStop(void*, void*, void*) { return kZvHeapMoveAllow | kZvHeapMoveStop; }

TEST_F(HeapArea, CompactionOfManyBlocks) {
    ZvHeap h(m_mem, 8192, 16);
    void* p[6];
    // Sizes rise from 96 to 176 as addresses fall. Freeing every second block leaves three used
    // ones, each with a gap directly above it.
    for (int i = 0; i < 6; ++i) p[i] = h.Alloc(96 + 16 * i, 0);
    h.Free(p[0], 0);
    h.Free(p[2], 0);
    h.Free(p[4], 0);
    // Move-and-stop moves only the highest movable block.
    EXPECT_EQ(h.CollectGarbage(AnswerMoveAndStop, nullptr, nullptr, 0), 1u);
    EXPECT_EQ(h.CheckConsistency(0), 1);
    Moves m;
    EXPECT_EQ(h.CollectGarbage(nullptr, RecordMove, &m, 0), 2u);
    EXPECT_EQ(m.calls, 2);
    ZvHeapStatus s = Status(h);
    EXPECT_EQ(s.useCount, 3u);
    EXPECT_EQ(s.freeCount, 1u) << "one free block at the bottom";
    EXPECT_EQ(h.FindFirstFreeBlock(0), m_mem + 112);
    EXPECT_EQ(h.CollectGarbage(nullptr, RecordMove, &m, 0), 0u) << "nothing left to move";
}

// Random allocations, frees, shares and compactions; every live block holds its own pattern,
// the area must stay consistent and the status must account for every byte.
TEST_F(HeapArea, RandomWorkloadKeepsTheAreaSound) {
    for (unsigned align : {4u, 16u, 64u, 24u}) {
        ZvHeap h(m_mem, kBytes, align);
        ASSERT_EQ(h.m_status, kZvStatusDone);
        // Measured and not assumed, because the offset of the first data depends on the alignment
        // and, for 24, on the address as well.
        const unsigned e = static_cast<unsigned>(static_cast<uint8_t*>(h.FindFirstFreeBlock(0)) - m_mem);
        struct Live {
            uint8_t* p;
            unsigned size;
            uint8_t mark;
        };
        std::vector<Live> live;
        // Seeding with the alignment gives each round its own sequence and lets a failure be
        // repeated.
        std::mt19937 rng(align);
        // A failed ASSERT leaves only this lambda and not the test, so the loop goes on after a
        // failure.
        auto check = [&] {
            ASSERT_EQ(h.CheckConsistency(0), 1);
            ZvHeapStatus s = Status(h);
            ASSERT_EQ(s.useCount, live.size());
            // The header of the first block is already part of e, so only the other blocks add kH.
            // A fresh area has no used bytes and one block: its free size plus e is kBytes. The
            // 64-bit terms keep the sum from wrapping.
            ASSERT_EQ(uint64_t(s.useSize) + s.freeSize + uint64_t(kH) * (s.blockCount - 1) + e, kBytes);
            for (const Live& l : live) {
                ASSERT_EQ(reinterpret_cast<uintptr_t>(l.p) % align, 0u);
                for (unsigned i = 0; i < l.size; i += 7) ASSERT_EQ(l.p[i], l.mark);
            }
        };
        for (int step = 0; step < 3000; ++step) {
            // Out of 16 values, 8 allocate, 7 free and 1 compacts. With nothing alive, every value
            // allocates, which also keeps the modulo by live.size() from dividing by zero.
            unsigned op = rng() % 16;
            if (op < 8 || live.empty()) {
                unsigned size = rng() % 700;
                uint8_t* p = static_cast<uint8_t*>(h.Alloc(size, 0));
                if (!p) continue;
                // Setting the lowest bit keeps the mark from being 0, so zeroed memory is not
                // mistaken for a block's pattern.
                uint8_t mark = static_cast<uint8_t>(step | 1);
                // Only the requested size is filled and checked later, though the block itself may
                // be larger.
                memset(p, mark, size);
                live.push_back({p, size, mark});
            } else if (op < 15) {
                size_t i = rng() % live.size();
                h.Free(live[i].p, 0);
                // The last entry takes the place of the freed one, which avoids shifting the list;
                // its order does not matter.
                live[i] = live.back();
                live.pop_back();
            } else {
                auto fix = [](void* from, void* to, void* user) {
                    for (Live& l : *static_cast<std::vector<Live>*>(user))
                        if (l.p == from) l.p = static_cast<uint8_t*>(to);
                };
                // Compaction changes addresses, so the callback has to update the list. Without it
                // the next check or free would use places the blocks have left.
                h.CollectGarbage(nullptr, fix, &live, 0);
            }
            if (step % 50 == 0) check();
        }
        check();
        // Freeing everything in list order, which is unrelated to addresses, must still merge the
        // area back into one block.
        for (const Live& l : live) h.Free(l.p, 0);
        ZvHeapStatus s = Status(h);
        EXPECT_EQ(s.blockCount, 1u) << align;
        EXPECT_EQ(s.freeSize, kBytes - e);
    }
}

}  // namespace
