// A ground shadow drawn after a textured surface, under the headless X server: the shadow's
// untextured material samples no texture the surface's draw left bound, and the shadow darkens
// what lies under it by its own vertex alpha, most at its centre and nothing past its rim. Drawn
// by the fixed pipeline and by the standard shader's programs.
#include "tests/qxlib/DrawObj/draw_fixture.h"

#include <GL/gl.h>

#include <cmath>

#include "arena/zv_arena.h"
#include "qxlib/DrawObj/qxdrawobj.h"
#include "qxlib/Shader/qxstdshader.h"
#include "qxlib/Texture/qxtexture.h"
#include "tests/qxlib/Shader/shader_fixture.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_shader_setup.h"

namespace {

constexpr uint32_t kAll = kQxSubObjMaskDefault;
// The surface's one texel: its alpha would halve a shadow that sampled it.
constexpr uint8_t kTexel[4] = {200, 140, 60, 128};
constexpr float kRadius = 0.8f;

// Texture 0 of the library's list: a single colour.
class OneTexture {
public:
    OneTexture() {
        list_ = static_cast<QXS_TEXLIST*>(ZvArenaAlloc(qxEstimateTexlistSize(1)));
        qxSetUpTexlist(&list_, 1, list_);
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kTexel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        list_->entries[0].texture = texture_;
        qxSetTextureList(list_);
    }
    ~OneTexture() {
        qxSetTextureList(nullptr);
        glDeleteTextures(1, &texture_);
        ZvArenaFree(list_);
    }

private:
    QXS_TEXLIST* list_ = nullptr;
    GLuint texture_ = 0;
};

// The whole view, unlit, white, modulating texture 0, not blended.
QxModelBuilder TexturedSurface() {
    QxModelBuilder b;
    b.AddGlMaterial(kQxMatUnlit | kQxMatNoCulling, QxModelBuilder::DefaultColor(), QxModelBuilder::DefaultLogic(),
                    {QxModelBuilder::GlTexture(GL_MODULATE, 0)});
    b.AddMeshSet(0, b.AddVertexList(FxQuad()), b.AddTriangles({0, 1, 2, 0, 2, 3}));
    return b;
}

// The disc's floor turned to face the view: y to z, so it lies just in front of the surface.
QXS_MATRIX FacingTheView() {
    QXS_MATRIX m = {{1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1}};
    return m;
}

// Channel c of the surface seen through `alpha` of black.
int Under(int c, float alpha) { return int(std::lround(kTexel[c] * (1.0f - alpha))); }

::testing::AssertionResult Shaded(uint32_t rgb, float alpha) {
    for (int c = 0; c < 3; ++c) {
        const int got = int(rgb >> (16 - 8 * c) & 0xFF), want = Under(c, alpha);
        if (std::abs(got - want) > 4)
            return ::testing::AssertionFailure()
                   << "channel " << c << " is " << got << ", the surface under alpha " << alpha << " is " << want;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(DrawGL, AShadowAfterATexturedDrawDarkensByItsVertexAlphaAlone) {
    OneTexture texture;
    ModelFixture surface = ModelFixture::Place(TexturedSurface());
    ModelFixture disc = ModelFixture::Place(QxFxShadowDisc(kRadius));
    const QXS_MATRIX flat = FxPlace(0.0f, 0.0f), facing = FacingTheView();
    // Pixels from the centre along +x, where a rim vertex lies: alpha falls from 0.6 to 0.
    const float pixelsPerUnit = kSize / 2.0f;
    const int centre = kSize / 2, half = centre + int(kRadius / 2 * pixelsPerUnit);
    for (const bool programs : {false, true}) {
        SCOPED_TRACE(programs ? "the standard shader's programs" : "the fixed pipeline");
        const QXS_SHADER_CONFIG config = QxGameShaderConfig();
        ShaderTable table(16, &config);
        if (programs) {
            ASSERT_GE(qxRegistObjectShaderProfilesGL(surface.object, 0, 0), 0);
            ASSERT_GE(qxRegistObjectShaderProfilesGL(disc.object, 0, 0), 0);
            BuildAll(StdShaderSources());
        }
        Clear();
        qxDrawObject(surface.object, &flat, nullptr, kAll, 0, 0);
        EXPECT_TRUE(Shaded(Rgb(centre, centre), 0.0f)) << "the surface shows its texture";
        qxDrawObject(disc.object, &facing, nullptr, kAll, 0, 0);
        if (programs) ctx_.SavePng("draw_shadow_after_texture");
        EXPECT_TRUE(Shaded(Rgb(centre, centre), 0.6f)) << "the centre";
        EXPECT_TRUE(Shaded(Rgb(half, centre), 0.3f)) << "half way to the rim";
        EXPECT_TRUE(Shaded(Rgb(centre + int(kRadius * pixelsPerUnit) + 2, centre), 0.0f)) << "past the rim";
        EXPECT_TRUE(Shaded(Rgb(2, 2), 0.0f)) << "a corner";
        qxReleaseShaderGL();
    }
}
