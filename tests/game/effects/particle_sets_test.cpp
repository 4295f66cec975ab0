// The data sets' particle emitters as the game plays them: the arena set's bursts (bank 126)
// started by the background manager and the title's set (bank 180) by the effect-play manager,
// in front of the game camera; their sparks reach the screen beyond what the sets' quads cover
// (saved as PNGs).
#include <gtest/gtest.h>

#include <cmath>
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
#include "utility/ulfrex/momentum/ufm_particle.h"
#include "utility/ulfrex/ufk_branch.h"
#include "utility/ulfrex/ufk_leaf.h"
#include "utility/ulfrex/ufk_trunk.h"

namespace {

class ParticleSets : public EffectSetWorld {
protected:
    ParticleSets() : EffectSetWorld(11) {}
    std::vector<int> Reds() const { return ChannelPicture(16); }
    // Pixels outside the middle `inner` of the picture that have become redder than `before`.
    int Reddened(const std::vector<int>& before, float inner) const {
        const std::vector<int> now = Reds();
        const int w = int(width_), h = int(height_);
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float fx = std::fabs(2.0f * float(x) / float(w) - 1.0f);
                const float fy = std::fabs(2.0f * float(y) / float(h) - 1.0f);
                if (fx >= inner || fy >= inner) n += now[size_t(y * w + x)] > before[size_t(y * w + x)] + 0x30;
            }
        return n;
    }
};

TEST_F(ParticleSets, TheArenaBurstsThrowSparksFromAllThreeEmitters) {
    STAGE_WORLD_OR_SKIP();
    Look(60.0f);
    ASSERT_EQ(BgMgr_SetUlfrexiaData(kDtArenaEffectBank, kDtArenaEffectNative, kDtArenaEffectResource), 1);
    Frame();
    const std::vector<int> before = Reds();
    KfVectorQXGL at = {0, 0, 0, 1};
    KfRotationWIN rot = {0, 0, 0, 0};
    ASSERT_EQ(BgMgr_AddBgUlfrexia(0, 0, &at, &rot), 1);
    for (int f = 0; f < 12; ++f) Frame();
    gl_.SavePng("arena_sparks");
    UfkTrunk* trunk = pBgMgr->m_trunk[0].trunk;
    ASSERT_NE(trunk, nullptr);
    ASSERT_GE(trunk->m_branchNum, 3u);
    int emitters = 0;
    for (unsigned b = 1; b < 3; ++b) {
        _ufkLeaf* leaf = trunk->m_ppBranches[b] ? trunk->m_ppBranches[b]->m_ppLists[0] : nullptr;
        ASSERT_NE(leaf, nullptr) << b;
        for (_ufkMomBase* m = leaf->m_pMoms; m; m = m->m_pNext, ++emitters) {
            EXPECT_FALSE(m->IsFailed()) << m->m_pRecord->kind;
            EXPECT_GT(static_cast<_ufmParticleCommand*>(m)->m_created, 0) << m->m_pRecord->kind;
        }
    }
    EXPECT_EQ(emitters, 3);
    EXPECT_GT(Reddened(before, 0.0f), 200) << "orange sparks on the screen";
    // Half a second on, the burst is over and its sparks are gone.
    for (int f = 0; f < 30; ++f) Frame();
    EXPECT_EQ(pBgMgr->m_trunk[0].trunk, nullptr);
    EXPECT_EQ(Reddened(before, 0.0f), 0);
}

TEST_F(ParticleSets, TheTitleSetsSparksFlyBeyondItsGlow) {
    STAGE_WORLD_OR_SKIP();
    ASSERT_TRUE(CopyTreeBank(kDtTitleEffectBank));
    BankRig::Load(kDtTitleEffectBank);
    ASSERT_TRUE(IsLoadDataBank(kDtTitleEffectBank));
    new_UfrPlayMgr(root_);
    Look(20.0f);
    CAvpDiamante set(0);
    ASSERT_EQ(set.Load(kDtTitleEffectBank, kDtUfrPlayNative, kDtUfrPlayResource), 1);
    SUfrPlayCreateParam r = {};
    r.id = 5;
    r.prepared = kUfrPlayFromHolder;
    r.holder = &set;
    r.env = kEnvGameScene;
    ASSERT_EQ(UfrPlyMgr_CreateUfrPlay(&r), 1);
    const std::vector<int> before = Reds();
    for (int f = 0; f < 60; ++f) Frame();
    gl_.SavePng("title_sparks");
    // The glow's disc reaches 5 units, six tenths of the view's half-height at 20 units.
    EXPECT_GT(Reddened(before, 0.7f), 100) << "gold sparks beyond the glow";
    UfrPlyMgr_KillUfrPlayAll();
    Frame();
}

}  // namespace
