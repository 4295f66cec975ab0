// _ufmScaleAdd: its tag.
#include "utility/ulfrex/momentum/ufm_scale_add.h"

// Recomputed from the counter, not accumulated: rate 0.1 at t = 5 adds 0.5.
_ufmScaleAdd::_ufmScaleAdd(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : _ufmRateVector(t, b, l) {
    m_type = ZvTag("MSAD");
}
