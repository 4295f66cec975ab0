// The string family in both widths: the byte forms lean on the C library where it has the
// function, the 16-bit forms are small helpers of the same names.
#include "framework/string/zv_string.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace {

// Serves one family of overloaded string functions through shared templates, C library calls for
// bytes and hand-written loops for 16-bit units. The public functions are one-line forwards to
// these helpers, and the unbounded forms mostly pass UINT32_MAX to a bounded one. Strings end at a
// 0 unit, and nothing here checks the capacity of a destination, so the caller must provide the
// room. Only the tokenisers keep state between calls. The byte-order-mark functions take raw bytes
// with a length instead and share one reader.
typedef unsigned short U16;

// Goes through the unsigned type of the same width so that a signed char is not sign-extended:
// byte 0x83 becomes 131, not a value near 2^32.
template <class T>
inline unsigned Unit(T c) {
    return static_cast<unsigned>(static_cast<typename std::make_unsigned<T>::type>(c));
}

// Adds 32 to the 26 capitals, so 'Q' (81) becomes 'q' (113). Bytes from 0x80 up miss the range
// whether char is signed or not.
template <class T>
inline T FoldLower(T c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<T>(c + ('a' - 'A')) : c;
}

// Edits the caller's buffer and hands the same pointer back, so the text must be writable.
template <class T>
T* LowerInPlace(T* s) {
    for (T* p = s; *p; ++p) *p = FoldLower(*p);
    return s;
}

template <class T>
T* UpperInPlace(T* s) {
    for (T* p = s; *p; ++p)
        if (*p >= 'a' && *p <= 'z') *p = static_cast<T>(*p - ('a' - 'A'));
    return s;
}

// Case-insensitive comparison of at most n units; the difference of the first differing
// units after folding, compared unsigned.
template <class T>
int ICompareN(const T* a, const T* b, unsigned n) {
    for (unsigned i = 0; i < n; ++i) {
        // Folding down rather than up decides where the units between 'Z' and 'a' sort: '_' (95)
        // against "A" gives 95 - 97 = -2, so it comes first.
        unsigned x = Unit(FoldLower(a[i])), y = Unit(FoldLower(b[i]));
        if (x != y) return static_cast<int>(x) - static_cast<int>(y);
        // Both units are equal here, so a zero means both strings have ended; going on would read
        // past their terminators.
        if (!x) break;
    }
    return 0;
}

// Overwrites at most n units and stops at the terminator, so a nonzero c keeps the length: "abcd"
// with 'x' and n = 2 becomes "xxcd".
template <class T>
T* SetUnits(T* s, T c, unsigned n) {
    for (unsigned i = 0; i < n && s[i]; ++i) s[i] = c;
    return s;
}

template <class T>
T* ReverseInPlace(T* s) {
    T* end = s;
    while (*end) ++end;
    // The test also steps `end` back, from the terminator to the last unit on the first pass. For
    // "abc" it swaps units 0 and 2, then unit 1 with itself, and stops.
    for (T* b = s; b < end--; ++b) {
        T t = *b;
        *b = *end;
        *end = t;
    }
    return s;
}

// The set's terminator is not a member, so c = 0 gives false. Loops that run while a unit is not
// in the set must therefore test for the end of the text themselves.
template <class T>
bool InSet(T c, const T* set) {
    for (; *set; ++set)
        if (*set == c) return true;
    return false;
}

template <class T>
T* FirstNotInSet(const T* s, const T* set) {
    for (; *s; ++s)
        if (!InSet(*s, set)) return const_cast<T*>(s);
    return nullptr;
}

// The 16-bit helpers.
unsigned _zv_strlen(const U16* s) {
    const U16* p = s;
    while (*p) ++p;
    return static_cast<unsigned>(p - s);
}

// The count n limits the units taken from src, not the size of dst, and the terminator comes on
// top: "ab" plus "cdef" with n = 2 gives "abcd" and needs 5 units.
U16* _zv_strncat(U16* dst, const U16* src, unsigned n) {
    U16* d = dst + _zv_strlen(dst);
    for (unsigned i = 0; i < n && src[i]; ++i) *d++ = src[i];
    *d = 0;
    return dst;
}

U16* _zv_strcpy(U16* dst, const U16* src) {
    U16* d = dst;
    // The copy happens before the test, so the terminator is written too.
    while ((*d++ = *src++) != 0) {
    }
    return dst;
}

U16* _zv_strncpy(U16* dst, const U16* src, unsigned n) {
    unsigned i = 0;
    for (; i < n && src[i]; ++i) dst[i] = src[i];
    // Fills the rest of the n units with zeros; when src has n units or more this loop does not
    // run and dst stays unterminated.
    for (; i < n; ++i) dst[i] = 0;
    return dst;
}

int _zv_strncmp(const U16* a, const U16* b, unsigned n) {
    for (unsigned i = 0; i < n; ++i) {
        // Both units widen to int first, so the difference lies within -65535..65535 and cannot
        // overflow.
        if (a[i] != b[i]) return static_cast<int>(a[i]) - static_cast<int>(b[i]);
        if (!a[i]) break;
    }
    return 0;
}

U16* _zv_strchr(const U16* s, U16 c) {
    for (;; ++s) {
        // Testing for a match before the end lets a search for 0 return the terminator;
        // _zv_strrchr relies on the same order.
        if (*s == c) return const_cast<U16*>(s);
        if (!*s) return nullptr;
    }
}

U16* _zv_strrchr(const U16* s, U16 c) {
    const U16* found = nullptr;
    for (;; ++s) {
        if (*s == c) found = s;
        if (!*s) return const_cast<U16*>(found);
    }
}

U16* _zv_strstr(const U16* text, const U16* pattern) {
    if (!*text || !*pattern) return nullptr;
    // Comparing n units near the end of the text stays in bounds, because the text's 0 differs
    // from the pattern unit and ends _zv_strncmp.
    unsigned n = _zv_strlen(pattern);
    for (; *text; ++text)
        if (_zv_strncmp(text, pattern, n) == 0) return const_cast<U16*>(text);
    return nullptr;
}

unsigned _zv_strcspn(const U16* s, const U16* set) {
    unsigned n = 0;
    while (s[n] && !InSet(s[n], set)) ++n;
    return n;
}

unsigned _zv_strspn(const U16* s, const U16* set) {
    unsigned n = 0;
    while (s[n] && InSet(s[n], set)) ++n;
    return n;
}

U16* _zv_strpbrk(const U16* s, const U16* set) {
    for (; *s; ++s)
        if (InSet(*s, set)) return const_cast<U16*>(s);
    return nullptr;
}

// Where the next 16-bit token search resumes; null once the text is used up. All callers share it,
// so two texts cannot be split in turns.
U16* _zv_strtok_pos = nullptr;

// Cuts tokens in place by writing 0 over the delimiter that ends each one. With "," as delimiter,
// ",a,,b" gives "a", then "b" for a null s, then null: runs of delimiters yield no empty tokens.
U16* _zv_strtok(U16* s, const U16* delimiters) {
    if (!s) s = _zv_strtok_pos;
    if (!s) return nullptr;
    s += _zv_strspn(s, delimiters);
    if (!*s) {
        _zv_strtok_pos = nullptr;
        return nullptr;
    }
    U16* end = s + _zv_strcspn(s, delimiters);
    if (*end) {
        *end = 0;
        // Resumes behind the delimiter just overwritten; stopping on it would make the next call
        // see an empty string.
        _zv_strtok_pos = end + 1;
    } else {
        _zv_strtok_pos = nullptr;
    }
    return s;
}

// Byte helpers for what the C library lacks.
char* _zv_strspnp_a(const char* s, const char* set) { return FirstNotInSet(s, set); }
char* _zv_strset_a(char* s, char c) { return SetUnits(s, c, UINT32_MAX); }
char* _zv_strnset_a(char* s, char c, unsigned n) { return SetUnits(s, c, n); }
char* _zv_strrev_a(char* s) { return ReverseInPlace(s); }

// The C library promises only the sign of a comparison, so the byte forms reduce it to -1, 0 or 1.
inline int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

// The header's extern declaration gives this const array external linkage; the float writer reads
// it from the second unit for positive infinity.
const unsigned short g_infinity_str[] = {'-', 'i', 'n', 'f', 'i', 'n', 'i', 't', 'y', 0};

char* ZvStringLwr(char* s) { return LowerInPlace(s); }
U16* ZvStringLwr(U16* s) { return LowerInPlace(s); }
char* ZvStringUpr(char* s) { return UpperInPlace(s); }
U16* ZvStringUpr(U16* s) { return UpperInPlace(s); }

unsigned ZvStringLen(const char* s) { return static_cast<unsigned>(strlen(s)); }
unsigned ZvStringLen(const U16* s) { return _zv_strlen(s); }
unsigned ZvStringSize(const char* s) { return ZvStringLen(s) + 1; }
// Two bytes for each unit and two for the terminator: three units take 8 bytes.
unsigned ZvStringSize(const U16* s) { return 2 * _zv_strlen(s) + 2; }

char* ZvStringCat(char* dst, const char* src) { return strcat(dst, src); }
U16* ZvStringCat(U16* dst, const U16* src) { return _zv_strncat(dst, src, UINT32_MAX); }
char* ZvStringNCat(char* dst, const char* src, unsigned n) { return strncat(dst, src, n); }
U16* ZvStringNCat(U16* dst, const U16* src, unsigned n) { return _zv_strncat(dst, src, n); }
char* ZvStringCpy(char* dst, const char* src) { return strcpy(dst, src); }
U16* ZvStringCpy(U16* dst, const U16* src) { return _zv_strcpy(dst, src); }
char* ZvStringNCpy(char* dst, const char* src, unsigned n) { return strncpy(dst, src, n); }
U16* ZvStringNCpy(U16* dst, const U16* src, unsigned n) { return _zv_strncpy(dst, src, n); }

int ZvStringCmp(const char* a, const char* b) { return Sign(strcmp(a, b)); }
int ZvStringCmp(const U16* a, const U16* b) { return _zv_strncmp(a, b, UINT32_MAX); }
int ZvStringNCmp(const char* a, const char* b, unsigned n) { return Sign(strncmp(a, b, n)); }
int ZvStringNCmp(const U16* a, const U16* b, unsigned n) { return _zv_strncmp(a, b, n); }
int ZvStringICmp(const char* a, const char* b) { return ICompareN(a, b, UINT32_MAX); }
int ZvStringICmp(const U16* a, const U16* b) { return ICompareN(a, b, UINT32_MAX); }
int ZvStringNICmp(const char* a, const char* b, unsigned n) { return ICompareN(a, b, n); }
int ZvStringNICmp(const U16* a, const U16* b, unsigned n) { return ICompareN(a, b, n); }

char* ZvStringChr(const char* s, int c) { return const_cast<char*>(strchr(s, c)); }
U16* ZvStringChr(const U16* s, U16 c) { return _zv_strchr(s, c); }
char* ZvStringRChr(const char* s, int c) { return const_cast<char*>(strrchr(s, c)); }
U16* ZvStringRChr(const U16* s, U16 c) { return _zv_strrchr(s, c); }
char* ZvStringStr(const char* text, const char* pattern) { return const_cast<char*>(strstr(text, pattern)); }
U16* ZvStringStr(const U16* text, const U16* pattern) { return _zv_strstr(text, pattern); }
unsigned ZvStringCSpn(const char* s, const char* set) { return static_cast<unsigned>(strcspn(s, set)); }
unsigned ZvStringCSpn(const U16* s, const U16* set) { return _zv_strcspn(s, set); }
unsigned ZvStringSpn(const char* s, const char* set) { return static_cast<unsigned>(strspn(s, set)); }
unsigned ZvStringSpn(const U16* s, const U16* set) { return _zv_strspn(s, set); }
// strtok keeps its own position, apart from _zv_strtok_pos, so a byte text and a 16-bit text can
// be split in turns.
char* ZvStringTok(char* s, const char* delimiters) { return strtok(s, delimiters); }
U16* ZvStringTok(U16* s, const U16* delimiters) { return _zv_strtok(s, delimiters); }
char* ZvStringPBrk(const char* s, const char* set) { return const_cast<char*>(strpbrk(s, set)); }
U16* ZvStringPBrk(const U16* s, const U16* set) { return _zv_strpbrk(s, set); }
char* ZvStringSpnp(const char* s, const char* set) { return _zv_strspnp_a(s, set); }
U16* ZvStringSpnp(const U16* s, const U16* set) { return FirstNotInSet(s, set); }
char* ZvStringSet(char* s, int c) { return _zv_strset_a(s, static_cast<char>(c)); }
U16* ZvStringSet(U16* s, U16 c) { return SetUnits(s, c, UINT32_MAX); }
char* ZvStringNSet(char* s, int c, unsigned n) { return _zv_strnset_a(s, static_cast<char>(c), n); }
U16* ZvStringNSet(U16* s, U16 c, unsigned n) { return SetUnits(s, c, n); }
char* ZvStringRev(char* s) { return _zv_strrev_a(s); }
U16* ZvStringRev(U16* s) { return ReverseInPlace(s); }

namespace {

// The first two bytes as one little-endian value, or -1 when there are fewer.
int LeadingMark(const void* data, unsigned length) {
    // -1 lies outside 0..0xFFFF, so missing or short data can match neither mark.
    if (!data || length < 2) return -1;
    const unsigned char* b = static_cast<const unsigned char*>(data);
    // Built byte by byte, so neither the machine's byte order nor the alignment of the data
    // matters: FF FE gives 0xFEFF.
    return b[0] | b[1] << 8;
}

constexpr int kMarkLittle = 0xFEFF;  // bytes FF FE
constexpr int kMarkBig = 0xFFFE;     // bytes FE FF

}  // namespace

// Knows the two-byte marks only; data starting EF BB reads as 0xBBEF and skips nothing.
int ZvStringSkipBOM(const void* data, unsigned length) {
    int m = LeadingMark(data, length);
    return (m == kMarkLittle || m == kMarkBig) ? 2 : 0;
}

int ZvStringCheckUTFEndian(const void* data, unsigned length) {
    int m = LeadingMark(data, length);
    if (m == kMarkLittle) return 0;
    if (m == kMarkBig) return 1;
    return -1;
}

// Decides by the mark alone: UTF-16 text without one is reported as 0.
int ZvStringCheckSJIS_UTF(const void* data, unsigned length) { return ZvStringSkipBOM(data, length) ? 1 : 0; }
