// Inverse kinematics: the solvers on plain matrices, and chains met by the TRS builders.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "qxlib/Node/qxsiik.h"
#include "tests/qxlib/Node/node_fixture.h"
#include "tests/support/qx/qx_expect.h"

namespace {

// The tests run the inverse kinematics solvers on plain matrices, then the same kind of chain
// through the TRS builders. A bone runs along its matrix's x axis, so the checks read positions
// from elements 12 to 14 and directions from the first three. TwoBone keeps the matrices of one
// chain; its Solve puts the target in the effector matrix, and the solver replaces that with the
// place reached. The last test expects the list, palette and single-node builders to agree on a
// solved chain and on the nodes below it.
QXS_VECTOR Translation(const QXS_MATRIX& m) {
    return {m.m[12], m.m[13], m.m[14]};
}

// Normalizing drops any scale held in the matrix, so these checks compare direction alone.
QXS_VECTOR XAxis(const QXS_MATRIX& m) {
    QXS_VECTOR x = {m.m[0], m.m[1], m.m[2]};
    qxNormalizeVector(&x, &x);
    return x;
}

void ExpectVec(const QXS_VECTOR& a, const QXS_VECTOR& b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

bool AllFinite(const QXS_MATRIX& m) {
    for (float v : m.m)
        if (!std::isfinite(v)) return false;
    return true;
}

// The chain starts at the origin with unit local matrices. mj starts as zeros, so a joint position
// read after Solve has come from the solver.
struct TwoBone {
    QXS_MATRIX m = qxgUnitMatrix, lr = qxgUnitMatrix, mj = {}, lj = qxgUnitMatrix, e = qxgUnitMatrix;
    void Solve(QXS_VECTOR target, float lenR, float lenJ, int bend) {
        // e is both input and output: the target on entry, the reached position afterwards. Solve
        // resets e but not m, so a second call would start from the root as already turned; the
        // tests use a new TwoBone for each solve.
        qxMakeTranslateMatrix(&e, target.x, target.y, target.z);
        qxCalc2BoneSIIK(&m, &lr, &mj, &lj, &e, lenR, lenJ, bend);
    }
};

TEST(QxIk, TwoBonesAtFullReachEndStraight) {
    TwoBone c;
    c.Solve({2.0f, 0.0f, 0.0f}, 1.0f, 1.0f, 0);
    ExpectVec(Translation(c.mj), {1.0f, 0.0f, 0.0f}, 1e-6f, "joint");
    ExpectVec(XAxis(c.m), {1.0f, 0.0f, 0.0f}, 1e-6f, "root axis");
    ExpectVec(XAxis(c.mj), {1.0f, 0.0f, 0.0f}, 1e-6f, "joint axis (not folded)");
    ExpectVec(Translation(c.e), {2.0f, 0.0f, 0.0f}, 1e-6f, "effector");
    float s1, c1, s2, c2;
    // With sides 1, 2 and 1 the triangle is flat. The root angle has cosine (1 + 4 - 1) / 4 = 1,
    // and the angle at the joint has (1 + 1 - 4) / 2 = -1, a straight limb.
    qxCalcCosineTheorem2(&s1, &c1, &s2, &c2, 1.0f, 2.0f, 1.0f);
    EXPECT_EQ(s1, 0.0f);
    EXPECT_EQ(c1, 1.0f);
    EXPECT_EQ(c2, -1.0f);
}

TEST(QxIk, OutOfReachTargetStopsAtFullLengthOnTheLine) {
    TwoBone c;
    c.Solve({1.0f, 2.0f, 2.0f}, 1.0f, 1.0f, 0);  // distance 3
    // The target is at distance 3 but the bones reach 2, so the effector stops at two thirds of
    // the way and the joint, one bone along, at one third.
    ExpectVec(Translation(c.e), {2.0f / 3.0f, 4.0f / 3.0f, 4.0f / 3.0f}, 1e-5f, "effector at distance 2");
    ExpectVec(Translation(c.mj), {1.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f}, 1e-5f, "joint");
}

TEST(QxIk, BendFlagMirrorsTheJoint) {
    TwoBone a, b;
    a.Solve({1.5f, 0.0f, 0.0f}, 1.0f, 1.0f, 0);
    b.Solve({1.5f, 0.0f, 0.0f}, 1.0f, 1.0f, 1);
    const QXS_VECTOR ja = Translation(a.mj), jb = Translation(b.mj);
    // The cosine theorem gives (1 + 2.25 - 1) / (2 * 1.5) = 0.75 along x, leaving a height of
    // about 0.66, which flag 0 puts on the negative y side.
    EXPECT_NEAR(ja.x, 0.75f, 1e-5f);
    EXPECT_NEAR(ja.y, -std::sqrt(1.0f - 0.5625f), 1e-4f);
    ExpectVec(jb, {ja.x, -ja.y, ja.z}, 1e-6f, "mirrored joint");
    for (TwoBone* c : {&a, &b}) {
        ExpectVec(Translation(c->e), {1.5f, 0.0f, 0.0f}, 1e-5f, "effector on the target");
        // The second bone runs from the joint to the target.
        QXS_VECTOR tip = {1.0f, 0.0f, 0.0f}, p;
        // This finds the bone's end from the joint matrix alone, so a correct effector cannot hide
        // a wrongly turned second bone.
        qxTransformVector(&p, &c->mj, &tip);
        ExpectVec(p, {1.5f, 0.0f, 0.0f}, 1e-4f, "bone tip");
    }
}

TEST(QxIk, OneBoneEffectorSitsAtTheBoneTip) {
    // The targets lie about 4.2 and 1.7 from the root at (1, 1, 1), one beyond the bone's reach
    // and one inside it. A single bone cannot bend, so the effector leaves the target in both
    // cases.
    for (const QXS_VECTOR target : {QXS_VECTOR{0.0f, 5.0f, 0.0f}, QXS_VECTOR{0.1f, -0.2f, 0.3f}}) {
        QXS_MATRIX m, local, e;
        qxMakeTranslateMatrix(&m, 1.0f, 1.0f, 1.0f);
        qxMakeScaleMatrix(&local, 1.5f, 1.0f, 1.0f);
        qxMakeTranslateMatrix(&e, target.x, target.y, target.z);
        qxCalc1BoneSIIK(&m, &local, &e, 2.0f);
        // The tip is taken through m, so any scale m carries moves the expected effector too.
        QXS_VECTOR tip = {2.0f, 0.0f, 0.0f}, p;
        qxTransformVector(&p, &m, &tip);
        ExpectVec(Translation(e), p, 1e-5f, "tip");
        QXS_VECTOR dir = {target.x - 1.0f, target.y - 1.0f, target.z - 1.0f};
        qxNormalizeVector(&dir, &dir);
        ExpectVec(XAxis(m), dir, 1e-5f, "aimed at the target");
    }
}

TEST(QxIk, CosineTheoremClampsAndGuards) {
    struct Case { float a, b, c, cosine, sine; };
    const Case cases[] = {
        {3, 4, 5, 0.0f, 1.0f},  // right angle
        {1, 1, 3, -1.0f, 0.0f}, // beyond a straight line
        {1, 1, 0, 1.0f, 0.0f},
        {0, 1, 1, 1.0f, 0.0f},  // a side of no length
        {1, 0, 1, 1.0f, 0.0f},
    };
    for (const Case& k : cases) {
        float s, c;
        // The angle lies between sides a and b, opposite c, with cosine (a * a + b * b - c * c) /
        // (2 * a * b). Sides 1, 1, 3 give -3.5, which is clamped to -1. A zero a or b would divide
        // by zero, and the expected answer there is angle 0.
        qxCalcCosineTheorem(&s, &c, k.a, k.b, k.c);
        EXPECT_FLOAT_EQ(c, k.cosine) << k.a << " " << k.b << " " << k.c;
        EXPECT_FLOAT_EQ(s, k.sine) << k.a << " " << k.b << " " << k.c;
    }
}

TEST(QxIk, DegenerateChainsStayFinite) {
    // Equal bones folded onto the root, a target on the root's z axis, bones of zero scale.
    TwoBone folded;
    // The target coincides with the root, so there is no direction to aim along; only finite
    // results are required.
    folded.Solve({0.0f, 0.0f, 0.0f}, 1.0f, 1.0f, 0);
    EXPECT_TRUE(AllFinite(folded.m) && AllFinite(folded.mj) && AllFinite(folded.e));
    TwoBone onZ;
    onZ.Solve({0.0f, 0.0f, 1.5f}, 1.0f, 1.0f, 1);
    EXPECT_TRUE(AllFinite(onZ.m) && AllFinite(onZ.mj) && AllFinite(onZ.e));
    ExpectVec(Translation(onZ.e), {0.0f, 0.0f, 1.5f}, 1e-5f, "reaches along z");
    TwoBone flat;
    // Clearing the first element removes the x scale, so both bones have no length along their
    // axis.
    flat.lr.m[0] = 0.0f;
    flat.lj.m[0] = 0.0f;
    flat.Solve({3.0f, 0.0f, 0.0f}, 1.0f, 1.0f, 0);
    EXPECT_TRUE(AllFinite(flat.m) && AllFinite(flat.mj) && AllFinite(flat.e));

    QXS_MATRIX m = qxgUnitMatrix;
    const QXS_VECTOR zero = {0, 0, 0};
    // A zero vector gives no direction, and the matrix must keep its exact bytes. The next call
    // relies on m still being the unit matrix.
    qxAdjustMatrixXaxis(&m, &zero);
    EXPECT_EQ(std::memcmp(&m, &qxgUnitMatrix, sizeof m), 0);
    const QXS_VECTOR up = {0, 0, 4};
    qxAdjustMatrixXaxis(&m, &up);
    ExpectVec(XAxis(m), {0.0f, 0.0f, 1.0f}, 1e-6f, "x along z");
}

TEST(QxIk, TRSBuildersSolveChainsAndPlaceWhatHangsBelow) {
    NodeFixture f = BuildNodeFixture(FxTwoBoneChain(), {5, false, {}});
    ASSERT_EQ(qxValidateObjectNodes(f.object), 1);
    QXS_TRS trs[5];
    for (int i = 0; i < 5; ++i) {
        const QXS_NODE& n = f.nodes()[i];
        // Only translations come from the nodes. Rotation and scale are set to identity, so a bend
        // in the result comes from the solver.
        trs[i].translation = {n.translation.x, n.translation.y, n.translation.z, 0};
        trs[i].rotation = {0, 0, 0, 1};
        trs[i].scale = {1, 1, 1, 0};
    }
    QXS_MATRIX base;
    qxMakeTranslateMatrix(&base, 0.0f, 0.0f, -2.0f);
    QXS_MATRIX list[5];
    qxCalcMatrixListTRSList(list, f.object, trs, &base);
    ExpectVec(Translation(list[2]), {1.5f, 0.0f, -2.0f}, 1e-5f, "effector on its target");
    // The target is 1.5 from the root, so equal bones meet halfway at 0.75.
    EXPECT_NEAR(list[1].m[12], 0.75f, 1e-5f);
    EXPECT_GT(list[1].m[13], 0.5f);  // bent towards +y
    QXS_MATRIX child;  // the effector turns with the second bone
    // The child's offset of 1 along y is applied in the effector's solved frame. An effector that
    // kept an unturned frame would put the child elsewhere.
    qxTranslateMatrix(&child, &list[2], 0.0f, 1.0f, 0.0f);
    EXPECT_TRUE(QxMatrixNear(list[3], child, 1e-6f)) << "child of the effector";
    ExpectVec(Translation(list[4]), {0.0f, 0.0f, 3.0f}, 1e-6f, "next root");

    FxStack s;
    QXS_MATRIX palette[5];
    qxCalcMatrixPaletteTRSList(palette, nullptr, f.object, trs, &base, &s.stack, 0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(QxMatrixNear(palette[i], list[i], 1e-5f)) << "palette " << i;
        QXS_MATRIX one;
        // The single-node call gets the whole TRS list, since a chain member's matrix depends on
        // other nodes, and must give the same matrix as the full walk.
        qxCalcNodeMatrixTRSList(&one, f.object, i, trs, &base);
        EXPECT_TRUE(QxMatrixNear(one, list[i], 1e-5f)) << "single node " << i;
    }
    // The palette walk must pop as many matrices as it pushes, leaving the caller's stack empty
    // again.
    EXPECT_EQ(s.stack.depth, 0u);
}

}  // namespace
