// Morph weights from morph motions, and the blend of two weight sets.
#include "qxlib/Morph/qxmorph.h"

int qxCalcMorphMotionWeight(const QXS_SUBMOTION* sub, float frame, float* weight) {
    if (!qxInterpolateFloatKind(sub->interp, sub->keys.get(), sub->keyCount, frame, weight)) return 0;
    return sub->keyCount > 0;
}

namespace {

// Weight tracks are the only ones the motion reads, each through qxCalcMorphMotionWeight.
bool IsWeightTrack(const QXS_SUBMOTION& sub) { return (sub.flags & kQxTrackMorphWeight) != 0; }

}  // namespace

int qxGetMorphSubMotionKeySize(const QXS_SUBMOTION* sub) {
    return IsWeightTrack(*sub) ? qxFloatKindKeySize(sub->interp) : 0;
}

void qxCalcMorphMotion(float* weights, const QXS_MORPHTARGETLIST* targets, const QXS_MOTION* motion, float frame) {
    if (!(motion->flags & kQxMotionMorph)) return;
    float f = frame;
    const int live = qxCalcMotionFrame(&f, motion->flags & kQxPlayModeMask, motion->start, motion->end, frame);
    for (int i = 0; i < targets->count; ++i) weights[i] = 0.0f;
    if (!live) return;
    for (int i = 0; i < motion->subMotionCount; ++i) {
        const QXS_SUBMOTION& sub = motion->subMotions[i];
        if (!IsWeightTrack(sub) || f < sub.activeFirst || f > sub.activeLast) continue;
        // A track aimed at a target the list does not have would write past the weights.
        if (sub.target < 0 || sub.target >= targets->count) continue;
        float g = f;
        if (!qxCalcMotionFrame(&g, sub.interp, sub.playStart, sub.playEnd, f)) continue;
        float w;
        if (qxCalcMorphMotionWeight(&sub, g, &w)) weights[sub.target] = w;
    }
}

void qxBlendMorphWeightPalette(float* out, const float* a, float fa, const float* b, float fb,
                               const QXS_MORPHTARGETLIST* targets) {
    for (int i = 0; i < targets->count; ++i) out[i] = a[i] * fa + b[i] * fb;
}
