// Movie pictures reach the renderer's texture surfaces: under the headless X server a quad
// drawn with the Y surface shows the number of the picture the movie is on, frame by frame,
// and the colour surfaces hold the half-size chroma planes; pictures that are not whole
// macroblocks fill the quad without the decoder's padding.
#include "tests/support/gl_test_context.h"

#include "movie/mvx/ml_mvx.h"
#include "renderer/qb_texture.h"
#include "tests/movie/mvx/picture_sizes.h"
#include "tests/renderer/render_fixture.h"
#include "tests/sound/sound_rig.h"
#include "tools/movie/mvx_writer.h"

namespace {

constexpr int kW = 640, kH = 480;
const int kPlayParam[6] = {0x1E00000, 5, 1, 17, 3, 0};

class MvxDraw : public SoundRig {
protected:
    void SetUp() override {
        ZV_GL_CONTEXT_OR_SKIP(gl, kW, kH);
        rs = new RenderSystem();
        ASSERT_EQ(rs->result(), 1);
        SoundRig::SetUp();
        ASSERT_EQ(MlMvxSystemSetup(60.f, 1), 1);
        work = ZvArenaAlloc(16u << 20, 64);
    }
    // Plays `folder`/`name` from its first picture.
    void Start(const char* folder, const char* name) {
        delete movie;
        movie = new MlMvxSimple(folder, name);
        ASSERT_EQ(movie->RegistMemory(work, 16u << 20, 0x1000000, 4096, 127), 1);
        movie->AnalyzeDataStart();
        for (int i = 0; i < 200 && !movie->IsAnalyzed(); ++i) Step();
        ASSERT_EQ(movie->PlayStart(kPlayParam, 0), 1);
    }
    void TearDown() override {
        delete movie;
        MlMvxSystemFinish();
        ZvArenaFree(work);
        if (rs) SoundRig::TearDown();
        delete rs;
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            MlMvxSystemServer();
            Frame();
        }
    }
    // Draws `plane`'s surface over the whole picture and reads its luminance back, rows from
    // the top.
    std::vector<uint8_t> DrawPlane(int plane) {
        QbTextureSurface* s = movie->GetSurface(plane);
        EXPECT_NE(s, nullptr);
        if (!s) return {};
        glViewport(0, 0, kW, kH);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 1, 1, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, s->m_info.texture);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBegin(GL_TRIANGLE_STRIP);
        glTexCoord2f(0, 0), glVertex2f(0, 0);
        glTexCoord2f(1, 0), glVertex2f(1, 0);
        glTexCoord2f(0, 1), glVertex2f(0, 1);
        glTexCoord2f(1, 1), glVertex2f(1, 1);
        glEnd();
        glDisable(GL_TEXTURE_2D);
        glFinish();
        std::vector<uint8_t> rgba = gl.ReadPixels(), y(size_t(kW) * kH);
        for (int r = 0; r < kH; ++r)
            for (int x = 0; x < kW; ++x) y[size_t(r) * kW + x] = rgba[(size_t(kH - 1 - r) * kW + x) * 4];
        return y;
    }

    GlTestContext gl;
    RenderSystem* rs = nullptr;
    void* work = nullptr;
    MlMvxSimple* movie = nullptr;
};

TEST_F(MvxDraw, SurfacesShowTheCurrentPicture) {
    Start(ZV_DATA_TREE "/mvx", "numbers.mvx");
    for (int k = 0; k < 40; ++k) {
        Step();
        if (k % 7 != 0) continue;
        std::vector<uint8_t> y = DrawPlane(kMlMvxPlaneY);
        ASSERT_EQ(MvxReadNumber(y.data(), kW, kH, kW), k) << "picture " << k;
    }
    movie->SetPause(1);
    Step(5);
    std::vector<uint8_t> y = DrawPlane(kMlMvxPlaneY);
    EXPECT_EQ(MvxReadNumber(y.data(), kW, kH, kW), 39);  // held while paused
    gl.SavePng("movie_picture_39");
    for (int plane : {kMlMvxPlaneCb, kMlMvxPlaneCr}) {
        QbTextureSurface* s = movie->GetSurface(plane);
        ASSERT_NE(s, nullptr);
        glBindTexture(GL_TEXTURE_2D, s->m_info.texture);
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        EXPECT_EQ(w, kW / 2);
        EXPECT_EQ(h, kH / 2);
        std::vector<uint8_t> c = DrawPlane(plane);
        EXPECT_NEAR(c[size_t(kH / 2) * kW + kW / 2], 128, 6) << plane;  // the pictures are grey
    }
}

// libmpeg2 pads the planes with black (Y 0); the quad must show the picture's own size, its
// edges the picture's background.
TEST_F(MvxDraw, PicturesOfAnySizeFillTheQuadWithoutPadding) {
    for (const MvxPictureSize& c : kMvxPictureSizes) {
        std::vector<uint8_t> ps;
        std::string why;
        ASSERT_TRUE(MvxWriteNumberedMovie(c.Spec(10), root, &ps, &why)) << why;
        ASSERT_TRUE(dir.Write("sized.mvx", ps));
        Start(root.c_str(), "sized.mvx");
        Step(6);
        QbTextureSurface* s = movie->GetSurface(kMlMvxPlaneY);
        ASSERT_NE(s, nullptr) << c.what;
        glBindTexture(GL_TEXTURE_2D, s->m_info.texture);
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        EXPECT_EQ(w, c.width) << c.what;
        EXPECT_EQ(h, c.height) << c.what;
        const std::vector<uint8_t> y = DrawPlane(kMlMvxPlaneY);
        EXPECT_EQ(MvxReadNumber(y.data(), kW, kH, kW), 5) << c.what;
        // The background shade of picture 5, from the decoded plane's last pixel of the picture.
        int stride = 0;
        const uint8_t* plane = movie->GetPlane(kMlMvxPlaneY, nullptr, nullptr, &stride);
        ASSERT_NE(plane, nullptr);
        const int bg = plane[size_t(c.height - 1) * stride + c.width - 1];
        ASSERT_GT(bg, 50) << c.what;
        int worst = 0;
        for (int i = 0; i < 4; ++i) {
            for (int x = 0; x < kW; ++x) worst = std::max(worst, std::abs(y[size_t(kH - 1 - i) * kW + x] - bg));
            for (int r = 0; r < kH; ++r) worst = std::max(worst, std::abs(y[size_t(r) * kW + kW - 1 - i] - bg));
        }
        EXPECT_LE(worst, 12) << c.what << ": an edge pixel far from the background " << bg;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.what;
    }
}

}  // namespace
