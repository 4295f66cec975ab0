// The camera subsystem's world for tests: a GL context of the game screen's size with the
// render system, the data tree's shaders on "shader+", the environments and the camera set
// bound as the mode controller binds them, a frame step of 1.0, and a task tree whose frames
// run as the game's frame function runs them.
#pragma once

#include "tests/support/gl_test_context.h"

#include <cstdint>
#include <string>

#include "framework/kf_vorn/kf_types.h"
#include "tools/bankwriter/scene_gl_rig.h"

class MlTask;
class MlTaskSystem;
class QbEnv;

class CameraWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A resolution row other than 1280 x 768 (row 13) for the whole test; call before SetUp's
    // work is used, that is, from a subclass's SetUp before CameraWorld::SetUp.
    unsigned row_ = 13;
    // Clear, the task phases, every environment rendered, Post and clean-up, frame end.
    void Frame();
    // A 2D polygon of `colour` (0xAARRGGBB) over the left `part` of environment `env`'s screen.
    static void FillEnv(int env, uint32_t colour, float part = 1.0f);
    // The frame buffer's pixel at (x, y) from the top left, as 0xRRGGBB.
    uint32_t Pixel(int x, int y) const;
    // What the framework printed during the test.
    static std::string& Printed();

    GlTestContext gl_;
    MlTaskSystem* tasks_ = nullptr;
    MlTask* root_ = nullptr;
    unsigned width_ = 0, height_ = 0;
    SceneGlRig rig_;
    bool ready_ = false;
};

// Skips (or fails under the test script) when the world could not be made.
#define CAMERA_WORLD_OR_SKIP()                         \
    do {                                               \
        if (!ready_) {                                 \
            if (!HasFailure()) GTEST_SKIP() << "no GL"; \
            return;                                    \
        }                                              \
    } while (0)
