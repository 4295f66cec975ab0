// The drawing tests' GL set-up.
#include "tests/qxlib/DrawObj/draw_fixture.h"

#include <cstdlib>

#include "qxlib/DrawObj/qxdrawobj.h"
#include "qxlib/Material/qxmaterial.h"
#include "qxlib/System/qxsystem.h"

void DrawGL::SetUp() {
    ZV_GL_CONTEXT_OR_SKIP(ctx_, kSize, kSize);
    qxCheckSupportedGLExtensions();
    const int32_t size[2] = {kSize, kSize};
    qxConfigureSystemGL(size);
    qxInitPreviousMaterialValueGL();
    glViewport(0, 0, kSize, kSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    Clear();
}

void DrawGL::TearDown() { qxSetMaterialCallback(nullptr); }

void DrawGL::Clear() {
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

int DifferingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance) {
    int n = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(static_cast<int>(a[i + c]) - static_cast<int>(b[i + c])) > tolerance) {
                ++n;
                break;
            }
        }
    }
    return n;
}

int LitPixels(const std::vector<uint8_t>& image) {
    int n = 0;
    for (size_t i = 0; i + 3 < image.size(); i += 4)
        if (image[i] || image[i + 1] || image[i + 2]) ++n;
    return n;
}

QXS_MATRIX FxPlace(float x, float y, float z, float scale) {
    QXS_MATRIX m;
    qxMakeScaleMatrix(&m, scale, scale, scale);
    m.m[12] = x;
    m.m[13] = y;
    m.m[14] = z;
    return m;
}
