// Digit writing shared by the integer conversions and the formatter's pointer field.
#pragma once

#include <cstdint>

// Writes value in base 2..36 ('0'-'9', 'a'-'z'), terminated; returns the units written.
// `out` holds 65 units for any value.
unsigned _zvStringCnvU64(uint64_t value, unsigned short* out, unsigned base);
