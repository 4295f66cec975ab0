// The drawing tests' GL set-up: a 64 x 64 drawable with an orthographic view of the unit
// cube, the library configured for it, and image comparisons.
#pragma once

#include "tests/support/gl_test_context.h"

#include <cstdint>
#include <vector>

#include "qxlib/Math/qxmath.h"

class DrawGL : public ::testing::Test {
protected:
    static constexpr int kSize = 64;
    void SetUp() override;
    void TearDown() override;
    // Clears colour and depth to black and far.
    void Clear();
    // RGB of a pixel (0, 0 at the bottom left), as 0xRRGGBB.
    uint32_t Rgb(int x, int y) const { return ctx_.Pixel(x, y) >> 8; }
    std::vector<uint8_t> Image() const { return ctx_.ReadPixels(); }

    GlTestContext ctx_;
};

// Pixels whose channels differ by more than `tolerance` in any of red, green and blue.
int DifferingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance);
// Pixels that are not black.
int LitPixels(const std::vector<uint8_t>& image);

// x, y, z translation and a uniform scale, as a palette entry.
QXS_MATRIX FxPlace(float x, float y, float z = 0.0f, float scale = 1.0f);
