// _ufmScaleRandomAdd: its tag.
#include "utility/ulfrex/momentum/ufm_scale_random_add.h"

// The first ExecCallingNow adds nothing, because ExecCalling1st has already set the starting
// value.
_ufmScaleRandomAdd::_ufmScaleRandomAdd(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmAddVector(t, b, l) {
    m_type = ZvTag("SRAD");
}
