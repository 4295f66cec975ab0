// The erase acts inside its window only (it has no Exec): commands before it lose their
// rotation and scale, commands after it start from the cleaned matrix.
#include "utility/ulfrex/momentum/ufm_rotate_erase.h"

#include "scene/kernel/ryk_math.h"

_ufmRotateErase::_ufmRotateErase(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : _ufkMomBase(t, b, l) {
    m_type = ZvTag("MRER");
}

void _ufmRotateErase::ExecCallingNow(RyMatrix* m, float) { RykMatrixUnitRotate(m, nullptr); }
