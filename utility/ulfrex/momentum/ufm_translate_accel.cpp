// _ufmTranslateAccel: its tag and vector type.
#include "utility/ulfrex/momentum/ufm_translate_accel.h"

_ufmTranslateAccel::_ufmTranslateAccel(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmRateVector(t, b, l) {
    m_type = ZvTag("MTAX");
    if (m_p) SetVectorType(m_p->type, m_p->drawArgument);
}
