// Bitmap fonts: the glyph cache's registration, eviction and refreshes, Shift-JIS slots, gaiji
// and Unicode lookups within their blocks, pixel codings rendered into cache cells, colours,
// and characters drawn from the cache under the headless X server.
#include "tests/support/gl_test_context.h"

#include <cstring>
#include <vector>

#include "qxlib/qxglproc.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_env.h"
#include "renderer/qb_primitive.h"
#include "renderer/qb_qxobject.h"
#include "renderer/qb_screen.h"
#include "renderer/qb_system.h"
#include "renderer/text/ml_text.h"
#include "renderer/text/qb_font.h"
#include "tests/renderer/render_fixture.h"
#include "tools/qxwriter/font_writer.h"
#include "tools/qxwriter/mbun_writer.h"

namespace {

// A register whose glyphs always render, counting the renders.
class CountingRegister : public QbFontRegister {
public:
    // The comma expression counts the call and then reports success, so a miss that finds a cell
    // always fills it. The tests compare this count with the calls they made to tell a render from
    // a cache hit.
    bool SetFontCg(int, unsigned short, unsigned short) override { return ++renders, true; }
    int renders = 0;
};

TEST(QbFontRegister, EvictsOnlyCellsUnusedForTwoRefreshes) {
    CountingRegister r;
    EXPECT_EQ(r.GetFreeCount(), kQbFontCells);
    std::vector<int> cells;
    // The 128 codes differ, so each call must take a cell of its own; a hit here would repeat a
    // cell number and break the sorted comparison below.
    for (unsigned short code = 1; code <= 128; ++code) cells.push_back(r.SetFont(code, 1));
    // Sorted first, because the order in which the register hands out its cells is not part of
    // what is checked.
    std::sort(cells.begin(), cells.end());
    for (int i = 0; i < kQbFontCells; ++i) ASSERT_EQ(cells[size_t(i)], i);  // every cell once
    EXPECT_EQ(r.SetFont(129, 1), -1);
    EXPECT_EQ(r.GetFont(129, 1), -1);
    r.RefreshFontHash();
    EXPECT_EQ(r.SetFont(129, 1), -1);  // the previous frame's glyphs are kept too
    r.RefreshFontHash();
    // Two refreshes have now passed since codes 1 to 128 were set, so their cells may be taken
    // again. After one refresh the same call still answered -1.
    const int cell = r.SetFont(129, 1);
    EXPECT_GE(cell, 0);
    EXPECT_EQ(r.GetFont(129, 1), cell);
    EXPECT_EQ(r.m_dirty, 1);
    // 128 renders filled the cache and one more followed the second refresh. The two refused calls
    // stopped before SetFontCg and are not in the count.
    EXPECT_EQ(r.renders, 129);
}

TEST(QbFontRegister, ACachedGlyphKeepsItsCellAndMovesToTheFront) {
    CountingRegister r;
    const int a = r.SetFont(0x41, 1), b = r.SetFont(0x61, 1);  // both in bucket 1
    // A new glyph goes in at the head of its bucket, so 0x61, set last, stands before 0x41.
    EXPECT_EQ(r.m_buckets[1].first->code, 0x61);
    r.RefreshFontHash();
    EXPECT_EQ(r.SetFont(0x41, 1), a);
    EXPECT_EQ(r.m_buckets[1].first->code, 0x41);
    // The hit rendered nothing, so the mark that the refresh cleared stays clear. A new glyph sets
    // it, as the eviction test above sees.
    EXPECT_EQ(r.m_dirty, 0);
    EXPECT_EQ(r.renders, 2);
    EXPECT_NE(a, b);
    EXPECT_EQ(r.GetFont(0x41, 0), -1);  // kinds are apart
}

TEST(QbFont, ShiftJisSlotsCodingsAndColours) {
    struct Slot {
        unsigned code;
        int range, slot;
    };
    // A lead byte covers 192 slots, so 0x8240 lies 192 after 0x8140. The second range starts in
    // the middle of a lead byte: from 0x8890 to 0x8940 are 192 - 0x50 = 112 slots. The last two
    // codes belong to no range and must give range 0 and slot -1.
    const Slot slots[] = {{0x8140, 1, 0}, {0x8240, 1, 192}, {0x8890, 2, 0}, {0x8940, 2, 112},
                          {0x9040, 3, 0}, {0x9140, 3, 192}, {0x8440, 0, -1}, {0x9880, 0, -1}};
    for (const Slot& s : slots) {
        // Starts at a value no row expects, so a range that SjisSlot left unwritten would show.
        int range = -2;
        EXPECT_EQ(QbFont::SjisSlot(s.code, &range), s.slot) << std::hex << s.code;
        EXPECT_EQ(range, s.range) << std::hex << s.code;
    }
    // 12 x 12 is 144 pixels: coding 2 packs eight to a byte, giving 18 bytes, and coding 17 takes
    // a whole byte for one pixel. A coding the function does not know has size 0.
    EXPECT_EQ(QbFontGlyphBytes(12, 12, 2), 18u);
    EXPECT_EQ(QbFontGlyphBytes(12, 12, 17), 144u);
    EXPECT_EQ(QbFontGlyphBytes(12, 12, 3), 0u);
    struct Texel {
        int coding;
        unsigned pixel;
        uint16_t texel;
    };
    // The texel's high byte comes from one level and its low byte from another, or is 0xFF where
    // the coding has a single level. Coding 5 splits its four bits: 0xE has low bits 2, giving
    // 0x99 on top, and high bits 3, giving 0xFF below. Coding 17 takes its halves the other way
    // round, so 0x3C gives 0x33CC. The unknown coding 9 yields 0.
    const Texel texels[] = {{2, 1, 0xFFFF}, {2, 0, 0x00FF}, {4, 2, 0x99FF},  {5, 0xE, 0x99FF}, {5, 0x7, 0xFF55},
                            {8, 7, 0xFFFF}, {8, 1, 0x33FF}, {16, 10, 0xAAFF}, {17, 0x3C, 0x33CC}, {9, 1, 0}};
    for (const Texel& t : texels) EXPECT_EQ(QbFontTexel(t.coding, t.pixel), t.texel) << t.coding << " " << t.pixel;
    int column, row;
    // Column and row are folded into one number, so 101 means column 1, row 1. Cell 3 is therefore
    // not the fourth cell of the top row, and code that needs a cell's position must ask this
    // function instead of dividing the index by the column count.
    QbFontCellPlace(3, &column, &row);
    EXPECT_EQ(column * 100 + row, 101);
    QbFontCellPlace(127, &column, &row);
    EXPECT_EQ(column * 100 + row, 715);
    EXPECT_EQ(_align2n(24), 32);
    EXPECT_EQ(_align2n(0), 1);

    QbFont font;
    // Indexes just outside the palette, 16 and -1, leave colour 0 selected.
    font.Color(16);
    EXPECT_EQ(font.GetColor(), 0);
    font.Color(-1);
    EXPECT_EQ(font.GetColor(), 0);
    font.Color(2);
    EXPECT_EQ(font.CharColor(0xFFFFFFFF), 0xFFFF0000u);  // red
    font.Color(15);
    // The caller's alpha of 0x80 passes through while white takes on the palette's grey, 0x77. The
    // tolerance of 1 leaves room for rounding in the multiplication.
    const uint32_t grey = font.CharColor(0x80FFFFFF);
    EXPECT_NEAR(double(grey >> 24), 0x80, 1);
    EXPECT_NEAR(double(grey & 0xFF), 0x77, 1);
}

// The drawing calls this font keeps for its callers draw nothing: each answers 1, opens no
// batch and leaves the glyph cache as it was; the level maps hold the codings' steps.
TEST(QbFont, KeptDrawCallsAnswerOneAndTheLevelMapsHoldTheCodingSteps) {
    QbFont font;
    // Taken before the calls, so the comparison at the end shows that none of them registered a
    // glyph or marked the cache.
    const int freeCells = font.GetFreeCount();
    const int32_t dirty = font.m_dirty;
    const char* text = "AB";
    const uint16_t utext[] = {0x3042, 0};
    // A braced list evaluates its calls in the order written, so the index printed on a failure
    // names the call.
    const int results[] = {
        font.InitPalette(),
        font.DrawCharS('A', 0, 0, -1, 0xFFFFFFFF, 1, 1),
        font.DrawWCharRawS(0x82A0, 0, 0, -1, 0xFFFFFFFF, 1, 1),
        font.DrawUCharRawS(0x3042, 0, 0, -1, 0xFFFFFFFF, 1, 1),
        font.RegDrawS(text, 0, 0, -1, 0xFFFFFFFF, 1, 1),
        font.SjisRegDraw(text, 0, 0, -1, 0xFFFFFFFF),
        font.SjisRegDrawL(text, 0, 0, -1, 0xFFFFFFFF),
        font.SjisRegDrawR(text, 0, 0, -1, 0xFFFFFFFF),
        font.SjisRegDrawS(text, 0, 0, -1, 0xFFFFFFFF, 1, 1),
        font.SjisRegDrawLS(text, 0, 0, -1, 0xFFFFFFFF, 1, 1),
        font.SjisRegDrawRS(text, 0, 0, -1, 0xFFFFFFFF, 1, 1),
        font.UnicodeRegDraw(utext, 0, 0, -1, 0xFFFFFFFF),
        font.UnicodeRegDrawL(utext, 0, 0, -1, 0xFFFFFFFF),
        font.UnicodeRegDrawR(utext, 0, 0, -1, 0xFFFFFFFF),
        font.UnicodeRegDrawS(utext, 0, 0, -1, 0xFFFFFFFF, 1, 1),
        font.UnicodeRegDrawLS(utext, 0, 0, -1, 0xFFFFFFFF, 1, 1),
        font.UnicodeRegDrawRS(utext, 0, 0, -1, 0xFFFFFFFF, 1, 1),
    };
    for (size_t i = 0; i < sizeof results / sizeof results[0]; ++i) EXPECT_EQ(results[i], 1) << "call " << i;
    EXPECT_EQ(_qbPrimitiveCurrentWork(), nullptr);
    EXPECT_EQ(font.GetFreeCount(), freeCells);
    EXPECT_EQ(font.m_dirty, dirty);

    const uint8_t two[] = {0, 0xF0, 0x0F, 0xFF}, four[] = {0, 5, 9, 15}, eight[] = {0, 3, 5, 7, 9, 11, 13, 15};
    // Running to 7 also shows that the two smaller maps use just the low two bits: 5 gives the
    // entry of 1, which is 0xF0 in the first and 5 in the second.
    for (unsigned i = 0; i < 8; ++i) {
        EXPECT_EQ(_g2Img2Tex(i), two[i & 3]) << i;
        EXPECT_EQ(_g4Img2Tex(i), four[i & 3]) << i;
        EXPECT_EQ(_g8Img2Tex(i), eight[i]) << i;
    }
}

// Glyph pixels: the column number (coding 16: alpha = column).
unsigned Columns(unsigned, unsigned column, unsigned) { return column & 15; }

TEST(QbFont, GlyphsAreFoundInsideTheirBlocksOnly) {
    const QxFontSpec spec{12, 12, 2};
    std::vector<uint8_t> sjis = QxWriteSjisFont(spec, Columns);
    QbFont font;
    ASSERT_TRUE(font.LoadSjis({sjis.data(), uint32_t(sjis.size())}));
    // Glyph data starts after a 32-byte header, and the lookup answers with a pointer into the
    // caller's block. That memory must outlive the font.
    EXPECT_EQ(font.GetFntAddr(0x8140), sjis.data() + 32);
    EXPECT_EQ(font.GetFntAddr(0x8890), sjis.data() + font.m_range2);
    EXPECT_EQ(font.GetFntAddr(0x9040 + 1), sjis.data() + font.m_range3 + 18);
    // A block cut short: its last glyph is outside it.
    int range;
    // The offset just past the last glyph of the third range. 0x987F has slot 8 * 192 + 63 = 1599,
    // so the range holds 1600 glyphs of 18 bytes.
    const uint32_t end = uint32_t(font.m_range3) + uint32_t(QbFont::SjisSlot(0x987F, &range) + 1) * 18;
    QbFont cut;
    // One byte less cuts only the last glyph. The lookup must check a glyph's end as well as its
    // start, and 0x987E, which ends 18 bytes earlier, is still found.
    ASSERT_TRUE(cut.LoadSjis({sjis.data(), end - 1}));
    EXPECT_EQ(cut.GetFntAddr(0x987F), nullptr);
    EXPECT_EQ(cut.GetFntAddr(0x987E), sjis.data() + end - 36);
    // A range offset outside the block.
    std::vector<uint8_t> wild = sjis;
    // Large but still positive as a signed 32-bit value, so a check for negative offsets alone
    // would let it through.
    const uint32_t far = 0x7FFFFFF0;
    std::memcpy(&wild[20], &far, 4);
    QbFont bad;
    // The result of the load is left open; what counts is that the lookup returns null and no
    // pointer outside the block.
    bad.LoadSjis({wild.data(), uint32_t(wild.size())});
    EXPECT_EQ(bad.GetFntAddr(0x8890), nullptr);

    // Gaiji: codes outside the ranges.
    const QxFontTablePair gaiji = QxWriteGaiji(spec, {0xF040, 0xF041}, Columns);
    ASSERT_TRUE(font.LoadGaiji({gaiji.glyphs.data(), uint32_t(gaiji.glyphs.size())},
                               {gaiji.table.data(), uint32_t(gaiji.table.size())}));
    EXPECT_EQ(font.GetFntAddr(0xF041), gaiji.glyphs.data() + 32 + 18);
    EXPECT_EQ(font.GetFntAddr(0xF042), nullptr);
}

TEST(QbFont, UnicodeTablesAreCheckedAndWalkedWithinTheirEntries) {
    const QxFontSpec spec{12, 12, 16};
    QxFontTablePair u = QxWriteUnicodeFont(spec, {0x41, 0x42, 0x3042}, 4, Columns);
    QbFontBlock glyphs = {u.glyphs.data(), uint32_t(u.glyphs.size())};
    QbFont font;
    ASSERT_TRUE(font.LoadUnicode(glyphs, {u.table.data(), uint32_t(u.table.size())}));
    // Coding 16 takes half a byte a pixel, so a 12 x 12 glyph is 72 bytes and the second one
    // starts 72 after the header.
    EXPECT_EQ(font.GetUFntAddr(0x42), u.glyphs.data() + 32 + 72);
    EXPECT_EQ(font.GetUFntAddr(0x3042), u.glyphs.data() + 32 + 144);
    EXPECT_EQ(font.GetUFntAddr(0x46), nullptr);  // its chain reaches {0, 0} first
    // The 12-pixel glyph is rounded up to a 16-texel cell. Eight columns and sixteen rows of those
    // make the 128 x 256 cache.
    EXPECT_EQ(font.m_cellSize, 16);
    EXPECT_EQ(font.m_cacheWidth, 128);
    EXPECT_EQ(font.m_cacheHeight, 256);

    // Without the closing entries the walk still ends at the entry count.
    std::vector<uint8_t> open = u.table;
    const uint32_t oneEntry = 8;
    std::memcpy(&open[20], &oneEntry, 4);
    ASSERT_TRUE(font.LoadUnicode(glyphs, {open.data(), uint32_t(open.size())}));
    EXPECT_EQ(font.GetUFntAddr(0x3042), nullptr);
    // No buckets, or arrays past the block: refused.
    std::vector<uint8_t> none = u.table;
    std::memset(&none[16], 0, 4);
    EXPECT_FALSE(font.LoadUnicode(glyphs, {none.data(), uint32_t(none.size())}));
    EXPECT_FALSE(font.LoadUnicode(glyphs, {u.table.data(), uint32_t(u.table.size() - 1)}));
    // After the refusals no glyph is found, so a caller cannot count on the tables it loaded
    // before a failed load.
    EXPECT_EQ(font.GetUFntAddr(0x41), nullptr);
}

TEST(QbFont, UnicodeGlyphsRenderIntoTheirCells) {
    const QxFontSpec spec{12, 12, 16};
    QxFontTablePair u = QxWriteUnicodeFont(spec, {0x41, 0x3000}, 8, Columns);
    QbFont font;
    ASSERT_TRUE(font.LoadUnicode({u.glyphs.data(), uint32_t(u.glyphs.size())},
                                 {u.table.data(), uint32_t(u.table.size())}));
    EXPECT_EQ(font.RegUChar(0x41), -1);  // no cache image yet
    font.MakeSjisTexture();                // no texture system here: the image only
    ASSERT_NE(font.m_cacheImage, nullptr);
    // The font holds 0x3000, the ideographic space, yet it is refused and takes no cell. The free
    // count below also shows that the earlier failed call for 0x41 kept none.
    EXPECT_EQ(font.RegUChar(0x3000), -1);
    EXPECT_EQ(font.GetFreeCount(), kQbFontCells);
    const int cell = font.RegUChar(0x41);
    ASSERT_GE(cell, 0);
    int column, row;
    QbFontCellPlace(cell, &column, &row);
    // The image is a DDS file in memory: the 4-byte magic and the 124-byte header come before the
    // 16-bit texels.
    const auto* texels = reinterpret_cast<const uint16_t*>(font.m_cacheImage + 128);
    const size_t origin = size_t(row) * 16 * 128 + size_t(column) * 16;
    // Sixth line of the glyph, where the pixel value is its column. Multiplying by 17 spreads four
    // bits over a byte, so column 11 becomes 0xBB and its texel 0xBBFF.
    for (unsigned x = 0; x < 12; ++x) EXPECT_EQ(texels[origin + 5 * 128 + x], uint16_t(x * 17 << 8 | 0xFF)) << x;
    EXPECT_EQ(texels[origin + 12], 0);  // the cell's rest stays clear
    EXPECT_EQ(std::memcmp(font.m_cacheImage, "DDS ", 4), 0);
    // A font loaded again starts a blank cache: the glyph is drawn into it afresh, not looked
    // up in a cell that no longer holds it.
    ASSERT_TRUE(font.LoadUnicode({u.glyphs.data(), uint32_t(u.glyphs.size())},
                                 {u.table.data(), uint32_t(u.table.size())}));
    EXPECT_EQ(font.GetFont(0x41, 1), -1);
    font.MakeSjisTexture();
    const int again = font.RegUChar(0x41);
    ASSERT_GE(again, 0);
    QbFontCellPlace(again, &column, &row);
    // The pointer is read again because the image was made anew after the reload; the earlier one
    // must not be used here.
    const auto* fresh = reinterpret_cast<const uint16_t*>(font.m_cacheImage + 128);
    EXPECT_EQ(fresh[size_t(row) * 16 * 128 + size_t(column) * 16 + 5 * 128 + 11], uint16_t(11 * 17 << 8 | 0xFF));
}

TEST(QbFont, SingleByteSheetsPackProportionalGlyphsInRows) {
    const QxFontSpec spec{8, 8, 2};
    std::vector<uint8_t> ascii = QxWriteAsciiFont(spec, false, Columns);
    std::vector<uint8_t> widths = QxWriteFontWidths(std::vector<uint8_t>(96, 5));
    QbFont font({ascii.data(), uint32_t(ascii.size())}, {}, {}, {}, {widths.data(), uint32_t(widths.size())});
    EXPECT_TRUE(font.IsAsciiFontData());
    ASSERT_TRUE(font.IsAsciiPropotional());
    EXPECT_EQ(font.GetAsciiPropotionalWidth('A'), 5);
    EXPECT_EQ(font.GetAsciiPropotionalWidth(200), 8);  // outside the set: the fixed width
    // 128 texels wide: 21 glyphs of 5 + 1 to a row, rows 9 apart, 5 rows in 64.
    EXPECT_EQ(font.m_asciiTexWidth, 128u);
    EXPECT_EQ(font.m_asciiTexHeight, 64u);
    const float* g21 = font.m_texCoords + 4 * 21;
    EXPECT_EQ(g21[0], 0.0f);
    EXPECT_EQ(g21[1], 9.0f / 64);
    EXPECT_EQ(g21[2], 5.0f / 128);
    EXPECT_EQ(g21[3], 17.0f / 64);
    // The double-byte size follows the single-byte one until a double-byte block sets it.
    EXPECT_EQ(font.m_width, 16);
    EXPECT_EQ(font.m_cellSize, 16);
    // Cut short by a byte, the block is refused.
    QbFont cut({ascii.data(), uint32_t(ascii.size() - 1)}, {}, {}, {}, {});
    EXPECT_FALSE(cut.IsAsciiFontData());
}

TEST(QbFont, TheFontServiceHoldsOneFont) {
    EXPECT_EQ(QbGetFontService(), nullptr);
    EXPECT_EQ(QbFontServiceRefreshFont(), 0);
    QbFont* f = QbStartFontService({}, {}, {}, {}, {});
    ASSERT_NE(f, nullptr);
    // Starting a running service returns the font it already holds, so the blocks passed in a
    // second call do not replace the first ones.
    EXPECT_EQ(QbStartFontService({}, {}, {}, {}, {}), f);
    EXPECT_EQ(QbGetFontService(), f);
    EXPECT_EQ(QbFontServiceRefreshFont(), 1);
    // Leaves the service empty, which the first lines of this test rely on if it is run again in
    // the same process.
    QbStopFontService();
    EXPECT_EQ(QbGetFontService(), nullptr);
}

// ---- drawn ----------------------------------------------------------------------------------

// A 64 x 32 window with an environment looking down -Z, and a Unicode font of 12 x 12 glyphs
// in which "A" and the kana are solid and "B" is empty.
class FontDraw : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_GL_CONTEXT_OR_SKIP(gl_, 64, 32);
        qxLoadGLProcs();
        QbSystemConfigure c = SmallConfigure();
        c.entryWorkSize = 64 * 1024;
        c.textureHeapSize = 256 * 1024;
        // Sized from the same configuration that QbSystemInit receives. Changing a size between
        // the two calls would leave the buffer and the system in disagreement.
        buffer_ = ZvHeapAlign(unsigned(QbSystemCalcBufferSize(&c)), kQbSystemAlign, 0);
        ASSERT_EQ(QbSystemInit(gl_.display(), glXGetCurrentDrawable(), gl_.context(), &c, buffer_), 1);
        glViewport(0, 0, 64, 32);
        QbQxObjectSetDrawType(0, kQbQxDrawTypeDefault);
        screen_ = new QbScreen();
        screen_->SetRect(0, 0, 64, 32);
        screen_->SetCenter(32, 16);
        camera_ = new QbCamera();
        camera_->SetPosition(0, 0, 0);
        camera_->SetTarget(0, 0, -1);
        camera_->SetQXAspect(2.0f);
        env_ = new QbEnv(16, 16);
        env_->SetScreen(screen_);
        env_->SetCamera(camera_);
        _qb_env_current = env_;
        // Level 15 becomes an opaque white texel and level 0 a transparent one, so a single pixel
        // read tells a drawn glyph from an empty one.
        font_ = QxWriteUnicodeFont({12, 12, 16}, {0x41, 0x42, 0x3042, 0x3044}, 8,
                                   [](unsigned code, unsigned, unsigned) { return code == 0x42 ? 0u : 15u; });
        font = new QbFont();
        ASSERT_TRUE(font->LoadUnicode({font_.glyphs.data(), uint32_t(font_.glyphs.size())},
                                      {font_.table.data(), uint32_t(font_.table.size())}));
        // The system is running here, so the texture itself must be made, not just the cache
        // image.
        ASSERT_TRUE(font->MakeSjisTexture());
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, where nothing was created. Otherwise the
        // objects go before QbSystemFinish, and the buffer is freed last because the system works
        // inside it.
        if (!buffer_) return;
        delete font;
        _qb_env_current = nullptr;
        delete env_;
        camera_->Destroy();
        screen_->Destroy();
        QbSystemFinish();
        ZvHeapFree(buffer_, 0);
    }
    void Render() {
        glClearColor(0, 0, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        env_->Render(1);
        glFinish();
    }
    // Takes y from the top, as the drawing calls do, and flips it for GL's bottom-up rows: y 0
    // reads row 31 of the 32.
    uint32_t At(int x, int y) const { return gl_.Pixel(x, 31 - y); }

    // Both are in RGBA byte order: the clear colour's blue of 0.5 appears as 0x80, before the
    // alpha of 0xFF.
    static constexpr uint32_t kWhite = 0xFFFFFFFFu, kBack = 0x000080FFu;
    GlTestContext gl_;
    void* buffer_ = nullptr;
    QbScreen* screen_ = nullptr;
    QbCamera* camera_ = nullptr;
    QbEnv* env_ = nullptr;
    // The font points into these vectors, so they stay alive as members until after TearDown has
    // deleted it.
    QxFontTablePair font_;
    QbFont* font = nullptr;
};

TEST_F(FontDraw, CachedCharactersDrawAsTexturedQuads) {
    ASSERT_GE(font->RegUChar(0x41), 0);
    ASSERT_GE(font->RegUChar(0x42), 0);
    // Registration wrote the glyphs into the cache image only; the texture has to take them over
    // before anything is drawn from it.
    font->ReLoadFontTexture();
    font->Color(7);
    font->StartDraw();
    font->UcodeSetTextureVertexS(0x41, 0, 12, 4, 4, -10, 0xFFFFFFFF, 1, 1);
    font->UcodeSetTextureVertexS(0x42, 0, 12, 30, 4, -10, 0xFFFFFFFF, 1, 1);
    font->UcodeSetTextureVertexS(0x43, 0, 12, 44, 4, -10, 0xFFFFFFFF, 1, 1);  // not registered
    font->EndDraw();
    Render();
    EXPECT_EQ(At(9, 9), kWhite);  // inside "A"
    EXPECT_EQ(At(33, 9), kBack);  // "B" is transparent
    EXPECT_EQ(At(48, 9), kBack);
    EXPECT_EQ(At(2, 9), kBack);
    gl_.SavePng("qb_font_cache");
}

TEST_F(FontDraw, ATextBoxDrawsItsMessageRowByRow) {
    const std::vector<uint8_t> file = QxWriteMbun({u"\u3042\n\u3044@X", u"\u3044@V80FF0000\n\u3042"});
    MlText box(4, 2, font);
    box.m_originX = 4;
    box.m_originY = 4;
    box.m_originZ = -10;
    // Index 1 picks the second message. Its two kana are the two cells counted below, since the
    // colour command takes none.
    box.Print(MlTextGetTextPtr(file.data(), file.size(), 1));
    box.Registration();
    EXPECT_EQ(font->GetFreeCount(), kQbFontCells - 2);
    font->ReLoadFontTexture();
    box.Draw();
    Render();
    EXPECT_EQ(At(9, 9), kWhite);         // row 0: the first kana, white
    EXPECT_EQ(At(9, 21) >> 16, 0x7F00u);  // row 1, a glyph's height lower: half-alpha red (@V80FF0000)
    EXPECT_EQ(At(22, 9), kBack);
    EXPECT_EQ(At(9, 30), kBack);
    gl_.SavePng("ml_text_box");
}

}  // namespace
