// The fixed pools behind the effect tasks and trunks.
#include <gtest/gtest.h>

#include <set>

#include "framework/task/ml_pool.h"

namespace {

TEST(MlFixedPool, HandsOutEveryBlockOnceThenRefusesAndReusesTheOldestFreed) {
    static MlFixedPool<40, 4> pool;
    std::set<void*> seen;
    void* b[4];
    for (void*& p : b) {
        p = pool.Alloc();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(pool.Owns(p));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t), 0u);
        seen.insert(p);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(pool.Alloc(), nullptr);
    EXPECT_EQ(pool.Refused(), 1);
    EXPECT_EQ(pool.Used(), 4);
    // Freed blocks come back oldest first, so the block just freed is not at once reused.
    pool.Free(b[2]);
    pool.Free(b[0]);
    EXPECT_EQ(pool.Used(), 2);
    EXPECT_EQ(pool.Alloc(), b[2]);
    EXPECT_EQ(pool.Alloc(), b[0]);
    EXPECT_EQ(pool.Alloc(), nullptr);
    EXPECT_EQ(pool.Peak(), 4);
    int outside = 0;
    EXPECT_FALSE(pool.Owns(&outside));
}

// A pooled class with a fallback, one without, and one derived past the block size.
struct Refusing {
    ML_POOLED_CLASS;
    int v = 7;
};
struct Falling {
    ML_POOLED_CLASS;
    virtual ~Falling() = default;
    int v = 7;
};
struct Bigger : Falling {
    char more[256] = {};
};
ML_POOLED_DEFINE(Refusing, 2, false)
ML_POOLED_DEFINE(Falling, 1, true)

TEST(MlPooledClass, AFullPoolRefusesOrFallsBackToTheHeap) {
    Refusing* a = new Refusing;
    Refusing* b = new Refusing;
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(new Refusing, nullptr) << "no object is made past the pool";
    EXPECT_EQ(Refusing::PoolCounts().Refused(), 1);
    delete a;
    Refusing* c = new Refusing;
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->v, 7);
    delete b;
    delete c;
    EXPECT_EQ(Refusing::PoolCounts().Used(), 0);

    Falling* f = new Falling;
    Falling* g = new Falling;  // past the pool: the heap
    Falling* h = new Bigger;   // larger than a block: the heap
    ASSERT_NE(g, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Falling::PoolCounts().Used(), 1);
    delete h;
    delete g;
    delete f;
    EXPECT_EQ(Falling::PoolCounts().Used(), 0);
}

#if defined(ML_POOL_ASAN)
// Under the address sanitizer a pooled object read after its delete is caught like a freed one.
TEST(MlFixedPoolDeathTest, AFreedBlockIsPoisoned) {
    static MlFixedPool<64, 2> pool;
    EXPECT_DEATH(
        {
            int* p = static_cast<int*>(pool.Alloc());
            pool.Free(p);
            volatile int v = p[8];
            (void)v;
        },
        "use-after-poison");
}
#endif

}  // namespace
