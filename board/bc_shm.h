// The baseboard's shared-memory window: blocks handed out first fit by offset, and copies and
// word access through the driver.
#pragma once

#include <cstdint>

constexpr uint32_t kBcShmWindowBytes = 0x80000;
// The window's first page is never handed out, so offset 0 can mean "none".
constexpr uint32_t kBcShmFirstOffset = 4096;

uint32_t bcShmAlloc(uint32_t size);  // window offset, 0 when nothing fits
int bcShmFree(uint32_t offset);      // 1, or 0 when no block starts there
// Copies report the bytes moved, or -1.
int bcShmCopyTo(uint32_t offset, const void* data, uint32_t length);
int bcShmCopyFrom(void* buffer, uint32_t offset, uint32_t length);
uint32_t bcShmReadl(uint32_t offset);
uint16_t bcShmReadw(uint32_t offset);
int bcShmReadb(uint32_t offset);  // the byte sign-extended
void bcShmWritel(uint32_t value, uint32_t offset);
void bcShmWritew(uint16_t value, uint32_t offset);
void bcShmWriteb(uint8_t value, uint32_t offset);

// Test view of the block list: calls fn for every block from the head, tail excluded.
void bcShmForEachBlock(void (*fn)(void* user, uint32_t offset, uint32_t size, int inUse), void* user);
