// _ufmRotateAdd: its tag.
#include "utility/ulfrex/momentum/ufm_rotate_add.h"

// At 3 degrees a frame, a step of 0.5 adds 1.5.
_ufmRotateAdd::_ufmRotateAdd(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : _ufmAddVector(t, b, l) {
    m_type = ZvTag("MRAD");
}
