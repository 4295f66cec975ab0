// The motion set: motion infos played on a model, camera, light or cell-sprite node, each a
// range of frames at a speed (backwards when negative) with repeats, holds at the loop point
// and at the end, a phase from a counter, and for models a blend into each new motion; loops
// and info ends reported through the trunk's callback.
#pragma once

#include "utility/ulfrex/momentum/ufm_motion_info.h"

struct _ufmMotionSetParam {
    uint32_t selection;  // kUfmMotionInOrder, ...PickEach, ...PickOnce, else info 0 again
    int32_t listRepeats;  // negative: for ever
    uint32_t pick;  // 0 own counter, 1 branch counter, 2 random, else keep
    uint32_t link;
    float linkLength;  // also the link frame; -1: the new motion's frame count
    ZvPtr32<const _ufmEntryList<uint32_t>> infos;
    uint32_t loopMessage;
    uint32_t messageType;
    uint32_t messageValue;
};
static_assert(sizeof(_ufmMotionSetParam) == 36, "motion set block");

struct _ufmMotionSetInfo {
    uint32_t motion;  // resource list 2
    float speed;      // negative: backwards
    float start;      // negative: the first frame of the direction
    float end;        // forwards negative: the frame count; backwards at least 0
    int32_t repeats;  // negative: for ever
    uint32_t slot;    // the node's motion slot; a cell sprite's action
    uint32_t phaseCounter;  // _GT_COUNTER, 0: no phase
    uint32_t phaseUsesRepeats;
    float loopHold;
    float endHold;
    uint32_t loopFromFirst;
};
static_assert(sizeof(_ufmMotionSetInfo) == 44, "motion set info");

class _ufmMotionSet : public _ufmMotionInfoBase {
public:
    _ufmMotionSet(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void ExecCallingAfter(RyMatrix* matrix, float step) override;
    void ControlCallback(int type, int value) override;
    static unsigned GetId() { return 500; }

    // Virtual for the game's variant, which checks and reports each selection.
    virtual void _SetMotionInfo(unsigned advance);
    void _ReleaseObject() {}

    const _ufmMotionSetInfo* m_pInfo;
    float m_current;
    float m_loopStart;
    float m_end;
    float m_speed;
    int32_t m_repeats;

protected:
    // The whole ranges a phase of `ratio` ranges passes: the fraction dropped.
    virtual int64_t _PhaseTurns(float ratio) const;

private:
    void LoopMessage() const;
    // The info's range ran out: hold, or report and load the next info.
    void AtEnd(float step);
    const _ufmMotionSetParam* m_pBlock;
};
