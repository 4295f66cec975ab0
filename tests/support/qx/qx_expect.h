// Comparisons of QX values for tests: element by element, with the index in the message.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "qxlib/Math/qxmath.h"

inline ::testing::AssertionResult QxMatrixNear(const QXS_MATRIX& a, const QXS_MATRIX& b, float tol) {
    for (int i = 0; i < 16; ++i) {
        if (!(std::fabs(a.m[i] - b.m[i]) <= tol))
            return ::testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
    }
    return ::testing::AssertionSuccess();
}

// The 3x4 affine part only (rows 0..2).
inline ::testing::AssertionResult QxAffineNear(const QXS_MATRIX& a, const QXS_MATRIX& b, float tol) {
    for (int i = 0; i < 16; ++i) {
        if (i % 4 == 3) continue;
        if (!(std::fabs(a.m[i] - b.m[i]) <= tol))
            return ::testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult QxQuatNear(const QXS_QUATERNION& a, const QXS_QUATERNION& b, float tol) {
    const float da[4] = {a.x, a.y, a.z, a.w}, db[4] = {b.x, b.y, b.z, b.w};
    for (int i = 0; i < 4; ++i) {
        if (!(std::fabs(da[i] - db[i]) <= tol))
            return ::testing::AssertionFailure() << "component " << i << ": (" << a.x << ", " << a.y << ", "
                                                 << a.z << ", " << a.w << ") vs (" << b.x << ", " << b.y
                                                 << ", " << b.z << ", " << b.w << ")";
    }
    return ::testing::AssertionSuccess();
}

// A quaternion and its negation are the same rotation.
inline ::testing::AssertionResult QxSameRotation(const QXS_QUATERNION& a, const QXS_QUATERNION& b, float tol) {
    if (QxQuatNear(a, b, tol)) return ::testing::AssertionSuccess();
    const QXS_QUATERNION n = {-b.x, -b.y, -b.z, -b.w};
    return QxQuatNear(a, n, tol);
}

// An affine matrix with every element distinct, so that swapped or dropped terms show.
inline QXS_MATRIX QxSampleAffine() {
    QXS_MATRIX m = {{0.8f, -0.3f, 0.5f, 0.0f, 0.2f, 0.9f, -0.4f, 0.0f,
                     -0.6f, 0.1f, 0.7f, 0.0f, 3.0f, -2.0f, 5.0f, 1.0f}};
    return m;
}
