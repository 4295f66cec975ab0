// _ufmScaleRandomNormal: its tag.
#include "utility/ulfrex/momentum/ufm_scale_random_normal.h"

// Adds only the tag; drawing and applying the factors is left to _ufmRandomNormalVector.
_ufmScaleRandomNormal::_ufmScaleRandomNormal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmRandomNormalVector(t, b, l) {
    m_type = ZvTag("SRNO");
}
