// The camera world.
#include "tests/game/camera/camera_fixture.h"

#include <string>

#include "framework/task/ml_task.h"
#include "framework/zv_error.h"
#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/core/resolution.h"
#include "renderer/qb_env.h"
#include "renderer/qb_primitive.h"
#include "renderer/qb_screen.h"
#include "renderer/qb_system.h"

namespace {

// Camera n to environment e, as the mode controller binds them.
const int kBinding[][2] = {{0, 0}, {1, 1},   {2, 2},   {3, 3},  {4, 4},  {5, 5},   {6, 6},   {7, 10},
                           {8, 11}, {9, 12}, {10, 13}, {11, 7}, {12, 8}, {13, 9}, {14, 14}, {15, 15}};

}  // namespace

// Three outcomes leave ready_ false: no display, a failed rig start, or an unfinished set-up. Test
// bodies therefore begin with CAMERA_WORLD_OR_SKIP, because returning from here does not by itself
// stop the test.
void CameraWorld::SetUp() {
    // The row goes in before the size is read, so a subclass has to change row_ before calling
    // this SetUp.
    SetResolutionType(row_);
    GetResolution(&width_, &height_);
    if (!gl_.Open(int(width_), int(height_))) {
        if (ZvTestRequireDisplay()) FAIL() << gl_.Reason();
        return;
    }
    ASSERT_TRUE(rig_.Start(gl_.display(), glXGetCurrentDrawable(), gl_.context(), width_, height_, ZV_DATA_TREE "/dat/"));
    _zvErrorSystemInit();
    ZvErrorSetOutputMode(kZvOutputStderr | kZvOutputCallback);
    // The text lives in a function static that all tests in the process share, so it is emptied
    // before the callback starts appending to it.
    Printed().clear();
    ZvErrorSetOutputCallback([](const char* text) { Printed() += text; });
    for (const auto& b : kBinding) g_CamMgr->SetCam(EnvMgr_GetEnvPtr(b[1]), b[0]);
    g_CamMgr->SetCam(EnvMgr_GetEnvPtr(16), 16);
    EnvMgr_InitGameScreenMag();
    tasks_ = new MlTaskSystem;
    root_ = new MlTask(tasks_);
    ready_ = true;
}

void CameraWorld::TearDown() {
    if (!rig_.started()) return;
    // The task tree goes while the rig is still up. A test may already have deleted it and set
    // tasks_ to null, which makes this delete do nothing.
    delete tasks_;
    tasks_ = nullptr;
    rig_.Finish();
}

void CameraWorld::Frame() {
    glViewport(0, 0, GLsizei(width_), GLsizei(height_));
    glScissor(0, 0, GLsizei(width_), GLsizei(height_));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    QbSystemBeginFrame();
    g_EnvMgr->SetRykCamera(-1);
    tasks_->ExecPre();
    tasks_->ExecMain();
    tasks_->ExecDraw();
    g_EnvMgr->RenderEnv(-1);
    tasks_->ExecPost();
    tasks_->ExecCleanUp();
    glViewport(0, 0, GLsizei(width_), GLsizei(height_));
    glFinish();
    QbSystemEndFrame();
}

// Selects the environment and draws into it, so call it before the Frame that should show it. With
// a screen 800 wide and part 0.5 the quad ends at x = 400.
void CameraWorld::FillEnv(int env, uint32_t colour, float part) {
    QbEnv* e = EnvMgr_SetEnv(env);
    if (!e) return;
    QbScreen* s = e->GetScreen();
    const float w = s ? s->GetWidth() * part : 0.0f, h = s ? s->GetHeight() : 0.0f;
    const KfPolygonVertex quad[4] = {{0, 0, -1, colour}, {w, 0, -1, colour}, {0, h, -1, colour}, {w, h, -1, colour}};
    QbPrimitiveBegin();
    QbPrimitiveSetType(kKfPrimPolygon2D, 0);
    QbPrimitiveSetPolygonVertex(quad, 4, 4);
    QbPrimitiveEnd();
}

std::string& CameraWorld::Printed() {
    static std::string text;
    return text;
}

// GL counts rows from the bottom: with a height of 768, y = 10 reads row 757. The shift drops the
// lowest byte, leaving 0xRRGGBB.
uint32_t CameraWorld::Pixel(int x, int y) const { return gl_.Pixel(x, int(height_) - 1 - y) >> 8; }
