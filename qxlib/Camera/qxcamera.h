// QX cameras: four kinds of record behind a typed camera pointer, their view and projection
// matrices, a camera motion evaluated into a camera, the conversion of any kind into the
// up-vector kind, and the moves and turns of an up-vector camera.
#pragma once

#include <cstdint>

#include "arena/zv_arena.h"
#include "qxlib/Math/qxmath.h"

struct QXS_MOTION;
struct QXS_SUBMOTION;

// Camera types.
constexpr uint32_t kQxCameraTargetRoll = 0xFF;
constexpr uint32_t kQxCameraTargetUpVector = 0x17F;
constexpr uint32_t kQxCameraTargetUpTarget = 0x27F;
constexpr uint32_t kQxCameraRotation = 0xC3F;

// Rotation orders of a rotation camera.
constexpr int32_t kQxCameraOrderXYZ = 0;
constexpr int32_t kQxCameraOrderXZY = 1;
constexpr int32_t kQxCameraOrderZXY = 4;

// Camera motion tracks (track flags of a camera motion's sub-motions).
constexpr uint32_t kQxCamTrackPosition = 0x700;
constexpr uint32_t kQxCamTrackRotation = 0x7800;
constexpr uint32_t kQxCamTrackTarget = 0x1C0000;
constexpr uint32_t kQxCamTrackRoll = 0x200000;
constexpr uint32_t kQxCamTrackUpTarget = 0x1C00000;
constexpr uint32_t kQxCamTrackUpVector = 0xE000000;
constexpr uint32_t kQxCamTrackFieldOfView = 0x10000000;
constexpr uint32_t kQxCamTrackNear = 0x20000000;
constexpr uint32_t kQxCamTrackFar = 0x40000000;
constexpr uint32_t kQxCamTrackAspect = 0x80000000u;
// Key value type of the angle tracks (field of view, roll).
constexpr uint32_t kQxCamTrackAngle32 = 0x8;
constexpr uint32_t kQxCamTrackAngle16 = 0x10;

// The first 32 bytes of every kind.
struct QXS_CAMERA_HEAD {
    uint32_t user;     // copied with the record, not interpreted
    int32_t fieldOfView;  // vertical, binary angle
    float aspect;      // width / height
    float nearZ;
    float farZ;
    QXS_VECTOR position;
};
static_assert(sizeof(QXS_CAMERA_HEAD) == 32, "camera head");

struct QXS_CAMERA_TARGETROLL {
    QXS_CAMERA_HEAD head;
    QXS_VECTOR target;
    int32_t roll;
};
static_assert(sizeof(QXS_CAMERA_TARGETROLL) == 48, "roll camera");

struct QXS_CAMERA_UPVECTOR {
    QXS_CAMERA_HEAD head;
    QXS_VECTOR target;
    QXS_VECTOR up;
};
static_assert(sizeof(QXS_CAMERA_UPVECTOR) == 56, "up-vector camera");

struct QXS_CAMERA_UPTARGET {
    QXS_CAMERA_HEAD head;
    QXS_VECTOR target;
    QXS_VECTOR upTarget;
};
static_assert(sizeof(QXS_CAMERA_UPTARGET) == 56, "up-target camera");

struct QXS_CAMERA_ROTATION {
    QXS_CAMERA_HEAD head;
    int32_t order;  // kQxCameraOrderXYZ, ...XZY or ...ZXY
    int32_t angle[3];
};
static_assert(sizeof(QXS_CAMERA_ROTATION) == 48, "rotation camera");

struct QXS_CAMERAPTR {
    uint32_t type;
    ZvPtr32<void> camera;
};
static_assert(sizeof(QXS_CAMERAPTR) == 8, "camera pointer");

// Largest record: the room a motion's out camera needs after its pointer.
constexpr int kQxCameraRecordMax = 56;

// 1 when the camera's kind is known and its record gives finite view and projection matrices
// (a field of view strictly between 0 and a half turn, a positive aspect, distinct near and far,
// finite positions); 0 otherwise. For the set-up of camera data.
int qxValidateCameraPointer(const QXS_CAMERAPTR* camera);

// ---- view and projection ------------------------------------------------------------------
// Nothing is written for other types.
void qxMakeCameraPointerViewMatrix(QXS_MATRIX* view, const QXS_CAMERAPTR* camera);
void qxMakeTargetRollCameraViewMatrix(QXS_MATRIX* view, const QXS_CAMERA_TARGETROLL* camera);
void qxMakeTargetUpVectorCameraViewMatrix(QXS_MATRIX* view, const QXS_CAMERA_UPVECTOR* camera);
void qxMakeTargetUpTargetCameraViewMatrix(QXS_MATRIX* view, const QXS_CAMERA_UPTARGET* camera);
// An order other than XYZ, XZY or ZXY turns nothing (only the position counts).
void qxMakeRotationCameraViewMatrix(QXS_MATRIX* view, const QXS_CAMERA_ROTATION* camera);
void qxMakeVectorCameraViewMatrix(QXS_MATRIX* view, const QXS_VECTOR* position, const QXS_VECTOR* xAxis,
                                  const QXS_VECTOR* yAxis, const QXS_VECTOR* zAxis);
// Perspective of the record's field of view, aspect, near and far; the unit matrix for other
// types, whose records hold no projection.
void qxMakeCameraPointerPerspectiveMatrix(QXS_MATRIX* projection, const QXS_CAMERAPTR* camera);
int qxEstimateCameraBufferSize(uint32_t type);

// ---- motion -------------------------------------------------------------------------------
// out is a camera pointer followed by kQxCameraRecordMax bytes, in the arena.
void qxCalcCameraMotion(QXS_CAMERAPTR* out, const QXS_CAMERAPTR* camera, const QXS_MOTION* motion, float frame);
void qxCalcCameraMotionCore(QXS_CAMERAPTR* out, const QXS_CAMERAPTR* camera, const QXS_MOTION* motion,
                            float mappedFrame);
// One camera track at a track frame; 1 when a value was written.
int qxCalcMotionCameraXYZ(const QXS_SUBMOTION* sub, QXS_VECTOR* value, float frame);
int qxCalcMotionCameraAngle(const QXS_SUBMOTION* sub, int32_t* value, float frame);
int qxCalcMotionCameraScalar(const QXS_SUBMOTION* sub, float* value, float frame);
// Bytes of one key the camera motion's evaluator reads for this track, by the group its
// flags pick, its key value type and its interpolation kind; 0 when it reads none. The file
// check sizes camera motions by it. The two after it do the same for the XYZ and angle track
// functions above (the scalar one reads qxFloatKindKeySize keys).
int qxGetCameraSubMotionKeySize(const QXS_SUBMOTION* sub);
int qxGetMotionCameraXYZKeySize(const QXS_SUBMOTION* sub);
int qxGetMotionCameraAngleKeySize(const QXS_SUBMOTION* sub);

// ---- up-vector cameras --------------------------------------------------------------------
void qxConvertCameraPointerUpVectorCamera(QXS_CAMERA_UPVECTOR* out, const QXS_CAMERAPTR* camera);
// Turns that have no defined axis (a camera looking along its up vector, a zero up vector)
// leave the camera as it is; so do moves towards a target the camera already sits on.
void qxPitchUpVectorCamera(QXS_CAMERA_UPVECTOR* camera, int angle);
void qxRollUpVectorCamera(QXS_CAMERA_UPVECTOR* camera, int angle);
void qxYawUpVectorCamera(QXS_CAMERA_UPVECTOR* camera, int angle);
void qxRotateUpVectorCameraAroundTargetH(QXS_CAMERA_UPVECTOR* camera, int angle);
void qxRotateUpVectorCameraAroundTargetV(QXS_CAMERA_UPVECTOR* camera, int angle);
void qxRotateUpVectorCameraLevelAroundTarget(QXS_CAMERA_UPVECTOR* camera, int angle);
void qxApproachTargetUpVectorCamera(QXS_CAMERA_UPVECTOR* camera, float distance);
void qxApproachTargetUpVectorCameraLevel(QXS_CAMERA_UPVECTOR* camera, float distance);
void qxMoveTargetUpVectorCamera(QXS_CAMERA_UPVECTOR* camera, float distance);
// Camera-local offset (x side, y up, z towards the target) in world space.
void qxTransformUpVectorCameraLocal(QXS_VECTOR* out, const QXS_CAMERA_UPVECTOR* camera, float x, float y, float z);
void qxMoveUpVectorCameraLocal(QXS_CAMERA_UPVECTOR* camera, float x, float y, float z);
