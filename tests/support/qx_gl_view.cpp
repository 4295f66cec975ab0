/*
 * Prepares the QX library and the fixed-function matrices for a drawing test, then clears, so a
 * test with a current GL context can draw at once.
 */
#include "tests/support/qx_gl_view.h"

#include <GL/gl.h>

#include <cstdint>

#include "qxlib/Material/qxmaterial.h"
#include "qxlib/System/qxsystem.h"

void QxTestOrthoView(int size) {
    qxCheckSupportedGLExtensions();
    const int32_t extent[2] = {size, size};
    qxConfigureSystemGL(extent);
    qxInitPreviousMaterialValueGL();
    glViewport(0, 0, size, size);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    QxTestClear();
}

void QxTestClear() {
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    // glClear obeys the depth mask; with writes left off, the old depths would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
