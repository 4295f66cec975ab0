// Moves and turns of an up-vector camera: about its own axes, around its target, towards it.
#include "qxlib/Camera/qxcamera.h"

namespace {

// Works on the vector between the head position and the target: the operations take that
// difference, turn or scale it, and write back one end, both ends or the up vector. Pitch and yaw
// keep the head and move the target, while the rotations around the target keep the target and
// move the head. Turns about a free axis go through qxsTurn, whose false result leaves the camera
// as it was.
inline QXS_VECTOR qxsSub(const QXS_VECTOR& a, const QXS_VECTOR& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

inline QXS_VECTOR qxsAdd(const QXS_VECTOR& a, const QXS_VECTOR& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

inline QXS_VECTOR qxsCross(const QXS_VECTOR& a, const QXS_VECTOR& b) {
    QXS_VECTOR r;
    qxCrossProductVector(&r, &a, &b);
    return r;
}

// v turned about the axis; false (v unchanged) when the axis has no direction, which the axis
// rotation would otherwise turn into a scaling by the cosine.
bool qxsTurn(QXS_VECTOR* v, const QXS_VECTOR& axis, int angle) {
    if (qxLengthSqVector(&axis) == 0.0f) return false;
    QXS_MATRIX r;
    qxMakeRotateAxisMatrix(&r, axis.x, axis.y, axis.z, angle);
    // The copy keeps input and output apart, in whatever order the transform writes its
    // components.
    const QXS_VECTOR in = *v;
    qxTransformVector(v, &r, &in);
    return true;
}

// from + (to - from) * distance / |to - from|; nothing when from and to coincide.
void qxsStepTowards(QXS_VECTOR* from, const QXS_VECTOR& to, float distance) {
    const QXS_VECTOR d = qxsSub(to, *from);
    const float sq = qxDistanceSqVector(&to, from);
    if (sq == 0.0f) return;
    // With from at the origin, to at (0, 0, 10) and distance 4, sq is 100 and k is 0.4, so from
    // moves to z = 4. A negative distance backs away, and one larger than the gap passes beyond
    // to.
    const float k = distance * qxInvertSqrt(sq);
    from->x += d.x * k;
    from->y += d.y * k;
    from->z += d.z * k;
}

}  // namespace

// Turns the view about the sideways axis, view cross up; up itself stays as it is.
void qxPitchUpVectorCamera(QXS_CAMERA_UPVECTOR* camera, int angle) {
    QXS_VECTOR d = qxsSub(camera->target, camera->head.position);
    QXS_VECTOR axis = qxsCross(d, camera->up);
    qxNormalizeVector(&axis, &axis);
    if (qxsTurn(&d, axis, angle)) camera->target = qxsAdd(camera->head.position, d);
}

void qxRollUpVectorCamera(QXS_CAMERA_UPVECTOR* camera, int angle) {
    QXS_VECTOR d = qxsSub(camera->target, camera->head.position);
    qxNormalizeVector(&d, &d);
    qxsTurn(&camera->up, d, angle);
}

void qxYawUpVectorCamera(QXS_CAMERA_UPVECTOR* camera, int angle) {
    QXS_VECTOR d = qxsSub(camera->target, camera->head.position);
    // The axis is up negated, so a positive angle turns the opposite way from
    // qxRotateUpVectorCameraAroundTargetH.
    const QXS_VECTOR down = {-camera->up.x, -camera->up.y, -camera->up.z};
    if (qxsTurn(&d, down, angle)) camera->target = qxsAdd(camera->head.position, d);
}

void qxApproachTargetUpVectorCamera(QXS_CAMERA_UPVECTOR* camera, float distance) {
    qxsStepTowards(&camera->head.position, camera->target, distance);
}

// Height takes no part: with the head at (0, 5, 0), the target at (3, 0, 4) and distance 2.5, sq
// is 25 and k is 0.5, so the head goes to (1.5, 5, 2).
void qxApproachTargetUpVectorCameraLevel(QXS_CAMERA_UPVECTOR* camera, float distance) {
    QXS_VECTOR& p = camera->head.position;
    const float dx = camera->target.x - p.x;
    const float dz = camera->target.z - p.z;
    const float sq = dx * dx + dz * dz;
    if (sq == 0.0f) return;
    const float k = distance * qxInvertSqrt(sq);
    p.x += dx * k;
    p.z += dz * k;
}

void qxMoveTargetUpVectorCamera(QXS_CAMERA_UPVECTOR* camera, float distance) {
    qxsStepTowards(&camera->target, camera->head.position, distance);
}

void qxRotateUpVectorCameraAroundTargetH(QXS_CAMERA_UPVECTOR* camera, int angle) {
    QXS_VECTOR e = qxsSub(camera->head.position, camera->target);
    if (qxsTurn(&e, camera->up, angle)) camera->head.position = qxsAdd(camera->target, e);
}

void qxRotateUpVectorCameraAroundTargetV(QXS_CAMERA_UPVECTOR* camera, int angle) {
    QXS_VECTOR e = qxsSub(camera->head.position, camera->target);
    QXS_VECTOR n;
    qxNormalizeVector(&n, &e);
    QXS_VECTOR axis = qxsCross(n, camera->up);
    qxNormalizeVector(&axis, &axis);
    // Leaving here keeps head and up together; up must turn by the same angle about the same axis,
    // or it would lose its angle to the view.
    if (!qxsTurn(&e, axis, angle)) return;
    camera->head.position = qxsAdd(camera->target, e);
    qxsTurn(&camera->up, axis, angle);
}

void qxRotateUpVectorCameraLevelAroundTarget(QXS_CAMERA_UPVECTOR* camera, int angle) {
    float s, c;
    qxSinCos(angle, &s, &c);
    const QXS_VECTOR e = qxsSub(camera->head.position, camera->target);
    camera->head.position.x = camera->target.x + c * e.x + s * e.z;
    camera->head.position.z = camera->target.z - s * e.x + c * e.z;
    // Copied first, because up.x is overwritten before the z line needs its old value.
    const QXS_VECTOR up = camera->up;
    camera->up.x = c * up.x + s * up.z;
    camera->up.z = -s * up.x + c * up.z;
}

// Gives an offset, not a point: the head position is not added, and z counts along the view.
void qxTransformUpVectorCameraLocal(QXS_VECTOR* out, const QXS_CAMERA_UPVECTOR* camera, float x, float y, float z) {
    QXS_VECTOR f = qxsSub(camera->target, camera->head.position);
    qxNormalizeVector(&f, &f);
    const QXS_VECTOR side = qxsCross(camera->up, f);
    const QXS_VECTOR& up = camera->up;
    *out = {side.x * x + up.x * y + f.x * z, side.y * x + up.y * y + f.y * z, side.z * x + up.z * y + f.z * z};
}

void qxMoveUpVectorCameraLocal(QXS_CAMERA_UPVECTOR* camera, float x, float y, float z) {
    QXS_VECTOR v;
    // One offset, computed before either end moves, serves both, so view direction and distance
    // stay the same.
    qxTransformUpVectorCameraLocal(&v, camera, x, y, z);
    camera->head.position = qxsAdd(camera->head.position, v);
    camera->target = qxsAdd(camera->target, v);
}
