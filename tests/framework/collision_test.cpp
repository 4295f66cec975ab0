// Collision geometry: the tolerance edges, degenerate shapes and the box tests in both corner
// windings.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/internal/zv_collision_internal.h"
#include "framework/zv_collision.h"

namespace {

// Runs the collision functions on shapes whose distances can be worked out by hand, many of them
// on or just beyond the boundary between hit and miss. P, Seg, Sphere, Capsule and UnitCube build
// the arguments. Boxes come in two forms: eight corners for CheckBS, CheckBC and CheckBB, and a
// corner with three edge vectors for the functions with B2 in their names. Hits come back as 1 or
// 0, distances as floats, and positions through output pointers, which some tests fill beforehand
// to show whether they were written.
KfVectorQXGL P(float x, float y, float z) { return {x, y, z, 1.0f}; }
ZvCollisionLine Seg(KfVectorQXGL a, KfVectorQXGL b) {
    ZvCollisionLine l;
    ZvCollisionGetSegment(&l, &a, &b);
    return l;
}
ZvCollisionSphere Sphere(KfVectorQXGL c, float r) { return {c, r}; }
ZvCollisionCapsule Capsule(KfVectorQXGL a, KfVectorQXGL b, float r) { return {a, b, r}; }

// The unit cube in both windings of c0-c3, with c(k+4) above c(k).
struct Cube {
    KfVectorQXGL c[8];
};
Cube UnitCube(bool counterClockwise, float x0 = 0.0f) {
    const float ring[2][4][2] = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
    Cube b;
    for (int k = 0; k < 4; ++k) {
        const auto& r = ring[counterClockwise ? 0 : 1][k];
        b.c[k] = P(x0 + r[0], r[1], 0);
        b.c[k + 4] = P(x0 + r[0], r[1], 1);
    }
    return b;
}
// The first element is a corner and the other three are full edge vectors, so this box spans 0 to
// 1 on each axis.
const KfVectorQXGL kOrientedCube[4] = {P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(0, 0, 1)};
const KfVectorQXGL kTriangle[3] = {P(0, 0, 0), P(2, 0, 0), P(0, 2, 0)};

struct GeometryCase {
    const char* name;
    float got, want;
};

TEST(Collision, ToleranceEdgesAndDegenerateCases) {
    // Touching counts as a hit: the centres are 2 apart and the radii sum to 2, while 2.001 is
    // already a miss.
    const auto a = Sphere(P(0, 0, 0), 1), b = Sphere(P(2, 0, 0), 1), far = Sphere(P(2.001f, 0, 0), 1);
    const ZvCollisionLine xAxis = Seg(P(0, 0, 0), P(10, 0, 0));
    // A point this close to a line is reported at distance 0: 0.05 falls under the tolerance,
    // while 0.2 keeps its value.
    const KfVectorQXGL near05 = P(3, 0.05f, 0), off02 = P(3, 0.2f, 0);

    const ZvCollisionLine cross1 = Seg(P(-1, 0, 0), P(1, 0, 0)), cross2 = Seg(P(0, -1, 0), P(0, 1, 0));
    const ZvCollisionLine par1 = Seg(P(0, 0, 0), P(4, 0, 0)), par2 = Seg(P(2, 1, 0), P(6, 1, 0));
    const ZvCollisionLine skew1 = Seg(P(0, 0, 0), P(4, 1, 0)), skew2 = Seg(P(1, 3, 2), P(5, -1, 1));
    const ZvCollisionLine skew2r = Seg(P(5, -1, 1), P(1, 3, 2));

    const auto cap = Capsule(P(0, 0, 0), P(0, 4, 0), 0.5f);
    const auto capA = Capsule(P(1.5f, 0, 0), P(1.5f, 4, 0), 1), capB = Capsule(P(0, 0, 0), P(0, 4, 0), 1);

    const ZvCollisionLine toFace = Seg(P(0.5f, 0.5f, 1), P(0.5f, 0.5f, 0));
    // Ends 0.001 above the triangle, and even this small gap is not bridged.
    const ZvCollisionLine short1 = Seg(P(0.5f, 0.5f, 1), P(0.5f, 0.5f, 0.001f));
    const ZvCollisionLine throughEdge = Seg(P(1, -1, 1), P(1, 1, -1));  // crosses the edge y = 0
    const ZvCollisionLine inPlane = Seg(P(-1, 0.5f, 0), P(3, 0.5f, 0));
    const ZvCollisionLine abovePlane = Seg(P(-1, 0.5f, 0.5f), P(3, 0.5f, 0.5f));
    // A proper triangle allows hardly any distance from its plane: 1e-6 is already a miss, unlike
    // the collapsed triangle tested further down, where 0.005 still counts.
    const KfVectorQXGL inTri = P(0.5f, 0.5f, 0), offTri = P(0.5f, 0.5f, 1e-6f);

    const auto ballAt2 = Sphere(P(2, 0.5f, 0.5f), 1), ballShort = Sphere(P(2, 0.5f, 0.5f), 0.99f);

    // Hits are converted to float so that they and the distances share one table; the tolerance of
    // 1e-6 still tells 0 from 1. Rows with nullptr ask for the distance without the nearest
    // points.
    const GeometryCase cases[] = {
        {"touching spheres", float(ZvCollisionCheckSS(&a, &b)), 1},
        {"spheres just apart", float(ZvCollisionCheckSS(&a, &far)), 0},
        {"point 0.05 from a line", ZvCollisionDistanceP2L(&near05, &xAxis, nullptr), 0},
        {"point 0.2 from a line", ZvCollisionDistanceP2L(&off02, &xAxis, nullptr), 0.2f},
        {"crossing segments", ZvCollisionDistanceSG2SG(nullptr, nullptr, &cross1, &cross2), 0},
        {"parallel overlapping segments", ZvCollisionDistanceSG2SG(nullptr, nullptr, &par1, &par2), 1},
        {"reversed second segment", ZvCollisionDistanceSG2SG(nullptr, nullptr, &skew1, &skew2r),
         ZvCollisionDistanceSG2SG(nullptr, nullptr, &skew1, &skew2)},
        {"sphere beside the capsule", float(ZvCollisionCheckSC(&b, &cap)), 0},
        {"sphere over the capsule's end", float(ZvCollisionCheckSC(&a, &cap)), 1},
        {"capsules 1.5 apart overlap", float(ZvCollisionCheckCC(&capA, &capB)), 1},
        {"segment ending on the face", float(ZvCollisionCheckSG2T(&toFace, kTriangle)), 1},
        {"segment stopping short", float(ZvCollisionCheckSG2T(&short1, kTriangle)), 0},
        {"segment through an edge", float(ZvCollisionCheckSG2T(&throughEdge, kTriangle)), 1},
        {"segment lying in the plane", float(ZvCollisionCheckSG2T(&inPlane, kTriangle)), 1},
        {"segment parallel above", float(ZvCollisionCheckSG2T(&abovePlane, kTriangle)), 0},
        {"point in the triangle", float(ZvCollisionCheckPT(&inTri, kTriangle)), 1},
        {"point 1e-6 off the plane", float(ZvCollisionCheckPT(&offTri, kTriangle)), 0},
        {"parallel (1,2,0) (2,4,0)", float(zvcol::CheckParallel(P(1, 2, 0), P(2, 4, 0))), 1},
        {"tiny against zero", float(zvcol::CheckParallel(P(1, 0, 0), P(0.00005f, 1, 0))), 0},
        {"cube and sphere at distance 1", float(ZvCollisionCheckB2S(kOrientedCube, &ballAt2)), 1},
        {"cube and sphere just short", float(ZvCollisionCheckB2S(kOrientedCube, &ballShort)), 0},
    };
    // Distances lose a few bits to the squared-length difference (9.04 - 9 for 0.2).
    for (const auto& c : cases) EXPECT_NEAR(c.got, c.want, 1e-6f) << c.name;
}

TEST(Collision, TouchingPositionsAndPushOut) {
    const auto a = Sphere(P(1, 2, 3), 0.5f), b = Sphere(P(1, 2, 3), 1);
    KfVectorQXGL out = P(9, 9, 9);
    ASSERT_EQ(ZvCollisionCheckSSTV(&a, &b, &out), 1);
    EXPECT_EQ(out.x, 1.0f);  // coincident centres: straight up by the sum of the radii
    EXPECT_EQ(out.y, 3.5f);
    EXPECT_EQ(out.z, 3.0f);

    // The ball's centre is 0.5 from the axis and the radii sum to 1, so it is moved along +x until
    // x = 1. Its height of 2 lies between the ends and stays.
    const auto ball = Sphere(P(0.5f, 2, 0), 0.5f);
    const auto cap = Capsule(P(0, 0, 0), P(0, 4, 0), 0.5f);
    ASSERT_EQ(ZvCollisionCheckSCTV(&ball, &cap, &out), 1);
    EXPECT_FLOAT_EQ(out.x, 1.0f);
    EXPECT_FLOAT_EQ(out.y, 2.0f);
    const auto beyond = Sphere(P(0, 4.5f, 0), 0.5f);
    ASSERT_EQ(ZvCollisionCheckSCTV(&beyond, &cap, &out), 1);  // the end decides: t clamped to 1
    EXPECT_FLOAT_EQ(out.y, 5.0f);

    const auto capA = Capsule(P(1.5f, 0, 0), P(1.5f, 4, 0), 1), capB = Capsule(P(0, 1, 0), P(0, 3, 0), 1);
    ASSERT_EQ(ZvCollisionGetRefVectorCC(&out, &capA, &capB), 1);
    EXPECT_FLOAT_EQ(out.x, 0.5f);  // from b towards a, length 2 - 1.5
    EXPECT_FLOAT_EQ(out.y, 0.0f);
    EXPECT_FLOAT_EQ(out.z, 0.0f);
    // The axes are 3 apart against radii of 1 + 0.5. A miss clears the vector, so the 9s do not
    // survive.
    const auto capFar = Capsule(P(3, 0, 0), P(3, 4, 0), 0.5f);
    out = P(9, 9, 9);
    EXPECT_EQ(ZvCollisionGetRefVectorCC(&out, &capFar, &capB), 0);
    EXPECT_EQ(out.x + out.y + out.z, 0.0f);
    // The axes cross at (0, 2, 0), which leaves no direction to push in. A zero vector thus comes
    // with both a hit and a miss, and the return value has to tell them apart.
    const auto capX = Capsule(P(-1, 2, 0), P(1, 2, 0), 1);
    EXPECT_EQ(ZvCollisionGetRefVectorCC(&out, &capX, &capB), 1);  // axes touch: zero vector
    EXPECT_EQ(out.x + out.y + out.z, 0.0f);
}

TEST(Collision, NearestPointsOfSegmentsAndLines) {
    const ZvCollisionLine s1 = Seg(P(-1, 0, 0), P(1, 0, 0)), s2 = Seg(P(0, -1, 0), P(0, 1, 0));
    KfVectorQXGL n1, n2;
    EXPECT_EQ(ZvCollisionDistanceSG2SG(&n1, &n2, &s1, &s2), 0.0f);
    EXPECT_FLOAT_EQ(n1.x, 0.0f);
    EXPECT_FLOAT_EQ(n2.y, 0.0f);

    // Beyond the first segment's end the second is clamped too.
    const ZvCollisionLine s3 = Seg(P(3, -1, 1), P(3, 1, 1));
    EXPECT_FLOAT_EQ(ZvCollisionDistanceSG2SG(&n1, &n2, &s1, &s3), std::sqrt(5.0f));
    EXPECT_FLOAT_EQ(n1.x, 1.0f);
    EXPECT_FLOAT_EQ(n2.x, 3.0f);
    EXPECT_FLOAT_EQ(n2.y, 0.0f);

    // A degenerate segment is a point.
    const ZvCollisionLine dot = Seg(P(0, 5, 0), P(0, 5, 0));
    EXPECT_FLOAT_EQ(ZvCollisionDistanceSG2SG(&n1, &n2, &dot, &s2), 4.0f);
    EXPECT_FLOAT_EQ(n2.y, 1.0f);

    // Lines have no ends: the nearest point on l1 is at x = 5, although its two defining points
    // are at 0 and 1.
    const ZvCollisionLine l1 = Seg(P(0, 0, 0), P(1, 0, 0)), l2 = Seg(P(5, 0, 3), P(5, 1, 3));
    n1 = P(7, 7, 7);
    EXPECT_FLOAT_EQ(ZvCollisionDistanceL2L(&l1, &l2, &n1, &n2), 3.0f);
    EXPECT_FLOAT_EQ(n1.x, 5.0f);
    EXPECT_FLOAT_EQ(n2.z, 3.0f);
    const ZvCollisionLine l3 = Seg(P(0, 2, 0), P(-3, 2, 0));
    // The 7 is a marker that must survive, so a caller cannot rely on the nearest points when the
    // lines are parallel.
    n1 = P(7, 7, 7);
    EXPECT_FLOAT_EQ(ZvCollisionDistanceL2L(&l1, &l3, &n1, &n2), 2.0f);
    EXPECT_EQ(n1.x, 7.0f);  // parallel: nearest points not written

    KfVectorQXGL near;
    const KfVectorQXGL p = P(-2, 1, 0);
    EXPECT_FLOAT_EQ(ZvCollisionDistanceP2SG(&near, &p, &s1), std::sqrt(2.0f));
    EXPECT_EQ(near.x, -1.0f);
    const KfVectorQXGL on = P(0.5f, 0, 0), off = P(1.5f, 0, 0);
    EXPECT_EQ(ZvCollisionCheckP2SG(&on, &s1), 1);
    EXPECT_EQ(ZvCollisionCheckP2SG(&off, &s1), 0);
    EXPECT_EQ(ZvCollisionCheckP2SG(&s1.point, &s1), 1);
    // A segment of zero length has no parameter and gives NaN. That fails tests such as t < 0 and
    // t > 1, so range checks do not catch it.
    EXPECT_TRUE(std::isnan(ZvCollisionGetMediation(&dot.point, &dot)));
}

TEST(Collision, PlanesCrossingsAndIntersections) {
    // A plane is a point and a normal, here of length 3. The length has to be divided out: a line
    // at y = 4 must give 3, not 9.
    const KfVectorQXGL floor[2] = {P(0, 1, 0), P(0, 3, 0)};
    // Both points lie above the plane, yet the distance is 0, since the line goes on to cross it
    // at (2, 1, 1).
    const ZvCollisionLine down = Seg(P(2, 5, 1), P(2, 3, 1));
    KfVectorQXGL x = P(0, 0, 0);
    EXPECT_EQ(ZvCollisionDistanceL2PL(&down, floor, &x), 0.0f);
    EXPECT_FLOAT_EQ(x.y, 1.0f);
    EXPECT_FLOAT_EQ(x.x, 2.0f);
    const ZvCollisionLine flat = Seg(P(0, 4, 0), P(1, 4, 0));
    EXPECT_FLOAT_EQ(ZvCollisionDistanceL2PL(&flat, floor, nullptr), 3.0f);
    EXPECT_EQ(ZvCollisionIsParallelL2PL(&flat, floor), 1);

    const KfVectorQXGL below = P(3, -2, 4);
    KfVectorQXGL foot;
    EXPECT_FLOAT_EQ(ZvCollisionDistanceP2PL(&below, floor, &foot), 3.0f);
    EXPECT_FLOAT_EQ(foot.y, 1.0f);
    EXPECT_FLOAT_EQ(foot.x, 3.0f);

    // The normals oppose each other, which still counts as parallel. No common line exists then,
    // and its direction comes back as zero.
    const KfVectorQXGL ceiling[2] = {P(0, 4, 0), P(0, -1, 0)};
    ZvCollisionLine line;
    EXPECT_FLOAT_EQ(ZvCollisionDistancePL2PL(floor, ceiling, &line), 3.0f);
    EXPECT_EQ(line.vector.x + line.vector.y + line.vector.z, 0.0f);
    const KfVectorQXGL wall[2] = {P(2, 0, 0), P(1, 0, 0)};
    EXPECT_EQ(ZvCollisionDistancePL2PL(floor, wall, &line), 0.0f);
    EXPECT_FLOAT_EQ(line.point.x, 2.0f);  // the line x = 2, y = 1 along z
    EXPECT_FLOAT_EQ(line.point.y, 1.0f);
    EXPECT_FLOAT_EQ(line.point.z, 0.0f);
    EXPECT_EQ(line.vector.x, 0.0f);
    EXPECT_EQ(line.vector.y, 0.0f);
    EXPECT_NE(line.vector.z, 0.0f);
}

TEST(Collision, DegenerateTrianglesActAsTheirLongestEdge) {
    // A triangle 4 long and 0.05 high is treated as the edge from x = 0 to x = 4, and one with
    // three equal corners as a point.
    const KfVectorQXGL sliver[3] = {P(0, 0, 0), P(4, 0, 0), P(2, 0.05f, 0)};
    const KfVectorQXGL point[3] = {P(1, 1, 1), P(1, 1, 1), P(1, 1, 1)};
    const KfVectorQXGL onEdge = P(3, 0, 0), beside = P(2, 1, 0), nearPoint = P(1, 1, 1.005f);
    EXPECT_EQ(ZvCollisionCheckPT(&onEdge, sliver), 1);
    EXPECT_EQ(ZvCollisionCheckPT(&beside, sliver), 0);
    EXPECT_EQ(ZvCollisionCheckPT(&nearPoint, point), 1);
    const ZvCollisionLine across = Seg(P(1, -1, 0), P(1, 1, 0));
    const ZvCollisionLine through = Seg(P(1, 1, 0), P(1, 1, 2));
    EXPECT_EQ(ZvCollisionCheckSG2T(&across, sliver), 1);
    EXPECT_EQ(ZvCollisionCheckSG2T(&through, point), 1);

    KfVectorQXGL n;
    ZvCollisionGetPlaneNormal(&n, kTriangle);
    // The normal is not scaled to unit length: (2, 0, 0) x (0, 2, 0) gives z = 4, and swapping two
    // corners flips the sign.
    EXPECT_EQ(n.z, 4.0f);
    EXPECT_EQ(ZvCollisionGetPlaneNormal2(&n, &kTriangle[0], &kTriangle[2], &kTriangle[1]), &n);
    EXPECT_EQ(n.z, -4.0f);
}

struct BoxCase {
    const char* name;
    KfVectorQXGL center;
    float radius;
    int hit;
};
// Off the edge the distance is the root of 0.09 + 0.09, about 0.424, which lies between the radii
// 0.4 and 0.45. At the corner it is the root of 3 x 0.25, about 0.866, just under 0.87.
const BoxCase kBoxSpheres[] = {
    {"inside", P(0.5f, 0.5f, 0.5f), 0.1f, 1}, {"over a face", P(0.5f, 0.5f, 1.4f), 0.5f, 1},
    {"off a face", P(0.5f, 0.5f, 1.6f), 0.5f, 0}, {"off an edge", P(1.3f, 0.5f, 1.3f), 0.4f, 0},
    {"at an edge", P(1.3f, 0.5f, 1.3f), 0.45f, 1}, {"at a corner", P(1.5f, 1.5f, 1.5f), 0.87f, 1},
};

TEST(Collision, CornerBoxesInBothWindings) {
    for (bool ccw : {true, false}) {
        const Cube cube = UnitCube(ccw);
        for (const auto& c : kBoxSpheres) {
            const auto s = Sphere(c.center, c.radius);
            EXPECT_EQ(ZvCollisionCheckBS(cube.c, &s), c.hit) << c.name << " ccw " << ccw;
            // A capsule with equal ends is a sphere, so both functions must agree on every row.
            const auto dot = Capsule(c.center, c.center, c.radius);
            EXPECT_EQ(ZvCollisionCheckBC(cube.c, &dot), c.hit) << c.name << " ccw " << ccw;
        }
        const Cube touching = UnitCube(!ccw, 0.9f), apart = UnitCube(ccw, 1.2f);
        EXPECT_EQ(ZvCollisionCheckBB(cube.c, touching.c), 1) << ccw;
        EXPECT_EQ(ZvCollisionCheckBB(cube.c, apart.c), 0) << ccw;

        // Lies wholly within the cube, 0.2 from the nearest face with a radius of 0.05, so it
        // touches no face and still has to count as a hit.
        const auto inside = Capsule(P(0.2f, 0.5f, 0.5f), P(0.8f, 0.5f, 0.5f), 0.05f);
        const auto across = Capsule(P(-1, 0.5f, 0.5f), P(2, 0.5f, 0.5f), 0.05f);
        const auto beside = Capsule(P(-1, 0.5f, 1.5f), P(2, 0.5f, 1.5f), 0.4f);
        const auto grazing = Capsule(P(-1, 0.5f, 1.5f), P(2, 0.5f, 1.5f), 0.51f);
        EXPECT_EQ(ZvCollisionCheckBC(cube.c, &inside), 1) << ccw;
        EXPECT_EQ(ZvCollisionCheckBC(cube.c, &across), 1) << ccw;
        EXPECT_EQ(ZvCollisionCheckBC(cube.c, &beside), 0) << ccw;
        EXPECT_EQ(ZvCollisionCheckBC(cube.c, &grazing), 1) << ccw;
    }
}

TEST(Collision, OrientedBoxesSeparatingAxes) {
    const auto across = Capsule(P(-1, 0.5f, 0.5f), P(2, 0.5f, 0.5f), 0.1f);
    const auto above = Capsule(P(-1, 0.5f, 1.5f), P(2, 0.5f, 1.5f), 0.4f);
    // Passes 0.5 above the corner (1, 1, 1), the point of the cube nearest to it, so the radius of
    // 0.6 reaches it.
    const auto diagonal = Capsule(P(2, 0, 1.5f), P(0, 2, 1.5f), 0.6f);
    EXPECT_EQ(ZvCollisionCheckB2C(kOrientedCube, &across), 1);
    EXPECT_EQ(ZvCollisionCheckB2C(kOrientedCube, &above), 0);
    EXPECT_EQ(ZvCollisionCheckB2C(kOrientedCube, &diagonal), 1);

    // A box turned 45 degrees about z, its left corner at x = 1.2 - 0.707 (inside the cube) or
    // beyond x = 1; only an axis of the turned box separates the second.
    const float r = std::sqrt(0.5f);
    const KfVectorQXGL overlapping[4] = {P(1.2f, 0.2f, 0), P(r, r, 0), P(-r, r, 0), P(0, 0, 1)};
    const KfVectorQXGL apart[4] = {P(2.2f, 0.5f, 0), P(r, r, 0), P(-r, r, 0), P(0, 0, 1)};
    const KfVectorQXGL stacked[4] = {P(0, 0, 1.01f), P(1, 0, 0), P(0, 1, 0), P(0, 0, 1)};
    // The edges are parallel to the cube's, so cross products of matching edges are zero vectors,
    // which must not pass for separating axes.
    const KfVectorQXGL same[4] = {P(0.5f, 0.5f, 0.5f), P(1, 0, 0), P(0, 1, 0), P(0, 0, 1)};
    EXPECT_EQ(ZvCollisionCheckB2B2(kOrientedCube, same), 1);
    EXPECT_EQ(ZvCollisionCheckB2B2(kOrientedCube, overlapping), 1);
    EXPECT_EQ(ZvCollisionCheckB2B2(kOrientedCube, apart), 0);
    EXPECT_EQ(ZvCollisionCheckB2B2(kOrientedCube, stacked), 0);
}

TEST(Collision, BoundingBoxes) {
    // y falls along this axis, so the maximum takes y from the first end and x from the second: 0
    // + 0.5 and 2 + 0.5.
    const auto cap = Capsule(P(0, 0, 0), P(2, -1, 0), 0.5f);
    KfVectorQXGL hi = P(0, 0, 0), lo = P(0, 0, 0);
    ZvCollisionGetCapsuleMinMax(&hi, &lo, &cap);
    EXPECT_EQ(hi.x, 2.5f);
    EXPECT_EQ(hi.y, 0.5f);
    EXPECT_EQ(hi.z, 0.5f);
    EXPECT_EQ(lo.x, -0.5f);
    EXPECT_EQ(lo.y, -1.5f);
    EXPECT_EQ(lo.z, -0.5f);

    const auto s = Sphere(P(1, 2, 3), 1);
    ZvCollisionGetSphereMinMax(nullptr, &lo, &s);
    EXPECT_EQ(lo.z, 2.0f);
    const Cube cube = UnitCube(false, 3);
    ZvCollisionGetBoxMinMax(&hi, nullptr, cube.c);
    EXPECT_EQ(hi.x, 4.0f);
    // The x and z edges point backwards, so the given corner is the maximum there: x runs from 0
    // to 1, y from 1 to 3 and z from -2 to 1.
    const KfVectorQXGL box[4] = {P(1, 1, 1), P(-1, 0, 0), P(0, 2, 0), P(0, 0, -3)};
    ZvCollisionGetBox2MinMax(&hi, &lo, box);
    EXPECT_EQ(lo.x, 0.0f);
    EXPECT_EQ(hi.y, 3.0f);
    EXPECT_EQ(lo.z, -2.0f);
}

}  // namespace
