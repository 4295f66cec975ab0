// The fan placement.
#include "utility/ulfrex/momentum/ufm_place_fan_shaped.h"

#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_util.h"
#include "utility/ulfrex/momentum/ufm_common.h"

// Fixes one angle for each leaf from its place in the batch at the first call, then on each frame
// moves the matrix out from the centre at that angle, by the distance times the step.
_ufmPlaceFanShaped::_ufmPlaceFanShaped(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l), m_angle(0), m_pBlock(Params<_ufmPlaceFanShapedParam>()) {
    m_type = ZvTag("MPFS");
    if (!m_pBlock) m_state |= kUfkFlagFailed;
}

int32_t _ufmPlaceFanShaped::FanAngle(int32_t first, int32_t last, unsigned k, unsigned n) {
    // A lone leaf gets angle 0, whatever the first angle is. A full circle divides by n so that
    // the last leaf does not land on the first: 4 leaves stand 16384 apart. An arc divides by n -
    // 1 so that both ends are taken: 0 to 32768 with 3 leaves gives 0, 16384 and 32768.
    if (n < 2) return 0;
    // Batch indices reach 65534: the products are formed in 64 bits (division truncating
    // towards zero), the sum wrapped as the turn it is.
    const int64_t step = first == last ? int64_t(k) * 65536 / n : int64_t(k) * (int64_t(last) - first) / (n - 1);
    return static_cast<int32_t>(static_cast<uint32_t>(int64_t(first) + step));
}

void _ufmPlaceFanShaped::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed()) return;
    m_angle = FanAngle(m_pBlock->first, m_pBlock->last, m_pLeafStatus->batchIndex, m_pLeafStatus->batchCount);
}

void _ufmPlaceFanShaped::ExecCallingNow(RyMatrix* matrix, float step) {
    if (IsFailed()) return;
    const float d = m_pBlock->distance * step;
    const uint32_t axis = m_pBlock->axis;
    if (m_pBlock->turn) {
        switch (axis) {
            case 0:
                RykMatrixRotateX(matrix, m_angle, nullptr);
                RykMatrixTranslateZ(matrix, d, nullptr);
                break;
            case 1:
                RykMatrixRotateY(matrix, m_angle, nullptr);
                RykMatrixTranslateZ(matrix, d, nullptr);
                break;
            case 2:
                RykMatrixRotateZ(matrix, m_angle, nullptr);
                RykMatrixTranslateX(matrix, d, nullptr);
                break;
            default:
                break;
        }
        return;
    }
    if (axis > 2) return;
    // Here only the position moves and the axes keep their directions. About Z, an angle of 16384
    // with d = 2 gives the offset (0, 2, 0).
    const float s = RykSin(m_angle) * d, c = RykCos(m_angle) * d;
    const RyVector offsets[3] = {{0.0f, s, c, 0.0f}, {s, 0.0f, c, 0.0f}, {c, s, 0.0f, 0.0f}};
    RykMatrixTranslate(matrix, &offsets[axis], nullptr);
}
