// _ufmTranslateRandomSin: its tag and vector type.
#include "utility/ulfrex/momentum/ufm_translate_random_sin.h"

// Builds the random position swing and passes the block's type and draw argument on when a block
// exists.
_ufmTranslateRandomSin::_ufmTranslateRandomSin(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmRandomSinVector(t, b, l) {
    m_type = ZvTag("TRSI");
    if (m_p) SetVectorType(m_p->type, m_p->drawArgument);
}
