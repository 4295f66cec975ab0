// The swing kernel: the free step whatever the frame step, the bone's limits (clamp, half-turn
// edge, lower limit winning), a target on the pivot, the pendulum's dead stop, the contact's
// single damping, and a joint at rest staying there.
#include <gtest/gtest.h>

#include <vector>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/bosses/common/swing.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "renderer/qb_object3d.h"
#include "tests/game/combat/combat_fixture.h"
#include "tools/colliwriter/colli_writer.h"

namespace {

// A shot of a parent at the origin and a joint node on it, both unturned: rest is along +x.
struct TwoNodes {
    HandShot shot{3};
    KfMatrixQXGL base;
    TwoNodes() { KfUnitMatrix(&base); }
};

// The bone turned `y` about Y and `z` about Z from +x, `length` long.
KfVectorQXGL Bone(int y, int z, float length = 1.0f) {
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    KfRotateMatrixXYZ(&m, &m, 0, y, z);
    const KfVectorQXGL x = {length, 0, 0, 1};
    KfVectorQXGL out;
    KfCalcVector(&out, &m, &x);
    return out;
}

void AnglesOf(const KfVectorQXGL& v, int* y, int* z) {
    GetAngleZY(v.x, v.y, v.z, y, z);
    *y = int16_t(*y), *z = int16_t(*z);
}

constexpr int kDeg50 = 9102, kDeg30 = 5461;

TEST(Swing, AFreePointFallsTheSameWhateverTheFrameStep) {
    CFrameRateMgr pacer;
    pFrameRateMgr = &pacer;
    for (float step : {1.0f, 4.0f}) {
        pacer.m_frameStep = step;
        CSwingBase s(2.0f, kSwingSpring, 0.5f, 1.0f);
        const KfVectorQXGL at = {3, 4, 5, 1};
        s.PreCalc(&at);
        s.Calc(&at, &at);
        EXPECT_EQ(s.m_vVelocity.x, 0.0f) << step;
        EXPECT_EQ(s.m_vVelocity.y, -0.026405556f) << step;
        EXPECT_EQ(s.m_vVelocity.z, 0.0f) << step;
    }
    pFrameRateMgr = nullptr;
}

TEST(Swing, HalfTurnDifferencesDoNotClamp) {
    struct Case { int value, limit, upper, lower; };
    const Case cases[] = {
        {0, 8192, 0, 1},             // inside both
        {8193, 8192, 1, 0},          // just past the upper
        {8192 - 0x8000, 8192, 0, 0},  // exactly a half turn below: neither
        {8191 - 0x8000, 8192, 1, 0},  // one more wraps to past
        {-8193, -8192, 0, 1},        // just past the lower
        {-8192 + 0x8000, -8192, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SwingPastUpper(c.value, c.limit), c.upper) << c.value << " vs " << c.limit;
        if (c.limit < 0) {
            EXPECT_EQ(SwingPastLower(c.value, c.limit), c.lower) << c.value << " vs " << c.limit;
        }
    }
}

TEST(Swing, ABonePastItsLimitIsSetOnItAndItsSpeedHalves) {
    struct Case { int y, z; int wantY, wantZ, inside; };
    const Case cases[] = {
        {kDeg50, 0, 8192, 0, 0},
        {-kDeg50, 0, -8192, 0, 0},
        {0, kDeg50, 0, 8192, 0},
        {kDeg30, -kDeg30, kDeg30, -kDeg30, 1},
    };
    for (const Case& c : cases) {
        TwoNodes t;
        // Damper 1 and no gravity: the step adds nothing, so the speed shows the clamp alone.
        CSwingJoint j(t.shot.shot, 0, 1, 1.0f, 1.0f, kSwingSpring, 1.0f, 0.0f, -8192, 8192, -8192, 8192, nullptr, nullptr);
        EXPECT_EQ(j.m_pJoint->m_iDefY, 0);
        EXPECT_EQ(j.m_pJoint->m_iDefZ, 0);
        j.m_vPredict = Bone(c.y, c.z);
        j.m_vVelocity = {1.0f, 0.0f, 0.0f, 1.0f};
        j.Calc(&t.base);
        int y = 0, z = 0;
        AnglesOf(j.m_pJoint->m_vBone, &y, &z);
        EXPECT_NEAR(y, c.wantY, 1) << c.y << "," << c.z;
        EXPECT_NEAR(z, c.wantZ, 1) << c.y << "," << c.z;
        EXPECT_FLOAT_EQ(j.m_vVelocity.x, c.inside ? 0.97f : 0.485f) << c.y << "," << c.z;
        // Unlinked: the matrix is the bone's direction with the rest twist alone.
        KfVectorQXGL x;
        const KfVectorQXGL unit = {1, 0, 0, 1};
        KfCalcVector(&x, &j.m_pJoint->m_mtx, &unit);
        EXPECT_NEAR(x.x, j.m_pJoint->m_vBone.x, 1e-4f);
        EXPECT_NEAR(x.y, j.m_pJoint->m_vBone.y, 1e-4f);
        EXPECT_NEAR(x.z, j.m_pJoint->m_vBone.z, 1e-4f);
    }
    // CJoint::Calc alone says whether it clamped.
    TwoNodes t;
    CJoint bone(t.shot.shot, 0, 1, 1.0f, -8192, 8192, -8192, 8192);
    bone.InitDefPos();
    bone.m_vBone = Bone(kDeg50, 0);
    EXPECT_EQ(bone.Calc(nullptr), 0);
    EXPECT_EQ(bone.Calc(nullptr), 1) << "now on the limit";
}

TEST(Swing, RestAnglesAndTwistComeFromTheShot) {
    struct Case { int y, z, roll; };
    for (const Case& c : {Case{0, 0, 0}, Case{0, -0x4000, 0}, Case{2000, 3000, 0x2000}, Case{0, 0x1000, -0x3000}}) {
        HandShot shot(3);
        KfRotateMatrixXYZ(&shot.shot->Matrices()[1], &shot.shot->Matrices()[1], c.roll, c.y, c.z);
        CJoint j(shot.shot, 0, 1, 2.0f, -8192, 8192, -8192, 8192);
        j.InitDefPos();
        EXPECT_NEAR(int16_t(j.m_iDefY), c.y, 2) << c.y << "," << c.z;
        EXPECT_NEAR(int16_t(j.m_iDefZ), c.z, 2) << c.y << "," << c.z;
        // The mapping is linear in the cosine: a quarter turn of roll gives 0x4000 exactly.
        const int linear = 0x4000 - int(16384.0f * KfCos(c.roll));
        EXPECT_NEAR(j.m_iTwist < 0 ? -j.m_iTwist : j.m_iTwist, linear < 0 ? -linear : linear, 2) << c.roll;
        // At rest the bone stays where it is, and the solve rebuilds the node's rotation.
        j.Calc(nullptr);
        const KfVectorQXGL y = {0, 1, 0, 1};
        KfVectorQXGL a, b;
        KfCalcVector(&a, &j.m_mtx, &y);
        KfCalcVector(&b, &shot.shot->Matrices()[1], &y);
        if (c.roll == 0) {
            EXPECT_NEAR(a.x, b.x, 1e-3f) << c.y << "," << c.z;
            EXPECT_NEAR(a.y, b.y, 1e-3f) << c.y << "," << c.z;
            EXPECT_NEAR(a.z, b.z, 1e-3f) << c.y << "," << c.z;
        }
    }
}

TEST(Swing, ATargetOnThePivotLeavesTheBoneAsItWas) {
    TwoNodes t;
    CJoint j(t.shot.shot, 0, 1, 1.0f, -8192, 8192, -8192, 8192);
    j.InitDefPos();
    j.m_vBone = Bone(1000, 2000);
    const KfVectorQXGL before = j.m_vBone, pivot = {0, 0, 0, 1};
    j.SetPos(&pivot, &t.base);
    EXPECT_EQ(j.m_vBone.x, before.x);
    EXPECT_EQ(j.m_vBone.y, before.y);
    EXPECT_EQ(j.m_vBone.z, before.z);
    // The same for a pendulum whose weight is predicted on its pivot.
    CSwingObject o(nullptr, 3.0f, 5.0f, kSwingSpring, 0.5f, 1.0f, -8192, 8192, -8192, 8192);
    o.m_vPredict = pivot;
    o.Calc(&t.base);
    EXPECT_EQ(o.m_iAngX, 0);
    EXPECT_EQ(o.m_iAngZ, 0);
    EXPECT_FLOAT_EQ(o.m_vPoint.y, -3.0f);
}

TEST(Swing, APendulumPastItsLimitStopsDead) {
    struct Case { float x, y, z; int angX, angZ; bool clamped; };
    const float s60 = 3.0f * KfSin(10923), c60 = 3.0f * KfCos(10923);
    const Case cases[] = {
        {s60, -c60, 0, 0, 8192, true},    // 60 degrees about Z
        {0, -c60, -s60, 8192, 0, true},   // about X
        {-s60, -c60, 0, 0, -8192, true},
        {0.5f, -3.0f, 0, 0, 0, false},    // a small tilt keeps moving
    };
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    for (const Case& c : cases) {
        CSwingObject o(nullptr, 3.0f, 5.0f, kSwingSpring, 1.0f, 0.0f, -8192, 8192, -8192, 8192);
        o.m_vPredict = {c.x, c.y, c.z, 1.0f};
        o.m_vVelocity = {0.2f, 0.1f, 0.3f, 1.0f};
        o.Calc(&m);
        if (c.clamped) {
            EXPECT_EQ(o.m_iAngX, c.angX) << c.x << "," << c.z;
            EXPECT_EQ(o.m_iAngZ, c.angZ) << c.x << "," << c.z;
            EXPECT_EQ(o.m_vVelocity.x, 0.0f);
            EXPECT_EQ(o.m_vVelocity.y, 0.0f);
            EXPECT_EQ(o.m_vVelocity.z, 0.0f);
        } else {
            EXPECT_FLOAT_EQ(o.m_vVelocity.x, 0.2f * 0.97f);
        }
        EXPECT_NEAR(KfGetVectorScalar(&o.m_vPoint), 3.0f, 1e-4f);
    }
}

TEST_F(Combat, AContactDampsAJointOnceEvenWhenTheSecondTestHits) {
    // A body sphere round the pivot: every end point of the bone lies inside it.
    HitShapeWriter w;
    w.Sphere(0, {0, 0, 0, 1}, 5.0f);
    JointBody body(m_attack, w.Finish());
    ASSERT_EQ(body.created, 1);

    TwoNodes t;
    CSwingJoint j(t.shot.shot, 0, 1, 1.0f, 1.0f, kSwingSpring, 1.0f, 0.0f, -8192, 8192, -8192, 8192, nullptr, nullptr);
    j.m_vPredict = Bone(0, 0);
    j.m_vVelocity = {1.0f, 0.0f, 0.0f, 1.0f};
    j.Calc(&t.base);
    EXPECT_FLOAT_EQ(j.m_vVelocity.x, 0.3f * 0.97f);
    m_attack->PostOut();
}

}  // namespace
