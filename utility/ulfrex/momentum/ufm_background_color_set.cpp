// The background colour command.
#include "utility/ulfrex/momentum/ufm_background_color_set.h"

// Copies the node's material colour, packed into one word, to the current environment whenever
// ExecCallingNow runs, and does nothing without an environment.
_ufmBackgroundColorSet::_ufmBackgroundColorSet(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l) {
    m_type = ZvTag("MBGC");
}

void _ufmBackgroundColorSet::ExecCallingNow(RyMatrix*, float) {
    if (!_gpCurrentEnv) return;
    _gpCurrentEnv->m_backgroundColor = UfmPackColor(UfmNode(this)->m_materialColor);
}
