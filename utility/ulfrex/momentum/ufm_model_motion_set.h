// The model motion set: motion infos played on a model node, each from a start frame to its
// end with repeats and holds, carrying the element along with the movement of one of the
// model's nodes at every loop and info end (root motion), with fixed parts of the position and
// rotation where the info says; start frame and speed can be sent by send-param commands.
#pragma once

#include "utility/ulfrex/momentum/ufm_motion_info.h"

struct _ufmModelMotionSetParam {
    uint32_t selection;
    int32_t listRepeats;
    uint32_t pick;
    float speed;  // the default
    uint32_t link;
    float linkLength;
    float linkFrame;  // -1: the frame count of the motion being left
    uint32_t carry;
    uint32_t node;
    uint32_t endMessage;
    uint32_t messageType;
    uint32_t messageValue;
    ZvPtr32<const _ufmEntryList<uint32_t>> infos;
};
static_assert(sizeof(_ufmModelMotionSetParam) == 52, "model motion set block");

struct _ufmModelMotionSetInfo {
    uint32_t motion;
    float end;        // negative: the frame count
    int32_t repeats;  // negative: for ever
    float loopHold;   // once an info
    float endHold;
    uint32_t positionMode;
    float position[3];
    uint32_t rotationMode;
    int32_t angles[3];  // whole degrees
};
static_assert(sizeof(_ufmModelMotionSetInfo) == 52, "model motion set info");

class _ufmModelMotionSet : public _ufmMotionInfoBase {
public:
    _ufmModelMotionSet(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void ExecCallingAfter(RyMatrix* matrix, float step) override;
    void Exec(RyMatrix* matrix, float step) override;
    void SetExternControlParam(unsigned id, float value) override;
    void ClearExternControlParam() override;
    static unsigned GetId() { return 501; }

    void _SetMotionInfo();
    void _CalculateMotionMoved();
    void _ReleaseObject() {}

    float m_start;  // received value 0
    float m_speed;  // received value 1
    const _ufmModelMotionSetInfo* m_pInfo;
    float m_current;
    float m_end;
    int32_t m_repeats;
    int32_t m_moved;  // a movement waits to be taken up
    RyMatrix m_accumulated;
    RyMatrix m_movement;

private:
    const _ufmModelMotionSetParam* m_pBlock;
};
