// The background colour command.
#include "utility/ulfrex/momentum/ufm_background_color_set.h"

#include <cmath>

#include "utility/ulfrex/momentum/ufm_common.h"

uint8_t UfmColorByte(float component) {
    const float v = component * 255.0f;
    if (!std::isfinite(v) || std::fabs(v) >= 9.2e18f) return 0;
    return static_cast<uint8_t>(static_cast<uint64_t>(static_cast<int64_t>(v)));
}

_ufmBackgroundColorSet::_ufmBackgroundColorSet(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l) {
    m_type = ZvTag("MBGC");
}

void _ufmBackgroundColorSet::ExecCallingNow(RyMatrix*, float) {
    if (!_gpCurrentEnv) return;
    const RyColorReal& c = UfmNode(this)->m_materialColor;
    _gpCurrentEnv->m_backgroundColor = uint32_t(UfmColorByte(c.r)) << 24 | uint32_t(UfmColorByte(c.g)) << 16 |
                                       uint32_t(UfmColorByte(c.b)) << 8 | UfmColorByte(c.a);
}
