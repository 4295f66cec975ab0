// Cross-fades and layers of poses on TRS lists: linking two lists by a ratio, blending a motion
// over a base list in one of three modes, and a palette built straight from two motions.
#pragma once

#include "qxlib/Node/qxnode.h"

// Blend modes of qxBlendMotion.
constexpr int kQxBlendReplace = 0;
constexpr int kQxBlendRelativeTranslation = 1;
constexpr int kQxBlendAdditive = 2;  // against the rest pose

// out[i] = a[i] blended towards b[i] by ratio (slerp on the shorter arc); out may be a or b.
void qxLinkMotion(QXS_TRS* out, const QXS_TRS* a, const QXS_TRS* b, int count, float ratio);
void qxBlendMotion(QXS_TRS* out, const QXS_TRS* base, const QXS_OBJECT* object, const QXS_MOTION* motion,
                   float frame, int mode);
void qxBlendMotionNode(QXS_TRS* out, const QXS_TRS* base, const QXS_OBJECT* object, int nodeIndex,
                       const QXS_MOTION* motion, float frame, int mode);
// Palette of motion 0 at frame 0 linked with motion 1 at frame 1 by ratio.
void qxCalcMatrixPaletteLinkMotion(QXS_MATRIX* palette, uint32_t* status, const QXS_OBJECT* object,
                                   const QXS_MOTION* motion0, float frame0, const QXS_MOTION* motion1, float frame1,
                                   float ratio, const QXS_MATRIX* base, QXS_MATRIXSTACK* stack,
                                   uint32_t rootScaleFlag);
void qxCalcMatrixPaletteLinkMotionNode(int nodeIndex);
