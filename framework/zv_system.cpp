// Framework start-up and shutdown.
#include "framework/zv_system.h"

#include <signal.h>

#include "arena/zv_arena.h"
#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_notify.h"
#include "framework/kf_vorn/kf_stack.h"
#include "framework/kf_vorn/kf_system.h"
#include "framework/zv_error.h"
#include "framework/zv_heap.h"
#include "framework/zv_timer.h"

namespace {
// The math stack's blocks may reach the graphics library, whose buffers live in the arena.
// Taken once; later starts reuse it.
void* _zv_stack_work = nullptr;
}  // namespace

int ZvSystemInit() {
    // A reader that went away (the output piped into head) must not end the program without
    // its finalize: writes to it fail with EPIPE instead, and their callers say so or go on.
    signal(SIGPIPE, SIG_IGN);
    KfInitNotify();
    if (!_zv_stack_work) _zv_stack_work = ZvArenaAlloc(kZvStackWorkBytes, 64);
    KfInitStack(_zv_stack_work, _zv_stack_work ? kZvStackWorkBytes : 0);
    KfInitConstant();
    KfInitMath();
    _zvErrorSystemInit();
    _zvHeapSystemInit();
    return ZvTimerSystemInitialize(nullptr);
}

int ZvSystemInitWin(void*) { return ZvSystemInit(); }

int ZvSystemFinish() {
    _zvHeapSystemFinish();
    _zvErrorSystemFinish();
    return 1;
}

int ZvSystemFinishWin() { return ZvSystemFinish(); }
