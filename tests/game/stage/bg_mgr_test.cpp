// The background manager: background sets row by row and pass by pass, model slots with
// their reflection copies, the shared UV scroll, effect slots, sort groups, the cross-fade,
// clearing, and the models drawn into the game scene (pixels read back).
#include <gtest/gtest.h>

#include "game/camera/cam_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/core/data_mgr.h"
#include "renderer/qb_object3d.h"
#include "game/stage/bg_colli_mgr.h"
#include "game/stage/bg_mgr.h"
#include "renderer/qb_camera.h"
#include "tests/game/stage/stage_world.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_model_builder.h"

namespace {

// Totals over the model slots; `reflect` and `scroll` count slots that are also in use.
struct Slots {
    int used = 0, reflect = 0, scroll = 0;
};
// Walks the whole slot table. A free slot's `reflect` and `uvScroll` are ignored, so flags left
// behind by a former model do not count. `used` is summed as a number, so the total is right as
// long as it holds 0 or 1.
Slots Count() {
    Slots s;
    for (const CBgMgr::BgModelData& m : pBgMgr->m_model) {
        s.used += m.used;
        s.reflect += m.used && m.reflect;
        s.scroll += m.used && m.uvScroll;
    }
    return s;
}

using BgSets = StageWorld;

// The counts are absolute, so each pass has to start from an empty table; the clearing at the end
// of the loop provides that. Pass 0 gives 7 x 2 + 7 = 21 models and 1 floor set. Pass 2 adds the
// 24 parts twice, 21 + 48 = 69, with 7 + 24 = 31 reflections and 1 + 24 = 25 sets.
TEST_F(BgSets, EachPassMakesItsShareOfARow) {
    STAGE_WORLD_OR_SKIP();
    struct Case {
        int pass;
        Slots slots;
        size_t sets;
        int articles;
    };
    // Row 1: 7 models twice, 7 water tiles, 1 floor set, 24 parts standing as articles (pass 1)
    // or as models and sets (pass 2).
    const Case cases[] = {{0, {21, 7, 7}, 1, 0}, {1, {21, 7, 7}, 1, 24}, {2, {69, 31, 7}, 25, 0}};
    for (const Case& c : cases) {
        KfVectorQXGL base = {0, 0, -500, 1};
        ASSERT_EQ(pBgMgr->AddBgSet(1, &base, c.pass, 40, 0), 1);
        const Slots s = Count();
        EXPECT_EQ(s.used, c.slots.used) << c.pass;
        EXPECT_EQ(s.reflect, c.slots.reflect) << c.pass;
        EXPECT_EQ(s.scroll, c.slots.scroll) << c.pass;
        EXPECT_EQ(AddBgList.size(), c.sets) << c.pass;
        EXPECT_EQ(Articles(), c.articles) << c.pass;
        // The scroll speed is one value on the manager and not a field of the slot, so it is read
        // there.
        EXPECT_EQ(pBgMgr->m_uSpeed, 0.001f);
        // Pass 1 leaves the parts as articles. The first takes the id passed to AddBgSet (40), and
        // its z is the row's base z plus the offset of table entry 15, the row's first part.
        if (c.articles) {
            const CArticleBase* part = pArticleMgr->m_pArticle[0];
            EXPECT_EQ(part->m_id, 40);
            EXPECT_EQ(part->m_type, 9);
            EXPECT_EQ(part->m_pos.z, -500.0f + BgSetTableList[1].entries[15].offset[2]);
        }
        // The parts go first and a frame runs before the clear, so the zero counts below and the
        // next pass are not disturbed by articles of this one.
        ArticleMgr_KillArticleAll();
        Frame();
        EXPECT_EQ(BgMgr_SetBgClear(), 1);
        EXPECT_EQ(Count().used, 0);
        EXPECT_TRUE(AddBgList.empty());
        EXPECT_EQ(CBgColliMgr::Count(), 0u) << "the sets the rows made are gone";
    }
    // Each pair has one bad value beside a good one: rows 27 and -1 with a valid pass, then passes
    // 3 and -1 with a valid row. A lost check on either argument therefore shows by itself.
    for (auto rowPass : {std::make_pair(27, 0), std::make_pair(-1, 0), std::make_pair(1, 3), std::make_pair(1, -1)})
        EXPECT_EQ(pBgMgr->AddBgSet(rowPass.first, nullptr, rowPass.second, 0, 0), 0) << rowPass.first << rowPass.second;
    EXPECT_EQ(Count().used, 0);
}

TEST_F(BgSets, OnlySetsThatWereMadeEnterTheList) {
    STAGE_WORLD_OR_SKIP();
    // Every id of the first part's block taken: its entries of row 1 make no set.
    for (int k = 0; k < kBgMultiMax; ++k) ASSERT_NE(CBgColliMgr::CreateBgCollisionMulti(126, 29, nullptr, 0, nullptr), 0);
    // Counts the entries of row 1 that ask for the id block just used up. The assertion that there
    // is at least one keeps the test from passing without a single refused set.
    int blocked = 0;
    for (int i = 0; i < BgSetTableList[1].count; ++i)
        blocked += BgSetTableList[1].entries[i].type == 5 && BgSetTableList[1].entries[i].index == 29;
    ASSERT_GT(blocked, 0);
    pBgMgr->AddBgSet(1, nullptr, 2, 0, 0);
    // Pass 2 makes 25 sets when nothing is in the way, so the list must be short by exactly the
    // refused ones; a refused set must not leave a 0 in it either.
    EXPECT_EQ(AddBgList.size(), size_t(25 - blocked));
    for (int id : AddBgList) EXPECT_NE(id, 0);
    // The list is not a member of the manager and outlives it. A made-up id is left in it to show
    // that constructing the next manager empties it.
    AddBgList.push_back(12345);
    delete pBgMgr;
    new CBgMgr(root_);
    EXPECT_TRUE(AddBgList.empty()) << "a new manager starts a new list";
}

// Row 24 in pass 0 wants a game scene copy and a reflection of its model, but one slot is left.
// The copy that gets in has `reflect` 0, which means the game scene's copy must be added before
// the reflection.
TEST_F(BgSets, AFullTableKeepsTheGameSceneCopyAndDropsTheReflection) {
    STAGE_WORLD_OR_SKIP();
    for (int i = 0; i < kBgModelSlots - 1; ++i) ASSERT_EQ(BgMgr_AddBgModel(128, 0, nullptr, nullptr, 0, 0), 1);
    pBgMgr->AddBgSet(24, nullptr, 0, 0, 0);
    EXPECT_EQ(pBgMgr->m_model[kBgModelSlots - 1].used, 1);
    EXPECT_EQ(pBgMgr->m_model[kBgModelSlots - 1].reflect, 0);
    EXPECT_EQ(pBgMgr->m_model[kBgModelSlots - 1].bank, 160);
    EXPECT_EQ(BgMgr_AddBgModel(128, 0, nullptr, nullptr, 0, 0), 0);
}

using Background = StageWorld;

TEST_F(Background, ScrollSpeedsAndTheOffsetsWrap) {
    STAGE_WORLD_OR_SKIP();
    // Given a value other than zero beforehand, so that the reset by the zero v speed below can be
    // seen.
    pBgMgr->m_v = 0.25f;
    ASSERT_EQ(BgMgr_AddBgModel(126, 31, nullptr, nullptr, 0.5f, 0.0f), 1);
    EXPECT_EQ(pBgMgr->m_uSpeed, 0.5f);
    EXPECT_EQ(pBgMgr->m_vSpeed, 0.0f);
    EXPECT_EQ(pBgMgr->m_v, 0.0f) << "a zero speed resets its offset";
    // With both speeds zero the model does not count as scrolling, so the shared speeds stay as
    // the first model set them.
    ASSERT_EQ(BgMgr_AddBgModel(126, 31, nullptr, nullptr, 0, 0), 1);
    EXPECT_EQ(pBgMgr->m_uSpeed, 0.5f) << "a still model leaves the speeds";
    EXPECT_EQ(pBgMgr->m_model[1].uvScroll, 0);
    struct Case {
        float from, speed, to;
    };
    // The offset is kept within 0 to 1 by adding or taking away 1: 0.9995 + 0.001 = 1.0005 becomes
    // 0.0005, and 0.0005 - 0.001 = -0.0005 becomes 0.9995. The expected values are spelled out as
    // the same float operations so that they can be compared exactly.
    for (const Case& c : {Case{0.9995f, 0.001f, 0.9995f + 0.001f - 1.0f}, Case{0.0005f, -0.001f, 0.0005f - 0.001f + 1.0f},
                          Case{0.5f, 0.25f, 0.75f}}) {
        pBgMgr->m_u = c.from;
        pBgMgr->m_uSpeed = c.speed;
        pBgMgr->Main();
        EXPECT_EQ(pBgMgr->m_u, c.to) << c.from << " " << c.speed;
    }
    float u = 0, v = 0;
    // Read from the data manager's object and not from a slot: the offset sits on the model that
    // the slots share.
    DataMgr_GetObject3D(126, 31)->GetUvOffset(&u, &v);
    EXPECT_EQ(u, 0.75f) << "the shared model scrolls";
    // The groups are clamped and not cut to 16 bits: 70000 becomes 65535, where masking would give
    // 4464. The other group has a floor, so 5 becomes 128.
    EXPECT_EQ(pBgMgr->SetBgSortGroup(70000), 1);
    EXPECT_EQ(pBgMgr->m_sortGroup, 0xFFFFu);
    EXPECT_EQ(pBgMgr->SetBgUfrSortGroup(5), 1);
    EXPECT_EQ(pBgMgr->m_ufrSortGroup, 128u);
}

TEST_F(Background, EffectSlotsFillUpAndClearByIdOrAll) {
    STAGE_WORLD_OR_SKIP();
    KfVectorQXGL at = {1, 2, 3, 1};
    KfRotationWIN rot = {0, 0, 0, 0};
    EXPECT_EQ(BgMgr_AddBgUlfrexia(1, 0, &at, &rot), 0) << "no data loaded";
    EXPECT_EQ(BgMgr_SetUlfrexiaData(207, 0, 1), 0) << "bank not loaded";
    ASSERT_EQ(BgMgr_SetUlfrexiaData(kDtArenaEffectBank, kDtArenaEffectNative, kDtArenaEffectResource), 1);
    // The ids alternate between 0 and 1, so the 32 slots hold 16 of each, and clearing id 1 must
    // leave 16 playing.
    for (int i = 0; i < kBgTrunkSlots; ++i) ASSERT_EQ(BgMgr_AddBgUlfrexia(i % 2, i % kDtArenaEffectTrunks, &at, &rot), 1) << i;
    EXPECT_EQ(BgMgr_AddBgUlfrexia(1, 0, &at, &rot), 0) << "all 32 playing";
    // Element 12 of the matrix is the x translation, here the 1 of `at`.
    EXPECT_EQ(pBgMgr->m_trunk[0].matrix[12], 1.0f);
    EXPECT_EQ(BgMgr_ClearBgUlfrexia(1), 1);
    int live = 0;
    for (const CBgMgr::BgTrunkData& t : pBgMgr->m_trunk) live += t.trunk != nullptr;
    EXPECT_EQ(live, 16);
    Frame();
    EXPECT_EQ(BgMgr_ClearBgUlfrexia(-1), 1);
    for (const CBgMgr::BgTrunkData& t : pBgMgr->m_trunk) EXPECT_EQ(t.trunk, nullptr);
    // Played to their end, trunks free their slots.
    BgMgr_AddBgUlfrexia(3, 0, &at, &rot);
    // The frame limit makes an effect that never ends fail the check below instead of hanging the
    // test.
    for (int f = 0; f < 40 && pBgMgr->m_trunk[0].trunk; ++f) Frame();
    EXPECT_EQ(pBgMgr->m_trunk[0].trunk, nullptr);
}

// A red square of background model in front of the game camera.
class BackgroundPicture : public StageWorld {
protected:
    void SetUp() override {
        StageWorld::SetUp();
        if (!ready_) return;
        const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
        WriteBank(207, [&](BankWriter* w) { w->Add(0, "QMDL", QxModelFile(QxFxCube(2.0f, red))); });
        // The camera looks at the origin from 20 units along +z, so a model added without a
        // position fills the middle of the picture and one at negative x appears to the left.
        QbCamera* camera = CamMgr_GetCameraPtr(5);
        camera->SetPosition(0.0f, 0.0f, 20.0f);
        camera->SetTarget(0.0f, 0.0f, 0.0f);
        camera->SetUpVector(0.0f, 1.0f, 0.0f);
    }
    // The pixel is 0xRRGGBB without alpha, so shifting it right by 16 leaves the red part.
    uint32_t Centre() const { return Pixel(int(width_) / 2, int(height_) / 2); }
};

TEST_F(BackgroundPicture, OnlyModelsOfTheNewSceneDrawAfterACrossFadeStarts) {
    STAGE_WORLD_OR_SKIP();
    Frame();
    EXPECT_LT(Centre() >> 16, 0x40u) << "nothing drawn yet";
    KfVectorQXGL left = {-8, 0, 0, 1};
    ASSERT_EQ(BgMgr_AddBgModel(207, 0, nullptr, nullptr, 0, 0), 1);
    Frame();
    EXPECT_EQ(Centre(), 0xFF0000u);
    // Starting the fade hides the model but does not free it: slot 0 stays taken until the fade is
    // finished, so the model added next goes into slot 1.
    EXPECT_EQ(BgMgr_StartCrossFade(), 1);
    BgMgr_AddBgModel(207, 0, &left, nullptr, 0, 0);
    Frame();
    EXPECT_LT(Centre() >> 16, 0x40u) << "the old model is no longer drawn";
    int red = 0, rightOfCentre = 0;
    // Scans the middle row, counting the pure red pixels and those of them right of the centre.
    // Some red with none on the right means that the new model alone was drawn.
    for (int x = 0; x < int(width_); ++x)
        if (Pixel(x, int(height_) / 2) == 0xFF0000u) ++red, rightOfCentre += x > int(width_) / 2;
    EXPECT_GT(red, 0) << "the new model, on the left";
    EXPECT_EQ(rightOfCentre, 0);
    EXPECT_EQ(BgMgr_FinishCrossFade(), 1);
    EXPECT_EQ(pBgMgr->m_model[0].used, 0);
    EXPECT_EQ(pBgMgr->m_model[1].used, 1);
    EXPECT_EQ(pBgMgr->m_model[1].old, 0);
}

// A plain test without the stage fixture, so no manager exists. The facade functions must then
// return 0 without touching the null pointer; the last one returns nothing and just has to come
// back.
TEST(BackgroundAbsent, TheFacadeDoesNothing) {
    ASSERT_EQ(pBgMgr, nullptr);
    EXPECT_EQ(BgMgr_AddBgModel(1, 1, nullptr, nullptr, 0, 0), 0);
    EXPECT_EQ(BgMgr_AddBgUlfrexia(1, 1, nullptr, nullptr), 0);
    EXPECT_EQ(BgMgr_ClearBgUlfrexia(-1), 0);
    EXPECT_EQ(BgMgr_SetUlfrexiaData(1, 1, 1), 0);
    EXPECT_EQ(BgMgr_SetBgSortGroup(1), 0);
    EXPECT_EQ(BgMgr_StartCrossFade(), 0);
    EXPECT_EQ(BgMgr_FinishCrossFade(), 0);
    EXPECT_EQ(BgMgr_SetBgClear(), 0);
    BgMgr_SetBgTextureLODBiasParam(0.0f);
}

}  // namespace
