// Primitive shapes: what each records into the current environment (piece counts, vertices per
// primitive, the points themselves) and the line colour and matrix it leaves behind.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/kf_vorn/kf_matrix.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_env.h"
#include "renderer/qb_shape.h"
#include "tests/renderer/render_fixture.h"

namespace {

QbSystemConfigure ShapeConfigure() {
    QbSystemConfigure c = SmallConfigure();
    c.entryWorkSize = 64 * 1024;
    c.vertexPoolSize = 64 * 1024;
    return c;
}

class Shapes : public ::testing::Test {
protected:
    Shapes() : rs_(ShapeConfigure()), env_(32, 32) { _qb_env_current = &env_; }
    ~Shapes() override { _qb_env_current = nullptr; }
    const QbPrimitiveEntry* Piece(int i) const {
        return static_cast<const QbPrimitiveEntry*>(env_.GetEntry(i)->work->data);
    }
    // Point k of a line piece (12 bytes a point) or a polygon piece (16 bytes a vertex).
    static const float* Point(const QbPrimitiveEntry* p, int k) {
        const int stride = p->type < 10 ? 16 : 12;
        return reinterpret_cast<const float*>(static_cast<const uint8_t*>(p->vertices) + k * stride);
    }
    RenderSystem rs_;
    QbEnv env_;
};

TEST_F(Shapes, CirclesNeedThreeDivisionsAndTheirRadii) {
    const KfVectorQXGL radii = {2, 1, 0, 0}, flat = {2, 0, 0, 0};
    EXPECT_EQ(QbLine3DDrawCircle(&radii, 2, 0), 0);
    EXPECT_EQ(QbLine3DDrawCircle(&flat, 8, 0), 0);
    EXPECT_EQ(QbPolygon3DDrawCircle(2, 1, 0, 0, 0, 0, 2, 0), 0);
    EXPECT_EQ(env_.GetEntryCount(), 0);
    ASSERT_EQ(QbLine3DDrawCircle(&radii, 4, 0), 1);
    const QbPrimitiveEntry* p = Piece(0);
    EXPECT_EQ(p->type, kQbPrimLine3DVector + 1);
    ASSERT_EQ(p->count, 5);
    // Quarter turns from (0, ry) through (rx, 0), closed on the first point.
    EXPECT_NEAR(Point(p, 0)[1], 1.0f, 1e-5f);
    EXPECT_NEAR(Point(p, 1)[0], 2.0f, 1e-5f);
    EXPECT_EQ(std::memcmp(Point(p, 4), Point(p, 0), 12), 0);
}

TEST_F(Shapes, AFilledCircleIsOneStripFromTheCentreToTheRim) {
    const QbCircleData disc = {3, 2, 0xFF00FF00, 0, 0, 0xFFFF0000, 8};
    ASSERT_EQ(QbPolygon3DDrawCircle(&disc, 0), 1);
    ASSERT_EQ(env_.GetEntryCount(), 1);
    const QbPrimitiveEntry* p = Piece(0);
    EXPECT_EQ(p->type, kQbPrimPolygon3D + 1);
    ASSERT_EQ(p->count, 18);
    for (int k = 0; k < 18; k += 2) {
        const float* centre = Point(p, k);
        EXPECT_EQ(centre[0], 0.0f);
        EXPECT_EQ(centre[1], 0.0f);
        uint32_t colour;
        std::memcpy(&colour, centre + 3, 4);
        EXPECT_EQ(colour, 0xFF0000FFu);  // the inner colour, as 0xRRGGBBAA
    }
    EXPECT_NEAR(Point(p, 1)[1], 2.0f, 1e-5f);
    EXPECT_NEAR(Point(p, 5)[0], 3.0f, 1e-5f);  // the third rim point, a quarter turn on
}

TEST_F(Shapes, ALineBoxIsAStripAndThreeEdgesInItsColour) {
    env_._stackAttribute()->lineColor = 0xFF123456;
    const QbSolidData box = {{0, 0, 0, 1}, {1, 2, 3, 1}, 0xFFABCDEF};
    ASSERT_EQ(QbLine3DDrawSolid(&box, 0), 1);
    ASSERT_EQ(env_.GetEntryCount(), 2);
    EXPECT_EQ(Piece(0)->count, 10);
    EXPECT_EQ(Piece(1)->count, 6);
    EXPECT_EQ(Piece(1)->perPrimitive, 2);
    EXPECT_EQ(Piece(0)->lineColor, 0xFFABCDEFu);
    EXPECT_EQ(Piece(1)->lineColor, 0xFFABCDEFu);
    EXPECT_EQ(env_.GetAttribute()->lineColor, 0xFF123456u);
    // The x = A.x face closes on its first point; the last edge runs (A.x, B.y, B.z)-(B...).
    EXPECT_EQ(std::memcmp(Point(Piece(0), 4), Point(Piece(0), 0), 12), 0);
    const float last[3] = {1, 2, 3};
    EXPECT_EQ(std::memcmp(Point(Piece(1), 5), last, 12), 0);
    // The polygon box: three strips of 10, 4 and 4.
    ASSERT_EQ(QbPolygon3DDrawSolid(&box.first, &box.second, 0), 1);
    ASSERT_EQ(env_.GetEntryCount(), 5);
    EXPECT_EQ(Piece(2)->count, 10);
    EXPECT_EQ(Piece(3)->count, 4);
    EXPECT_EQ(Piece(4)->count, 4);
}

TEST_F(Shapes, EllipsoidsHaveSlicesPlusOnePointsARing) {
    const KfVectorQXGL radii = {1, 1, 2, 0};
    ASSERT_EQ(QbLine3DDrawSphere(&radii, 4, 7, 0), 1);
    ASSERT_EQ(env_.GetEntryCount(), 2);
    // Meridians: 8 of the 5 rings' points; latitude loops: 3 of 9 points.
    EXPECT_EQ(Piece(0)->count, 40);
    EXPECT_EQ(Piece(0)->perPrimitive, 5);
    EXPECT_EQ(Piece(1)->count, 27);
    EXPECT_EQ(Piece(1)->perPrimitive, 9);
    EXPECT_EQ(Point(Piece(0), 0)[2], 2.0f);   // the north pole
    EXPECT_EQ(Point(Piece(0), 4)[2], -2.0f);  // the south pole
    // Filled: 4 bands of 2 * 8 + 2 vertices in one list.
    ASSERT_EQ(QbPolygon3DDrawSphere(&radii, 4, 7, 0), 1);
    EXPECT_EQ(Piece(2)->count, 72);
    EXPECT_EQ(Piece(2)->perPrimitive, 18);
    // Poly-lines are recorded and draw nothing.
    ASSERT_EQ(QbPolyLine3DDrawSphere(&radii, 4, 7, 0), 1);
    EXPECT_EQ(Piece(3)->type, kQbPrimPolyLine3D);
    EXPECT_EQ(QbLine3DDrawSphere(&radii, 0, 7, 0), 0);
}

TEST_F(Shapes, ACapsuleRoundsItsStacksUpAndDrawsAboutItsMiddle) {
    const KfVectorQXGL a = {0, 0, 0, 1}, b = {0, 0, 4, 1}, radii = {1, 1, 1, 0};
    const KfMatrixQXGL before = *env_.GetCurrentMatrix();
    ASSERT_EQ(QbLine3DDrawCapsule(&a, &b, &radii, 5, 3, 0), 1);
    EXPECT_EQ(std::memcmp(env_.GetCurrentMatrix(), &before, sizeof before), 0);
    // Two hemispheres of 4 rings (6 stacks: rings 0-3 and 3-6), 3 loops each, then the sides.
    ASSERT_EQ(env_.GetEntryCount(), 5);
    EXPECT_EQ(Piece(0)->perPrimitive, 4);
    EXPECT_EQ(Piece(1)->count, 3 * 5);
    EXPECT_EQ(Piece(2)->perPrimitive, 4);
    EXPECT_EQ(Piece(3)->count, 3 * 5);
    EXPECT_EQ(Piece(4)->count, 8);
    EXPECT_EQ(Point(Piece(0), 0)[2], 3.0f);   // the top pole: radius plus half the length
    EXPECT_EQ(Point(Piece(4), 1)[2], -2.0f);  // a side's bottom end
    // Drawn about the middle of A and B, along +Z.
    const KfMatrixQXGL* m = env_.GetEntry(0)->Model();
    EXPECT_NEAR(m->m[14], 2.0f, 1e-5f);
    EXPECT_NEAR(m->m[10], 1.0f, 1e-5f);
    // Filled: two hemispheres of 3 bands and the side strip of 2 * 4 + 2.
    ASSERT_EQ(QbPolygon3DDrawCapsule(&a, &b, &radii, 5, 3, 0), 1);
    ASSERT_EQ(env_.GetEntryCount(), 8);
    EXPECT_EQ(Piece(5)->count, 3 * 10);
    EXPECT_EQ(Piece(7)->count, 10);
    // Toward +X: the local Z axis turns onto X.
    const KfVectorQXGL east = {4, 0, 0, 1};
    ASSERT_EQ(QbPolygon3DDrawCapsule(&a, &east, &radii, 2, 3, 0), 1);
    const KfMatrixQXGL* turned = env_.GetEntry(8)->Model();
    EXPECT_NEAR(turned->m[8], 1.0f, 1e-4f);
    EXPECT_NEAR(turned->m[10], 0.0f, 1e-4f);
    EXPECT_NEAR(turned->m[12], 2.0f, 1e-5f);
}

// A capsule pushes the matrix to turn it; at a full stack it records nothing and leaves the
// caller's matrix and level alone.
TEST_F(Shapes, ACapsuleAtAFullStackRecordsNothing) {
    const KfVectorQXGL a = {0, 0, 0, 1}, b = {0, 0, 4, 1}, radii = {1, 1, 1, 0};
    const int depth = FillMatrixStack(env_);
    const KfMatrixQXGL before = *env_.GetCurrentMatrix();
    NotifyLog log;
    EXPECT_EQ(QbLine3DDrawCapsule(&a, &b, &radii, 4, 3, 0), 0);
    EXPECT_EQ(QbPolygon3DDrawCapsule(&a, &b, &radii, 4, 3, 0), 0);
    EXPECT_EQ(log.Count(82), 2);
    EXPECT_EQ(env_.GetEntryCount(), 0);
    EXPECT_EQ(env_.m_matrixStack->Depth(), depth);
    EXPECT_EQ(std::memcmp(env_.GetCurrentMatrix(), &before, sizeof before), 0);
}

}  // namespace
