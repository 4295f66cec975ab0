// _ufmScaleRandomSin: its tag.
#include "utility/ulfrex/momentum/ufm_scale_random_sin.h"

// Adds only the tag; the drawn pulsing is left to _ufmRandomSinVector.
_ufmScaleRandomSin::_ufmScaleRandomSin(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmRandomSinVector(t, b, l) {
    m_type = ZvTag("SRSI");
}
