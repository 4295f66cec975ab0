// The texture list animation.
#include "utility/ulfrex/momentum/ufm_texture_list_animation.h"

#include "utility/ulfrex/momentum/ufm_common.h"

// Supplies the timed list with its entry size and, for each entry, attaches the texture it names
// to the leaf's node.
_ufmTextureListAnimation::_ufmTextureListAnimation(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmTimedListAnimation(t, b, l, sizeof(_ufmTextureListEntry), false) {
    m_type = ZvTag("MTLA");
}

bool _ufmTextureListAnimation::_SetParam() {
    const auto* v = static_cast<const _ufmTextureListEntry*>(m_pValues);
    m_remaining = Duration(v->duration);
    RykEssenceBase* texture = GetLeafTexture(v->texture);
    if (!texture) {
        m_state |= kUfkFlagFailed;
        return false;
    }
    UfmNode(this)->AttachResource(texture);
    // The flag follows the current entry: a texture that is found clears an earlier failure.
    m_state &= ~kUfkFlagFailed;
    return true;
}
