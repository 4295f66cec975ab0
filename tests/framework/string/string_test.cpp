// The string family in both widths and the byte-order-mark helpers.
#include <gtest/gtest.h>

#include "framework/string/zv_string.h"
#include "tests/framework/string/u16_text.h"

namespace {

TEST(StringFamily, ComparisonsInBothWidths) {
    // The narrow comparison gives just -1, 0 or 1, while the 16-bit one below gives the difference
    // of the first two units that differ: 'c' - 'z' is -23.
    EXPECT_EQ(ZvStringCmp("abc", "abd"), -1);
    EXPECT_EQ(ZvStringCmp("abd", "abc"), 1);
    EXPECT_EQ(ZvStringCmp("abc", "abc"), 0);
    EXPECT_EQ(ZvStringCmp("\x90", "a"), 1);  // bytes compare unsigned
    EXPECT_EQ(ZvStringNCmp("abcx", "abcy", 3), 0);
    EXPECT_EQ(ZvStringNCmp("b", "a", 0), 0);
    auto a = U("abc"), b = U("abz"), c = U("ab");
    EXPECT_EQ(ZvStringCmp(a.data(), b.data()), 'c' - 'z');
    // "ab" ends where "abc" has its 'c', so the difference is taken against the terminator: 'c' -
    // 0, or 99.
    EXPECT_EQ(ZvStringCmp(a.data(), c.data()), 'c');
    EXPECT_EQ(ZvStringNCmp(a.data(), b.data(), 2), 0);
    std::vector<U16> hi = {0xFF00, 0}, lo = {0x0041, 0};
    // Units compare unsigned: 0xFF00 - 0x41 is 65215. As a signed 16-bit value 0xFF00 would be
    // -256 and the sign of the result would flip.
    EXPECT_EQ(ZvStringCmp(hi.data(), lo.data()), 0xFF00 - 0x41);

    EXPECT_EQ(ZvStringICmp("HeLLo", "hello"), 0);
    // Both letters are folded to lower case before the subtraction, which gives -1. Unfolded, 'C'
    // - 'd' would give -33.
    EXPECT_EQ(ZvStringICmp("abC", "ABd"), 'c' - 'd');
    EXPECT_EQ(ZvStringNICmp("ABCx", "abcY", 3), 0);
    EXPECT_EQ(ZvStringNICmp("a", "b", 0), 0);
    auto up = U("ABC"), low = U("abd");
    EXPECT_EQ(ZvStringICmp(up.data(), low.data()), 'c' - 'd');
    EXPECT_EQ(ZvStringNICmp(up.data(), low.data(), 2), 0);
}

TEST(StringFamily, CaseFoldingLeavesNonAscii) {
    char s[] = "aZ\x82\x61[";
    ZvStringUpr(s);
    // The narrow functions work on bytes and know nothing of pairs, so the 0x61 after 0x82 becomes
    // 0x41, unlike in MlString::MakeUpper. '[' directly follows 'Z' in ASCII and stays.
    EXPECT_STREQ(s, "AZ\x82\x41[");
    ZvStringLwr(s);
    EXPECT_STREQ(s, "az\x82\x61[");
    std::vector<U16> w = {'a', 0x00E9, 'Q', 0x3042, 0};
    ZvStringUpr(w.data());
    EXPECT_EQ(w, (std::vector<U16>{'A', 0x00E9, 'Q', 0x3042, 0}));
    ZvStringLwr(w.data());
    EXPECT_EQ(w, (std::vector<U16>{'a', 0x00E9, 'q', 0x3042, 0}));
}

TEST(StringFamily, LengthsCopiesAndConcatenation) {
    auto w = U("hello");
    EXPECT_EQ(ZvStringLen(w.data()), 5u);
    // The size is in bytes and includes the terminator: (5 + 1) * 2 = 12 here, and 5 + 1 = 6 for
    // the narrow text.
    EXPECT_EQ(ZvStringSize(w.data()), 12u);
    EXPECT_EQ(ZvStringSize("hello"), 6u);

    U16 buf[16];
    ZvStringCpy(buf, w.data());
    // The temporary vector lives until the end of the full statement, so its data stays valid for
    // the whole call.
    ZvStringCat(buf, U("!!").data());
    EXPECT_EQ(A(buf), "hello!!");
    // At most 2 units are taken from the source, and a terminator is written after them; the
    // read-back by A depends on it.
    ZvStringNCat(buf, U("abc").data(), 2);
    EXPECT_EQ(A(buf), "hello!!ab");

    // NCpy: unterminated when the source is n units or longer, padded when shorter.
    U16 d[6] = {9, 9, 9, 9, 9, 9};
    ZvStringNCpy(d, w.data(), 3);
    // No terminator was written, so A needs the limit of 3 to keep it from reading on into the 9s.
    EXPECT_EQ(A(d, 3), "hel");
    EXPECT_EQ(d[3], 9);
    // Units 2 to 4 are filled with zeros to make up the count of 5, and unit 5 is left alone.
    ZvStringNCpy(d, U("ab").data(), 5);
    EXPECT_EQ(A(d), "ab");
    EXPECT_EQ(d[3], 0);
    EXPECT_EQ(d[4], 0);
    EXPECT_EQ(d[5], 9);
    char bd[6] = {9, 9, 9, 9, 9, 9};
    ZvStringNCpy(bd, "hello", 3);
    EXPECT_EQ(bd[3], 9);
}

TEST(StringFamily, Searches) {
    auto s = U("abcabc");
    EXPECT_EQ(ZvStringChr(s.data(), 'b') - s.data(), 1);
    // The terminator is part of the searched range, so looking for 0 gives the end of the text,
    // offset 6.
    EXPECT_EQ(ZvStringChr(s.data(), 0) - s.data(), 6);
    EXPECT_EQ(ZvStringChr(s.data(), 'z'), nullptr);
    EXPECT_EQ(ZvStringRChr(s.data(), 'b') - s.data(), 4);
    auto first = U("axx");
    // The only match is the very first unit, so a backward scan must still test that one before it
    // gives up.
    EXPECT_EQ(ZvStringRChr(first.data(), 'a'), first.data());
    EXPECT_EQ(ZvStringRChr(s.data(), 0) - s.data(), 6);
    const char* bs = "abcabc";
    EXPECT_EQ(ZvStringRChr(bs, 'a'), bs + 3);

    EXPECT_EQ(ZvStringStr(s.data(), U("ca").data()) - s.data(), 2);
    EXPECT_EQ(ZvStringStr(s.data(), U("cb").data()), nullptr);
    // The widths differ for an empty pattern: the 16-bit search finds nothing, while the narrow
    // one below returns the start of the text.
    EXPECT_EQ(ZvStringStr(s.data(), U("").data()), nullptr);
    EXPECT_EQ(ZvStringStr(U("").data(), U("a").data()), nullptr);
    EXPECT_EQ(ZvStringStr(bs, ""), bs);

    auto set = U("ba");
    EXPECT_EQ(ZvStringSpn(s.data(), set.data()), 2u);
    EXPECT_EQ(ZvStringCSpn(s.data(), U("c").data()), 2u);
    EXPECT_EQ(ZvStringPBrk(s.data(), U("zc").data()) - s.data(), 2);
    EXPECT_EQ(ZvStringPBrk(s.data(), U("z").data()), nullptr);
    // Spnp points at the first unit outside the set, and gives null if the text ends before one is
    // found, as it does at once for an empty text.
    EXPECT_EQ(ZvStringSpnp(s.data(), set.data()) - s.data(), 2);
    auto only = U("abab");
    EXPECT_EQ(ZvStringSpnp(only.data(), set.data()), nullptr);
    EXPECT_EQ(ZvStringSpnp(U("").data(), set.data()), nullptr);
    EXPECT_EQ(ZvStringSpnp("aab", "a"), std::string("b"));
    EXPECT_EQ(ZvStringSpnp("aa", "a"), nullptr);
}

TEST(StringFamily, TokenisingKeepsOnePosition) {
    auto s = U(",,ab,,c,");
    auto delim = U(",");
    // Leading delimiters are skipped and a run of them counts as one, so ",,ab,,c," yields "ab"
    // and "c" with no empty tokens. Passing null continues from the kept position.
    U16* t = ZvStringTok(s.data(), delim.data());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(A(t), "ab");
    t = ZvStringTok(nullptr, delim.data());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(A(t), "c");
    EXPECT_EQ(ZvStringTok(nullptr, delim.data()), nullptr);
    // Once the text is used up, further calls keep returning null.
    EXPECT_EQ(ZvStringTok(nullptr, delim.data()), nullptr);
    auto none = U(",,,");
    EXPECT_EQ(ZvStringTok(none.data(), delim.data()), nullptr);
}

TEST(StringFamily, SetAndReverse) {
    auto s = U("abcd");
    ZvStringNSet(s.data(), 'x', 2);
    EXPECT_EQ(A(s.data()), "xxcd");
    // The terminator stops the fill before the count does: 4 units are written, not 10.
    ZvStringNSet(s.data(), 'y', 10);
    EXPECT_EQ(A(s.data()), "yyyy");
    ZvStringSet(s.data(), 'z');
    EXPECT_EQ(A(s.data()), "zzzz");
    auto r = U("abcde");
    EXPECT_EQ(A(ZvStringRev(r.data())), "edcba");
    char b[] = "abcd";
    EXPECT_STREQ(ZvStringRev(b), "dcba");
    // b holds "dcba" from the reversal above, which works in place, so the fourth character left
    // over is 'a'.
    EXPECT_STREQ(ZvStringNSet(b, '-', 3), "---a");
    EXPECT_STREQ(ZvStringSet(b, '+'), "++++");
    char empty[] = "";
    EXPECT_STREQ(ZvStringRev(empty), "");
}

TEST(ByteOrderMark, Detection) {
    struct Case {
        const char* bytes;
        unsigned length;
        int skip, endian, sjisUtf;
    };
    // The length decides how much may be looked at: with 1 byte there is no full mark, and with 0
    // the FF FE that is present must be ignored. Endian is 0 for little, 1 for big and -1 for no
    // mark.
    const Case cases[] = {
        {"\xFF\xFE\x41\x00", 4, 2, 0, 1},
        {"\xFE\xFF\x00\x41", 4, 2, 1, 1},
        {"AB", 2, 0, -1, 0},
        {"\xFF", 1, 0, -1, 0},
        {"\xFF\xFE", 0, 0, -1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZvStringSkipBOM(c.bytes, c.length), c.skip) << c.length;
        EXPECT_EQ(ZvStringCheckUTFEndian(c.bytes, c.length), c.endian) << c.length;
        EXPECT_EQ(ZvStringCheckSJIS_UTF(c.bytes, c.length), c.sjisUtf) << c.length;
    }
    EXPECT_EQ(ZvStringCheckUTFEndian(nullptr, 4), -1);
}

}  // namespace
