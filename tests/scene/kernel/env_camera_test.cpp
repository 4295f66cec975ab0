// Scene environments and kernel cameras: the default view, change reporting, roll, the matrix
// stack's bounds, the screen test and projection, and the per-frame light records.
#include <cmath>

#include "scene/kernel/ryk_env.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_util.h"
#include "tests/scene/kernel/kernel_fixture.h"

namespace {

using KernelEnv = KernelTest;

TEST_F(KernelEnv, NewCameraLooksFromZ200AtTheOrigin) {
    RykCamera* cam = new RykCamera;
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->m_type, ZvTag("RYCM"));
    const RyMatrix* v = cam->GetMatrix();
    EXPECT_FLOAT_EQ(v->m[12], 0.0f);
    EXPECT_FLOAT_EQ(v->m[13], 0.0f);
    EXPECT_FLOAT_EQ(v->m[14], -200.0f);
    EXPECT_FLOAT_EQ(v->m[0], 1.0f);
    EXPECT_FLOAT_EQ(v->m[5], 1.0f);
    EXPECT_EQ(cam->m_perspective, 8190);
    delete cam;
}

TEST_F(KernelEnv, OnlyKernelMovesReportAChange) {
    RykEnv* env = _gpCurrentEnv;
    ASSERT_NE(env, nullptr);
    RyVector pos = {10, 20, 30, 1}, target = {0, 0, 0, 1}, up = {0, 1, 0, 0};
    env->SetApplicationCamera(&pos, &target, &up, 8192, 2.0f, 500.0f, 1.5f);
    RykCamera* cam = env->m_pCamera;
    EXPECT_EQ(cam->IsUpdateCamera(), 0);
    EXPECT_EQ(cam->m_far, 500.0f);
    cam->SetPosition(1, 2, 3);
    EXPECT_EQ(cam->IsUpdateCamera(), 1);
    EXPECT_EQ(cam->IsUpdateCamera(), 0);
}

TEST_F(KernelEnv, RollTurnsTheUpVectorAndIsNotKept) {
    RykCamera* cam = _gpCurrentEnv->m_pCamera;
    cam->SetRoll(16384);
    EXPECT_EQ(cam->GetRoll(), 0);
    RyVector up;
    cam->GetUpVector(&up);
    // A quarter roll of a camera looking down -z puts its up axis on x.
    EXPECT_NEAR(std::fabs(up.x), 1.0f, 1e-5f);
    EXPECT_NEAR(up.y, 0.0f, 1e-5f);
    cam->AddRoll(16384);  // relative to the unrolled view: the same up vector again
    RyVector again;
    cam->GetUpVector(&again);
    EXPECT_NEAR(again.x, up.x, 1e-5f);
    const RyMatrix* v = cam->GetMatrix();
    EXPECT_NEAR(std::fabs(v->m[1]), 1.0f, 1e-5f);  // the view's y axis reads x
}

TEST_F(KernelEnv, MatrixStackHoldsItsCapacity) {
    RykEnv* env = _gpCurrentEnv;
    RyMatrix m;
    RykMatrixUnit(&m);
    m.m[12] = 4.0f;
    env->SetCurrentMatrix(&m);
    for (int i = 0; i < 63; ++i) ASSERT_EQ(env->PushMatrix(), 1) << i;
    EXPECT_EQ(env->PushMatrix(), 0);
    EXPECT_EQ(env->GetCurrentMatrix()->m[12], 4.0f);  // pushes copy the current matrix
    for (int i = 0; i < 63; ++i) ASSERT_EQ(env->PopMatrix(), 1) << i;
    EXPECT_EQ(env->PopMatrix(), 0);
}

TEST_F(KernelEnv, ScreenTestAndProjectionOfTheScreenCentre) {
    RykEnv* env = _gpCurrentEnv;
    RyVector centre = {0, 0, 0, 1};
    float x = -1, y = -1;
    EXPECT_EQ(env->CheckInnerScreen(&centre, 1.0f, &x, &y), 1);
    EXPECT_FLOAT_EQ(x, 512.0f);
    EXPECT_FLOAT_EQ(y, 384.0f);
    // Far to the side the sphere misses the screen; a large one still reaches it.
    RyVector side = {1000, 0, 0, 1};
    EXPECT_EQ(env->CheckInnerScreen(&side, 1.0f, nullptr, nullptr), 0);
    EXPECT_EQ(env->CheckInnerScreen(&side, 900.0f, nullptr, nullptr), 1);
    // Projection through the environment's matrices: the camera's view, identity projection.
    env->SetCurrentMatrix(env->m_pCamera->GetMatrix());
    ASSERT_EQ(RykCalculateProjection(env->m_pCamera, &centre, &x, &y), 1);
    EXPECT_FLOAT_EQ(x, 512.0f);
    EXPECT_FLOAT_EQ(y, 384.0f);
}

TEST_F(KernelEnv, LightRecordsAreClaimedForOneFrame) {
    RykEnv* env = _gpCurrentEnv;
    for (int i = 0; i < 3; ++i) {
        _rykSpangleLightData* l = env->GetEmptyLightData();
        ASSERT_NE(l, nullptr) << i;
        l->m_inUse = 1;
    }
    EXPECT_EQ(env->GetEmptyLightData(), nullptr);
    // Binding the next frame's camera releases them.
    RyVector pos = {0, 0, 100, 1}, target = {0, 0, 0, 1};
    env->SetApplicationCamera(&pos, &target, 8190, 1.0f, 1000.0f, 1.33f, 0);
    EXPECT_NE(env->GetEmptyLightData(), nullptr);
}

TEST(KernelNoEnv, ProjectionNeedsAnEnvironment) {
    RyVector p = {0, 0, 0, 1};
    float x, y;
    EXPECT_EQ(_gpCurrentEnv, nullptr);
    EXPECT_EQ(RykCalculateProjection(nullptr, &p, &x, &y), 0);
}

}  // namespace
