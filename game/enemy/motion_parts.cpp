// The parts of the motion controller: a blend slot, and a playing motion with its end
// prediction and its frame advance (loops, holds, wraps, the blend slots and the fade weight).
#include "game/enemy/motion_union.h"

#include "game/core/frame_rate.h"
#include "renderer/qb_model.h"

// Steps a motion and its blend slots through time and works out when they run out. Each frame
// LoopCheck comes first: it stores the signed step and flags an end that the coming step will
// reach. FrameInc then takes that same step, wraps or holds at the end, moves the blend slots and
// lowers the fade weight. Calling FrameInc without a fresh LoopCheck would reuse an old step and
// old flags.
const float g_MotUnion_Hokan = 24.0f;

void SMotionBlendParts::Init() {
    motion = nullptr;
    frame = 0.0f;
    endMode = 0;
    ended = 0;
    noRemap = 0;
    speed = 1.0f;
}

void SMotionLinkParts::Init(unsigned blendInit) {
    motion = nullptr;
    frame = prevFrame = 0.0f;
    endThisFrame = endWithinBlend = 0;
    noRemap = 0;
    cycleShift.Init();
    blendFrames = g_MotUnion_Hokan;
    loopCount = 0;
    wrapped = 0;
    speed = 1.0f;
    step = 1.0f;
    weight = weightRate = easedWeight = 0.0f;
    if (blendInit) BlendInit();
}

void SMotionLinkParts::BlendInit() {
    for (SMotionBlendParts& b : blend) b.Init();
}

int SMotionLinkParts::LoopCheck() {
    endThisFrame = endWithinBlend = 0;
    step = FrameRateMgr_GetDiffByVcntf() * speed;
    if (!motion) return 0;
    const float start = motion->GetStartMotionFrame();
    const float last = motion->GetMaxMotionFrame();
    // A count of 0 runs without end but is flagged at each pass too, and FrameInc relies on that
    // flag to wrap it.
    const bool lastPass = loopCount <= 1;
    int reaches = 0;
    if (speed > 0.0f) {
        if (!(last > frame + step)) {
            if (lastPass) endThisFrame = 1;
            reaches = 1;
        }
        // With last 60, a step of 1 and 24 blend frames this turns on at frame 35, since 35 + 1 +
        // 24 reaches 60.
        if (!(last > frame + step + blendFrames) && lastPass) endWithinBlend = 1;
    } else if (speed < 0.0f) {
        if (start > frame + step) {
            if (lastPass) endThisFrame = 1;
            reaches = 1;
        }
        if (start > frame + step - blendFrames && lastPass) endWithinBlend = 1;
    }
    return reaches;
}

namespace {

// Eases the fade so a cross-fade starts and ends gently.
float Ease(float w) {
    if (w == 0.0f) return 0.0f;
    const float u = 1.0f - w;
    // Both halves meet at 0.5; 0.25 gives 0.125 and 0.75 gives 0.875.
    return w > 0.5f ? 1.0f - 2.0f * u * u : 2.0f * w * w;
}

void AdvanceSlot(SMotionBlendParts& b, float frameStep) {
    b.ended = 0;
    if (!b.motion) return;
    const float start = b.motion->GetStartMotionFrame();
    const float last = b.motion->GetMaxMotionFrame();
    b.frame += frameStep * b.speed;
    float end, wrappedTo;
    if (b.speed >= 0.0f && b.frame >= last) {
        end = last;
        wrappedTo = b.frame - last + start;
    } else if (b.speed < 0.0f && b.frame < start) {
        end = start;
        wrappedTo = last - start + b.frame;
    } else {
        return;
    }
    if (b.endMode == kMotionBlendEndHold)
        b.frame = end;
    else if (b.endMode == kMotionBlendEndWrap)
        b.frame = wrappedTo;
    else
        b.motion = nullptr;
    b.ended = 1;
}

}  // namespace

void SMotionLinkParts::FrameInc(unsigned hold, unsigned) {
    // Saved before the hold check, so a held motion has frame equal to prevFrame and shows no root
    // travel.
    prevFrame = frame;
    wrapped = 0;
    if (hold || !motion) return;
    const float frameStep = FrameRateMgr_GetDiffByVcntf();
    for (SMotionBlendParts& b : blend) AdvanceSlot(b, frameStep);

    const float start = motion->GetStartMotionFrame();
    const float last = motion->GetMaxMotionFrame();
    // Past an end: wrap while passes remain (or without end), else hold on it.
    auto pastEnd = [this](float end, float wrappedTo, int direction) {
        if (loopCount != 1) {
            // A count of 3 goes to 2 and then 1 with a wrap each time; the third end holds.
            if (loopCount > 1) --loopCount;
            if (endThisFrame || loopCount > 0) {
                frame = wrappedTo;
                wrapped = direction;
                return;
            }
        }
        frame = end;
    };
    frame += step;
    // The overshoot carries over: in frames 0 to 30, 29.5 plus 1 lands on 0.5, not on 0.
    if (speed >= 0.0f && frame >= last)
        pastEnd(last, frame - last + start, 1);
    else if (speed < 0.0f && frame < start)
        pastEnd(start, last - start + frame, -1);

    if (weight > 0.0f) weight -= frameStep * weightRate;
    if (weight < 0.0f) weight = 0.0f;
    easedWeight = Ease(weight);
}
