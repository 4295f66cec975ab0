// The data sets' screen and lightning commands as the game plays them: the title's set (bank
// 180) through the effect-play manager with its scrolling band along the top of the screen and
// its flare's glare, and the arena set's bolt (bank 126) through the background manager, in
// front of the game camera (saved as PNGs).
#include <gtest/gtest.h>

#include <vector>

#include "game/camera/env_mgr.h"
#include "game/core/data_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/effects/ufr_play_mgr.h"
#include "game/stage/bg_mgr.h"
#include "tests/game/effects/effect_world.h"
#include "tools/bankwriter/bank_rig.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/ufr_play_part.h"
#include "utility/ulfrex/ufk_branch.h"
#include "utility/ulfrex/ufk_leaf.h"
#include "utility/ulfrex/ufk_mombase.h"
#include "utility/ulfrex/ufk_trunk.h"

namespace {

class ScreenSets : public EffectSetWorld {
protected:
    ScreenSets() : EffectSetWorld(13) {}
    static int Channel(uint32_t rgb, int shift) { return int(rgb >> shift & 0xFF); }
    // Pixels of rows [y0, y1) and columns [x0, x1) whose channel rose by more than 0x30.
    int Brighter(const std::vector<uint32_t>& before, int shift, int x0, int x1, int y0, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += Channel(Pixel(x, y), shift) > Channel(before[size_t(y * int(width_) + x)], shift) + 0x30;
        return n;
    }
};

TEST_F(ScreenSets, TheTitlesBandScrollsAlongTheTopAndItsFlareGlaresOverTheScreen) {
    STAGE_WORLD_OR_SKIP();
    ASSERT_TRUE(CopyTreeBank(kDtTitleEffectBank));
    BankRig::Load(kDtTitleEffectBank);
    ASSERT_TRUE(IsLoadDataBank(kDtTitleEffectBank));
    new_UfrPlayMgr(root_);
    Look(20.0f);
    CAvpDiamante set(0);
    ASSERT_EQ(set.Load(kDtTitleEffectBank, kDtUfrPlayNative, kDtUfrPlayResource), 1);
    SUfrPlayCreateParam r = {};
    r.id = 6;
    r.prepared = kUfrPlayFromHolder;
    r.holder = &set;
    r.env = kEnvGameScene;
    Frame();
    const std::vector<uint32_t> before = Picture();
    ASSERT_EQ(UfrPlyMgr_CreateUfrPlay(&r), 1);
    for (int f = 0; f < 60; ++f) Frame();
    gl_.SavePng("title_band_and_flare");
    const int w = int(width_), h = int(height_);
    // The band: 40 of the screen's 480 rows at the top, clear of the glow.
    const int band = h / 12;
    const int inBand = Brighter(before, 16, 0, w, 0, band);
    EXPECT_GT(inBand, w * band / 4) << "a warm band along the top";
    EXPECT_LT(Brighter(before, 16, 0, w, band + 20, 2 * band + 20), inBand / 8) << "a spark or two below it";
    std::vector<uint32_t> row;
    for (int x = 0; x < w; ++x) row.push_back(Pixel(x, band / 2));
    for (int f = 0; f < 20; ++f) Frame();
    int moved = 0;
    for (int x = 0; x < w; ++x) moved += Pixel(x, band / 2) != row[size_t(x)];
    EXPECT_GT(moved, w / 4) << "scrolled";
    // The glare lifts the whole screen evenly (sparks only add): the least lifted of a few
    // points far from the set's middle.
    int least = 255, at = 0;
    for (int k = 0; k < 6; ++k) {
        const int i = (h - 4 - k * h / 8) * w + 3 + k * w / 7;
        const int lift = Channel(Pixel(i % w, i / w), 8) - Channel(before[size_t(i)], 8);
        if (lift < least) least = lift, at = i;
    }
    EXPECT_GT(least, 10);
    EXPECT_NEAR(Channel(Pixel(at % w, at / w), 0) - Channel(before[size_t(at)], 0), least, 2) << "white";
    UfrPlyMgr_KillUfrPlayAll();
    Frame();
}

TEST_F(ScreenSets, TheArenasLightTrunkStrikesABoltDownToItsPlace) {
    STAGE_WORLD_OR_SKIP();
    Look(80.0f);
    ASSERT_EQ(BgMgr_SetUlfrexiaData(kDtArenaEffectBank, kDtArenaEffectNative, kDtArenaEffectResource), 1);
    Frame();
    const std::vector<uint32_t> before = Picture();
    KfVectorQXGL at = {0, -10, 0, 1};
    KfRotationWIN rot = {0, 0, 0, 0};
    ASSERT_EQ(BgMgr_AddBgUlfrexia(0, kDtArenaLightTrunk, &at, &rot), 1);
    for (int f = 0; f < 10; ++f) Frame();
    gl_.SavePng("arena_bolt");
    UfkTrunk* trunk = pBgMgr->m_trunk[0].trunk;
    ASSERT_NE(trunk, nullptr);
    _ufkLeaf* bolt = trunk->m_ppBranches[0]->m_ppLists[1];
    ASSERT_NE(bolt, nullptr);
    EXPECT_FALSE(bolt->m_pMoms->IsFailed());
    const int w = int(width_), h = int(height_);
    // Pale blue: up from the place (rows count from the top) about the middle column, none far
    // to the sides.
    const int strip = Brighter(before, 0, w / 2 - w / 8, w / 2 + w / 8, 0, h / 2);
    EXPECT_GT(strip, h / 4) << "the bolt above its place";
    EXPECT_EQ(Brighter(before, 0, 0, w / 8, 0, h), 0);
    for (int f = 0; f < 60; ++f) Frame();
    EXPECT_EQ(pBgMgr->m_trunk[0].trunk, nullptr);
    EXPECT_EQ(Brighter(before, 0, 0, w, 0, h), 0) << "gone with its trunk";
}

}  // namespace
