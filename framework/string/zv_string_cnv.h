// Conversions between 16-bit strings and numbers, backslash escapes, and line breaks between
// the CR, LF and CR LF conventions (byte and 16-bit text).
#pragma once

#include <cstdint>

enum ZV_STRING_TRAIT_RETURN_CODE {
    ZV_STRING_TRAIT_RETURN_CODE_CR = 0,
    ZV_STRING_TRAIT_RETURN_CODE_LF = 1,
    ZV_STRING_TRAIT_RETURN_CODE_CRLF = 2,
};

// Line-break counts, in this order.
struct ZvStringNewLineCounts {
    unsigned cr;     // lone CRs
    unsigned lf;     // lone LFs
    unsigned crlf;   // CR LF pairs
    unsigned total;  // all line breaks
};

// Expands backslash escapes into `out` (may be null: only counts); returns the units
// produced. An unknown escape letter stops at that letter when `errorPos` is given (and
// is dropped with its backslash otherwise); a source ending in a backslash stores its
// position there.
unsigned ZvStringCnvEscSeq(unsigned short* out, const unsigned short* src, const unsigned short** errorPos);
unsigned ZvStringCnvEscSeq(unsigned short* out, const unsigned short* src, unsigned length,
                           const unsigned short** errorPos);

// Digit value of a unit in the base, or -1.
short ZvStringCnvCtoi(unsigned short unit, short base);

// Leading integer after white space and a sign; 0 for a base outside 2..36. Wraps modulo
// 2^32 instead of overflowing.
int ZvStringCnvAtoi(const unsigned short* src, short base);
int ZvStringCnvAtoiN(const unsigned short* src, unsigned count, short base);
// The same reader over bytes, for the framework's byte texts.
int ZvStringCnvAtoiN(const char* src, unsigned count, short base);

// Leading decimal number in single precision; an exponent counts only after a point.
float ZvStringCnvAtof(const unsigned short* src);
float ZvStringCnvAtofN(const unsigned short* src, unsigned count);

// Integer texts; null for a null output or a base outside 2..36. Itoa writes bases other
// than 10 as the unsigned bits.
unsigned short* ZvStringCnvItoa(int32_t value, unsigned short* out, short base);
unsigned short* ZvStringCnvUtoa(uint32_t value, unsigned short* out, short base);
// At most n characters before the terminator (the output holds n + 1 units); truncates,
// never rounds.
unsigned short* ZvStringCnvFtoa(float value, unsigned short n, unsigned short* out);

// Counts the breaks of the first `length` units (stopping at a 0 unit); null for a null
// pointer or a zero length.
ZvStringNewLineCounts* ZvStringCnvNewLineCount(ZvStringNewLineCounts* counts, const char* text,
                                               unsigned length);
ZvStringNewLineCounts* ZvStringCnvNewLineCount(ZvStringNewLineCounts* counts, const unsigned short* text,
                                               unsigned length);
// Bytes, terminator included, of the text converted to `code`; 0 for bad arguments.
unsigned ZvStringCnvNewLineGetSize(ZV_STRING_TRAIT_RETURN_CODE code, const char* text, unsigned length);
unsigned ZvStringCnvNewLineGetSize(ZV_STRING_TRAIT_RETURN_CODE code, const unsigned short* text,
                                   unsigned length);
// Writes the converted text and a terminator; returns the bytes written.
unsigned ZvStringCnvNewLineConvert(char* out, ZV_STRING_TRAIT_RETURN_CODE code, const char* text,
                                   unsigned length);
unsigned ZvStringCnvNewLineConvert(unsigned short* out, ZV_STRING_TRAIT_RETURN_CODE code,
                                   const unsigned short* text, unsigned length);
