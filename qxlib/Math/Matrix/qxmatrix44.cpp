// Full 4x4 products that touch only the elements that can be non-zero: projection times an
// affine matrix, and the two pre-multiplying 44 forms (dst = T * src, dst = S * src).
#include <cstring>

#include "qxlib/Math/qxmath.h"

void qxMultiplyProjectionMatrix(QXS_MATRIX* dst, const QXS_MATRIX* p, const QXS_MATRIX* m) {
    const float* a = p->m;
    const float* b = m->m;
    float r[16];
    for (int col = 0; col < 3; ++col) {
        r[col * 4] = a[0] * b[col * 4];
        r[col * 4 + 1] = a[5] * b[col * 4 + 1];
        r[col * 4 + 2] = a[10] * b[col * 4 + 2];
        r[col * 4 + 3] = a[11] * b[col * 4 + 2];
    }
    r[12] = a[0] * b[12] + a[12];
    r[13] = a[5] * b[13] + a[13];
    r[14] = a[10] * b[14] + a[14];
    r[15] = a[11] * b[14] + a[15];
    std::memcpy(dst->m, r, sizeof r);
}

// Row 3 of src enters: every row r < 3 gains t_r times row 3.
void qxMultiplyTranslationMatrix44(QXS_MATRIX* dst, float x, float y, float z, const QXS_MATRIX* src) {
    const float t[3] = {x, y, z};
    const float* a = src->m;
    float r[16];
    for (int col = 0; col < 4; ++col) {
        const float w = a[col * 4 + 3];
        for (int row = 0; row < 3; ++row) r[col * 4 + row] = a[col * 4 + row] + t[row] * w;
        r[col * 4 + 3] = w;
    }
    std::memcpy(dst->m, r, sizeof r);
}

void qxMultiplyScalingMatrix44(QXS_MATRIX* dst, float sx, float sy, float sz, const QXS_MATRIX* src) {
    const float s[3] = {sx, sy, sz};
    const float* a = src->m;
    float r[16];
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 3; ++row) r[col * 4 + row] = a[col * 4 + row] * s[row];
        r[col * 4 + 3] = a[col * 4 + 3];
    }
    std::memcpy(dst->m, r, sizeof r);
}
