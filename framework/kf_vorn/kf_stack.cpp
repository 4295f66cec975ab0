// Kf stack: the top moves down by (n + 1) units per block; the extra unit is a header naming
// the block's stack work and unit count.
#include "framework/kf_vorn/kf_stack.h"

#include <cstdint>
#include <cstring>

#include "framework/kf_vorn/kf_notify.h"

namespace {

KfStackWork _kf_stack_work = {nullptr, nullptr, 0};

struct StackHeader {
    int64_t units;
    KfStackWork* work;
};
static_assert(sizeof(StackHeader) == 16, "one unit of header");

}  // namespace

void KfInitStack(void* memory, int bytes) {
    uintptr_t lo = (reinterpret_cast<uintptr_t>(memory) + 63) & ~uintptr_t(63);
    uintptr_t hi = (reinterpret_cast<uintptr_t>(memory) + static_cast<uintptr_t>(bytes)) & ~uintptr_t(63);
    if (!memory || bytes <= 0 || hi < lo) hi = lo;
    _kf_stack_work.bottom = reinterpret_cast<unsigned char*>(lo);
    _kf_stack_work.top = reinterpret_cast<unsigned char*>(hi);
    _kf_stack_work.size = static_cast<long>(hi - lo);
}

void KfFinishStack() { _kf_stack_work = {nullptr, nullptr, 0}; }

void* KfGetStack16(int n) {
    KfStackWork& w = _kf_stack_work;
    // Refuse what does not fit instead of running below the bottom.
    uint64_t need = (static_cast<uint64_t>(n < 0 ? 0 : n) + 1) * 16;
    if (n < 0 || !w.top || need > static_cast<uint64_t>(w.top - w.bottom)) {
        KfNotify(1, kKfNotifyStackOverflowed);
        return nullptr;
    }
    w.top -= need;
    StackHeader h = {n + 1, &w};
    memcpy(w.top, &h, sizeof h);
    return w.top + sizeof h;
}

void KfReleaseStack16(void* p) {
    if (!p) return;
    StackHeader h;
    memcpy(&h, static_cast<unsigned char*>(p) - sizeof h, sizeof h);
    if (!h.work) return;
    h.work->top += h.units * 16;
}

const KfStackWork* KfGetStackWork() { return &_kf_stack_work; }
