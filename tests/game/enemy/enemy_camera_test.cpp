// The enemy base against the game camera: the turn to the camera, the camera-front test by the
// display's aspect and the both-players enemy's turn ahead of the camera.
#include "framework/kf_vorn/kf_math.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "game/combat/player_mgr.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_system.h"
#include "tests/game/camera/camera_fixture.h"
#include "tests/game/enemy/enemy_fixture.h"

namespace {

using enemytest::Plain;
using enemytest::Spawn;

class EnemyCamera : public CameraWorld {
protected:
    void SetUp() override {
        CameraWorld::SetUp();
        if (!ready_) return;
        new_CamCtrlMgr(root_);
        camera_ = CamMgr_GetCameraPtr(kCamGameCamera);
        ASSERT_NE(camera_, nullptr);
        camera_->SetPosition(0.0f, 0.0f, 0.0f);
        camera_->SetTarget(0.0f, 0.0f, 100.0f);
        width_ = QbSystemGetDisplayWidth();
        height_ = QbSystemGetDisplayHeight();
    }
    void TearDown() override {
        if (ready_) {
            QbSystemSetDisplayWidth(width_);
            QbSystemSetDisplayHeight(height_);
        }
        CameraWorld::TearDown();
    }
    Plain* At(float x, float z, uint32_t flag = 0) {
        SEnemyCreateParam p = Spawn(0, flag);
        p.basePos[0] = x;
        p.basePos[1] = 0.0f;
        p.basePos[2] = z;
        return new Plain(root_, &p);
    }

    QbCamera* camera_ = nullptr;
    float width_ = 0.0f, height_ = 0.0f;
};

TEST_F(EnemyCamera, TurnsToFaceTheCamera) {
    CAMERA_WORLD_OR_SKIP();
    Plain* e = At(0.0f, 50.0f);
    // A speed of half a turn or more is a step of 32768: it always snaps.
    EXPECT_EQ(e->TurnToPlayer(40000, 0), 1);
    EXPECT_EQ(e->rot.y, 32768);
    EXPECT_FLOAT_EQ(e->GetDistance(), 50.0f);
    EXPECT_EQ(e->IsInScreen(1.0f), 1);
    Plain* back = At(0.0f, -50.0f);
    EXPECT_EQ(back->IsInScreen(1.0f), 0);
}

TEST_F(EnemyCamera, TheFrontTestWidensWithTheAspect) {
    CAMERA_WORLD_OR_SKIP();
    // 50 degrees off the view: inside 60 (16:9) but not 45 (4:3).
    const float a = 50.0f * 3.14159265f / 180.0f;
    Plain* e = At(100.0f * KfSin(int(a * 10430.378f)), 100.0f * KfCos(int(a * 10430.378f)));
    struct Case {
        float w, h;
        int front;
    };
    for (const Case k : {Case{1920, 1080, 1}, Case{1024, 768, 0}}) {
        QbSystemSetDisplayWidth(k.w);
        QbSystemSetDisplayHeight(k.h);
        EXPECT_EQ(e->IsFrontCamera(8192, 0), k.front) << k.w;
    }
    // An enemy of one player is always in front.
    Plain* one = At(100.0f, -100.0f, kEnemyFlagTarget1P);
    EXPECT_EQ(one->IsFrontCamera(8192, 0), 1);
}

TEST_F(EnemyCamera, ABothPlayersEnemyAimsAheadOfTheCamera) {
    CAMERA_WORLD_OR_SKIP();
    Plain* e = At(100.0f, 0.0f);
    EXPECT_EQ(e->TurnToPlayerForward(0, 0, 0.5f), 0);  // no player manager
    EXPECT_EQ(e->rot.y, 0);
    new_PlayerMgr(root_);
    // 100 from the camera, lead 0.5: the point 50 ahead along the view, (0, 0, 50).
    int calls = 0;
    while (!e->TurnToPlayerForward(0, 0, 0.5f) && ++calls < 1000) {
    }
    EXPECT_EQ(e->rot.y, KfArcTan2(-100.0f, 50.0f) & 0xFFFF);
    // One player's enemy needs the stage's reference heading: without it, no turn.
    Plain* one = At(100.0f, 0.0f, kEnemyFlagTarget1P);
    EXPECT_EQ(one->TurnToPlayerForward(0, 0, 0.5f), 0);
    EXPECT_EQ(one->rot.y, 0);
}

}  // namespace
