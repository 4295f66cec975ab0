// _ufmRotateSin: its tag.
#include "utility/ulfrex/momentum/ufm_rotate_sin.h"

// Adds only the tag; the oscillation itself is left to _ufmSinVector.
_ufmRotateSin::_ufmRotateSin(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : _ufmSinVector(t, b, l) {
    m_type = ZvTag("MRSI");
}
