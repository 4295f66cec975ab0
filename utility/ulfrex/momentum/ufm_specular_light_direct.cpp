// The specular light.
#include "utility/ulfrex/momentum/ufm_specular_light_direct.h"

#include "scene/kernel/ryk_math.h"
#include "utility/ulfrex/momentum/ufm_common.h"

// Claims an empty light record from the current environment on each ExecCallingNow and fills it as
// a specular light. A failed command, no environment or no empty record means no light for that
// frame, without an error. The record is marked in use last, after its fields are set.
_ufmSpecularLightDirect::_ufmSpecularLightDirect(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l), m_pBlock(Params<_ufmSpecularLightDirectParam>()) {
    m_type = ZvTag("MSLD");
    if (!m_pBlock) m_state |= kUfkFlagFailed;
}

void _ufmSpecularLightDirect::ExecCallingNow(RyMatrix* matrix, float) {
    _rykSpangleLightData* light = !IsFailed() && _gpCurrentEnv ? _gpCurrentEnv->GetEmptyLightData() : nullptr;
    if (!light) return;
    light->m_kind = kRykLightSpecular;
    RykMatrixGetTranslate(&light->m_direction, matrix);
    const float* c = m_pBlock->color;
    light->m_color = m_pBlock->source ? UfmNode(this)->m_materialColor : RyColorReal{c[0], c[1], c[2], 0.0f};
    light->m_inUse = 1;
}
