// _ufmTranslateRandomAdd: its tag and vector type.
#include "utility/ulfrex/momentum/ufm_translate_random_add.h"

_ufmTranslateRandomAdd::_ufmTranslateRandomAdd(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmAddVector(t, b, l) {
    m_type = ZvTag("TRAD");
    if (m_p) SetVectorType(m_p->type, m_p->drawArgument);
}
