// Object drawing under the headless X server: pixels read back after drawing fixture models,
// and GL calls counted through the library's table where what matters is what is not done.
#include "tests/qxlib/DrawObj/draw_fixture.h"

#include "qxlib/DrawObj/qxbindbuffer.h"
#include "qxlib/DrawObj/qxdrawobj.h"
#include "qxlib/Material/qxmaterial.h"
#include "tests/qxlib/Material/gl_call_counter.h"
#include "tests/qxlib/Shader/shader_fixture.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace {

constexpr float kRed[4] = {1, 0, 0, 1};
constexpr uint32_t kAll = kQxSubObjMaskDefault;

// Two cubes of the half size 0.25: a red one in an opaque sub-object on palette entry 0 and
// a green one in a translucent sub-object on entry 1. Nodes 0 and 1 own the mesh sets.
ModelFixture OpaqueAndTranslucent() {
    QxModelBuilder b = QxFxCube(0.25f, kRed);
    std::vector<QxFxVertex> v;
    for (int i = 0; i < 8; ++i) {
        // Corners run round the back face and then round the front one: 0 is (-, -), 1 is (+, -),
        // 2 is (+, +), 3 is (-, +). The order has to suit the cube's own primitive list 0, which
        // this second cube reuses.
        const float x = (i == 1 || i == 2 || i == 5 || i == 6) ? 0.25f : -0.25f;
        const float y = (i == 2 || i == 3 || i == 6 || i == 7) ? 0.25f : -0.25f;
        v.push_back({{x, y, i >= 4 ? 0.25f : -0.25f}, {0, 1, 0, 1}, {0, 0}});
    }
    const int list = b.AddVertexList(v);
    b.BeginSubObject(0x102);
    // The last two arguments are node 1 and palette entry 1; the material and the primitives are
    // those of the red cube.
    b.AddMeshSet(0, list, 0, 1, 1);
    QXS_NODE n0 = QxNode(-1), n1 = QxNode(0);
    n0.matrix = 0;
    n1.matrix = 1;
    b.SetNodes({n0, n1}, 2);
    return ModelFixture::Place(b);
}

// In a view 64 pixels wide that spans -1 to 1, these offsets put the cube centres near pixels 16
// and 48.
const QXS_MATRIX kLeftRight[2] = {FxPlace(-0.5f, 0.0f), FxPlace(0.5f, 0.0f)};

}  // namespace

TEST_F(DrawGL, CubeCoversTheCentreAndLeavesTheCorners) {
    ModelFixture m = ModelFixture::Place(QxFxCube(0.5f, kRed));
    QXS_MATRIX palette[1];
    // A full turn is 0x10000, so 0x1000 is 22.5 degrees.
    qxMakeRotateXMatrix(&palette[0], 0x1000);
    qxRotateYMatrix(&palette[0], &palette[0], 0x1000);
    qxDrawObject(m.object, palette, nullptr, kAll, 0, 0);
    EXPECT_EQ(Rgb(32, 32), 0xFF0000u);
    // No point of the cube is further than 0.87 from its centre, while a corner of the view is
    // 1.41 away, so no rotation can reach these pixels.
    for (int x : {0, kSize - 1})
        for (int y : {0, kSize - 1}) EXPECT_EQ(Rgb(x, y), 0u) << x << "," << y;
    ctx_.SavePng("draw_cube");
}

TEST_F(DrawGL, MaskSelectsSubObjectsByGroup) {
    ModelFixture m = OpaqueAndTranslucent();
    struct Case {
        uint32_t mask;
        uint32_t left, right;
    };
    const Case cases[] = {
        {0x302, 0u, 0x00FF00u},        // the translucent pass
        {0x305, 0xFF0000u, 0u},        // the opaque passes
        {kAll, 0xFF0000u, 0x00FF00u},  // the default word draws everything
        {0x007, 0u, 0u},               // no kind bit
    };
    for (const Case& c : cases) {
        // Without clearing, a cube drawn for an earlier mask would still be seen under a mask that
        // leaves it out.
        Clear();
        qxDrawObject(m.object, kLeftRight, nullptr, c.mask, 0, 0);
        EXPECT_EQ(Rgb(16, 32), c.left) << std::hex << c.mask;
        EXPECT_EQ(Rgb(48, 32), c.right) << std::hex << c.mask;
        // The count has to agree with the pixels: each expected colour other than black stands for
        // one selected sub-object.
        EXPECT_EQ(qxCountSubObject(m.object, c.mask), (c.left != 0) + (c.right != 0)) << std::hex << c.mask;
    }
}

TEST_F(DrawGL, HiddenMeshSetSetsNoState) {
    ModelFixture m = ModelFixture::Place(QxFxCube(0.5f, kRed));
    // A status other than zero hides the node, and node 0 owns the only mesh set.
    const uint32_t hidden[1] = {1};
    GlCallCounter calls;
    qxDrawObject(m.object, kLeftRight, hidden, kAll, 0, 0);
    // Only the draw's own start: shading and polygon mode.
    EXPECT_EQ(calls.Total(), 2) << calls.Called();
    // These two calls account for the whole total, so no material, matrix or array call was made.
    EXPECT_EQ(calls.Count("ShadeModel"), 1);
    EXPECT_EQ(calls.Count("PolygonMode"), 1);
}

TEST_F(DrawGL, MaterialCallbackCanSkipOrRepeatAMeshSet) {
    ModelFixture m = ModelFixture::Place(QxFxCube(0.5f, kRed));
    // The variable is static because a lambda passed as a plain function pointer cannot capture a
    // local one.
    static int s_calls;
    s_calls = 0;
    qxSetMaterialCallback([](QXS_DRAWCALLBACK_VAL*) -> QXE_BOOL {
        ++s_calls;
        // A false result skips the mesh set, so neither its arrays nor its primitives reach GL.
        return QXE_FALSE;
    });
    {
        // The inner block ends this counter before the one for the second draw starts.
        GlCallCounter calls;
        qxDrawObject(m.object, kLeftRight, nullptr, kAll, 0, 0);
        EXPECT_EQ(s_calls, 1);
        EXPECT_EQ(calls.Count("EnableClientState"), 0);
        EXPECT_EQ(calls.Count("MultiDrawElements"), 0);
    }
    EXPECT_EQ(Rgb(16, 32), 0u);

    // A callback that asks for a second pass, then applies the material as usual.
    s_calls = 0;
    qxSetMaterialCallback([](QXS_DRAWCALLBACK_VAL* v) -> QXE_BOOL {
        // The first call asks for a repeat because 1 < 2; the second clears the request because 2
        // < 2 is false, which ends the passes after two.
        v->repeat = ++s_calls < 2;
        return qxPutMaterialCore(v);
    });
    GlCallCounter calls;
    qxDrawObject(m.object, kLeftRight, nullptr, kAll, 0, 0);
    EXPECT_EQ(s_calls, 2);
    EXPECT_EQ(calls.Count("MultiDrawElements"), 2);
    EXPECT_EQ(calls.Count("LockArraysEXT"), 1);  // both passes share the locked arrays
    EXPECT_EQ(Rgb(16, 32), 0xFF0000u);
}

TEST_F(DrawGL, MeshSetsOnOneVertexListLockItsArraysOnce) {
    QxModelBuilder b = QxFxCube(0.25f, kRed);
    QxFxAddVertexColorMaterial(b, kQxMatUnlit | kQxMatNoCulling);
    // The new mesh set has material 1 but the vertex list, primitives, node and matrix of the
    // first, so the material is the only thing that changes between the two draws.
    b.AddMeshSet(1, 0, 0, 0, 0);
    ModelFixture m = ModelFixture::Place(b);
    GlCallCounter calls;
    qxDrawObject(m.object, kLeftRight, nullptr, kAll, 0, 0);
    EXPECT_EQ(calls.Count("MultiDrawElements"), 2);
    EXPECT_EQ(calls.Count("LockArraysEXT"), 1);
    // One unlock matches the one lock, so the arrays are not left locked after the draw.
    EXPECT_EQ(calls.Count("UnlockArraysEXT"), 1);
    EXPECT_EQ(calls.Count("VertexPointer"), 2);  // the default and the position, once
}

TEST_F(DrawGL, MultiObjectSkipsInstancesWithoutPalette) {
    ModelFixture m = OpaqueAndTranslucent();
    const QXS_MATRIX up[2] = {FxPlace(-0.5f, 0.5f), FxPlace(0.5f, 0.5f)};
    const QXS_MATRIX down[2] = {FxPlace(-0.5f, -0.5f), FxPlace(0.5f, -0.5f)};
    // The null entry stands in the middle, so a loop that stopped at it instead of passing over it
    // would lose the third instance and fail the checks at row 16.
    const QXS_MATRIX* palettes[3] = {up, nullptr, down};
    // Node 1 carries the green cube, so {0, 1} hides the right-hand one.
    const uint32_t shown[2] = {0, 0}, rightHidden[2] = {0, 1};
    const uint32_t* status[3] = {shown, shown, rightHidden};
    qxDrawMultiObject(m.object, palettes, status, kAll, 0, 0, 3);
    EXPECT_EQ(Rgb(16, 48), 0xFF0000u);
    EXPECT_EQ(Rgb(48, 48), 0x00FF00u);
    EXPECT_EQ(Rgb(16, 16), 0xFF0000u);
    EXPECT_EQ(Rgb(48, 16), 0u);  // node 1 hidden in the last instance
}

TEST_F(DrawGL, InitialPoseDrawsUnderOneBaseMatrixPerInstance) {
    ModelFixture m = ModelFixture::Place(QxFxCube(0.25f, kRed));
    const QXS_MATRIX base = FxPlace(0.5f, 0.5f);
    qxDrawObjectInitialPose(m.object, &base, nullptr, kAll, 0, 0);
    EXPECT_EQ(Rgb(48, 48), 0xFF0000u);
    // The moved cube spans 0.25 to 0.75 on both axes, about pixels 40 to 56, so the centre stays
    // black unless the base matrix is ignored.
    EXPECT_EQ(Rgb(32, 32), 0u);
    Clear();
    const QXS_MATRIX bases[2] = {FxPlace(-0.5f, -0.5f), FxPlace(0.5f, -0.5f)};
    // The counter starts after the single draw above, so the one lock it reports belongs to the
    // two instances together.
    GlCallCounter calls;
    qxDrawMultiObjectInitialPoseBaseMatrixList(m.object, bases, nullptr, kAll, 0, 0, 2);
    EXPECT_EQ(Rgb(16, 16), 0xFF0000u);
    EXPECT_EQ(Rgb(48, 16), 0xFF0000u);
    EXPECT_EQ(calls.Count("LockArraysEXT"), 1);
}

TEST_F(DrawGL, BufferObjectsDrawWhatClientArraysDraw) {
    ModelFixture m = OpaqueAndTranslucent();
    qxDrawObject(m.object, kLeftRight, nullptr, kAll, 0, 0);
    // The reference image has to be taken now, because the direct binding further down changes
    // m.object itself.
    const std::vector<uint8_t> client = Image();
    Clear();
    const int size = qxCalcBindBufferObjectSizeGL(m.object, 0);
    QvifImage block = QxArenaBlock(size);
    ASSERT_EQ(qxBindBufferObjectGL(block.base(), m.object, 0), size);
    QXS_OBJECT* bound = block.Get<QXS_OBJECT>(0);
    EXPECT_TRUE(bound->flags & kQxObjectBufferObjects);
    // The same palette is used for all three draws, so any difference comes from where the
    // vertices and indices are read.
    qxDrawObject(bound, kLeftRight, nullptr, kAll, 0, 0);
    EXPECT_EQ(DifferingPixels(Image(), client, 0), 0);
    Clear();
    qxBindBufferObjectDirectGL(m.object, 0);
    qxDrawObject(m.object, kLeftRight, nullptr, kAll, 0, 0);
    EXPECT_EQ(DifferingPixels(Image(), client, 0), 0);
    // Starting at -1 keeps a query that wrote nothing from passing for binding 0.
    GLint array = -1, element = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &array);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &element);
    // With a buffer still bound, GL would read a later client array pointer as an offset into that
    // buffer.
    EXPECT_EQ(array, 0);
    EXPECT_EQ(element, 0);
    // The copy and the directly bound object each own buffer objects, so each needs its own
    // deletion.
    qxDeleteBufferObjectGL(bound);
    qxDeleteBufferObjectGL(m.object);
}

TEST_F(DrawGL, CommonFormatDrawsInImmediateMode) {
    QxModelBuilder b;
    QxFxAddVertexColorMaterial(b, kQxMatUnlit | kQxMatNoCulling);
    std::vector<QxFxVertex> quad = FxQuad();
    // Halving the quad leaves a black border to test, and zeroing red and blue turns it green.
    for (QxFxVertex& v : quad) {
        v.position[0] *= 0.5f;
        v.position[1] *= 0.5f;
        v.color[0] = v.color[2] = 0.0f;
    }
    const int list = b.AddCommonVertexList(quad);
    // Each corner takes two indices, so these twelve numbers are six corners, or two triangles.
    const int triangles = b.AddCommonTriangles({0, 0, 1, 1, 2, 2, 0, 0, 2, 2, 3, 3}, 2);
    b.AddMeshSet(0, list, triangles);
    ModelFixture m = ModelFixture::Place(b);
    const QXS_MATRIX palette[1] = {FxPlace(0, 0)};
    qxDrawObject(m.object, palette, nullptr, kAll, 0, 0);
    EXPECT_EQ(Rgb(32, 32), 0x00FF00u);
    // Pixel 4 lies near -0.86, outside the halved quad.
    EXPECT_EQ(Rgb(4, 4), 0u);
}

TEST_F(DrawGL, NormalLinesReplaceTheMesh) {
    ModelFixture m = ModelFixture::Place(QxFxSkinnedBar());
    QXS_MATRIX palette[2];
    QxFxBarPalette(palette, 0);
    qxSetNormalLength(0.5f);
    GlCallCounter calls;
    // No tangent elements and no constant frame: only normal lines are drawn.
    qxDrawObject(m.object, palette, nullptr, kAll, kQxDrawNormals | kQxDrawTangents, 0);
    EXPECT_EQ(calls.Count("MultiDrawElements"), 0);
    EXPECT_EQ(calls.Count("Begin"), 1);
    // The bar has 18 vertices and each normal line has two ends, giving 36 calls, all within the
    // single Begin.
    EXPECT_EQ(calls.Count("Vertex3fv"), 2 * 18);
    // The length is a library setting, so it is put back for later tests. The checks above are
    // EXPECTs, which do not return early and skip this.
    qxSetNormalLength(1.0f);
}

TEST(QxInvertTranspose, ScaledRotationAndSingularMatrix) {
    QXS_MATRIX m;
    qxMakeRotateZMatrix(&m, 0x2000);
    // The rotation leaves the determinant at 1, so it is the product of the scales: 2 * 4 * 0.5 =
    // 4.
    qxScaleMatrix(&m, &m, 2.0f, 4.0f, 0.5f);
    QXS_MATRIX n, c;
    qxInvertTransposeMatrix33(&n, &m);
    qxInvertTransposeMatrix33NotNormalized(&c, &m);
    // N^T M = I in the upper 3x3; the cofactors are N times the determinant (4).
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col) {
            float s = 0;
            // Storage is by columns, so this is column r of N times column col of M, one element
            // of the product.
            for (int k = 0; k < 3; ++k) s += n.m[r * 4 + k] * m.m[col * 4 + k];
            EXPECT_NEAR(s, r == col ? 1.0f : 0.0f, 1e-5f) << r << col;
            EXPECT_NEAR(c.m[col * 4 + r], 4.0f * n.m[col * 4 + r], 1e-3f);
        }
    // A zero scale on y makes the determinant zero, and the inverse does not exist.
    qxMakeScaleMatrix(&m, 1.0f, 0.0f, 1.0f);
    qxInvertTransposeMatrix33(&n, &m);
    // The list leaves out 3, 7 and 11, which are outside the upper 3x3; the other nine must be
    // plain zeros, not infinities or NaNs from a division.
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) EXPECT_EQ(n.m[i], 0.0f) << i;
}
