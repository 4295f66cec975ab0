// The turn-camera command.
#include "utility/ulfrex/momentum/ufm_turn_camera.h"

#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_util.h"
#include "utility/ulfrex/momentum/ufm_common.h"

namespace {
// Turns an element to face the camera and then moves it along the line between them. Each frame
// ExecCallingNow reads both positions, and the block's mode picks one turn method, which rewrites
// the matrix in place. The approach comes last and starts from the position read before the turn.
constexpr int kHalfTurn = 32768;
constexpr float kArcLimit = 0.01f;
}  // namespace

_ufmTurnCamera::_ufmTurnCamera(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l), m_pBlock(Params<_ufmTurnCameraParam>()) {
    m_type = ZvTag("MTCM");
    if (!m_pBlock) m_state |= kUfkFlagFailed;
    // The element follows the camera of the frame, also in a repeated exec pass.
    l->flags |= kUfkLeafRunRepeated;
}

bool _ufmTurnCamera::_rotationArc(RyMatrix* out, const RyVector* a, const RyVector* b) {
    RyVector w;
    RykVectorOuterProduct(&w, a, b);
    // This is twice the cosine of half the angle. Perpendicular vectors give 1.414, so the
    // quaternion's w is 0.707, a turn of 90 degrees.
    const float s = RykSqrt((RykVectorInnerProduct(a, b) + 1.0f) * 2.0f);
    // Near opposite directions the cross product fades and gives no axis to divide out. The
    // negated test also catches a root that is not a number.
    if (!(s >= kArcLimit)) {
        RykMatrixUnit(out);
        return false;
    }
    const RyQuaternion q = {w.x / s, w.y / s, w.z / s, s * 0.5f};
    RykQuaternionQuaternionToMatrix(out, &q);
    return true;
}

void _ufmTurnCamera::_turnRotateOnly(RyMatrix* matrix, const RyVector* p, const RyVector* c) {
    RyVector t, local;
    RykVectorSub(&t, c, p);
    RyMatrix inverse;
    RykMatrixInvert(&inverse, matrix);
    // Only the rotation may act on t, which is a direction and not a point.
    RykMatrixUnitTranslate(&inverse, nullptr);
    RykMatrixCalcVector(&local, &inverse, &t);
    RykVectorUnit(&local, nullptr);
    static const RyVector kAxisZ = {0.0f, 0.0f, 1.0f, 0.0f};
    RyMatrix turn;
    // The camera straight behind: any half turn will do, this one keeps the element upright.
    if (!_rotationArc(&turn, &kAxisZ, &local)) RykMatrixRotateY(&turn, kHalfTurn, nullptr);
    RykMatrixMul(matrix, &turn, nullptr);
}

void _ufmTurnCamera::_turnSameUpVec(RyMatrix* matrix, RykCamera* camera, const RyVector* p, const RyVector* c) {
    RyMatrix view;
    camera->GetMatrix(&view);
    // Transposing turns the view's rows into columns, so column 1 is the camera's up vector in
    // world axes.
    RykMatrixTranspose(&view, nullptr);
    RyVector up, z, x;
    RykMatrixGetRotateColumn(&up, &view, 1);
    up.Unit();
    RykVectorSub(&z, c, p);
    z.Unit();
    RykVectorOuterProduct(&x, &up, &z);
    x.Unit();
    // The three columns are replaced outright by unit axes, so a scale they held is lost.
    RykMatrixSetRotateColumn(matrix, 0, &x);
    RykMatrixSetRotateColumn(matrix, 1, &up);
    RykMatrixSetRotateColumn(matrix, 2, &z);
    RykMatrixSetTranslate(matrix, p);
}

void _ufmTurnCamera::_turnFixAxis(RyMatrix* matrix, const RyVector* p, const RyVector* c) {
    RyMatrix inverse;
    RykMatrixInvert(&inverse, matrix);
    RyVector t, d;
    RykVectorSub(&t, c, p);
    RykMatrixCalcVector(&d, &inverse, &t);
    switch (m_pBlock->axis) {
        case 0:
            // A positive turn about X carries +Z towards -Y, hence the minus: d = (0, 1, 1) gives
            // a turn of -45 degrees.
            RykMatrixRotateX(matrix, -UfmRadiansToAngle(RykArcTan2M(d.y, d.z)), nullptr);
            break;
        case 1:
            RykMatrixRotateY(matrix, UfmRadiansToAngle(RykArcTan2M(d.x, d.z)), nullptr);
            break;
        default:
            // A turn about Z cannot move +Z, so +X is brought to the camera's side instead.
            RykMatrixRotateZ(matrix, UfmRadiansToAngle(RykArcTan2M(d.y, d.x)), nullptr);
            break;
    }
}

void _ufmTurnCamera::ExecCallingNow(RyMatrix* matrix, float) {
    RykCamera* camera = UfmCamera();
    if (IsFailed() || !camera) return;
    RyVector p, c;
    UfmPosition(&p, matrix);
    camera->GetPosition(&c);
    switch (m_pBlock->mode) {
        case 0:
            _turnRotateOnly(matrix, &p, &c);
            break;
        case 1:
            _turnSameUpVec(matrix, camera, &p, &c);
            break;
        default:
            _turnFixAxis(matrix, &p, &c);
            break;
    }
    if (m_pBlock->approach != 0.0f) {
        RyVector toward;
        RykVectorSub(&toward, &c, &p);
        toward.Unit();
        // With the camera 10 away, an approach of 2 leaves 8; a negative one pushes the element
        // back.
        p = {p.x + toward.x * m_pBlock->approach, p.y + toward.y * m_pBlock->approach,
             p.z + toward.z * m_pBlock->approach, 1.0f};
        RykMatrixSetTranslate(matrix, &p);
    }
}
