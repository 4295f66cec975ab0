// Zombies rising from the ground push the player down as a group, end to end with the live
// managers and the camera control: each holds its first pose until its wait, rises and runs in;
// the first to come near starts the push-down, the others walk to their places beside it, and
// the three push together, the same way on two runs.
#include "tests/game/enemy/zombie_run_fixture.h"

#include <algorithm>

#include <string>

#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/player.h"

namespace zakotest {
namespace {

// The camera control's modes: the pose kept, then the lock onto the zombies, in which a
// push-down may start.
constexpr int kCamCtrlStill = 1, kCamCtrlFollow = 2, kCamCtrlPushDown = 5;
constexpr int kPlayerPushDown = 0x700;  // the catch type of a push-down by zombies

class ZombieGroup : public ZombieRunWorld {
protected:
    void SetUp() override {
        ZombieRunWorld::SetUp();
        // They may push the player down; the camera control runs, so its push-down view ends.
        CZNRunType::s_throwRate = 1.0f;
        stepCamera_ = true;
    }
    struct Group {
        int held[3] = {};       // frames each showed its first pose, paused, before its wait
        int heldWrong[3] = {};  // frames it moved before its wait
        int together = -1;      // the first frame all three pushed
        int pushedDownAt = -1;  // the player's push-down began
        int catchType = 0;
        int camMode = 0;
        float rateTogether = 0.0f;
        uint32_t sky = 0, bodies[3] = {};
        std::string png;
        int slots[3] = {-2, -2, -2};
        std::vector<int> states[3];
    };

    Group Run() {
        Group g;
        StartRun();
        pCamCtrlMgr->SetCamCtrlMode(kCamCtrlStill, 0, 0.0f);
        pCamCtrlMgr->SetCamCtrlMode(kCamCtrlFollow, 0, 0.0f);
        const KfVectorQXGL at[3] = {{0.5f, 0, 27, 1}, {5.5f, 0, 30, 1}, {-6.3f, 0, 31, 1}};
        const ENEMYSTATEDEF rise[3] = {ZNALL_APPEAR_GROUND_01, ZNALL_APPEAR_GROUND_02, ZNALL_APPEAR_GROUND_03};
        const float wait[3] = {30.0f, 45.0f, 60.0f};
        CZakoHuman* z[3] = {};
        for (int i = 0; i < 3; ++i) {
            z[i] = SpawnZako(kRunType, at[i], rise[i], kEnemyFlagThrow, wait[i]);
            EXPECT_NE(z[i], nullptr);
            if (!z[i]) return g;
        }
        for (int f = 0; f < 600 && g.together < 0; ++f) {
            Frame();
            int pushing = 0;
            for (int i = 0; i < 3; ++i) {
                if (g.states[i].empty() || g.states[i].back() != z[i]->state) g.states[i].push_back(z[i]->state);
                if (z[i]->state == rise[i] && z[i]->stateTime < wait[i])
                    ++(z[i]->m_paused && z[i]->GetFrameNo() == 0.0f ? g.held : g.heldWrong)[i];
                pushing += z[i]->state == ZNALL_PUSHDOWN;
            }
            if (pPlayerMgr->pushedDown && g.pushedDownAt < 0) {
                g.pushedDownAt = frame_;
                g.catchType = pPlayerMgr->catchType;
                g.camMode = CamCtrlMgr_GetCamCtrlMode();
            }
            if (pushing == 3) {
                g.together = frame_;
                g.rateTogether = pPlayerMgr->GetPushDownRate();
                for (int i = 0; i < 3; ++i) g.slots[i] = z[i]->pushDownSlot;
            }
        }
        if (g.together < 0) return g;
        // The picture of the three pushing: their bodies low across the screen, the sky above.
        Frame(true);
        g.sky = Pixel(int(width_ / 2), 4);
        // Any pixel of the row within a fifth of the screen there: legs stand apart.
        const int reach = int(width_) / 10;
        for (int i = 0; i < 3; ++i)
            for (int dx = -reach, first = 1; dx < reach && (first || g.bodies[i] == g.sky); ++dx, first = 0)
                g.bodies[i] = Pixel(std::max(0, int(width_) * (1 + 4 * i) / 10 + dx), int(height_) * 9 / 10);
        g.png = gl_.SavePng("zombie_group_pushdown");
        return g;
    }
};

TEST_F(ZombieGroup, ThreeZombiesRisingFromTheGroundPushThePlayerDownTogetherTheSameWayTwice) {
    ZAKO_WORLD_OR_SKIP();
    const Group a = Run();
    ASSERT_GE(a.together, 0) << "all three pushed at once";
    EXPECT_FALSE(a.png.empty());
    for (uint32_t body : a.bodies) EXPECT_NE(body, a.sky) << "a body drawn low on the screen";
    const Trace first = trace_;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.heldWrong[i], 0) << "the first pose is held until the wait";
        EXPECT_GE(a.held[i], 29);
        ASSERT_GE(a.states[i].size(), 3u);
        EXPECT_EQ(a.states[i][1], ZXALL_RUN) << "risen, it runs";
        EXPECT_EQ(a.states[i].back(), ZNALL_PUSHDOWN);
    }
    // The first to come near pushes from place 0; the others walk to places 1 and 2 first.
    EXPECT_EQ(a.states[0], (std::vector<int>{ZNALL_APPEAR_GROUND_01, ZXALL_RUN, ZNALL_PUSHDOWN}));
    EXPECT_EQ(a.slots[0], 0);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(a.states[i][a.states[i].size() - 2], ZNALL_PRE_PUSHDOWN) << i;
        EXPECT_TRUE(a.slots[i] == 1 || a.slots[i] == 2) << i;
    }
    EXPECT_NE(a.slots[1], a.slots[2]);
    // The player manager took the push-down at its start, with the camera's push-down view.
    EXPECT_GE(a.pushedDownAt, 0);
    EXPECT_LT(a.pushedDownAt, a.together);
    EXPECT_EQ(a.catchType, kPlayerPushDown);
    EXPECT_EQ(a.camMode, kCamCtrlPushDown);
    EXPECT_GT(a.rateTogether, 0.5f) << "the pushes raise the push-down rate from its start";

    const Group b = Run();
    EXPECT_EQ(b.together, a.together);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(b.bodies[i], a.bodies[i]);
    ASSERT_EQ(trace_.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_TRUE(trace_[i] == first[i]) << "the runs part at frame " << first[i].frame;
}

}  // namespace
}  // namespace zakotest
