// What the two motion-info commands share: the info list and the choice of the next info (in
// order with list repeats, picked from a counter through the random table, or at random), the
// motion essences of the leaf's second resource list, the blend from the running motion into
// a new one, and the loop and end messages through the trunk's callback.
#pragma once

#include "utility/ulfrex/momentum/ufm_list.h"
#include "utility/ulfrex/ufk_mombase.h"

// Work flags.
constexpr uint16_t kUfmMotionRunning = 0x01;  // set by the exec calls; until then no advance, no blend
constexpr uint16_t kUfmMotionLinking = 0x02;
constexpr uint16_t kUfmMotionBackwards = 0x08;

// Object flag: the list has run out (or the window closed without keep affection).
constexpr uint16_t kUfmMotionEnded = 0x10;

// Selection modes.
constexpr uint32_t kUfmMotionInOrder = 0, kUfmMotionPickEach = 1, kUfmMotionPickOnce = 2;

// The message kind of motion events.
constexpr unsigned kUfmMotionMessage = 3;

class _ufmMotionInfoBase : public _ufkMomBase {
public:
    bool IsEnded() const { return m_state & kUfmMotionEnded; }

    int32_t m_index;
    int32_t m_count;
    int32_t m_listRepeats;  // left
    const _ufdList<_ufdResourceData>* m_pResources;  // the leaf's four lists
    float m_linkRate;
    float m_linkStep;
    float m_linkFrame;
    float m_loopHold;  // left
    float m_endHold;
    RykEssenceBase* m_pMotion;

protected:
    _ufmMotionInfoBase(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    // The class's info list (checked whole, each info `infoBytes` long), list repeats and link
    // length; a missing or empty list fails the command.
    void TakeInfos(ZvPtr32<const _ufmEntryList<uint32_t>> infos, unsigned infoBytes, int32_t listRepeats,
                   float linkLength);

    const void* Info(int32_t i) const;
    // The index of the info to load when one ends (or the window opens): false when the list
    // has run out (the ended flag is set then).
    bool _NextIndex(uint32_t selection, uint32_t pick);
    void _DetermineInfoNum(uint32_t pick);
    // Entry n of the leaf's motion list (resource list 2), null beyond it.
    RykEssenceBase* LeafMotion(uint32_t n) const;
    unsigned LeafMotionCount() const;
    // Starts the blend into the new motion (model nodes): link frame `frame`, or the motion's
    // frame count `frames` for a frame of -1.
    void _SetMotionLink(uint32_t link, float frame, float frames);
    void RunLink(float step);
    void SendMessage(uint32_t on, uint32_t type, uint32_t value) const;

private:
    const _ufmEntryList<uint32_t>* m_pInfos;
};
