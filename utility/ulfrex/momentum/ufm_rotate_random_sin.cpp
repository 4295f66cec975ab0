// _ufmRotateRandomSin: its tag.
#include "utility/ulfrex/momentum/ufm_rotate_random_sin.h"

// Adds only the tag; the drawn oscillation is left to _ufmRandomSinVector.
_ufmRotateRandomSin::_ufmRotateRandomSin(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmRandomSinVector(t, b, l) {
    m_type = ZvTag("RRSI");
}
