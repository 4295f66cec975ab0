// Renderer math: direction to angles and the camera-facing fixes of billboards.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "renderer/qb_math.h"
#include "tests/renderer/render_fixture.h"

namespace {

TEST(QbMath, VectorToRotation) {
    struct Case {
        float x, y, z;
        int rx, ry;
    };
    const Case kCases[] = {
        {0, 0, 1, 0, 0},
        {1, 0, 0, 0, 16384},
        {0, 1, 0, -16384, 0},
        {0, 0, -1, 0, 32768},
        {1, 0, 1, 0, 8192},
    };
    for (const Case& c : kCases) {
        KfRotationWIN r;
        QbVectorToRotation(&r, c.x, c.y, c.z);
        EXPECT_EQ(r.x, c.rx) << c.x << " " << c.y << " " << c.z;
        EXPECT_EQ(r.y, c.ry) << c.x << " " << c.y << " " << c.z;
        EXPECT_EQ(r.z, 0);
    }
    const KfVectorQXGL from = {1, 1, 1, 1}, to = {1, 2, 1, 1};
    KfRotationWIN r;
    QbVectorToRotation(&r, &from, &to);
    EXPECT_EQ(r.x, -16384);
}

TEST(QbMath, VectorHelpers) {
    const KfVectorQXGL a = {1, 2, 3, 1}, b = {4, 6, 3, 1};
    EXPECT_EQ(_QbVectorToLength(&a, &b), 5.0f);
    EXPECT_EQ(_QbVectorToLength(3.0f, 4.0f, 0.0f), 5.0f);
    KfVectorQXGL p;
    _QbVectorCalcPoint2Length(&p, &a, &b, 10.0f);
    EXPECT_FLOAT_EQ(p.x, 7.0f);
    EXPECT_FLOAT_EQ(p.y, 10.0f);
    EXPECT_FLOAT_EQ(p.z, 3.0f);
    _QbPointToVector(&p, &b, &a);
    EXPECT_EQ(p.x, 3.0f);
    RenderSystem rs;
    NotifyLog log;
    KfMatrixQXGL m;
    std::memset(&m, 0x7F, sizeof m);
    QbMatrixCreateDecal(&m, &a, &b);
    EXPECT_TRUE(log.Saw(119));
    EXPECT_EQ(m.m[0], m.m[1]);  // untouched
}

// A camera-space matrix: rotation part given, at `at`.
KfMatrixQXGL Place(const float (&rotation)[9], KfVectorQXGL at) {
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) m.m[c * 4 + r] = rotation[c * 3 + r];
    KfSetMatrixTranslation(&m, &at);
    return m;
}

TEST(QbMath, ABillboardAlreadyFacingIsUnchanged) {
    // X fix: the axis turned a half turn about Y faces the direction (-1, 0, 0) made from a
    // place straight ahead.
    const float halfY[9] = {-1, 0, 0, 0, 1, 0, 0, 0, -1};
    const KfMatrixQXGL in = Place(halfY, {0, 0, -5, 1});
    KfMatrixQXGL out;
    QbMatrixFixCameraAxisX(&out, &in);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(out.m[i], in.m[i]) << i;
    // Z fix: the model's -Z axis already points at its place ahead.
    const float unit[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const KfMatrixQXGL ahead = Place(unit, {0, 0, -5, 1});
    QbMatrixFixCameraAxisZ(&out, &ahead);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(out.m[i], ahead.m[i]) << i;
}

TEST(QbMath, TheFixTurnsTheAxisOntoTheDirectionAboutTheModelsPlace) {
    const float unit[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const KfMatrixQXGL in = Place(unit, {3, 1, -4, 1});
    KfMatrixQXGL out = in;
    QbMatrixFixCameraAxisZ(&out, &out);  // in place
    // The model's -Z axis now points along its place (3, 1, -4) / |…|.
    const KfVectorQXGL minusZ = {0, 0, -1, 0};
    KfVectorQXGL axis;
    KfCalcVector(&axis, &out, &minusZ);
    const float len = std::sqrt(26.0f);
    EXPECT_NEAR(axis.x, 3 / len, 1e-5);
    EXPECT_NEAR(axis.y, 1 / len, 1e-5);
    EXPECT_NEAR(axis.z, -4 / len, 1e-5);
    EXPECT_EQ(out.m[12], 3.0f);
    EXPECT_EQ(out.m[13], 1.0f);
    EXPECT_EQ(out.m[14], -4.0f);

    // Opposite: the half-turn fallback about X.
    const KfMatrixQXGL behind = Place(unit, {0, 0, 5, 1});
    QbMatrixFixCameraAxisZ(&out, &behind);
    KfMatrixQXGL expected;
    KfRotateMatrixX(&expected, &behind, 0x8000);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(out.m[i], expected.m[i]) << i;
}

}  // namespace
