// One frame of the sample's scene drawn into a pbuffer of the sample's size: the clear colour,
// the lit and fogged cube, the skinned strip and the debug text, read back and saved.
#include "tests/support/gl_test_context.h"

#include <cstdlib>

#include "tools/sample/zv_sample_scene.h"

namespace {

constexpr int kW = 640, kH = 480;

struct Rgb {
    int r, g, b;
};

class SampleScene : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_GL_CONTEXT_OR_SKIP(ctx_, kW, kH);
        ASSERT_TRUE(ZvSampleSceneInit(ctx_.display(), 0, ctx_.context(), kW, kH));
    }
    void TearDown() override {
        if (ctx_.context()) ZvSampleSceneFinish();
    }
    // Pixel (x, y) from the top left.
    Rgb At(int x, int y) const {
        const uint32_t p = ctx_.Pixel(x, kH - 1 - y);
        return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF)};
    }
    static bool IsClear(const Rgb& c) {
        return std::abs(c.r - int(kZvSampleClear[0] * 255 + 0.5f)) <= 1 &&
               std::abs(c.g - int(kZvSampleClear[1] * 255 + 0.5f)) <= 1 &&
               std::abs(c.b - int(kZvSampleClear[2] * 255 + 0.5f)) <= 1;
    }
    void Frame(long n) {
        ZvSampleSceneDraw(n);
        glFinish();
    }

    GlTestContext ctx_;
};

TEST_F(SampleScene, AFrameShowsTheCubeTheStripAndTheText) {
    EXPECT_GE(ZvSampleSceneShaderCount(), 7);  // the default profiles, the models' among them
    Frame(0);
    ctx_.SavePng("sample_frame");
    for (int x : {2, kW - 3})
        for (int y : {kH - 3, kH / 2}) EXPECT_TRUE(IsClear(At(x, y))) << x << "," << y;

    int cx = 0, cy = 0;
    ZvSampleSceneCubePixel(&cx, &cy);
    const Rgb cube = At(cx, cy);
    EXPECT_FALSE(IsClear(cube));
    EXPECT_GT(cube.r, cube.g) << cube.r << " " << cube.g << " " << cube.b;  // orange, lit
    EXPECT_GT(cube.g, cube.b) << cube.r << " " << cube.g << " " << cube.b;

    // The strip right of the centre: blue at its foot shading to green at its top.
    int stripPixels = 0;
    for (int y = 100; y < 380; ++y)
        for (int x = 400; x < 560; ++x) {
            const Rgb c = At(x, y);
            stripPixels += c.g > c.r + 60 || c.b > c.r + 120;
        }
    EXPECT_GT(stripPixels, 500);

    // The text's first line of cells, 12 pixels high from (12, 12): white glyph pixels in it,
    // none below.
    int white = 0, whiteBelow = 0;
    for (int x = 12; x < 320; ++x) {
        for (int y = 12; y < 24; ++y) {
            const Rgb c = At(x, y);
            white += c.r > 240 && c.g > 240 && c.b > 240;
        }
        const Rgb below = At(x, 40);
        whiteBelow += below.r > 240 && below.g > 240 && below.b > 240;
    }
    EXPECT_GT(white, 200);
    EXPECT_EQ(whiteBelow, 0);
}

TEST_F(SampleScene, FogDrawsTheCubeTowardsTheFogColour) {
    int cx = 0, cy = 0;
    ZvSampleSceneCubePixel(&cx, &cy);
    Frame(0);
    const Rgb fogged = At(cx, cy);
    ZvSampleSceneSetFog(false);
    Frame(0);
    const Rgb clear = At(cx, cy);
    auto distance = [](const Rgb& c) {
        const int dr = c.r - kZvSampleFog[0], dg = c.g - kZvSampleFog[1], db = c.b - kZvSampleFog[2];
        return dr * dr + dg * dg + db * db;
    };
    EXPECT_LT(distance(fogged) * 2, distance(clear))
        << fogged.r << "," << fogged.g << "," << fogged.b << " / " << clear.r << "," << clear.g << "," << clear.b;
}

}  // namespace
