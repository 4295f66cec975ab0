// Bound drawing: the wire sphere, colour indices, what each drawing flag draws over a small
// node tree in the rest, motion and TRS poses, with the line draws recorded and one picture
// read back.
#include "tests/support/gl_test_context.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "qxlib/DrawObj/qxcircumsphere.h"
#include "qxlib/DrawPrim/qxprim.h"
#include "qxlib/Node/qxmotion.h"
#include "qxlib/System/qxclip.h"
#include "qxlib/System/qxsystem.h"
#include "qxlib/qxglproc.h"
#include "tests/qxlib/Shader/shader_fixture.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace {

// Every line batch drawn: vertex count and the colour it was drawn in.
struct LineDraw {
    // Vertices, not segments: each line takes two, so a whole sphere of 60 segments counts 120 and
    // a box of twelve edges 24.
    int count;
    float color[4];
};
std::vector<LineDraw> gDraws;
// The colour last set through Color4fv. It is copied into a draw's record at the moment of
// drawing, so later colour changes do not alter earlier entries.
float gColor[4];
decltype(qxgGL.DrawArrays) gRealDrawArrays;
decltype(qxgGL.Color4fv) gRealColor4fv;

// Stands in for the GL entry point and passes the call on, so the picture still gets its colour.
// Colours set through another entry point would go unnoticed.
void RecordColor(const GLfloat* c) {
    std::memcpy(gColor, c, sizeof gColor);
    gRealColor4fv(c);
}
// Only line batches are recorded; other modes are passed straight on.
void RecordDraw(GLenum mode, GLint first, GLsizei count) {
    if (mode == GL_LINES) gDraws.push_back({count, {gColor[0], gColor[1], gColor[2], gColor[3]}});
    gRealDrawArrays(mode, first, count);
}

bool SameColor(const LineDraw& d, const float* c) { return std::memcmp(d.color, c, sizeof d.color) == 0; }

TEST(QxCircumsphere, TheWireSphereIsThreeCirclesOfTwentySegments) {
    qxInitCircumsphere();
    // The points are stored in pairs, segment i from 2i to 2i + 1. Twenty segments of 18 degrees
    // make a circle of 40 points, so the circles start at 0, 40 and 80, and p[39] ends segment 19
    // at 360 degrees.
    const float(*p)[3] = qxgCircumPoint;
    EXPECT_FLOAT_EQ(p[0][0], 1.0f);
    EXPECT_EQ(p[0][1], 0.0f);
    EXPECT_NEAR(p[1][0], std::cos(18.0 * M_PI / 180), 1e-4);  // segment 0 ends at 18 degrees
    EXPECT_NEAR(p[1][1], std::sin(18.0 * M_PI / 180), 1e-4);
    EXPECT_EQ(p[2][0], p[1][0]);                              // segment 1 starts there
    EXPECT_NEAR(p[39][0], 1.0f, 1e-4);                        // the circle closes
    EXPECT_NEAR(p[39][1], 0.0f, 1e-3);
    EXPECT_EQ(p[40][0], 0.0f);  // circle 2: the y-z plane
    EXPECT_FLOAT_EQ(p[40][2], 1.0f);
    EXPECT_NEAR(p[80][0], -1.0f, 1e-4);  // circle 3: x-z with x and z negated
    EXPECT_NEAR(p[80][1], 0.0f, 1e-3);
    EXPECT_NEAR(p[81][2], -std::sin(18.0 * M_PI / 180), 1e-4);
    // With each point at distance one from the origin, scaling by a radius gives a sphere of that
    // radius.
    for (const auto& q : qxgCircumPoint)
        EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2], 1.0f, 1e-4);
}

TEST(QxCircumsphere, ColourIndexOfAClipCode) {
    // The index depends on the combination and not on one bit: 2 and 34 both give 3, but 32 alone
    // gives 4; 1 gives 1 and 2 gives 3, but together, as 3, they give 6.
    const std::pair<int, int> kCodes[] = {{0, 0}, {1, 1}, {2, 3}, {34, 3}, {4, 5}, {17, 2}, {32, 4}, {8, 6}, {3, 6}};
    for (const auto& c : kCodes) EXPECT_EQ(qxEstCircumColNum(c.first), c.second) << c.first;
}

TEST(QxCircumsphere, ColoursBySlotAndKind) {
    // The colour table is global, so the slot is saved here and put back at the end; other tests
    // compare drawn colours with these tables.
    const float saved[4] = {qxgNodeCircumCol[2][0], qxgNodeCircumCol[2][1], qxgNodeCircumCol[2][2],
                            qxgNodeCircumCol[2][3]};
    EXPECT_EQ(qxgNodeCircumCol[2][0], 1.0f);  // yellow
    EXPECT_EQ(qxgNodeCircumCol[2][2], 0.0f);
    const float c[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    qxSetClipBoundColor(kQxBoundColorNode, 2, c);
    EXPECT_EQ(qxgNodeCircumCol[2][3], 0.4f);
    // Slots run from 0 to 7. The indices 8 and -1 lie just outside on either side and must be
    // ignored, or they would write past the table.
    qxSetCircumsphereColor(kQxBoundColorNode, 8, c);  // no ninth slot
    qxSetCircumsphereColor(kQxBoundColorMeshSet, -1, c);
    EXPECT_EQ(qxsMsstCircumCol[7][3], 0.0f);
    qxSetClipBoundColor(kQxBoundColorNode, 2, saved);
}

// Nodes: 0 the root at the view centre, 1 far to the side (outside), 2 hiding its subtree with
// its child 3, 4 with a clip box.
class QxBoundGL : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_GL_CONTEXT_OR_SKIP(ctx_, 64, 64);
        const int32_t size[2] = {64, 64};
        // The system setup and the projection have to come before the drawing: whether a sphere
        // counts as outside depends on the frustum, here 45 degrees from 1 to 1000.
        qxConfigureSystemGL(size);
        QXS_MATRIX p;
        qxMakePerspectiveMatrix(&p, 0x2000, 1.0f, 1.0f, 1000.0f);
        qxSetProjection(&p, kQxProjectionPerspective);
        // The first argument is the parent, -1 for the root. Node 3 hangs below node 2 and so ends
        // up three units above the root, hidden only through its parent.
        std::vector<QXS_NODE> nodes = {QxNode(-1), QxNode(0, {1000, 0, 0}), QxNode(0, {0, 2, 0}, {0, 0, 0}, {1, 1, 1}, kQxNodeHiddenTree),
                                       QxNode(2, {0, 1, 0}), QxNode(0, {0, -2, 0}, {0, 0, 0}, {1, 1, 1}, kQxNodeClipBox)};
        for (QXS_NODE& n : nodes) n.boundRadius = 1.0f;
        nodes[4].box[0] = nodes[4].box[1] = nodes[4].box[2] = 0.5f;
        QvifWriter w;
        const uint32_t at = QxWriteNodeObject(w, nodes);
        // The track belongs to node 1 and brings it from x = 1000 at frame 0 to the centre at
        // frame 10, from outside the view to inside.
        motionAt_ = QxWriteMotion(
            w, kQxMotionNode | kQxPlayClamp, 0.0f, 10.0f,
            {QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, 1, {{0, {1000, 0, 0}}, {10, {0, 0, 0}}})});
        image_ = w.Place();
        object_ = image_.Get<QXS_OBJECT>(at);
        object_->center = {0, 0, 0};
        object_->radius = 3.0f;
        qxSetUpMatrixStack(&stack_, stackArray_, 16);
        // The eye is 20 units back, where the view reaches about 20 * tan(22.5 degrees) = 8.3
        // units to each side. Nodes at 2 or 3 units are inside, those at 500 or 1000 outside.
        qxMakeTranslateMatrix(&view_, 0.0f, 0.0f, -20.0f);
        gDraws.clear();
        // The real functions must be read before the recorders take their place; in the other
        // order the recorders would call themselves without end.
        gRealDrawArrays = qxgGL.DrawArrays;
        gRealColor4fv = qxgGL.Color4fv;
        qxgGL.DrawArrays = RecordDraw;
        qxgGL.Color4fv = RecordColor;
    }
    void TearDown() override {
        // TearDown also runs when SetUp ended early, for example without a context. The saved
        // pointers may then still be null, and writing them back would clear the entries.
        if (gRealDrawArrays) qxgGL.DrawArrays = gRealDrawArrays;
        if (gRealColor4fv) qxgGL.Color4fv = gRealColor4fv;
    }
    const QXS_MOTION* Motion() const { return image_.Get<QXS_MOTION>(motionAt_); }
    const float* NodeColor(int i) const { return qxgNodeCircumCol[i]; }

    GlTestContext ctx_;
    QvifImage image_;
    QXS_OBJECT* object_ = nullptr;
    uint32_t motionAt_ = 0;
    QXS_MATRIX stackArray_[16];
    QXS_MATRIXSTACK stack_;
    QXS_MATRIX view_;
};

TEST_F(QxBoundGL, NoFlagsDrawNothingAndTheObjectFlagAloneOneSphere) {
    qxDrawCircumsphere(object_, &view_, &stack_, 0);
    EXPECT_TRUE(gDraws.empty());
    qxDrawCircumsphere(object_, &view_, &stack_, kQxBoundObject);
    ASSERT_EQ(gDraws.size(), 1u);
    EXPECT_EQ(gDraws[0].count, 120);  // 60 segments
    EXPECT_TRUE(SameColor(gDraws[0], qxgObjCircumCol));
}

TEST_F(QxBoundGL, NodesOutsideOrHiddenAreDrawnOnlyWhenAsked) {
    // Of five nodes, node 1 is outside and nodes 2 and 3 are hidden, which leaves two draws.
    qxDrawClipBound(object_, &view_, &stack_, kQxBoundNodes);
    ASSERT_EQ(gDraws.size(), 2u);  // node 0 and node 4's box
    EXPECT_EQ(gDraws[0].count, 120);
    EXPECT_TRUE(SameColor(gDraws[0], NodeColor(3)));  // inside: white
    EXPECT_EQ(gDraws[1].count, 24);                   // twelve edges

    gDraws.clear();
    qxDrawClipBound(object_, &view_, &stack_, kQxBoundNodes | kQxBoundOutsideToo);
    // The draws come in node order, so index 1 to 3 are the nodes left out before and the colour
    // tells the reason for each.
    ASSERT_EQ(gDraws.size(), 5u);
    EXPECT_TRUE(SameColor(gDraws[1], NodeColor(2)));  // node 1 outside: yellow
    EXPECT_TRUE(SameColor(gDraws[2], NodeColor(1)));  // node 2 hidden: magenta
    EXPECT_TRUE(SameColor(gDraws[3], NodeColor(1)));  // and its child with it
}

TEST_F(QxBoundGL, BoxesAsSpheresAndTheObjectSphereInTheWalk) {
    // The object's sphere comes first, then nodes 0 and 4. Node 4 has a clip box, but with this
    // flag it is drawn as a sphere, so each count is 120.
    qxDrawCircumsphere(object_, &view_, &stack_, kQxBoundObject | kQxBoundNodes | kQxBoundSpheresOnly);
    ASSERT_EQ(gDraws.size(), 3u);
    EXPECT_TRUE(SameColor(gDraws[0], qxgObjCircumCol));
    for (const LineDraw& d : gDraws) EXPECT_EQ(d.count, 120);
}

TEST_F(QxBoundGL, MotionAndTRSPoses) {
    // Halfway through the motion node 1 has come to x = 500: still outside; at the end, inside.
    qxDrawCircumsphereMotion(object_, Motion(), 5.0f, &view_, &stack_, kQxBoundNodes);
    EXPECT_EQ(gDraws.size(), 2u);
    gDraws.clear();
    qxDrawClipBoundMotion(object_, Motion(), 10.0f, &view_, &stack_, kQxBoundNodes);
    EXPECT_EQ(gDraws.size(), 3u);
    gDraws.clear();
    // The flags are changed in a copy, leaving the fixture's motion as it is. Without the node
    // kind nothing is drawn, not even the rest pose, although the same frame gave three draws
    // before.
    QXS_MOTION other = *Motion();
    other.flags = kQxMotionCamera | kQxPlayClamp;
    qxDrawCircumsphereMotion(object_, &other, 10.0f, &view_, &stack_, kQxBoundNodes);
    EXPECT_TRUE(gDraws.empty());

    std::vector<QXS_TRS> trs(static_cast<size_t>(object_->nodeCount));
    // The list starts as the rest pose and gives the same two draws as the object itself.
    qxCalcTRSList(trs.data(), object_);
    qxDrawCircumsphereTRSList(object_, trs.data(), &view_, &stack_, kQxBoundNodes);
    EXPECT_EQ(gDraws.size(), 2u);
    gDraws.clear();
    // Moving node 1 to x = 3 in the list brings it into view. The pose comes from the list alone;
    // the object still has the node at 1000.
    trs[1].translation = {3, 0, 0, 0};
    qxDrawClipBoundTRSList(object_, trs.data(), &view_, &stack_, kQxBoundNodes);
    EXPECT_EQ(gDraws.size(), 3u);
}

TEST_F(QxBoundGL, MeshSetSpheres) {
    QxModelBuilder b;
    const int material = b.AddGlMaterial(0, QxModelBuilder::DefaultColor(), QxModelBuilder::DefaultLogic(), {});
    const int list = b.AddVertexList({{{0, 0, 0}, {1, 1, 1, 1}, {0, 0}}, {{1, 0, 0}, {1, 1, 1, 1}, {0, 0}},
                                      {{0, 1, 0}, {1, 1, 1, 1}, {0, 0}}});
    const int tris = b.AddTriangles({0, 1, 2});
    b.AddMeshSet(material, list, tris, 0, 0);
    b.AddMeshSet(material, list, tris, 0, 0);
    ModelFixture m = ModelFixture::Place(b);
    // The spheres are written into the placed object, since the draw reads them from there. The
    // two mesh sets share list and triangles and differ only in their spheres.
    QXS_MESHSET* sets = m.object->subObjects[0].meshSets.get();
    sets[0].center = {0, 0, 0};
    sets[0].radius = 1.0f;
    sets[1].center = {1000, 0, 0};  // outside
    sets[1].radius = 1.0f;
    qxDrawCircumsphere(m.object, &view_, &stack_, kQxBoundMeshSets);
    ASSERT_EQ(gDraws.size(), 1u);
    // Mesh sets have a colour table of their own, with the same meaning of the slots as used here:
    // 3 inside, 2 outside.
    EXPECT_TRUE(SameColor(gDraws[0], qxsMsstCircumCol[3]));
    gDraws.clear();
    qxDrawCircumsphere(m.object, &view_, &stack_, kQxBoundMeshSets | kQxBoundOutsideToo);
    ASSERT_EQ(gDraws.size(), 2u);
    EXPECT_TRUE(SameColor(gDraws[1], qxsMsstCircumCol[2]));
}

TEST_F(QxBoundGL, TheSphereIsDrawnAtItsProjectedRadius) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const float opaque[4] = {0, 1, 0, 1};
    const float center[3] = {0, 0, 0};
    qxDrawCircumsphereCore(center, 4.0f, &view_, opaque, 0);
    glFinish();
    // The projection's first element is 1 / tan(22.5 degrees), about 2.414 at aspect 1. Times 4 /
    // 20 and the half width of 32 pixels this gives a radius of about 15.5, so the lit columns
    // should span about 31.
    ctx_.SavePng("qxbound_sphere");
    // The x-y circle seen face on: radius P0 * 4 / 20 of the half width.
    const float r = qxgProjectionMatrix.m[0] * 4.0f / 20.0f * 32.0f;
    // The limits start crossed over: if nothing is drawn, the span is -65 and the check fails.
    int lit = 0, minX = 64, maxX = -1;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (ctx_.Pixel(x, y) == 0x00FF00FF) {
                ++lit;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    EXPECT_GT(lit, 40);
    EXPECT_NEAR(maxX - minX, 2.0f * r, 2.0f);
    EXPECT_EQ(ctx_.Pixel(32, 32), 0x000000FFu);
}

TEST(QxBound, ConfiguringTheSystemBuildsTheSphere) {
    GlTestContext ctx;
    ZV_GL_CONTEXT_OR_SKIP(ctx, 8, 8);
    // Each case runs in a process of its own: nothing else has built the sphere.
    const int32_t size[2] = {8, 8};
    // The sphere builder is not called here, so the points can only come from the system setup.
    // One value from the first circle and one from the second show that the table was filled.
    qxConfigureSystemGL(size);
    EXPECT_FLOAT_EQ(qxgCircumPoint[0][0], 1.0f);
    EXPECT_FLOAT_EQ(qxgCircumPoint[40][2], 1.0f);
}

}  // namespace
