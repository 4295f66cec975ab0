// View-volume tests of spheres and boxes, the node status updates of the palette walks, and
// whole-object tests.
#include "tests/support/gl_test_context.h"

#include <cstring>
#include <vector>

#include "qxlib/Node/qxnode.h"
#include "qxlib/System/qxclip.h"
#include "qxlib/System/qxsystem.h"
#include "tests/qxlib/Node/node_fixture.h"

namespace {

// A 640 x 480 screen under a 90-degree perspective, clip distances 1 to 100.
class QxClip : public ::testing::Test {
protected:
    // The order matters. The configuration needs a GL context for its first query of the limits,
    // and it resets the clip records, so the clip distances must be set after it.
    void SetUp() override {
        ZV_GL_CONTEXT_OR_SKIP(ctx_, 16, 16);
        const int32_t size[2] = {640, 480};
        qxConfigureSystemGL(size);
        qxSetClipZ(1.0f, 100.0f);
        Perspective();
    }
    // The angle is the vertical one: at depth 50 the view is 50 high and 50 * 4/3 = 66.7 wide to
    // either side of the axis. The side cases below depend on these widths.
    void Perspective() {
        QXS_MATRIX p;
        qxMakePerspectiveMatrix(&p, 0x4000, 640.0f / 480.0f, 1.0f, 100.0f);
        qxSetProjection(&p, kQxProjectionPerspective);
    }
    void Ortho() {
        QXS_MATRIX p;
        qxMakeOrthoMatrix(&p, -320.0f, 320.0f, -240.0f, 240.0f, 1.0f, 100.0f);
        qxSetProjection(&p, kQxProjectionOrtho);
    }
    GlTestContext ctx_;
};

struct SphereCase {
    float x, y, z, radius;
    int code;
};

TEST_F(QxClip, SpheresAgainstThePerspectiveVolume) {
    // The codes tell how the sphere lies in depth: at z -50 a radius of 60 spans -110 to 10 and
    // crosses both the near plane at 1 and the far plane at 100. A sphere that crosses just a side
    // plane gives 0, neither inside nor outside: x 66 with radius 2 straddles the plane near 66.7.
    const SphereCase cases[] = {
        {0, 0, -50, 1, kQxClipInside},
        {0, 0, 5, 1, kQxClipOutside},  // behind the eye
        {0, 0, -50, 60, kQxClipNear | kQxClipFar},
        {0, 0, -0.5f, 1, kQxClipNear},
        {0, 0, -99.5f, 1, kQxClipFar},
        {0, 0, -102, 1, kQxClipOutside},
        {1000, 0, -50, 1, kQxClipOutside},
        {-1000, 0, -50, 1, kQxClipOutside},
        {0, 1000, -50, 1, kQxClipOutside},
        {0, -1000, -50, 1, kQxClipOutside},
        {66, 0, -50, 2, 0},  // on the right plane: only a side crossed
    };
    for (const SphereCase& c : cases) {
        const float center[3] = {c.x, c.y, c.z};
        EXPECT_EQ(qxCalcClipCore(center, c.radius, &qxgUnitMatrix), c.code)
            << c.x << ", " << c.y << ", " << c.z << " r " << c.radius;
    }
}

TEST_F(QxClip, RadiusZeroIsNotTestedAndMatricesScaleTheRadius) {
    const float behind[3] = {0, 0, 5};
    // The point is behind the eye, yet radius 0 gives 0 and not outside, so an object without a
    // radius is never clipped away by these two calls.
    EXPECT_EQ(qxCalcClip(behind, 0.0f, &qxgUnitMatrix), 0);
    EXPECT_EQ(qxCalcClipUniformScale(behind, 0.0f, &qxgUnitMatrix, 5.0f), 0);
    QXS_MATRIX m;
    qxMakeTranslateMatrix(&m, 0, 0, -50);
    // The scale is applied before the translation, so the centre stays at z -50 and just the
    // radius grows to 60. The other way round the centre would move to -3000.
    qxScaleMatrix(&m, &m, 60, 60, 60);
    const float origin[3] = {0, 0, 0};
    EXPECT_EQ(qxCalcClip(origin, 1.0f, &m), kQxClipNear | kQxClipFar);
    // This variant takes the scale from its caller and doesn't derive it from the matrix. With 1.0
    // the radius stays 1 and the same sphere counts as inside.
    EXPECT_EQ(qxCalcClipUniformScale(origin, 1.0f, &m, 1.0f), kQxClipInside);

    struct ScaleCase { QXS_MATRIX m; float scale; };
    QXS_MATRIX s3, rs2, shear = qxgUnitMatrix;
    qxMakeScaleMatrix(&s3, 3, 3, 3);
    qxMakeRotateXYZMatrix(&rs2, 0x1000, 0x2000, 0x3000);
    qxScaleMatrix(&rs2, &rs2, 2, 2, 2);
    // The estimate may be too large: this shear stretches by at most about 1.618, yet 2 is
    // expected. A radius that is too large costs some culling, while one that is too small would
    // drop visible objects.
    shear.m[4] = 1.0f;  // column 1 = (1, 1, 0): |c1|^2 = 2, c0.c1 = 1
    for (const ScaleCase& c : {ScaleCase{s3, 3.0f}, ScaleCase{rs2, 2.0f}, ScaleCase{shear, 2.0f}})
        EXPECT_NEAR(qxEstimateMatrixScaling(&c.m), c.scale, 1e-4f);  // polynomial sines
}

TEST_F(QxClip, BoxesUseTheirExtentAlongEachTest) {
    QXS_MATRIX m;
    qxMakeTranslateMatrix(&m, 0, 0, -50);
    const float origin[3] = {0, 0, 0};
    EXPECT_EQ(qxCalcClipBox(origin, 1, 1, 1, &m), kQxClipInside);
    // The sizes are half extents: 60 along z reaches from -110 to 10 and crosses both planes. As a
    // full length it would span -80 to -20 and lie inside.
    EXPECT_EQ(qxCalcClipBox(origin, 1, 1, 60, &m), kQxClipNear | kQxClipFar);
    EXPECT_EQ(qxCalcClipBox(origin, 1000, 1, 1, &m), 0);  // wider than the view, still inside in depth
    qxMakeTranslateMatrix(&m, 0, 0, 10);
    EXPECT_EQ(qxCalcClipBox(origin, 1, 1, 1, &m), kQxClipOutside);
    // A long box turned to lie along z crosses both planes.
    qxMakeRotateYMatrix(&m, 0x4000);
    // The rotation matrix has no translation, so the depth is written straight into its last
    // column.
    m.m[14] = -50;
    EXPECT_EQ(qxCalcClipBox(origin, 60, 1, 1, &m), kQxClipNear | kQxClipFar);
}

TEST_F(QxClip, SpheresAgainstTheOrthographicVolume) {
    Ortho();
    // The volume is 320 to either side at any depth, so x 330 with radius 20 spans 310 to 350 and
    // crosses the plane, while 400 with radius 1 is past it.
    const SphereCase cases[] = {
        {0, 0, -50, 1, kQxClipInside}, {330, 0, -50, 20, 0},         {400, 0, -50, 1, kQxClipOutside},
        {-400, 0, -50, 1, kQxClipOutside}, {0, 300, -50, 1, kQxClipOutside}, {0, -300, -50, 1, kQxClipOutside},
        {0, 0, 5, 1, kQxClipOutside},
    };
    for (const SphereCase& c : cases) {
        const float center[3] = {c.x, c.y, c.z};
        EXPECT_EQ(qxCalcClipCore(center, c.radius, &qxgUnitMatrix), c.code) << c.x << ", " << c.y << ", " << c.z;
    }
    Perspective();
}

TEST_F(QxClip, ClipRectangleMovesTheSidePlanes) {
    const float center[3] = {40, 0, -50};
    EXPECT_EQ(qxCalcClipCore(center, 1, &qxgUnitMatrix), kQxClipInside);
    const float left[4] = {0, 0, 320, 479};  // left half of the screen only
    qxSetClipScreenCoordinates(left);
    // Screen x 320 minus the centre at 320 gives 0, so the right plane now runs through the view
    // axis and the sphere at x 40 falls outside.
    EXPECT_EQ(qxgClip3d.right, 0.0f);
    EXPECT_EQ(qxCalcClipCore(center, 1, &qxgUnitMatrix), kQxClipOutside);
    const float full[4] = {0, 0, 639, 479};
    // The rectangle is kept in global clip records, so the full screen is put back.
    qxSetClipScreenCoordinates(full);
}

// The three-node chain hanging from base translation z.
std::vector<uint32_t> StatusesAt(NodeFixture& f, float z, uint32_t flags, std::vector<uint32_t> start = {0, 0, 0}) {
    QXS_MATRIX base;
    qxMakeTranslateMatrix(&base, 0, 0, z);
    FxStack s;
    QXS_MATRIX palette[3];
    // The status words are both input and output. The vector is passed by value, so a caller's
    // earlier result can be fed in without being changed. The palette itself isn't looked at.
    qxCalcMatrixPalette(palette, start.data(), f.object, &base, &s.stack, flags);
    return start;
}

TEST_F(QxClip, PaletteWalksMarkClippedNodes) {
    NodeFixture f = BuildNodeFixture(FxSkinnedChain());
    // The 0x1 passed in turns clipping on. In the status words, 2 means inside, while an outside
    // node gets 0x10 for the failed test and 0x1 to keep it from being drawn: 0x11.
    EXPECT_EQ(StatusesAt(f, -50, 0x1), (std::vector<uint32_t>{2, 2, 2}));
    EXPECT_EQ(StatusesAt(f, 50, 0x1), (std::vector<uint32_t>{0x11, 0x11, 0x11}));
    EXPECT_EQ(StatusesAt(f, 50, 0), (std::vector<uint32_t>{0, 0, 0}));  // no clipping
    // Kept drawn: 0x400 instead of 0x1, and not tested again.
    std::vector<uint32_t> kept = StatusesAt(f, 50, kQxStatusFlagKeepDrawn);
    EXPECT_EQ(kept, (std::vector<uint32_t>{0x410, 0x410, 0x410}));
    // The result of the previous call goes back in with the chain in view again. The 0x400 in it
    // suppresses the test, so even the stale 0x10 remains.
    EXPECT_EQ(StatusesAt(f, -50, kQxStatusFlagKeepDrawn, kept), kept);
}

TEST_F(QxClip, HiddenNodesAndInheritedStatus) {
    std::vector<QXS_NODE> nodes = FxSkinnedChain();
    nodes[1].flags |= kQxNodeHiddenTree;
    NodeFixture hidden = BuildNodeFixture(nodes);
    // Hiding a tree marks the node and its child with 1 and skips their test. Hiding a single
    // node, as below, still tests it when clipping is on, which gives 2 + 1 = 3.
    EXPECT_EQ(StatusesAt(hidden, -50, 0x1), (std::vector<uint32_t>{2, 1, 1}));
    nodes = FxSkinnedChain();
    nodes[2].flags |= kQxNodeHidden;
    NodeFixture leaf = BuildNodeFixture(nodes);
    EXPECT_EQ(StatusesAt(leaf, -50, 0x1), (std::vector<uint32_t>{2, 2, 3}));
    EXPECT_EQ(StatusesAt(leaf, -50, 0), (std::vector<uint32_t>{0, 0, 1}));

    // The middle node far off to the side, its child back in view: with 0x8 the child takes
    // the middle node's status instead of its own test.
    nodes = FxSkinnedChain();
    // The offsets cancel: 1000 to the side, then -1000 in the child, which ends up on the axis
    // again.
    nodes[1] = FxNode(0, {1000.0f, 0.0f, 0.0f}, 0, 0, 0, {1, 1, 1}, 0, 1);
    nodes[2].translation.x = -1000.0f;
    NodeFixture apart = BuildNodeFixture(nodes, {3, false, {}});
    EXPECT_EQ(StatusesAt(apart, -50, 0x1), (std::vector<uint32_t>{2, 0x11, 2}));
    EXPECT_EQ(StatusesAt(apart, -50, kQxStatusFlagAllNodes), (std::vector<uint32_t>{2, 0x11, 0x11}));
}

TEST_F(QxClip, StatusListsFromTheBindPoseMatchTheWalk) {
    NodeFixture f = BuildNodeFixture(FxSkinnedChain());
    QXS_MATRIX base;
    // Covers a chain in view, one behind the eye and one whose base is nearer than the near
    // distance of 1.
    for (float z : {-50.0f, 50.0f, -0.2f}) {
        qxMakeTranslateMatrix(&base, 0, 0, z);
        uint32_t initial[3] = {}, fromList[3] = {}, fromPalette[3] = {};
        qxCalcNodeStatusListInitialPose(initial, f.object, &base, 0x1);
        QXS_MATRIX list[3], palette[3];
        // The list has to come first: the second status list and the palette are computed from it,
        // and the third status list from that palette. All three must agree with the walk node by
        // node.
        qxCalcMatrixList(list, f.object, &base);
        qxCalcNodeStatusListMatrixList(fromList, f.object, list, nullptr, 0x1);
        qxCalcMatrixPaletteMatrixList(palette, f.object, list, nullptr);
        qxCalcNodeStatusListMatrixPalette(fromPalette, palette, f.object, 0x1);
        const std::vector<uint32_t> walked = StatusesAt(f, z, 0x1);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(initial[i], walked[i]) << "z " << z << " node " << i;
            EXPECT_EQ(fromList[i], walked[i]) << "z " << z << " node " << i;
            EXPECT_EQ(fromPalette[i], walked[i]) << "z " << z << " node " << i;
        }
    }
    uint32_t words[4] = {9, 9, 9, 9};
    qxSetUpNodeStatusList(words, 3, 0x400);
    EXPECT_EQ(words[2], 0x400u);
    // The fourth word lies past the count of 3 and must keep its old value.
    EXPECT_EQ(words[3], 9u);
}

TEST_F(QxClip, WholeObjectInTheRestPose) {
    NodeFixture f = BuildNodeFixture(FxSkinnedChain());
    f.object->radius = 1.0f;
    QXS_MATRIX base;
    // The results have their own scale, unlike the sphere codes: 2 is inside, 1 outside and 0 a
    // crossing, here a radius of 60 around z -50.
    struct Case { float z, radius; int result; };
    for (const Case& c : {Case{-50, 1, 2}, Case{50, 1, 1}, Case{-50, 60, 0}}) {
        f.object->radius = c.radius;
        qxMakeTranslateMatrix(&base, 0, 0, c.z);
        EXPECT_EQ(qxCheckObjectClip(f.object, &base), c.result) << c.z << " r " << c.radius;
    }
}

}  // namespace
