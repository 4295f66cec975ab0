// _ufmRotateNormal: its tag.
#include "utility/ulfrex/momentum/ufm_rotate_normal.h"

// Passes the status pointers to _ufmNormalVector, which supplies the behaviour, and sets the tag.
_ufmRotateNormal::_ufmRotateNormal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmNormalVector(t, b, l) {
    m_type = ZvTag("MRNO");
}
