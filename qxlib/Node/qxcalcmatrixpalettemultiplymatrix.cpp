// One matrix laid in front of a whole list or palette (a world matrix over object-space poses).
#include "qxlib/Node/qxnode.h"

void qxCalcMultiplyMatrices(QXS_MATRIX* dst, const QXS_MATRIX* m, const QXS_MATRIX* src, int count) {
    for (int i = 0; i < count; ++i) {
        if (src)
            qxMultiplyMatrix(&dst[i], m, &src[i]);
        else
            qxCopyMatrix(&dst[i], m);
    }
}

void qxCalcMatrixListMultiplyMatrix(QXS_MATRIX* dst, const QXS_MATRIX* m, const QXS_MATRIX* src, int count) {
    qxCalcMultiplyMatrices(dst, m, src, count);
}

void qxCalcMatrixPaletteMultiplyMatrix(QXS_MATRIX* dst, const QXS_MATRIX* m, const QXS_MATRIX* src, int count) {
    qxCalcMultiplyMatrices(dst, m, src, count);
}
