// What the value commands share: the applying mark and its life after the window, key lists
// and parameter id lists checked once at construction, sending to the target, the colour a
// command puts on its leaf's node, and the random draws with their seeds.
#pragma once

#include <cstdint>

#include "utility/ulfrex/momentum/ufm_common.h"
#include "utility/ulfrex/momentum/ufm_list.h"
#include "utility/ulfrex/ufk_mombase.h"
#include "utility/ulfrex/ufk_util.h"

// Work flag of the random commands (and the accumulating rotate): ExecCallingNow has run.
constexpr uint16_t kUfmWorkRan = 0x01;

// A key list or parameter id list, which the commands need to hold at least one entry: the
// list the word names, checked whole, or null.
template <class V>
const _ufmEntryList<V>* UfmCheckKeys(const _ufkSpan& span, ZvPtr32<const _ufmEntryList<V>> word) {
    const _ufmEntryList<V>* list = UfmCheckList(span, word);
    return list && list->num ? list : nullptr;
}

// A word naming a parameter id list.
using UfmIdWord = ZvPtr32<const _ufmEntryList<uint32_t>>;

// The command class convention: the SetUp factory and the kind id of class C.
template <class C, unsigned Id>
struct UfmClass {
    static _ufkMomBase* SetUp(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) {
        return UfkMomSetUp<C>(t, b, l);
    }
    static unsigned GetId() { return Id; }
};

// The base of the value commands.
class _ufmValueBase : public _ufkMomBase {
public:
    _ufmValueBase(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : _ufkMomBase(t, b, l) {}

    // After the window the value stays applied only with keep affection.
    void ExecCallingAfter(RyMatrix*, float) override {
        if (!_isKeepAffection()) m_state &= ~kUfkMomApplying;
    }

    bool Applying() const { return (m_state & (kUfkMomApplying | kUfkFlagFailed)) == kUfkMomApplying; }
    void SetApplying() { m_state |= kUfkMomApplying; }
    void Fail() { m_state |= kUfkFlagFailed; }

    // Send-param commands: the target, found in the first frame; without one the command fails.
    bool FindTarget();
    // The value to the target once for each parameter id, in list order.
    void Send(float value) const;
    // The colour to the leaf's node: material colour (marking the node and the leaf) for
    // target 0, general colour otherwise, by the node's blend mode (other modes change nothing).
    void ApplyColor(uint32_t target, uint32_t blend, const RyColorReal& color) const;

    // Random commands: the base seed of a drawing by random mode (the command's or the branch's
    // counter, plus the leaf's batch index; 0 for other modes) and one draw.
    unsigned RandomSeed(int mode) const;
    float RandomValue(int mode, float min, float max, unsigned seed) const;
    // A draw from a {minimum, maximum} range.
    float RandomValue(int mode, const float* range, unsigned seed) const {
        return RandomValue(mode, range[0], range[1], seed);
    }
    // x, y, z from their minima and maxima with seeds s, s + 1, s + 2 of this moment; with
    // `uniform` one draw from the x range (seed s) serves all three.
    RyVector RandomVector(int mode, const float* min, const float* max, uint32_t uniform) const;

protected:
    const _ufmEntryList<uint32_t>* m_pIds = nullptr;  // send-param commands
    _ufkMomBase* m_pTarget = nullptr;
};
