// The light id command.
#include "utility/ulfrex/momentum/ufm_light_id_set_direct.h"

// Sets the type tag and adds the draw flag; its first call is empty.
_ufmLightIDSetDirect::_ufmLightIDSetDirect(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l) {
    m_type = ZvTag("MALI");
    m_flags |= kUfkMomDraws;
}
