// The texture surface animation.
#include "utility/ulfrex/momentum/ufm_texture_surface_animation.h"

#include "scene/qx/ryk_qx_texture.h"
#include "utility/ulfrex/momentum/ufm_common.h"

// Gives the timed list its entry size and applies each entry by attaching its texture and
// selecting the surface, once both are known to exist.
_ufmTextureSurfaceAnimation::_ufmTextureSurfaceAnimation(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmTimedListAnimation(t, b, l, sizeof(_ufmTextureSurfaceEntry), true) {
    m_type = ZvTag("MTSA");
}

bool _ufmTextureSurfaceAnimation::_SetParam() {
    const auto* v = static_cast<const _ufmTextureSurfaceEntry*>(m_pValues);
    m_remaining = Duration(v->duration);
    RykEssenceBase* texture = GetLeafTexture(v->texture);
    const int surfaces = texture ? RykTexGetSurfaceNum(texture) : 0;
    // The count is known to be positive before it is cast for the unsigned comparison; a negative
    // count would otherwise become a huge limit.
    if (!texture || surfaces <= 0 || v->surface >= static_cast<uint32_t>(surfaces)) {
        m_state |= kUfkFlagFailed;
        return false;
    }
    RykSpangleBase* node = UfmNode(this);
    node->AttachResource(texture);
    node->SetTextureSurfaceNumber(v->surface);
    m_state &= ~kUfkFlagFailed;
    return true;
}
