// Hits and their splashes come from pools: a hit makes its splash task and trunk without a heap
// allocation, the particles of the playing splashes take no scene-heap block, and with the splash pool
// full a hit makes no splash and leaves the slot free.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>

#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/enemy/blood_effect.h"
#include "game/enemy/enemy_mgr.h"
#include "renderer/qb_camera.h"
#include "scene/kernel/ryk_base.h"
#include "scene/kernel/ryk_heap.h"
#include "tests/game/enemy/enemy_fixture.h"
#include "tests/game/stage/stage_world.h"
#include "tools/datatree/datatree.h"
#include "utility/ulfrex/ufk_pool.h"

namespace {

// Clears its pool slot when it goes, as the zombie base does.
struct Zako : enemytest::Plain {
    Zako(MlTask* parent, SEnemyCreateParam* p, CEnemyBase** slot) : Plain(parent, p), slot_(slot) {}
    ~Zako() override {
        if (slot_ && *slot_ == this) *slot_ = nullptr;
    }
    CEnemyBase** slot_;
};
CEnemyBase* MakeZako(MlTask* parent, SEnemyCreateParam* p, CEnemyBase** slot) { return new Zako(parent, p, slot); }

class BloodPools : public StageWorld {
protected:
    void SetUp() override {
        StageWorld::SetUp();
        if (!ready_) return;
        saved_ = EnemyFactoryGet(0);
        EnemyFactoryRegister(0, MakeZako);
        new_CamCtrlMgr(root_);
        QbCamera* camera = CamMgr_GetCameraPtr(kCamGameCamera);
        camera->SetPosition(0.0f, 0.0f, 0.0f);
        camera->SetTarget(0.0f, 0.0f, 100.0f);
        new_PlayerMgr(root_);
        mgr_ = static_cast<CEnemyMgr*>(new_EnemyMgr(root_));
        // The players' shot-effect set: the data tree's arena bursts of sparks.
        delete pPlayerMgr->effectData;
        pPlayerMgr->effectData = new CAvpDiamante(0);
        ASSERT_EQ(pPlayerMgr->effectData->Load(kDtArenaEffectBank, kDtArenaEffectNative, kDtArenaEffectResource), 1);
        SEnemyCreateParam p = enemytest::Spawn(0, 0);
        p.basePos[2] = 40.0f;
        ASSERT_EQ(mgr_->CreateZako(&p), 1);
        zako_ = mgr_->m_pZako[0];
    }
    void TearDown() override {
        if (ready_) EnemyFactoryRegister(0, saved_);
        StageWorld::TearDown();
    }
    void HitOnce() {
        HitMsgParam h = {};
        h.kind = kHitMsgDamage;
        h.part = 3;
        h.dir[2] = 1.0f;
        h.pos[2] = 40.0f;
        zako_->ColliHitMsg(&h);
    }
    int Splashes() const {
        int n = 0;
        for (const CBloodEffect* b : mgr_->m_pBloodEffect) n += b != nullptr;
        return n;
    }
    // Frames until every splash has ended and been cleaned up.
    void PlayOut() {
        for (int f = 0; f < 120 && Splashes(); ++f) Frame();
        Frame();
    }
    static unsigned KernelBlocks() {
        RykHeapStatus s;
        RykBase::_pHeap->GetStatus(&s, 0);
        return s.useCount;
    }

    EnemyFactoryFunc saved_ = nullptr;
    CEnemyMgr* mgr_ = nullptr;
    CEnemyBase* zako_ = nullptr;
};

TEST_F(BloodPools, AVolleyOfHitsSplashesWithoutAHeapAllocation) {
    STAGE_WORLD_OR_SKIP();
    // One splash played out first: the pools' first use is not what is measured.
    HitOnce();
    ASSERT_EQ(Splashes(), 1);
    PlayOut();
    ASSERT_EQ(Splashes(), 0);
    const size_t heap = mallinfo2().uordblks;
    const unsigned kernel = KernelBlocks();
    const int splashes = CBloodEffect::PoolCounts().Used(), trunks = CTrunk::PoolCounts().Used();
    const int fallbacks = UfkPoolCounts().Refused();
    for (int i = 0; i < kEnemyBloodSlots; ++i) HitOnce();
    EXPECT_EQ(Splashes(), kEnemyBloodSlots);
    EXPECT_EQ(mallinfo2().uordblks, heap) << "a hit took memory from the process heap";
    EXPECT_EQ(KernelBlocks(), kernel) << "a hit took blocks from the scene heap";
    EXPECT_EQ(UfkPoolCounts().Refused(), fallbacks);
    EXPECT_EQ(CBloodEffect::PoolCounts().Used(), splashes + kEnemyBloodSlots);
    EXPECT_EQ(CTrunk::PoolCounts().Used(), trunks + kEnemyBloodSlots);
    // Nor do the particles they emit while they play.
    const int blocks = UfkPoolCounts().Used();
    int most = blocks;
    for (int f = 0; f < 120 && Splashes(); ++f) {
        Frame();
        ASSERT_EQ(KernelBlocks(), kernel) << "frame " << f << " fallbacks " << UfkPoolCounts().Refused() - fallbacks;
        most = std::max(most, UfkPoolCounts().Used());
    }
    EXPECT_GT(most, blocks) << "the splashes emitted particles";
    EXPECT_EQ(UfkPoolCounts().Refused(), fallbacks);
    PlayOut();
    EXPECT_EQ(CBloodEffect::PoolCounts().Used(), splashes);
    EXPECT_EQ(CTrunk::PoolCounts().Used(), trunks);
}

TEST_F(BloodPools, WithThePoolFullAHitMakesNoSplashAndLeavesTheSlotFree) {
    STAGE_WORLD_OR_SKIP();
    // Thirty splashes killed but not yet cleaned up hold their blocks beside thirty live ones.
    for (int i = 0; i < kEnemyBloodSlots; ++i) HitOnce();
    EXPECT_EQ(EnemyMgr_KillBloodEffect(), 1);
    for (int i = 0; i < kEnemyBloodSlots; ++i) HitOnce();
    ASSERT_EQ(Splashes(), kEnemyBloodSlots) << "a splash leaving this frame does not cost a slot's splash";
    EXPECT_EQ(EnemyMgr_KillBloodEffect(), 1);
    const KfVectorQXGL at = {0, 0, 50, 1}, dir = {0, 0, 1, 1};
    while (CBloodEffect::PoolCounts().Used() < 2 * kEnemyBloodSlots)
        ASSERT_NE(new CBloodEffect(mgr_, nullptr, 1, &at, &dir, 1.0f), nullptr);
    const int refused = CBloodEffect::PoolCounts().Refused();
    HitOnce();
    EXPECT_EQ(Splashes(), 0);
    EXPECT_EQ(CBloodEffect::PoolCounts().Refused(), refused + 1);
    // Once the tree has cleaned up, hits splash again.
    tasks_->ExecCleanUp();
    HitOnce();
    EXPECT_EQ(Splashes(), 1);
}

}  // namespace
