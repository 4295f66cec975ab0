// The lock and enemy-following modes against a world of the test's own in place of the enemy
// and player managers: mode 10's pace by the nearest enemy, the lock set-up's offset, the
// push-down sink, and the grab modes' hold and return.
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "game/camera/internal/cam_world.h"
#include "game/core/data_mgr.h"
#include "renderer/qb_camera.h"
#include "tests/game/camera/camera_data.h"
#include "tests/game/camera/camera_fixture.h"

namespace {

// Stands in for the enemies and the player with one global record, so the lock, push-down and grab
// modes can be driven by plain numbers. The fixture starts from the managers' own source, swaps in
// lambdas that read the record, and installs the result before it makes the camera manager. A test
// then changes the record, switches mode or runs frames, and reads the camera and the work record.
struct FakeWorld {
    bool enemies = false;
    KfVectorQXGL centre = {0, 0, 0, 0};
    float nearest = camworld::kNoEnemyDistance;
    int attacking = 0, pushing = 0, catching = 0, jumping = 0;
    KfVectorQXGL pushedBy = {0, 0, 0, 0};
    float pushRate = 0.0f;
};
// Global because the lambdas below capture nothing; SetUp resets it so that no test inherits
// another's enemies.
FakeWorld g_world;

camworld::Source FakeSource() {
    // Starting from the managers' source keeps every entry that is not replaced below filled in.
    camworld::Source s = camworld::Managers();
    s.anyEnemy = [](bool) { return g_world.enemies; };
    // The centre is written even when the answer is false, so a caller's vector is overwritten
    // without enemies too.
    s.enemyCenter = [](KfVectorQXGL* out, float, unsigned, unsigned) {
        *out = g_world.centre;
        return g_world.enemies;
    };
    s.nearestEnemyDistance = [](unsigned) { return g_world.nearest; };
    s.numAttack = [] { return g_world.attacking; };
    s.numPushDown = [] { return g_world.pushing; };
    s.numCatched = [] { return g_world.catching; };
    s.numJump = [] { return g_world.jumping; };
    s.firstPushDownPosition = [](KfVectorQXGL* out) {
        *out = g_world.pushedBy;
        return g_world.pushing > 0;
    };
    s.pushDownRate = [] { return g_world.pushRate; };
    return s;
}

class CamLock : public CameraWorld {
protected:
    void SetUp() override {
        CameraWorld::SetUp();
        if (!ready_) return;
        g_world = FakeWorld();
        source_ = FakeSource();
        // The source is passed by address, so it has to be a member that outlives the camera
        // manager's use of it, not a local of SetUp.
        camworld::SetSource(&source_);
        banks_ = std::make_unique<TestBanks>();
        size_t size;
        uint8_t* file = banks_->Keep(CamMotionFile(100.0f), &size);
        banks_->Fill(kBank, {{new QbCameraMotion(file, uint32_t(size)), kDataCameraMotion}});
        m_ = static_cast<CCamCtrlMgr*>(new_CamCtrlMgr(root_));
    }
    void TearDown() override {
        // The source belongs to this fixture, so it is taken out before the fixture goes away;
        // otherwise later tests could call through a dead pointer.
        camworld::SetSource(nullptr);
        if (tasks_) {
            delete tasks_;
            tasks_ = nullptr;
        }
        banks_.reset();
        CameraWorld::TearDown();
    }
    static KfVectorQXGL Eye() { return *CamMgr_GetCameraPtr(kCamGameCamera)->GetPosition(); }

    static constexpr int kBank = 121;
    camworld::Source source_ = {};
    std::unique_ptr<TestBanks> banks_;
    CCamCtrlMgr* m_ = nullptr;
};

TEST_F(CamLock, ModeTenPacesTheMotionByTheNearestEnemy) {
    CAMERA_WORLD_OR_SKIP();
    ASSERT_EQ(m_->SetCamMotion(kBank, 0, 0, 0.0f, nullptr, 0), 1);
    m_->SetCamCtrlMode(10, 0, 0.0f);
    struct Case { float nearest; int attacking; float rate; };
    // The rate is (nearest - 10) / (80 - 10), held between 0 and 1: 45 gives 35 / 70 = 0.5, and 5
    // gives 0. No enemy at all gives full pace, and an attack stops the motion whatever the
    // distance.
    const Case cases[] = {{45.0f, 0, 0.5f}, {80.0f, 0, 1.0f}, {10.0f, 0, 0.0f}, {5.0f, 0, 0.0f},
                          {camworld::kNoEnemyDistance, 0, 1.0f}, {45.0f, 2, 0.0f}};
    for (const Case& c : cases) {
        g_world.nearest = c.nearest;
        g_world.attacking = c.attacking;
        Frame();
        EXPECT_EQ(m_->m_work->motionRate, c.rate) << c.nearest << " " << c.attacking;
    }
}

// The sight line runs along (2, 0, -1); an enemy centre off it by (1, 5, 2), square to it,
// gives that offset less its height; one off by 12 is dropped.
TEST_F(CamLock, LockSetUpStartsOnTheSightLine) {
    CAMERA_WORLD_OR_SKIP();
    QbCamera* c = CamMgr_GetCameraPtr(kCamGameCamera);
    struct Case { KfVectorQXGL centre, offset; };
    // The first centre's nearest point on the line is (20, 0, -10), which is (19 * 2 + 12) / 5 =
    // 10 steps of (2, 0, -1). From centre to line that is (1, 5, 2), kept as (1, 0, 2). The last
    // case is only 2 off and keeps its height.
    const Case cases[] = {{{19.0f, -5.0f, -12.0f, 0}, {1.0f, 0.0f, 2.0f, 0}},
                          {{20.0f, -12.0f, -10.0f, 0}, {0.0f, 0.0f, 0.0f, 0}},
                          {{20.0f, -2.0f, -10.0f, 0}, {0.0f, 2.0f, 0.0f, 0}}};
    for (const Case& k : cases) {
        // The lock has to be left before each case, since the set-up under test belongs to
        // entering mode 2.
        m_->SetCamCtrlMode(1, 0, 0.0f);
        m_->m_work->mode = 1;
        c->SetPosition(0.0f, 0.0f, 0.0f);
        c->SetTarget(40.0f, 0.0f, -20.0f);
        c->SetUpVector(0.0f, 1.0f, 0.0f);
        g_world.enemies = true;
        g_world.centre = k.centre;
        g_world.nearest = 50.0f;
        ASSERT_EQ(m_->SetCamCtrlMode(2, 0, 0.0f), 1);
        const KfVectorQXGL& o = m_->m_work->lockOffset;
        EXPECT_NEAR(o.x, k.offset.x, 1e-4f) << k.centre.y;
        EXPECT_NEAR(o.y, k.offset.y, 1e-4f) << k.centre.y;
        EXPECT_NEAR(o.z, k.offset.z, 1e-4f) << k.centre.y;
        EXPECT_EQ(m_->m_work->offsetFadeRange, 40.0f);
        // The reference is the centre moved by the offset: 19 + 1 = 20 in the first case, back on
        // the sight line.
        EXPECT_NEAR(m_->m_work->lockReference.x, k.centre.x + k.offset.x, 1e-4f);
        m_->SetCamCtrlMode(1, 0, 0.0f);
    }
    // Nothing to lock on: the reference is the look target.
    g_world.enemies = false;
    ASSERT_EQ(m_->SetCamCtrlMode(2, 0, 0.0f), 1);
    EXPECT_EQ(m_->m_work->offsetFadeRange, 0.01f);
    EXPECT_NEAR(m_->m_work->lockReference.x, 40.0f, 1e-4f);
}

TEST_F(CamLock, PushedDownTheCameraSinksByTheRate) {
    CAMERA_WORLD_OR_SKIP();
    m_->m_work->storedPos = {0.0f, 20.0f, 0.0f, 0.0f};
    m_->m_work->storedRot = {0.0f, 0.0f, 0.0f, 1.0f};
    // One frame in the starting mode puts the camera at the stored height of 20 before the
    // push-down mode takes over.
    Frame();
    g_world.pushing = 1;
    g_world.pushedBy = {0.0f, 0.0f, -30.0f, 0.0f};
    ASSERT_EQ(m_->SetCamCtrlMode(5, 0, 0.0f), 1);
    struct Case { float rate, sink; };
    for (const Case& c : {Case{1.0f, 10.0f}, Case{0.5f, 5.0f}, Case{0.0f, 0.0f}}) {
        g_world.pushRate = c.rate;
        // The sink is 10 units times the rate and is approached gradually, so 150 frames let it
        // settle. Each case starts where the last one ended, so the final rate of 0 also shows the
        // camera rising back to 20.
        for (int f = 0; f < 150; ++f) Frame();
        EXPECT_NEAR(Eye().y, 20.0f - c.sink, 1e-3f) << c.rate;
    }
    // The look target followed the enemy.
    EXPECT_NEAR(m_->m_work->lookTarget.z, -30.0f, 1e-3f);
}

TEST_F(CamLock, GrabModesHoldWithoutHoldersAndReturnWithoutJumpers) {
    CAMERA_WORLD_OR_SKIP();
    m_->SetCamCtrlMode(9, 0, 0.0f);
    ASSERT_EQ(m_->SetCamCtrlMode(4, 0, 0.0f), 1);
    // Entering mode 4 records the grab position; with nobody holding, the eye has to stay on it.
    const KfVectorQXGL held = m_->m_work->grabPos;
    g_world.catching = 0;
    for (int f = 0; f < 5; ++f) Frame();
    EXPECT_EQ(Eye().x, held.x);
    EXPECT_EQ(Eye().z, held.z);
    EXPECT_EQ(CamCtrlMgr_GetCamCtrlMode(), 4);
    // The switch from 4 to 3 leaves 9 stored, so neither grab mode replaces the mode to return to.
    ASSERT_EQ(m_->SetCamCtrlMode(3, 0, 0.0f), 1);
    g_world.jumping = 0;
    Frame();
    EXPECT_EQ(CamCtrlMgr_GetCamCtrlMode(), 9);  // the stored mode
    // The return is a blend of 30 frames, still running after the frame that switched.
    EXPECT_EQ(m_->m_work->interpLength, 30.0f);
    EXPECT_EQ(CamCtrlMgr_GetInterpFlag(), 1);
}

}  // namespace
