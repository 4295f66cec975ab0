// The environments and the camera set: defaults at the wide screen, render textures, the
// shadow-map surface rendered whole, and the game scene shown stretched or not at all.
#include <GL/gl.h>

#include <vector>

#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_env.h"
#include "renderer/qb_screen.h"
#include "renderer/qb_system.h"
#include "renderer/qb_texture.h"
#include "tests/game/camera/camera_fixture.h"

namespace {

using EnvCam = CameraWorld;

TEST_F(EnvCam, WideScreenDefaultsOfEveryCameraAndScreen) {
    CAMERA_WORLD_OR_SKIP();
    for (int n = 0; n < kCamCount; ++n) {
        QbCamera* c = CamMgr_GetCameraPtr(n);
        ASSERT_NE(c, nullptr) << n;
        EXPECT_FLOAT_EQ(c->GetQXAspect(), 1.6666666f) << n;
        EXPECT_EQ(c->GetQXFovy(), 8191) << n;
        float x, y, l, t, r, b;
        QbScreen* s = CamMgr_GetScreenPtr(n);
        s->GetCenter(&x, &y);
        s->GetRect(&l, &t, &r, &b);
        if (n == 5) {
            // The game scene renders at the render resolution (800 wide).
            EXPECT_EQ(r, 800.0f);
            EXPECT_EQ(b, 480.0f);
        } else if (n >= 14 && n <= 16) {
            // The sprite layout of the wide screen class.
            EXPECT_EQ(r, 1280.0f) << n;
            EXPECT_EQ(s->m_dispRight, 1280.0f) << n;
        } else {
            EXPECT_EQ(x, 640.0f) << n;
            EXPECT_EQ(y, 384.0f) << n;
            EXPECT_EQ(r, 1280.0f) << n;
            EXPECT_EQ(b, 768.0f) << n;
        }
    }
    EXPECT_EQ(CamMgr_GetCameraPtr(18), nullptr);
    EXPECT_EQ(CamMgr_GetCameraPtr(-1), nullptr);
    EXPECT_EQ(g_CamMgr->SetCam(nullptr, 3), 0);
}

TEST_F(EnvCam, RenderTexturesByEnvironmentAndRange) {
    CAMERA_WORLD_OR_SKIP();
    EXPECT_EQ(g_EnvMgr->SetRenderTex(2, 1024, 1024, 0), 1);
    EXPECT_EQ(g_EnvMgr->m_colour[2], nullptr);
    ASSERT_NE(g_EnvMgr->m_depth[2], nullptr);
    EXPECT_EQ(g_EnvMgr->m_depth[2]->GetUnit()->_getWidth(), 1024u);
    EXPECT_EQ(g_EnvMgr->m_depth[2]->GetUnit()->m_format, kQbTexDepthCompareTarget);
    EXPECT_EQ(g_EnvMgr->SetRenderTex(7, 512, 512, 0), 1);
    ASSERT_NE(EnvMgr_GetRenderTex(7), nullptr);
    EXPECT_EQ(g_EnvMgr->m_depth[7], nullptr);
    // Environment 5's textures belong to the game-screen set-up; out of range nothing happens.
    QbTextureSurface* scene = EnvMgr_GetRenderTex(5);
    EXPECT_EQ(g_EnvMgr->SetRenderTex(5, 16, 16, 0), 1);
    EXPECT_EQ(EnvMgr_ClearRenderTex(5), 1);
    EXPECT_EQ(EnvMgr_GetRenderTex(5), scene);
    for (int n : {-1, 18, 1000}) {
        EXPECT_EQ(g_EnvMgr->SetRenderTex(n, 16, 16, 0), 1) << n;
        EXPECT_EQ(EnvMgr_ClearRenderTex(n), 1) << n;
        EXPECT_EQ(EnvMgr_GetRenderTex(n), nullptr) << n;
    }
    EXPECT_EQ(EnvMgr_ClearRenderTex(7), 1);
    EXPECT_EQ(EnvMgr_GetRenderTex(7), nullptr);
}

// A 2D polygon over the whole 1024 x 1024 shadow environment at depth -1 (near): the depth
// texture must hold the near depth in all four corners, so the pbuffer renders it whole.
TEST_F(EnvCam, ShadowMapRendersIntoAllFourCorners) {
    CAMERA_WORLD_OR_SKIP();
    g_EnvMgr->SetRenderTex(2, 1024, 1024, 0);
    QbScreen* s = EnvMgr_GetEnvPtr(2)->GetScreen();
    s->SetRect(0, 0, 1024, 1024);
    s->SetCenter(512, 512);
    CamMgr_GetCameraPtr(2)->SetQXAspect(1.0f);
    FillEnv(2, 0xFFFFFFFFu);
    Frame();
    const QXS_TEXINFO* info = g_EnvMgr->m_depth[2]->GetUnit()->_getTexInfo();
    std::vector<float> depth(1024 * 1024, -1.0f);
    glBindTexture(GL_TEXTURE_2D, info->texture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    for (int at : {0, 1023, 1023 * 1024, 1024 * 1024 - 1}) EXPECT_LT(depth[size_t(at)], 0.01f) << at;
}

TEST_F(EnvCam, GameSceneShownStretchedOnlyWhenDrawnInto) {
    CAMERA_WORLD_OR_SKIP();
    const float back[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    QbSystemSetBackColor(back);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    Frame();
    EXPECT_EQ(Pixel(10, 10), 0x0000FFu);
    EXPECT_EQ(Pixel(1270, 760), 0x0000FFu);
    // The scene renders at 800 x 480 and is stretched to 1280 x 768: the quad filling the
    // scene's screen fills the whole window.
    FillEnv(5, 0xFFFF0000u);
    Frame();
    EXPECT_EQ(Pixel(2, 2), 0xFF0000u);
    EXPECT_EQ(Pixel(1277, 765), 0xFF0000u);
    EXPECT_EQ(Pixel(640, 384), 0xFF0000u);
}

}  // namespace
