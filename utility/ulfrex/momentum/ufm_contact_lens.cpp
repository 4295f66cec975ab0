// The camera contact lens.
#include "utility/ulfrex/momentum/ufm_contact_lens.h"

#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_util.h"
#include "utility/ulfrex/momentum/ufm_common.h"

namespace {

// Places a leaf relative to the current camera by rewriting the matrix it is handed. The first
// three modes compute m_position, the first two m_rotation as well, and ExecCallingNow applies
// both to the matrix; the fourth writes position and axes into the matrix itself. The block's mode
// numbers 0 to 3 run one below those in the method names.
constexpr int kHalfTurn = 0x8000;

RyVector Unit(const RyVector& v) {
    RyVector u = v;
    RykVectorUnit(&u, nullptr);
    return u;
}

// a + s * d.
RyVector Along(const RyVector& a, float s, const RyVector& d) {
    return {a.x + s * d.x, a.y + s * d.y, a.z + s * d.z, 1.0f};
}

}  // namespace

_ufmCameraContactLens::_ufmCameraContactLens(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l), m_position{0.0f, 0.0f, 0.0f, 0.0f}, m_pBlock(Params<_ufmCameraContactLensParam>()) {
    m_type = ZvTag("MTNO");
    // _execMode3 never writes m_rotation, so this identity is what gets multiplied in for that
    // mode.
    RykMatrixUnit(&m_rotation);
    if (!m_pBlock) m_state |= kUfkFlagFailed;
}

void _ufmCameraContactLens::ExecCalling1st(RyMatrix*, float) { m_state |= kUfkMomApplying; }

void _ufmCameraContactLens::ExecCallingAfter(RyMatrix*, float) {
    if (!_isKeepAffection()) m_state &= ~kUfkMomApplying;
}

int _ufmCameraContactLens::_RotationArc(RyMatrix* out, const RyVector* from, const RyVector* to) {
    RyVector c;
    RykVectorOuterProduct(&c, from, to);
    // For unit vectors at angle a, s is 2 cos(a/2), so c / s has length sin(a/2) and s / 2 is
    // cos(a/2), a unit quaternion. At 90 degrees s is 1.414 and both parts are 0.707.
    const float s = RykSqrt((RykVectorInnerProduct(from, to) + 1.0f) * 2.0f);
    // Near-opposite vectors make s tiny and the division blow up; the negated test also sends a
    // NaN here.
    if (!(s >= 0.01f)) {
        RykMatrixUnit(out);
        return 0;
    }
    const RyQuaternion q = {c.x / s, c.y / s, c.z / s, s * 0.5f};
    RykQuaternionQuaternionToMatrix(out, &q);
    return 1;
}

void _ufmCameraContactLens::TurnTo(const RyVector& d) {
    const RyVector z = {0.0f, 0.0f, 1.0f, 0.0f};
    // The identity left by a failed arc would face +Z, the opposite of d, hence the half turn.
    if (!_RotationArc(&m_rotation, &z, &d)) RykMatrixRotateY(&m_rotation, kHalfTurn, nullptr);
}

void _ufmCameraContactLens::_execMode1(RyMatrix*) {
    RyVector c, t;
    UfmCamera()->GetPosition(&c);
    UfmCamera()->GetTarget(&t);
    const RyVector d = Unit({t.x - c.x, t.y - c.y, t.z - c.z, 0.0f});
    m_position = Along(c, m_pBlock->distance, d);
    TurnTo(d);
}

void _ufmCameraContactLens::_execMode2() {
    RyVector c;
    UfmCamera()->GetPosition(&c);
    const float* v = m_pBlock->v;
    const RyVector d = Unit({v[0] - c.x, v[1] - c.y, v[2] - c.z, 0.0f});
    m_position = Along(c, m_pBlock->distance, d);
    TurnTo(d);
}

void _ufmCameraContactLens::_execMode3() {
    RyVector c;
    UfmCamera()->GetPosition(&c);
    const float* v = m_pBlock->v;
    m_position = {c.x + v[0], c.y + v[1], c.z + v[2], 1.0f};
    // The lower bound wins when the two cross.
    float y = m_position.y < m_pBlock->upper ? m_position.y : m_pBlock->upper;
    m_position.y = y > m_pBlock->lower ? y : m_pBlock->lower;
}

void _ufmCameraContactLens::_execMode4(RyMatrix* m) {
    RyVector o, c, t;
    RykMatrixGetTranslate(&o, m);
    UfmCamera()->GetPosition(&c);
    UfmCamera()->GetTarget(&t);
    const RyVector d = Unit({t.x - c.x, t.y - c.y, t.z - c.z, 0.0f});
    RyVector q = Along(c, m_pBlock->distance, d);
    q = {q.x + o.x, q.y + o.y, q.z + o.z, 1.0f};
    RyMatrix view, turned;
    UfmCamera()->GetMatrix(&view);
    RykMatrixTranspose(&turned, &view);
    RyVector y;
    RykMatrixGetRotateColumn(&y, &turned, 1);
    y = Unit(y);
    const RyVector z = Unit({c.x - q.x, c.y - q.y, c.z - q.z, 0.0f});
    RyVector x;
    // y and z need not be perpendicular, so the product can be shorter than 1 and is normalised
    // again.
    RykVectorOuterProduct(&x, &y, &z);
    x = Unit(x);
    RykMatrixSetRotateColumn(m, 0, &x);
    RykMatrixSetRotateColumn(m, 1, &y);
    RykMatrixSetRotateColumn(m, 2, &z);
    RykMatrixSetTranslate(m, &q);
}

void _ufmCameraContactLens::ExecCallingNow(RyMatrix* m, float) {
    // The _exec methods use the camera and block unchecked and rely on this test.
    if (IsFailed() || !UfmCamera()) return;
    switch (m_pBlock->mode) {
        case 0:
            _execMode1(m);
            break;
        case 1:
            _execMode2();
            break;
        case 2:
            _execMode3();
            break;
        case 3:
            _execMode4(m);
            // The matrix is already complete, so the shared translate and rotate below must be
            // skipped.
            return;
        default:
            return;
    }
    // This moves along the matrix's own axes, so it comes before m_rotation turns them.
    RykMatrixTranslate(m, &m_position, nullptr);
    RykMatrixMul(m, &m_rotation, nullptr);
}
