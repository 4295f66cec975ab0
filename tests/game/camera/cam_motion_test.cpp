// The camera motion modes and the lock pieces that need no enemy: motions from a bank with
// their overshoot and cuts, mode 10's pace without enemies, the offset motion's end, target
// easing, the yaw limit, the grab point and the up vector.
#include <cmath>

#include "framework/kf_vorn/kf_math.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/stage/bg_colli_mgr.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "tools/colliwriter/colli_writer.h"
#include "renderer/qb_camera.h"
#include "tests/game/camera/camera_data.h"
#include "tests/game/camera/camera_fixture.h"

namespace {

// Plays camera motions from a bank built in memory and checks what the manager makes of them frame
// by frame. Entries 0 to 2 hold motions of 100, 100 and 30 frames and entry 3 is empty. A motion's
// eye x equals its frame number, so the camera's position tells which frame was shown. MotionFrame
// advances the motion and then runs the tasks, an order the expected numbers rely on. The last
// tests call the manager's easing, limit and grab calculations directly on values set by hand.
constexpr int kBank = 120;

class CamMotion : public CameraWorld {
protected:
    void SetUp() override {
        CameraWorld::SetUp();
        if (!ready_) return;
        banks_ = std::make_unique<TestBanks>();
        std::vector<std::pair<QbContainer*, int>> entries;
        // Two motions of equal length let one follow the other, while the short one serves as the
        // offset motion.
        for (float frames : {100.0f, 100.0f, 30.0f}) {
            size_t size;
            // The container is made on the kept copy of the file, so that copy must live as long
            // as the container does.
            uint8_t* file = banks_->Keep(CamMotionFile(frames), &size);
            entries.push_back({new QbCameraMotion(file, uint32_t(size)), kDataCameraMotion});
        }
        // An entry without an object, for the requests that must be refused.
        entries.push_back({nullptr, kDataNone});
        banks_->Fill(kBank, entries);
        m_ = static_cast<CCamCtrlMgr*>(new_CamCtrlMgr(root_));
    }
    void TearDown() override {
        // The task tree goes before the banks, because the manager in it may still point at
        // motions the banks are about to destroy. The pointer is nulled so that the base TearDown
        // does not meet a deleted tree.
        if (tasks_) {
            delete tasks_;
            tasks_ = nullptr;
        }
        banks_.reset();
        CameraWorld::TearDown();
    }
    // The event manager's Pre: the motions advance before the camera rule runs.
    void MotionFrame() {
        CamCtrlMgr_ExecCamMotionFrame();
        Frame();
    }
    static float EyeX() { return CamMgr_GetCameraPtr(kCamGameCamera)->GetPosition()->x; }

    std::unique_ptr<TestBanks> banks_;
    CCamCtrlMgr* m_ = nullptr;
};

TEST_F(CamMotion, MotionsInARowContinueByTheirOvershoot) {
    CAMERA_WORLD_OR_SKIP();
    EXPECT_EQ(m_->SetCamMotion(kBank + 1, 0, 0, 0.0f, nullptr, 0), 0);  // bank not loaded
    EXPECT_EQ(m_->SetCamMotion(kBank, 3, 0, 0.0f, nullptr, 0), 0);      // no camera motion there
    ASSERT_EQ(m_->SetCamMotion(kBank, 0, 0, 0.0f, nullptr, 0), 1);
    EXPECT_EQ(CamCtrlMgr_GetCamCtrlMode(), 9);
    EXPECT_EQ(CamCtrlMgr_GetMaxCamMotionFrame(), 100.0f);
    EXPECT_EQ(CamCtrlMgr_SetCamMotionFrame(99.0f, 0, 0.0f), 1);
    // Setting the frame moves the camera at once; no task has run in between.
    EXPECT_NEAR(EyeX(), 99.0f, 1e-3f);
    // From 99 a step of 1.5 would reach 100.5. The motion stops at its last frame, 100, and the
    // remaining 0.5 is kept as overshoot. The next motion then starts at 0.5, so no time is lost
    // between the two.
    pFrameRateMgr->m_frameStep = 1.5f;
    MotionFrame();
    EXPECT_EQ(CamCtrlMgr_GetCamMotionFrame(), 100.0f);
    EXPECT_EQ(m_->m_work->overshoot, 0.5f);
    ASSERT_EQ(m_->SetCamMotion(kBank, 1, 0, 0.0f, nullptr, 0), 1);
    EXPECT_EQ(CamCtrlMgr_GetCamMotionFrame(), 0.5f);
    // A translation moves the whole motion.
    const KfVectorQXGL shift = {0.0f, 3.0f, 0.0f, 0.0f};
    m_->SetOffset(&shift);
    Frame();
    EXPECT_NEAR(CamMgr_GetCameraPtr(kCamGameCamera)->GetPosition()->y, 3.0f, 1e-4f);
}

TEST_F(CamMotion, ChangeFramesHoldThePoseBeforeTheCut) {
    CAMERA_WORLD_OR_SKIP();
    ASSERT_EQ(m_->SetCamMotion(kBank, 0, 0, 0.0f, nullptr, 0), 1);
    EXPECT_EQ(m_->EntryCamChangeFrame(40.0f), 1);
    struct Case { float frame, shown; };
    // With a cut at 40, a frame between 39 and 40 would mix the poses on either side of it, so the
    // whole frame 39 is shown instead. From 40 on the new pose is used.
    for (const Case& c : {Case{39.2f, 39.0f}, Case{39.9f, 39.0f}, Case{39.0f, 39.0f}, Case{40.0f, 40.0f}}) {
        // The frame is set on the motion itself, and Frame() alone does not advance it.
        m_->m_work->motion->SetFrame(c.frame);
        Frame();
        EXPECT_NEAR(EyeX(), c.shown, 1e-3f) << c.frame;
        // Only the shown pose is held back; the motion's own frame keeps its fraction, 39.2 for
        // instance.
        EXPECT_EQ(CamCtrlMgr_GetCamMotionFrame(), c.frame);
    }
    // The cut at 40 took the first place, so counting from 1 fills exactly the remaining ones. The
    // next entry is refused and leaves the count as it was.
    for (int i = 1; i < kCamChangeFrames; ++i) EXPECT_EQ(m_->EntryCamChangeFrame(50.0f + float(i)), 1) << i;
    EXPECT_EQ(m_->EntryCamChangeFrame(90.0f), 0);  // the 33rd
    EXPECT_EQ(m_->m_work->changeFrameCount, kCamChangeFrames);
}

TEST_F(CamMotion, AFreedBankStopsItsMotion) {
    CAMERA_WORLD_OR_SKIP();
    ASSERT_EQ(m_->SetCamMotion(kBank, 0, 0, 0.0f, nullptr, 0), 1);
    // Only the bank's state changes and the motion object stays alive, so the zeros below come
    // from the manager heeding that state.
    g_pDataMgr->m_bank[kBank].state = kBankNotLoaded;
    EXPECT_EQ(CamCtrlMgr_GetMaxCamMotionFrame(), 0.0f);
    EXPECT_EQ(CamCtrlMgr_SetCamMotionFrame(10.0f, 0, 0.0f), 0);
    MotionFrame();  // nothing to play, nothing read
    g_pDataMgr->m_bank[kBank].state = kBankLoaded;
}

TEST_F(CamMotion, ModeTenRunsAtFullPaceWithoutEnemies) {
    CAMERA_WORLD_OR_SKIP();
    ASSERT_EQ(m_->SetCamMotion(kBank, 0, 0, 0.0f, nullptr, 0), 1);
    m_->SetCamCtrlMode(10, 0, 0.0f);
    EXPECT_EQ(m_->m_work->nearDistance, 10.0f);  // the lock set-up from mode 9
    EXPECT_EQ(m_->m_work->farDistance, 80.0f);
    m_->m_work->motionRate = 0.25f;
    // The motion advances before the camera rule sets the rate, so the first frame still runs at
    // 0.25 and the next two at 1: 0.25 + 1 + 1 = 2.25.
    for (int f = 0; f < 3; ++f) MotionFrame();
    EXPECT_EQ(m_->m_work->motionRate, 1.0f);
    EXPECT_NEAR(CamCtrlMgr_GetCamMotionFrame(), 2.25f, 1e-5f);
}

TEST_F(CamMotion, OffsetMotionEndsOneFrameEarlyAndBlendsTwentyFrames) {
    CAMERA_WORLD_OR_SKIP();
    m_->SetCamCtrlMode(2, 0, 0.0f);  // mode 1 becomes the stored mode
    EXPECT_EQ(m_->SetCamOffsetMotion(kBank, 3, -1.0f, -1), 0);
    // With -1 as the third argument, the closing blend comes out 20 frames long.
    ASSERT_EQ(m_->SetCamOffsetMotion(kBank, 2, -1.0f, -1), 1);
    EXPECT_EQ(CamCtrlMgr_GetCamCtrlMode(), 11);
    EXPECT_EQ(m_->m_work->nextMode, 1);  // -1: the stored mode
    int frames = 0;
    // The cap of 100 keeps the test from hanging if the mode is never left.
    while (CamCtrlMgr_GetCamCtrlMode() == 11 && frames < 100) {
        MotionFrame();
        ++frames;
    }
    // The motion is 30 frames long and ends at 30 - 1 = 29, reached in 29 frames at a step of 1.
    EXPECT_EQ(m_->m_work->offsetMotion->GetFrame(), 29.0f);
    EXPECT_EQ(frames, 29);  // the frame that reaches last - 1 switches
    EXPECT_EQ(CamCtrlMgr_GetInterpFlag(), 1);
    EXPECT_EQ(m_->m_work->interpLength, 20.0f);
}

// The offset motion carries the eye from (0, 0, 10) along +x; a wall across x = 5 stops the
// camera's sphere of radius 0.5 before it, frame after frame.
TEST_F(CamMotion, OffsetMotionIntoAWallStopsAtTheSphereTest) {
    CAMERA_WORLD_OR_SKIP();
    BgMeshWriter mesh;
    mesh.AddMesh(BgMeshWriter::Wall(5.0f, 10.0f, 40.0f, 0));
    const std::vector<uint8_t> block = mesh.Finish();
    KfMatrixQXGL at;
    KfUnitMatrix(&at);
    at.m[13] = -5.0f;  // y -5 .. 5
    const char* why = "";
    ASSERT_EQ(CBgColliMgr::BuildMesh(0x10000, block.data(), block.size(), &at, nullptr, 0, &why), 1) << why;
    const KfVectorQXGL origin = {0, 0, 0, 0};
    const KfQuaternionQXGL ahead = {0, 0, 0, 1};
    // At the origin with no rotation, the offset motion's coordinates are world coordinates, so
    // its path can be compared with the wall directly.
    m_->SetCameraFromPosAndQuaternion(&origin, &ahead);
    ASSERT_EQ(m_->SetCamOffsetMotion(kBank, 2, 20.0f, 1), 1);
    float most = 0.0f;
    // Unhindered, fifteen frames would carry the eye to about x = 15, well past the wall.
    for (int f = 0; f < 15; ++f) {
        MotionFrame();
        KfVectorQXGL p;
        m_->GetCamPosition(&p);
        most = p.x > most ? p.x : most;
        EXPECT_NEAR(p.z, 10.0f, 1e-3f) << f;
    }
    // The wall at 5 less the radius of 0.5 leaves 4.5 as the furthest x. The lower bound below
    // shows that the camera did travel up to the wall and was not merely held at the start.
    EXPECT_LE(most, 4.5f + 1e-3f);
    EXPECT_GT(most, 4.0f);
    // The collision data is not owned by the fixture, so the wall is removed here before another
    // test can run into it.
    CBgColliMgr::DestroyBgCollisionAll();
}

TEST_F(CamMotion, EasingAcceleratesToItsLimitAndStopsForAGoalBehind) {
    CAMERA_WORLD_OR_SKIP();
    CCamCtrlMgr::CamCtrlWork* w = m_->m_work;
    w->easeSpeed = 0.0f;
    w->easeSpeedLimit = 0.07f;
    KfVectorQXGL t = {0, 0, 0, 0};
    const KfVectorQXGL goal = {500.0f, 0, 0, 0};
    // The last goal equals the current one, so the first call sees a goal that has not moved.
    w->lastGoal = goal;
    for (int f = 1; f <= 80; ++f) {
        m_->EaseTarget(&t, &goal, 2.0f);
        // The speed grows by 0.001 a call, to 0.069 at f = 69, and meets the limit of 0.07 at f =
        // 70. That call is left unchecked, as rounding in the sum may put it just below the limit.
        if (f <= 69) {
            EXPECT_NEAR(w->easeSpeed, 0.001f * float(f), 1e-5f) << f;
        } else if (f >= 71) {
            EXPECT_EQ(w->easeSpeed, 0.07f) << f;
        }
    }
    // Once the goal lies on the other side of the target, the speed falls to 0 at once and has to
    // build up again.
    const KfVectorQXGL behind = {t.x - 100.0f, 0, 0, 0};
    m_->EaseTarget(&t, &behind, 2.0f);
    EXPECT_EQ(w->easeSpeed, 0.0f);
}

TEST_F(CamMotion, YawLimitTurnsTheCentreBackToTheLimit) {
    CAMERA_WORLD_OR_SKIP();
    CCamCtrlMgr::CamCtrlWork* w = m_->m_work;
    w->rotLimitEnable = 1;
    w->rotLimit = 2048;
    w->lockReference = {0.0f, 0.0f, 10.0f, 0.0f};
    const KfVectorQXGL eye = {0, 0, 0, 0};
    // The reference lies straight along +z, at yaw 0. A yaw of 3000 comes back to 2048 and -3000
    // to -2048, while 2048 and 1000 are within the limit and stay.
    for (int yaw : {3000, -3000, 2048, 1000}) {
        KfVectorQXGL c = {10.0f * KfSin(yaw), 2.0f, 10.0f * KfCos(yaw), 0.0f};
        m_->CalcEnmLockRotLimit(&c, &eye);
        const int expected = yaw > 2048 ? 2048 : yaw < -2048 ? -2048 : yaw;
        EXPECT_NEAR(KfArcTan2(c.x, c.z), expected, 2) << yaw;
        // The centre is changed in place by turning it about the eye, so its level distance of 10
        // and its height of 2 must survive.
        EXPECT_NEAR(std::hypot(c.x, c.z), 10.0f, 1e-4f) << yaw;
        EXPECT_EQ(c.y, 2.0f) << yaw;
    }
}

TEST_F(CamMotion, GrabPointStandsBehindTheNodesAndUpHasNoRoll) {
    CAMERA_WORLD_OR_SKIP();
    CCamCtrlMgr::CamCtrlWork* w = m_->m_work;
    w->grabBlend = 0.5f;
    w->grabOffset = {0.0f, 0.0f, 4.0f, 0.0f};
    const KfVectorQXGL look = {0, 0, 0, 0};
    struct Case { KfVectorQXGL a, b, expected; };
    const float k = 4.0f / std::sqrt(2.0f);
    // A blend of 0.5 takes the middle of the two nodes, which is then pushed 4 units further from
    // the look point: the middle (0, 0, 10) becomes (0, 0, 14). On the diagonal the 4 units split
    // into k, about 2.83, on y and on z.
    const Case cases[] = {
        {{-1, 0, 10, 0}, {1, 0, 10, 0}, {0, 0, 14, 0}},
        {{10, -1, 0, 0}, {10, 1, 0, 0}, {14, 0, 0, 0}},
        {{-1, 10, 10, 0}, {1, 10, 10, 0}, {0, 10 + k, 10 + k, 0}},
        {{-1, 0, -10, 0}, {1, 0, -10, 0}, {0, 0, -14, 0}},
    };
    for (const Case& c : cases) {
        KfVectorQXGL p;
        m_->CalcEnmShakePos(&p, &look, &c.a, &c.b);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.expected.x << "," << c.expected.z;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << c.expected.x << "," << c.expected.z;
        EXPECT_NEAR(p.z, c.expected.z, 1e-3f) << c.expected.x << "," << c.expected.z;
    }
    KfVectorQXGL up;
    const KfVectorQXGL eye = {0, 10, 0, 0}, target = {0, 0, -10, 0};
    CCamCtrlMgr::CalcCamUpVector(&up, &eye, &target);
    // The view runs along (0, -10, -10), so an up vector square to it has equal and opposite y and
    // z parts. An x of 0 means no roll.
    const KfVectorQXGL d = target - eye;
    EXPECT_NEAR(up.x * d.x + up.y * d.y + up.z * d.z, 0.0f, 1e-5f);
    EXPECT_GT(up.y, 0.0f);
    EXPECT_NEAR(up.x, 0.0f, 1e-6f);
}

}  // namespace
