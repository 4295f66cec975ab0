// _ufmScaleSin: its tag.
#include "utility/ulfrex/momentum/ufm_scale_sin.h"

// Adds only the tag; the pulsing itself is left to _ufmSinVector.
_ufmScaleSin::_ufmScaleSin(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : _ufmSinVector(t, b, l) {
    m_type = ZvTag("MSSI");
}
