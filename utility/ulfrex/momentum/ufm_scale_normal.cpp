// _ufmScaleNormal: its tag.
#include "utility/ulfrex/momentum/ufm_scale_normal.h"

// Adds only the tag; reading and applying the factors is left to _ufmNormalVector.
_ufmScaleNormal::_ufmScaleNormal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmNormalVector(t, b, l) {
    m_type = ZvTag("MSNO");
}
