// _ufmTranslateAdd: its tag and vector type.
#include "utility/ulfrex/momentum/ufm_translate_add.h"

_ufmTranslateAdd::_ufmTranslateAdd(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmRateVector(t, b, l) {
    m_type = ZvTag("MTAD");
    if (m_p) SetVectorType(m_p->type, m_p->drawArgument);
}
