// Conversions: escapes, integer and float reading and writing, line breaks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/string/zv_string_cnv.h"
#include "tests/framework/string/u16_text.h"

namespace {

// With an error pointer the expansion stops at the first fault, and the count returned covers the
// units before it, without the terminator.
TEST(EscSeq, ExpandsAndReportsErrors) {
    // a \ t b \  -> a TAB b, error at the trailing backslash.
    auto src = U("a\\tb\\");
    U16 out[16];
    const U16* err = src.data();
    EXPECT_EQ(ZvStringCnvEscSeq(out, src.data(), &err), 3u);
    EXPECT_EQ(A(out), "a\tb");
    EXPECT_EQ(err, src.data() + 4);

    auto bad = U("x\\qy");
    EXPECT_EQ(ZvStringCnvEscSeq(out, bad.data(), &err), 1u);
    EXPECT_EQ(A(out), "x");
    // For an unknown escape the error points at the letter q, not at its backslash; for the
    // trailing backslash above it points at the backslash itself.
    EXPECT_EQ(err, bad.data() + 2);
    // Passing no error pointer selects a lenient mode: the backslash is dropped, the q with it,
    // and reading goes on to y.
    EXPECT_EQ(ZvStringCnvEscSeq(out, bad.data(), nullptr), 2u);
    EXPECT_EQ(A(out), "xy");

    auto all = U("\\a\\b\\f\\n\\r\\t\\v\\\"\\'\\\\");
    EXPECT_EQ(ZvStringCnvEscSeq(out, all.data(), &err), 10u);
    // Success resets the pointer to null, so a stale error from an earlier call cannot be mistaken
    // for a new one.
    EXPECT_EQ(err, nullptr);
    EXPECT_EQ(A(out), "\a\b\f\n\r\t\v\"'\\");
    // A null output only counts; a length stops early.
    EXPECT_EQ(ZvStringCnvEscSeq(nullptr, all.data(), &err), 10u);
    // Three units hold one whole escape and a lone backslash at index 2, which counts as a
    // trailing one.
    EXPECT_EQ(ZvStringCnvEscSeq(out, all.data(), 3, &err), 1u);
    EXPECT_EQ(err, all.data() + 2);
}

struct AtoiCase {
    const char* text;
    short base;
    int value;
};
// Leading white space and one sign are accepted, and reading stops at the first unit that is no
// digit of the base. Bases outside 2 to 36 give 0, as does a text without digits, so 0 alone does
// not tell success from failure.
const AtoiCase kAtoiCases[] = {
    {"  -12", 10, -12},
    {"+7", 10, 7},
    {"ff", 16, 255},
    {"FF", 16, 255},
    {"12ab", 10, 12},
    {"z", 36, 35},
    {"z", 37, 0},
    {"101", 2, 5},
    {"7", 1, 0},
    {"\t\n 42", 10, 42},
    {"-", 10, 0},
    {"", 10, 0},
    {"2147483647", 10, 2147483647},
    {"-2147483648", 10, INT32_MIN},
    {"4294967296", 10, 0},  // wraps modulo 2^32
};

TEST(Atoi, ReadsTheLeadingInteger) {
    for (const auto& c : kAtoiCases)
        EXPECT_EQ(ZvStringCnvAtoi(U(c.text).data(), c.base), c.value) << c.text << " " << c.base;
    // 10^20 - 1 mod 2^32 = 1661992959, read as a signed word.
    EXPECT_EQ(ZvStringCnvAtoi(U("99999999999999999999").data(), 10), 1661992959);
    EXPECT_EQ(ZvStringCnvAtoiN(U("12345").data(), 3, 10), 123);
    // The sign uses up one unit of the length, leaving two digits: -12.
    EXPECT_EQ(ZvStringCnvAtoiN(U("-12345").data(), 3, 10), -12);
    EXPECT_EQ(ZvStringCnvAtoiN(U("12").data(), 0, 10), 0);
    EXPECT_EQ(ZvStringCnvAtoiN(static_cast<const U16*>(nullptr), 5, 10), 0);
    // Leading space counts towards the length as well; the five units are the space, the sign, 77
    // and the x that ends the number.
    EXPECT_EQ(ZvStringCnvAtoiN(" -77x", 5, 10), -77);
    EXPECT_EQ(ZvStringCnvCtoi('g', 16), -1);
    EXPECT_EQ(ZvStringCnvCtoi('Z', 36), 35);
    // '@' comes just before 'A' in ASCII, so it catches a letter range that starts one too early.
    // The cast compares the low 16 bits of -1.
    EXPECT_EQ(static_cast<unsigned short>(ZvStringCnvCtoi('@', 36)), 0xFFFF);
}

TEST(Atof, ReadsSinglePrecision) {
    struct Case {
        const char* text;
        float value;
    };
    // An exponent counts only after a decimal point: "3e2" is 3, whereas "1.e5" is 100000. An "e"
    // without digits is ignored.
    const Case cases[] = {
        {"2.5e2", 250.0f}, {"-0.5", -0.5f},  {"3e2", 3.0f}, {"1.e5", 100000.0f}, {"1.5e-1", 0.15f},
        {" +4.25", 4.25f}, {"12abc", 12.0f}, {"", 0.0f},    {".5", 0.5f},        {"2.5e", 2.5f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(ZvStringCnvAtof(U(c.text).data()), c.value) << c.text;
    // The length cuts the text to "12", before the point is reached.
    EXPECT_EQ(ZvStringCnvAtofN(U("123.5").data(), 2), 12.0f);
    EXPECT_EQ(ZvStringCnvAtofN(U("1").data(), 0), 0.0f);
    // Huge exponents end at infinity or zero without stepping billions of times.
    EXPECT_TRUE(std::isinf(ZvStringCnvAtof(U("1.0e2000000000").data())));
    EXPECT_EQ(ZvStringCnvAtof(U("1.0e-2000000000").data()), 0.0f);
}

TEST(Itoa, WritesIntegers) {
    // The longest text written here is 32 binary digits and a terminator, which fits 40 units.
    U16 out[40];
    // Only base 10 writes a minus sign; in other bases the 32-bit pattern is written as unsigned,
    // so -255 becomes ffffff01.
    EXPECT_EQ(A(ZvStringCnvItoa(-255, out, 16)), "ffffff01");
    EXPECT_EQ(A(ZvStringCnvItoa(-255, out, 10)), "-255");
    EXPECT_EQ(A(ZvStringCnvItoa(0, out, 10)), "0");
    EXPECT_EQ(A(ZvStringCnvItoa(INT32_MIN, out, 10)), "-2147483648");
    EXPECT_EQ(A(ZvStringCnvItoa(-1, out, 2)), std::string(32, '1'));
    // A base outside 2 to 36 or a null buffer gives null instead of a text, so the result needs
    // checking before use.
    EXPECT_EQ(ZvStringCnvItoa(5, out, 1), nullptr);
    EXPECT_EQ(ZvStringCnvItoa(5, nullptr, 10), nullptr);
    EXPECT_EQ(A(ZvStringCnvUtoa(35, out, 36)), "z");
    EXPECT_EQ(A(ZvStringCnvUtoa(4294967295u, out, 10)), "4294967295");
    EXPECT_EQ(ZvStringCnvUtoa(1, out, 37), nullptr);
}

struct FtoaCase {
    float value;
    unsigned short n;
    const char* out;
};
// n limits the units written, counting sign and point but not the terminator: -0.25 with n = 3
// ends as "-0.". Digits are cut, not rounded, and the limit applies to the integer part too, so
// 3.0e38 with n = 4 reads "3000". Zero loses its sign.
const FtoaCase kFtoaCases[] = {
    {1.5f, 6, "1.5"},
    {10.0f, 6, "10.0"},
    {-0.25f, 3, "-0."},
    {123.0f, 2, "12"},
    {123.0f, 3, "123"},
    {0.0f, 6, "0.0"},
    {0.0f, 2, "0."},
    {0.0f, 1, "0"},
    {-0.0f, 6, "0.0"},
    {0.1f, 12, "0.1000000014"},  // the binary value, truncated
    {0.00390625f, 12, "0.00390625"},
    {2097151.5f, 12, "2097151.5"},
    {-3.75f, 8, "-3.75"},
    {1e-40f, 8, "0.0"},
    {3.0e38f, 4, "3000"},
};

TEST(Ftoa, WritesTheExactBinaryValue) {
    U16 out[64];
    for (const auto& c : kFtoaCases)
        EXPECT_EQ(A(ZvStringCnvFtoa(c.value, c.n, out)), c.out) << c.value << " " << c.n;
    // Not-a-number is written like zero, so the text does not show the difference, while infinity
    // has a text of its own.
    EXPECT_EQ(A(ZvStringCnvFtoa(std::numeric_limits<float>::quiet_NaN(), 6, out)), "0.0");
    // 39 integer digits and the point use up the 40 units exactly.
    EXPECT_EQ(A(ZvStringCnvFtoa(3.0e38f, 40, out)), "300000000549775575777803994281145270272.");
    EXPECT_EQ(A(ZvStringCnvFtoa(-std::numeric_limits<float>::infinity(), 20, out)), "-infinity");
    EXPECT_EQ(ZvStringCnvFtoa(1.0f, 0, out), nullptr);
    EXPECT_EQ(ZvStringCnvFtoa(1.0f, 4, nullptr), nullptr);
    // The smallest subnormal has 149 fraction digits before its last one.
    std::vector<U16> wide(200);
    std::string tiny = A(ZvStringCnvFtoa(1.4e-45f, 160, wide.data()));
    EXPECT_EQ(tiny.substr(0, 2 + 44), "0." + std::string(44, '0'));
    EXPECT_EQ(tiny.substr(46, 5), "14012");
    // Two units for "0." and 149 fraction digits: the value is 2 to the power -149, whose decimal
    // form ends after that many digits.
    EXPECT_EQ(tiny.size(), 2u + 149u);
    EXPECT_EQ(tiny.back(), '5');
}

TEST(NewLines, CountSizeAndConvert) {
    // Seven characters with one break of each kind; the CR LF pair counts once under crlf and not
    // under cr or lf, so the total is 3.
    const char text[] = "a\r\nb\rc\n";
    ZvStringNewLineCounts c;
    ASSERT_EQ(ZvStringCnvNewLineCount(&c, text, 7), &c);
    EXPECT_EQ(c.cr, 1u);
    EXPECT_EQ(c.lf, 1u);
    EXPECT_EQ(c.crlf, 1u);
    EXPECT_EQ(c.total, 3u);
    auto wide = U(text);
    ASSERT_EQ(ZvStringCnvNewLineCount(&c, wide.data(), 7), &c);
    EXPECT_EQ(c.total, 3u);

    struct Case {
        ZV_STRING_TRAIT_RETURN_CODE code;
        const char* out;
    };
    const Case cases[] = {
        {ZV_STRING_TRAIT_RETURN_CODE_CR, "a\rb\rc\r"},
        {ZV_STRING_TRAIT_RETURN_CODE_LF, "a\nb\nc\n"},
        {ZV_STRING_TRAIT_RETURN_CODE_CRLF, "a\r\nb\r\nc\r\n"},
    };
    for (const auto& k : cases) {
        // Sizes include the terminator. For CRLF the text has 9 characters, giving 10 bytes, and
        // the 16-bit version reports 20 because it also counts bytes, not units.
        unsigned bytes = static_cast<unsigned>(strlen(k.out)) + 1;
        EXPECT_EQ(ZvStringCnvNewLineGetSize(k.code, text, 7), bytes) << k.code;
        EXPECT_EQ(ZvStringCnvNewLineGetSize(k.code, wide.data(), 7), 2 * bytes) << k.code;
        char out[32];
        EXPECT_EQ(ZvStringCnvNewLineConvert(out, k.code, text, 7), bytes);
        EXPECT_STREQ(out, k.out);
        U16 wout[32];
        EXPECT_EQ(ZvStringCnvNewLineConvert(wout, k.code, wide.data(), 7), 2 * bytes);
        EXPECT_EQ(A(wout), k.out);
    }
}

TEST(NewLines, BadArgumentsAndBounds) {
    // Filled with 9 to show that the counts are cleared even when a zero length makes the call
    // return null.
    ZvStringNewLineCounts c = {9, 9, 9, 9};
    EXPECT_EQ(ZvStringCnvNewLineCount(&c, "a\n", 0), nullptr);
    EXPECT_EQ(c.total, 0u);
    EXPECT_EQ(ZvStringCnvNewLineCount(&c, static_cast<const char*>(nullptr), 3), nullptr);
    EXPECT_EQ(ZvStringCnvNewLineCount(nullptr, "a", 1), nullptr);
    // 3 is not one of the return codes; both the size and the conversion answer it with 0.
    auto bad = static_cast<ZV_STRING_TRAIT_RETURN_CODE>(3);
    EXPECT_EQ(ZvStringCnvNewLineGetSize(bad, "a", 1), 0u);
    EXPECT_EQ(ZvStringCnvNewLineGetSize(ZV_STRING_TRAIT_RETURN_CODE_LF, "abc", 3), 4u);
    char out[8] = "zzzzzzz";
    EXPECT_EQ(ZvStringCnvNewLineConvert(out, bad, "a", 1), 0u);
    EXPECT_EQ(ZvStringCnvNewLineConvert(nullptr, ZV_STRING_TRAIT_RETURN_CODE_LF, "a", 1), 0u);
    // A length that runs past the terminator stops at it; a shorter one bounds the text.
    EXPECT_EQ(ZvStringCnvNewLineConvert(out, ZV_STRING_TRAIT_RETURN_CODE_CRLF, "a\n", 100), 4u);
    EXPECT_STREQ(out, "a\r\n");
    // Only "a\n" lies within the length: it grows to three characters and a terminator.
    EXPECT_EQ(ZvStringCnvNewLineGetSize(ZV_STRING_TRAIT_RETURN_CODE_CRLF, "a\nb\n", 2), 4u);
    EXPECT_EQ(ZvStringCnvNewLineConvert(out, ZV_STRING_TRAIT_RETURN_CODE_CRLF, "a\nb\n", 2), 4u);
    EXPECT_STREQ(out, "a\r\n");
    // A CR at the end of the length is lone even when an LF follows outside it.
    EXPECT_EQ(ZvStringCnvNewLineGetSize(ZV_STRING_TRAIT_RETURN_CODE_LF, "a\r\n", 2), 3u);
}

}  // namespace
