// _ufmRotateRandomAdd: its tag.
#include "utility/ulfrex/momentum/ufm_rotate_random_add.h"

// With mode 3, a frame with step 0 keeps the velocity drawn before.
_ufmRotateRandomAdd::_ufmRotateRandomAdd(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmAddVector(t, b, l) {
    m_type = ZvTag("RRAD");
}
