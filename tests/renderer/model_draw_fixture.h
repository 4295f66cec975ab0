// A drawing test of model entries under the headless X server: a GL context of a square
// drawable with the QX orthographic test view, a running render system, one environment
// current, and the QX draw state on the fixed path (restored afterwards).
#pragma once

#include "tests/support/gl_test_context.h"

#include "qxlib/qxglproc.h"
#include "renderer/qb_env.h"
#include "renderer/qb_qxobject.h"
#include "tests/renderer/render_fixture.h"
#include "tests/support/qx_gl_view.h"

class ModelDrawTest : public ::testing::Test {
public:
    static constexpr int kSize = 64;
    // The pixel column of view x.
    static int Column(float x) { return int((x + 1.0f) * 0.5f * kSize); }

protected:
    void SetUp() override {
        ZV_GL_CONTEXT_OR_SKIP(gl_, kSize, kSize);
        qxLoadGLProcs();
        rs_ = new RenderSystem();
        QxTestOrthoView(kSize);
        QbQxObjectSetDrawFlag(0, 0);
        QbQxObjectSetDrawType(0, kQbQxDrawTypeDefault);
        QbQxSetShaderFragmentLightNum(0, 0);  // the model set-up adds no fragment lights: the fixed path
        env_ = new QbEnv(8, 8);
        _qb_env_current = env_;
    }
    void TearDown() override {
        if (!rs_) return;
        _qb_env_current = nullptr;
        delete env_;
        QbQxObjectSetDrawFlag(0, kQbQxDrawFlagDefault);
        QbQxObjectSetDrawType(0, kQbQxDrawTypeDefault);
        QbQxSetShaderFragmentLightNum(3, 3);
        delete rs_;
    }
    GlTestContext gl_;
    RenderSystem* rs_ = nullptr;
    QbEnv* env_ = nullptr;
};
