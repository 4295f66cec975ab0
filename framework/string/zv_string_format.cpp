// The bounded formatters: bytes through vsnprintf, 16-bit units through the framework's own
// printf work-alike _printfs with its decimal helper _floatp10.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "framework/string/internal/zv_string_digits.h"
#include "framework/string/zv_string.h"
#include "framework/string/zv_string_cnv.h"

// Turns a format and its arguments into text in a buffer of known size. In the 16-bit path one
// loop copies plain units and parses each % conversion into a Spec. Numbers are built in a scratch
// area first and then laid out with sign, zeros and padding, while strings and characters go out
// straight from their arguments. All output passes through one Sink, whose "full" result travels
// up through the helpers and ends the call at once. Floating-point values are rounded in decimal
// before a digit is read, so the exponent used for the layout already includes any carry.
typedef unsigned short U16;

// The result is vsnprintf's own: the length the whole text would need, which can be size or more
// when the text was cut. The 16-bit overload returns the units actually written instead.
int ZvStringFormatV(char* buf, unsigned size, const char* fmt, va_list ap) {
    if (!buf || !size || !fmt) return 0;
    return vsnprintf(buf, size, fmt, ap);
}

int ZvStringFormat(char* buf, unsigned size, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    int n = ZvStringFormatV(buf, size, fmt, ap);
    va_end(ap);
    return n;
}

int ZvStringFormatV(U16* buf, unsigned size, const U16* fmt, va_list ap) {
    if (!buf || !size || !fmt) return 0;
    // Holds one field at a time and is reused for the next, so its size limits a single number and
    // not the whole output.
    U16 work[kZvPrintfsWorkUnits];
    return _printfs(work, buf, size, fmt, ap);
}

int ZvStringFormat(U16* buf, unsigned size, const U16* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    int n = ZvStringFormatV(buf, size, fmt, ap);
    va_end(ap);
    return n;
}

namespace {

// Powers 10^256 .. 10^1 for the halving steps, and the thresholds 10^(1 - 2^i) below which
// a small value is multiplied by the matching power.
const double kPow10[9] = {1e256, 1e128, 1e64, 1e32, 1e16, 1e8, 1e4, 1e2, 1e1};
const double kPow10Below[9] = {1e-255, 1e-127, 1e-63, 1e-31, 1e-15, 1e-7, 1e-3, 1e-1, 1e0};
const int kPow10Exp[9] = {256, 128, 64, 32, 16, 8, 4, 2, 1};

}  // namespace

// Splits a number into sign, mantissa and decimal exponent, after adding half a unit at the given
// decimal position. On return *value is the mantissa, from 1 up to but not including 10, with the
// sign removed; zero stays zero with exponent 0. Infinity and NaN must be filtered out by the
// caller, as _printfs does.
int _floatp10(double* value, int* sign, int position) {
    double v = *value;
    *sign = v >= 0 ? 1 : -1;
    if (v == 0) return 0;
    double r = 0;
    // Position 2 adds 0.005 and position -1 adds 5. The power is assembled from the bits of the
    // position, so 5 becomes 1e4 * 1e1. A position outside this range adds nothing, which the
    // callers use, passing -999, to learn the plain exponent.
    if (position >= -309 && position <= 308) {
        unsigned a = static_cast<unsigned>(position < 0 ? -position : position);
        double p = 1;
        for (int i = 0; i < 9; ++i)
            if (a & static_cast<unsigned>(kPow10Exp[i])) p *= kPow10[i];
        r = position >= 0 ? 0.5 / p : 0.5 * p;
    }
    v = fabs(v) + r;
    int k = 0;
    if (v >= 10) {
        // One pass is enough because each power is the square of the next: 1234 is divided by 1e2
        // and then 1e1, giving 1.234 and k = 3.
        for (int i = 0; i < 9; ++i)
            if (v >= kPow10[i]) {
                v /= kPow10[i];
                k += kPow10Exp[i];
            }
    } else if (v < 1) {
        // 0.03 lies below 1e-1, so it is multiplied by 1e2 to give 3 with k = -2; the last step
        // then leaves it alone because 3 is not below 1.
        for (int i = 0; i < 9; ++i)
            if (v < kPow10Below[i]) {
                v *= kPow10[i];
                k -= kPow10Exp[i];
            }
    }
    // A division may round up to exactly 10.
    if (v >= 10 && !std::isinf(v)) {
        v /= 10;
        ++k;
    }
    *value = v;
    return k;
}

namespace {

constexpr int kDefaultPrecision = 6;
// Floating-point precisions beyond the work area only make text that would be cut.
constexpr int kMaxFloatPrecision = static_cast<int>(kZvPrintfsWorkUnits);
// Added after each digit step so that values like 0.3 do not lose their last digit.
constexpr double kDigitNudge = 0.000000000000005;
constexpr int kDigitsF = 16;
constexpr int kDigitsE = 17;

// One field's text, cut at the work area's size.
struct Field {
    U16* buf;
    unsigned len;
    void Put(U16 u) {
        // Units past the limit are dropped silently, so code that looks for something in the text,
        // such as the exponent letter in FormatG, has to allow for its absence.
        if (len < kZvPrintfsWorkUnits - 1) buf[len++] = u;
    }
    void PutAscii(const char* s) {
        while (*s) Put(static_cast<U16>(*s++));
    }
};

// Decimal digits of a normalised mantissa; positions past the limit are zeros.
struct Digits {
    double m;
    int left;
    U16 Next() {
        if (left <= 0) return '0';
        --left;
        // The clamp to 9 keeps a mantissa that the nudge has pushed to 10 or above from producing
        // a unit that is not a digit.
        int d = m < 9 ? (m > 0 ? static_cast<int>(m) : 0) : 9;
        m = (m - d) * 10 + kDigitNudge;
        return static_cast<U16>('0' + d);
    }
};

// Fixed notation. The value is rounded at the last decimal shown before its exponent is known, so
// 0.996 with precision 2 becomes 1.001, gets exponent 0 and prints as 1.00.
void FormatF(Field& f, double value, int precision) {
    int sign;
    double m = value;
    int e = _floatp10(&m, &sign, precision);
    Digits d{m, kDigitsF};
    if (sign < 0) f.Put('-');
    if (e < 0) {
        f.Put('0');
        if (precision > 0) {
            f.Put('.');
            // An exponent of -2 means one zero after the point before the first mantissa digit:
            // 0.05 prints as 0.05. These zeros do not use up the digit limit.
            for (int i = 0; i < precision; ++i) f.Put(i < -e - 1 ? U16('0') : d.Next());
        }
        return;
    }
    for (int i = 0; i <= e; ++i) f.Put(d.Next());
    if (precision > 0) {
        f.Put('.');
        for (int i = 0; i < precision; ++i) f.Put(d.Next());
    }
}

void FormatE(Field& f, double value, int precision, U16 letter) {
    int sign;
    double probe = value;
    int e0 = _floatp10(&probe, &sign, -999);
    double m = value;
    int e = _floatp10(&m, &sign, precision - e0);
    Digits d{m, kDigitsE};
    if (sign < 0) f.Put('-');
    f.Put(d.Next());
    if (precision > 0) {
        f.Put('.');
        for (int i = 0; i < precision; ++i) f.Put(d.Next());
    }
    f.Put(letter);
    f.Put(e < 0 ? '-' : '+');
    U16 exp[12];
    unsigned n = _zvStringCnvU64(static_cast<uint64_t>(e < 0 ? -e : e), exp, 10);
    // The exponent has at least two digits: 5 is written as 05, while 123 stays as it is.
    if (n < 2) f.Put('0');
    for (unsigned i = 0; i < n; ++i) f.Put(exp[i]);
}

// Removes trailing zeros of the fraction in text[from, end) and the point when no digit is
// left; returns the new end.
unsigned TrimFraction(U16* text, unsigned from, unsigned end) {
    unsigned point = from;
    while (point < end && text[point] != '.') ++point;
    // Without a point the zeros belong to the integer part, so 100 must stay whole.
    if (point == end) return end;
    while (end > point + 1 && text[end - 1] == '0') --end;
    if (end == point + 1) --end;
    return end;
}

// Chooses the notation by the exponent after rounding: with precision 6, 0.0001234 has exponent -4
// and stays fixed, while 0.00001234 has -5 and takes the exponent form.
void FormatG(Field& f, double value, int precision, bool upper) {
    int sign;
    double probe = value;
    int x0 = _floatp10(&probe, &sign, -999);
    probe = value;
    int x = _floatp10(&probe, &sign, precision - x0);
    unsigned start = f.len;
    // Zero is kept out of the exponent form explicitly, since its exponent of 0 would otherwise
    // qualify when the precision is 0.
    if (value != 0 && (x < -4 || x >= precision)) {
        FormatE(f, value, precision, upper ? 'E' : 'e');
        unsigned letter = start;
        while (letter < f.len && f.buf[letter] != 'e' && f.buf[letter] != 'E') ++letter;
        if (letter == f.len) return;  // cut by the work area
        unsigned end = TrimFraction(f.buf, start, letter);
        // Slides the exponent down over the removed zeros, turning 1.500000e+10 into 1.5e+10.
        // Copying forwards is correct because end never passes the unit being read.
        for (unsigned i = letter; i < f.len; ++i) f.buf[end++] = f.buf[i];
        f.len = end;
        return;
    }
    // 1234.5 with precision 6 has exponent 3, so two decimals are asked for; 1234.50 is then
    // trimmed to 1234.5.
    int fp = precision - x - 1;
    FormatF(f, value, fp < 1 ? 1 : fp);
    f.len = TrimFraction(f.buf, start, f.len);
}

// One field's flags, width and precision, as the padding and sign rules of EmitNumber and
// EmitPadded read them.
struct Spec {
    // The alt flag acts on o, x and X alone.
    bool left, plus, space, zero, alt;
    int width;
    int precision;  // -1 when none was given
};

// Writes the output, stopping once `size` units are in it.
struct Sink {
    U16* out;
    unsigned size;
    unsigned count;
    // True once the output is full.
    bool Put(U16 u) {
        // The unit is stored before the test, so there must be room on entry. _printfs refuses a
        // size of 0, and callers must stop at the first true.
        out[count++] = u;
        return count >= size;
    }
    bool Repeat(U16 u, int times) {
        for (int i = 0; i < times; ++i)
            if (Put(u)) return true;
        return false;
    }
    bool Write(const U16* s, unsigned n) {
        for (unsigned i = 0; i < n; ++i)
            if (Put(s[i])) return true;
        return false;
    }
};

inline int Positive(int v) { return v > 0 ? v : 0; }

// Lays out a number: sign or prefix, zeros, digits and padding. `precisionRule` is false
// for floating-point fields, whose precision is used up by then.
bool EmitNumber(Sink& s, const Spec& sp, const U16* text, unsigned len, const U16* prefix, unsigned prefixLen,
                bool precisionRule, bool zeroAllowed) {
    U16 sign[2];
    unsigned signLen = 0;
    // The minus is taken off the digits so that padding zeros can go between them: -42 with %06d
    // leaves two digits and a sign, hence three zeros, and prints as -00042.
    if (len && text[0] == '-') {
        sign[signLen++] = '-';
        ++text;
        --len;
    } else if (prefixLen) {
        sign[0] = prefix[0];
        sign[1] = prefix[1];
        signLen = prefixLen;
    } else if (sp.plus) {
        sign[signLen++] = '+';
    } else if (sp.space) {
        sign[signLen++] = ' ';
    }
    int digits = static_cast<int>(len), width = sp.width, zeros = 0, spaces = 0;
    if (precisionRule && sp.precision > digits) {
        // For 42 with %8.5d this gives three zeros and three spaces. A width smaller than the text
        // makes these counts negative, and Positive turns them into none.
        zeros = sp.precision - digits;
        spaces = width - sp.precision - static_cast<int>(signLen);
    } else if (sp.zero && zeroAllowed && !sp.left) {
        zeros = width - digits - static_cast<int>(signLen);
    } else {
        spaces = width - digits - static_cast<int>(signLen);
    }
    if (!sp.left && s.Repeat(' ', Positive(spaces))) return true;
    if (s.Write(sign, signLen)) return true;
    if (s.Repeat('0', Positive(zeros))) return true;
    if (s.Write(text, len)) return true;
    return sp.left && s.Repeat(' ', Positive(spaces));
}

// Text padded to the width with spaces only.
bool EmitPadded(Sink& s, const Spec& sp, const U16* text, unsigned len, unsigned measured) {
    int spaces = Positive(sp.width - static_cast<int>(measured));
    if (!sp.left && s.Repeat(' ', spaces)) return true;
    if (s.Write(text, len)) return true;
    return sp.left && s.Repeat(' ', spaces);
}

// Reads decimal digits, saturating far above any useful width or precision.
int ReadCount(const U16*& p) {
    int v = 0;
    while (*p >= '0' && *p <= '9') {
        // The largest value reachable is 999999999, which fits an int. Further digits are still
        // consumed, so that they are not taken for the conversion letter.
        if (v < 100000000) v = v * 10 + (*p - '0');
        ++p;
    }
    return v;
}

bool IsFloatConversion(U16 c) { return c == 'f' || c == 'e' || c == 'E' || c == 'g' || c == 'G'; }

}  // namespace

// The work area must hold kZvPrintfsWorkUnits units, the limit Field writes up to. Returns the
// units written, without the terminator.
int _printfs(U16* work, U16* out, unsigned size, const U16* fmt, va_list ap) {
    if (!work || !out || !size || !fmt) return 0;
    Sink s{out, size, 0};
    const U16* p = fmt;
    while (*p) {
        if (*p != '%') {
            if (s.Put(*p++)) return static_cast<int>(s.count);
            continue;
        }
        ++p;
        Spec sp{};
        sp.precision = -1;
        for (;; ++p) {
            if (*p == '-')
                sp.left = true;
            else if (*p == '+')
                sp.plus = true;
            else if (*p == '0')
                sp.zero = true;
            else if (*p == ' ')
                sp.space = true;
            else if (*p == '#')
                sp.alt = true;
            else
                break;
        }
        if (*p == '*') {
            // A negative argument becomes width 0; left alignment comes from the '-' flag alone.
            sp.width = Positive(va_arg(ap, int));
            ++p;
        } else {
            sp.width = ReadCount(p);
        }
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                int v = va_arg(ap, int);
                sp.precision = v < 0 ? -1 : v;  // a negative precision counts as none
                ++p;
            } else {
                // A point with no digits after it reads as precision 0, which differs from no
                // precision at all.
                sp.precision = ReadCount(p);
            }
        }
        // An h narrows integer arguments to 16 bits, so 65535 with %hd prints as -1. An l is
        // skipped without effect: the integer conversions still read an int or unsigned.
        bool half = false;
        while (*p == 'h' || *p == 'l') half |= *p++ == 'h';
        U16 c = *p;
        if (!c) break;  // the format ends inside a conversion: that part is dropped
        ++p;
        if (sp.left) sp.zero = false;

        Field f{work, 0};
        bool full = false;
        if (c == 'd' || c == 'i') {
            int v = va_arg(ap, int);
            if (half) v = static_cast<short>(v);
            ZvStringCnvItoa(v, work, 10);
            f.len = ZvStringLen(work);
            // Zero with an explicit precision of 0 has no digits, leaving just the sign and
            // padding.
            if (sp.precision == 0 && f.len == 1 && work[0] == '0') f.len = 0;
            full = EmitNumber(s, sp, work, f.len, nullptr, 0, true, true);
        } else if (c == 'u' || c == 'o' || c == 'x' || c == 'X' || c == 'p') {
            uint64_t v;
            if (c == 'p') {
                v = reinterpret_cast<uintptr_t>(va_arg(ap, void*));
            } else {
                unsigned u = va_arg(ap, unsigned);
                v = half ? static_cast<unsigned short>(u) : u;
            }
            unsigned base = c == 'u' ? 10 : c == 'o' ? 8 : 16;
            f.len = _zvStringCnvU64(v, work, base);
            if (c == 'X' || c == 'p') ZvStringUpr(work);
            U16 prefix[2] = {'0', c};
            unsigned prefixLen = (sp.alt && v && (c == 'x' || c == 'X')) ? 2 : 0;
            // The octal prefix is made through the precision rule: 8 is "10" in octal, so the
            // precision becomes 3 and EmitNumber adds one zero, giving 010.
            if (sp.alt && v && c == 'o' && sp.precision < static_cast<int>(f.len))
                sp.precision = static_cast<int>(f.len) + 1;
            if (sp.precision == 0 && f.len == 1 && work[0] == '0') f.len = 0;
            full = EmitNumber(s, sp, work, f.len, prefix, prefixLen, true, true);
        } else if (c == 'c') {
            U16 u = static_cast<U16>(va_arg(ap, int) & 0xFF);
            full = EmitPadded(s, sp, &u, 1, 1);
        } else if (c == 's') {
            // Written straight from the argument: a long string is never cut to the work area.
            const U16* str = va_arg(ap, const U16*);
            // A null string writes nothing, not even its padding.
            if (str) {
                unsigned len = ZvStringLen(str);
                unsigned shown = len;
                if (sp.precision >= 0 && static_cast<unsigned>(sp.precision) < len)
                    shown = static_cast<unsigned>(sp.precision);
                full = EmitPadded(s, sp, str, shown, len);
            }
        } else if (c == 'n') {
            int* where = va_arg(ap, int*);
            if (where) *where = static_cast<int>(s.count);
        } else if (IsFloatConversion(c)) {
            double v = va_arg(ap, double);
            bool special = std::isnan(v) || std::isinf(v);
            if (special) {
                const U16* t = (std::isinf(v) && v < 0) ? g_infinity_str : g_infinity_str + 1;
                while (*t) f.Put(*t++);
            } else {
                int prec = sp.precision < 0 ? kDefaultPrecision : sp.precision;
                if (prec > kMaxFloatPrecision) prec = kMaxFloatPrecision;
                if (c == 'f')
                    FormatF(f, v, prec);
                else if (c == 'e' || c == 'E')
                    FormatE(f, v, prec, c);
                else
                    FormatG(f, v, prec, c == 'G');
            }
            // Infinity and NaN are padded with spaces even under the zero flag.
            full = EmitNumber(s, sp, work, f.len, nullptr, 0, false, !special);
        } else {
            // Any other letter is written as itself and takes no argument, which is also how %%
            // gives a percent sign.
            full = s.Put(c);
        }
        if (full) return static_cast<int>(s.count);
    }
    // Reached with count below size, so the terminator fits. When the output fills up, the
    // function has already returned size and no terminator is written.
    out[s.count] = 0;
    return static_cast<int>(s.count);
}
