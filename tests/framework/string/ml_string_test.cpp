// MlString: records, copy on write, Shift-JIS searches and case changes, formatting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/string/ml_string.h"
#include "framework/string/ml_string_iterator.h"
#include "framework/zv_error.h"
#include "framework/zv_heap.h"

namespace {

// A double-byte character whose second byte is 0x5C (a backslash), and one whose second byte
// is 'a' (0x61): the searches and case changes must not see either second byte.
const char kSo[] = "\x83\x5C";  // ソ
const char kKa[] = "\x82\x61";  // ａ (full-width a)

// The expected capacity starts at 16 and doubles until it is strictly greater than the length,
// which leaves a byte for the terminator: 15 characters fit in 16, while 16 characters already
// need 32.
TEST(MlString, CapacityDoublesAboveTheLength) {
    struct Case {
        int length, capacity;
    };
    const Case cases[] = {{1, 16}, {15, 16}, {16, 32}, {31, 32}, {32, 64}, {100, 128}};
    for (const auto& c : cases) {
        MlString s(std::string(static_cast<size_t>(c.length), 'x').c_str());
        ASSERT_NE(s.GetValue(), nullptr);
        EXPECT_EQ(s.GetValue()->capacity, c.capacity) << c.length;
        EXPECT_EQ(s.GetLength(), c.length);
    }
    MlString empty("");
    EXPECT_EQ(empty.GetValue(), nullptr);
    EXPECT_STREQ(empty.GetString(), "");
    // Both sides are character pointers, so this compares addresses, not text: a string without a
    // record must hand out the shared _NULL_VALUE itself.
    EXPECT_EQ(empty.GetString(), MlString::_NULL_VALUE);
}

TEST(MlString, CopiesShareAndWritesCopy) {
    MlString a("hello");
    {
        MlString b = a;
        EXPECT_EQ(b.GetValue(), a.GetValue());
        EXPECT_EQ(a.GetValue()->refCount, 2);
        // The record is held by a and b at this point, so the append has to move b to a record of
        // its own. The count of a's record then falls from 2 to 1 and its text stays as it was.
        b.Append(3, '!');
        EXPECT_NE(b.GetValue(), a.GetValue());
        EXPECT_EQ(a.GetValue()->refCount, 1);
        EXPECT_EQ(a, "hello");
        EXPECT_EQ(b, "hello!!!");
        MlString c = a;
        c.MakeUpper();
        EXPECT_EQ(c, "HELLO");
        EXPECT_EQ(a, "hello");
        MlString d = a;
        d.Assign(2, 'z');
        EXPECT_EQ(d, "zz");
        // A count of zero drops the record instead of keeping one of length 0, so an emptied
        // string looks the same as one built from "".
        d.Assign(0, 'z');
        EXPECT_EQ(d.GetValue(), nullptr);
    }
    // b, c and d each left this record when they were written to, so their destructors must not
    // lower its count again.
    EXPECT_EQ(a.GetValue()->refCount, 1);
    // A record held once grows in place while its capacity lasts.
    const MlString::MlStringValue* before = a.GetValue();
    // The result is 9 characters long, which fits the 16-byte record that "hello" already has, and
    // no other string holds it, so the pointer must not change.
    a.Append(" you");
    EXPECT_EQ(a.GetValue(), before);
    EXPECT_EQ(a, "hello you");
}

TEST(MlString, SelfAppendAndAssignment) {
    MlString a("abcdefghijklmno");  // 15 bytes: the next append must grow the record
    // The source is the very record being replaced. Its 15 bytes have to be read before the old
    // record is given up, or the second half of the result would come from released memory.
    a.Append(a);
    EXPECT_EQ(a, "abcdefghijklmnoabcdefghijklmno");
    // Offset 28 of the 30 characters is the final "no". Length 32 no longer fits a capacity of 32,
    // so the record grows once more while the source points into it.
    a.Append(a.GetString() + 28);
    EXPECT_EQ(a.GetLength(), 32);
    EXPECT_EQ(a.Right(4), "nono");
    a = a.GetString() + 30;
    EXPECT_EQ(a, "no");
    a = a;
    EXPECT_EQ(a, "no");
}

TEST(MlString, FindSkipsSecondBytes) {
    // "A" ソ "\" ａ "a"
    std::string text = std::string("A") + kSo + "\\" + kKa + "a";
    // The byte offsets are A at 0, ソ at 1 and 2, the backslash at 3, ａ at 4 and 5, and a at 6. A
    // plain byte search would report 2 for the backslash and 5 for 'a'.
    MlString s(text.c_str());
    EXPECT_EQ(s.Find('\\'), 3);
    EXPECT_EQ(s.Find('a'), 6);
    EXPECT_EQ(s.Find('\\', 4), -1);
    EXPECT_EQ(s.Find('A', 1), -1);
    EXPECT_EQ(s.ReverseFind('\\'), 3);
    // A lead byte can be found, because it stands where a character starts; only second bytes are
    // passed over.
    EXPECT_EQ(s.ReverseFind('\x83'), 1);
    // Only the start of a match must fall on a character boundary. This one ends on the lead byte
    // of ａ, halfway through the pair, and still counts.
    EXPECT_EQ(s.Find("\\\x82"), 3);
    EXPECT_EQ(s.Find("\x5C\\"), -1);  // the 0x5C of ソ is not a character start
    EXPECT_EQ(s.Find(static_cast<const char*>(nullptr)), -1);
    EXPECT_EQ(s.ReverseFind("a"), 6);
    EXPECT_EQ(s.ReverseFind(static_cast<const char*>(nullptr)), -1);
    MlString twice("abab");
    EXPECT_EQ(twice.Find("ab", 1), 2);
    EXPECT_EQ(twice.ReverseFind("ab"), 2);
    EXPECT_EQ(twice.Find("abc"), -1);
}

TEST(MlString, BackwardSearchKeepsCharacterBoundaries) {
    // A double-byte character whose second byte is itself a lead byte (0x95), then "AB":
    // looking back from 'B' must land on 'A', not inside the pair.
    MlString s(
        "\x81\x95"
        "AB");
    EXPECT_EQ(s.ReverseFind('A'), 2);
    // 0x95 is present at offset 1, but as the second half of the pair that starts at 0, so it is
    // not a match.
    EXPECT_EQ(s.ReverseFind('\x95'), -1);
    MlStringIteratorSJIS it;
    it.AttachString(&s);
    ASSERT_TRUE(it.GetLast());
    EXPECT_EQ(it.GetPosition(), 3);
    EXPECT_EQ(it.GetPrev(), 1);
    EXPECT_EQ(it.GetPosition(), 2);
    EXPECT_EQ(it.GetPrev(), 1);
    EXPECT_EQ(it.GetPosition(), 0);
    EXPECT_EQ(it.GetKind(), kMlCharDouble);
    EXPECT_EQ(it.GetPrev(), 0);
}

TEST(MlString, IteratorWalksCharacters) {
    std::string text = std::string("x") + kSo + "y";
    MlString s(text.c_str());
    MlStringIteratorSJIS it;
    it.AttachString(&s);
    EXPECT_EQ(it.GetKind(), kMlCharSingle);
    EXPECT_EQ(it.GetNext(), 1);
    EXPECT_EQ(it.GetKind(), kMlCharDouble);
    // GetChar gives just the current character as terminated text. A pointer into the string would
    // also show the "y" that follows and fail this comparison.
    EXPECT_STREQ(it.GetChar(), kSo);
    EXPECT_EQ(it.GetNext(), 1);
    EXPECT_EQ(it.GetPosition(), 3);
    // Leaving the last character returns 0 but still moves to the end, offset 4, which is where
    // the copied iterator is found below.
    EXPECT_EQ(it.GetNext(), 0);
    EXPECT_EQ(it.GetKind(), kMlCharEnd);
    EXPECT_EQ(it.GetNext(), 0);
    MlStringIteratorSJIS other;
    other.Copy(it);
    EXPECT_EQ(other.GetPosition(), 4);
    // From offset 4 the steps go to 3, 1 and 0. The fourth has nowhere to go, so the call returns
    // 0 although the position has moved.
    EXPECT_EQ(it.GetPrev(4), 0);  // the start comes after three steps
    EXPECT_EQ(it.GetPosition(), 0);
    // The base iterator sees single bytes only.
    MlStringIteratorBase bytes;
    bytes.AttachString(&s);
    // Two byte steps end at offset 2, inside ソ, where the Shift-JIS iterator would not stop.
    EXPECT_EQ(bytes.GetNext(2), 1);
    EXPECT_EQ(bytes.GetPosition(), 2);
    MlString empty;
    bytes.AttachString(&empty);
    EXPECT_EQ(bytes.GetFirst(), 0);
    EXPECT_EQ(bytes.GetLast(), 0);
}

// A lead byte right before the terminator has no partner. Read as a pair it would take in the
// terminator and carry the position past the length of 3, so it counts as a single-byte character.
TEST(MlString, TrailingLeadByteIsOneCharacter) {
    MlString s("ab\x83");
    MlStringIteratorSJIS it;
    it.AttachString(&s);
    ASSERT_TRUE(it.GetLast());
    EXPECT_EQ(it.GetPosition(), 2);
    EXPECT_EQ(it.GetKind(), kMlCharSingle);
    EXPECT_EQ(it.GetNext(), 0);
    EXPECT_EQ(it.GetPosition(), 3);
    EXPECT_EQ(s.Find('\x83'), 2);
    s.MakeUpper();
    EXPECT_EQ(s, "AB\x83");
}

// A bytewise change would turn the 0x61 inside ａ into 0x41 and so produce a different character.
// Only the letters outside the pair may change.
TEST(MlString, CaseChangesOnlySingleByteLetters) {
    std::string text = std::string("a") + kKa + "Zb";
    MlString s(text.c_str());
    s.MakeUpper();
    EXPECT_EQ(s, (std::string("A") + kKa + "ZB").c_str());
    s.MakeLower();
    EXPECT_EQ(s, (std::string("a") + kKa + "zb").c_str());
}

TEST(MlString, LeftRightMiddle) {
    MlString s("abcdef");
    // When the whole text is asked for, or more than there is, the result shares the record
    // instead of copying it.
    EXPECT_EQ(s.Left(6).GetValue(), s.GetValue());
    EXPECT_EQ(s.Right(9).GetValue(), s.GetValue());
    EXPECT_EQ(s.Left(2), "ab");
    EXPECT_EQ(s.Right(2), "ef");
    EXPECT_EQ(s.Left(0).GetValue(), nullptr);
    EXPECT_EQ(s.Right(-1).GetValue(), nullptr);
    struct Case {
        int start, count;
        const char* out;
    };
    // A negative start moves to 0 and the count is kept, so {-3, 2} gives "ab". A count that runs
    // past the end is cut, so {4, 10} gives "ef".
    const Case cases[] = {
        {1, 3, "bcd"}, {4, 10, "ef"}, {-3, 2, "ab"}, {6, 1, ""},
        {9, 2, ""},    {2, 0, ""},    {2, -1, ""},   {0, 6, "abcdef"},
    };
    for (const auto& c : cases) EXPECT_EQ(s.Middle(c.start, c.count), c.out) << c.start << "," << c.count;
    EXPECT_EQ(s.Middle(0, 100).GetValue(), s.GetValue());
}

TEST(MlString, FormattingOfEveryLength) {
    for (int n : {0, 1, 509, 510, 511, 512, 1022, 1023, 5000}) {
        std::string want(static_cast<size_t>(n), 'q');
        MlString s("old");
        s.Format("%s", want.c_str());
        EXPECT_EQ(s.GetLength(), n);
        EXPECT_EQ(std::string(s.GetString()), want);
        MlString t("<");
        // The formatted part is one byte longer than want, and the result two, so n = 511 formats
        // 512 bytes here but 511 in the Format call above.
        t.AppendFormat("%s>", want.c_str());
        EXPECT_EQ(std::string(t.GetString()), "<" + want + ">");
    }
    MlString empty("x");
    empty.Format("%s", "");
    EXPECT_EQ(empty.GetValue(), nullptr);
    MlString self("abc");
    // Both arguments point into the record that Format replaces, so the output must be complete
    // before that record is released or overwritten.
    self.Format("%s-%s", self.GetString(), self.GetString());
    EXPECT_EQ(self, "abc-abc");
}

TEST(MlString, ConcatenationSharesAnEmptySide) {
    MlString a("left"), b("right"), none;
    EXPECT_EQ(a + b, "leftright");
    EXPECT_EQ((a + none).GetValue(), a.GetValue());
    EXPECT_EQ((none + b).GetValue(), b.GetValue());
    EXPECT_EQ((a + "").GetValue(), a.GetValue());
    EXPECT_EQ(("" + b).GetValue(), b.GetValue());
    EXPECT_EQ(a + "!", "left!");
    EXPECT_EQ(">" + b, ">right");
    // The sums that shared a's record were temporaries, each destroyed at the end of its own
    // statement, so a is the only holder again.
    EXPECT_EQ(a.GetValue()->refCount, 1);
}

TEST(MlString, RecordsComeFromTheFrameworkHeap) {
    MlString s("on the heap");
    EXPECT_EQ(ZvHeapGetBlockType(s.GetValue(), 0), kZvHeapBlockUsed);
}

std::vector<std::string> g_lines;
void Collect(const char* t) { g_lines.push_back(t); }

TEST(MlString, MakeSJISReportsAndChangesNothing) {
    _zvErrorSystemInit();
    ZvErrorSetOutputMode(kZvOutputCallback);
    ZvErrorSetOutputCallback(Collect);
    g_lines.clear();
    MlString s("abc");
    s.MakeSJIS();
    // The report may arrive in several pieces, so they are joined before the comparison.
    std::string all;
    for (auto& l : g_lines) all += l;
    EXPECT_EQ(all, "00000000/MlString::MakeSJIS() is not support yet...\n");
    EXPECT_EQ(s, "abc");
    _zvErrorSystemInit();
}

}  // namespace
