// The timing of the three list animations (textures, surfaces, sprite-sheet cells): each entry
// shows for its duration, a call consumes the step of the call before it, a large step passes
// several entries, and the list ends or starts again after its last entry.
#pragma once

#include "utility/ulfrex/momentum/ufm_list.h"
#include "utility/ulfrex/ufk_mombase.h"

// Object flag of the animation classes: a run without loop has ended.
constexpr uint16_t kUfmAnimationEnded = 0x10;

// The values every entry begins with.
struct _ufmTimedEntry {
    float duration;
    uint32_t texture;
};

template <class V>
struct _ufmTimedListParam {
    ZvPtr32<const _ufmEntryList<V>> list;
    uint32_t loop;
    uint32_t startMode;  // 1: a random entry first
};
static_assert(sizeof(_ufmTimedListParam<_ufmTimedEntry>) == 12, "list animation block");

class _ufmTimedListAnimation : public _ufkMomBase {
public:
    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;

    bool IsEnded() const { return m_state & kUfmAnimationEnded; }

    const void* m_pValues;  // the current entry's
    int32_t m_index;
    float m_remaining;
    float m_pending;

protected:
    // `entrySize` is the size of the class's entry values, `randomStart` whether its block's
    // start mode counts.
    _ufmTimedListAnimation(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf,
                           unsigned entrySize, bool randomStart);

    // Shows the current entry (m_pValues) and sets the remaining time from its duration:
    // false, with the failed flag set, when its texture or surface is not there.
    virtual bool _SetParam() = 0;
    // After every call that went through to its end.
    virtual void AfterCall() {}

    // The duration as the timing counts it: below 0 (or none) is 0, so no walk runs for ever.
    static float Duration(float d) { return d > 0.0f ? d : 0.0f; }
    bool Apply();

private:
    const _ufdList<_ufmEntryRecord<_ufmTimedEntry>>* m_pList;
    uint32_t m_loop;
};
