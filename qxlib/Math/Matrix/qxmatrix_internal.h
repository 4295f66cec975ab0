// Column helpers shared by the matrix builders, the transforming operations and the in-place
// Fast forms, so that every path rounds the same way.
#pragma once

#include "qxlib/Math/qxmath.h"

enum QxsAxis { kQxsAxisX = 0, kQxsAxisY = 1, kQxsAxisZ = 2 };

// Post-multiplying by a rotation about an axis mixes two columns: (i, j) = (1, 2) for X,
// (2, 0) for Y, (0, 1) for Z; col_i' = col_i*c + col_j*s and col_j' = col_j*c - col_i*s.
// Rows 0..2 only; everything is read before anything is written, so d may be a.
inline void qxsRotateColumns(float* d, const float* a, int axis, float s, float c) {
    static const int kPair[3][2] = {{1, 2}, {2, 0}, {0, 1}};
    const int i = kPair[axis][0] * 4;
    const int j = kPair[axis][1] * 4;
    float ci0 = a[i] * c + a[j] * s, ci1 = a[i + 1] * c + a[j + 1] * s, ci2 = a[i + 2] * c + a[j + 2] * s;
    float cj0 = a[j] * c - a[i] * s, cj1 = a[j + 1] * c - a[i + 1] * s, cj2 = a[j + 2] * c - a[i + 2] * s;
    d[i] = ci0; d[i + 1] = ci1; d[i + 2] = ci2;
    d[j] = cj0; d[j + 1] = cj1; d[j + 2] = cj2;
}

// For dst != src: the columns an operation leaves alone are copied (rows 0..2) and the fourth
// row becomes (0, 0, 0, 1). keep is a bit mask of the columns (0..3) to copy.
inline void qxsCopyUntouched(float* d, const float* a, unsigned keep) {
    for (int col = 0; col < 4; ++col) {
        if (keep & (1u << col)) {
            d[col * 4] = a[col * 4];
            d[col * 4 + 1] = a[col * 4 + 1];
            d[col * 4 + 2] = a[col * 4 + 2];
        }
    }
    d[3] = 0.0f; d[7] = 0.0f; d[11] = 0.0f; d[15] = 1.0f;
}

// Mask of the columns a rotation about axis does not touch (its own column and translation).
inline unsigned qxsUntouchedByRotation(int axis) {
    return (1u << axis) | 8u;
}

// Euler orders as the sequence of post-multiplications: XYZ is M*Rz*Ry*Rx (X acts first).
struct QxsEulerOrder {
    int axis[3];
};
constexpr QxsEulerOrder kQxsOrderXYZ = {{kQxsAxisZ, kQxsAxisY, kQxsAxisX}};
constexpr QxsEulerOrder kQxsOrderXZY = {{kQxsAxisY, kQxsAxisZ, kQxsAxisX}};
constexpr QxsEulerOrder kQxsOrderZXY = {{kQxsAxisY, kQxsAxisX, kQxsAxisZ}};

// m = m * R(order), zero angles skipped; rows 0..2 only.
inline void qxsRotateEulerInPlace(float* m, const QxsEulerOrder& order, const int angles[3]) {
    for (int k = 0; k < 3; ++k) {
        int axis = order.axis[k];
        if (angles[axis] == 0) continue;
        float s, c;
        qxSinCos(angles[axis], &s, &c);
        qxsRotateColumns(m, m, axis, s, c);
    }
}
