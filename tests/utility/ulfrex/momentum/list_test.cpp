// The entry lists of command blocks as the writer lays them out and the commands check them.
#include "utility/ulfrex/momentum/ufm_list.h"

#include "tests/utility/ulfrex/ulfrex_fixture.h"
#include "utility/ulfrex/ufk_datainst.h"

namespace {

struct Pair {
    float a, b;
};

// Laid over the written parameters by a cast, so the fields must keep the order and sizes in which
// the tests write them: a 32-bit word, then the 32-bit link to the list.
struct Block {
    uint32_t word;
    ZvPtr32<const _ufmEntryList<Pair>> list;
};

class UfmEntryLists : public UlfrexTest {
protected:
    // The parameter block of the only command of a chunk written around it.
    const Block* Written(const UbBlock& params) {
        UbMomData mom;
        mom.params = params;
        UbMomList l;
        l.moms = {mom};
        UbLeafControl c;
        c.lists = {l};
        UbBranchData b;
        b.leaves = {c};
        UbTrunkData t;
        t.branches = {b};
        // The previous data goes first, which ends the life of every Block and list obtained from
        // an earlier call. Tests finish with one block before they write the next.
        delete m_data;
        m_data = new UfkDataInst(Load(WriteUbda({t})));
        // The selection goes from the outside in, trunk to command, and stops at the first level
        // that fails.
        if (!m_data->SetCurrentTrunkData(0) || !m_data->SetCurrentBranchData(0) || !m_data->SetCurrentLeafData(0) ||
            !m_data->SetCurrentMomData(-1, 0))
            return nullptr;
        return reinterpret_cast<const Block*>(m_data->GetCurrentMomData()->param.get());
    }
    void TearDown() override {
        delete m_data;
        UlfrexTest::TearDown();
    }
    UfkDataInst* m_data = nullptr;
};

TEST_F(UfmEntryLists, ListsAreReadInPlaceAfterTheirCheck) {
    const Block* b = Written(UbBlock().U32(7).Link(
        UbEntryList({UbBlock().F32s({1.0f, 2.0f}), UbBlock().F32s({3.0f, 4.0f}), UbBlock().F32s({5.0f, 6.0f})})));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->word, 7u);
    const _ufmEntryList<Pair>* list = UfmCheckList(m_data->Span(), b->list);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->num, 3u);
    EXPECT_EQ((*list)[0].a, 1.0f);
    EXPECT_EQ((*list)[2].b, 6.0f);

    const Block* empty = Written(UbBlock().U32(0).Link(UbEntryList({})));
    ASSERT_NE(empty, nullptr);
    const _ufmEntryList<Pair>* none = UfmCheckList(m_data->Span(), empty->list);
    // An empty list is valid and gives a pointer with a count of 0; null is kept for lists that
    // are refused.
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->num, 0u);
}

TEST_F(UfmEntryLists, ListsReachingOutsideTheDataAreRefused) {
    // An entry without values, a list word of 0, and a count larger than the array.
    const Block* hole = Written(UbBlock().U32(0).Link(UbEntryList({UbBlock().F32s({1, 2}), UbBlock()})));
    // The list counts two entries but the second adds no bytes, so reading it as a Pair would run
    // outside the data.
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(UfmCheckList(m_data->Span(), hole->list), nullptr);
    const Block* null = Written(UbBlock().U32(0).Null());
    ASSERT_NE(null, nullptr);
    EXPECT_EQ(UfmCheckList(m_data->Span(), null->list), nullptr);

    const Block* counted = Written(UbBlock().U32(0).Link(UbEntryList({UbBlock().F32s({1, 2})})));
    ASSERT_NE(counted, nullptr);
    auto* list = const_cast<_ufmEntryList<Pair>*>(counted->list.get());
    // The count is changed in the loaded data itself. At 4 or 8 bytes an entry, 0x40000000 entries
    // come to 2^32 or 2^33 bytes, which is 0 in 32-bit arithmetic, so the check must not let the
    // product wrap.
    list->num = 0x40000000;
    EXPECT_EQ(UfmCheckList(m_data->Span(), counted->list), nullptr);
    // With the true count back the same list passes, which shows that the count alone caused the
    // refusal.
    list->num = 1;
    EXPECT_NE(UfmCheckList(m_data->Span(), counted->list), nullptr);
}

}  // namespace
