/*
 * Gives each drawing test a GL context and orthographic view, and takes down the material callback
 * after it.
 */
#include "tests/scene/qx/qx_fixture.h"

#include "qxlib/Material/qxmaterial.h"
#include "tests/support/qx_gl_view.h"

void SceneGL::SetUp() {
    KernelTest::SetUp();
    ZV_GL_CONTEXT_OR_SKIP(m_ctx, kSize, kSize);
    QxTestOrthoView(kSize);
}

void SceneGL::TearDown() {
    qxSetMaterialCallback(nullptr);
    KernelTest::TearDown();
}

void SceneGL::Clear() { QxTestClear(); }
