// The camera control manager: mode switching and the stored mode, the blend curve read off the
// camera, the cross-fade record, the queries without a camera, and the shake.
#include <cmath>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_quaternion.h"
#include "framework/task/ml_task.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "renderer/qb_camera.h"
#include "tests/game/camera/camera_fixture.h"

namespace {

// Drives a camera control manager made under the fixture's task root and reads the outcome off the
// game camera, so a test sees what a frame did to the view. The tests write into the manager's
// work record, run Frame() so that the current mode applies it, and compare poses. The shake tests
// pin the stored pose at the origin, which makes the camera's position equal to the shake's
// displacement.
class CamCtrl : public CameraWorld {
protected:
    CCamCtrlMgr* Make() { return static_cast<CCamCtrlMgr*>(new_CamCtrlMgr(root_)); }
    static KfVectorQXGL Position() { return *CamMgr_GetCameraPtr(kCamGameCamera)->GetPosition(); }
};

TEST_F(CamCtrl, SwitchingModesKeepsOneStoredModeAndResetsTheMotionRate) {
    CAMERA_WORLD_OR_SKIP();
    CCamCtrlMgr* m = Make();
    EXPECT_EQ(CamCtrlMgr_GetCamCtrlMode(), 1);
    m->m_work->motionRate = 0.25f;
    m->m_work->enemyTargetActive = 1;
    // Asking for the mode already set answers 0, yet the rate and the target flag are still reset;
    // both were spoiled above so that the reset shows.
    EXPECT_EQ(m->SetCamCtrlMode(1, 0, 0.0f), 0);
    EXPECT_EQ(m->m_work->motionRate, 1.0f);
    EXPECT_EQ(m->m_work->enemyTargetActive, 0);
    // The stored mode is the one being left: going from 1 to 9 stores 1, and going from 9 to 3
    // stores 9.
    EXPECT_EQ(m->SetCamCtrlMode(9, 0, 0.0f), 1);
    EXPECT_EQ(m->m_work->storedMode, 1);
    EXPECT_EQ(m->SetCamCtrlMode(3, 0, 0.0f), 1);
    EXPECT_EQ(m->m_work->storedMode, 9);
    EXPECT_EQ(m->m_work->grabBlend, 0.5f);
    EXPECT_EQ(m->m_work->grabOffset.z, 4.0f);
    // Mode 3 is never stored: leaving it for the stored mode keeps 9 stored.
    EXPECT_EQ(m->SetNextCamCtrlMode(0, 30.0f), 1);
    EXPECT_EQ(m->m_work->mode, 9);
    EXPECT_EQ(m->m_work->storedMode, 9);
    EXPECT_EQ(m->SetCamCtrlMode(2, 0, 0.0f), 1);
    EXPECT_EQ(m->m_work->storedMode, 9);
    // Entering the lock from 9 sets its limits up.
    EXPECT_EQ(m->m_work->rotLimit, 2048);
    EXPECT_FLOAT_EQ(m->m_work->easeSpeedLimit, 0.07f);
    EXPECT_EQ(m->m_work->farDistance, 80.0f);
    EXPECT_EQ(m->SetCamCtrlMode(9, 0, 0.0f), 1);
    EXPECT_EQ(m->m_work->storedMode, 2);
}

TEST_F(CamCtrl, ThirtyFrameBlendFollowsTheCosineCurve) {
    CAMERA_WORLD_OR_SKIP();
    CCamCtrlMgr* m = Make();
    // The start pose looks down -z with y up, just as the identity rotation stored below does, so
    // x alone changes during the blend.
    CamMgr_GetCameraPtr(kCamGameCamera)->SetPosition(0.0f, 0.0f, 0.0f);
    CamMgr_GetCameraPtr(kCamGameCamera)->SetTarget(0.0f, 0.0f, -50.0f);
    CamMgr_GetCameraPtr(kCamGameCamera)->SetUpVector(0.0f, 1.0f, 0.0f);
    m->m_work->storedPos = {100.0f, 0.0f, 0.0f, 0.0f};
    m->m_work->storedRot = {0.0f, 0.0f, 0.0f, 1.0f};
    // Mode 0's goal is the stored pose; the blend moves x from 0 to 100.
    ASSERT_EQ(m->SetCamCtrlMode(0, 1, 30.0f), 1);
    EXPECT_EQ(CamCtrlMgr_GetInterpFlag(), 1);
    std::vector<float> x;
    for (int f = 0; f < 30; ++f) {
        Frame();
        x.push_back(Position().x);
    }
    // Frame f shows 100 * (1 - cos(pi * f / 30)) / 2: 0 at f = 0, 50 at f = 15 and about 99.73 at
    // f = 29.
    EXPECT_NEAR(x[0], 0.0f, 1e-4f);
    EXPECT_NEAR(x[15], 50.0f, 1e-3f);
    EXPECT_NEAR(x[29], 99.7f, 0.05f);
    for (int f = 1; f < 30; ++f) EXPECT_GT(x[size_t(f)], x[size_t(f - 1)]) << f;
    // The flag is already down after the thirtieth frame, although that frame still stood slightly
    // short of the goal.
    EXPECT_EQ(CamCtrlMgr_GetInterpFlag(), 0);
    EXPECT_FLOAT_EQ(CamCtrlInterpRate(15.0f, 30.0f), 0.5f);
}

TEST_F(CamCtrl, CrossFadeRunsTheSecondRecordOnCameraFour) {
    CAMERA_WORLD_OR_SKIP();
    CCamCtrlMgr* m = Make();
    m->m_work->storedPos = {7.0f, 8.0f, 9.0f, 0.0f};
    // Starting the cross-fade copies the current record into m_work1, so the 7 set above turns up
    // there.
    EXPECT_EQ(CamCtrlMgr_StartCrossFade(), 1);
    EXPECT_EQ(m->m_work1.storedPos.x, 7.0f);
    // SetMainWork picks the record m_work points at. This write therefore moves record 0 alone and
    // leaves 7 in record 1, which lets the two cameras be told apart.
    m->SetMainWork(0);
    m->m_work->storedPos = {-3.0f, 0.0f, 0.0f, 0.0f};
    m->SetMainWork(1);
    Frame();
    EXPECT_EQ(CamMgr_GetCameraPtr(kCamGameCamera)->GetPosition()->x, 7.0f);
    EXPECT_EQ(CamMgr_GetCameraPtr(kCamSecondCamera)->GetPosition()->x, -3.0f);
    // The frame leaves m_work on record 0 although record 1 was selected before it, so a selection
    // made earlier does not outlast the frame.
    EXPECT_EQ(m->m_work, &m->m_work0);
    EXPECT_EQ(CamCtrlMgr_FinishCrossFade(), 1);
    EXPECT_EQ(m->m_crossFading, 0);
}

TEST_F(CamCtrl, WithoutACameraNothingMovesAndTheQueriesAnswerZero) {
    CAMERA_WORLD_OR_SKIP();
    CCamCtrlMgr* m = Make();
    // Only the manager's pointers are cleared. The camera itself still exists, which is why
    // Position() can go on reading it.
    m->m_camera = m->m_mainCamera = m->m_secondCamera = nullptr;
    KfVectorQXGL v;
    KfQuaternionQXGL q;
    KfMatrixQXGL mat;
    EXPECT_EQ(CamCtrlMgr_GetCamPosition(&v), 0);
    EXPECT_EQ(CamCtrlMgr_GetCamTarget(&v), 0);
    EXPECT_EQ(CamCtrlMgr_GetCamUpVector(&v), 0);
    EXPECT_EQ(CamCtrlMgr_GetCamMatrix(&mat), 0);
    EXPECT_EQ(m->GetCamPosAndQuaternion(&v, &q), 0);
    const KfVectorQXGL before = Position();
    Frame();
    EXPECT_EQ(Position().x, before.x);
    EXPECT_EQ(Position().z, before.z);
    // The free functions still answer once the manager is gone. A mode of 0 can then mean that
    // there is no manager, not just that mode 0 is set.
    delete m;
    EXPECT_EQ(CamCtrlMgr_GetCamPosition(&v), 0);
    EXPECT_EQ(CamCtrlMgr_GetCamCtrlMode(), 0);
    EXPECT_EQ(CamCtrlMgr_SetLookBoss(1), 0);
}

TEST_F(CamCtrl, StoredPoseLooksFiftyAheadAndQueriesReadItBack) {
    CAMERA_WORLD_OR_SKIP();
    CCamCtrlMgr* m = Make();
    const KfVectorQXGL p = {1.0f, 2.0f, 3.0f, 0.0f};
    KfQuaternionQXGL q;
    KfAngleToQuaternionXYZ(&q, 0, 16384, 0);  // a quarter turn about y: -z turns to -x
    m->SetCameraFromPosAndQuaternion(&p, &q);
    KfVectorQXGL t, outP;
    KfQuaternionQXGL outQ;
    ASSERT_EQ(m->GetCamTarget(&t), 1);
    // The target lies 50 units along the view from the position: 1 - 50 = -49 on x, while z stays
    // at 3.
    EXPECT_NEAR(t.x, -49.0f, 1e-3f);
    EXPECT_NEAR(t.z, 3.0f, 1e-3f);
    ASSERT_EQ(m->GetCamPosAndQuaternion(&outP, &outQ), 1);
    EXPECT_NEAR(outP.x, 1.0f, 1e-4f);
    // A quaternion and its negative are the same rotation, so only the size of y is compared.
    EXPECT_NEAR(std::fabs(outQ.y), std::fabs(q.y), 1e-4f);
}

// Shakes in mode 1: each frame the stored pose is taken again, so the camera's offset from it
// is that frame's displacement alone. Looking down -z, the camera's own x axis is world -x.
constexpr float kLocalX = -1.0f;
class CamShake : public CamCtrl {
protected:
    void SetUp() override {
        CamCtrl::SetUp();
        // Without a ready world m_ stays null, so a test body must be stopped by its opening macro
        // before it uses m_.
        if (!ready_) return;
        m_ = Make();
        m_->m_work->storedPos = {0.0f, 0.0f, 0.0f, 0.0f};
        m_->m_work->storedRot = {0.0f, 0.0f, 0.0f, 1.0f};
    }
    CCamCtrlMgr* m_ = nullptr;
};

TEST_F(CamShake, TypeTwoFadesOverItsLength) {
    CAMERA_WORLD_OR_SKIP();
    const KfVectorQXGL v = {1.0f, 0.0f, 0.0f, 0.0f};
    m_->SetShake(&v, 10.0f, 0, 2, 0.0f);
    for (int f = 0; f < 10; ++f) {
        EXPECT_EQ(CamCtrlMgr_IsShake(), 1) << f;
        Frame();
        // g scales both the strength and the angle, and 196608 is three turns of 65536. At f = 1,
        // g = 0.9 gives 0.9 * sin(2.7 turns), about -0.86, which kLocalX turns into 0.86 on world
        // x.
        const float g = (10.0f - float(f)) / 10.0f;
        EXPECT_NEAR(Position().x, kLocalX * g * KfSin(int(g * 196608.0f)), 1e-5f) << f;
    }
    EXPECT_EQ(CamCtrlMgr_IsShake(), 0);
    Frame();
    EXPECT_EQ(Position().x, 0.0f);
}

TEST_F(CamShake, DelayHoldsThenStartsAtFullStrength) {
    CAMERA_WORLD_OR_SKIP();
    const KfVectorQXGL v = {0.0f, 2.0f, 0.0f, 0.0f};
    m_->SetShake(&v, 100.0f, 0, 3, 5.0f);
    for (int f = 0; f < 5; ++f) {
        Frame();
        EXPECT_EQ(Position().y, 0.0f) << f;
    }
    Frame();  // g = 1: sin of a whole turn
    EXPECT_NEAR(Position().y, 0.0f, 1e-5f);
    // This is the first frame to show movement: 0.99 of a turn is 3.6 degrees short of a whole
    // one, so y is about -0.126. A delay off by one frame would show up here, not in the frame
    // before.
    Frame();  // g = 0.99
    EXPECT_NEAR(Position().y, 2.0f * KfSin(int(0.99f * 65536.0f)), 1e-5f);
}

TEST_F(CamShake, GrowingNoiseBecomesEndlessAndStopsOnZeroFrames) {
    CAMERA_WORLD_OR_SKIP();
    const KfVectorQXGL v = {1.0f, 1.0f, 1.0f, 0.0f};
    m_->SetShake(&v, 3.0f, 128, 1, 0.0f);
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(CamCtrlMgr_IsShake(), 1) << f;
        Frame();
    }
    // Once its three frames are used up, the type 1 shake turns into type 0 with a length of -1,
    // which has no end.
    EXPECT_EQ(m_->m_work->shakeType, 0);
    EXPECT_EQ(m_->m_work->shakeLength, -1.0f);
    // IsShake answers 0 for the endless shake while shakeActive stays 1, so the two must not be
    // used interchangeably.
    EXPECT_EQ(CamCtrlMgr_IsShake(), 0);
    EXPECT_EQ(m_->m_work->shakeActive, 1);
    float length = 0.0f;
    EXPECT_EQ(m_->GetShakeParam(nullptr, &length, nullptr, nullptr), 1);
    EXPECT_EQ(length, -1.0f);
    // A length of 0 stops the shake, and the vector may be null in that case.
    m_->SetShake(nullptr, 0.0f, 0, 0, 0.0f);
    EXPECT_EQ(m_->m_work->shakeActive, 0);
    EXPECT_EQ(m_->m_work->shakeType, 0);
}

TEST_F(CamShake, ModeElevenMovesNothingButRunsOut) {
    CAMERA_WORLD_OR_SKIP();
    const KfVectorQXGL v = {5.0f, 5.0f, 5.0f, 0.0f};
    // The mode is written straight into the record, which skips whatever a regular mode switch
    // sets up.
    m_->m_work->mode = 11;
    const KfVectorQXGL before = Position();
    m_->SetShake(&v, 4.0f, 1024, 0, 0.0f);
    for (int f = 0; f < 4; ++f) Frame();
    EXPECT_EQ(Position().x, before.x);
    EXPECT_EQ(Position().y, before.y);
    EXPECT_EQ(m_->m_work->shakeActive, 0);
}

TEST_F(CamShake, DoublePulseQuietForSixtyFrames) {
    CAMERA_WORLD_OR_SKIP();
    const KfVectorQXGL v = {1.0f, 0.0f, 0.0f, 0.0f};
    m_->SetShake(&v, -1.0f, 0, 4, 0.0f);
    // The count e starts at 1 in the first frame, so this loop covers e = 1 to 59.
    for (int f = 0; f < 59; ++f) {
        Frame();
        ASSERT_EQ(Position().x, 0.0f) << f;
    }
    Frame();  // e = 60: the first pulse at full strength
    // 131072 is two whole turns, so even at full strength the displacement is about 0 here.
    EXPECT_NEAR(Position().x, kLocalX * KfSin(131072), 1e-6f);
    Frame();  // e = 61
    const float n = 11.0f / 12.0f;
    // The strength has dropped by a twelfth. 11/12 of two turns ends 60 degrees short of a whole
    // turn, so x is -(0.917 * -0.866), about 0.79.
    EXPECT_NEAR(Position().x, kLocalX * n * KfSin(int(n * 131072.0f)), 1e-5f);
}

}  // namespace
