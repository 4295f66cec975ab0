// Background collision and hit-shape files from bank entries: sets by (bank, index) with their
// id ranges, refused and absent entries, and the data tree's collision bank.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/task/ml_task.h"
#include "framework/zv_error.h"
#include "game/combat/hit_shape.h"
#include "game/core/bank_table.h"
#include "game/stage/bg_colli_mgr.h"
#include "tools/bankwriter/bank_rig.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/colliwriter/colli_writer.h"
#include "tools/datatree/datatree.h"

namespace {

// Writes a small bank file, loads it and builds collision sets and hit shapes from its entries,
// checking the ids handed out, the reported heights and the error lines for entries that cannot be
// used. The fixture owns the bank, the task system and the root task under which the collision
// manager lives, and its TearDown removes them in an order that the last test repeats by hand.
// That last test loads the collision bank of the generated data tree instead. An entry is named by
// bank and index, and the set's id is built from the same two numbers.
constexpr int kBank = kDtCollisionBank;

// A global, because the error output takes a plain function as its callback and that function has
// nowhere else to put the lines.
std::vector<std::string> g_lines;
void Capture(const char* line) { g_lines.push_back(line); }

class BgColliBank : public ::testing::Test {
protected:
    // The file has to be written under the bank's table name before Load, and the manager is made
    // last. The tests rely on the entry order: 0 is the floor, 1 the bytes that are no mesh, 2 the
    // hit shape.
    void SetUp() override {
        ASSERT_TRUE(m_rig.ok());
        BankWriter w;
        BgMeshWriter floor;
        floor.AddMesh(BgMeshWriter::Floor(20, 20, 0, 0));
        w.Add(0, "QBCL", floor.Finish());             // entry 0: a 20 x 20 floor
        w.Add(0, "QBCL", std::vector<uint8_t>(6, 1));  // entry 1: no mesh
        HitShapeWriter shapes;
        shapes.Sphere(0, {0, 0, 0, 1}, 1.0f);
        w.Add(0, "QCCL", shapes.Finish());  // entry 2
        ASSERT_TRUE(BankWriteFile(m_rig.BankPath((std::string(DataBankTypeTable[kBank].name) + ".bnk").c_str()), w));
        BankRig::Load(kBank);
        m_root = new MlTask(&m_system);
        new CBgColliMgr(m_root);
    }
    // Deleting the root takes the manager and its sets with it; after that go the hit-shape files
    // and the bank, and the closing FrameEnd follows the Free.
    void TearDown() override {
        delete m_root;
        CCollisionFileManage::DestroyAll();
        BankRig::Free(kBank, 1);
        BankRig::FrameEnd();
    }
    // The lines the error output gets while `f` runs.
    template <class F> std::string Output(F&& f) {
        // Level and mode are saved and put back, so error output outside the call goes where it
        // went before. The callback stays registered, and the lines it gathered are cleared before
        // the next run.
        const ZvErrorOutputLevel level = ZvErrorGetOutputLevel();
        const unsigned mode = ZvErrorGetOutputMode();
        ZvErrorSetOutputLevel(3);
        ZvErrorSetOutputMode(kZvOutputCallback);
        ZvErrorSetOutputCallback(Capture);
        g_lines.clear();
        f();
        ZvErrorSetOutputMode(mode);
        ZvErrorSetOutputLevel(level);
        std::string all;
        for (const std::string& l : g_lines) all += l;
        return all;
    }
    BankRig m_rig;
    MlTaskSystem m_system;
    MlTask* m_root = nullptr;
};

TEST_F(BgColliBank, AStaticSetStandsWhereItWasPlaced) {
    const KfVectorQXGL at = {10, 5, 0, 1};
    CBgColliMgr::CreateBgCollision(kBank, 0, &at, 0x4000, nullptr);
    // The second call names the same bank and index, so the first set stays: one set is counted,
    // and the height below is still 5, not the 0 of an unplaced floor.
    CBgColliMgr::CreateBgCollision(kBank, 0, nullptr, 0, nullptr);  // taken: nothing happens
    ASSERT_EQ(CBgColliMgr::Count(), 1u);
    float h = 0;
    // The floor lies at y = 5, so a start at 50 is 45 above it and finds it, while 106 is 101
    // above and past the reach of 100.
    const KfVectorQXGL from = {10, 50, 0, 1}, edge = {19, 50, 0, 1}, high = {10, 106, 0, 1};
    EXPECT_EQ(CBgColliMgr::GetHeight(&h, &from, eColOrder_0), 1);
    EXPECT_EQ(h, 5.0f);
    EXPECT_EQ(CBgColliMgr::GetHeight(&h, &edge, eColOrder_0), 1) << "not turned: the angle is not applied";
    EXPECT_EQ(CBgColliMgr::GetHeight(&h, &high, eColOrder_0), 0);
    CBgColliMgr::DestroyBgCollision(kBank, 0);
    EXPECT_EQ(CBgColliMgr::Count(), 0u);
}

TEST_F(BgColliBank, MultiSetsTakeTheFirstFreeOf256Ids) {
    // Bank 111 gives the base 0x6F0000, and the copy number goes into the top byte: copy 3 is
    // 0x036F0000. From copy 128 on the id is negative as an int, so the sum is done unsigned, and
    // a caller must compare with 0 for failure instead of testing the sign.
    const int base = kBank * 0x10000;
    for (int k = 0; k < 256; ++k) ASSERT_EQ(CBgColliMgr::CreateBgCollisionMulti(kBank, 0, nullptr, 0, nullptr), int(uint32_t(base) + uint32_t(k) * 0x1000000u)) << k;
    EXPECT_EQ(CBgColliMgr::CreateBgCollisionMulti(kBank, 0, nullptr, 0, nullptr), 0) << "the 257th";
    // Frees a number in the middle; the next set has to take that gap.
    CBgColliMgr::DestroyBgCollisionMulti(base + 3 * 0x1000000);
    EXPECT_EQ(CBgColliMgr::CreateBgCollisionMulti(kBank, 0, nullptr, 0, nullptr), base + 3 * 0x1000000);
    CBgColliMgr::DestroyBgCollisionMulti(0x7777);  // absent: ignored
    EXPECT_EQ(CBgColliMgr::Count(), 256u);
}

TEST_F(BgColliBank, MovingSetsNeverHandOutATakenNumber) {
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    for (int n = 0; n < 256; ++n) ASSERT_EQ(CBgColliMgr::CreateMoveBgCollision(kBank, 0, &m, nullptr), kBgMoveIdFirst + n);
    // Failure is -1 here, unlike the 0 of CreateBgCollisionMulti.
    EXPECT_EQ(CBgColliMgr::CreateMoveBgCollision(kBank, 0, &m, nullptr), -1) << "all 256 taken";
    // The multi destroy call also frees moving sets, as the reuse of number 5 shows.
    CBgColliMgr::DestroyBgCollisionMulti(kBgMoveIdFirst + 5);
    EXPECT_EQ(CBgColliMgr::CreateMoveBgCollision(kBank, 0, &m, nullptr), kBgMoveIdFirst + 5);
}

TEST_F(BgColliBank, AbsentAndMalformedEntriesBuildNothingAndSayWhich) {
    // Entry 1 exists but holds no mesh, and entry 9 is past the three that were written. Both must
    // name their bank and index in the error line.
    std::string out = Output([] { CBgColliMgr::CreateBgCollision(kBank, 1, nullptr, 0, nullptr); });
    EXPECT_NE(out.find("(111, 1)"), std::string::npos) << out;
    out = Output([] { EXPECT_EQ(CBgColliMgr::CreateBgCollisionMulti(kBank, 9, nullptr, 0, nullptr), 0); });
    EXPECT_NE(out.find("(111, 9)"), std::string::npos) << out;
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    EXPECT_EQ(CBgColliMgr::CreateMoveBgCollision(kBank, 9, &m, nullptr), -1);
    // Bank 0x45's first 512 indexes are the moving sets' and the quads' ids.
    out = Output([] { CBgColliMgr::CreateBgCollision(0x45, 0x100, nullptr, 0, nullptr); });
    // Index 0x100 in bank 0x45 would give the id 0x450100, which belongs to the quads, so the set
    // is refused and the line shows the numbers in decimal.
    EXPECT_NE(out.find("(69, 256)"), std::string::npos) << out;
    EXPECT_EQ(CBgColliMgr::Count(), 0u);
}

TEST_F(BgColliBank, HitShapeFilesComeFromTheirEntry) {
    CCollisionFileManage::Create(kBank, 2, 4);
    ASSERT_NE(CCollisionFileManage::Find(4), nullptr);
    EXPECT_EQ(CCollisionFileManage::Find(4)->shapeCount, 1);
    CCollisionFileManage::Create(kBank, 2, -1);
    // A refused file leaves no record under its key, so Find(5) stays null.
    const std::string out = Output([] { CCollisionFileManage::Create(kBank, 1, 5); });
    EXPECT_EQ(CCollisionFileManage::Find(5), nullptr);
    EXPECT_NE(out.find("(111, 1)"), std::string::npos) << out;
}

// The generated tree's collision bank: the stage floor, its pool of water, the zombie's and
// the sub-weapon's shapes.
TEST(BgColliTree, TheStageBankHoldsTheStageMeshAndTheHitShapes) {
    BankRig rig;
    ASSERT_TRUE(rig.ok());
    ASSERT_TRUE(rig.LoadTreeBank(ZV_DATA_TREE, kBank));
    MlTaskSystem system;
    MlTask* root = new MlTask(&system);
    new CBgColliMgr(root);
    CBgColliMgr::CreateBgCollision(kBank, 0, nullptr, 0, nullptr);
    // Starts at -1 so that a floor height of 0 cannot be mistaken for a value that was never
    // written.
    float h = -1;
    const KfVectorQXGL floor = {100, 10, 100, 1}, pool = {0, 10, 0, 1};
    EXPECT_EQ(CBgColliMgr::GetHeight(&h, &floor, eColOrder_0), 1);
    EXPECT_EQ(h, 0.0f);
    EXPECT_EQ(CBgColliMgr::GetHeight(&h, &pool, eColOrder_8), 1) << "water";
    EXPECT_EQ(h, 0.5f);
    EXPECT_EQ(CBgColliMgr::GetHeight(&h, &pool, eColOrder_2), 1) << "water left out: the floor";
    EXPECT_EQ(h, 0.0f);
    CCollisionFileManage::Create(kBank, 1, 0);
    CCollisionFileManage::Create(kBank, 2, kHitShapeKeySubWeapon);
    // Everything below reads through this record, so the test must stop here if it is absent. The
    // 11 shapes are one for the head, two for the body and two for each of the four limbs.
    ASSERT_NE(CCollisionFileManage::Find(0), nullptr);
    // The head, the chest and waist, two capsules on each arm and leg; the head's hit sound.
    EXPECT_EQ(CCollisionFileManage::Find(0)->shapeCount, 11);
    EXPECT_EQ(CCollisionFileManage::Find(0)->nodeRecords[31].hitSe, 3);
    ASSERT_NE(CCollisionFileManage::Find(kHitShapeKeySubWeapon), nullptr);
    delete root;
    CCollisionFileManage::DestroyAll();
    BankRig::Free(kBank, 1);
    BankRig::FrameEnd();
}

}  // namespace
