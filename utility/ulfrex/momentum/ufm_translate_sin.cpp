// _ufmTranslateSin: its tag and vector type.
#include "utility/ulfrex/momentum/ufm_translate_sin.h"

_ufmTranslateSin::_ufmTranslateSin(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmSinVector(t, b, l) {
    m_type = ZvTag("MTSI");
    if (m_p) SetVectorType(m_p->type, m_p->drawArgument);
}
