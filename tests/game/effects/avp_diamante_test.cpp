// The effect data holder on writer-made banks: virtual resources resolved through the category
// table (a bank loaded on demand, shared slots, the texture fallback and what stays unresolved),
// refused entries with their one line, trunks made at load, and memory after loads and releases.
#include <gtest/gtest.h>

#include <set>

#include "arena/zv_arena.h"
#include "game/core/data_container.h"
#include "game/core/data_mgr.h"
#include "game/effects/avp_category_table.h"
#include "game/effects/avp_diamante.h"
#include "renderer/qb_model.h"
#include "renderer/qb_texture.h"
#include "scene/kernel/ryk_base.h"
#include "scene/kernel/ryk_heap.h"
#include "scene/qx/ryk_qx_essence.h"
#include "scene/qx/ryk_qx_texture.h"
#include "tests/game/effects/effect_world.h"
#include "tools/bankwriter/bank_writer.h"
#include "utility/ulfrex/ufk_datainst.h"

namespace {

constexpr int kSetBank = 150;  // the effect data under test
constexpr int kHQBank = 245, kZpBank = 211, kZpBank2 = 213;

const std::string kNoTexture = "[CAvpDiamante::SolveVirtualResource] No Texture ";

class Holder : public EffectWorld {
protected:
    // Bank 60 with the stand-in texture at entry 72.
    void FallbackBank() {
        WriteBank(kAvpNoTextureBank, [](BankWriter* w) {
            PadTo(w, kAvpNoTextureEntry);
            Texture(w);
        });
    }
    // The HQ bank as its two lists name it: models 0 to 2 at entries 4 to 6, a texture where
    // model 3 should be (entry 7), texture 3 at entry 19 and nothing from entry 20 (texture 4).
    void HQBank() {
        WriteOnly(kHQBank, [](BankWriter* w) {
            PadTo(w, 4);
            for (int i = 0; i < 3; ++i) Model(w);
            Texture(w);
            PadTo(w, 19);
            Texture(w);
        });
    }
    static QbContainer* At(int bank, int entry) { return DataMgr_GetData(bank, entry); }
};

TEST(CategoryTable, HoldsThePartsCategoriesRowsAndTellingRows) {
    int rows = 0;
    std::set<int> categories;
    for (const AvpCategoryRow& c : categoryTable) {
        categories.insert(c.category);
        EXPECT_EQ(c.lists[kAvpKindCameraMotion].rows, nullptr) << c.category;
        for (const AvpVirtualList& l : c.lists) rows += l.count;
    }
    EXPECT_EQ(categories.size(), size_t(kAvpCategories));
    EXPECT_EQ(rows, 1323);
    struct Case {
        int id, bank, entry;
    };
    const Case kCases[] = {
        {70000000, 245, 4},  {70000001, 245, 5},  {70000002, 245, 6},  {70010000, 245, 16}, {70010001, 245, 17},
        {80000000, 60, 22},  {80000001, 60, 40},  {80000002, 60, 40},  {90020000, 211, 14}, {90020100, 213, 31},
        {27000000, 258, 0},  {27000002, 258, 1},  {117000000, 153, 48},
    };
    for (const Case& c : kCases) {
        const AvpVirtualListRow* r = AvpFindVirtualResource(c.id);
        ASSERT_NE(r, nullptr) << c.id;
        EXPECT_EQ(r->bank, c.bank) << c.id;
        EXPECT_EQ(r->entry, c.entry) << c.id;
    }
    EXPECT_EQ(AvpFindVirtualResource(117000001)->bank, 11);
    // Not in the tables: a camera motion, a number past a list, numbers between, a category,
    // a kind beyond the four and a negative id.
    for (int id : {70030003, 70000023, 90020001, 27000001, 71000000, 70050000, -1})
        EXPECT_EQ(AvpFindVirtualResource(id), nullptr) << id;
}

TEST_F(Holder, VirtualResourcesBindTheEntriesTheirRowsName) {
    STAGE_WORLD_OR_SKIP();
    FallbackBank();
    HQBank();
    WriteBank(kZpBank, [](BankWriter* w) {
        PadTo(w, 14);
        Motion(w);
    });
    const int kIds[] = {
        70010003,  // 0: texture 3 of the HQ bank, loaded on demand
        70030003,  // 1: a camera motion: no category has them
        70000001,  // 2, 3: one model for both entries
        70000001,
        70000003,  // 4: a texture where the model row points
        90020000,  // 5: a motion
        90020100,  // 6: its bank has no file
        70010004,  // 7: a texture entry the bank lacks: the stand-in
        12345678,  // 8: kind 34
    };
    std::vector<UbResource> res;
    for (int id : kIds) res.push_back(Virtual(id));
    EffectBank(kSetBank, UbBurstTrunks(1, 10.0f), res);
    ASSERT_FALSE(IsLoadDataBank(kHQBank));

    CAvpDiamante h(0);
    ASSERT_EQ(h.Load(kSetBank, 0, 1), 1);
    EXPECT_TRUE(IsLoadDataBank(kHQBank));
    UfkDataInst* d = h.m_pDataInst;
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->m_resourceNum, 9u);

    auto* tex = dynamic_cast<RykEssenceTextureDDS*>(d->GetResourcePtr(0));
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->m_pTexList, static_cast<QbTexture*>(At(kHQBank, 19))->GetTextureList());
    EXPECT_EQ(tex->m_type, kRykTypeTexture);
    EXPECT_EQ(tex->m_width, 64u);
    EXPECT_EQ(tex->m_height, 64u);
    EXPECT_EQ(d->GetResourcePtr(1), nullptr);
    auto* model = dynamic_cast<RykEssenceModel*>(d->GetResourcePtr(2));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->m_pObject, static_cast<QbModel*>(At(kHQBank, 5))->GetQxObject());
    EXPECT_EQ(d->GetResourcePtr(3), model);
    EXPECT_EQ(d->GetResourcePtr(4), nullptr);
    auto* motion = dynamic_cast<RykEssenceMotion*>(d->GetResourcePtr(5));
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(motion->m_pMotion, static_cast<QbMotion*>(At(kZpBank, 14))->GetQxMotion());
    EXPECT_EQ(d->GetResourcePtr(6), nullptr);
    EXPECT_FALSE(IsLoadDataBank(kZpBank2));
    auto* fallback = dynamic_cast<RykEssenceTextureDDS*>(d->GetResourcePtr(7));
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->m_pTexList,
              static_cast<QbTexture*>(At(kAvpNoTextureBank, kAvpNoTextureEntry))->GetTextureList());
    EXPECT_EQ(d->GetResourcePtr(8), nullptr);
    EXPECT_EQ(PrintedCount("!\n!\n[CAvpDiamante::SolveVirtualResource] No Texture (bank:245)(data:20)"
                           "(resourceID:70010004)!\n!\n!"),
              1)
        << Printed();
    EXPECT_EQ(PrintedCount(kNoTexture), 1);

    // One slot per essence, in the order met, each with its kind's tag.
    const uint32_t kTags[] = {ZvTag("QVTL"), ZvTag("QVOB"), ZvTag("QVMO"), ZvTag("QVTL")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(h.m_pResource[i], nullptr) << i;
        EXPECT_EQ(h.m_resourceTag[i], kTags[i]) << i;
    }
    EXPECT_EQ(h.m_pResource[4], nullptr);

    // The release leaves the bank's data to the bank.
    h.Release();
    for (RykEssenceBase* e : h.m_pResource) EXPECT_EQ(e, nullptr);
    EXPECT_EQ(h.m_pDataInst, nullptr);
    EXPECT_EQ(h.m_loaded, 0);
    EXPECT_NE(static_cast<QbModel*>(At(kHQBank, 5))->GetQxObject(), nullptr);
    EXPECT_NE(static_cast<QbTexture*>(At(kHQBank, 19))->GetTextureList(), nullptr);
}

TEST_F(Holder, AMissingTextureWithoutItsStandInStaysUnresolved) {
    STAGE_WORLD_OR_SKIP();
    HQBank();  // and no bank 60
    EffectBank(kSetBank, UbBurstTrunks(1, 10.0f), {Virtual(70010004), Virtual(70010003)});
    CAvpDiamante h(0);
    ASSERT_EQ(h.Load(kSetBank, 0, 1), 1);
    EXPECT_EQ(h.m_pDataInst->GetResourcePtr(0), nullptr);
    EXPECT_NE(h.m_pDataInst->GetResourcePtr(1), nullptr);
    EXPECT_EQ(PrintedCount(kNoTexture), 1);
}

TEST_F(Holder, RefusedEntriesLeaveItUnloadedWithOneLine) {
    STAGE_WORLD_OR_SKIP();
    const UbChunk native = WriteUbda(UbBurstTrunks(2, 10.0f));
    WriteBank(kSetBank, [&](BankWriter* w) {
        w->AddChunk(0, native.bytes);
        w->AddChunk(0, WriteUbrs({}).bytes);
        Model(w);                       // 2
        w->AddChunk(0, native.bytes);  // 3: cut short below
    });
    // An entry cut short: a container over half of the chunk in place of entry 3's.
    DATABANK_ENTRY& cut = g_pDataMgr->m_bank[kSetBank].entries[3];
    QbContainer* whole = cut.object;
    CDataContainer* half = new CDataContainer(native.bytes.data(), uint32_t(native.bytes.size() / 2));
    cut.object = half;
    struct Case {
        int native, resource;
        const char* line;
    };
    const Case kCases[] = {
        {9, 1, "(bank:150)(data:9) is missing"},
        {0, 9, "(bank:150)(data:9) is missing"},
        {2, 1, "(bank:150)(data:2) is not a whole data chunk"},
        {3, 1, "(bank:150)(data:3) is not a whole data chunk"},
        {0, 3, "(bank:150)(data:3) is not a whole data chunk"},
    };
    CAvpDiamante h(1);
    for (const Case& c : kCases) {
        Printed().clear();
        EXPECT_EQ(h.Load(kSetBank, c.native, c.resource), 0) << c.line;
        EXPECT_EQ(PrintedCount("[CAvpDiamante::Load] effect data "), 1) << Printed();
        EXPECT_EQ(PrintedCount(c.line), 1) << Printed();
        EXPECT_EQ(h.m_loaded, 0);
        EXPECT_EQ(h.m_pDataInst, nullptr);
        EXPECT_EQ(h.m_pNativeCopy, nullptr);
        EXPECT_EQ(h.m_pResourceCopy, nullptr);
        EXPECT_EQ(h.m_ppTrunks, nullptr);
    }
    // The holder loads again afterwards.
    EXPECT_EQ(h.Load(kSetBank, 0, 1), 1);
    EXPECT_EQ(h.m_trunkNum, 2u);
    cut.object = whole;
    half->Destroy();
}

TEST_F(Holder, TrunksComeOnlyWithTheCreateTrunksFlag) {
    STAGE_WORLD_OR_SKIP();
    EffectBank(kSetBank, UbBurstTrunks(3, 10.0f), {});
    CAvpDiamante plays(1), shared(0);
    ASSERT_EQ(plays.Load(kSetBank, 0, 1), 1);
    ASSERT_EQ(shared.Load(kSetBank, 0, 1), 1);
    ASSERT_EQ(plays.m_trunkNum, 3u);
    for (unsigned i = 0; i < 3; ++i) {
        ASSERT_NE(plays.m_ppTrunks[i], nullptr);
        EXPECT_EQ(plays.m_ppTrunks[i]->m_trunkNumber, i);
        EXPECT_FALSE(plays.m_ppTrunks[i]->IsEnd());
    }
    EXPECT_EQ(shared.m_ppTrunks, nullptr);
    EXPECT_EQ(shared.m_trunkNum, 0u);
    EXPECT_EQ(shared.m_loaded, 1);
    EXPECT_EQ(shared.m_loopCount, 0);
}

TEST_F(Holder, LoadsAndReleasesLeaveTheArenaAndKernelHeapFlat) {
    STAGE_WORLD_OR_SKIP();
    FallbackBank();
    HQBank();
    EffectBank(kSetBank, UbBurstTrunks(4, 10.0f),
               {Virtual(70010003), Virtual(70000000), Virtual(70000000), Virtual(70010004)});
    CAvpDiamante h(1);
    // The first load brings the HQ bank in; what follows must give back all it takes.
    ASSERT_EQ(h.Load(kSetBank, 0, 1), 1);
    h.Release();
    const auto Measure = [](ZvArenaStats* arena, RykHeapStatus* kernel) {
        ZvArenaGetStats(arena);
        RykBase::_pHeap->GetStatus(kernel, 0);
    };
    ZvArenaStats a0, a1;
    RykHeapStatus k0, k1;
    Measure(&a0, &k0);
    ASSERT_EQ(h.Load(kSetBank, 0, 1), 1);
    ASSERT_EQ(h.Load(kSetBank, 0, 1), 1);
    EXPECT_NE(h.m_pResource[2], nullptr);
    h.Release();
    Measure(&a1, &k1);
    EXPECT_EQ(a1.liveBlocks, a0.liveBlocks);
    EXPECT_EQ(a1.used, a0.used);
    EXPECT_EQ(k1.useCount, k0.useCount);
    EXPECT_EQ(k1.useSize, k0.useSize);
    EXPECT_NE(static_cast<QbModel*>(At(kHQBank, 4))->GetQxObject(), nullptr);
}

}  // namespace
