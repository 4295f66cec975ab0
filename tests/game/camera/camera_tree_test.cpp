// The generated tree's camera and light motions, loaded from the stage's common bank as the
// game loads it.
#include <gtest/gtest.h>

#include "framework/task/ml_task.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "game/core/data_mgr.h"
#include "qxlib/Light/qxlight.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_light.h"
#include "tools/bankwriter/bank_rig.h"
#include "tools/datatree/datatree.h"

namespace {

TEST(CameraTree, TheStageBankHoldsTheCameraPathAndTheLights) {
    BankRig rig;
    ASSERT_TRUE(rig.ok());
    ASSERT_TRUE(rig.LoadTreeBank(ZV_DATA_TREE, kDtCameraBank));
    CamMgrInit();
    {
        // The inner block ends the task system, and the controller made under its root, before
        // CamMgrExit and the freeing of the bank that holds the motions.
        MlTaskSystem system;
        MlTask* root = new MlTask(&system);
        CCamCtrlMgr* m = static_cast<CCamCtrlMgr*>(new_CamCtrlMgr(root));
        // Expected last frames of the three consecutive camera entries, compared exactly after
        // each motion is set.
        const float lasts[3] = {600.0f, 180.0f, 30.0f};
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(m->SetCamMotion(kDtCameraBank, kDtCameraFirstEntry + i, 0, 0.0f, nullptr, 0), 1) << i;
            EXPECT_EQ(m->GetMaxCamMotionFrame(), lasts[i]) << i;
        }
        // The loop leaves the third motion set, which ends at frame 30. The first one is set again
        // because frame 600 is its last.
        ASSERT_EQ(m->SetCamMotion(kDtCameraBank, kDtCameraFirstEntry, 0, 0.0f, nullptr, 0), 1);
        ASSERT_EQ(m->SetCamMotionFrame(600.0f, 0, 0.0f), 1);
        // Read from the game camera itself, not from the controller, so this also shows that
        // setting the frame moves the camera without a task phase being run.
        const KfVectorQXGL* eye = CamMgr_GetCameraPtr(kCamGameCamera)->GetPosition();
        EXPECT_NEAR(eye->y, 16.0f, 1e-3f);
        EXPECT_NEAR(eye->z, -60.0f, 1e-3f);
    }
    // In the order of the bank's entries: the target spot first, then the rotation directional
    // light. The entry's kind is checked before the cast to QbLightMotion, since the data pointer
    // carries no type of its own.
    const uint32_t kinds[2] = {kQxLightTargetSpot, kQxLightRotationDirectional};
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(DataMgr_GetKind(kDtCameraBank, kDtLightFirstEntry + i), kDataLightMotion) << i;
        auto* motion = static_cast<QbLightMotion*>(DataMgr_GetData(kDtCameraBank, kDtLightFirstEntry + i));
        ASSERT_NE(motion->m_qx->m_light, nullptr);
        EXPECT_EQ(motion->m_qx->m_light->type, kinds[i]) << i;
    }
    CamMgrExit();
    BankRig::Free(kDtCameraBank, 1);
    BankRig::FrameEnd();
}

}  // namespace
