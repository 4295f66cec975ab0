// The UV offset that follows the camera.
#include "utility/ulfrex/momentum/ufm_uv_scroll_by_camera_direction.h"

#include <cmath>

#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_util.h"
#include "utility/ulfrex/momentum/ufm_common.h"

namespace {
// An angle of a turn into -32768 .. 32768.
int Centred(int a) { return a > 32768 ? a - 65536 : a < -32768 ? a + 65536 : a; }
}  // namespace

// Both range lists must pass the check and hold an entry, or the command fails. The later methods
// rely on this and read m_pU and m_pV without testing them.
_ufmUvScrollByCameraDirection::_ufmUvScrollByCameraDirection(_ufkTrunkStatus* t, _ufkBranchStatus* b,
                                                             _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l),
      m_u(0.0f),
      m_v(0.0f),
      m_vector{0.0f, 0.0f, 0.0f, 0.0f},
      m_pBlock(Params<_ufmUvScrollByCameraDirectionParam>()),
      m_pU(nullptr),
      m_pV(nullptr) {
    m_type = ZvTag("UVCD");
    if (m_pBlock) {
        m_pU = UfmCheckList(m_pData->Span(), m_pBlock->u);
        m_pV = UfmCheckList(m_pData->Span(), m_pBlock->v);
    }
    if (!m_pU || !m_pV || !m_pU->num || !m_pV->num) m_state |= kUfkFlagFailed;
}

// Adds up the full share of each range passed on the way to the angle, then the part of the range
// that holds it. With ranges 0 to 10 at 0.01 and 10 to 30 at 0.02, 20 degrees gives 0.1 + 0.2 =
// 0.3, and -20 gives -0.3, wrapped to 0.7.
float _ufmUvScrollByCameraDirection::Offset(float degrees, const _ufmEntryList<_ufmUvRange>& ranges) {
    const float h = std::fabs(degrees);
    float sum = 0.0f;
    unsigned i = 0;
    for (; i < ranges.num; ++i) {
        const _ufmUvRange& r = ranges[i];
        if (r.lower <= h && h <= r.upper) {
            sum += (h - r.lower) * r.rate;
            break;
        }
        sum += (r.upper - r.lower) * r.rate;
    }
    // An angle that no range holds gives 0, not the sum so far.
    if (i == ranges.num) return 0.0f;
    if (degrees < 0.0f) sum = -sum;
    // One wrap only.
    if (sum < 0.0f)
        sum += 1.0f;
    else if (sum > 1.0f)
        sum -= 1.0f;
    return sum;
}

void _ufmUvScrollByCameraDirection::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed()) return;
    m_vector = {m_pBlock->vector[0], m_pBlock->vector[1], m_pBlock->vector[2], 0.0f};
    m_state |= kUfkMomApplying;
}

void _ufmUvScrollByCameraDirection::ExecCallingNow(RyMatrix*, float) {
    RykCamera* camera = UfmCamera();
    if (IsFailed() || !camera) return;
    RyVector p, t;
    camera->GetPosition(&p);
    camera->GetTarget(&t);
    RyRotation r;
    // The vector runs from the target back to the camera, against the view direction.
    _ufkVectorToRotation(&r, p.x - t.x, p.y - t.y, p.z - t.z);
    // Centring makes a yaw of 350 degrees count as -10, so both sides of zero share one range
    // list.
    m_u = Offset(static_cast<float>(Centred(r.y)) * kUfmAngleToDegree, *m_pU);
    m_v = Offset(static_cast<float>(Centred(r.x)) * kUfmAngleToDegree, *m_pV);
}

void _ufmUvScrollByCameraDirection::ExecCallingAfter(RyMatrix*, float) {
    if (!_isKeepAffection()) m_state &= ~kUfkMomApplying;
}

void _ufmUvScrollByCameraDirection::Exec(RyMatrix*, float) {
    if (IsFailed() || !(m_state & kUfkMomApplying)) return;
    UfmNode(this)->AddUV(m_pBlock->set, m_u, m_v);
    RykPrint(1, 12, "U:%f V:%f", m_u, m_v);
}
