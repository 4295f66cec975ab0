// _ufmRotateAccel: its tag.
#include "utility/ulfrex/momentum/ufm_rotate_accel.h"

// With acceleration 2, counter 3 and step 1, the next increment is 7.
_ufmRotateAccel::_ufmRotateAccel(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmAccelVector(t, b, l) {
    m_type = ZvTag("MRAX");
}
