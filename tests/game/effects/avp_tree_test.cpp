// The data tree against the category table: every row names an entry the tree holds, of its
// list's kind, and the stand-in texture is there; a set naming a resource of every list
// resolves them all without a "No Texture" line.
#include <gtest/gtest.h>

#include <set>

#include "game/core/data_mgr.h"
#include "game/effects/avp_category_table.h"
#include "game/effects/avp_diamante.h"
#include "renderer/qb_model.h"
#include "renderer/qb_texture.h"
#include "tests/game/effects/effect_world.h"
#include "tools/bankwriter/bank_rig.h"
#include "utility/ulfrex/ufk_datainst.h"

namespace {

using AvpTree = EffectWorld;

// Copies the banks named by the category table's rows from the data tree, loads them and checks
// each row's entry against the container type that kTypeOfKind holds for its list kind. It then
// writes a set with one virtual resource from each non-empty list and loads it through
// CAvpDiamante, which has to resolve them all. The order matters: entries and virtual ids can be
// looked up only once their banks are loaded.
constexpr uint32_t kTypeOfKind[kAvpKinds] = {kQbTagModel, kQbTagTexture, kQbTagMotion, 0};

TEST_F(AvpTree, EveryRowNamesAnEntryOfItsKindAndASetResolvesThemAll) {
    STAGE_WORLD_OR_SKIP();
    std::set<int> banks = {kAvpNoTextureBank};
    for (const AvpCategoryRow& c : categoryTable)
        for (const AvpVirtualList& l : c.lists)
            for (int i = 0; i < l.count; ++i) banks.insert(l.rows[i].bank);
    for (int bank : banks) {
        // A bank that is already loaded is freed first, so that the load below reads the file
        // copied here.
        if (IsLoadDataBank(bank)) BankRig::Free(bank, 1);
        ASSERT_TRUE(CopyTreeBank(bank)) << bank;
        BankRig::Load(bank);
        ASSERT_TRUE(IsLoadDataBank(bank)) << bank;
    }
    const QbContainer* standIn = DataMgr_GetData(kAvpNoTextureBank, kAvpNoTextureEntry);
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->m_type, kQbTagTexture);
    std::vector<UbResource> named;
    for (const AvpCategoryRow& c : categoryTable)
        for (int k = 0; k < kAvpKinds; ++k) {
            const AvpVirtualList& l = c.lists[k];
            for (int i = 0; i < l.count; ++i) {
                const AvpVirtualListRow& r = l.rows[i];
                const QbContainer* e = DataMgr_GetData(r.bank, r.entry);
                ASSERT_NE(e, nullptr) << c.category << " kind " << k << " row " << i;
                EXPECT_EQ(e->m_type, kTypeOfKind[k]) << c.category << " kind " << k << " row " << i;
                EXPECT_FALSE(e->Failed()) << c.category << " kind " << k << " row " << i;
            }
            // The last row stands for its list. The id packs category, kind and row number in
            // decimal: category 12, kind 1, number 34 gives 12010034.
            if (l.count) named.push_back(Virtual(c.category * 1000000 + k * 10000 + l.rows[l.count - 1].number));
        }
    // One name for each list that has rows, so this count changes when a list gains its first row
    // or loses its last.
    ASSERT_EQ(named.size(), 172u);
    EffectBank(150, UbBurstTrunks(1, 10.0f), named);
    CAvpDiamante h(0);
    ASSERT_EQ(h.Load(150, 0, 1), 1);
    for (unsigned i = 0; i < h.m_pDataInst->m_resourceNum; ++i)
        EXPECT_NE(h.m_pDataInst->GetResourcePtr(i), nullptr) << named[i].virtualId;
    EXPECT_EQ(PrintedCount("No Texture"), 0);
}

}  // namespace
