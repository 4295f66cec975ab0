// The location placement.
#include "utility/ulfrex/momentum/ufm_place_select_location.h"

#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_util.h"
#include "utility/ulfrex/momentum/ufm_common.h"

namespace {
// Picks one location from a list for each leaf and builds a placement matrix from it, which Exec
// multiplies in while the applying flag is set. The first call chooses and raises the flag, the
// frame call may choose again, and the call after the end lowers the flag unless the effect is to
// be kept.
constexpr uint16_t kRan = 0x01;  // work flag: past the window's first frame
}

_ufmPlaceSelectLocation::_ufmPlaceSelectLocation(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l), m_pBlock(Params<_ufmPlaceSelectLocationParam>()), m_pLocations(nullptr) {
    m_type = ZvTag("MPSL");
    RykMatrixUnit(&m_placement);
    if (m_pBlock) m_pLocations = UfmCheckList(m_pData->Span(), m_pBlock->locations);
    // An empty list fails too, since the selection takes remainders by the count.
    if (!m_pLocations || !m_pLocations->num) m_state |= kUfkFlagFailed;
}

void _ufmPlaceSelectLocation::_SetRandomParam() {
    const unsigned count = m_pLocations->num, k = m_pLeafStatus->batchIndex;
    // Counters as seeds through the checked conversion.
    const auto table = [&](float counter) {
        // The mask leaves 0 to 255 before the remainder, so a list longer than 256 is reached only
        // in its first 256 entries. A value of 200 with 7 locations gives 4.
        return (_ufkGetEasyRndInteger(static_cast<unsigned>(_ufkFloatToInt(counter)) + k) & 0xFF) % count;
    };
    switch (m_pBlock->selection) {
        case 0:
            // Leaves cycle through the list in order: with 3 locations, leaf 4 takes location 1.
            m_chosen = k % count;
            break;
        case 1:
            m_chosen = table(static_cast<float>(GetMyCounter()));
            break;
        case 2:
            m_chosen = table(m_pBranchStatus->counter);
            break;
        case 3:
        case 4:
            m_chosen = RykRandomI(count);
            break;
        default:
            m_chosen = 0;
            break;
    }
    const _ufmLocation& l = (*m_pLocations)[m_chosen];
    RykMatrixUnit(&m_placement);
    RykMatrixTranslateXYZ(&m_placement, l.translation[0], l.translation[1], l.translation[2], nullptr);
    RykMatrixRotateXYZ(&m_placement, UfmDegreesToAngle(l.rotation[0]), UfmDegreesToAngle(l.rotation[1]),
                       UfmDegreesToAngle(l.rotation[2]), nullptr);
    RykMatrixScaleXYZ(&m_placement, l.scale[0], l.scale[1], l.scale[2], nullptr);
}

void _ufmPlaceSelectLocation::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed()) return;
    _SetRandomParam();
    m_state |= kUfkMomApplying;
}

void _ufmPlaceSelectLocation::ExecCallingNow(RyMatrix*, float step) {
    if (IsFailed()) return;
    // Selection 4 differs from 3 only here, choosing anew on each frame. The first frame keeps the
    // choice just made by ExecCalling1st, and a step of zero keeps the current one.
    if ((m_work & kRan) && m_pBlock->selection == 4 && step != 0.0f) _SetRandomParam();
    m_work |= kRan;
}

void _ufmPlaceSelectLocation::Exec(RyMatrix* matrix, float) {
    if (m_state & kUfkMomApplying) RykMatrixMul(matrix, &m_placement, nullptr);
}

void _ufmPlaceSelectLocation::ExecCallingAfter(RyMatrix*, float) {
    if (!_isKeepAffection()) m_state &= ~kUfkMomApplying;
}
