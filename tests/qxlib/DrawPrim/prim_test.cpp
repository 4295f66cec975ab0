// Immediate primitives drawn under the headless server and read back: 2D pixel placement and
// the depth window, blending, textures and shaders, 3D batches, and the state every end
// leaves.
#include "tests/support/gl_test_context.h"

#include <cstring>

#include "qxlib/DrawPrim/qxprim.h"
#include "qxlib/Fog/qxfog.h"
#include "qxlib/Light/qxlight.h"
#include "qxlib/System/qxsystem.h"
#include "qxlib/Texture/qxtexture.h"
#include "tests/qxlib/Shader/shader_fixture.h"

namespace {

constexpr int kW = 64, kH = 48;
// Colours are packed with red in the top byte and alpha in the lowest, so opaque black is
// 0x000000FF rather than 0. Vertex colours and pixels read back share this layout and can be
// compared directly.
constexpr uint32_t kBlack = 0x000000FF;
constexpr uint32_t kRed = 0xFF0000FF;

GLint Int(GLenum what) {
    GLint v = 0;
    glGetIntegerv(what, &v);
    return v;
}

class QxPrimGL : public ::testing::Test {
protected:
    // The primitive settings live outside the fixture object, so each test starts by putting
    // blend, texture and 2D depth state back to known values. The 3D depth function and mask are
    // not among them: a test that changes those has to restore them itself.
    void SetUp() override {
        ZV_GL_CONTEXT_OR_SKIP(ctx_, kW, kH);
        const int32_t size[2] = {kW, kH};
        qxConfigureSystemGL(size);
        QXS_MATRIX p;
        // The near and far distances set here, kQxDefaultNear and 1000, are what the depth window
        // test relies on when it picks depths inside and outside the range.
        qxMakePerspectiveMatrix(&p, 0x2000, float(kW) / kH, kQxDefaultNear, 1000.0f);
        qxSetProjection(&p, kQxProjectionPerspective);
        qxSetFogSwitch(0);
        qxSetPrimitiveBlend(kQxPrimBlendNormal);
        qxSetPrimitiveTexNum(nullptr, 0);
        qxSetPrimitive2DDepthFuncGL(GL_LEQUAL);
        qxSetPrimitive2DDepthMaskGL(1);
        Clear(0, 0, 0);
    }
    void TearDown() override {
        qxSetPrimitiveBlend(kQxPrimBlendNormal);
        qxSetPrimitiveTexNum(nullptr, 0);
        // A translation left by the matrix test would shift the 3D triangles of later tests off
        // the centre pixel they probe.
        QXS_MATRIX unit;
        qxMakeUnitMatrix(&unit);
        qxSetPrimitive3DMatrix(&unit);
    }
    // Depth is cleared along with colour because the batches are depth tested, and an earlier
    // rectangle could otherwise hide a later one. glClear obeys the depth write mask, so this
    // works only while depth writes are on, the state the batch ends are tested to leave.
    static void Clear(float r, float g, float b) {
        glClearColor(r, g, b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Pixel (sx, sy) counted from the top left, as the 2D batches place them.
    uint32_t At(int sx, int sy) const { return ctx_.Pixel(sx, kH - 1 - sy); }

    // A filled rectangle of screen pixels [x0, x1) x [y0, y1) in one colour, as a strip.
    static void Rect2D(float x0, float y0, float x1, float y1, uint32_t color, float depth) {
        // The order top left, bottom left, top right, bottom right makes the two strip triangles
        // share a diagonal and fill the rectangle. Any other zigzag would leave a gap or an
        // overlap.
        const QXS_PRIM2D_C v[4] = {{x0, y0, color}, {x0, y1, color}, {x1, y0, color}, {x1, y1, color}};
        qxDrawPrimitive2D(1, v, 4, depth);
    }

    GlTestContext ctx_;
};

TEST_F(QxPrimGL, APixelRectangleLandsOnItsPixels) {
    qxBeginDrawPrimitive2D(kQxPrim2DColor, 0);
    Rect2D(10, 5, 30, 20, kRed, -10.0f);
    qxEndDrawPrimitive2D();
    glFinish();
    // The probes sit on both sides of the half-open bounds: columns 10 and 29 are the first and
    // last filled, while 9 and 30 must stay black. An offset of one pixel in either direction
    // fails at least one of them.
    EXPECT_EQ(At(10, 5), kRed);
    EXPECT_EQ(At(29, 19), kRed);
    EXPECT_EQ(At(20, 12), kRed);
    EXPECT_EQ(At(9, 12), kBlack);
    EXPECT_EQ(At(30, 12), kBlack);
    EXPECT_EQ(At(20, 4), kBlack);
    EXPECT_EQ(At(20, 20), kBlack);
    ctx_.SavePng("qxprim_rect2d");
}

TEST_F(QxPrimGL, ATriangleAtPixelCoordinates) {
    // Right angle at (40, 10), legs of 20 pixels to the left and down.
    const QXS_PRIM2D_C v[3] = {{40, 10, 0x00FF00FF}, {40, 30, 0x00FF00FF}, {20, 10, 0x00FF00FF}};
    qxBeginDrawPrimitive2D(kQxPrim2DColor, 0);
    qxDrawPrimitive2D(0, v, 3, -100.0f);
    qxEndDrawPrimitive2D();
    glFinish();
    // The hypotenuse is the line x - y = 10, with the inside where the difference is larger. Pixel
    // (21, 10) has its centre at (21.5, 10.5), giving 11, so it is filled; pixel (25, 25) gives 0
    // and stays black.
    EXPECT_EQ(At(39, 10), 0x00FF00FFu);
    EXPECT_EQ(At(21, 10), 0x00FF00FFu);
    EXPECT_EQ(At(39, 29), 0x00FF00FFu);
    EXPECT_EQ(At(25, 25), kBlack);  // beyond the hypotenuse
    EXPECT_EQ(At(40, 20), kBlack);
    EXPECT_EQ(At(30, 9), kBlack);
}

TEST_F(QxPrimGL, BatchesOutsideTheDepthWindowDrawNothing) {
    qxBeginDrawPrimitive2D(kQxPrim2DColor, 0);
    // In turn: closer than the near distance, at the eye, behind the eye, and past the far
    // distance of 1000.
    for (float depth : {-0.5f, 0.0f, 1.0f, -20000.0f}) Rect2D(0, 0, kW, kH, kRed, depth);
    qxEndDrawPrimitive2D();
    glFinish();
    for (int x : {0, 31, 63}) EXPECT_EQ(At(x, 24), kBlack) << x;
    // Drawing the same rectangle at an accepted depth shows that the black pixels above came from
    // the depth and not from a batch that could not draw at all.
    qxBeginDrawPrimitive2D(kQxPrim2DColor, 0);
    Rect2D(0, 0, kW, kH, kRed, -kQxDefaultNear);  // the near distance itself is inside
    qxEndDrawPrimitive2D();
    glFinish();
    EXPECT_EQ(At(31, 24), kRed);
}

struct BlendCase {
    int32_t mode;
    GLenum src, dst, equation;
    float clear;       // grey of the background
    uint8_t expected;  // red channel after half-alpha white
};
// Half-alpha white adds about 128 of 255 to a channel. Add on 0.4 grey gives 102 + 128 = 230,
// normal on black gives 128, and reverse subtract on 0.8 grey gives 204 - 128 = 76. The last row
// uses a mode number outside the named ones and expects the same result as normal blending.
const BlendCase kBlends[] = {
    {kQxPrimBlendAdd, GL_SRC_ALPHA, GL_ONE, GL_FUNC_ADD, 0.4f, 230},
    {kQxPrimBlendNormal, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD, 0.0f, 128},
    {kQxPrimBlendSubtract, GL_SRC_ALPHA, GL_ONE, GL_FUNC_REVERSE_SUBTRACT, 0.8f, 76},
    {7, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD, 0.0f, 128},
};

TEST_F(QxPrimGL, BlendModes) {
    for (const auto& c : kBlends) {
        Clear(c.clear, c.clear, c.clear);
        // The mode is chosen before the begin, and the GL state is read between begin and end,
        // while the batch has it applied.
        qxSetPrimitiveBlend(c.mode);
        qxBeginDrawPrimitive2D(kQxPrim2DColor, 1);
        EXPECT_TRUE(glIsEnabled(GL_BLEND)) << c.mode;
        EXPECT_EQ(Int(GL_BLEND_SRC), GLint(c.src)) << c.mode;
        EXPECT_EQ(Int(GL_BLEND_DST), GLint(c.dst)) << c.mode;
        EXPECT_EQ(Int(GL_BLEND_EQUATION), GLint(c.equation)) << c.mode;
        Rect2D(0, 0, kW, kH, 0xFFFFFF80, -10.0f);
        qxEndDrawPrimitive2D();
        glFinish();
        // The shift isolates the red channel; the tolerance of 2 absorbs rounding in the blend.
        EXPECT_NEAR(int(At(5, 5) >> 24), c.expected, 2) << c.mode;
    }
    // A blend mode is still selected here, yet a begin with 0 as its second argument must leave
    // blending off.
    qxBeginDrawPrimitive2D(kQxPrim2DColor, 0);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    qxEndDrawPrimitive2D();
}

TEST_F(QxPrimGL, EveryEndLeavesDepthWritesOnAndLequal) {
    // Plain function pointers suffice because the begin lambdas capture nothing and the end
    // functions take no arguments.
    struct Batch {
        const char* name;
        void (*begin)();
        void (*end)();
    };
    const Batch kBatches[] = {
        {"2D", [] { qxBeginDrawPrimitive2D(1, 0); }, qxEndDrawPrimitive2D},
        {"2D core", [] { qxBeginDrawPrimitive2DCore(1, 0); }, qxEndDrawPrimitive2DCore},
        {"line 2D", [] { qxBeginDrawPrimitiveLine2D(nullptr, 0); }, qxEndDrawPrimitiveLine2D},
        {"point 2D", [] { qxBeginDrawPrimitivePoint2D(0, nullptr, 0); }, qxEndDrawPrimitivePoint2D},
        {"3D", [] { qxBeginDrawPrimitive3D(0, 0, 0, 1); }, qxEndDrawPrimitive3D},
        {"3D core", [] { qxBeginDrawPrimitive3DCore(0, 0, 0); }, qxEndDrawPrimitive3DCore},
        {"line 3D", [] { qxBeginDrawPrimitiveLine3D(nullptr, 0); }, qxEndDrawPrimitiveLine3D},
        {"point 3D", [] { qxBeginDrawPrimitivePoint3D(1, nullptr, 0); }, qxEndDrawPrimitivePoint3D},
    };
    // Each value differs from what the ends must leave behind, so an end that restores nothing is
    // caught. The 2D and 3D functions differ from each other, but neither is GL_LEQUAL, which lets
    // one check serve every row.
    qxSetPrimitive2DDepthFuncGL(GL_ALWAYS);
    qxSetPrimitive2DDepthMaskGL(0);
    qxSetPrimitive3DDepthFuncGL(GL_GREATER);
    qxSetPrimitive3DDepthMaskGL(0);
    for (const Batch& b : kBatches) {
        b.begin();
        EXPECT_EQ(Int(GL_DEPTH_WRITEMASK), GL_FALSE) << b.name;
        EXPECT_NE(Int(GL_DEPTH_FUNC), GL_LEQUAL) << b.name;
        b.end();
        EXPECT_EQ(Int(GL_DEPTH_WRITEMASK), GL_TRUE) << b.name;
        EXPECT_EQ(Int(GL_DEPTH_FUNC), GL_LEQUAL) << b.name;
    }
    // SetUp resets the 2D depth pair but not this 3D pair, so it is restored here. The checks
    // above are EXPECTs, which carry on after a failure, so these lines are still reached.
    qxSetPrimitive3DDepthFuncGL(GL_LEQUAL);
    qxSetPrimitive3DDepthMaskGL(1);
}

TEST_F(QxPrimGL, LinesAlongARow) {
    const float yellow[4] = {1, 1, 0, 1};
    // A y of 10.5 runs through the centres of pixel row 10, so the line does not sit on the border
    // between two rows. Row 12 stays black unless the line is too thick, and column 2 lies before
    // its start at x = 4.
    const QXS_PRIM2D line[2] = {{4.0f, 10.5f}, {60.0f, 10.5f}};
    qxBeginDrawPrimitiveLine2D(yellow, 0);
    qxDrawPrimitiveLine2D(0, line, 2, -10.0f);
    qxEndDrawPrimitiveLine2D();
    glFinish();
    EXPECT_EQ(At(30, 10), 0xFFFF00FFu);
    EXPECT_EQ(At(30, 12), kBlack);
    EXPECT_EQ(At(2, 10), kBlack);
}

TEST_F(QxPrimGL, TheThreeDMatrixWaitsForTheNextBegin) {
    // GL returns matrices in column-major order, so element 12 is the x translation.
    auto modelview12 = [] {
        float m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        return m[12];
    };
    QXS_MATRIX a, b;
    qxMakeTranslateMatrix(&a, 3.0f, 0.0f, 0.0f);
    qxMakeTranslateMatrix(&b, 5.0f, 0.0f, 0.0f);
    qxSetPrimitive3DMatrix(&a);
    qxBeginDrawPrimitive3D(kQxPrim3DPosition, 0, kQxPrimUnlit, kQxPrimCullNone);
    EXPECT_EQ(modelview12(), 3.0f);
    // Setting the matrix inside an open batch must not touch the modelview already loaded, which
    // still reads 3; the change call below takes effect at once and gives 5.
    qxSetPrimitive3DMatrix(&b);
    EXPECT_EQ(modelview12(), 3.0f);
    qxChangePrimitive3DMatrix(&b);
    EXPECT_EQ(modelview12(), 5.0f);
    qxEndDrawPrimitive3D();
    qxBeginDrawPrimitive3D(kQxPrim3DPosition, 0, kQxPrimUnlit, kQxPrimCullNone);
    EXPECT_EQ(modelview12(), 5.0f);
    qxEndDrawPrimitive3D();
}

// A triangle around the view axis at depth -5, facing the eye, covers the screen centre;
// returns the centre pixel.
uint32_t DrawFacing(const GlTestContext& ctx, int lighting, int culling) {
    // Seen from the eye the vertices run counterclockwise, which makes this a front face: culling
    // back faces keeps it and culling front faces hides it. The normals point at the eye, so a
    // light shining along -z hits it squarely.
    static const QXS_PRIM3D_N kFacing[3] = {{-2, -2, -5, 0, 0, 1}, {2, -2, -5, 0, 0, 1}, {0, 2, -5, 0, 0, 1}};
    // The background is whatever clear colour was last set, black from SetUp. Clearing on each
    // call keeps a triangle from an earlier call from being mistaken for this one.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    qxBeginDrawPrimitive3D(kQxPrim3DNormal, 0, lighting, culling);
    qxDrawPrimitive3D(0, kFacing, 3);
    qxEndDrawPrimitive3D();
    glFinish();
    return ctx.Pixel(kW / 2, kH / 2);
}

TEST_F(QxPrimGL, UnlitThreeDTakesThePrimitiveDiffuseAndLeavesNoArraysOn) {
    const float blue[4] = {0, 0, 1, 1}, ambient[3] = {0, 0, 0};
    qxSetPrimitive3DMaterial(blue, ambient, 0.0f);
    EXPECT_EQ(DrawFacing(ctx_, kQxPrimUnlit, kQxPrimCullBack), 0x0000FFFFu);
    EXPECT_EQ(ctx_.Pixel(1, 1), kBlack);
    // A client array left enabled would make a later draw call read through a stale pointer.
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
    // Culling front faces hides the same triangle.
    EXPECT_EQ(DrawFacing(ctx_, kQxPrimUnlit, kQxPrimCullFront), kBlack);
}

TEST_F(QxPrimGL, LitThreeDIsShadedByTheLights) {
    qxInitLight();
    qxSetAmbientColor(0, 0, 0);
    qxSetLightType(0, kQxLightParallel);
    qxSetLightDirection(0, 0, 0, -1);  // shining along the view axis onto the triangle
    qxSetLightColor(0, 1, 1, 1);
    qxSetLightSwitch(0, 1);
    // The settings are put again after every change of light, as is done below once the direction
    // is reversed.
    qxPutLightSettings();
    // White light falling head-on leaves the diffuse colour unchanged, and with black ambient
    // nothing else is added, so the expected pixel is exactly green.
    const float green[4] = {0, 1, 0, 1}, ambient[3] = {0, 0, 0};
    qxSetPrimitive3DMaterial(green, ambient, 0.0f);
    EXPECT_EQ(DrawFacing(ctx_, kQxPrimLitDiffuse, kQxPrimCullNone), 0x00FF00FFu);
    // Turned away from the light it keeps only the (black) ambient.
    qxSetLightDirection(0, 0, 0, 1);
    qxPutLightSettings();
    EXPECT_EQ(DrawFacing(ctx_, kQxPrimLitDiffuse, kQxPrimCullNone), kBlack);
    // The base TearDown does not reset lighting, so the test undoes it here to keep later tests
    // unlit.
    glDisable(GL_LIGHTING);
    qxInitLight();
}

TEST_F(QxPrimGL, ColouredThreeDVertices) {
    // The tests that set a material use blue and green, so red at the centre has to come from the
    // vertices.
    const QXS_PRIM3D_C v[3] = {{-2, -2, -5, kRed}, {2, -2, -5, kRed}, {0, 2, -5, kRed}};
    qxBeginDrawPrimitive3D(kQxPrim3DColor, 0, kQxPrimUnlit, kQxPrimCullNone);
    qxDrawPrimitive3D(0, v, 3);
    qxEndDrawPrimitive3D();
    glFinish();
    EXPECT_EQ(ctx_.Pixel(kW / 2, kH / 2), kRed);
}

// A 2 x 2 texture of one colour in a one-entry texture list.
class QxPrimTextureGL : public QxPrimGL {
protected:
    void SetUp() override {
        QxPrimGL::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // checked here before any GL call is made without a context.
        if (IsSkipped() || HasFatalFailure()) return;
        buffer_ = ZvArenaAlloc(qxEstimateTexlistSize(1));
        qxSetUpTexlist(&list_, 1, buffer_);
        glGenTextures(1, &name_);
        glBindTexture(GL_TEXTURE_2D, name_);
        const uint8_t texels[16] = {0, 200, 255, 255, 0, 200, 255, 255, 0, 200, 255, 255, 0, 200, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        // The default minifying filter expects mipmaps, and with only level 0 supplied the texture
        // would be incomplete and not sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        list_->entries[0].texture = name_;
    }
    void TearDown() override {
        // The null checks let this run after a skipped SetUp that created nothing. The base
        // TearDown comes last and clears the primitive texture setting that may still refer to the
        // list.
        if (name_) glDeleteTextures(1, &name_);
        if (buffer_) ZvArenaFree(buffer_);
        QxPrimGL::TearDown();
    }
    static void TexturedRect() {
        // White vertices leave the texel colour unchanged when texturing is on and draw white when
        // it is off, so one pixel tells the two cases apart.
        const QXS_PRIM2D_CT v[4] = {{0, 0, 0xFFFFFFFF, 0, 0},
                                    {0, kH, 0xFFFFFFFF, 0, 1},
                                    {kW, 0, 0xFFFFFFFF, 1, 0},
                                    {kW, kH, 0xFFFFFFFF, 1, 1}};
        qxBeginDrawPrimitive2D(kQxPrim2DColorTexture, 0);
        qxDrawPrimitive2D(1, v, 4, -10.0f);
        qxEndDrawPrimitive2D();
        glFinish();
    }

    void* buffer_ = nullptr;
    QXS_TEXLIST* list_ = nullptr;
    GLuint name_ = 0;
};

TEST_F(QxPrimTextureGL, TexturedBatchesSampleThePrimitiveTexture) {
    qxSetPrimitiveTexNum(list_, 0);
    qxSetPrimitiveTexState(0, 0, 1, 1);
    TexturedRect();
    EXPECT_EQ(At(31, 24), 0x00C8FFFFu);
    // The batch has ended but its texture is still bound, and the wrap query below depends on that
    // because it reads the bound texture.
    EXPECT_EQ(Int(GL_TEXTURE_BINDING_2D), GLint(name_));
    GLint wrap = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
    // Index -1 turns texturing off: the same batch draws its vertex colour.
    qxSetPrimitiveTexNum(list_, -1);
    EXPECT_EQ(qxgDrawPrimTexture, 0);
    TexturedRect();
    EXPECT_EQ(At(31, 24), 0xFFFFFFFFu);
    qxSetPrimitiveTexNum(list_, 1);  // past the list
    EXPECT_EQ(qxgDrawPrimTexture, 0);
}

TEST_F(QxPrimTextureGL, TheTwoDShaderFollowsTheTexture) {
    ShaderTable table(32);
    BuildAll(StdShaderSources());
    const uint32_t plain = ProgramOf(qxGetPrimitive2DShaderName(0));
    const uint32_t textured = ProgramOf(qxGetPrimitive2DShaderName(1));
    // Without these checks a missing program would be 0 and could match a current program of 0,
    // passing with no shader in use.
    ASSERT_NE(plain, 0u);
    ASSERT_NE(textured, 0u);
    qxSetPrimitiveTexNum(list_, 0);
    TexturedRect();
    // The program is read after the end call, so the test also relies on the end leaving it
    // current.
    EXPECT_EQ(CurrentProgram(), textured);
    EXPECT_EQ(At(31, 24), 0x00C8FFFFu);
    qxSetPrimitiveTexNum(list_, -1);
    TexturedRect();
    EXPECT_EQ(CurrentProgram(), plain);
    EXPECT_EQ(At(31, 24), 0xFFFFFFFFu);
    qxBeginDrawPrimitive3D(kQxPrim3DNormal, 0, kQxPrimLitDiffuse, 0);
    EXPECT_EQ(CurrentProgram(), ProgramOf(qxGetPrimitive3DShaderName(1, 0, 0)));
    qxEndDrawPrimitive3D();
    qxReleaseShaderGL();
}

}  // namespace
