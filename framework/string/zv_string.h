// The framework's terminated strings in two widths: bytes (ASCII or Shift-JIS) and 16-bit
// units (UTF-16 in machine order), the byte-order-mark helpers and the bounded formatters.
#pragma once

#include <cstdarg>

// Case folding knows only the ASCII letters; Shift-JIS bytes and other units stay as they are.
char* ZvStringLwr(char* s);
unsigned short* ZvStringLwr(unsigned short* s);
char* ZvStringUpr(char* s);
unsigned short* ZvStringUpr(unsigned short* s);

// Units before the terminator.
unsigned ZvStringLen(const char* s);
unsigned ZvStringLen(const unsigned short* s);
// Bytes including the terminator.
unsigned ZvStringSize(const char* s);
unsigned ZvStringSize(const unsigned short* s);

char* ZvStringCat(char* dst, const char* src);
unsigned short* ZvStringCat(unsigned short* dst, const unsigned short* src);
char* ZvStringNCat(char* dst, const char* src, unsigned n);
unsigned short* ZvStringNCat(unsigned short* dst, const unsigned short* src, unsigned n);
char* ZvStringCpy(char* dst, const char* src);
unsigned short* ZvStringCpy(unsigned short* dst, const unsigned short* src);
// Writes exactly n units; no terminator when the source has n units or more.
char* ZvStringNCpy(char* dst, const char* src, unsigned n);
unsigned short* ZvStringNCpy(unsigned short* dst, const unsigned short* src, unsigned n);

// Byte forms give -1, 0 or 1; 16-bit forms the difference of the first differing units.
int ZvStringCmp(const char* a, const char* b);
int ZvStringCmp(const unsigned short* a, const unsigned short* b);
int ZvStringNCmp(const char* a, const char* b, unsigned n);
int ZvStringNCmp(const unsigned short* a, const unsigned short* b, unsigned n);
int ZvStringICmp(const char* a, const char* b);
int ZvStringICmp(const unsigned short* a, const unsigned short* b);
int ZvStringNICmp(const char* a, const char* b, unsigned n);
int ZvStringNICmp(const unsigned short* a, const unsigned short* b, unsigned n);

// Searching for 0 finds the terminator.
char* ZvStringChr(const char* s, int c);
unsigned short* ZvStringChr(const unsigned short* s, unsigned short c);
char* ZvStringRChr(const char* s, int c);
unsigned short* ZvStringRChr(const unsigned short* s, unsigned short c);
// The byte form finds an empty pattern at the start; the 16-bit form returns null for an
// empty text or pattern.
char* ZvStringStr(const char* text, const char* pattern);
unsigned short* ZvStringStr(const unsigned short* text, const unsigned short* pattern);
unsigned ZvStringCSpn(const char* s, const char* set);
unsigned ZvStringCSpn(const unsigned short* s, const unsigned short* set);
unsigned ZvStringSpn(const char* s, const char* set);
unsigned ZvStringSpn(const unsigned short* s, const unsigned short* set);
// strtok semantics with one remembered position per width; not for concurrent use.
char* ZvStringTok(char* s, const char* delimiters);
unsigned short* ZvStringTok(unsigned short* s, const unsigned short* delimiters);
char* ZvStringPBrk(const char* s, const char* set);
unsigned short* ZvStringPBrk(const unsigned short* s, const unsigned short* set);
// First unit not in the set; null when every unit is in it or the string is empty.
char* ZvStringSpnp(const char* s, const char* set);
unsigned short* ZvStringSpnp(const unsigned short* s, const unsigned short* set);
char* ZvStringSet(char* s, int c);
unsigned short* ZvStringSet(unsigned short* s, unsigned short c);
char* ZvStringNSet(char* s, int c, unsigned n);
unsigned short* ZvStringNSet(unsigned short* s, unsigned short c, unsigned n);
char* ZvStringRev(char* s);
unsigned short* ZvStringRev(unsigned short* s);

// Byte-order marks: the first two bytes are read as one little-endian 16-bit value.
int ZvStringSkipBOM(const void* data, unsigned length);         // 2 after a mark, else 0
int ZvStringCheckUTFEndian(const void* data, unsigned length);  // 0 FF FE, 1 FE FF, else -1
int ZvStringCheckSJIS_UTF(const void* data, unsigned length);   // 1 UTF-16, 0 Shift-JIS

// Bounded formatters. Both return 0 and write nothing for a null buffer, size or format.
// The byte form is the platform's vsnprintf and returns its result; the 16-bit form
// (size in units) returns the units written, and leaves no terminator when they fill the
// buffer.
int ZvStringFormat(char* buf, unsigned size, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
int ZvStringFormat(unsigned short* buf, unsigned size, const unsigned short* fmt, ...);
int ZvStringFormatV(char* buf, unsigned size, const char* fmt, va_list ap)
    __attribute__((format(printf, 3, 0)));
int ZvStringFormatV(unsigned short* buf, unsigned size, const unsigned short* fmt, va_list ap);

// Units of the work area _printfs builds one field in; a longer field is cut.
constexpr unsigned kZvPrintfsWorkUnits = 384;

// The 16-bit printf work-alike. `work` holds kZvPrintfsWorkUnits units.
int _printfs(unsigned short* work, unsigned short* out, unsigned size, const unsigned short* fmt, va_list ap);
// Rounds |*value| at `position` decimal places (no rounding outside -309..308), normalises it
// to 1 <= m < 10 in *value and returns the decimal exponent; *sign is +1 or -1.
int _floatp10(double* value, int* sign, int position);

// "-infinity"; its tail from the second unit is "infinity".
extern const unsigned short g_infinity_str[];
