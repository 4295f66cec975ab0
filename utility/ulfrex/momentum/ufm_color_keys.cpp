// Colour keys and the camera-dependent colour's blend.
#include "utility/ulfrex/momentum/ufm_color_keys.h"

#include "utility/ulfrex/momentum/ufm_common.h"

// Blends a colour between ascending keys and, through the command class, into the leaf's node.
// SetKeys stores the target, mode and checked list, LookUp turns a value into m_color, and Exec
// hands that colour to the node while the applying flag is up. Exec does nothing until a lookup
// has succeeded, so LookUp has to come first.
void UfmColorAt(RyColorReal* out, const _ufmColorKeyList& keys, float v) {
    float previous = 0.0f;
    for (unsigned i = 0; i < keys.num; ++i) {
        const _ufmColorKey& k = keys[i];
        if (v <= k.value) {
            if (i == 0) {
                *out = k.color;
                return;
            }
            // v lies above the previous key's value (it was not at or below it), so the
            // difference is positive.
            const float t = (v - previous) / (k.value - previous);
            // With keys at 10 and 20 and v = 15, t is 0.5 and each channel lands halfway, alpha
            // included.
            const RyColorReal& a = keys[i - 1].color;
            *out = {a.r + (k.color.r - a.r) * t, a.g + (k.color.g - a.g) * t, a.b + (k.color.b - a.b) * t,
                    a.a + (k.color.a - a.a) * t};
            return;
        }
        previous = k.value;
    }
    *out = keys[keys.num - 1].color;
}

_ufmCameraColor::_ufmCameraColor(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l), m_color{}, m_pKeys(nullptr), m_target(0), m_mode(0), m_looked(false) {
    m_type = ZvTag("MCCD");
}

void _ufmCameraColor::SetKeys(uint32_t target, uint32_t mode, ZvPtr32<const _ufmColorKeyList> keys) {
    m_target = target;
    m_mode = mode;
    m_pKeys = UfmCheckList(m_pData->Span(), keys);
    if (!m_pKeys) m_state |= kUfkFlagFailed;
}

void _ufmCameraColor::LookUp(float v) {
    // UfmColorAt falls back to keys[num - 1], which an empty list does not have; returning here
    // also leaves m_color and m_looked as they were.
    if (!m_pKeys || !m_pKeys->num) return;
    UfmColorAt(&m_color, *m_pKeys, v);
    m_looked = true;
}

void _ufmCameraColor::ExecCalling1st(RyMatrix*, float) { m_state |= kUfkMomApplying; }

void _ufmCameraColor::ExecCallingAfter(RyMatrix*, float) {
    // While the effect is kept, the flag stays up and Exec goes on blending the last looked-up
    // colour.
    if (!_isKeepAffection()) m_state &= ~kUfkMomApplying;
}

void _ufmCameraColor::Exec(RyMatrix*, float) {
    // A mode beyond the four leaves the colour as it is.
    if (!(m_state & kUfkMomApplying) || !m_looked || m_mode > RYK_COLOR_BLEND_SET) return;
    RykSpangleBase* node = UfmNode(this);
    const RYK_COLOR_BLEND_MODE mode = static_cast<RYK_COLOR_BLEND_MODE>(m_mode);
    if (m_target == 0) {
        node->CtrlMaterialColor(mode, &m_color);
        node->m_attribute |= kRykAttrMaterialColor;
        m_pLeafStatus->flags |= kUfkLeafColorMark2;
    } else {
        node->CtrlGeneralColor(mode, &m_color);
    }
}
