// The shadow manager: receive bits by enabled sets, the environment attribute they go to, and
// the light camera of a set that follows the game camera.
#include <cmath>

#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/camera/shadow_mgr.h"
#include "qxlib/Material/qxmaterial.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_env.h"
#include "tests/game/camera/camera_fixture.h"

namespace {

using Shadow = CameraWorld;

// Reads the attribute afresh on each call, so a check shows what the last ShadowMgr_SetShadowCast
// or ShadowMgr_ClearShadowCast left there; the mask drops the other control bits.
unsigned ShadowBits(QbEnv* e) { return e->GetAttribute()->control & kShadowReceiveMask; }

TEST_F(Shadow, ReceiveBitsCountTheEnabledSets) {
    CAMERA_WORLD_OR_SKIP();
    QbEnv* scene = EnvMgr_GetEnvPtr(5);
    EXPECT_EQ(ShadowMgr_Enable(0), 0);  // no manager
    new_ShadowMgr(root_);
    // Succeeds as soon as a manager exists, even with no set enabled; the receive bits are then
    // zero.
    EXPECT_EQ(ShadowMgr_SetShadowCast(scene), 1);
    EXPECT_EQ(ShadowBits(scene), 0u);  // shadows still off
    EXPECT_EQ(ShadowMgr_Enable(0), 1);
    EXPECT_EQ(ShadowMgr_Enable(1), 1);
    EXPECT_EQ(pShadowMgr->m_receiveBits, 0x40000u);
    ShadowMgr_SetShadowCast(scene);
    EXPECT_EQ(ShadowBits(scene), 0x40000u);
    EXPECT_EQ(ShadowMgr_Disable(0), 1);
    EXPECT_EQ(pShadowMgr->m_enabledCount, 1);
    // The bits follow the number of enabled sets, not which ones: set 1 alone gives the value for
    // one set, 0x20000, and both together give 0x40000.
    EXPECT_EQ(pShadowMgr->m_receiveBits, 0x20000u);
    ShadowMgr_SetShadowCast(scene);
    EXPECT_EQ(ShadowBits(scene), 0x20000u);
    ShadowMgr_ClearShadowCast(scene);
    EXPECT_EQ(ShadowBits(scene), 0u);
    // Sets are 0 and 1, so these are the nearest numbers outside the range on either side.
    for (int n : {-1, 2}) {
        EXPECT_EQ(ShadowMgr_Enable(n), 0) << n;
        EXPECT_EQ(ShadowMgr_Disable(n), 0) << n;
        ShadowParam p = {};
        EXPECT_EQ(ShadowMgr_SetParam(&p, n), 0) << n;
    }
}

TEST_F(Shadow, FollowingSetPutsTheLightAboveThePointAhead) {
    CAMERA_WORLD_OR_SKIP();
    QbCamera* game = CamMgr_GetCameraPtr(5);
    game->SetPosition(10.0f, 2.0f, 0.0f);
    game->SetTarget(10.0f, 2.0f, -100.0f);
    new_ShadowMgr(root_);
    // The position is left at zero because a following set works out its own: the direction is
    // straight down, so the light ends 400 above its target, at y = 2 + 400 = 402.
    ShadowParam p = {0, {0, 0, 0, 0}, {0.0f, -1.0f, 0.0f, 0.0f}, 3640, 1.0f, 1000.0f, {0.5f, 0.5f, 0.5f}};
    ASSERT_EQ(ShadowMgr_SetParam(&p, 0), 1);
    ShadowMgr_Enable(0);
    Frame();
    QbCamera* light = CamMgr_GetCameraPtr(2);
    const KfVectorQXGL pos = *light->GetPosition(), target = *light->GetTarget();
    EXPECT_NEAR(target.x, 10.0f, 1e-4f);
    EXPECT_NEAR(target.y, 2.0f, 1e-4f);
    // The target lies on the game camera's line of sight, 30 units from the eye at z 0 towards z
    // -100.
    EXPECT_NEAR(target.z, -30.0f, 1e-4f);
    EXPECT_NEAR(pos.y, 402.0f, 1e-3f);
    EXPECT_NEAR(pos.z, -30.0f, 1e-4f);
    EXPECT_EQ(light->GetQXFovy(), 3640);
    // The map and its colour reach the shader; the depth texture exists after the first Main.
    ASSERT_NE(g_EnvMgr->m_depth[2], nullptr);
    EXPECT_NE(qxgMatCtrlShadowMap[0].texture, 0u);
    EXPECT_EQ(qxgMatCtrlShadowMap[0].color[0], 0.5f);
    // Set 1 was given no parameters in this test, and its colour reads 1.0.
    EXPECT_EQ(qxgMatCtrlShadowMap[1].color[0], 1.0f);
    // The game camera's eye maps to the light's view: its map point is finite.
    for (float f : qxgMatCtrlShadowMap[0].matrix.m) EXPECT_TRUE(std::isfinite(f));
}

TEST_F(Shadow, LightAlongItsOwnPositionGetsAnUpAcrossTheDirection) {
    CAMERA_WORLD_OR_SKIP();
    // Seen from the origin, the position and the direction lie on one line, so their cross product
    // is zero and cannot serve as an up vector. The checks below ask for a unit vector at right
    // angles to the direction instead.
    const KfVectorQXGL position = {0.0f, 400.0f, 0.0f, 0.0f}, direction = {0.0f, -1.0f, 0.0f, 0.0f};
    KfVectorQXGL up;
    ShadowLightUpVector(&up, &position, &direction);
    EXPECT_NEAR(std::sqrt(up.x * up.x + up.y * up.y + up.z * up.z), 1.0f, 1e-5f);
    EXPECT_NEAR(up.x * direction.x + up.y * direction.y + up.z * direction.z, 0.0f, 1e-6f);
    new_ShadowMgr(root_);
    ShadowParam p = {1, position, direction, 8192, 1.0f, 800.0f, {1, 1, 1}};
    ASSERT_EQ(ShadowMgr_SetParam(&p, 1), 1);
    // An up vector of zero length would turn the view matrix into NaNs, which this check catches.
    for (float f : pShadowMgr->m_set[1].lightView.m) EXPECT_TRUE(std::isfinite(f));
}

}  // namespace
