// The kernel's root object and its start-up and shut-down.
#include "scene/kernel/ryk_base.h"

#include <new>

#include "scene/kernel/ryk_buffer.h"
#include "scene/kernel/ryk_env.h"
#include "scene/kernel/ryk_heap.h"
#include "scene/kernel/ryk_renderer_link.h"

// Brings the kernel up and down around one global heap and gives RykBase objects their allocation
// from it. Start-up makes the heap first, then the two registries, the default environment and the
// renderer link; shut-down removes the link and frees the objects before the heap that holds them.
// A flag makes a repeated call of either function return at once.
RykHeap* RykBase::_pHeap = nullptr;

namespace {

bool _ryk_initialized = false;
RykEnv* _ryk_default_env = nullptr;

// A 64-deep matrix stack (negative size) and three light records.
constexpr int kDefaultEnvStack = -1;
constexpr unsigned kDefaultEnvLights = 3;

// Kernel objects have sizes far below 4 GiB; a request beyond it is refused rather than cut.
void* KernelAlloc(size_t bytes) {
    // Without the test, a request of 0x100000010 bytes would narrow to 16 and yield a block far
    // too small.
    return bytes <= 0xFFFFFFFFu ? RykHeapAlloc(static_cast<unsigned>(bytes), 0) : nullptr;
}

}  // namespace

RykBase::RykBase() : m_type(ZvTag("BASE")), m_word(0), m_state(0) { _pHeap = _rykHeapGetGlobal(); }

RykBase::~RykBase() {}

void* RykBase::operator new(size_t bytes) noexcept { return KernelAlloc(bytes); }
void* RykBase::operator new[](size_t bytes) noexcept { return KernelAlloc(bytes); }
void RykBase::operator delete(void* p) noexcept {
    if (p) RykHeapFree(p, 0);
}
void RykBase::operator delete[](void* p) noexcept {
    if (p) RykHeapFree(p, 0);
}

void RykInitGlintoraSystem(void* area, unsigned size) {
    if (_ryk_initialized) return;
    RykHeap* heap = new (std::nothrow) RykHeap(area, size, kRykHeapAlign);
    _rykHeapSystemInit();
    // Must precede the registries and the environment, whose operator new draws on the kernel
    // heap.
    _rykHeapSetGlobal(heap);
    _rykTransferInit();
    _rykBufferManagerInit();
    if (!_ryk_default_env) {
        _ryk_default_env = new RykEnv(kDefaultEnvStack, kDefaultEnvLights);
        _gpCurrentEnv = _ryk_default_env;
    }
    RykInstallRendererLink();
    _ryk_initialized = true;
}

void RykExitGlintoraSystem() {
    if (!_ryk_initialized) return;
    RykRemoveRendererLink();
    delete _ryk_default_env;
    _ryk_default_env = nullptr;
    _gpCurrentEnv = nullptr;
    _rykTransferExit();
    _rykBufferManagerExit();
    // Fetched before the heap system finishes, because the heap object itself is deleted last.
    RykHeap* heap = _rykHeapGetGlobal();
    _rykHeapSystemFinish();
    RykBase::_pHeap = nullptr;
    delete heap;
    _ryk_initialized = false;
}

RykEnv* _rykGetDefaultEnv() { return _ryk_default_env; }
