// The stage director's 2D pictures read back under the headless display: a subtitle line of the
// game font centred near the bottom (a two-line text half a line lower, the system font of the
// data tree's bank 60), the fade overlay of the event manager by kind and progress (a fade-in
// of length 0 covering the screen until the next Main, to every edge while the interface
// screen is moved), a telop drawn until its scene cross-fades away, and the stages' title and
// warning telops, each from its own stage's sprite bank.
#include <string>
#include <vector>

#include "framework/zv_chunk.h"
#include "game/camera/env_mgr.h"
#include "game/core/data_mgr.h"
#include "game/director/evt_mgr.h"
#include "game/director/stage01_layout.h"
#include "game/director/stage02_layout.h"
#include "game/director/evt_script.h"
#include "game/core/game_font.h"
#include "game/director/subtitle_mgr.h"
#include "game/director/telop_mgr.h"
#include "tests/game/stage/stage_world.h"
#include "tests/support/scratch_dir.h"
#include "tools/bankwriter/bank_rig.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/bankwriter/font_archive.h"
#include "tools/datatree/datatree.h"

namespace {

constexpr uint32_t kBlue = 0xFF0000FFu;

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
};

class StageDirectorDraw : public StageWorld {
protected:
    // Where the frame is lit (any channel above half) inside the rows [fromY, toY).
    Box Lit(int fromY, int toY) const {
        Box b;
        for (int y = fromY; y < toY; ++y)
            for (int x = 0; x < int(width_); ++x) {
                const uint32_t p = Pixel(x, y);
                if (((p >> 16) & 0xFF) < 0x80 && ((p >> 8) & 0xFF) < 0x80 && (p & 0xFF) < 0x80) continue;
                b.left = x < b.left ? x : b.left;
                b.right = x > b.right ? x : b.right;
                b.top = y < b.top ? y : b.top;
                b.bottom = y > b.bottom ? y : b.bottom;
            }
        return b;
    }
    static int Channel(uint32_t p, int shift) { return int((p >> shift) & 0xFF); }
};

TEST_F(StageDirectorDraw, ASubtitleLineIsCentredNearTheBottomAndTwoLinesSitHalfALineLower) {
    STAGE_WORLD_OR_SKIP();
    // The data tree's bank 60 as the program loads it.
    const std::string common = ScratchReadFile(ZV_DATA_TREE "/test/common.bnk");
    ASSERT_FALSE(common.empty());
    ASSERT_TRUE(scratch_->Write("fs/test/common.bnk", common.data(), common.size()));
    BankRig::Load(kDtSystemFontBank);
    ASSERT_TRUE(IsLoadDataBank(kDtSystemFontBank));
    ASSERT_EQ(DataMgr_GetKind(kDtSystemFontBank, kDtSystemFontEntry), kDataArchive);
    new_SubTitleMgr(root_);
    ASSERT_NE(pSubTitleMgr, nullptr);
    CFont* font = pSubTitleMgr->systemFont;
    ASSERT_EQ(font->GetMaxLine(), int(DtSystemFontLines().size())) << "set up from bank 60 at construction";
    // The sprite screen is the window (1280 x 768): glyphs of trunc(40 x 1.25) = 50 pixels,
    // ASCII a half-width character advancing half the font's 48-pixel pitch.
    const int top = int(0.8f * float(height_)), glyph = 50, half = 24;
    // Line 2, "RELOAD!": seven half-width characters centred, from the window row of the
    // text's top.
    STMgr_QueueText(1, 2, 100.0f, 0.0f, -1);
    Frame();
    const Box one = Lit(0, int(height_));
    ASSERT_FALSE(one.Empty()) << "nothing drawn";
    EXPECT_NEAR((one.left + one.right) / 2, int(width_) / 2, glyph / 2);
    EXPECT_NEAR(one.right - one.left, 7 * half, half) << "the glyphs' blank columns aside";
    gl_.SavePng("subtitle_one_line");
    EXPECT_GE(one.top, top - 2);
    EXPECT_LT(one.bottom, top + glyph + 2) << "one line";
    // Line 3 has one line feed: half a line (25 pixels) lower, two rows of glyphs.
    STMgr_Clear();
    STMgr_QueueText(1, 3, 100.0f, 0.0f, -1);
    Frame();
    const Box two = Lit(0, int(height_));
    ASSERT_FALSE(two.Empty());
    EXPECT_NEAR(two.top - one.top, glyph / 2, 3);
    // Two rows a line pitch of trunc(36 x 1.25) = 45 pixels apart.
    EXPECT_NEAR((two.bottom - two.top) - (one.bottom - one.top), 45, 2) << "two rows";
    // Cleared: nothing.
    STMgr_Clear();
    Frame();
    EXPECT_TRUE(Lit(0, int(height_)).Empty());
}

TEST_F(StageDirectorDraw, TheFadeOverlayByKindAndProgress) {
    STAGE_WORLD_OR_SKIP();
    CEvtMgr* evt = static_cast<CEvtMgr*>(new_EvtMgr(root_));
    std::vector<int32_t> words;
    const auto Run = [&](int32_t op, int32_t frames, int count) {
        words = EventScriptBuilder().Op(op, {frames}).Op(EVENT_STOP).words;
        evt->mainContext.pc = words.data();
        for (int f = 0; f < count; ++f) {
            FillEnv(kEnvSprite, kBlue);
            Frame();
        }
    };
    struct Case {
        int32_t op;
        int count;      // frames run with a fade of 4 frames
        int r, g, b;    // the colour at the centre
    };
    // After one frame 3 of 4 are left: the fade-outs a quarter on, the fade-ins three quarters;
    // at the end the fade-outs cover the screen and the fade-ins are gone.
    const Case cases[] = {
        {EVENT_BLACKOUT, 1, 0, 0, 192}, {EVENT_WHITEOUT, 1, 63, 63, 255}, {EVENT_BLACKIN, 1, 0, 0, 64},
        {EVENT_WHITEIN, 1, 191, 191, 255}, {EVENT_BLACKOUT, 6, 0, 0, 0}, {EVENT_WHITEOUT, 6, 255, 255, 255},
        {EVENT_BLACKIN, 6, 0, 0, 255},  {EVENT_WHITEIN, 6, 0, 0, 255},
    };
    for (const Case& c : cases) {
        evt->overlayOn = 0;
        Run(c.op, 4, c.count);
        const uint32_t p = Pixel(int(width_) / 2, int(height_) / 2);
        EXPECT_NEAR(Channel(p, 16), c.r, 3) << c.op << " " << c.count;
        EXPECT_NEAR(Channel(p, 8), c.g, 3) << c.op << " " << c.count;
        EXPECT_NEAR(Channel(p, 0), c.b, 3) << c.op << " " << c.count;
        EXPECT_EQ(Pixel(1, 1), p) << "the whole screen";
        EXPECT_EQ(Pixel(int(width_) - 2, int(height_) - 2), p);
    }
    // With the interface screen moved by its burn-in offset the fade still reaches every edge.
    for (const float dx : {4.0f, -4.0f}) {
        ASSERT_EQ(EnvMgr_SetUIEnvOffset(dx, -dx), 1);
        evt->overlayOn = 0;
        Run(EVENT_BLACKOUT, 4, 6);
        for (const int x : {0, 3, int(width_) / 2, int(width_) - 4, int(width_) - 1})
            for (const int y : {0, 3, int(height_) - 4, int(height_) - 1})
                EXPECT_EQ(Pixel(x, y), 0u) << "moved by " << dx << ": at " << x << "," << y;
        ASSERT_EQ(EnvMgr_SetUIEnvOffset(0.0f, 0.0f), 1);
    }
    // A fade-in of length 0 as its record leaves it: covering until the next Main ends it.
    evt->mainContext.pc = nullptr;
    evt->overlayOn = 1;
    evt->overlayType = 1;
    evt->overlayTotal = evt->overlayLeft = 0.0f;
    evt->Draw();
    FillEnv(kEnvSprite, kBlue);
    Frame();
    EXPECT_EQ(evt->overlayOn, 0);
    EXPECT_EQ(Pixel(int(width_) / 2, int(height_) / 2), 0u) << "drawn black before the Main";
    FillEnv(kEnvSprite, kBlue);
    Frame();
    EXPECT_EQ(Pixel(int(width_) / 2, int(height_) / 2), 0x0000FFu);
}

TEST_F(StageDirectorDraw, ATelopIsDrawnUntilItsSceneCrossFades) {
    STAGE_WORLD_OR_SKIP();
    constexpr int kBank = 62;  // "credit": scene 0 a notice of 90 frames, crops 15, texture 16
    WriteBank(kBank, [](BankWriter* w) { DtSpriteContent(kBank, w); });
    new_TelopMgr(root_);
    ASSERT_NE(pTelopMgr, nullptr);
    STelopCreateParam p = {7, kBank, 15, 0, 16, 1};
    ASSERT_EQ(TelopMgr_CreateTelop(&p), 1);
    for (int f = 0; f < 10; ++f) Frame();
    EXPECT_FALSE(Lit(0, int(height_)).Empty()) << "the notice shows";
    TelopMgr_StartCrossFade();
    Frame();
    EXPECT_TRUE(Lit(0, int(height_)).Empty()) << "the old scene's telop stops drawing at once";
    TelopMgr_FinishCrossFade();
    Frame();
    EXPECT_EQ(pTelopMgr->slots[0], nullptr);
}

// Each stage's telops are drawn from its own bank at the same entries: the title and the warning
// show, and the second stage's title is its own (its second line's sea green, where the first
// stage's is red).
TEST_F(StageDirectorDraw, EachStagesTitleAndWarningShowFromItsOwnBank) {
    STAGE_WORLD_OR_SKIP();
    new_TelopMgr(root_);
    ASSERT_NE(pTelopMgr, nullptr);
    const struct {
        int bank, scene;
        bool green;
    } kCases[] = {
        {st01::kTelopBank, st01::kTelopTitleScene, false},
        {st01::kTelopBank, st01::kTelopWarningScene, false},
        {st02::kTelopBank, st01::kTelopTitleScene, true},
        {st02::kTelopBank, st01::kTelopWarningScene, false},
    };
    for (int bank : {st01::kTelopBank, st02::kTelopBank}) WriteBank(bank, [bank](BankWriter* w) { DtTelopContent(bank, w); });
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.bank * 100 + k.scene);
        STelopCreateParam p = {1, k.bank, st01::kTelopCropsEntry, k.scene, st01::kTelopTextureEntry, st01::kTelopBankWide};
        ASSERT_EQ(TelopMgr_CreateTelop(&p), 1);
        for (int f = 0; f < 60; ++f) Frame();
        EXPECT_FALSE(Lit(0, int(height_)).Empty()) << "the telop shows";
        int green = 0;
        for (int y = 0; y < int(height_); ++y)
            for (int x = 0; x < int(width_); ++x) {
                const uint32_t px = Pixel(x, y);
                green += Channel(px, 8) > Channel(px, 16) + 0x30;
            }
        EXPECT_EQ(green > 0, k.green) << green;
        TelopMgr_KillTelopAll();
        Frame();
    }
}

}  // namespace
