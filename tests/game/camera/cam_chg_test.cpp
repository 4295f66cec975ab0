// The camera control manager's change mark: a cut is a move of the position or the target of
// more than 20 units from one check to the next, or a camera motion an effect selected.
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "renderer/qb_camera.h"
#include "tests/game/camera/camera_fixture.h"

namespace {

using CamChange = CameraWorld;

TEST_F(CamChange, MovesOverTwentyUnitsAndEffectMotionsMarkACut) {
    CAMERA_WORLD_OR_SKIP();
    gChgCameraNoAspectMotion = 0;
    CCamCtrlMgr* m = static_cast<CCamCtrlMgr*>(new_CamCtrlMgr(root_));
    QbCamera* camera = CamMgr_GetCameraPtr(kCamGameCamera);
    camera->SetPosition(0.0f, 0.0f, 0.0f);
    camera->SetTarget(0.0f, 0.0f, -50.0f);
    m->ChgCheck();
    EXPECT_EQ(m->IsChgCamera(), 1) << "the first check has no earlier pose";
    struct Case {
        float x, targetZ;
        int effect;
        int mark;
    };
    // Each move from the pose before it.
    const Case kCases[] = {
        {0.0f, -50.0f, 0, 0},  {20.0f, -50.0f, 0, 0},   {40.5f, -50.0f, 0, 1}, {40.5f, -29.5f, 0, 1},
        {40.5f, -29.5f, 1, 1}, {40.5f, -29.5f, 0, 0},   {30.5f, -29.5f, 0, 0},
    };
    for (const Case& c : kCases) {
        camera->SetPosition(c.x, 0.0f, 0.0f);
        camera->SetTarget(c.x, 0.0f, c.targetZ);
        gChgCameraNoAspectMotion = c.effect;
        m->ChgCheck();
        EXPECT_EQ(m->IsChgCamera(), c.mark) << c.x << " " << c.targetZ << " " << c.effect;
    }
    // The manager checks in every frame of its own: settled on its stored pose, only an effect's
    // motion marks one.
    Frame();
    Frame();
    EXPECT_EQ(m->IsChgCamera(), 0);
    gChgCameraNoAspectMotion = 1;
    Frame();
    EXPECT_EQ(m->IsChgCamera(), 1);
    gChgCameraNoAspectMotion = 0;
}

}  // namespace
