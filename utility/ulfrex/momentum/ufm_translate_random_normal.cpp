// _ufmTranslateRandomNormal: its tag and vector type.
#include "utility/ulfrex/momentum/ufm_translate_random_normal.h"

// Builds the random translate and hands the block's type and draw argument to SetVectorType when a
// block exists.
_ufmTranslateRandomNormal::_ufmTranslateRandomNormal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmRandomNormalVector(t, b, l) {
    m_type = ZvTag("TRNO");
    if (m_p) SetVectorType(m_p->type, m_p->drawArgument);
}
