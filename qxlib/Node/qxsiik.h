// Inverse kinematics of one- and two-bone chains: the effector's translation (in base space) is
// the target, and the chain's bones turn to reach it, by the cosine theorem for two bones.
// Bones lie along their node's local x axis; a bone's local x scale lengthens it.
#pragma once

#include "qxlib/Node/qxnode.h"

// m (in: the root's parent matrix; out: the root's world matrix), local (the root's local
// matrix, changed), e (in: translation = target; out: the effector's world matrix).
void qxCalc1BoneSIIK(QXS_MATRIX* m, QXS_MATRIX* local, QXS_MATRIX* e, float length);
// As above with the middle joint: mj receives its world matrix, localJ is its local matrix.
// bend chooses the side the joint folds to.
void qxCalc2BoneSIIK(QXS_MATRIX* m, QXS_MATRIX* localR, QXS_MATRIX* mj, QXS_MATRIX* localJ, QXS_MATRIX* e,
                     float lengthR, float lengthJ, int bend);
// Turns m so that its x axis points at p (given in m's space).
void qxAdjustMatrixXaxis(QXS_MATRIX* m, const QXS_VECTOR* p);
// The angle between sides a and b, opposite c; cosines are clamped to [-1, 1].
void qxCalcCosineTheorem(float* sine, float* cosine, float a, float b, float c);
// The angle between a and b (opposite c), and between a and c (opposite b).
void qxCalcCosineTheorem2(float* sine1, float* cosine1, float* sine2, float* cosine2, float a, float b, float c);

// Chains posed from a TRS list: m in: parent matrix, out: root; mj and e out.
void qxCalcMatrixTRSList1BoneSIIK(QXS_MATRIX* m, QXS_MATRIX* e, const QXS_OBJECT* object, const QXS_TRS* trs,
                                  const QXS_MATRIX* base, int rootIndex);
void qxCalcMatrixTRSList2BoneSIIK(QXS_MATRIX* m, QXS_MATRIX* mj, QXS_MATRIX* e, const QXS_OBJECT* object,
                                  const QXS_TRS* trs, const QXS_MATRIX* base, int rootIndex);

// Chains inside a motion matrix list; return the running sub-motion index after the chain.
int qxCalcMatrixListMotionNode1BoneSIIK(QXS_MATRIX* list, const QXS_OBJECT* object, const QXS_MATRIX* base,
                                        int rootIndex, int subIndex, const QXS_MOTION* motion, float frame);
int qxCalcMatrixListMotionNode2BoneSIIK(QXS_MATRIX* list, const QXS_OBJECT* object, const QXS_MATRIX* base,
                                        int rootIndex, int subIndex, const QXS_MOTION* motion, float frame);

// Chains met by the palette walks; they continue the walk past the chain.
void qxCalcMatrixPaletteMotionNode1BoneSIIK(int rootIndex);
void qxCalcMatrixPaletteMotionNode2BoneSIIK(int rootIndex);
void qxCalcMatrixPaletteTRSListNode1BoneSIIK(int rootIndex);
void qxCalcMatrixPaletteTRSListNode2BoneSIIK(int rootIndex);
