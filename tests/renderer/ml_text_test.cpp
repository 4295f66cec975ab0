// Text boxes without GL: the ring of rows and its scroll, control codes, two-cell characters,
// centring and measuring, and message files read within their size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "renderer/text/ml_text.h"
#include "tools/qxwriter/mbun_writer.h"

namespace {

std::string RowText(const MlText& box, int row) {
    std::string s;
    for (int x = 0; x < box.m_columns; ++x) {
        const MlText::Cell* c = box.At(x, row);
        if (c->code == 0 && c->flags == 0) break;
        s += char(c->code);
    }
    return s;
}

TEST(MlText, AFullBoxScrollsItsRowsLikeATerminal) {
    MlText box(10, 6);
    box.Print("L0\nL1\nL2\nL3\nL4\nL5\nL6");
    EXPECT_EQ(RowText(box, 0), "L1");
    EXPECT_EQ(RowText(box, 5), "L6");
    EXPECT_EQ(box.m_top, 1);
    EXPECT_EQ(box.m_cursorY, 5);
    // A row written to its last column goes on in the next.
    box.Clear();
    box.Print("0123456789AB");
    EXPECT_EQ(RowText(box, 0), "0123456789");
    EXPECT_EQ(RowText(box, 1), "AB");
    // A box without cells takes nothing.
    MlText none(0, 6);
    none.Print("text");
    EXPECT_EQ(none.m_cells, nullptr);
    EXPECT_EQ(none.m_columns, 0);
}

TEST(MlText, ControlCodes) {
    MlText box(50, 6);
    box.Print("@T99,99");
    EXPECT_EQ(box.m_cursorX, 49);
    EXPECT_EQ(box.m_cursorY, 5);
    EXPECT_FALSE(box.To(-1, 2));
    EXPECT_EQ(box.m_cursorX, 0);
    EXPECT_TRUE(box.StepTo(3, 1));
    EXPECT_EQ(box.m_cursorX * 10 + box.m_cursorY, 33);

    box.Clear();
    const uint32_t white = box.m_color;
    box.Print("@C16");
    EXPECT_EQ(box.m_color, white);
    box.Print("@C2:");
    EXPECT_EQ(box.m_color, 0xFFFF0000u);
    box.Print("@V80FF0000");
    EXPECT_EQ(box.m_color, 0x80FF0000u);
    box.Print("@Q@FZ@@@Lq");
    EXPECT_EQ(RowText(box, 0), "QZ@q");
    box.Print("@FM-6,3@FI2,1@LI5,7@LM0,30x");
    EXPECT_EQ(box.m_pitchX, -6);
    EXPECT_EQ(box.m_pitchY, 3);
    EXPECT_EQ(box.m_offsetX, 2);
    EXPECT_EQ(box.RowAt(0)->indentX, 5);
    EXPECT_EQ(box.RowAt(0)->pitchY, 30);
    EXPECT_EQ(box.At(4, 0)->offsetY, 1);
    // Per-cell colour: columns 1-2 of rows 0-1.
    box.Print("@W1,0 2,2 FF00FF00");
    EXPECT_EQ(box.At(2, 1)->color, 0xFF00FF00u);
    EXPECT_EQ(box.At(3, 1)->color, 0xFFFFFFFFu);
    EXPECT_FALSE(box.VertexColor(49, 0, 2, 1, 0));
    box.Print("@X");
    EXPECT_EQ(RowText(box, 0), "");
}

TEST(MlText, TwoCellCharactersWrapAndCentre) {
    MlText box(5, 2);
    box.Print("@FM24,0");
    const std::vector<unsigned short> text = QxMbunText(u"\u3042\u3044\u3046");
    box.Print(text.data());
    // Three characters of two cells: the third does not fit at column 4 and starts row 1.
    EXPECT_EQ(box.At(0, 0)->code, 0x30);
    EXPECT_EQ(box.At(1, 0)->code, 0x42);
    EXPECT_EQ(box.At(1, 0)->flags & 0xC0, 0xC0);
    EXPECT_EQ(box.At(4, 0)->code, 0);
    EXPECT_EQ(box.At(1, 1)->code, 0x46);
    box.Centering(200, 0);
    EXPECT_EQ(box.RowAt(0)->indentX, (200 - 48) / 2);
    EXPECT_EQ(box.RowAt(1)->indentX, (200 - 24) / 2);
    EXPECT_EQ(box.AlignAll(kMlTextAlignRight, 200), 2);
    EXPECT_EQ(box.RowAt(1)->indentX, 176);

    MlText wide(8, 1);
    wide.Print("@FM24,0");
    const std::vector<unsigned short> three = QxMbunText(u"\u3042\u3044\u3046");
    wide.Print(three.data());
    wide.Centering(200, 0);
    EXPECT_EQ(wide.RowAt(0)->indentX, 64);

    MlText narrow(1, 3);
    narrow.PutUChar(0x3042);
    EXPECT_EQ(narrow.At(0, 0)->code, 0);
    EXPECT_EQ(narrow.m_cursorY, 0);
    // Only the byte-order mark: nothing.
    const unsigned short bom[] = {0xFEFF, 0};
    box.Clear();
    box.Print(bom);
    EXPECT_EQ(box.At(0, 0)->code, 0);
}

TEST(MlText, ShiftJisPairsAndATrailingLeadByte) {
    MlText box(10, 2);
    const char text[] = {'A', char(0x82), char(0xA0), char(0x88)};  // no 0 after the lead: cut below
    std::vector<char> exact(text, text + sizeof text);
    exact.push_back(0);
    box.Print(exact.data());
    EXPECT_EQ(box.At(1, 0)->code, 0x82);
    EXPECT_EQ(box.At(2, 0)->flags & 0x80, 0x80);
    EXPECT_EQ(box.m_cursorX, 3);  // the lone lead byte was dropped
    int width, lines;
    box.GetWidthHeight("ab@@c@C3\x82\xa0\nxy\n", &width, &lines);
    EXPECT_EQ(width, 5);
    EXPECT_EQ(lines, 2);
}

TEST(MlTextFile, MessagesAreFoundInsideTheFileOnly) {
    std::vector<uint8_t> file = QxWriteMbun({u"one", u"two\u3042"});
    EXPECT_EQ(MlTextGetMaxLine(file.data(), file.size()), 2);
    const unsigned short* two = MlTextGetTextPtr(file.data(), file.size(), 1);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two[0], 0xFEFF);
    EXPECT_EQ(two[4], 0x3042);
    EXPECT_EQ(MlTextGetTextPtr(file.data(), file.size(), 2), nullptr);
    // The last message's 0 character cut off; an offset past the file; not a message file.
    EXPECT_EQ(MlTextGetTextPtr(file.data(), file.size() - 2, 1), nullptr);
    std::vector<uint8_t> wild = file;
    wild[24] = 0xF0;
    EXPECT_EQ(MlTextGetTextPtr(wild.data(), wild.size(), 1), nullptr);
    const std::vector<uint8_t> other(32, 0);
    EXPECT_EQ(MlTextGetMaxLine(other.data(), other.size()), 0);
    EXPECT_EQ(MlTextGetTextPtr(other.data(), other.size(), 0), nullptr);
    // A count larger than the file holds.
    std::vector<uint8_t> many = file;
    many[16] = 0xFF;
    EXPECT_EQ(MlTextGetMaxLine(many.data(), many.size()), 0);
}

}  // namespace
