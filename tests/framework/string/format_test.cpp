// The 16-bit formatter _printfs, its decimal helper and the byte formatter.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/string/zv_string.h"
#include "tests/framework/string/u16_text.h"

namespace {

// Formats into a buffer of `size` units; the text up to the terminator or the count.
std::string Fmt16(unsigned size, const char* fmt, ...) {
    std::vector<U16> f = U(fmt);
    // The eight extra units and the filler lie beyond the size passed on, so they make room for
    // checking the end of the output.
    std::vector<U16> out(size + 8, 0xEEEE);
    va_list ap;
    va_start(ap, fmt);
    int n = ZvStringFormatV(out.data(), size, f.data(), ap);
    va_end(ap);
    // The text is taken by the returned count, since output that fills the whole size has no
    // terminator.
    return A(out.data(), static_cast<size_t>(n));
}

// One format with one int argument; formats that consume none, such as "%%", simply leave it
// unread.
struct IntCase {
    const char* fmt;
    int value;
    const char* out;
};
// The h size keeps the low 16 bits: 0x18000 becomes 0x8000, which is -32768. %c keeps the low 8
// bits. A precision counts digits without the sign, so "%8.3d" of -7 is "-007" behind four spaces.
// Zero with precision 0 has no digits, though the width still pads. An unknown conversion writes
// its own letter.
const IntCase kIntCases[] = {
    {"%5d", -42, "  -42"},
    {"%05d", -42, "-0042"},
    {"%.4d", 42, "0042"},
    {"%-4d|", 7, "7   |"},
    {"%.0d", 0, ""},
    {"[%3.0d]", 0, "[   ]"},
    {"%#x", 255, "0xff"},
    {"%#X", 255, "0XFF"},
    {"%#x", 0, "0"},
    {"%#6x", 255, "  0xff"},
    {"%#06x", 255, "0x00ff"},
    {"%x", -1, "ffffffff"},
    {"%X", 0xabc, "ABC"},
    {"%o", 8, "10"},
    {"%#o", 8, "010"},
    {"%u", -1, "4294967295"},
    {"%+d", 5, "+5"},
    {"% d", 5, " 5"},
    {"%+d", -5, "-5"},
    {"%8.3d", -7, "    -007"},
    {"%-6.3d|", 7, "007   |"},
    {"%hd", 0x18000, "-32768"},
    {"%hu", 0x1FFFF, "65535"},
    {"%ld", 12, "12"},
    {"%d", INT32_MIN, "-2147483648"},
    {"%i", 0, "0"},
    {"%c", 'A' + 0x100, "A"},
    {"%-3c|", 'z', "z  |"},
    {"%03c", 'z', "  z"},
    {"%%", 0, "%"},
    {"%q", 0, "q"},
    {"%5%", 0, "%"},
};

TEST(Printfs, IntegerFields) {
    for (const auto& c : kIntCases) EXPECT_EQ(Fmt16(64, c.fmt, c.value), c.out) << c.fmt;
}

struct FloatCase {
    const char* fmt;
    double value;
    const char* out;
};
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// Halves round away from zero: 2.5 gives 3 and -0.25 gives -0.3. %g drops trailing zeros, and
// changes to an exponent at 0.00001 and at 1234567 but not at 0.0001 or 100000. Not-a-number is
// written as "infinity" without a sign, and infinity is padded with spaces even when the zero flag
// is set.
const FloatCase kFloatCases[] = {
    {"%.2f", 0.006, "0.01"},
    {"%.2f", 0.001, "0.00"},
    {"%f", 1.5, "1.500000"},
    {"%f", 0.0, "0.000000"},
    {"%.0f", 2.5, "3"},
    {"%.1f", -0.25, "-0.3"},
    {"%8.2f", 3.14159, "    3.14"},
    {"%08.2f", -3.14159, "-0003.14"},
    {"%-8.1f|", 2.0, "2.0     |"},
    {"%+.1f", 2.0, "+2.0"},
    {"%f", 1e20, "100000000000000000000.000000"},
    {"%e", 12345.678, "1.234568e+04"},
    {"%E", 0.00012, "1.200000E-04"},
    {"%.0e", 5.0, "5e+00"},
    {"%e", 0.0, "0.000000e+00"},
    {"%e", 1e100, "1.000000e+100"},
    {"%g", 0.0, "0"},
    {"%g", 0.0001, "0.0001"},
    {"%g", 0.00001, "1e-05"},
    {"%g", 1234567.0, "1.234567e+06"},
    {"%g", 123.456, "123.456"},
    {"%g", 100000.0, "100000"},
    {"%G", 1e-10, "1E-10"},
    {"%.0g", 123.0, "1e+02"},
    {"%f", kNaN, "infinity"},
    {"%e", kInf, "infinity"},
    {"%010.3f", -kInf, " -infinity"},
    {"%.2f", -kNaN, "infinity"},
};

TEST(Printfs, FloatFields) {
    for (const auto& c : kFloatCases) EXPECT_EQ(Fmt16(128, c.fmt, c.value), c.out) << c.fmt << " " << c.value;
}

TEST(Printfs, StarWidthAndPrecision) {
    EXPECT_EQ(Fmt16(64, "%*d|", 4, 7), "   7|");
    EXPECT_EQ(Fmt16(64, "%*d|", -4, 7), "7|");  // a negative width gives no padding
    EXPECT_EQ(Fmt16(64, "%.*d", 3, 7), "007");
    // A negative precision counts as none given, so no zeros are added.
    EXPECT_EQ(Fmt16(64, "%.*d", -3, 7), "7");
    // 2.25 is exact in binary, so this is a true half, and it goes up to 2.3.
    EXPECT_EQ(Fmt16(64, "%.*f", 1, 2.25), "2.3");
}

TEST(Printfs, StringsCharactersAndCounts) {
    // In the 16-bit formatter %s expects a 16-bit string, not a char string.
    std::vector<U16> abc = U("abcdef");
    EXPECT_EQ(Fmt16(64, "[%s]", abc.data()), "[abcdef]");
    EXPECT_EQ(Fmt16(64, "[%8s]", abc.data()), "[  abcdef]");
    EXPECT_EQ(Fmt16(64, "[%-8s]", abc.data()), "[abcdef  ]");
    // The width is measured against the uncut string.
    EXPECT_EQ(Fmt16(64, "[%8.2s]", abc.data()), "[  ab]");
    // The zero flag has no effect on strings; the padding stays spaces.
    EXPECT_EQ(Fmt16(64, "[%08s]", abc.data()), "[  abcdef]");
    // A null string drops the whole field, including the padding its width asks for.
    EXPECT_EQ(Fmt16(64, "[%5s]", static_cast<U16*>(nullptr)), "[]");
    EXPECT_EQ(Fmt16(64, "%p", reinterpret_cast<void*>(255)), "FF");
    int count = -1;
    EXPECT_EQ(Fmt16(64, "abc%nd", &count), "abcd");
    // %n stores the units written up to that point, so the "d" after it is not counted.
    EXPECT_EQ(count, 3);
}

TEST(Printfs, OutputStopsAtTheSize) {
    std::vector<U16> fmt = U("%d-%s");
    std::vector<U16> s = U("abcd");
    U16 out[16];
    for (U16& u : out) u = 0xEEEE;
    // "1234-abcd" is 9 units.
    EXPECT_EQ(ZvStringFormat(out, 5, fmt.data(), 1234, s.data()), 5);
    EXPECT_EQ(A(out, 5), "1234-");
    EXPECT_EQ(out[5], 0xEEEE);  // no terminator, nothing beyond
    // Ten units hold the nine of the text and a terminator, while the count returned leaves the
    // terminator out.
    EXPECT_EQ(ZvStringFormat(out, 10, fmt.data(), 1234, s.data()), 9);
    EXPECT_EQ(A(out), "1234-abcd");
    // The filler is put back over the terminator just written, so the next call with a size of
    // exactly 9 shows that it adds none.
    out[9] = 0xEEEE;
    EXPECT_EQ(ZvStringFormat(out, 9, fmt.data(), 1234, s.data()), 9);
    EXPECT_EQ(out[9], 0xEEEE);
    // Padding stops at the size as well.
    EXPECT_EQ(Fmt16(3, "%2000000000d", 1), "   ");
}

TEST(Printfs, RefusesNullArguments) {
    std::vector<U16> fmt = U("x");
    U16 out[4] = {7, 7, 7, 7};
    EXPECT_EQ(ZvStringFormat(static_cast<U16*>(nullptr), 4, fmt.data()), 0);
    EXPECT_EQ(ZvStringFormat(out, 0, fmt.data()), 0);
    EXPECT_EQ(ZvStringFormat(out, 4, static_cast<const U16*>(nullptr)), 0);
    // The refused calls must leave the buffer alone, without even writing a terminator.
    EXPECT_EQ(out[0], 7);
    char b[4] = {7, 7, 7, 7};
    EXPECT_EQ(ZvStringFormat(static_cast<char*>(nullptr), 4, "x"), 0);
    EXPECT_EQ(ZvStringFormat(b, 0, "x"), 0);
    EXPECT_EQ(b[0], 7);
}

TEST(Printfs, FieldsAreCutToTheWorkArea) {
    // 301 integer digits + point + 300 fraction digits do not fit 384 units.
    std::string big = Fmt16(1000, "%.300f|", 1e300);
    // The field is cut one unit short of the work area, and the + 1 is the literal bar after it,
    // which shows that formatting goes on behind a cut field.
    EXPECT_EQ(big.size(), kZvPrintfsWorkUnits - 1 + 1);
    EXPECT_EQ(big.back(), '|');
    EXPECT_EQ(big.substr(0, 17), "10000000000000000");
    // The huge precision is bounded by the same work area instead of being carried out.
    EXPECT_EQ(Fmt16(1000, "%.2000000000e", 1.0).size(), kZvPrintfsWorkUnits - 1);
    // Strings are written from the argument and are not cut.
    std::vector<U16> longText = U(std::string(1000, 'w').c_str());
    EXPECT_EQ(Fmt16(2000, "%s", longText.data()).size(), 1000u);
    // Zeros of an integer precision are padding, not field text.
    EXPECT_EQ(Fmt16(2000, "%.1000d", 5).size(), 1000u);
}

TEST(Printfs, FormatEndingInsideAConversion) {
    // An unfinished conversion is dropped without a trace, and the text before it is kept.
    EXPECT_EQ(Fmt16(64, "ab%"), "ab");
    EXPECT_EQ(Fmt16(64, "ab%-08.3l"), "ab");
}

TEST(Floatp10, RoundsAndNormalises) {
    struct Case {
        double value;
        int position;
        int exponent;
        double mantissa;
    };
    // Half a unit of the decimal place named by position is added before the value is brought into
    // 1 to 10: 0.006 at 2 places becomes 0.011, hence 1.1 and -2. Negative positions lie left of
    // the point: 950 + 50 = 1000. 9.96 + 0.05 = 10.01 moves up to the next exponent. -999 leaves
    // the value unrounded.
    const Case cases[] = {
        {12345.678, -999, 4, 1.2345678},
        {0.006, 2, -2, 1.1},
        {-950.0, -2, 3, 1.0},
        {9.96, 1, 1, 1.001},
        {1.0, 0, 0, 1.5},
    };
    for (const auto& c : cases) {
        // The function replaces its argument by the mantissa, so it gets a copy and the table
        // stays readable for the messages.
        double v = c.value;
        int sign = 0;
        EXPECT_EQ(_floatp10(&v, &sign, c.position), c.exponent) << c.value;
        EXPECT_NEAR(v, c.mantissa, 1e-12) << c.value;
        EXPECT_EQ(sign, c.value < 0 ? -1 : 1);
    }
    // Zero cannot be brought into 1 to 10, so it keeps mantissa 0 with exponent 0 and a positive
    // sign.
    double zero = 0.0;
    int sign = 0;
    EXPECT_EQ(_floatp10(&zero, &sign, 3), 0);
    EXPECT_EQ(zero, 0.0);
    EXPECT_EQ(sign, 1);
    // The two ends of the double range, where scaling by powers of ten could underflow or overflow
    // on the way.
    double tiny = 4.9e-324, huge = 1.7e308;
    EXPECT_EQ(_floatp10(&tiny, &sign, -999), -324);
    EXPECT_EQ(_floatp10(&huge, &sign, -999), 308);
    EXPECT_GE(tiny, 1.0);
    EXPECT_LT(huge, 10.0);
}

TEST(ByteFormat, UsesThePlatformConversions) {
    char b[8];
    // The count is the length of the full text "abc-12345", not of what fitted. The 16-bit
    // formatter differs here: it returns the units actually written.
    EXPECT_EQ(ZvStringFormat(b, sizeof b, "%s-%d", "abc", 12345), 9);
    EXPECT_STREQ(b, "abc-123");
    // The text is stored with its minus sign first, so the unsigned form is the same string read
    // from its second unit.
    EXPECT_EQ(g_infinity_str[0], '-');
    EXPECT_EQ(A(g_infinity_str + 1), "infinity");
}

}  // namespace
