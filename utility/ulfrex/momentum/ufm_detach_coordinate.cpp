// The detach command.
#include "utility/ulfrex/momentum/ufm_detach_coordinate.h"

namespace {
// Compares the chosen counter with the block's time on each Exec and, once the time is reached,
// calls DetachCoordinate a single time; m_detached blocks later runs.
constexpr uint16_t kDone = 0x10;  // object flag: the leaf is cut loose
}

_ufmDetachCoordinate::_ufmDetachCoordinate(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l), m_detached(0), m_pBlock(Params<_ufmDetachCoordinateParam>()) {
    m_type = ZvTag("MDEC");
    if (!m_pBlock) m_state |= kUfkFlagFailed;
}

void _ufmDetachCoordinate::Exec(RyMatrix*, float) {
    // The negated comparison keeps a NaN time from triggering.
    if (IsFailed() || m_detached || !(m_pBlock->time <= GetGTCounter(static_cast<_GT_COUNTER>(m_pBlock->counter))))
        return;
    DetachCoordinate();
    m_detached = 1;
    m_state |= kDone;
}
