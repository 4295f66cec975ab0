// The arena and its pointer words.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <set>
#include <vector>

#include "arena/zv_arena.h"

namespace {

// Exercises the arena allocator and ZvPtr32, the 32-bit word that stands for a pointer into it.
// The tests cover the size setting, storing and copying words, refusal of pointers from outside,
// and block alignment, reuse and exhaustion. They share one arena within a process, so counters
// are compared with a snapshot taken earlier and not with fixed numbers, and each test frees its
// blocks.
struct Node {
    int value;
    ZvPtr32<Node> next;
    ZvPtr32<char> name;
};
// An int and two 4-byte words; with native 64-bit pointers the record would grow to 24 bytes.
static_assert(sizeof(Node) == 12, "records keep their stored size");

// ZV_ARENA_MB takes whole MiB in range; anything else is said, never quietly replaced.
TEST(Arena, SizeSettingTakesWholeMibInRange) {
    struct Case {
        const char* value;
        uint64_t mb;  // 0: refused
    };
    // 15 and 4096 lie just outside the range. The sign, the leading space, the trailing letter and
    // the overlong number are forms that the strtoul family of parsers can let through, so each
    // has its own case.
    const Case kCases[] = {
        {"16", 16},  {"4095", 4095}, {"512", 512}, {"15", 0},  {"4096", 0},
        {"abc", 0},  {"64x", 0},     {"-64", 0},   {" 64", 0}, {"99999999999999999999999", 0},
    };
    for (const Case& c : kCases) {
        setenv("ZV_ARENA_MB", c.value, 1);
        uint64_t bytes = 0;
        testing::internal::CaptureStderr();
        const bool ok = ZvArenaSettingBytes(&bytes);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ok, c.mb != 0) << c.value;
        if (c.mb) {
            // Whole MiB become bytes by the shift: 16 gives 16777216.
            EXPECT_EQ(bytes, c.mb << 20) << c.value;
            EXPECT_EQ(err, "") << c.value;
        } else {
            EXPECT_EQ(err, std::string("ZV_ARENA_MB=") + c.value +
                               ": not a size of the memory arena; give whole MiB from 16 to 4095\n");
        }
    }
    // The environment belongs to the whole process, so the last case must not stay behind. It also
    // sets up the unset case below.
    unsetenv("ZV_ARENA_MB");
    uint64_t bytes = 0;
    EXPECT_TRUE(ZvArenaSettingBytes(&bytes));
    EXPECT_EQ(bytes, kZvArenaMaxBytes - 4096) << "unset: the largest";
}

TEST(Arena, WordReadsBackThePointer) {
    Node* a = static_cast<Node*>(ZvArenaAlloc(sizeof(Node)));
    Node* b = static_cast<Node*>(ZvArenaAlloc(sizeof(Node)));
    ASSERT_TRUE(a && b);
    a->value = 1;
    b->value = 2;
    a->next = b;
    EXPECT_EQ(a->next.get(), b);
    EXPECT_EQ(a->next->value, 2);
    // Zero is kept for null, so a word for a real block must differ from it.
    EXPECT_NE(a->next.raw(), 0u);
    a->next = nullptr;
    EXPECT_EQ(a->next.raw(), 0u);
    EXPECT_EQ(a->next.get(), nullptr);
    EXPECT_FALSE(a->next);
    ZvArenaFree(a);
    ZvArenaFree(b);
}

TEST(Arena, StructCopyKeepsTargets) {
    Node* a = static_cast<Node*>(ZvArenaAlloc(sizeof(Node)));
    char* text = static_cast<char*>(ZvArenaAlloc(8));
    ASSERT_TRUE(a && text);
    strcpy(text, "abc");
    a->name = text;
    // Pointing at itself shows whether a word depends on where it is stored: the copy's next must
    // still give a, not the copy.
    a->next = a;
    Node copy;
    memcpy(&copy, a, sizeof copy);  // a copy outside the arena still names the same targets
    EXPECT_EQ(copy.next.get(), a);
    EXPECT_STREQ(copy.name.get(), "abc");
    Node assigned = *a;
    EXPECT_EQ(assigned.name.get(), text);
    ZvArenaFree(text);
    ZvArenaFree(a);
}

TEST(Arena, ForeignPointerIsRefused) {
    static int outside = 0;
    ZvPtr32<int> w;
    // Starts from a known zero, so the raw value below shows that nothing of the refused pointer
    // was stored.
    w.word = 0;
#if ZV_ARENA_DEBUG_CHECKS
    EXPECT_DEATH(w = &outside, "outside the arena");
#else
    ZvArenaStats before, after;
    ZvArenaGetStats(&before);
    // Without the debug checks a refused pointer leaves a null word and adds one to the foreign
    // counter.
    w = &outside;
    ZvArenaGetStats(&after);
    EXPECT_EQ(w.raw(), 0u);
    EXPECT_EQ(after.foreign, before.foreign + 1);
#endif
}

TEST(Arena, AlignmentAndDistinctBlocks) {
    const size_t aligns[] = {16, 32, 64, 256, 4096};
    std::vector<void*> blocks;
    for (size_t al : aligns) {
        for (size_t size : {1u, 48u, 1000u, 70000u}) {
            void* p = ZvArenaAlloc(size, al);
            ASSERT_NE(p, nullptr) << size << " @" << al;
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % al, 0u) << size << " @" << al;
            EXPECT_GE(ZvArenaUsableSize(p), size);
            // Writes the full requested size, so every byte of the block has to be usable.
            memset(p, 0xAB, size);
            blocks.push_back(p);
        }
    }
    std::set<void*> unique(blocks.begin(), blocks.end());
    EXPECT_EQ(unique.size(), blocks.size());
    for (void* p : blocks) ZvArenaFree(p);
}

TEST(Arena, FreedSpaceIsReused) {
    ZvArenaStats s0, s1, s2;
    ZvArenaGetStats(&s0);
    std::vector<void*> v;
    // Seven sizes, from 100 to 400 bytes in steps of 50, so that neighbours differ.
    for (int i = 0; i < 1000; ++i) v.push_back(ZvArenaAlloc(100 + (i % 7) * 50));
    ZvArenaStats peak;
    ZvArenaGetStats(&peak);
    // Freeing every other block first leaves gaps between live ones; the second pass then has to
    // merge with free space on both sides.
    for (int i = 0; i < 1000; i += 2) ZvArenaFree(v[i]);
    for (int i = 1; i < 1000; i += 2) ZvArenaFree(v[i]);
    ZvArenaGetStats(&s1);
    EXPECT_EQ(s1.used, s0.used);
    EXPECT_EQ(s1.liveBlocks, s0.liveBlocks);
    // After everything merged back, the same pattern needs no new space.
    for (int i = 0; i < 1000; ++i) v[i] = ZvArenaAlloc(100 + (i % 7) * 50);
    ZvArenaGetStats(&s2);
    for (void* p : v) ZvArenaFree(p);
    // Not an equality, since the second round may fit in less space than the first.
    EXPECT_LE(s2.top, peak.top);
}

TEST(Arena, ExhaustionIsAFailedAllocation) {
    ZvArenaStats s;
    ZvArenaGetStats(&s);
    // Leaves 1 MiB above the current top: too little for the 4 MiB request, enough for the 1024
    // bytes after it.
    ZvArenaSetLimitForTest(s.top + (1u << 20));
    void* big = ZvArenaAlloc(4u << 20);
    EXPECT_EQ(big, nullptr);
    void* small = ZvArenaAlloc(1024);
    EXPECT_NE(small, nullptr);
    ZvArenaStats after;
    ZvArenaGetStats(&after);
    EXPECT_GE(after.failures, s.failures + 1);
    // Lifted before the last request, so that the 8 GiB are refused for their size and not because
    // of the test limit.
    ZvArenaSetLimitForTest(0);
    ZvArenaFree(small);
    EXPECT_EQ(ZvArenaAlloc(size_t(1) << 33), nullptr);  // beyond what a word can address
}

TEST(Arena, LargeBlocksCommitAndReturn) {
    void* p = ZvArenaAlloc(64u << 20);
    ASSERT_NE(p, nullptr);
    // Touches the whole 64 MiB, so memory that was reserved but not committed would fault here.
    memset(p, 1, 64u << 20);
    ZvArenaFree(p);
    void* q = ZvArenaAlloc(64u << 20);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q, p);  // the space went back and is handed out again
    ZvArenaFree(q);
}

}  // namespace
