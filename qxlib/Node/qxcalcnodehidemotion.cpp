// The hide tracks of a node motion at a frame, marked in a node status list.
#include "qxlib/Node/qxnodetree_internal.h"

namespace {
inline uint32_t qxsLiveHidePlay(const QXS_MOTION* motion, const QXS_SUBMOTION* sub, float frame) {
    // A clamped motion ends on each track's final value even where the track repeats.
    if ((motion->flags & kQxPlayClamp) && frame == sub->activeLast) return kQxPlayClamp;
    return sub->interp;
}
}  // namespace

void qxCalcNodeHideMotion(uint32_t* status, const QXS_MOTION* motion, float frame, int nodeCount) {
    if (!(motion->flags & kQxMotionNode)) return;
    float mapped;
    if (!qxsMapMotionHeader(motion, frame, &mapped)) return;
    const QXS_SUBMOTION* subs = motion->subMotions.get();
    for (int i = 0; i < motion->subMotionCount; ++i) {
        const QXS_SUBMOTION* sub = &subs[i];
        if (!(sub->flags & kQxTrackHide) || mapped < sub->activeFirst || mapped > sub->activeLast) continue;
        if (sub->target < 0 || sub->target >= nodeCount) continue;
        float trackFrame;
        if (!qxCalcMotionFrame(&trackFrame, qxsLiveHidePlay(motion, sub, mapped), sub->playStart, sub->playEnd, mapped))
            continue;
        if (qxCalcMotionNodeHide(sub, trackFrame)) status[sub->target] |= kQxNodeStatusHidden;
    }
}
