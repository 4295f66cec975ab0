// The line placement.
#include "utility/ulfrex/momentum/ufm_place_line_shaped.h"

#include "scene/kernel/ryk_math.h"
#include "utility/ulfrex/momentum/ufm_common.h"

// Works out one fixed offset on the line for each leaf at its first call and translates the matrix
// by it on every frame.
_ufmPlaceLineShaped::_ufmPlaceLineShaped(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l), m_position{0.0f, 0.0f, 0.0f, 0.0f}, m_pBlock(Params<_ufmPlaceLineShapedParam>()) {
    m_type = ZvTag("MPLS");
    if (!m_pBlock) m_state |= kUfkFlagFailed;
}

void _ufmPlaceLineShaped::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed()) return;
    const float* s = m_pBlock->start;
    const float* e = m_pBlock->end;
    const RyVector a = {s[0], s[1], s[2], 0.0f}, b = {e[0], e[1], e[2], 0.0f};
    const unsigned n = m_pLeafStatus->batchCount;
    // Dividing by n - 1 puts the first and last leaves on the end points: leaf 1 of 5 gets weight
    // 0.25. A batch of one would divide by zero, so it takes the midpoint.
    if (n > 1)
        RykVectorInterpolate(&m_position, &a, &b, static_cast<float>(m_pLeafStatus->batchIndex) / static_cast<float>(n - 1));
    else
        m_position = {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f, 0.0f};
}

void _ufmPlaceLineShaped::ExecCallingNow(RyMatrix* matrix, float) {
    if (!IsFailed()) RykMatrixTranslate(matrix, &m_position, nullptr);
}
