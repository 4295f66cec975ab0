// The memory-collection loop and its log line.
#include "game/core/mem_collect.h"

#include <cstdio>

#include "framework/zv_timer.h"
#include "platform/pf_kswap.h"

namespace {
// While null, the loop uses the platform's kswap_collect; AppSetMemCollectFunc puts another
// function in its place.
MemCollectFunc s_collect = nullptr;
}

void AppSetMemCollectFunc(MemCollectFunc f) { s_collect = f; }

int AppGarbageCollectionOnce(uint64_t limitUs) {
    const uint64_t start = ZvTimerGetCount();
    int total = 0, last = 0, calls = 0;
    uint64_t us = 0;
    // The limit is tested only after a call, so even a limit of 0 collects once, and the last call
    // may run past it.
    do {
        last = s_collect ? s_collect(kMemCollectPages) : kswap_collect(kMemCollectPages);
        total += last;
        ++calls;
        us = ZvTimerCountToMicro(ZvTimerGetCount() - start);
    } while (last > kMemCollectEnoughPages && us < limitUs);
    fprintf(stderr, "AppGarbageCollectionOnce:[%d(%dKB)][%d][%dus][%d]\n", total, total * 4, last, int(us), calls);
    return calls;
}
