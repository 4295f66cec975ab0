// Cameras and camera motions on the QX camera wrapper.
#include "renderer/qb_camera.h"

#include <new>

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_quaternion.h"
#include "framework/kf_vorn/kf_vector.h"
#include "qxlib/Node/qxmotion.h"

// ---- camera ---------------------------------------------------------------------------------

QbCamera::QbCamera() : QbContainer(nullptr, 0), m_qx(nullptr) { Start(); }

QbCamera::QbCamera(const KfVectorQXGL* position, const KfVectorQXGL* target, int roll)
    : QbContainer(nullptr, 0), m_qx(nullptr) {
    // Start must come first: it makes the wrapper that SetLookAt writes to.
    Start();
    SetLookAt(position, target, roll);
}

QbCamera::QbCamera(const void* chunk, uint32_t size) : QbContainer(chunk, size), m_qx(nullptr) { Start(); }

// The wrapper is made even for a failed base, so the camera's operations never meet a null
// one; a failed base keeps the error bit and gets no done bit.
void QbCamera::Start() {
    // This form of new throws rather than returning null, so later code can use m_qx without a
    // test.
    m_qx = new QbQxCamera();
    if (Failed()) return;
    m_delayCount = 0;
    m_status |= kZvStatusDone;
}

QbCamera::~QbCamera() {
    delete m_qx;
    m_qx = nullptr;
}

// The side axis is the product of the up vector and the view direction. The second axis comes from
// the direction already turned by x, so the two turns cannot be swapped. The eye and the up vector
// stay as they are; only the target and the roll change.
void QbCamera::Rotate(int x, int y, int z) {
    KfVectorQXGL p = *m_qx->GetPosition(), t = *m_qx->GetTarget(), u = *m_qx->GetUpVector();
    KfVectorQXGL d, side, across;
    KfSubVector(&d, &t, &p);
    KfOuterProduct(&side, &u, &d);
    KfQuaternionQXGL q;
    KfMatrixQXGL m;
    KfCreateQuaternion(&q, &side, x);
    KfQuaternionToMatrix(&m, &q);
    KfCalcVector(&d, &m, &d);
    KfOuterProduct(&across, &d, &side);
    KfCreateQuaternion(&q, &across, y);
    KfQuaternionToMatrix(&m, &q);
    KfCalcVector(&d, &m, &d);
    m_qx->SetTarget(p.x + d.x, p.y + d.y, p.z + d.z);
    AddRoll(z);
}

void QbCamera::SetLookAt(const KfVectorQXGL* position, const KfVectorQXGL* target) {
    SetPosition(position);
    SetTarget(target);
}

void QbCamera::SetLookAt(const KfVectorQXGL* position, const KfVectorQXGL* target, int roll) {
    SetLookAt(position, target);
    SetRoll(roll);
}

void QbCamera::SetLookAt(const KfMatrixQXGL* m, float distance) {
    KfVectorQXGL eye, target;
    KfGetMatrixTranslation(&eye, m);
    // The 1 in w lets the matrix's translation act on the point. With a unit rotation, a
    // translation of (0, 0, 10) and distance 4, the eye is (0, 0, 10) and the target (0, 0, 6).
    const KfVectorQXGL ahead = {0.0f, 0.0f, -distance, 1.0f};
    KfCalcPoint(&target, m, &ahead);
    SetPosition(&eye);
    SetTarget(&target);
}

// The offset (0, 0, -distance) turned by the rotation, from the new eye.
void QbCamera::_setTarget(const KfRotationWIN* rotation, float distance) {
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    KfRotateMatrixXYZ(&m, &m, rotation->x, rotation->y, rotation->z);
    const KfVectorQXGL ahead = {0.0f, 0.0f, -distance, 0.0f};
    KfVectorQXGL offset;
    KfCalcVector(&offset, &m, &ahead);
    const KfVectorQXGL p = *m_qx->GetPosition();
    m_qx->SetTarget(p.x + offset.x, p.y + offset.y, p.z + offset.z);
}

void QbCamera::SetLookAt(const KfVectorQXGL* position, const KfRotationWIN* rotation, float distance) {
    SetPosition(position);
    _setTarget(rotation, distance);
}

void QbCamera::SetLookAt(const KfVectorQXGL* position, const KfRotationWIN* rotation, float distance, int roll) {
    SetLookAt(position, rotation, distance);
    SetRoll(roll);
}

// A null motion, or one whose construction failed, leaves the camera unchanged, and the result is
// still 1. The motion's m_frame is used as it stands and is not advanced here.
int QbCamera::ExecMotion(QbCameraMotion* motion, unsigned keepAspect) {
    if (motion && motion->m_qx) m_qx->ExecMotion(motion->m_qx, motion->m_frame, keepAspect);
    return 1;
}

int QbCamera::ExecOffsetMotion(QbCameraMotion* motion) {
    if (motion && motion->m_qx) m_qx->ExecOffsetMotion(motion->m_qx, motion->m_frame);
    return 1;
}

// ---- camera motion --------------------------------------------------------------------------

QbCameraMotion::QbCameraMotion(const void* file, uint32_t size) : QbMotionContainer(file, size), m_qx(nullptr) {
    // Set before the failure test, so a failed motion carries the right tag too.
    m_type = kQbTagCameraMotion;
    if (Failed()) return;
    // Built from the manager's copy in m_chunk, not from the caller's file.
    m_qx = new (std::nothrow) QbQxCameraMotion(m_chunk, m_chunkSize);
    if (!m_qx) {
        m_status |= kZvStatusError;
        return;
    }
    m_delayCount = 0;
    m_status |= kZvStatusDone;
}

QbCameraMotion::~QbCameraMotion() {
    // The wrapper goes first, while the chunk it was built from still exists; the base destructor
    // then frees the chunk.
    delete m_qx;
    m_qx = nullptr;
}
