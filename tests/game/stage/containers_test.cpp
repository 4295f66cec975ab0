// Route containers: the stage-1 container gives way on its tenth counted hit; the stage-2
// branch container plays its part's hit motion five times, opens on the sixth and writes the
// route word each frame while it waits.
#include <gtest/gtest.h>

// Before the X headers the test world brings in.
#include "game/effects/avp_diamante.h"
#include "utility/ulfrex/ufk_trunk.h"

#include "game/combat/hit_msg.h"
#include "game/director/evt_mgr.h"
#include "game/stage/containers.h"
#include "tests/game/enemy/motion_fixture.h"
#include "tests/game/stage/door_world.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_model_builder.h"

namespace {

constexpr int kCueOpenHit = 228617, kCueOpen = 228618;

class Containers : public DoorWorld {
protected:
    void SetUp() override {
        DoorWorld::SetUp();
        if (!ready_) return;
        ModelAndEffects();
        EvtMgr_SetRouteValue(-99);
        // Bank 136: the container and its part (objects 0, 1), then motions; 6, 7, 8 of 10 frames.
        WriteBank(136, [](BankWriter* w) {
            const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
            for (int i = 0; i < 2; ++i) w->Add(0, "QMDL", QxModelFile(QxFxLitCube(3.0f, grey)));
            for (int e = 2; e < 9; ++e) w->Add(0, "QMOT", motiontest::MotionFile(0, 10.0f, {}));
        });
    }
    void TearDown() override {
        EvtMgr_SetRouteValue(-99);
        DoorWorld::TearDown();
    }
};

TEST_F(Containers, TheStageOneContainerGivesWayOnTheTenthCountedHit) {
    STAGE_WORLD_OR_SKIP();
    CST1CTR01* c = Place<CST1CTR01>(Record(41, 0, 126, 0, {0, 2, 0, 1}));
    EXPECT_EQ(c->m_capsule.radius, 5.0f);
    HitMsgParam shot = Hit(kHitMsgDamage, 1), blast = Hit(kHitMsgDamage, 1, -1), aim = Hit(kHitMsgFictitious, 1);
    c->ColliHitMsg(&blast);
    c->ColliHitMsg(&aim);
    for (int i = 0; i < 9; ++i) c->ColliHitMsg(&shot);
    EXPECT_EQ(c->m_pTrunk, nullptr) << "blasts and aiming lines do not count";
    EXPECT_EQ(EvtMgr_GetRouteValue(), -99);
    c->ColliHitMsg(&shot);
    ASSERT_NE(c->m_pTrunk, nullptr);
    EXPECT_NE(c->m_pTrunk->m_state & kUfkTrunkStarted, 0) << "effect 1 plays";
    EXPECT_EQ(EvtMgr_GetRouteValue(), 292);
    EXPECT_EQ(c->m_Disable, 1);
    EXPECT_EQ(c->m_lastPlayer, 1);
    CST1CTR01* stopped = Place<CST1CTR01>(Record(41, 0, 126, 0));
    stopped->Message(11, 0);
    EXPECT_EQ(stopped->m_Disable, 1) << "no hit can arrive any more";
}

TEST_F(Containers, TheBranchContainerOpensOnTheSixthHitAndWritesTheRouteEachFrame) {
    STAGE_WORLD_OR_SKIP();
    SArticleCreateParam r = Record(24, 0, 136, 0);
    r.state = 1;
    CCONTAINER_ST2BRANCH* c = Place<CCONTAINER_ST2BRANCH>(r);
    ASSERT_NE(c->m_pPart, nullptr);
    HitMsgParam shot = Hit(kHitMsgDamage, 0);
    c->ColliHitMsg(&shot);
    EXPECT_EQ(c->m_hitCount, 0) << "state 1 takes no hits";
    c->Main();
    EXPECT_EQ(c->m_state, 8);
    for (int i = 0; i < 5; ++i) {
        EvtMgr_SetRouteValue(-99);
        c->ColliHitMsg(&shot);
        c->Main();
        EXPECT_EQ(EvtMgr_GetRouteValue(), 291) << "rewritten every frame while waiting";
        EXPECT_EQ(c->m_motion.m_pIds[1].index, 7) << "the part's hit motion";
    }
    EXPECT_EQ(c->m_state, 8);
    EXPECT_EQ(Played(kCueOpenHit), 0);
    c->ColliHitMsg(&shot);
    EXPECT_EQ(Played(kCueOpenHit), 1);
    ASSERT_NE(c->m_pTrunk, nullptr);
    c->Main();
    EXPECT_EQ(c->m_state, 6);
    EXPECT_EQ(Played(kCueOpen), 1);
    EXPECT_EQ(c->m_motion.m_pIds[0].index, 6);
    EXPECT_EQ(c->m_motion.m_pIds[1].index, 8);
    c->Main();
    EXPECT_EQ(c->m_state, 2);
    EXPECT_EQ(EvtMgr_GetRouteValue(), 292);
    ClearCues();
    c->ColliHitMsg(&shot);
    c->Main();
    EXPECT_EQ(Played(kCueOpenHit), 1) << "later hits sound and restart the effect";
    EXPECT_EQ(EvtMgr_GetRouteValue(), 292);
    EXPECT_EQ(c->m_state, 2);
    // The part stands at its offset from the container, and its sphere with it.
    EXPECT_FLOAT_EQ(c->m_sphere.center.y, 5.574f);
}

}  // namespace
