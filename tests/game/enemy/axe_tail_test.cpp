// A thrown axe's trail with the live managers, drawn: an axe freed across the camera's view
// restarts effect set 11's trunk 0, whose billboard tail follows the axe's flight and shows on
// the screen where the same flight without its trail shows none (saved as a PNG).
#include "game/combat/missile_axe.h"
#include "game/enemy/blood_effect.h"
#include "tests/game/effects/scene_kernel_world.h"
#include "tests/game/enemy/zombie_run_fixture.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/zombie_carriers.h"
#include "utility/ulfrex/momentum/ufm_billboard_tail.h"
#include "utility/ulfrex/ufk_branch.h"
#include "utility/ulfrex/ufk_leaf.h"

namespace zakotest {
namespace {

class AxeTail : public WithSceneKernel<ZombieRunWorld> {
protected:
    void SetUp() override {
        WithSceneKernel<ZombieRunWorld>::SetUp();
        if (!ready_ || HasFailure()) return;
        WriteBank(kDtAxeZombieBank, [](BankWriter* w) { DtZombieContent(kDtAxeZombieBank, w); });
    }
    // An axe freed 20 ahead and left of the camera, flying right across its view for `frames`
    // frames, the last drawn; its trail taken away at once when `bare`.
    std::vector<uint8_t> Throw(int frames, bool bare, const char* png, const _ufmBillboardTail** tail) {
        StartRun();
        new_EnemyEffectMgr(run_);
        EXPECT_EQ(EnemyMgr_SetDiamante(11, kDtAxeZombieBank, kDtAxeZombieEffect, kDtAxeZombieEffectResource), 1);
        auto* axe = new CMissileAxe(mgr_);
        axe->m_Pos = {-8.0f, kHipsHeight, 20.0f, 1.0f};
        KfVectorQXGL vel = {0.6f, 0.0f, 0.0f, 1.0f};
        axe->SetFree(&vel, 100.0f, 0);
        EXPECT_NE(axe->m_pTrunk, nullptr) << "set 11's trunk 0";
        if (bare) {
            delete axe->m_pTrunk;
            axe->m_pTrunk = nullptr;
        }
        std::vector<uint8_t> picture;
        for (int f = 0; f < frames; ++f) Frame(f == frames - 1);
        picture = gl_.ReadPixels();
        if (png) gl_.SavePng(png);
        UfkTrunk* trunk = axe->m_pTrunk;
        _ufkLeaf* leaf = trunk && trunk->m_branchNum ? trunk->m_ppBranches[0]->m_ppLists[0] : nullptr;
        if (tail) *tail = leaf ? dynamic_cast<const _ufmBillboardTail*>(leaf->m_pMoms) : nullptr;
        return picture;
    }
};

TEST_F(AxeTail, AFreedAxeDrawsItsTailBehindItsFlight) {
    STAGE_WORLD_OR_SKIP();
    const _ufmBillboardTail* tail = nullptr;
    const std::vector<uint8_t> trailed = Throw(24, false, "axe_tail", &tail);
    ASSERT_NE(tail, nullptr) << "set 11's trunk 0 draws a billboard tail";
    EXPECT_FALSE(tail->IsFailed());
    EXPECT_TRUE(tail->Shown());
    // The head at the axe, the tail behind it along its flight (it came from the left).
    const RyVector& head = tail->m_pPoints[0];
    const RyVector& end = tail->m_pPoints[tail->m_points - 1];
    EXPECT_GT(head.x - end.x, 2.0f);
    const std::vector<uint8_t> bare = Throw(24, true, nullptr, nullptr);
    ASSERT_EQ(trailed.size(), bare.size());
    int differ = 0;
    for (size_t i = 0; i + 3 < trailed.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d += std::abs(int(trailed[i + c]) - int(bare[i + c]));
        differ += d > 48;
    }
    EXPECT_GT(differ, 100) << "the tail on the screen";
}

}  // namespace
}  // namespace zakotest
