// The HSL parser and writer: tree shapes, every message with its line, round trips.
#include <gtest/gtest.h>
#include <iconv.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/hsl/ml_hsl_parser.h"
#include "framework/zv_error.h"
#include "tests/framework/hsl/hsl_tree_compare.h"

namespace {

// The Shift-JIS bytes of a UTF-8 text, made by the C library: an independent check of the
// bytes the parser prints.
std::string Sjis(const std::string& utf8) {
    // iconv_open takes the target encoding first, so this converts UTF-8 to CP932. A failure comes
    // back as a bracketed marker text, which then shows up in the output of the comparison that
    // used it.
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return "(no iconv)";
    // A UTF-8 character takes at least one byte and its CP932 form at most two, so twice the input
    // length always suffices. The extra 8 keep the buffer non-empty for an empty text.
    std::string in = utf8, out(in.size() * 2 + 8, '\0');
    char* ip = &in[0];
    char* op = &out[0];
    size_t il = in.size(), ol = out.size();
    size_t r = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1)) return "(not convertible)";
    // iconv lowers ol by what it wrote, so the difference is the length of the result. One kana is
    // 3 bytes in UTF-8: the buffer has 14, 2 are written, ol ends at 12 and the string shrinks to
    // 2.
    out.resize(out.size() - ol);
    return out;
}

// Global because the callback is a plain function pointer without a context argument. SetUp
// empties it for each test; a test that looks at several failed parses must clear it between them.
std::vector<std::string> g_messages;
void Collect(const char* m) { g_messages.push_back(m); }

// Trees are released through DestroyTree, not delete. unique_ptr skips the deleter for null, so
// the empty result of a failed parse needs no check here.
struct RootDeleter {
    void operator()(MlHslTree* t) const { t->DestroyTree(); }
};
using RootPtr = std::unique_ptr<MlHslRoot, RootDeleter>;

class HslParser : public ::testing::Test {
protected:
    void SetUp() override {
        g_messages.clear();
        // _errorfunc is static and so outlives the fixture. TearDown resets it, or later tests
        // would keep reporting into g_messages.
        MlHslParser::_errorfunc = Collect;
    }
    void TearDown() override { MlHslParser::_errorfunc = nullptr; }

    // The returned pointer owns the tree and is empty when the parse failed. A result used only
    // inside an EXPECT is destroyed at the end of that statement.
    RootPtr Parse(const char* text) { return RootPtr(m_parser.CreateTreeFromText(text)); }
    // The first message of a failed parse, converted to UTF-8 for reading is not needed:
    // the expectation is converted to Shift-JIS instead.
    std::string FirstMessage() const { return g_messages.empty() ? "(none)" : g_messages[0]; }

    // One parser serves all the parses of a test, so the loops also check that a failed parse does
    // not disturb the next one, line count included.
    MlHslParser m_parser;
};

TEST_F(HslParser, EmptyAndCommentOnlyTexts) {
    // A block comment that is never closed runs to the end of the text without an error, and a
    // null text counts as an empty one. Each case gives a root without children, not a failed
    // parse.
    for (const char* text :
         {"", "  \n\t", "// only\n/* a\nb */  // c", "/* never closed", static_cast<const char*>(nullptr)}) {
        RootPtr r = Parse(text);
        ASSERT_TRUE(r) << (text ? text : "null");
        EXPECT_EQ(r->GetChildSize(), 0);
    }
    EXPECT_TRUE(g_messages.empty());
}

TEST_F(HslParser, NodesDataAndProperties) {
    // Ten children come out: the doubled comma adds an empty node between 3 and 4, and the final x
    // needs no comma because its braces end it.
    RootPtr r = Parse("a, b,\n1, 2.5, \"s\",\n3,,4,\nn(p = 1, q = 2),\nx { y { } }");
    ASSERT_TRUE(r) << FirstMessage();
    ASSERT_EQ(r->GetChildSize(), 10);
    struct Child {
        int type, kind;
        const char* text;
    };
    const Child want[] = {
        {ML_HSL_TREE_TYPE_SYMBOL, MlHslData::kString, "a"},
        {ML_HSL_TREE_TYPE_SYMBOL, MlHslData::kString, "b"},
        {ML_HSL_TREE_TYPE_DATA, MlHslData::kInteger, "1"},
        {ML_HSL_TREE_TYPE_DATA, MlHslData::kReal, "2.5"},
        {ML_HSL_TREE_TYPE_DATA, MlHslData::kString, "s"},
        {ML_HSL_TREE_TYPE_DATA, MlHslData::kInteger, "3"},
        {ML_HSL_TREE_TYPE_DATA, MlHslData::kInteger, ""},
        {ML_HSL_TREE_TYPE_DATA, MlHslData::kInteger, "4"},
        {ML_HSL_TREE_TYPE_SYMBOL, MlHslData::kString, "n"},
        {ML_HSL_TREE_TYPE_SYMBOL, MlHslData::kString, "x"},
    };
    for (int i = 0; i < 10; ++i) {
        const MlHslTree* c = r->GetChildTree(i);
        EXPECT_EQ(c->m_type, want[i].type) << i;
        EXPECT_EQ(c->m_value.GetKind(), want[i].kind) << i;
        EXPECT_EQ(c->m_value.m_text, want[i].text) << i;
    }
    // Read values stay unconverted until asked.
    EXPECT_NE(r->GetChildTree(3)->m_value.m_kind & MlHslData::kNotConverted, 0);
    // Reading converts the value and clears the mark, so the kNotConverted check has to come
    // before this line.
    EXPECT_EQ(r->GetChildTree(3)->m_value.GetF32(), 2.5f);
    EXPECT_EQ(r->GetChildTree(6)->m_value.GetS32(), 0);  // the doubled comma's empty node
    const MlHslTree* n = r->GetChildTree("n");
    ASSERT_EQ(n->GetPropertySize(), 2);
    EXPECT_EQ(n->GetProperty("p").GetS32(), 1);
    EXPECT_EQ(n->GetProperty("q").GetS32(), 2);
    EXPECT_EQ(n->GetChildSize(), 0);
    const MlHslTree* x = r->GetChildTree("x");
    ASSERT_EQ(x->GetChildSize(), 1);
    EXPECT_EQ(x->GetChildTree(0)->m_value.m_text, "y");
    EXPECT_EQ(x->GetChildTree(0)->GetChildSize(), 0);
    EXPECT_EQ(r->GetChildTree(0)->GetPropertySize(), 0);
}

TEST_F(HslParser, RepeatedPropertyReplacesInPlace) {
    // The last value wins but keeps the first one's place, and its kind may change, here from
    // integer to string. GetDataString puts quotes around strings, hence the escaped ones in the
    // expectation.
    RootPtr r = Parse("n(a = 1, b = 2, a = \"three\"),");
    ASSERT_TRUE(r);
    const MlHslTree* n = r->GetFirstChild();
    ASSERT_EQ(n->GetPropertySize(), 2);
    EXPECT_STREQ(n->GetPropertyName(0), "a");
    EXPECT_EQ(n->GetProperty(0).GetDataString(), "\"three\"");
}

struct MessageCase {
    const char* text;
    const char* message;  // UTF-8 reading of the first message, line prefix included
};
const MessageCase kMessageCases[] = {
    {"a", "(1行目):シンボルの解釈中に不正な文字''がありました。\n"},
    {"}", "(1行目):'}'の数が多すぎます。\n"},
    {"a}", "(1行目):'}'の数が多すぎます。\n"},
    {"x { a {", "(1行目):'}'が終端していません\n"},
    {"x {\n y,\n", "(3行目):'}'が終端していません\n"},
    {"n(p 1),", "(1行目):プロパティ'p'が'='で結ばれていません。\n"},
    {"n(p = ),", "(1行目):プロパティ'p'のデータが不正です。\n"},
    {"n(p = 1", "(1行目):プロパティの解釈中に不正な文字''がありました。\n"},
    {"n(1 = 1),", "(1行目):プロパティの解釈中に不正な文字'1'がありました。\n"},
    {"n()(),", "(1行目):プロパティリストが多重定義されています。\n"},
    {"n = 1", "(1行目):シンボルの解釈中に不正な文字'='がありました。\n"},
    {"=", "(1行目):ツリーの解釈中に不正な文字'='がありました。\n"},
    {"\n\n\"ab\ncd\",", "(3行目):誤ったデータ'ab'が使用されました\n"},
    {"\"abc", "(1行目):誤ったデータ'abc'が使用されました\n"},
    {"@", "(1行目):不正な文字'@'が含まれています。\n"},
    {"a / b", "(1行目):不正な文字'/'が含まれています。\n"},
};

TEST_F(HslParser, EveryMessageWithItsLine) {
    for (const auto& c : kMessageCases) {
        // FirstMessage reads entry 0, so a message left from the previous case would be compared
        // instead.
        g_messages.clear();
        EXPECT_FALSE(Parse(c.text)) << c.text;
        EXPECT_EQ(FirstMessage(), Sjis(c.message)) << c.text;
    }
}

TEST_F(HslParser, BadTokenReportsTwice) {
    // A bad token is reported once for itself and once by the state that met it. The inputs reach
    // the tree level, the place after a symbol and the inside of a property list, and each has its
    // own second message.
    EXPECT_FALSE(Parse("\"\n"));
    ASSERT_EQ(g_messages.size(), 2u);
    EXPECT_EQ(g_messages[0], Sjis("(1行目):誤ったデータ''が使用されました\n"));
    EXPECT_EQ(g_messages[1], Sjis("(1行目):ツリーの書式が不正です\n"));
    g_messages.clear();
    EXPECT_FALSE(Parse("a @"));
    ASSERT_EQ(g_messages.size(), 2u);
    EXPECT_EQ(g_messages[1], Sjis("(1行目):シンボルの解釈中に不正な文字'@'がありました。\n"));
    g_messages.clear();
    EXPECT_FALSE(Parse("a(\"\n"));
    ASSERT_EQ(g_messages.size(), 2u);
    EXPECT_EQ(g_messages[1], Sjis("(1行目):プロパティの書式が不正です。\n"));
    g_messages.clear();
    EXPECT_FALSE(Parse("a \"\n"));
    ASSERT_EQ(g_messages.size(), 2u);
    EXPECT_EQ(g_messages[1], Sjis("(1行目):シンボルの書式が不正です。\n"));
}

TEST_F(HslParser, MessagesGoToTheErrorPrintWithoutACallback) {
    // SetUp installed Collect as the parser's own callback. With null there, the message travels
    // through the error system, which is given the same Collect as its output.
    MlHslParser::_errorfunc = nullptr;
    _zvErrorSystemInit();
    ZvErrorSetOutputMode(kZvOutputCallback);
    ZvErrorSetOutputCallback(Collect);
    EXPECT_FALSE(Parse("}"));
    // The pieces are joined because the error print may deliver one message in several calls. It
    // adds the number in front and a second newline after the parser's own.
    std::string all;
    for (auto& m : g_messages) all += m;
    EXPECT_EQ(all, "00000000/" + Sjis("(1行目):'}'の数が多すぎます。\n") + "\n");
    _zvErrorSystemInit();
}

TEST_F(HslParser, NestingIsBounded) {
    std::string ok, deep;
    // Exactly kHslMaxDepth levels must still parse, be written and parse again, so the limit
    // itself is inside the allowed range.
    for (int i = 0; i < kHslMaxDepth; ++i) ok += "a{";
    ok += std::string(kHslMaxDepth, '}');
    RootPtr r = Parse(ok.c_str());
    ASSERT_TRUE(r) << FirstMessage();
    std::string written = m_parser.WriteTree(r.get(), 0).GetString();
    RootPtr again = Parse(written.c_str());
    ASSERT_TRUE(again) << FirstMessage();
    // These braces are never closed either, so the expected text proves that the depth check stops
    // the parse before the end is reached. As it must be the first message, the two good parses
    // may not have reported anything.
    for (int i = 0; i < 100000; ++i) deep += "a{";
    EXPECT_FALSE(Parse(deep.c_str()));
    EXPECT_EQ(FirstMessage(), Sjis("(1行目):ツリーの階層が深すぎます。\n"));
}

TEST_F(HslParser, WriterLayout) {
    RootPtr r = Parse("KEY(a = 1, b = \"x\") { 5, }");
    ASSERT_TRUE(r) << FirstMessage();
    std::string text = m_parser.WriteTree(r.get(), 0).GetString();
    // The root itself is not written, only its children: one tab per level, and a comma after each
    // node and property.
    EXPECT_EQ(text,
              "KEY(\n"
              "     a = 1,\n"
              "     b = \"x\",\n"
              "   ) {\n"
              "\t5,\n"
              "},\n");

    MlHslTree* key = r->GetFirstChild();
    key->SetPropertyComment("a", "one");
    key->SetPropertyComment("b", "two\nlines");
    key->GetFirstChild()->m_comment = "about five";
    key->m_comment = "top";
    // With 1 a property comment follows its value, and further lines align under it: 5 spaces, 8
    // characters of b = "x", and one space put the second // after 14 columns. Node comments stand
    // above the node in both modes.
    EXPECT_EQ(std::string(m_parser.WriteTree(r.get(), 1).GetString()),
              "// top\n"
              "KEY(\n"
              "     a = 1, // one\n"
              "     b = \"x\", // two\n"
              "              // lines\n"
              "   ) {\n"
              "\t// about five\n"
              "\t5,\n"
              "},\n");
    EXPECT_EQ(std::string(m_parser.WriteTree(r.get(), 0).GetString()),
              "// top\n"
              "KEY(\n"
              "     // one\n"
              "     a = 1,\n"
              "     // two\n"
              "     // lines\n"
              "     b = \"x\",\n"
              "   ) {\n"
              "\t// about five\n"
              "\t5,\n"
              "},\n");
}

TEST_F(HslParser, WrittenTextReadsBackAsTheSameTree) {
    // The name ends in a two-byte Shift-JIS character whose second byte equals the ASCII
    // backslash, right before the closing quote. A reader that took it for an escape would miss
    // the end of the string.
    const char* text =
        "// key assignment\n"
        "PAD0 (type = 1, name = \"gun \x83\x5C\", scale = 1.50, raw = 007) {\n"
        "  BUTTON (id = 3) { 1, 2,, -4, 0.25, \"s\" },\n"
        "  AXIS { X(dead = .1), Y(dead = +2.), },\n"
        "  EMPTY,\n"
        "}, 12abc, \"\",\n";
    RootPtr first = Parse(text);
    ASSERT_TRUE(first) << FirstMessage();
    for (unsigned inlineComments : {0u, 1u}) {
        // The comment has two lines, and each needs its own // in the output; otherwise b would be
        // read back as part of the tree.
        first->GetFirstChild()->SetPropertyComment("name", "a\nb");
        std::string written = m_parser.WriteTree(first.get(), inlineComments).GetString();
        RootPtr second = Parse(written.c_str());
        ASSERT_TRUE(second) << FirstMessage() << "\n" << written;
        std::string why;
        EXPECT_TRUE(HslTreesEqual(first.get(), second.get(), &why)) << why << "\n" << written;
        // The writer keeps the text it read.
        EXPECT_NE(written.find("scale = 1.50,"), std::string::npos);
        EXPECT_NE(written.find("raw = 007,"), std::string::npos);
    }
}

TEST_F(HslParser, CharacterClasses) {
    // The class functions are called here without a parse, so the table has to be filled first.
    MlHslParser::_initCharTypeTable();
    EXPECT_TRUE(MlHslParser::_isSymbolF('_'));
    EXPECT_FALSE(MlHslParser::_isSymbolF('1'));
    EXPECT_TRUE(MlHslParser::_isSymbol('1'));
    EXPECT_TRUE(MlHslParser::_isDataF('"'));
    EXPECT_TRUE(MlHslParser::_isDataF('.'));
    EXPECT_FALSE(MlHslParser::_isDataF('a'));
    EXPECT_TRUE(MlHslParser::_isData('a'));
    EXPECT_FALSE(MlHslParser::_isData('"'));
    EXPECT_TRUE(MlHslParser::_isSpace('\f'));
    EXPECT_FALSE(MlHslParser::_isSpace('\v'));
    EXPECT_TRUE(MlHslParser::_isCntrl(0x7F));
    EXPECT_TRUE(MlHslParser::_isFunc('\0'));
    EXPECT_TRUE(MlHslParser::_isFunc('='));
    // Bytes from 0x80 up are passed as positive values and must fall in none of these classes, so
    // the halves of a Shift-JIS character never act as a name, a space or a separator.
    for (int c = 0x80; c < 0x100; ++c)
        EXPECT_FALSE(MlHslParser::_isSymbol(c) || MlHslParser::_isSpace(c) || MlHslParser::_isFunc(c)) << c;
}

}  // namespace
