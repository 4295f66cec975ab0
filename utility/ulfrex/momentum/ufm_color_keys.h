// The colour keys of the camera-dependent colour commands: colours at ascending key values
// (distances or angles), blended linearly between them, and the blend of the looked-up colour
// into the element's material or general colour.
#pragma once

#include "utility/ulfrex/momentum/ufm_list.h"
#include "utility/ulfrex/ufk_mombase.h"

struct _ufmColorKey {
    float value;
    RyColorReal color;
};
static_assert(sizeof(_ufmColorKey) == 20, "colour key");

using _ufmColorKeyList = _ufmEntryList<_ufmColorKey>;

// The colour at value v: key 0's up to it, the last key's beyond the last, else the blend of
// the two keys around v. `keys` holds at least one key.
void UfmColorAt(RyColorReal* out, const _ufmColorKeyList& keys, float v);

// What the two classes share: the key list, the looked-up colour and its blend each frame.
class _ufmCameraColor : public _ufkMomBase {
public:
    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingAfter(RyMatrix* matrix, float step) override;
    void Exec(RyMatrix* matrix, float step) override;

    RyColorReal m_color;

protected:
    _ufmCameraColor(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    // Takes the target, mode and key list of the block (a bad list fails the command).
    void SetKeys(uint32_t target, uint32_t mode, ZvPtr32<const _ufmColorKeyList> keys);
    void LookUp(float v);

    const _ufmColorKeyList* m_pKeys;

private:
    uint32_t m_target;  // 0 the material colour, else the general colour
    uint32_t m_mode;    // RYK_COLOR_BLEND_MODE
    bool m_looked;      // a colour has been looked up
};
