// _ufmScaleRandomAccel: its tag.
#include "utility/ulfrex/momentum/ufm_scale_random_accel.h"

// Each frame applies the increment computed in the frame before, so a redraw shows one frame
// later.
_ufmScaleRandomAccel::_ufmScaleRandomAccel(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmAccelVector(t, b, l) {
    m_type = ZvTag("SRAX");
}
