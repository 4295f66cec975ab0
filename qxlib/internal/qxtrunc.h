// Float-to-integer truncation without undefined behaviour: values the target cannot hold (and
// NaN) give the processor's "integer indefinite" INT32_MIN, as the x86 truncating conversion
// does, so data outside any sane range yields a defined angle instead of a trap.
#pragma once

#include <cstdint>

inline int32_t qxsTruncInt(float v) {
    if (v > -2147483648.0f && v < 2147483648.0f) return static_cast<int32_t>(v);
    return INT32_MIN;
}

inline int32_t qxsTruncInt(double v) {
    if (v > -2147483649.0 && v < 2147483648.0) return static_cast<int32_t>(v);
    return INT32_MIN;
}

// Truncation toward zero kept to 16 bits (the two's-complement low half).
inline int16_t qxsTruncInt16(float v) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(qxsTruncInt(v))));
}

inline int16_t qxsWrap16(int32_t v) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v)));
}

// 32-bit two's-complement difference without signed overflow.
inline int32_t qxsWrapSub32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
