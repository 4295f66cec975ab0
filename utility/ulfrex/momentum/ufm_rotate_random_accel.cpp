// _ufmRotateRandomAccel: its tag.
#include "utility/ulfrex/momentum/ufm_rotate_random_accel.h"

// The acceleration is drawn in the inherited ExecCalling1st, not during construction.
_ufmRotateRandomAccel::_ufmRotateRandomAccel(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmAccelVector(t, b, l) {
    m_type = ZvTag("RRAX");
}
