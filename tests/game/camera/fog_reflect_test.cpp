// Fog and reflections: the fog switch, colour and distances in both attribute sets with the
// clear colour, the timed change; the reflection sets' planes, textures, mirrored camera and
// the type-0 backdrop read back from the frame.
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/camera/fog_mgr.h"
#include "game/camera/reflect_mgr.h"
#include "game/camera/route_point.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_env.h"
#include "renderer/qb_system.h"
#include "renderer/qb_texture.h"
#include "tests/game/camera/camera_fixture.h"

namespace {

using Fog = CameraWorld;

// The attributes environment 5 currently hands out. They are tested beside the environment's own
// set below, because a fog change has to reach both.
const QbAttribute* SceneAttr() { return EnvMgr_GetEnvPtr(5)->GetAttribute(); }
const QbAttribute* BaseAttr() { return &EnvMgr_GetEnvPtr(5)->m_ownAttr; }

TEST_F(Fog, SetAtOnceInBothAttributeSetsWithTheClearColour) {
    CAMERA_WORLD_OR_SKIP();
    EXPECT_EQ(FogMgr_GetFogEnable(), 0);
    new_FogMgr(root_);
    // Smooth while off: on at once with the given values.
    ASSERT_EQ(pFogMgr->FogSet(0.2f, 0.4f, 1.2f, 10.0f, 200.0f, 1, 60.0f), 1);
    // A smooth change has nothing to blend from while fog is off, so the 60 frames asked for are
    // ignored and no timed change is left running.
    EXPECT_EQ(pFogMgr->m_active, 0);
    EXPECT_EQ(FogMgr_GetFogEnable(), 1);
    for (const QbAttribute* a : {SceneAttr(), BaseAttr()}) {
        EXPECT_TRUE(a->control & kQbAttrFog);
        EXPECT_EQ(a->fogNear, 10.0f);
        EXPECT_EQ(a->fogFar, 200.0f);
        // Each channel is scaled by 255: 0.2 gives 51 (0x33) and 0.4 gives 102 (0x66).
        EXPECT_EQ(a->fogColor, 0x3366FFu);  // blue 1.2 held at 255
    }
    const float* back = QbSystemGetBackColor();
    EXPECT_EQ(back[0], 0.2f);
    // The clear colour keeps the float as given. Only the packed fog colour is limited to the byte
    // range.
    EXPECT_EQ(back[2], 1.2f);
    // Negative input is held at 0, and fractions are cut off, not rounded: 0.999 x 255 = 254.7
    // becomes 254 (0xFE).
    EXPECT_EQ(FogPackColour(-0.5f, 1.0f, 0.999f), 0x00FFFEu);
    // Equal distances keep the ones in place.
    pFogMgr->FogSet(0.0f, 0.0f, 0.0f, 50.0f, 50.0f, 0, 0.0f);
    // Only the distances are skipped when near equals far; the colour of the same call still takes
    // effect, as the next check shows.
    EXPECT_EQ(SceneAttr()->fogNear, 10.0f);
    EXPECT_EQ(SceneAttr()->fogColor, 0u);
    EXPECT_EQ(FogMgr_FogOff(), 1);
    EXPECT_EQ(FogMgr_GetFogEnable(), 0);
    EXPECT_FALSE(BaseAttr()->control & kQbAttrFog);
}

// The first FogSet applies at once and provides the start values; the second, with fog now on,
// starts a blend of 60 frames that Frame advances.
TEST_F(Fog, TimedChangeIsLinearToItsTarget) {
    CAMERA_WORLD_OR_SKIP();
    new_FogMgr(root_);
    pFogMgr->FogSet(0.0f, 0.0f, 0.0f, 0.0f, 100.0f, 0, 0.0f);
    pFogMgr->FogSet(1.0f, 1.0f, 1.0f, 60.0f, 160.0f, 1, 60.0f);
    EXPECT_EQ(pFogMgr->m_active, 1);
    for (int f = 0; f < 30; ++f) Frame();
    // Half of the 60 frames have run: near goes from 0 to 60 and stands at 30, far goes from 100
    // to 160 and stands at 130.
    EXPECT_NEAR(SceneAttr()->fogNear, 30.0f, 1e-3f);
    EXPECT_NEAR(SceneAttr()->fogFar, 130.0f, 1e-3f);
    EXPECT_EQ(SceneAttr()->fogColor, 0x7F7F7Fu);  // 0.5 x 255 truncated
    FogMgr_SetFogEnable(0);  // off: the change waits
    for (int f = 0; f < 10; ++f) Frame();
    // Ten frames passed with fog off and the distance did not move. The change therefore needs
    // exactly the 30 remaining frames after fog is switched on again.
    EXPECT_NEAR(SceneAttr()->fogNear, 30.0f, 1e-3f);
    FogMgr_SetFogEnable(1);
    for (int f = 0; f < 30; ++f) Frame();
    EXPECT_EQ(pFogMgr->m_active, 0);
    // Compared without a tolerance: the end of the change must give the target values themselves,
    // not a sum with rounding error.
    EXPECT_EQ(SceneAttr()->fogNear, 60.0f);
    EXPECT_EQ(SceneAttr()->fogFar, 160.0f);
    EXPECT_EQ(SceneAttr()->fogColor, 0xFFFFFFu);
    EXPECT_EQ(QbSystemGetBackColor()[1], 1.0f);
}

class Reflect : public CameraWorld {
protected:
    void SetUp() override {
        CameraWorld::SetUp();
        // Without a world root_ is still null, so no manager may be created under it. The test
        // body then skips on the same flag.
        if (!ready_) return;
        cam_ = static_cast<CCamCtrlMgr*>(new_CamCtrlMgr(root_));
        new_ReflectMgr(root_);
        cam_->SetCamCtrlMode(0, 0, 0.0f);  // the camera stays where the test puts it
        QbCamera* game = CamMgr_GetCameraPtr(kCamGameCamera);
        // The pose is chosen for easy mirroring: in the floor y = 0 the eye (0, 5, 10) becomes (0,
        // -5, 10), and the target at the origin stays where it is.
        game->SetPosition(0.0f, 5.0f, 10.0f);
        game->SetTarget(0.0f, 0.0f, 0.0f);
        game->SetUpVector(0.0f, 1.0f, 0.0f);
    }
    CCamCtrlMgr* cam_ = nullptr;
};

TEST_F(Reflect, FloorMirrorsTheGameCamera) {
    CAMERA_WORLD_OR_SKIP();
    // The normal has length 2 on purpose, so the check for 1.0 below shows that the stored plane
    // is normalised.
    const ReflectPlane floor = {{0, 0, 0, 0}, {0.0f, 2.0f, 0.0f, 0.0f}};
    ASSERT_EQ(ReflectMgr_StartReflect(&floor, 0, 6, 6, 2, 0x3), 1);
    EXPECT_EQ(pReflectMgr->m_work[0].plane.normal.y, 1.0f);
    ASSERT_NE(EnvMgr_GetRenderTex(6), nullptr);
    EXPECT_EQ(EnvMgr_GetRenderTex(6)->GetUnit()->_getWidth(), 512u);
    Frame();
    QbCamera* mirrored = CamMgr_GetCameraPtr(6);
    KfVectorQXGL up;
    // The mirrored up vector is compared with the negated one from the controller, not with the
    // (0, 1, 0) set in SetUp.
    cam_->GetCamUpVector(&up);
    EXPECT_NEAR(mirrored->GetPosition()->x, 0.0f, 1e-5f);
    EXPECT_NEAR(mirrored->GetPosition()->y, -5.0f, 1e-5f);
    EXPECT_NEAR(mirrored->GetPosition()->z, 10.0f, 1e-5f);
    EXPECT_NEAR(mirrored->GetTarget()->y, 0.0f, 1e-5f);
    EXPECT_NEAR(mirrored->GetUpVector()->y, -up.y, 1e-5f);
    int env = -1, mask = 0;
    ReflectPlane plane;
    EXPECT_EQ(ReflectMgr_IsReflect(0, &env, &mask, &plane), 1);
    EXPECT_EQ(env, 6);
    EXPECT_EQ(mask, 0x3);
    // Clearing the draw flag makes IsReflect answer 0, but the set stays started: FinishReflect
    // still succeeds and releases the texture.
    EXPECT_EQ(ReflectMgr_SetReflectDrawFlag(0, 0), 1);
    EXPECT_EQ(ReflectMgr_IsReflect(0, &env, nullptr, nullptr), 0);
    EXPECT_EQ(ReflectMgr_FinishReflect(0), 1);
    EXPECT_EQ(EnvMgr_GetRenderTex(6), nullptr);
}

TEST_F(Reflect, BadSetsTypesAndIndicesAreRefused) {
    CAMERA_WORLD_OR_SKIP();
    const ReflectPlane p = {{0, 0, 0, 0}, {0, 1, 0, 0}};
    // The type 7 is refused with 0, yet the set is marked active. A caller cannot take a result of
    // 0 to mean that the set is untouched.
    EXPECT_EQ(ReflectMgr_StartReflect(&p, 1, 6, 6, 7, 0), 0);
    EXPECT_EQ(pReflectMgr->m_work[1].active, 1);  // active without a texture
    EXPECT_EQ(EnvMgr_GetRenderTex(6), nullptr);
    struct Case { int n, env, camera; };
    // Each case has one bad argument and the others valid, so every refusal has a single cause:
    // set 3 or -1, environment 18, camera -1.
    for (const Case& c : {Case{3, 6, 6}, Case{-1, 6, 6}, Case{0, 18, 6}, Case{0, 6, -1}})
        EXPECT_EQ(ReflectMgr_StartReflect(&p, c.n, c.env, c.camera, 2, 0), 0) << c.n << c.env << c.camera;
    for (int n : {-1, 3}) {
        EXPECT_EQ(ReflectMgr_ChangeReflectParam(&p, n), 0) << n;
        EXPECT_EQ(ReflectMgr_SetReflectDrawFlag(n, 1), 0) << n;
        EXPECT_EQ(ReflectMgr_FinishReflect(n), 0) << n;
        EXPECT_EQ(ReflectMgr_IsReflect(n, nullptr, nullptr, nullptr), 0) << n;
    }
    // Index 2 is in range, so here the refusal comes from the set not having been started.
    EXPECT_EQ(ReflectMgr_ChangeReflectParam(&p, 2), 0);  // not active
}

// The backdrop: environment 6's picture (left half red, right half green) laid behind the game
// scene flipped both ways, so green is on the left.
TEST_F(Reflect, BackdropIsDrawnFlipped) {
    CAMERA_WORLD_OR_SKIP();
    const ReflectPlane p = {{0, 0, 0, 0}, {0, 1, 0, 0}};
    ASSERT_EQ(ReflectMgr_StartReflect(&p, 0, 6, 6, 0, 0), 1);
    EXPECT_EQ(EnvMgr_GetRenderTex(6)->GetUnit()->_getWidth(), 100u);  // 800 / 8
    // Green becomes the clear colour. The red quad covers only the left half of environment 6, so
    // its right half keeps this green.
    const float back[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    QbSystemSetBackColor(back);
    for (int f = 0; f < 2; ++f) {
        FillEnv(6, 0xFFFF0000u, 0.5f);
        // This strip is 8 of 800 scene pixels wide, about 13 on the 1280 screen, so it stays clear
        // of the sample at x = 200.
        FillEnv(5, 0x00000000u, 0.01f);  // the scene draws, so it is shown
        Frame();
    }
    gl_.SavePng("reflect_backdrop");
    // The mask leaves out blue, so only red and green decide which half of the picture landed
    // here.
    EXPECT_EQ(Pixel(200, 300) & 0xFFFF00u, 0x00FF00u);
    EXPECT_EQ(Pixel(1000, 300) & 0xFFFF00u, 0xFF0000u);
}

TEST(RoutePoint, PointsStartAtTheOriginWithWOne) {
    SMovePoint route;
    EXPECT_EQ(route.count, 0);
    // All the points are checked although count is 0, since the array's elements are constructed
    // whatever the count says.
    for (const SPoint& p : route.points) {
        EXPECT_EQ(p.parameter, 0.0f);
        EXPECT_EQ(p.position.w, 1.0f);
    }
    SPoint a;
    a.parameter = 2.5f;
    a.position = {1, 2, 3, 4};
    const SPoint b(a);
    EXPECT_EQ(b.parameter, 2.5f);
    // A w of 4 differs from the default of 1, so a copy that left out w would be noticed.
    EXPECT_EQ(b.position.w, 4.0f);
}

}  // namespace
