// Root of the effect kernel's objects: a scene-kernel object (tag, word, 16-bit flags, kernel
// heap allocation) whose flags carry the kernel's failed and dead bits.
#pragma once

#include <cstdint>

#include "scene/kernel/ryk_base.h"
#include "utility/ulfrex/ufk_pool.h"

// Object flags of every effect-kernel object.
constexpr uint16_t kUfkFlagFailed = 0x02;  // stays in place and does nothing
constexpr uint16_t kUfkFlagDead = 0x10;

class _ufkBase : public RykBase {
public:
    _ufkBase() { m_type = ZvTag("UCBS"); }
    // Effect objects come and go by the hundred a frame: from the kernel's block pool.
    static void* operator new(size_t bytes) noexcept { return UfkPoolAlloc(bytes); }
    static void operator delete(void* p) noexcept { UfkPoolFree(p); }

    bool IsFailed() const { return m_state & kUfkFlagFailed; }
};
