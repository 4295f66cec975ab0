// The texture pattern animation.
#include "utility/ulfrex/momentum/ufm_texture_pattern_animation.h"

#include "utility/ulfrex/momentum/ufm_cell.h"
#include "utility/ulfrex/momentum/ufm_common.h"

// Turns each entry of a timed list into a texture, a surface and a cell rectangle. _SetParam
// attaches the first two to the node and keeps the rectangle in m_rect, which AfterCall sends on
// as UVs.
_ufmTexturePatternAnimation::_ufmTexturePatternAnimation(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmTimedListAnimation(t, b, l, sizeof(_ufmTexturePatternEntry), true), m_rect{0.0f, 0.0f, 1.0f, 1.0f} {
    m_type = ZvTag("MTPA");
}

bool _ufmTexturePatternAnimation::_SetParam() {
    const auto* v = static_cast<const _ufmTexturePatternEntry*>(m_pValues);
    m_remaining = Duration(v->duration);
    RykEssenceBase* texture = GetLeafTexture(v->texture);
    // A missing texture returns before the node or m_rect is changed, so the previous cell's
    // rectangle stays.
    if (!texture) {
        m_state |= kUfkFlagFailed;
        return false;
    }
    RykSpangleBase* node = UfmNode(this);
    node->SetTextureSurfaceNumber(v->surface);
    node->AttachResource(texture);
    const int columns = UfmSheetColumns(v->columns);
    UfmCellRect(m_rect, columns, UfmSheetRows(v->columns, v->rows), v->cell);
    m_state &= ~kUfkFlagFailed;
    return true;
}

void _ufmTexturePatternAnimation::AfterCall() { UfmNode(this)->SetUV(0, m_rect[0], m_rect[1], m_rect[2], m_rect[3]); }
