// Cars: local motions advanced twice a frame (once for the player car), the ram sphere queued
// every frame, the angle of a point around the player car, the trailer's window breaking once.
#include <gtest/gtest.h>

#include <cmath>

// Before the X headers the test world brings in.
#include "utility/ulfrex/ufk_trunk.h"

#include "game/combat/attack_colli_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/combat/player_mgr.h"
#include "game/stage/cars.h"
#include "game/stage/set_pieces.h"
#include "renderer/qb_model.h"
#include "tests/game/enemy/motion_fixture.h"
#include "tests/game/stage/door_world.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_model_builder.h"

namespace {

constexpr int kCueWindow = 393244;

class Cars : public DoorWorld {
protected:
    // Bank 161: nine boxes (the windows are objects 3, 4, 5, 7, 8), then motions: the local
    // loop 35 of 40 frames, the path 20 of 100, 10 frames for the others.
    void CarBank() {
        // Models and motions are looked up by position: entries 0 to 8 are boxes and 9 to 53
        // motions, so the path at 20 and the local loop at 35 keep their numbers.
        WriteBank(161, [](BankWriter* w) {
            const float glass[4] = {0.6f, 0.8f, 0.9f, 1.0f};
            for (int e = 0; e < 54; ++e) {
                if (e < 9) {
                    w->Add(0, "QMDL", QxModelFile(QxFxLitCube(1.0f, glass)));
                    continue;
                }
                const float last = e == 35 ? 40.0f : e == 20 ? 100.0f : 10.0f;
                w->Add(0, "QMOT", motiontest::MotionFile(0, last, {}));
            }
        });
    }
    // Writes the effects and the bank before placing the car, which needs its models and motions.
    // A test that wants a second car places it directly, since the bank is there already.
    template <class T> T* Car(int type, int variation) {
        ModelAndEffects();
        CarBank();
        return Place<T>(Door(type, variation, 0, 276));
    }
};

TEST_F(Cars, CarsAdvanceTheirLocalMotionTwiceAFrameThePlayerCarOnce) {
    STAGE_WORLD_OR_SKIP();
    CCAR01* car = Car<CCAR01>(38, 0);
    CPLAYERCAR01* player = Place<CPLAYERCAR01>(Door(40, 0, 0, 277));
    ASSERT_NE(car->m_motion.m_ppMotion[1], nullptr);
    player->Message(4, 0);
    // Three steps: the car's local motion moves by 2 each time and reaches 6, the player car's by
    // 1 and reaches 3.
    for (int i = 0; i < 3; ++i) car->Pre(), player->Pre();
    EXPECT_EQ(car->m_motion.m_pFrame[1], 6.0f);
    EXPECT_EQ(player->m_motion.m_pFrame[1], 3.0f);
    EXPECT_EQ(player->m_motion.m_pFrame[2], 3.0f);
    EXPECT_EQ(player->m_motion.m_pFrame[0], 0.0f) << "the path follows the camera motion (none here)";
    car->Message(9, 20);
    EXPECT_EQ(car->m_motion.m_pIds[0].index, 20);
    // More steps than the path's 100 frames, so it must have stopped at its end. The local motion
    // moves on by 240 frames in the same time, six times its length of 40, so it stays below 40
    // only by wrapping.
    for (int i = 0; i < 120; ++i) car->Pre();
    EXPECT_EQ(car->m_motion.m_pFrame[0], 100.0f) << "the path, once a frame, holds at its end";
    EXPECT_GE(car->m_motion.m_pFrame[1], 0.0f);
    EXPECT_LT(car->m_motion.m_pFrame[1], 40.0f) << "the local motion loops";
    // Mounts 0 and 4 must give the same matrix, element by element.
    const KfMatrixQXGL a = car->GetMountMatrix(0), b = car->GetMountMatrix(4);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(a[i], b[i]);
}

TEST_F(Cars, TheRamQueuesASphereWithoutAPlayerEveryFrame) {
    STAGE_WORLD_OR_SKIP();
    CPLAYERCAR01* car = Car<CPLAYERCAR01>(40, 0);
    CAttackColliMgr* attack = new CAttackColliMgr(root_);
    // Before message 7 the car queues nothing. Message 7 starts the ram and message 8 stops it.
    car->Pre();
    EXPECT_TRUE(attack->m_Request.empty());
    car->Message(7, 0);
    car->Pre();
    car->Pre();
    // One request for each of the two steps. The attack manager is not run here, so the queue is
    // not emptied and the requests add up.
    ASSERT_EQ(attack->m_Request.size(), 2u);
    EXPECT_EQ(attack->m_Request[0].m_Type, ATKTYPE_SPHERE);
    EXPECT_EQ(attack->m_Request[0].m_Player, -1);
    EXPECT_EQ(attack->m_Request[0].m_Sphere.radius, 15.0f);
    EXPECT_EQ(attack->m_Request[0].m_Sphere.center.z, 10.0f);
    car->Message(8, 0);
    car->Pre();
    EXPECT_EQ(attack->m_Request.size(), 2u);
}

TEST_F(Cars, PointsAroundThePlayerCar) {
    STAGE_WORLD_OR_SKIP();
    CPLAYERCAR01* car = Car<CPLAYERCAR01>(40, 12);
    car->m_pos = {10, 0, 5, 1};
    // A full turn is 0x10000, so 0x4000 is a quarter.
    car->m_rot = {0, 0x4000, 0, 0};
    car->Pre();  // placed variation: the drawing matrix is the article's
    struct Case {
        KfVectorQXGL point;
        int angle;
    };
    // The car faces +x after its quarter turn: straight ahead is 0.
    int ahead = -1, side = -1;
    // Both points are 20 units from the car at (10, 0, 5): the first along +x, the way it faces,
    // the second along -z. `ahead` starts at -1, so the 0 expected below has to be written by the
    // call.
    KfVectorQXGL front = {30, 0, 5, 1}, left = {10, 0, -15, 1};
    car->GetParam(4, &front, &ahead);
    car->GetParam(4, &left, &side);
    EXPECT_EQ(ahead, 0);
    EXPECT_NE(side, 0);
    float distance = 0;
    car->GetParam(3, &front, &distance);
    EXPECT_NEAR(distance, std::sqrt(20.0f * 20.0f + 1.0f), 1e-4f) << "to the car's root node, 1 above its place";
}

TEST_F(Cars, TheTrailerWindowBreaksOnce) {
    STAGE_WORLD_OR_SKIP();
    CTRAILER01* t = Car<CTRAILER01>(39, 8);
    for (int i = 0; i < 3; ++i) ASSERT_NE(t->m_pWindow[i], nullptr) << i;
    new_PlayerMgr(root_);
    CPlayer& shooter = *pPlayerMgr->players[1];
    // Taken beforehand because the check is on the difference: the window adds exactly one to the
    // shooter's figure for the current stage.
    const int before = shooter.stats[2][shooter.Stage()];
    // The aiming message is sent first, while the window is whole; sent after the shot, it could
    // not show that aiming breaks nothing.
    HitMsgParam aim = Hit(kHitMsgFictitious, 1), shot = Hit(kHitMsgDamage, 1);
    t->ColliHitMsg(&aim);
    EXPECT_EQ(t->m_broken, 0) << "an aiming line breaks nothing";
    t->ColliHitMsg(&shot);
    EXPECT_EQ(t->m_broken, 1);
    EXPECT_EQ(Played(kCueWindow), 1);
    EXPECT_EQ(shooter.stats[2][shooter.Stage()], before + 1);
    // A second real hit: neither the sound nor the shooter's figure may move again.
    t->ColliHitMsg(&shot);
    EXPECT_EQ(Played(kCueWindow), 1);
    EXPECT_EQ(shooter.stats[2][shooter.Stage()], before + 1) << "later hits send nothing";
    // Twelve steps outlast the 10 frames of the bank's short motions. By then the breaking window
    // has been dropped and the broken one stays.
    for (int i = 0; i < 12; ++i) t->Pre();
    EXPECT_EQ(t->m_finished, 1);
    EXPECT_EQ(t->m_pWindow[CCAR01::kBreaking], nullptr) << "the breaking window goes once played";
    EXPECT_NE(t->m_pWindow[CCAR01::kBroken], nullptr);
}

// The generated tree holds what the moving objects read.
TEST_F(Cars, TheDataTreeHoldsTheDoorsLiftCraneAndCarBanks) {
    STAGE_WORLD_OR_SKIP();
    ModelAndEffects();
    // Bank 139's worlds draw on the stage's own surfaces, which bank 2 holds.
    for (int bank : {2, 129, 137, 139, 161}) TreeBank(bank);
    CDOOR01* door = Place<CDOOR01>(Door(21, 9, kDoorClosed));
    // The message gives the door its motion, whose last frame, 30, is then known.
    door->Message(1, 0);
    EXPECT_NE(door->m_motion.m_ppMotion[0], nullptr);
    EXPECT_EQ(door->m_last, 30.0f);
    ASSERT_NE(ArticleMotionOf(139, 7), nullptr);
    EXPECT_GE(ArticleMotionOf(139, 7)->GetMaxMotionFrame(), 356.0f) << "the lift's slam reaches its effect frame";
    CCRANE01* crane = Place<CCRANE01>(Record(27, 0, 126, 0));
    EXPECT_NE(crane->m_pHookModel, nullptr);
    EXPECT_NE(crane->m_pRopeModel, nullptr);
    CTRAILER01* trailer = Place<CTRAILER01>(Door(39, 8, 0));
    // Each of the trailer's window models must be found, not just the first.
    for (QbObject3D* w : trailer->m_pWindow) EXPECT_NE(w, nullptr);
    EXPECT_GE(trailer->m_colliId, 0) << "its collision plate";
    EXPECT_NE(trailer->m_motion.m_ppMotion[1], nullptr) << "the local loop";
}

}  // namespace
