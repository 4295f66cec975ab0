// The game-over route: only the lists of passed checkpoints joined in order, the walk's end
// taken back by the progress left in the last section, its speed by its length, the fade; a
// route of one point or none stands still, a segment of no length is walked at once, and the
// points stop at the capacity. And the characters' turn, snapping once near its target.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/task/ml_task.h"
#include "game/core/checkpoint.h"
#include "game/core/frame_rate.h"
#include "game/screens/attract_screens.h"
#include "game/screens/result_screens.h"

namespace {

const tagFRAMERATE_CONFIG kStepOne = {0, 1, 5, 20, 5};

float Length(const TROUTEKEYLIST* list, float fromX, float fromZ, bool first) {
    float sum = 0, x = fromX, z = fromZ;
    for (const TROUTEKEYLIST* k = list; k->x != kRouteListEnd; ++k) {
        if (!first || k != list) sum += std::sqrt((k->x - x) * (k->x - x) + (k->z - z) * (k->z - z));
        x = k->x, z = k->z;
    }
    return sum;
}

class GameOverRoute : public ::testing::Test {
protected:
    void SetUp() override {
        FrameRateMgr_Init(&kStepOne);
        pFrameRateMgr->m_frameStep = 1.0f;
        root_ = new MlTask(&system_);
        new_CheckPointMgr(root_);
        ASSERT_NE(pCheckPointMgr, nullptr);
        route_ = new CGameOverRoute(root_);
        route_->m_flag |= kScreenDataReady;
    }
    void TearDown() override {
        delete root_;
        FrameRateMgr_Finish();
    }
    void Walk(int frames) {
        for (int f = 0; f < frames; ++f) route_->Main();
    }
    MlTaskSystem system_;
    MlTask* root_ = nullptr;
    CGameOverRoute* route_ = nullptr;
};

TEST_F(GameOverRoute, OnlyThePassedListsJoinInOrderAndTheLastOnesProgressEndsTheWalk) {
    // The first section, the lower way of its branch (2, not 1), then the third.
    for (int c : {0, 2, 3}) ChkPntMgr_PassCheckPoint(c);
    ChkPntMgr_SetSubPointCount(4);
    ChkPntMgr_PassSubPoint();  // (1 + 1) / 4 of the last section
    route_->CreateRouteList();
    ASSERT_EQ(route_->pointCount, 3 + 3 + 1);
    EXPECT_EQ(route_->points[3][0], 9.6f) << "list 2 after list 0, list 1 skipped";
    EXPECT_EQ(route_->points[6][1], 46.8f);
    const float l0 = Length(g_pRouteTable[0], 0, 0, true);
    const float l2 = Length(g_pRouteTable[2], -5.2f, 22.8f, false);
    const float l3 = Length(g_pRouteTable[3], -2.0f, 35.2f, false);
    EXPECT_NEAR(route_->totalLength, l0 + l2 + l3, 1e-3f);
    EXPECT_NEAR(route_->endDistance, l0 + l2 + l3 - 0.5f * l3, 1e-3f);
    route_->StartWalking();
    Walk(2000);
    EXPECT_EQ(route_->walking, 0);
    EXPECT_NEAR(route_->walkedDistance, route_->endDistance, route_->speed * 1.01f) << "stopped where the progress ends";
}

TEST_F(GameOverRoute, TheSpeedFollowsTheLengthAndTheFadeFallsEachFrame) {
    struct Case {
        float end, speed;
    };
    const Case cases[] = {{1000.0f, 1.5f}, {800.0f, 1.5f}, {600.0f, 1.2f}, {500.0f, 1.0f},
                          {42.0f, 1.0f},   {27.0f, 0.5f},  {12.0f, 0.16f}, {0.0f, 0.16f}};
    for (const Case& c : cases) EXPECT_NEAR(GameOverRouteSpeed(c.end), c.speed, 1e-5f) << c.end;
    // The real computation on a passed route of a known length.
    ChkPntMgr_PassCheckPoint(7);  // two points 8.4 apart, rate 0: nothing walked of it
    route_->CreateRouteList();
    EXPECT_EQ(route_->speed, 0.16f);
    route_->EnableFade();
    Walk(10);
    EXPECT_NEAR(route_->fade, 1.0f - 10 * 0.008f, 1e-5f);
    Walk(200);
    EXPECT_EQ(route_->fade, 0.0f);
}

TEST_F(GameOverRoute, ARouteOfOnePointOrNoneStandsAndAZeroLengthSegmentIsWalkedAtOnce) {
    route_->CreateRouteList();  // nothing passed
    route_->StartWalking();
    EXPECT_EQ(route_->walking, 0);
    Walk(5);
    EXPECT_EQ(route_->walkPos.x, 0.0f);
    EXPECT_EQ(route_->walkPos.z, 0.0f);
    ChkPntMgr_PassCheckPoint(1);  // a one-point list
    route_->CreateRouteList();
    route_->StartWalking();
    EXPECT_EQ(route_->walking, 0);
    Walk(5);
    EXPECT_EQ(route_->walkPos.x, -2.0f);
    EXPECT_EQ(route_->walkPos.z, 35.2f);
    EXPECT_FALSE(std::isnan(route_->walkPos.x));
    // Two equal points, then one further: the empty segment passes, no NaN on the way.
    route_->pointCount = 0;
    route_->PushWalkPoint(1.0f, 1.0f);
    route_->PushWalkPoint(1.0f, 1.0f);
    route_->PushWalkPoint(1.0f, 5.0f);
    route_->endDistance = 4.0f;
    route_->speed = 1.0f;
    route_->StartWalking();
    EXPECT_EQ(route_->walking, 1);
    Walk(1);
    EXPECT_EQ(route_->segment, 1);
    EXPECT_FALSE(std::isnan(route_->walkPos.z));
    EXPECT_NEAR(route_->walkPos.z, 2.0f, 1e-5f);
    // The points stop at the capacity.
    route_->pointCount = 0;
    for (int i = 0; i < kRoutePoints + 20; ++i) route_->PushWalkPoint(0.0f, float(i));
    EXPECT_EQ(route_->pointCount, kRoutePoints);
}

TEST(GameOverCharacter, TheTurnStepsTheShorterWayAndSnapsWithinAQuarterOfItsSpeed) {
    MlTaskSystem system;
    MlTask* root = new MlTask(&system);
    CGameOverObj* c = new CGameOverObj(root, 0);
    struct Case {
        int from, to, speed, after;
    };
    const Case cases[] = {
        {0, 1000, 1536, 187},        // 1536 × 1000 / 8192
        {0, 300, 1536, 300},         // within 384: snapped
        {1000, 0, 1536, 1000 - 187}, // the other way
        {100, 65000, 1536, 65536 + 100 - (1536 * 636 / 8192)},  // across zero, the short way
        {0, 0x8000, 288, 65536 - 288 * 0x8000 / 8192},  // half a turn: the negative way
    };
    for (const Case& k : cases) {
        c->rotation.y = k.from;
        c->targetRotation.y = k.to;
        c->turnSpeed = k.speed;
        c->TurnTo();
        EXPECT_EQ(c->rotation.y, k.after % 65536) << k.from << " to " << k.to;
    }
    delete root;
}

}  // namespace
