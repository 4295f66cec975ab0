// A matrix stack over the caller's array of maxDepth + 1 matrices; the state lives in the
// caller's record.
#include "qxlib/Math/qxmath.h"

void qxSetUpMatrixStack(QXS_MATRIXSTACK* stack, QXS_MATRIX* array, uint32_t maxDepth) {
    stack->maxDepth = maxDepth;
    stack->base = array;
    qxClearMatrixStack(stack);
}

void qxClearMatrixStack(QXS_MATRIXSTACK* stack) {
    stack->depth = 0;
    stack->current = stack->base;
    qxMakeUnitMatrix(stack->current);
}

QXS_MATRIX* qxGetCurrentMatrix(QXS_MATRIXSTACK* stack) {
    return stack->current;
}

void qxSetCurrentMatrix(QXS_MATRIXSTACK* stack, const QXS_MATRIX* m) {
    qxCopyMatrix(stack->current, m);
}

// Beyond the maximum depth a push does nothing.
void qxPushMatrix(QXS_MATRIXSTACK* stack, const QXS_MATRIX* m) {
    if (stack->depth >= stack->maxDepth) return;
    QXS_MATRIX* next = stack->current + 1;
    qxCopyMatrix(next, m ? m : stack->current);
    stack->current = next;
    ++stack->depth;
}

uint32_t qxPopMatrix(QXS_MATRIXSTACK* stack) {
    if (stack->depth > 0) {
        --stack->current;
        --stack->depth;
    }
    return stack->depth;
}
