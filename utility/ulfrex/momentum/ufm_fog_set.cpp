// The fog command.
#include "utility/ulfrex/momentum/ufm_fog_set.h"

#include "scene/kernel/ryk_util.h"

// Copies the block's fog switch, colour and range into the scene's fog settings on each draw call,
// unless the command has failed.
_ufmFogSet::_ufmFogSet(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l), m_pBlock(Params<_ufmFogSetParam>()) {
    m_type = ZvTag("MFGS");
    m_flags |= kUfkMomDraws;
    if (!m_pBlock) m_state |= kUfkFlagFailed;
}

void _ufmFogSet::DrawCallingNow(RyMatrix*, float) {
    if (IsFailed()) return;
    const _ufmFogSetParam* p = m_pBlock;
    RykFogSetSwitch(p->on);
    // The block carries three colour components, so alpha is fixed at 1.
    const RyColorReal color = {p->color[0], p->color[1], p->color[2], 1.0f};
    RykFogSetColor(&color);
    RykFogSetRange(p->start, p->end);
}
