// The game's blur belt.
#include "game/effects/ufm_blur_belt2.h"

_ufmBlurBelt2::_ufmBlurBelt2(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : _ufmBlurBelt(t, b, l) {
    if (!Params<_ufmBlurBelt2Param>()) m_state |= kUfkFlagFailed;
}

void _ufmBlurBelt2::ExecCalling1st(RyMatrix* matrix, float step) {
    _ufmBlurBelt::ExecCalling1st(matrix, step);
    if (!IsFailed()) m_textureLength = Params<_ufmBlurBelt2Param>()->textureLength;
}

void _ufmBlurBelt2::_LayOut() {
    // From the old end towards the new: vertex j is edge B of pair (j - 1) / 2, j + 1 edge A of
    // the pair after it; the newest edge A and the oldest edge B keep the reset's coordinates.
    float length = 0.0f;
    for (int32_t j = m_vertexCount - 3; j >= 1; j -= 2) {
        const _rykPrimitivePolygon &from = m_pVertices[j + 2], &to = m_pVertices[j];
        const RyVector d = {to.x - from.x, to.y - from.y, to.z - from.z, 0.0f};
        length += UfmLength(d);
        const float u = m_textureLength != 0.0f ? length / m_textureLength : length;
        m_pVertices[j].u = u, m_pVertices[j].v = 0.0f;
        m_pVertices[j + 1].u = u, m_pVertices[j + 1].v = 1.0f;
    }
}
