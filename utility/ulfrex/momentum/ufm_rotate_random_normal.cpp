// _ufmRotateRandomNormal: its tag.
#include "utility/ulfrex/momentum/ufm_rotate_random_normal.h"

// Adds only the tag; drawing and applying the angles is left to _ufmRandomNormalVector.
_ufmRotateRandomNormal::_ufmRotateRandomNormal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmRandomNormalVector(t, b, l) {
    m_type = ZvTag("RRNO");
}
