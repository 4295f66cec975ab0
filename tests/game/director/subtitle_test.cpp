// The subtitle queue: the second line shows in the frame the first runs out and its voice is
// handed to the stream then; a delay holds a line back; a full queue drops the line; the clear.
// The game font over its archive: set-up copies and checks the archive and frees the earlier
// block only once a new one took its place; the line printed, indices outside the file
// refused, a two-line text half a line lower.
#include <gtest/gtest.h>

#include <vector>

#include "framework/task/ml_task.h"
#include "framework/zv_chunk.h"
#include "game/core/frame_rate.h"
#include "game/core/game_font.h"
#include "game/core/resolution.h"
#include "game/director/subtitle_mgr.h"
#include "renderer/text/ml_text.h"
#include "tools/bankwriter/font_archive.h"

namespace {

const tagFRAMERATE_CONFIG kFrameRate = {0, 1, 5, 20, 5};
const std::vector<unsigned> kCodes = {'A', 'B', 'C'};

ZvChunk* AsChunk(std::vector<uint8_t>& bytes) { return reinterpret_cast<ZvChunk*>(bytes.data()); }

// Characters on row `row` of the text box.
int RowChars(const MlText* t, int row) {
    int n = 0;
    for (int c = 0; c < t->m_columns; ++c)
        if (const MlText::Cell* cell = t->At(c, row))
            n += !(cell->flags & kMlCellSecond) && (cell->code != 0 || (cell->flags & kMlCellUnicode) != 0);
    return n;
}

class Subtitles : public ::testing::Test {
protected:
    void SetUp() override {
        FrameRateMgr_Init(&kFrameRate);
        pFrameRateMgr->m_frameStep = 1.0f;
        root_ = new MlTask(&system_);
        new_SubTitleMgr(root_);
        ASSERT_NE(pSubTitleMgr, nullptr);
    }
    void TearDown() override {
        delete root_;
        EXPECT_EQ(pSubTitleMgr, nullptr);
        FrameRateMgr_Finish();
    }
    CSubTitleMgr::TEXT_BUF& E(int i) { return pSubTitleMgr->entries[i]; }
    MlTaskSystem system_;
    MlTask* root_ = nullptr;
};

TEST_F(Subtitles, TheSecondLineAndItsVoiceStartInTheFrameTheFirstRunsOut) {
    STMgr_QueueText(0, 3, 30.0f, 0.0f, 0x10005);
    STMgr_QueueText(1, 4, 20.0f, 0.0f, 0x10006);
    EXPECT_EQ(STMgr_IsEntryText(), 1);
    EXPECT_EQ(E(0).voice, -1) << "the first's voice started at once";
    EXPECT_EQ(E(0).font, pSubTitleMgr->stageFont);
    EXPECT_EQ(E(1).font, pSubTitleMgr->systemFont);
    for (int f = 0; f < 29; ++f) pSubTitleMgr->Main();
    EXPECT_EQ(E(0).textIndex, 3);
    EXPECT_EQ(E(1).voice, 0x10006) << "waiting";
    pSubTitleMgr->Main();
    EXPECT_EQ(E(0).textIndex, 4);
    EXPECT_EQ(E(0).voice, -1) << "its voice started in that frame";
    EXPECT_EQ(E(1).active, 0);
    for (int f = 0; f < 20; ++f) pSubTitleMgr->Main();
    EXPECT_EQ(STMgr_IsEntryText(), 0);
}

TEST_F(Subtitles, ADelayHoldsTheLineAndAFullQueueDropsOne) {
    STMgr_QueueText(0, 1, 10.0f, 5.0f, 0x10001);
    EXPECT_EQ(E(0).voice, 0x10001) << "held by its delay";
    for (int f = 0; f < 5; ++f) pSubTitleMgr->Main();
    EXPECT_EQ(E(0).voice, -1);
    for (int i = 0; i < 12; ++i) STMgr_QueueText(0, 10 + i, 10.0f, 0.0f, -1);
    EXPECT_EQ(E(9).textIndex, 18) << "the tenth entry; the rest dropped";
    STMgr_Clear();
    for (int i = 0; i < kSubtitleEntries; ++i) EXPECT_EQ(E(i).active, 0);
    EXPECT_EQ(STMgr_IsEntryText(), 0);
}

TEST_F(Subtitles, SetupCopiesTheArchiveAndABadOneLeavesTheEarlierFont) {
    CFont* f = pSubTitleMgr->stageFont;
    std::vector<uint8_t> a = BankFontArchive(kCodes, {u"A", u"AB", u"ABC"});
    f->Setup(AsChunk(a));
    ASSERT_NE(f->block, nullptr);
    EXPECT_NE(f->block, static_cast<void*>(a.data())) << "a copy of its own";
    EXPECT_EQ(f->GetMaxLine(), 3);
    EXPECT_NE(f->GetLine(2), nullptr);
    for (int bad : {-1, 3}) EXPECT_EQ(f->GetLine(bad), nullptr) << bad;

    // Cut, junk, another tag: refused, the font as it was.
    std::vector<uint8_t> cut = a;
    reinterpret_cast<ZvChunk*>(cut.data())->dataSize -= 64;  // its last chunk cut off
    std::vector<uint8_t> junk(64, 0x5A);  // a chunk of its own sizes, no archive
    *reinterpret_cast<ZvChunk*>(junk.data()) = {{'J', 'U', 'N', 'K'}, 48, 16, 0, 0};
    std::vector<uint8_t> renamed = BankFontArchive(kCodes, {u"A"});
    renamed[0] = 'X';
    void* before = f->block;
    for (std::vector<uint8_t>* bad : {&cut, &junk, &renamed}) {
        EXPECT_EQ(f->Setup(AsChunk(*bad)), 0);
        EXPECT_EQ(f->block, before);
        EXPECT_EQ(f->GetMaxLine(), 3);
    }
    EXPECT_EQ(f->Setup(nullptr), 0);

    std::vector<uint8_t> b = BankFontArchive(kCodes, {u"B"});
    f->Setup(AsChunk(b));
    EXPECT_NE(f->block, nullptr);
    EXPECT_EQ(f->GetMaxLine(), 1) << "the second archive replaced the first";
    f->Restore();
    EXPECT_EQ(f->block, nullptr);
    EXPECT_EQ(f->GetMaxLine(), 0);
}

TEST_F(Subtitles, TheLinePrintsCentredAndATwoLineTextSitsHalfALineLower) {
    std::vector<uint8_t> a = BankFontArchive(kCodes, {u"AB", u"A\nB", u"A\nB\nC"});
    pSubTitleMgr->stageFont->Setup(AsChunk(a));
    pSubTitleMgr->InitTextWindow(0, 50, 6, 0.0f, 0.8f);
    CFont* f = pSubTitleMgr->stageFont;
    ASSERT_NE(f->text, nullptr);
    unsigned w = 0, h = 0;
    GetSpriteResolution(&w, &h);
    EXPECT_FLOAT_EQ(f->y, float(h) * 0.8f);
    EXPECT_EQ(f->text->m_columns, 50);
    const float halfLine = float(w) / 1024.0f * 20.0f;
    struct Case {
        int index;
        float yOffset;
        int firstRow;  // characters on the first row
    } cases[] = {{0, 0.0f, 2}, {1, halfLine, 1}, {2, 0.0f, 1}, {3, 0.0f, 0}, {-1, 0.0f, 0}};
    for (const Case& c : cases) {
        STMgr_Clear();
        STMgr_QueueText(0, c.index, 10.0f, 0.0f, -1);
        EXPECT_FLOAT_EQ(f->yOffset, c.yOffset) << c.index;
        EXPECT_EQ(RowChars(f->text, 0), c.firstRow) << c.index;
    }
    // Centred in the window: the one-line text's row is indented.
    STMgr_Clear();
    STMgr_QueueText(0, 0, 10.0f, 0.0f, -1);
    EXPECT_GT(f->text->RowAt(0)->indentX, 0);
    STMgr_Restore();
    EXPECT_EQ(RowChars(f->text, 0), 0);
    EXPECT_EQ(f->block, nullptr);
    STMgr_QueueText(0, 0, 10.0f, 0.0f, -1);
    EXPECT_EQ(RowChars(f->text, 0), 0) << "a font without message data shows nothing";
}

TEST(SubtitleFlat, NothingWithoutTheManager) {
    STMgr_QueueText(0, 0, 1.0f, 0.0f, 1);
    STMgr_Clear();
    EXPECT_EQ(STMgr_IsEntryText(), 0);
}

}  // namespace
