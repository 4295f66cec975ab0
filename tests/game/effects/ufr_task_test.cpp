// The bosses' effect tasks on a test-built boss manager: life, the boss stage's end, tasks
// without data, the coordinate task's root correction and its colour.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/kf_vorn/kf_matrix.h"
#include "game/bosses/common/boss_services.h"
#include "game/core/data_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/effects/ufr_task.h"
#include "game/enemy/enemy_base.h"
#include "renderer/qb_matrixshot.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"
#include "scene/qx/ryk_qx_spangle.h"
#include "tests/game/effects/effect_world.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_model_builder.h"
#include "utility/ulfrex/ufk_trunk.h"

namespace {

constexpr int kSetBank = 150;
constexpr int kLong = 0, kShort = 1;  // trunks of 1000 and 5 frames

// Says when it is deleted.
template <class T>
struct Watched : T {
    template <class... A>
    Watched(bool* gone, A... args) : T(args...), gone_(gone) {}
    ~Watched() override { *gone_ = true; }
    bool* gone_;
};

// A boss whose pose is a matrix shot the test fills.
struct Boss : CEnemyBase {
    Boss(MlTask* parent, SEnemyCreateParam* p) : CEnemyBase(parent, p) {}
    QbQxMatrixShot* GetMatShot() override { return shot_; }
    QbQxMatrixShot* shot_ = nullptr;
};

class BossEffects : public EffectWorld {
protected:
    void SetUp() override {
        EffectWorld::SetUp();
        if (!ready_) return;
        LongAndShortBank(kSetBank, 1000.0f);
        mgr_ = new CBossMgr(root_);
        mgr_->m_pDiamante[0] = new CAvpDiamante(0);
        ASSERT_EQ(mgr_->m_pDiamante[0]->Load(kSetBank, 0, 1), 1);
    }
    // Frames until the task is gone, at most `limit`.
    int FramesToGo(const bool& gone, int limit) {
        int n = 0;
        while (!gone && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    CBossMgr* mgr_ = nullptr;
};

TEST_F(BossEffects, ALimitedTaskEndsInThePostOutOfItsLastFrame) {
    STAGE_WORLD_OR_SKIP();
    bool gone = false;
    auto* t = new Watched<CUfrStandard>(&gone, root_, 1u, 300.0f, kLong);
    ASSERT_NE(t->m_pTrunk, nullptr);
    for (int i = 0; i < 299; ++i) Frame();
    ASSERT_FALSE(gone);
    EXPECT_FLOAT_EQ(t->m_age, 299.0f);
    // The 300th frame up to its Post: alive, its trunk still running; PostOut ends it.
    tasks_->ExecPre();
    tasks_->ExecMain();
    tasks_->ExecDraw();
    tasks_->ExecPost();
    EXPECT_TRUE(t->m_flag & kMlTaskKilled);
    EXPECT_EQ(t->m_pTrunk, nullptr);
    tasks_->ExecCleanUp();
    EXPECT_TRUE(gone);
}

TEST_F(BossEffects, TheBossStageEndEndsEveryTaskInItsNextPostOut) {
    STAGE_WORLD_OR_SKIP();
    bool gone[3] = {false, false, false};
    new Watched<CUfrStandard>(&gone[0], root_, 0u, 0.0f, kLong);
    new Watched<CUfrStandard>(&gone[1], root_, 1u, 600.0f, kLong);
    new Watched<CUfrCoordinate>(&gone[2], root_, 0u, 0.0f, kLong, nullptr, nullptr, 0);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FALSE(gone[0] || gone[1] || gone[2]);
    // The end is the running controller's: a stage that stands in its first block.
    mgr_->StartBossStage(2);
    BossMgr_BossStageEnd();
    EXPECT_EQ(BossMgr_IsBossStageEnd(), 1);
    Frame();
    EXPECT_TRUE(gone[0] && gone[1] && gone[2]);
}

TEST_F(BossEffects, TrunksThatEndAndTasksWithoutDataEndThemselves) {
    STAGE_WORLD_OR_SKIP();
    bool ended[2] = {false, false};
    new Watched<CUfrStandard>(&ended[0], root_, 0u, 0.0f, kShort);
    new Watched<CUfrCoordinate>(&ended[1], root_, 0u, 0.0f, kShort, nullptr, nullptr, 0);
    EXPECT_LT(FramesToGo(ended[1], 20), 20);
    EXPECT_TRUE(ended[0]);
    // Without the slot's data (an empty slot, then a holder without a data instance) no trunk
    // is made and the task ends in its first frame.
    delete mgr_->m_pDiamante[0];
    mgr_->m_pDiamante[0] = nullptr;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass) mgr_->m_pDiamante[0] = new CAvpDiamante(0);
        bool gone[2] = {false, false};
        auto* s = new Watched<CUfrStandard>(&gone[0], root_, 1u, 300.0f, kLong);
        auto* c = new Watched<CUfrCoordinate>(&gone[1], root_, 0u, 0.0f, kLong, nullptr, nullptr, 1);
        EXPECT_EQ(s->m_pTrunk, nullptr);
        EXPECT_EQ(c->m_pTrunk, nullptr);
        Frame();
        EXPECT_TRUE(gone[0] && gone[1]) << pass;
    }
}

TEST_F(BossEffects, TheCoordinateTaskTakesTheRootNodesDisplacementOut) {
    STAGE_WORLD_OR_SKIP();
    const int kModelBank = 151;
    WriteBank(kModelBank, [](BankWriter* w) { w->Add(0, "QMDL", QxModelFile(QxFxSkinnedBar())); });
    QbModel* model = static_cast<QbModel*>(DataMgr_GetData(kModelBank, 0));
    ASSERT_NE(model, nullptr);
    ASSERT_GE(model->GetQxObject()->nodeCount, 2);
    QbObject3D* object = new QbObject3D(model);
    std::vector<uint8_t> shot(QbMatrixShotGetSize(model));
    QbQxMatrixShot* s = reinterpret_cast<QbQxMatrixShot*>(shot.data());
    QbInitMatrixShot(s, model);
    KfUnitMatrix(&s->Matrices()[1]);
    s->Matrices()[1].m[12] = 0.5f, s->Matrices()[1].m[13] = 1.2f, s->Matrices()[1].m[14] = -0.3f;

    SEnemyCreateParam p = {};
    p.type = 33;
    Boss* boss = new Boss(root_, &p);
    boss->shot_ = s;
    boss->basePos = {10.0f, 20.0f, 30.0f, 1.0f};
    struct Case {
        int mode, yaw;
        float x, y, z;
    };
    // Mode 1 takes all of (0.5, 1.2, -0.3) out, the others its horizontal part; in the boss's axes.
    const Case kCases[] = {
        {1, 0, 9.5f, 18.8f, 30.3f},      {0, 0, 9.5f, 20.0f, 30.3f},      {2, 0, 9.5f, 20.0f, 30.3f},
        {4, 0, 9.5f, 20.0f, 30.3f},      {5, 0, 9.5f, 18.8f, 30.3f},      {-1, 0, 9.5f, 18.8f, 30.3f},
        {1, 0x4000, 10.3f, 18.8f, 30.5f},
    };
    for (const Case& c : kCases) {
        boss->rot.y = c.yaw;
        auto* t = new CUfrCoordinate(boss, 0u, 0.0f, kLong, nullptr, object, c.mode);
        ASSERT_NE(t->m_pTrunk, nullptr);
        ASSERT_NE(t->m_pCoordinate, nullptr);
        t->MainOut();
        const KfMatrixQXGL& m = *t->m_pTrunk->GetCoordinateMatrix();
        EXPECT_NEAR(m.m[12], c.x, 1e-5f) << c.mode << " " << c.yaw;
        EXPECT_NEAR(m.m[13], c.y, 1e-5f) << c.mode << " " << c.yaw;
        EXPECT_NEAR(m.m[14], c.z, 1e-5f) << c.mode << " " << c.yaw;
        EXPECT_EQ(t->m_pTrunk->m_status.coordinateObject, static_cast<RykSpangleBase*>(t->m_pCoordinate));
        delete t;
    }
    // The offset matrix acts last, in the effect's axes.
    boss->rot.y = 0;
    auto* t = new CUfrCoordinate(boss, 0u, 0.0f, kLong, nullptr, object, 1);
    KfMatrixQXGL offset;
    KfUnitMatrix(&offset);
    offset.m[13] = 2.0f;
    t->SetOffsetMat(offset);
    t->MainOut();
    EXPECT_NEAR(t->m_pTrunk->GetCoordinateMatrix()->m[13], 20.8f, 1e-5f);
    delete t;
    delete boss;
    object->Destroy();  // a container: deleted at a frame end
}

TEST_F(BossEffects, TheCarrierPlacesTheTrunkAndTheColourFillsTheMultiplier) {
    STAGE_WORLD_OR_SKIP();
    KfMatrixQXGL carrier;
    KfUnitMatrix(&carrier);
    carrier.m[12] = 7.0f;
    auto* t = new CUfrCoordinate(root_, 0u, 0.0f, kLong, &carrier, nullptr, 0);
    ASSERT_NE(t->m_pTrunk, nullptr);
    EXPECT_EQ(t->m_pCoordinate, nullptr);
    t->MainOut();
    EXPECT_EQ(t->m_pTrunk->GetCoordinateMatrix()->m[12], 7.0f);
    // Flag clear, or hidden: the multiplier stays as the trunk has it.
    const _ufkTrunkStatus& s = t->m_pTrunk->m_status;
    t->Draw();
    EXPECT_EQ(s.colorSwitch, 0u);
    EXPECT_EQ(s.colorMultiplier.r, 1.0f);
    t->m_colorFlag = 1;
    t->m_color[0] = 1.0f, t->m_color[1] = 2.0f, t->m_color[2] = 3.0f, t->m_color[3] = 4.0f;
    t->m_hidden = 1;
    t->Draw();
    EXPECT_EQ(s.colorSwitch, 0u);
    t->m_hidden = 0;
    t->Draw();
    EXPECT_EQ(s.colorSwitch, 1u);
    EXPECT_EQ(s.colorMultiplier.r, 2.0f);
    EXPECT_EQ(s.colorMultiplier.g, 3.0f);
    EXPECT_EQ(s.colorMultiplier.b, 4.0f);
    EXPECT_EQ(s.colorMultiplier.a, 1.0f);
    delete t;
}

}  // namespace
