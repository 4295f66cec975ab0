// Fixed pools for the objects a frame makes and ends by the dozen (effect tasks, blood splashes,
// effect trunks): kCount blocks of kBytes in static storage, handed out from a free list, so a
// burst of hits costs no allocation. A full pool answers null and the class decides (refuse, or
// fall back to the heap). Freed blocks are poisoned under the address sanitizer, which cannot
// see a pooled use after free otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ML_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ML_POOL_ASAN 1
#endif
#endif
#if defined(ML_POOL_ASAN)
#include <sanitizer/asan_interface.h>
#define ML_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define ML_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define ML_POOL_POISON(p, n) ((void)(p), (void)(n))
#define ML_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

// What every pool counts, for the checks that a burst stays in its pool.
class MlPoolCounts {
public:
    int Used() const { return m_used; }
    int Peak() const { return m_peak; }
    // Requests a full pool could not serve.
    int Refused() const { return m_refused; }

protected:
    int m_used = 0;
    int m_peak = 0;
    int m_refused = 0;
};

template <size_t kBytes, int kCount>
class MlFixedPool : public MlPoolCounts {
public:
    static constexpr size_t kBlockBytes = kBytes;
    static constexpr int kBlocks = kCount;

    // A block, or null when all are in use. Blocks never handed out go first, then the one
    // freed longest ago: a freed block is not handed out again while others wait (it stays
    // poisoned the longest, and a new object does not take the address of the one just gone).
    void* Alloc() {
        Block* b = nullptr;
        if (m_top < kCount) {
            b = &m_blocks[m_top++];
        } else if ((b = m_head) != nullptr) {
            ML_POOL_UNPOISON(b, sizeof(Block));
            m_head = b->next;
            if (!m_head) m_tail = nullptr;
        } else {
            ++m_refused;
            return nullptr;
        }
        if (++m_used > m_peak) m_peak = m_used;
        return b;
    }

    void Free(void* p) {
        Block* b = static_cast<Block*>(p);
        b->next = nullptr;
        if (m_tail) {
            ML_POOL_UNPOISON(m_tail, sizeof(Block*));
            m_tail->next = b;
            ML_POOL_POISON(m_tail, sizeof(Block*));
        } else {
            m_head = b;
        }
        m_tail = b;
        --m_used;
        ML_POOL_POISON(b, sizeof(Block));
    }

    bool Owns(const void* p) const {
        const auto a = reinterpret_cast<uintptr_t>(p), lo = reinterpret_cast<uintptr_t>(&m_blocks[0]);
        return a >= lo && a < lo + sizeof(m_blocks);
    }

private:
    union Block {
        Block* next;
        alignas(std::max_align_t) unsigned char bytes[kBytes];
    };
    Block m_blocks[kCount];
    Block* m_head = nullptr;  // the free list, oldest first
    Block* m_tail = nullptr;
    int m_top = 0;
};

// In a pooled class: its own operator new and delete (defined with ML_POOLED_DEFINE), and its
// pool's counts.
#define ML_POOLED_CLASS                                  \
    static void* operator new(size_t size) noexcept;     \
    static void operator delete(void* p) noexcept;       \
    static const MlPoolCounts& PoolCounts()

// Where a request goes that the pool cannot serve: the global heap, or nowhere.
inline void* MlPoolHeapAlloc(size_t size) { return ::operator new(size, std::nothrow); }
inline void* MlPoolRefuse(size_t) { return nullptr; }
inline void MlPoolHeapFree(void* p) { ::operator delete(p); }

// Beside the class's code: a pool of `count` blocks of the class's size. A request the pool
// cannot serve (it is full, or a derived class is larger than a block) goes to `alloc`, and a
// block not of the pool back to `release`.
#define ML_POOLED_DEFINE_OVER(Class, count, alloc, release)                                       \
    namespace {                                                                                   \
    MlFixedPool<sizeof(Class), (count)> s_pool##Class;                                            \
    }                                                                                             \
    void* Class::operator new(size_t size) noexcept {                                             \
        if (size <= sizeof(Class))                                                                \
            if (void* p = s_pool##Class.Alloc()) return p;                                        \
        return alloc(size);                                                                       \
    }                                                                                             \
    void Class::operator delete(void* p) noexcept {                                               \
        if (s_pool##Class.Owns(p))                                                                \
            s_pool##Class.Free(p);                                                                \
        else                                                                                      \
            release(p);                                                                           \
    }                                                                                             \
    const MlPoolCounts& Class::PoolCounts() { return s_pool##Class; }

// The same over the global heap when `fallback` is true; else past the pool the `new` gives
// null and no object is made.
#define ML_POOLED_DEFINE(Class, count, fallback) \
    ML_POOLED_DEFINE_OVER(Class, count, ((fallback) ? MlPoolHeapAlloc : MlPoolRefuse), MlPoolHeapFree)
