// An enemy effect set that a stage-1 script sets (EVENT_SETENEMYULFREXIA) through the event
// manager, on the data tree's banks: its virtual resources of the first stage's and the common
// categories all resolve, with no "No Texture" line.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/core/data_mgr.h"
#include "game/director/evt_mgr.h"
#include "game/director/evt_script.h"
#include "game/effects/avp_category_table.h"
#include "game/effects/avp_diamante.h"
#include "game/enemy/enemy_mgr.h"
#include "tests/game/effects/effect_world.h"
#include "tools/bankwriter/bank_rig.h"
#include "utility/ulfrex/ufk_datainst.h"

namespace {

constexpr int kSetBank = 150, kSet = 3;
// The first stage's categories (its common, scene and boss lists and its EXT lists) and the
// common ones.
const int kCategories[] = {10, 11, 12, 13, 19, 80, 91, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112};

class EnemySets : public EffectWorld {
protected:
    void SetUp() override {
        EffectWorld::SetUp();
        if (!ready_) return;
        evt_ = static_cast<CEvtMgr*>(new_EvtMgr(root_));
        new_EnemyMgr(root_);
    }
    CEvtMgr* evt_ = nullptr;
};

TEST_F(EnemySets, AStageOneSetResolvesEveryVirtualResourceFromTheTree) {
    STAGE_WORLD_OR_SKIP();
    // The banks the rows name come from the tree; the set's own bank is the test's. Each list
    // gives its first and its last row.
    std::set<int> banks = {kAvpNoTextureBank};
    std::vector<UbResource> named;
    for (const AvpCategoryRow& c : categoryTable) {
        bool wanted = false;
        for (int k : kCategories) wanted = wanted || k == c.category;
        if (!wanted) continue;
        for (int k = 0; k < kAvpKinds; ++k) {
            const AvpVirtualList& l = c.lists[k];
            if (l.count == 0) continue;
            for (int i : {0, l.count - 1}) {
                banks.insert(l.rows[i].bank);
                named.push_back(Virtual(c.category * 1000000 + k * 10000 + l.rows[i].number));
            }
        }
    }
    for (int bank : banks) {
        if (IsLoadDataBank(bank)) BankRig::Free(bank, 1);
        ASSERT_TRUE(CopyTreeBank(bank)) << bank;
    }
    EffectBank(kSetBank, UbBurstTrunks(2, 10.0f), named);
    EventScriptBuilder b;
    b.Op(EVENT_SETENEMYULFREXIA, {kSet, kSetBank, 0, 1}).Op(EVENT_STOP);
    std::vector<int32_t> words = b.words;
    Printed().clear();  // the world's own start-up said what it lacks
    evt_->mainContext.pc = words.data();
    evt_->Main();
    const CAvpDiamante* set = EnemyMgr_GetDiamante(kSet);
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->m_pDataInst->m_resourceNum, unsigned(named.size()));
    for (unsigned i = 0; i < set->m_pDataInst->m_resourceNum; ++i)
        EXPECT_NE(set->m_pDataInst->GetResourcePtr(i), nullptr) << named[i].virtualId;
    // The banks came in on demand, each once.
    for (int bank : banks) EXPECT_TRUE(IsLoadDataBank(bank)) << bank;
    EXPECT_EQ(PrintedCount("No Texture"), 0) << Printed();
    EXPECT_EQ(PrintedCount("[CAvpDiamante::Load]"), 0) << Printed();
}

}  // namespace
