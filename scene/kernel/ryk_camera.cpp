// The kernel camera's look-at view and its roll.
#include "scene/kernel/ryk_camera.h"

#include "qxlib/Camera/qxcamera.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_util.h"

// Holds a look-at camera whose setters only store values and raise two flags. The dirty flag makes
// the next matrix read rebuild the view, and the changed flag waits for IsUpdateCamera. A roll is
// turned into an up vector straight away, so the rebuild needs just position, target and up.
RykCamera::RykCamera()
    : m_position{0.0f, 0.0f, 200.0f, 1.0f},
      m_target{0.0f, 0.0f, 0.0f, 1.0f},
      m_up{0.0f, 1.0f, 0.0f, 0.0f},
      m_roll(0),
      m_perspective(kRykCameraDefaultPerspective),
      m_near(1.0f),
      m_far(10000.0f),
      m_aspect(0.0f),
      m_dirty(1),
      m_changed(0) {
    m_type = ZvTag("RYCM");
    RykMatrixUnit(&m_matrix);
}

RykCamera::~RykCamera() {}

void RykCamera::SetPosition(const RyVector* v) { SetPosition(v->x, v->y, v->z); }
void RykCamera::SetTarget(const RyVector* v) { SetTarget(v->x, v->y, v->z); }
void RykCamera::SetUpVector(const RyVector* v) { SetUpVector(v->x, v->y, v->z); }

void RykCamera::SetPosition(float x, float y, float z) {
    m_position.Set(x, y, z);
    m_dirty = m_changed = 1;
}

void RykCamera::SetTarget(float x, float y, float z) {
    m_target.Set(x, y, z);
    m_dirty = m_changed = 1;
}

void RykCamera::SetUpVector(float x, float y, float z) {
    m_up.Set(x, y, z);
    m_dirty = m_changed = 1;
}

void RykCamera::SetRoll(int roll) {
    QXS_CAMERA_TARGETROLL record = {};
    record.head.fieldOfView = m_perspective;
    record.head.aspect = m_aspect;
    record.head.nearZ = m_near;
    record.head.farZ = m_far;
    record.head.position = {m_position.x, m_position.y, m_position.z};
    record.target = {m_target.x, m_target.y, m_target.z};
    record.roll = roll;
    // As the QX conversion into an up-vector camera does: the up axis of the rolled view.
    // The record stays local (the conversion proper wants it behind an arena word).
    QXS_MATRIX view;
    qxMakeTargetRollCameraViewMatrix(&view, &record);
    // Elements 1, 5 and 9 hold the view's y axis in world space, the same places where
    // UpdateMatrix puts its own y.
    const QXS_VECTOR axis = {view.m[1], view.m[5], view.m[9]};
    QXS_VECTOR up;
    qxNormalizeVector(&up, &axis);
    m_up.Set(up.x, up.y, up.z);
    // The up vector now carries the roll; a value left here would make UpdateMatrix apply it
    // twice.
    m_roll = 0;
    m_dirty = m_changed = 1;
}

void RykCamera::UpdateMatrix() {
    if (!m_dirty) return;
    RyVector z, y, x;
    // The z axis points from target to position, so the camera looks down -z. Position and target
    // must differ, or there is no direction to normalize.
    RykVectorSub(&z, &m_position, &m_target);
    RykVectorNormalize(&z, nullptr);
    // Removes the part of up that lies along z, leaving y perpendicular: z (0,0,1) and up (0,1,1)
    // give d = 1 and y (0,1,0). Up must not be parallel to z.
    const float d = RykVectorInnerProduct(&z, &m_up);
    y = {m_up.x - z.x * d, m_up.y - z.y * d, m_up.z - z.z * d, 0.0f};
    RykVectorNormalize(&y, nullptr);
    RykVectorOuterProduct(&x, &y, &z);
    // The last row moves the position to the origin: with the default camera it is (0, 0, -200),
    // which puts the target 200 units ahead.
    const float r[16] = {x.x, y.x, z.x, 0.0f, x.y, y.y, z.y, 0.0f, x.z, y.z, z.z, 0.0f,
                         -RykVectorInnerProduct(&x, &m_position), -RykVectorInnerProduct(&y, &m_position),
                         -RykVectorInnerProduct(&z, &m_position), 1.0f};
    for (int i = 0; i < 16; ++i) m_matrix.m[i] = r[i];
    if (m_roll) {
        RyMatrix rotation;
        RykMatrixUnit(&rotation);
        RykMatrixRotateXYZRadian(&rotation, 0.0f, 0.0f, static_cast<float>(-m_roll) * kRykAngleToRadian, nullptr);
        RykMatrixMul(&m_matrix, &rotation, &m_matrix);
    }
    m_dirty = 0;
}

RyMatrix* RykCamera::GetMatrix() {
    UpdateMatrix();
    return &m_matrix;
}

void RykCamera::GetMatrix(RyMatrix* out) {
    UpdateMatrix();
    *out = m_matrix;
}

// Reading consumes the flag, so a second reader would miss the change.
int RykCamera::IsUpdateCamera() {
    const int r = m_changed;
    m_changed = 0;
    return r;
}
