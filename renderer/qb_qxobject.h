// The renderer's layer over QX data: the process-wide pair of QX object flag words every
// model draw hands to the library, and "QVIF" files relocated and resolved to their records.
#pragma once

#include <cstdint>

// Low word: draw flags; high word: shader flags. Starts as low word 0xF0000, high word 0.
constexpr uint64_t kQbQxDrawFlagDefault = 0xF0000;

// flags := (flags AND mask) OR bits, both 32-bit halves at once.
void QbQxObjectSetDrawFlag(unsigned long long mask, unsigned long long bits);
unsigned long long QbQxObjectGetDrawFlag();

// A "QVIF" file loaded whole into arena memory: checked as a whole, relocated once (a file
// already relocated is only looked up again) and its first sub-chunk's main record returned.
// Null, with the file untouched, when the file is malformed or not a "QVIF" file.
void* QbQxBinResolvePointer(void* file);
