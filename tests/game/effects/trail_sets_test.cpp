// The arena set's trails (bank 126) as the background manager plays them in front of the game
// camera: a point circling the effect's place leaves a belt, a tail, sparks and lines, seen on
// both sides of the picture (saved as a PNG), and all of them end with the trunk.
#include <gtest/gtest.h>

#include <vector>

#include "game/effects/avp_diamante.h"
#include "game/stage/bg_mgr.h"
#include "tests/game/effects/effect_world.h"
#include "tools/datatree/datatree.h"
#include "utility/ulfrex/momentum/ufm_billboard_tail.h"
#include "utility/ulfrex/momentum/ufm_blur_belt.h"
#include "utility/ulfrex/momentum/ufm_line_ex.h"
#include "utility/ulfrex/momentum/ufm_sparkling_tail.h"
#include "utility/ulfrex/ufk_branch.h"
#include "utility/ulfrex/ufk_leaf.h"
#include "utility/ulfrex/ufk_trunk.h"

namespace {

class TrailSets : public EffectSetWorld {
protected:
    TrailSets() : EffectSetWorld(5) {}
    // Gold light shows in the green, the arena's grey little.
    std::vector<int> Greens() const { return ChannelPicture(8); }
    // Pixels brighter than before in the left and the right half of the picture.
    std::pair<int, int> Lit(const std::vector<int>& before) const {
        const std::vector<int> now = Greens();
        const int w = int(width_);
        int left = 0, right = 0;
        for (size_t i = 0; i < now.size(); ++i) {
            if (now[i] <= before[i] + 0x30) continue;
            const int x = int(i) % w;
            left += x < w / 2;
            right += x >= w / 2;
        }
        return {left, right};
    }
};

TEST_F(TrailSets, ACirclingPointLeavesItsTrailsAcrossThePicture) {
    STAGE_WORLD_OR_SKIP();
    Look(40.0f);
    ASSERT_EQ(BgMgr_SetUlfrexiaData(kDtArenaEffectBank, kDtArenaEffectNative, kDtArenaEffectResource), 1);
    Frame();
    const std::vector<int> before = Greens();
    KfVectorQXGL at = {0, 0, 0, 1};
    KfRotationWIN rot = {0, 0, 0, 0};
    ASSERT_EQ(BgMgr_AddBgUlfrexia(0, kDtArenaTrailTrunk, &at, &rot), 1);
    std::pair<int, int> lit = {0, 0};
    for (int f = 0; f < 45; ++f) {
        Frame();
        if (f == 14) lit = Lit(before);  // a quarter turn from the right: the trails on the right
    }
    gl_.SavePng("arena_trails");
    UfkTrunk* trunk = pBgMgr->m_trunk[0].trunk;
    ASSERT_NE(trunk, nullptr);
    ASSERT_EQ(trunk->m_branchNum, 2u);
    _ufkLeaf* trails = trunk->m_ppBranches[1] ? trunk->m_ppBranches[1]->m_ppLists[0] : nullptr;
    _ufkLeaf* lines = trunk->m_ppBranches[1] ? trunk->m_ppBranches[1]->m_ppLists[1] : nullptr;
    ASSERT_NE(trails, nullptr);
    ASSERT_NE(lines, nullptr);
    _ufkMomBase* m = trails->m_pMoms;
    ASSERT_NE(m, nullptr);
    const auto* belt = dynamic_cast<_ufmBlurBelt*>(m);
    const auto* tail = dynamic_cast<_ufmBillboardTail*>(m->m_pNext);
    const auto* sparks = m->m_pNext ? dynamic_cast<_ufmSparklingTail*>(m->m_pNext->m_pNext) : nullptr;
    const auto* thrown = dynamic_cast<_ufmLineEx*>(lines->m_pMoms);
    ASSERT_TRUE(belt && tail && sparks && thrown);
    EXPECT_FALSE(belt->IsFailed());
    EXPECT_TRUE(belt->Shown());
    EXPECT_FALSE(tail->IsFailed());
    EXPECT_TRUE(tail->Shown());
    EXPECT_GT(sparks->m_created, 20);
    EXPECT_FALSE(thrown->IsFailed());
    EXPECT_GT(thrown->m_liveCount, 0);
    // Three quarters of a turn on, they have crossed to the left.
    const std::pair<int, int> later = Lit(before);
    EXPECT_GT(lit.second, 300) << "the right of the circle";
    EXPECT_LT(lit.first, lit.second / 4);
    EXPECT_GT(later.first, 300) << "the left of the circle";
    EXPECT_LT(later.second, later.first);
    // When the trunk's two seconds are over, the trails are gone with it.
    for (int f = 0; f < 90; ++f) Frame();
    EXPECT_EQ(pBgMgr->m_trunk[0].trunk, nullptr);
    const std::pair<int, int> after = Lit(before);
    EXPECT_EQ(after.first + after.second, 0);
}

}  // namespace
