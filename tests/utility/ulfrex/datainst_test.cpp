// The data instance: resource slots filled by numbered attaches, virtual resources replaced by
// the game, failures that keep the cursor working and leak nothing, and the record cursor.
#include "utility/ulfrex/ufk_datainst.h"

#include "tests/utility/ulfrex/ulfrex_fixture.h"

namespace {

UbChunk Effect() {
    UbMomData mom;
    mom.kind = 1;
    UbMomList seven;
    seven.id = 7;
    seven.moms = {mom, mom};
    UbMomList three;
    three.id = 3;
    three.moms = {mom};
    UbLeafControl leaf;
    leaf.lists = {seven, three};
    UbBranchData branch;
    branch.leaves = {leaf, UbLeafControl{}};
    UbTrunkData trunk;
    trunk.branches = {branch};
    trunk.option = 9;
    return WriteUbda({trunk, trunk});
}

UbResource Res(uint8_t fill, int id = -1) {
    UbResource r;
    r.chunk = UbPlainChunk("TEST", {fill});
    r.virtualId = id;
    return r;
}

UbResource Virtual(int id) {
    UbResource r;
    r.virtualId = id;
    return r;
}

uint8_t Fill(RykEssenceBase* e) { return static_cast<CountedEssence*>(e)->m_pChunk->Data()[0]; }

using UfkDataInstance = UlfrexTest;

TEST_F(UfkDataInstance, NumberedAttachesFillEmptySlotsAndDetachAsAGroup) {
    UfkDataInst* d = new UfkDataInst(Load(Effect()));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->m_status, kUfkDataInstOk);
    EXPECT_EQ(d->AttachResource(Load(WriteUbrs({Res(1), Virtual(5), Res(3)}))), 1u);
    EXPECT_EQ(d->GetResourcePtr(1), nullptr);  // a virtual slot without a chunk
    EXPECT_EQ(d->AttachResource(Load(WriteUbrs({Res(7), Res(8), Res(9), Res(10)}))), 2u);
    EXPECT_EQ(d->m_resourceNum, 3u);  // fixed by the first
    ASSERT_NE(d->GetResourcePtr(1), nullptr);
    EXPECT_EQ(Fill(d->GetResourcePtr(0)), 1);
    EXPECT_EQ(Fill(d->GetResourcePtr(1)), 8);
    EXPECT_EQ(Fill(d->GetResourcePtr(2)), 3);
    EXPECT_EQ(CountedEssence::s_live, 3);
    EXPECT_EQ(d->DetachResource(2, 0), 1);
    EXPECT_EQ(d->GetResourcePtr(1), nullptr);
    EXPECT_NE(d->GetResourcePtr(0), nullptr);
    EXPECT_NE(d->GetResourcePtr(2), nullptr);
    EXPECT_EQ(CountedEssence::s_live, 2);
    EXPECT_EQ(d->GetResourcePtr(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(d->GetResourcePtr(3), nullptr);
    EXPECT_EQ(d->AttachResource(nullptr), 0u);
    EXPECT_EQ(d->m_status, kUfkDataInstNoChunk);
    EXPECT_EQ(d->GetResourcePtr(0), nullptr);  // failed
    delete d;
    EXPECT_EQ(CountedEssence::s_live, 0);  // a failed instance still frees what it owns
}

TEST_F(UfkDataInstance, VirtualResourcesAreReplacedAndForeignOnesSurvive) {
    UfkDataInst* d = new UfkDataInst(Load(Effect()));
    ASSERT_EQ(d->AttachResource(Load(WriteUbrs({Res(1, 4), Virtual(5), Res(3, 5)}))), 1u);
    EXPECT_TRUE(d->OverwriteResource(Load(UbPlainChunk("TEST", {6})), 5));  // the first slot of id 5
    EXPECT_EQ(Fill(d->GetResourcePtr(1)), 6);
    EXPECT_EQ(Fill(d->GetResourcePtr(2)), 3);
    EXPECT_FALSE(d->OverwriteResource(Load(UbPlainChunk("TEST", {6})), 99));
    EXPECT_FALSE(d->OverwriteResource(Load(UbPlainChunk("TEST", {6})), -1));
    EXPECT_FALSE(d->OverwriteResource(nullptr, 5));

    CountedEssence* mine = new CountedEssence;
    CountedEssence* given = new CountedEssence;
    EXPECT_TRUE(d->OverwriteResourceInstance(mine, 5, 0));  // both slots of id 5, not owned
    EXPECT_EQ(d->GetResourcePtr(1), mine);
    EXPECT_EQ(d->GetResourcePtr(2), mine);
    EXPECT_TRUE(d->OverwriteResourceInstance(given, 4, 1));  // owned from now on
    EXPECT_FALSE(d->OverwriteResourceInstance(given, 6, 1));
    EXPECT_FALSE(d->OverwriteResourceInstance(nullptr, 4, 1));
    EXPECT_EQ(CountedEssence::s_live, 2);
    delete d;
    EXPECT_EQ(CountedEssence::s_live, 1);
    delete mine;
}

TEST_F(UfkDataInstance, FailuresMarkTheInstanceAndLeakNothing) {
    // A resource whose tag has no factory fails the whole set; the essences built stay owned.
    UfkDataInst* d = new UfkDataInst(Load(Effect()));
    UbResource foreign;
    foreign.chunk = UbPlainChunk("NONE", {0});
    EXPECT_EQ(d->AttachResource(Load(WriteUbrs({Res(1), foreign, Res(3)}))), 1u);
    EXPECT_EQ(d->m_status, kUfkDataInstNoEssence);
    EXPECT_TRUE(d->IsFailed());
    EXPECT_EQ(d->GetResourcePtr(0), nullptr);
    EXPECT_EQ(CountedEssence::s_live, 1);
    EXPECT_TRUE(d->SetCurrentTrunkData(1));  // the cursor still works
    delete d;
    EXPECT_EQ(CountedEssence::s_live, 0);

    // A resource chunk that does not solve: no slots, the counter still advances.
    UbChunk bad = WriteUbrs({Res(1)});
    bad.SetWord(24, 4);
    d = new UfkDataInst(Load(Effect()));
    EXPECT_EQ(d->AttachResource(Load(bad)), 1u);
    EXPECT_EQ(d->m_resourceNum, 0u);
    delete d;

    RykEraseDefaultEssenceServer();
    d = new UfkDataInst(Load(Effect()));
    EXPECT_EQ(d->m_status, kUfkDataInstNoServer);
    EXPECT_TRUE(d->IsFailed());
    delete d;
}

TEST_F(UfkDataInstance, CursorWalksTheRecords) {
    UfkDataInst* d = new UfkDataInst(Load(Effect()));
    EXPECT_EQ(d->GetTrunkDataNum(), 2u);
    EXPECT_EQ(d->GetOptionParam(1), 9u);
    EXPECT_TRUE(d->CheckExistTrunkData(1));
    EXPECT_FALSE(d->CheckExistTrunkData(2));
    EXPECT_NE(d->GetCurrentTrunkData(), nullptr);  // trunk 0 from the start
    EXPECT_EQ(d->GetMomlist(-1), nullptr);         // no leaf yet
    EXPECT_FALSE(d->SetCurrentTrunkData(2));
    ASSERT_TRUE(d->SetCurrentBranchData(0));
    EXPECT_FALSE(d->SetCurrentBranchData(1));
    ASSERT_TRUE(d->SetCurrentLeafData(0));
    const _ufdMomList* first = d->GetMomlist(-1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 7);
    EXPECT_EQ(d->GetMomlist(7), first);
    EXPECT_EQ(d->GetMomlist(3)->id, 3);
    EXPECT_EQ(d->GetMomlist(4), nullptr);
    EXPECT_EQ(d->GetMomNum(-1), 2u);
    EXPECT_EQ(d->GetMomNum(4), 0u);
    ASSERT_TRUE(d->SetCurrentMomData(7, 1));
    const _ufdMomData* kept = d->GetCurrentMomData();
    EXPECT_FALSE(d->SetCurrentMomData(7, 2));  // n equal to the count
    EXPECT_FALSE(d->SetCurrentMomData(4, 0));
    EXPECT_EQ(d->GetCurrentMomData(), kept);
    ASSERT_TRUE(d->SetCurrentLeafData(1));  // a control without lists
    EXPECT_EQ(d->GetCurrentMomData(), nullptr);
    EXPECT_EQ(d->GetMomlist(-1), nullptr);
    ASSERT_TRUE(d->SetCurrentTrunkData(1));
    EXPECT_EQ(d->GetCurrentBranchData(), nullptr);
    EXPECT_EQ(d->GetCurrentLeafData(), nullptr);
    delete d;

    // Over a chunk that did not solve there are no trunks, and nothing to read.
    d = new UfkDataInst(Load(WriteUbda({}, 1)));
    EXPECT_EQ(d->GetTrunkDataNum(), 0u);
    EXPECT_EQ(d->GetCurrentTrunkData(), nullptr);
    EXPECT_FALSE(d->SetCurrentBranchData(0));
    delete d;
}

}  // namespace
