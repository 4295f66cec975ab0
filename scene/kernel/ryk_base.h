// Root of every scene-kernel object (and of the effect kernel's): a type tag, a spare word and
// a 16-bit state word, with allocation on the kernel heap. Allocation never throws: without a
// kernel heap, or with the heap exhausted, `new` yields null and nothing is constructed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/zv_base.h"

class RykHeap;

// State word bits of the kernel.
constexpr uint16_t kRykStateServerClear = 0x0003;  // the bits servers clear
constexpr uint16_t kRykStateNoMemory = 0x0002;     // the constructor did not get its memory

class RykBase {
public:
    RykBase();
    virtual ~RykBase();
    // Kernel objects own heap blocks and are referred to by address: never copied.
    RykBase(const RykBase&) = delete;
    RykBase& operator=(const RykBase&) = delete;

    static void* operator new(size_t bytes) noexcept;
    static void* operator new[](size_t bytes) noexcept;
    static void operator delete(void* p) noexcept;
    static void operator delete[](void* p) noexcept;
    // Construction in memory the caller holds.
    static void* operator new(size_t, void* place) noexcept { return place; }
    static void operator delete(void*, void*) noexcept {}

    uint32_t m_type;   // four characters in memory order
    uint32_t m_word;   // not used by the kernel
    uint16_t m_state;

    // The kernel heap, stored by every constructor, through which kernel code allocates.
    static RykHeap* _pHeap;
};

// Kernel start-up over the caller's area (in the arena) and its shut-down; the caller frees
// the area afterwards. Both do nothing when the kernel is already in that state.
void RykInitGlintoraSystem(void* area, unsigned size);
void RykExitGlintoraSystem();
