// The effect kernel's block pool.
#include "utility/ulfrex/ufk_pool.h"

#include <cstdint>

#include "scene/kernel/ryk_heap.h"

namespace {

// Serves blocks from a fixed region, cut upward from m_top and then recycled through one free list
// per size class. A header before the payload remembers the class, which is how Free finds the
// right list without being told a size. What the region cannot serve comes from the scene heap and
// carries no header. No lock is taken, so calls must not overlap.
constexpr size_t kHeader = 16;  // keeps the payload 16-aligned
// Block sizes (header included): 32-byte steps up to 2 KiB for the objects, then 256-byte steps
// up to 16 KiB for the particle and trail records.
constexpr size_t kFineGrain = 32, kFineTop = 2048, kCoarseGrain = 256, kCoarseTop = 16384;
constexpr int kFineClasses = int(kFineTop / kFineGrain);
constexpr int kClasses = kFineClasses + int((kCoarseTop - kFineTop) / kCoarseGrain);
constexpr size_t kRegionBytes = size_t(4) << 20;

// The class of a block of `total` bytes, kClasses when none holds it.
size_t ClassOf(size_t total) {
    // Rounds up: 100 bytes give class 3, whose blocks hold 128.
    if (total <= kFineTop) return (total + kFineGrain - 1) / kFineGrain - 1;
    // Carries on after the fine classes: 2100 bytes give class 64, with blocks of 2304. BytesOf is
    // the inverse and must change together with this.
    if (total <= kCoarseTop) return size_t(kFineClasses) + (total - kFineTop + kCoarseGrain - 1) / kCoarseGrain - 1;
    return size_t(kClasses);
}

size_t BytesOf(size_t c) {
    return c < size_t(kFineClasses) ? (c + 1) * kFineGrain : kFineTop + (c + 1 - size_t(kFineClasses)) * kCoarseGrain;
}

struct Header {
    uint32_t cls;
    uint32_t pad;
    Header* next;
};
static_assert(sizeof(Header) == kHeader, "header keeps the payload aligned");

class Region : public MlPoolCounts {
public:
    void* Alloc(size_t bytes) {
        // Comparing before adding the header keeps a huge request from wrapping round to a small
        // class.
        const size_t c = bytes < kCoarseTop ? ClassOf(bytes + kHeader) : size_t(kClasses);
        if (c < size_t(kClasses)) {
            Header* h = m_free[c];
            if (h) {
                // Must come before the read of h->next, since Free poisons the whole block, header
                // included.
                ML_POOL_UNPOISON(h, BytesOf(c));
                m_free[c] = h->next;
            } else if (m_top + BytesOf(c) <= kRegionBytes) {
                h = reinterpret_cast<Header*>(m_bytes + m_top);
                m_top += BytesOf(c);
                // Written once, when the block is cut; the block keeps its class through every
                // reuse.
                h->cls = uint32_t(c);
            }
            if (h) {
                if (++m_used > m_peak) m_peak = m_used;
                return reinterpret_cast<unsigned char*>(h) + kHeader;
            }
        }
        // Counts requests that are too large as well as those that found the region full.
        ++m_refused;
        return bytes <= 0xFFFFFFFFu ? RykHeapAlloc(unsigned(bytes), 0) : nullptr;
    }

    void Free(void* p) {
        unsigned char* b = static_cast<unsigned char*>(p);
        if (b < m_bytes || b >= m_bytes + kRegionBytes) {
            // Null falls outside the region and so ends up here, where it is ignored.
            if (p) RykHeapFree(p, 0);
            return;
        }
        Header* h = reinterpret_cast<Header*>(b - kHeader);
        h->next = m_free[h->cls];
        m_free[h->cls] = h;
        --m_used;
        // Comes last, after the header has been linked into the free list.
        ML_POOL_POISON(h, BytesOf(h->cls));
    }

private:
    alignas(kHeader) unsigned char m_bytes[kRegionBytes];
    Header* m_free[kClasses] = {};
    size_t m_top = 0;
};

Region s_region;

}  // namespace

void* UfkPoolAlloc(size_t bytes) { return s_region.Alloc(bytes); }
void UfkPoolFree(void* p) { s_region.Free(p); }
const MlPoolCounts& UfkPoolCounts() { return s_region; }
