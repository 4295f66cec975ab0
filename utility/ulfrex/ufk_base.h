// Root of the effect kernel's objects: a scene-kernel object (tag, word, 16-bit flags, kernel
// heap allocation) whose flags carry the kernel's failed and dead bits.
#pragma once

#include <cstdint>

#include "scene/kernel/ryk_base.h"

// Object flags of every effect-kernel object.
constexpr uint16_t kUfkFlagFailed = 0x02;  // stays in place and does nothing
constexpr uint16_t kUfkFlagDead = 0x10;

class _ufkBase : public RykBase {
public:
    _ufkBase() { m_type = ZvTag("UCBS"); }

    bool IsFailed() const { return m_state & kUfkFlagFailed; }
};
