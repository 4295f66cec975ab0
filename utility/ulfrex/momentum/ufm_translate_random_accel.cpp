// _ufmTranslateRandomAccel: its tag and vector type.
#include "utility/ulfrex/momentum/ufm_translate_random_accel.h"

// Tags the command and passes on the block's vector type and draw argument, unless m_p is null.
_ufmTranslateRandomAccel::_ufmTranslateRandomAccel(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmAccelVector(t, b, l) {
    m_type = ZvTag("TRAX");
    if (m_p) SetVectorType(m_p->type, m_p->drawArgument);
}
