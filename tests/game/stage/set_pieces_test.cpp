// Set pieces: the crane's hits, lowering, platform quad and fall; the escalator's step numbers;
// the first train's arrival and its door drawn only on a train carrier; the second train's run
// on the data tree's mesh and motion; the elevator's cage.
#include <gtest/gtest.h>

#include <cmath>

// Before the X headers the test world brings in.
#include "scene/qx/ryk_qx_spangle.h"
#include "utility/ulfrex/ufk_trunk.h"

#include "game/combat/hit_msg.h"
#include "game/stage/bg_colli_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/stage/set_pieces.h"
#include "tests/game/stage/door_world.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/st3boss.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_model_builder.h"
#include "tests/game/enemy/motion_fixture.h"

namespace {

// Fixture for the set-piece tests. They place a piece with its banks already written, start it by
// Message and then call its Main by hand instead of running whole frames, so the loop counts are
// exact frame counts of that one piece. Where riders would stand is read through GetMountMatrix
// and GetMountNo, and whether they may get off through IsReach.
class SetPieces : public DoorWorld {
protected:
    // Bank `bank` of `count` grey boxes.
    void Boxes(int bank, int count) {
        WriteBank(bank, [count](BankWriter* w) {
            const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
            for (int i = 0; i < count; ++i) w->Add(0, "QMDL", QxModelFile(QxFxLitCube(2.0f, grey)));
        });
    }
    static int QuadsAdded(CArticleBase* a) {
        // The quad index grows with each quad added, so the difference is what this one Pre call
        // contributed.
        const int before = CBgColliMgr::ms_iMeshCollisionIdx;
        a->Pre();
        return CBgColliMgr::ms_iMeshCollisionIdx - before;
    }
};

TEST_F(SetPieces, FourHookHitsReleaseTheLoadAndOnlyOnceRunning) {
    STAGE_WORLD_OR_SKIP();
    ModelAndEffects();
    Boxes(137, 3);
    CCRANE01* c = Place<CCRANE01>(Record(27, 0, 126, 0, {0, 50, 0, 1}));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_springNum, 14);
    EXPECT_EQ(c->m_anchor0.y, 80.0f) << "the anchor starts lifted by 30";
    // The two hits differ in the last argument alone, 1 for the hook and -1 for the blast. The
    // blast is sent once the crane is running and must not be counted.
    HitMsgParam hook = Hit(kHitMsgDamage, 0, 1), blast = Hit(kHitMsgDamage, 0, -1);
    // Five hits are more than the four that release the load, so an uncounted start can't go
    // unnoticed.
    for (int i = 0; i < 5; ++i) c->ColliHitMsg(&hook);
    EXPECT_EQ(c->m_hits, 0) << "before message 10 nothing counts";
    c->Message(10, 0);
    c->ColliHitMsg(&blast);
    for (int i = 0; i < 3; ++i) {
        c->ColliHitMsg(&hook);
        c->Main();
        // The kick is used up by the Main that follows the hit, so it is back at 0 before the next
        // one.
        EXPECT_EQ(c->m_kick, 0);
    }
    EXPECT_EQ(c->m_hits, 3);
    EXPECT_EQ(c->m_attached, 1) << "three hits only kick the load";
    EXPECT_EQ(c->m_pTrunk, nullptr);
    c->ColliHitMsg(&hook);
    c->Main();
    EXPECT_EQ(c->m_attached, 0);
    EXPECT_NE(c->m_pTrunk, nullptr) << "the release effect";
    for (int l : c->m_link) EXPECT_EQ(l, 0);
    // With the anchor at 80 the limit is 80 - 130 = -50.
    const float limit = c->m_anchor0.y - 130.0f;
    bool fell = false;
    // The end flag must stay 0 up to the step that takes point 8 below the limit and be set by
    // that same step. The bound of 300 only keeps a load that never falls from looping forever.
    for (int i = 0; i < 300 && !fell; ++i) {
        EXPECT_EQ(c->m_end, 0) << i;
        c->Main();
        fell = c->m_point[8].pos.y < limit;
    }
    ASSERT_TRUE(fell);
    EXPECT_EQ(c->m_end, 1);
    EXPECT_EQ(c->IsEnd(), 1);
}

TEST_F(SetPieces, LoweringStopsThirtyBelowAndCarriesTheFloorQuadMeanwhile) {
    STAGE_WORLD_OR_SKIP();
    ModelAndEffects();
    Boxes(137, 3);
    CCRANE01* c = Place<CCRANE01>(Record(27, 0, 126, 0, {10, 50, 0, 1}));
    c->Message(10, 0);
    // The crane is running after message 10 but not lowering, and has no platform quad yet.
    EXPECT_EQ(QuadsAdded(c), 0);
    c->Message(1, 0);
    EXPECT_EQ(QuadsAdded(c), 1);
    // The anchor goes from 80 down to 50, 30 in about 300 frames or 0.1 a frame. It may not have
    // arrived after 299; the ten further steps leave room for rounding in the sum.
    for (int i = 0; i < 299; ++i) c->Main();
    EXPECT_EQ(c->m_reach, 0);
    for (int i = 0; i < 10; ++i) c->Main();
    EXPECT_EQ(c->m_reach, 1);
    // An exact comparison is right here: the height ends on the start value itself and does not
    // overshoot, as the 50 further steps confirm.
    EXPECT_EQ(c->m_anchor.y, 50.0f);
    for (int i = 0; i < 50; ++i) c->Main();
    EXPECT_EQ(c->m_anchor.y, 50.0f);
    EXPECT_EQ(c->IsReach(0), 1) << "and stays reached";
    EXPECT_EQ(QuadsAdded(c), 1);
    // The anchor sways about its start by at most 1.5.
    EXPECT_LE(std::fabs(c->m_anchor.x - 10.0f), 1.5f);
    // The crane has a single platform, so the mount number makes no difference to the matrix.
    const KfMatrixQXGL a = c->GetMountMatrix(0), b = c->GetMountMatrix(9);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(a[i], b[i]);
}

TEST_F(SetPieces, EscalatorStepsWrapAt47AndTheArrivalStepHasArrived) {
    STAGE_WORLD_OR_SKIP();
    ModelAndEffects();
    Motions(147, 10, {{9, 10.0f}, {7, 10.0f}});
    SArticleCreateParam r = Door(30, 3, 0, 60);
    CESCALATOR01* up = Place<CESCALATOR01>(r);
    r.variation = 4;
    r.id = 61;
    CESCALATOR01* down = Place<CESCALATOR01>(r);
    for (int i = 0; i < 30; ++i) up->Main();
    EXPECT_EQ(up->m_step, 0) << "the belt stands until message 10";
    up->Message(10, 0);
    down->Message(10, 0);
    // The motions last 10 frames, so 25 steps complete two loops and both belts stand at step 2.
    for (int i = 0; i < 25; ++i) up->Main(), down->Main();
    EXPECT_EQ(up->m_step, 2) << "one step a loop";
    struct Case {
        CESCALATOR01* e;
        int n, no, reach;
    };
    // The upward belt subtracts its step and the downward one adds it, modulo 47. Up: 0 - 2 gives
    // 45, 48 - 2 is 46, and 93 - 2 = 91 gives 44. Down: 0 + 2 is 2, 46 + 2 = 48 gives 1, and 47 +
    // 2 = 49 gives 2. The arrival step is 44 going up and 2 going down.
    const Case cases[] = {
        {up, 0, 45, 0}, {up, 48, 46, 0}, {up, 93, 44, 1}, {down, 0, 2, 1}, {down, 46, 1, 0}, {down, 47, 2, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.e->GetMountNo(c.n), c.no) << c.n;
        EXPECT_EQ(c.e->IsReach(c.e->GetMountNo(c.n)), c.reach) << c.n;
    }
    SMountRider rider;
    // Mount 46 on the upward belt is 46 - 2 = 44 now, its arrival step, so the first ride call
    // must already end the ride.
    ASSERT_EQ(MountRider_GetOn(&rider, 60, 46, {0, 0, 0, 1}, 1), 1);
    KfVectorQXGL at;
    EXPECT_EQ(MountRider_Ride(&rider, {0, 0, 0, 0}, &at, 1.0f), 0) << "on at the arrival step: arrived at once";
    EXPECT_EQ(rider.reached, 1);
}

TEST_F(SetPieces, TrainOneArrivesWhileItsDoorStandsOpen) {
    STAGE_WORLD_OR_SKIP();
    ModelAndEffects();
    CTRAIN01* t = Place<CTRAIN01>(Door(31, 0, 0, 181));
    // The train has no arrival of its own to report here: it looks up the door by id 182, and
    // without one the answer is 0.
    EXPECT_EQ(t->IsReach(0), 0) << "no article of id 182";
    CDOOR01* door = Place<CDOOR01>(Door(21, 9, kDoorOpen, 182));
    EXPECT_EQ(t->IsReach(0), 1);
    door->Message(3, 0);
    EXPECT_EQ(t->IsReach(0), 0);
    // Car n stands 230 further back per car.
    const KfMatrixQXGL front = t->GetMountMatrix(0), third = t->GetMountMatrix(2);
    // Index 2 is the third car, two car lengths behind the front: 2 * 230 = 460.
    EXPECT_FLOAT_EQ(front[14] - third[14], 460.0f);
}

// The first train's effect follows the train: its trunk's coordinate object answers with the
// nodes of the train's model as its motion poses them; the car copies and the door's model
// have their two per-instance flags cleared.
TEST_F(SetPieces, TheTrainsEffectFollowsTheTrainAndItsCopiesAreNoDuplicates) {
    STAGE_WORLD_OR_SKIP();
    ModelAndEffects();
    Boxes(153, 60);
    // Motion 6 of bank 152 carries the hips (node 1) 40 back over 20 frames.
    WriteBank(152, [](BankWriter* w) {
        // Seven entries are written so that motion 6 exists.
        for (int e = 0; e < 7; ++e)
            w->Add(0, "QMOT", motiontest::MotionFile(0, 20, {motiontest::Move(1, 0, 20, {0, motiontest::kHipsHeight, 0},
                                                                             {0, motiontest::kHipsHeight, -40})}));
    });
    CTRAIN01* t = Place<CTRAIN01>(Door(31, 0, 0, 181));
    ASSERT_NE(t->m_pMiddleCar, nullptr);
    ASSERT_NE(t->m_pLastCar, nullptr);
    for (QbObject3D* car : {t->m_pMiddleCar, t->m_pLastCar}) {
        EXPECT_EQ(car->m_duplicate, 0u);
        EXPECT_EQ(car->m_duplicateSource, 0u);
    }
    // The door is checked for the same flags as the cars.
    SArticleCreateParam r = Door(32, 8, kDoorClosed, 5);
    CTRAIN01DOOR* d = Place<CTRAIN01DOOR>(r);
    ASSERT_NE(d->GetObj(0), nullptr);
    EXPECT_EQ(d->GetObj(0)->m_duplicate, 0u);
    EXPECT_EQ(d->GetObj(0)->m_duplicateSource, 0u);

    t->Message(1, 0);
    ASSERT_NE(t->m_pTrunk, nullptr);
    ASSERT_NE(t->m_pCoordinate, nullptr);
    for (int f = 1; f <= 10; ++f) {
        t->Main();
        // The trunk must keep the train's coordinate object on each frame, not just the first, or
        // the effect would stay behind.
        EXPECT_EQ(t->m_pTrunk->m_status.coordinateObject, t->m_pCoordinate) << f;
        KfMatrixQXGL want, got;
        ASSERT_EQ(t->GetObj(0)->GetNodeMatrix(&want, 1), 1);
        ASSERT_EQ(t->m_pCoordinate->GetNodeMatrix(&got, 1u), 1);
        EXPECT_FLOAT_EQ(got.m[14], want.m[14]) << f;
        // 40 back over 20 frames is 2 a frame, so the hips are at -20 at frame 10. This absolute
        // value catches the case where the model and the coordinate object agree but neither
        // moves.
        EXPECT_NEAR(got.m[14], -2.0f * float(f), 1e-4f) << "the hips at frame " << f;
    }
    // The trunk and its coordinate object must go together, as the one refers to the other.
    t->Kill();
    EXPECT_EQ(t->m_pTrunk, nullptr);
    EXPECT_EQ(t->m_pCoordinate, nullptr);
}

TEST_F(SetPieces, TheTrainDoorDrawsOnlyOnATrainCarrier) {
    STAGE_WORLD_OR_SKIP();
    ModelAndEffects();
    SArticleCreateParam r = Door(32, 8, kDoorClosed, 5);
    r.modelBank = 126;
    CTRAIN01DOOR* d = Place<CTRAIN01DOOR>(r);
    int before = Recorded(5);
    d->Draw();
    EXPECT_EQ(Recorded(5), before) << "no train";
    SArticleCreateParam plain = Record(9, 0, 126, -1);
    plain.id = 181;
    Place<CArticleBase>(plain);
    d->Draw();
    EXPECT_EQ(Recorded(5), before) << "an article of id 181 that carries nothing is no train";
    // The plain article still holds id 181 as well, and the door must find the train all the same.
    // This draw also shows that the two refusals above were not for want of a model.
    Place<CTRAIN02>(Door(33, 0, 0, 181));
    d->Draw();
    EXPECT_EQ(Recorded(5), before + 1);
}

// The tree's second train waits out of sight, and once started its mount node (which riders
// stand on) comes in slowing to a stop with its front at the article's place.
TEST_F(SetPieces, TheSecondTrainRunsInOnItsMountNodeAndStops) {
    STAGE_WORLD_OR_SKIP();
    WriteBank(kDtSt3ArenaBank, [](BankWriter* w) { DtStageContent(kDtSt3ArenaBank, w); });
    SArticleCreateParam r = Record(33, 0, kDtSt3ArenaBank, kDtSt3SecondTrainObject, {10, 0, -40, 1});
    r.id = 183;
    CTRAIN02* t = Place<CTRAIN02>(r);
    ASSERT_NE(t->GetObj(0), nullptr);
    // Element 14 is the z translation of the mount node, so this follows the place riders stand on
    // and not the article's fixed position.
    const auto z = [t] { return t->GetMountMatrix(0)[14]; };
    EXPECT_NEAR(z(), -40.0f + kDtSt3SecondTrainFrom, 1.0f) << "at rest where the run begins";
    EXPECT_EQ(t->IsReach(0), 0);
    t->Message(1, 0);
    // Riders count as arrived as soon as the run starts, long before the train stands still.
    EXPECT_EQ(t->IsReach(0), 1);
    float last = z();
    // Twenty frames past the end of the run check that the train holds its place and neither loops
    // nor rolls on.
    for (int f = 1; f <= int(kDtSt3SecondTrainFrames) + 20; ++f) {
        t->Main();
        EXPECT_GE(z(), last - 0.01f) << "frame " << f;
        if (f == int(kDtSt3SecondTrainFrames) / 2) {
            // Halfway through the time a quarter of the distance is left; at constant speed it
            // would be half.
            EXPECT_NEAR(z(), -40.0f + kDtSt3SecondTrainFrom / 4, 40.0f) << "slowing";
        }
        last = z();
    }
    EXPECT_NEAR(z(), -40.0f, 0.5f) << "stopped with its front at the article";
    EXPECT_NEAR(t->GetMountMatrix(0)[12], 10.0f, 0.01f);
}

TEST_F(SetPieces, TheElevatorCageStopsAtItsLastFrame) {
    STAGE_WORLD_OR_SKIP();
    ModelAndEffects();
    Boxes(168, 4);
    Motions(169, 52, {{50, 20.0f}});
    CELEVATOR01* e = Place<CELEVATOR01>(Door(28, 39, kDoorClosed));
    ASSERT_NE(e->m_pCage, nullptr);
    EXPECT_EQ(e->m_pSecond, nullptr);
    EXPECT_NE(e->m_pTrunk, nullptr) << "the row's effect plays from construction";
    e->Message(1, 0);
    EXPECT_EQ(e->m_moving, 1);
    for (int i = 0; i < 30; ++i) e->Main();
    // The motion has 20 frames, and after 30 steps the cage rests on frame 20 exactly, neither
    // beyond it nor back at 0.
    EXPECT_EQ(e->m_cageFrame, 20.0f);
    e->Message(2, 0);
    EXPECT_EQ(e->m_state, kDoorOpening) << "other messages move the door";
}

}  // namespace
