// The point light.
#include "utility/ulfrex/momentum/ufm_point_light_direct.h"

#include "scene/kernel/ryk_math.h"
#include "utility/ulfrex/momentum/ufm_common.h"

namespace {
// Received values override the block's one by one when ExecCallingNow fills a fresh light record.
// This sentinel marks a slot with nothing sent, so a sent -1 also selects the block's value.
constexpr float kNone = -1.0f;
}

_ufmPointLightDirect::_ufmPointLightDirect(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l), m_received{kNone, kNone, kNone}, m_pBlock(Params<_ufmPointLightDirectParam>()) {
    m_type = ZvTag("MPLD");
    m_flags |= kUfkMomDraws;
    if (!m_pBlock) m_state |= kUfkFlagFailed;
}

void _ufmPointLightDirect::ExecCallingNow(RyMatrix* matrix, float) {
    // No light is written when the command failed, no environment is current or no record is
    // returned.
    _rykSpangleLightData* light = !IsFailed() && _gpCurrentEnv ? _gpCurrentEnv->GetEmptyLightData() : nullptr;
    if (!light) return;
    float v[3];
    // With only id 1 sent, intensity and second range still come from the block.
    for (int i = 0; i < 3; ++i) v[i] = m_received[i] != kNone ? m_received[i] : m_pBlock->value[i];
    light->m_kind = kRykLightPoint;
    light->m_intensity = v[0];
    light->m_range[0] = v[1];
    light->m_range[1] = v[2];
    light->m_color = UfmNode(this)->m_materialColor;
    RykMatrixGetTranslate(&light->m_position, matrix);
    light->m_inUse = 1;
}

void _ufmPointLightDirect::SetExternControlParam(unsigned id, float value) {
    // Ids from 3 up are ignored, which keeps the write inside the array.
    if (id < 3) m_received[id] = value;
}

void _ufmPointLightDirect::ClearExternControlParam() {
    for (float& r : m_received) r = kNone;
}
