// String conversions: escapes, integer and float reading and writing, and line breaks.
#include "framework/string/zv_string_cnv.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "framework/string/internal/zv_string_digits.h"
#include "framework/string/zv_string.h"

namespace {

// Reads and writes numbers as text, expands backslash escapes and rewrites line breaks, with byte
// overloads for some of the 16-bit functions. Integer reading runs through ReadInteger, which gets
// each digit's value from ZvStringCnvCtoi, and the float reader uses the same path for its
// exponent. Integer writing ends in _zvStringCnvU64, while the float writer works out exact
// decimal digits from the bits of the value. Line-break conversion is a pair of steps: ask for the
// size, then convert with the same code, text and length. Callers own all output buffers, and no
// state is kept between calls.
typedef unsigned short U16;

constexpr U16 kBackslash = '\\';
constexpr U16 kCR = 13;
constexpr U16 kLF = 10;

// One escape: the letter after the backslash and the unit it stands for.
struct EscapeRow {
    U16 letter, unit;
};
// Single-letter escapes only; a digit or 'x' after the backslash counts as unknown.
const EscapeRow kEscapeTable[10] = {
    {'a', 7}, {'b', 8},  {'f', 12},  {'n', 10},    {'r', 13},
    {'t', 9}, {'v', 11}, {'"', '"'}, {'\'', '\''}, {'\\', '\\'},
};

// The int result leaves room for -1 beside every 16-bit unit.
int EscapeUnit(U16 letter) {
    for (const EscapeRow& r : kEscapeTable)
        if (r.letter == letter) return r.unit;
    return -1;
}

// Tab through carriage return (9 to 13) and the space.
inline bool IsSpace(unsigned u) { return (u >= 9 && u <= 13) || u == 32; }

template <class T>
inline unsigned Unit(T c) {
    return static_cast<unsigned>(static_cast<typename std::make_unsigned<T>::type>(c));
}

// Skips white space (not counted) and takes a sign (one unit of the count); true for "-".
template <class T>
bool SkipSpaceAndSign(const T*& src, unsigned& count) {
    while (IsSpace(Unit(*src))) ++src;
    if (*src != '-' && *src != '+') return false;
    bool negative = *src == '-';
    ++src;
    --count;
    return negative;
}

// Integer reading over either width. Accumulates unsigned so that no text overflows a
// signed integer; the result wraps modulo 2^32.
template <class T>
int ReadInteger(const T* src, unsigned count, short base) {
    // Bases stop at 36 because ten digits and 26 letters are all ZvStringCnvCtoi can tell apart.
    if (!count || !src || base < 2 || base > 36) return 0;
    bool negative = SkipSpaceAndSign(src, count);
    uint32_t value = 0;
    for (; count; --count, ++src) {
        short d = ZvStringCnvCtoi(static_cast<U16>(Unit(*src)), base);
        // The first unit that is no digit in this base ends the number without an error: "12ab" in
        // base 10 gives 12, and "0x1F" in base 16 gives 0.
        if (d < 0) break;
        value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
    }
    // Negating in unsigned arithmetic covers the lowest value: "-2147483648" collects 0x80000000,
    // whose negation is the same bits.
    return static_cast<int>(negative ? 0u - value : value);
}

inline bool IsDecimal(U16 u) { return u >= '0' && u <= '9'; }

}  // namespace

// Writes the digits lowest first and then reverses them, so the terminator must be in place before
// ZvStringRev looks for the end. The do loop gives "0" for zero. The buffer needs room for all
// digits and the terminator: up to 65 units in base 2.
unsigned _zvStringCnvU64(uint64_t value, U16* out, unsigned base) {
    unsigned n = 0;
    do {
        unsigned d = static_cast<unsigned>(value % base);
        out[n++] = static_cast<U16>(d < 10 ? '0' + d : 'a' + d - 10);
        value /= base;
    } while (value);
    out[n] = 0;
    ZvStringRev(out);
    return n;
}

unsigned ZvStringCnvEscSeq(U16* out, const U16* src, const U16** errorPos) {
    return ZvStringCnvEscSeq(out, src, src ? ZvStringLen(src) : 0, errorPos);
}

// Expands escapes and returns the units written, terminator not counted. With a null `out` it only
// counts, so a first call can measure the buffer. A null src gives an empty result.
unsigned ZvStringCnvEscSeq(U16* out, const U16* src, unsigned length, const U16** errorPos) {
    if (errorPos) *errorPos = nullptr;
    unsigned n = 0;
    // Points at a backslash whose letter has not been read yet. If it is still set after the loop,
    // the text ended in a lone backslash, and that position is reported.
    const U16* pendingBackslash = nullptr;
    for (unsigned i = 0; src && i < length && src[i]; ++i) {
        U16 u = src[i];
        if (!pendingBackslash) {
            if (u == kBackslash) {
                pendingBackslash = src + i;
                continue;
            }
            if (out) out[n] = u;
            ++n;
            continue;
        }
        pendingBackslash = nullptr;
        // What an unknown escape does depends on errorPos. With it, conversion stops and reports
        // the letter after the backslash; without it, both units are dropped and the loop goes on.
        int e = EscapeUnit(u);
        if (e >= 0) {
            if (out) out[n] = static_cast<U16>(e);
            ++n;
        } else if (errorPos) {
            *errorPos = src + i;
            if (out) out[n] = 0;
            return n;
        }
    }
    if (out) out[n] = 0;
    if (pendingBackslash && errorPos) *errorPos = pendingBackslash;
    return n;
}

// Digit value of a unit, or -1 when it is no digit in this base. Letters count in both cases: 'f'
// and 'F' give 15 in base 16, while 'G' gives 16, which is not below the base.
short ZvStringCnvCtoi(U16 unit, short base) {
    int v;
    if (unit >= '0' && unit <= '9')
        v = unit - '0';
    else if (unit >= 'A' && unit <= 'Z')
        v = unit - 'A' + 10;
    else if (unit >= 'a' && unit <= 'z')
        v = unit - 'a' + 10;
    else
        return -1;
    return v < base ? static_cast<short>(v) : -1;
}

int ZvStringCnvAtoi(const U16* src, short base) {
    return ZvStringCnvAtoiN(src, src ? ZvStringLen(src) : 0, base);
}

int ZvStringCnvAtoiN(const U16* src, unsigned count, short base) { return ReadInteger(src, count, base); }

int ZvStringCnvAtoiN(const char* src, unsigned count, short base) { return ReadInteger(src, count, base); }

float ZvStringCnvAtof(const U16* src) { return ZvStringCnvAtofN(src, src ? ZvStringLen(src) : 0); }

float ZvStringCnvAtofN(const U16* src, unsigned count) {
    if (!count || !src) return 0.0f;
    bool negative = SkipSpaceAndSign(src, count);
    float sum = 0.0f;
    // Sums in single precision, so long digit strings round as they go.
    for (; count && IsDecimal(*src); --count, ++src) sum = sum * 10.0f + static_cast<float>(*src - '0');
    if (count && *src == '.') {
        ++src;
        --count;
        // Weight of the next decimal place: "2.5" adds 5 * 0.1 to 2.
        float scale = 0.1f;
        for (; count && IsDecimal(*src); --count, ++src) {
            sum += static_cast<float>(*src - '0') * scale;
            scale *= 0.1f;
        }
        // Reached only after a decimal point: "2.5e2" gives 250, while "25e1" stops at the 'e' and
        // gives 25. A closing 'e' with nothing behind it is ignored.
        if (count && (*src == 'E' || *src == 'e') && count > 1) {
            ++src;
            --count;
            int exponent = ZvStringCnvAtoiN(src, count, 10);
            float step = exponent < 0 ? 0.1f : 10.0f;
            // Negates in unsigned arithmetic, as the lowest int has no positive counterpart.
            uint32_t times =
                exponent < 0 ? 0u - static_cast<uint32_t>(exponent) : static_cast<uint32_t>(exponent);
            // Once the sum is 0 or infinite further steps change nothing.
            for (; times && sum != 0.0f && !std::isinf(sum); --times) sum *= step;
        }
    }
    return negative ? -sum : sum;
}

U16* ZvStringCnvUtoa(uint32_t value, U16* out, short base) {
    if (!out || base < 2 || base > 36) return nullptr;
    _zvStringCnvU64(value, out, static_cast<unsigned>(base));
    return out;
}

U16* ZvStringCnvItoa(int32_t value, U16* out, short base) {
    if (!out || base < 2 || base > 36) return nullptr;
    // Only base 10 writes a minus sign; other bases show the 32-bit pattern, so -1 in base 16 is
    // "ffffffff".
    if (base != 10 || value >= 0) return ZvStringCnvUtoa(static_cast<uint32_t>(value), out, base);
    // The magnitude in unsigned arithmetic, so the most negative value writes correctly.
    out[0] = '-';
    _zvStringCnvU64(0u - static_cast<uint32_t>(value), out + 1, 10);
    return out;
}

namespace {

// A binary fraction held exactly: kFracWords 32-bit words below the point. Single
// precision reaches 2^-149, which 160 bits hold.
constexpr int kFracWords = 5;

// Holds the part below the point as a 160-bit number, so digits can be drawn off one by one
// without rounding.
struct Fraction {
    uint32_t w[kFracWords];  // w[0] most significant

    // Multiplies by ten and returns the digit that crosses the point.
    unsigned TimesTen() {
        // Works from the lowest word up; what overflows the top word is the digit. For 0.5, w[0]
        // is 0x80000000, and ten times that is 5 * 2^32: digit 5, remainder 0.
        uint64_t carry = 0;
        for (int i = kFracWords - 1; i >= 0; --i) {
            uint64_t v = static_cast<uint64_t>(w[i]) * 10u + carry;
            w[i] = static_cast<uint32_t>(v);
            carry = v >> 32;
        }
        return static_cast<unsigned>(carry);
    }
};

}  // namespace

// Writes at most n units and then the terminator, so `out` needs n + 1 units. Decimals are exact
// and cut off at n, not rounded, and trailing zeros are removed.
U16* ZvStringCnvFtoa(float value, U16 n, U16* out) {
    if (!n || !out) return nullptr;
    unsigned k = 0;
    auto put = [&](U16 u) {
        if (k < n) out[k++] = u;
    };
    // Negative zero equals 0.0f, so it is written without a sign; NaN is written as "0.0" as well.
    if (value == 0.0f || std::isnan(value)) {
        for (const char* z = "0.0"; *z; ++z) put(static_cast<U16>(*z));
        out[k] = 0;
        return out;
    }
    if (std::isinf(value)) {
        // Starts one unit in for positive infinity, to leave out the '-'.
        for (const U16* t = g_infinity_str + (value > 0 ? 1 : 0); *t; ++t) put(*t);
        out[k] = 0;
        return out;
    }
    uint32_t bits;
    memcpy(&bits, &value, sizeof bits);
    if (bits >> 31) put('-');
    int biased = static_cast<int>((bits >> 23) & 0xFF);
    // Normal numbers have an implied top bit, added below. Subnormals lack it and use the exponent
    // of biased value 1.
    uint32_t mant = bits & 0x7FFFFF;
    if (biased)
        mant |= 0x800000;
    else
        biased = 1;
    // value = mant * 2^shift
    int shift = biased - 150;
    // The shift is at most 254 - 150 = 104, so a 24-bit mantissa fills 128 bits at most and
    // nothing is lost.
    unsigned __int128 integer = 0;
    Fraction frac = {};
    if (shift >= 0) {
        integer = static_cast<unsigned __int128>(mant) << shift;
    } else {
        int down = -shift;  // 1..149
        // From 24 places down the whole mantissa lies below the point. Testing for that also keeps
        // the shifts here under 32 bits.
        integer = down >= 24 ? 0 : (mant >> down);
        uint32_t fracBits = down >= 24 ? mant : (mant & ((1u << down) - 1));
        // Place fracBits * 2^-down into the 160-bit fraction: bit (160 - down) upward.
        int lsb = kFracWords * 32 - down;  // position of fracBits' bit 0, counted from the bottom
        for (int b = 0; b < 24; ++b) {
            if (!(fracBits >> b & 1)) continue;
            // For 0.5, down is 24 and only bit 23 is set: lsb is 136 and pos is 159, the top bit
            // of w[0]. For down = 149, lsb is 11, so no position is negative.
            int pos = lsb + b;
            frac.w[kFracWords - 1 - pos / 32] |= 1u << (pos % 32);
        }
    }
    // Integer digits from the most significant down.
    U16 digits[40];
    // The largest 128-bit number has 39 digits, so the 40 units suffice.
    int nd = 0;
    do {
        digits[nd++] = static_cast<U16>('0' + static_cast<unsigned>(integer % 10));
        integer /= 10;
    } while (integer);
    while (nd > 0) {
        // A full buffer ends the text inside the integer part, leaving only its leading digits.
        if (k >= n) {
            out[k] = 0;
            return out;
        }
        put(digits[--nd]);
    }
    if (k >= n) {
        out[k] = 0;
        return out;
    }
    put('.');
    // First unit after the point. Trimming keeps the digit there even if it is zero: 2.0 becomes
    // "2.0", and 1.5 with n = 8 goes from "1.500000" to "1.5".
    unsigned point = k;
    while (k < n) put(static_cast<U16>('0' + frac.TimesTen()));
    while (k > point + 1 && out[k - 1] == '0') --k;
    out[k] = 0;
    return out;
}

namespace {

template <class T>
ZvStringNewLineCounts* CountBreaks(ZvStringNewLineCounts* counts, const T* text, unsigned length) {
    if (!counts) return nullptr;
    *counts = ZvStringNewLineCounts{};
    // The counts are already cleared here, so empty text returns null but leaves valid zeros
    // behind.
    if (!text || !length) return nullptr;
    unsigned cr = 0, lf = 0, pairs = 0;
    for (unsigned i = 0; i < length && text[i]; ++i) {
        if (text[i] == kCR) {
            ++cr;
            // Each CR LF pair is in both cr and lf, so it is taken out of both below and once from
            // the total. "a\r\nb\n" has cr 1, lf 2 and one pair: 0 lone CR, 1 lone LF, 2 breaks.
            if (i + 1 < length && text[i + 1] == kLF) ++pairs;
        } else if (text[i] == kLF) {
            ++lf;
        }
    }
    counts->cr = cr - pairs;
    counts->lf = lf - pairs;
    counts->crlf = pairs;
    counts->total = cr + lf - pairs;
    return counts;
}

// Units of the converted text, terminator included; 0 for bad arguments.
template <class T>
unsigned ConvertedUnits(ZV_STRING_TRAIT_RETURN_CODE code, const T* text, unsigned length) {
    if (!text || !length || static_cast<unsigned>(code) > 2) return 0;
    ZvStringNewLineCounts c;
    CountBreaks(&c, text, length);
    unsigned len = 0;
    while (len < length && text[len]) ++len;
    // Each lone CR or LF grows by one unit and pairs keep their size. "a\r\nb\n" has 5 units and
    // one lone LF: 5 + 1 + 1 = 7 with the terminator. For the one-unit codes each pair shrinks by
    // one, giving 5.
    if (code == ZV_STRING_TRAIT_RETURN_CODE_CRLF) return len + 1 + c.cr + c.lf;
    return len + 1 - c.crlf;
}

// The text ends at `length` units or at a 0 unit, as the counting does, so the written size
// always equals the size reported beforehand.
template <class T>
unsigned ConvertBreaks(T* out, ZV_STRING_TRAIT_RETURN_CODE code, const T* text, unsigned length) {
    // The cast turns a negative code into a large number, so one comparison rejects both ends.
    if (!out || !text || !length || static_cast<unsigned>(code) > 2) return 0;
    unsigned k = 0;
    for (unsigned i = 0; i < length && text[i]; ++i) {
        T u = text[i];
        if (u != kCR && u != kLF) {
            out[k++] = u;
            continue;
        }
        // Steps over the LF of a pair so that it yields one break, not two.
        if (u == kCR && i + 1 < length && text[i + 1] == kLF) ++i;
        // The two tests together cover three codes: CRLF passes both, while CR and LF each pass
        // one.
        if (code != ZV_STRING_TRAIT_RETURN_CODE_LF) out[k++] = static_cast<T>(kCR);
        if (code != ZV_STRING_TRAIT_RETURN_CODE_CR) out[k++] = static_cast<T>(kLF);
    }
    out[k++] = 0;
    return k * static_cast<unsigned>(sizeof(T));
}

}  // namespace

ZvStringNewLineCounts* ZvStringCnvNewLineCount(ZvStringNewLineCounts* counts, const char* text,
                                               unsigned length) {
    return CountBreaks(counts, text, length);
}
ZvStringNewLineCounts* ZvStringCnvNewLineCount(ZvStringNewLineCounts* counts, const U16* text,
                                               unsigned length) {
    return CountBreaks(counts, text, length);
}
unsigned ZvStringCnvNewLineGetSize(ZV_STRING_TRAIT_RETURN_CODE code, const char* text, unsigned length) {
    return ConvertedUnits(code, text, length);
}
unsigned ZvStringCnvNewLineGetSize(ZV_STRING_TRAIT_RETURN_CODE code, const U16* text, unsigned length) {
    // Doubled to give bytes, the measure ConvertBreaks returns through sizeof(T).
    return 2 * ConvertedUnits(code, text, length);
}
unsigned ZvStringCnvNewLineConvert(char* out, ZV_STRING_TRAIT_RETURN_CODE code, const char* text,
                                   unsigned length) {
    return ConvertBreaks(out, code, text, length);
}
unsigned ZvStringCnvNewLineConvert(U16* out, ZV_STRING_TRAIT_RETURN_CODE code, const U16* text,
                                   unsigned length) {
    return ConvertBreaks(out, code, text, length);
}
