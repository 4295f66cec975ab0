// _ufmScaleAccel: its tag.
#include "utility/ulfrex/momentum/ufm_scale_accel.h"

// Recomputed from the counter each frame: acceleration 0.02 at t = 10 adds 1.
_ufmScaleAccel::_ufmScaleAccel(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : _ufmRateVector(t, b, l) {
    m_type = ZvTag("MSAX");
}
