// The drawing tests' GL set-up.
#include "tests/qxlib/DrawObj/draw_fixture.h"

#include <cstdlib>

#include "qxlib/DrawObj/qxdrawobj.h"
#include "qxlib/Material/qxmaterial.h"
#include "qxlib/System/qxsystem.h"
#include "tests/support/qx_gl_view.h"

void DrawGL::SetUp() {
    ZV_GL_CONTEXT_OR_SKIP(ctx_, kSize, kSize);
    QxTestOrthoView(kSize);
}

// The callback is held by the library and outlives the test that set it, so it is removed before
// the next test draws.
void DrawGL::TearDown() { qxSetMaterialCallback(nullptr); }

void DrawGL::Clear() { QxTestClear(); }

int DifferingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance) {
    int n = 0;
    // The shorter image sets the limit and surplus pixels are ignored. Alpha, the fourth byte, is
    // not compared.
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(static_cast<int>(a[i + c]) - static_cast<int>(b[i + c])) > tolerance) {
                ++n;
                // One channel over the tolerance is enough, so a pixel counts once.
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
    // Matrices are stored by columns, so elements 12 to 14 are the translation.
    m.m[12] = x;
    m.m[13] = y;
    m.m[14] = z;
    return m;
}
