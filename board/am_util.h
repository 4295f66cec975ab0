// Small utilities of the board library: reflected CRC-32 and CRC-16, MD5, hex dumps, MAC
// address checks and wall-clock stamps.
#pragma once

#include <cstddef>
#include <cstdint>

// The getters apply no initial or final inversion: callers pass the start value and use the
// register as it comes back.
void amCrc32RCreateTable(uint32_t* table);
uint32_t amCrc32RGet(const uint32_t* table, size_t count, const void* data, uint32_t crc);
void amCrc16RCreateTable(uint16_t* table);
uint16_t amCrc16RGet(const uint16_t* table, size_t count, const void* data, uint16_t crc);

struct AM_MD5SUM_CONTEXT {
    uint32_t state[4];
    uint32_t count[2];  // bytes hashed: low and high word
    uint32_t waiting;   // bytes in buffer
    uint8_t buffer[128];
    uint8_t digest[16];
};
void amMd5SumCreate(AM_MD5SUM_CONTEXT* ctx);
// Any length: bytes that do not fill a 64-byte block wait in the context for the next call.
void amMd5SumGet(AM_MD5SUM_CONTEXT* ctx, size_t length, const void* data);
// Finishes; the digest is in ctx->digest.
void amMd5SumResult(AM_MD5SUM_CONTEXT* ctx);

void amDebugDump(const char* title, const void* data, size_t count);
void amDebugDumpEx(const char* title, const char* lineFormat, uint32_t base, const void* data, size_t count);

// The board maker's vendor prefix.
extern const uint8_t TarvMacAddress[3];
int amMacAddressIsValid(const uint8_t* mac);
// The new low 24 bits, or -1 (no vendor prefix, or the last three bytes are all 0xFF).
int amMacAddressIncrement(const uint8_t* mac, uint8_t* out);

struct AM_TIMEVAL {
    int64_t sec;
    int64_t usec;
};
AM_TIMEVAL* amTimerGet(AM_TIMEVAL* stamp);
int64_t amTimerDiffUsec(const AM_TIMEVAL* from, const AM_TIMEVAL* to);
int64_t amTimerDiffSec(const AM_TIMEVAL* from, const AM_TIMEVAL* to);
