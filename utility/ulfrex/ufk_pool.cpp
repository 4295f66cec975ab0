// The effect kernel's block pool.
#include "utility/ulfrex/ufk_pool.h"

#include <cstdint>

#include "scene/kernel/ryk_heap.h"

namespace {

constexpr size_t kHeader = 16;  // keeps the payload 16-aligned
constexpr size_t kGrain = 32;
constexpr int kClasses = 64;    // payloads up to 2 KiB less the header
constexpr size_t kRegionBytes = size_t(4) << 20;

struct Header {
    uint32_t cls;
    uint32_t pad;
    Header* next;
};
static_assert(sizeof(Header) == kHeader, "header keeps the payload aligned");

class Region : public MlPoolCounts {
public:
    void* Alloc(size_t bytes) {
        const size_t c = (bytes + kHeader + kGrain - 1) / kGrain - 1;
        if (c < size_t(kClasses)) {
            Header* h = m_free[c];
            if (h) {
                ML_POOL_UNPOISON(h, (c + 1) * kGrain);
                m_free[c] = h->next;
            } else if (m_top + (c + 1) * kGrain <= kRegionBytes) {
                h = reinterpret_cast<Header*>(m_bytes + m_top);
                m_top += (c + 1) * kGrain;
                h->cls = uint32_t(c);
            }
            if (h) {
                if (++m_used > m_peak) m_peak = m_used;
                return reinterpret_cast<unsigned char*>(h) + kHeader;
            }
        }
        ++m_refused;
        return bytes <= 0xFFFFFFFFu ? RykHeapAlloc(unsigned(bytes), 0) : nullptr;
    }

    void Free(void* p) {
        unsigned char* b = static_cast<unsigned char*>(p);
        if (b < m_bytes || b >= m_bytes + kRegionBytes) {
            if (p) RykHeapFree(p, 0);
            return;
        }
        Header* h = reinterpret_cast<Header*>(b - kHeader);
        h->next = m_free[h->cls];
        m_free[h->cls] = h;
        --m_used;
        ML_POOL_POISON(h, (h->cls + 1) * kGrain);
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
