// The time rate.
#include "utility/ulfrex/momentum/ufm_time_rate.h"

_ufmTimeRate::_ufmTimeRate(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmReceivedValue(t, b, l) {
    m_type = ZvTag("MTRN");
}

// The leaf runs at the frame step again once its command list is gone; the rate it kept stays.
_ufmTimeRate::~_ufmTimeRate() { ResetLocalTimeRate(); }

void _ufmTimeRate::ExecCallingNow(RyMatrix*, float) {
    if (m_received >= 0.0f) SetLocalTimeRate(m_received);
}
