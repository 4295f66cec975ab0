// The texture-set command.
#include "utility/ulfrex/momentum/ufm_texture_set.h"

#include "scene/kernel/ryk_util.h"
#include "scene/qx/ryk_qx_texture.h"
#include "utility/ulfrex/momentum/ufm_common.h"

namespace {
// A number of the data, or one drawn from 0 to it.
uint32_t Choose(uint32_t value, uint32_t random) { return random ? RykRandomI(value + 1) : value; }
}  // namespace

// Only the block is checked here; its numbers are tested against the leaf's textures in
// ExecCalling1st.
_ufmTextureSet::_ufmTextureSet(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l),
      m_pTexture(nullptr),
      m_textureNum(0),
      m_surfaceNum(0),
      m_texture(0),
      m_surface(0),
      m_pBlock(Params<_ufmTextureSetParam>()) {
    m_type = ZvTag("MTXS");
    if (!m_pBlock) m_state |= kUfkFlagFailed;
}

// m_texture must be set first. The surface count belongs to this texture and has to be read again
// whenever the texture changes.
void _ufmTextureSet::_GetTexture() {
    m_pTexture = GetLeafTexture(static_cast<unsigned>(m_texture));
    m_surfaceNum = RykTexGetSurfaceNum(m_pTexture);
}

void _ufmTextureSet::_SetTexture() {
    UfmShowSurface(UfmNode(this), m_pTexture, static_cast<unsigned>(m_surface));
}

void _ufmTextureSet::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed()) return;
    m_textureNum = _GetTextureCount();
    // Numbers compare unsigned: no stored value can pass as a negative one.
    const uint32_t texture = Choose(m_pBlock->texture, m_pBlock->randomTexture);
    // The random limit is not cut to the list: a limit of 5 with 3 textures draws 0 to 5, and a
    // draw of 4 fails the command.
    if (m_textureNum <= 0 || texture >= static_cast<uint32_t>(m_textureNum)) {
        m_state |= kUfkFlagFailed;
        return;
    }
    m_texture = static_cast<int32_t>(texture);
    _GetTexture();
    // Chosen after the texture, since the valid range is that texture's own surface count.
    const uint32_t surface = Choose(m_pBlock->surface, m_pBlock->randomSurface);
    if (m_surfaceNum <= 0 || surface >= static_cast<uint32_t>(m_surfaceNum)) {
        m_state |= kUfkFlagFailed;
        return;
    }
    m_surface = static_cast<int32_t>(surface);
}

void _ufmTextureSet::ExecCallingNow(RyMatrix*, float) {
    if (!IsFailed()) _SetTexture();
}

// Replaces the pair that later steps show. With 3 textures of 4 surfaces, texture 7 becomes 0 and
// surface 4 becomes -1, which _SetTexture passes on as the largest unsigned value.
void _ufmTextureSet::ControlCallback(int texture, int surface) {
    m_textureNum = _GetTextureCount();
    m_texture = texture >= 0 && texture < m_textureNum ? texture : 0;
    _GetTexture();
    m_surface = surface < m_surfaceNum ? surface : -1;
}
