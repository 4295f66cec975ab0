// The QX camera wrapper of the renderer's cameras: a QX up-vector camera with a roll, cached
// vectors and a view matrix rebuilt on demand, camera motions evaluated into it, and screen
// projection and sphere tests; and the records of camera-motion and light-motion files.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/kf_vorn/kf_types.h"
#include "qxlib/Camera/qxcamera.h"

struct QXS_MOTION;
struct QXS_LIGHTPTR;
class QbScreen;

constexpr int kQbCameraDefaultFovy = 8191;
constexpr float kQbCameraDefaultNear = 1.0f;
constexpr float kQbCameraDefaultFar = 10000.0f;

class QbQxCameraMotion {
public:
    // The first "QVCA" and "QVMC" records of a checked, relocated camera-motion file.
    QbQxCameraMotion(void* file, size_t size);
    ~QbQxCameraMotion() { Cleanup(); }
    void init() { m_camera = nullptr, m_motion = nullptr; }
    void Cleanup() { init(); }
    QXS_CAMERAPTR* m_camera;
    QXS_MOTION* m_motion;
};

class QbQxLightMotion {
public:
    // The first "QVLI" and "QVML" records of a checked, relocated light-motion file.
    QbQxLightMotion(void* file, size_t size);
    ~QbQxLightMotion() { Cleanup(); }
    void init() { m_light = nullptr, m_motion = nullptr; }
    void Cleanup() { init(); }
    QXS_LIGHTPTR* m_light;
    QXS_MOTION* m_motion;
};

class QbQxCamera {
public:
    QbQxCamera();
    QbQxCamera(const KfVectorQXGL* position, const KfVectorQXGL* target, int roll);
    // The first camera of a checked "QVIF" file; a file without one keeps the default camera.
    QbQxCamera(void* file, size_t size);
    ~QbQxCamera();
    QbQxCamera(const QbQxCamera&) = delete;
    QbQxCamera& operator=(const QbQxCamera&) = delete;

    int SetUp(void* file, size_t size);
    // Types 255, 383, 639 and 3135 become this camera; others only refresh the caches.
    void SetCamera(uint32_t type, const void* record);
    const QXS_CAMERAPTR* GetCameraPointer() const { return &m_camera; }

    void SetPosition(float x, float y, float z);
    void SetTarget(float x, float y, float z);
    void SetUpVector(float x, float y, float z);
    const KfVectorQXGL* GetPosition();
    const KfVectorQXGL* GetTarget();
    const KfVectorQXGL* GetUpVector();
    void GetPosition(KfVectorQXGL* out) { *out = *GetPosition(); }
    void GetTarget(KfVectorQXGL* out) { *out = *GetTarget(); }
    void GetUpVector(KfVectorQXGL* out) { *out = *GetUpVector(); }

    void SetRoll(int roll);
    void AddRoll(int delta);
    int GetRoll() const { return m_roll; }
    void SetFovy(int fovy);
    int GetFovy() const;
    void SetAspect(float aspect);
    float GetAspect() const;
    void SetZNear(float z);
    float GetZNear() const;
    void SetZFar(float z);
    float GetZFar() const;

    void Translate(float dx, float dy, float dz, int movePosition, int moveTarget);
    void TranslateLocal(float dx, float dy, float dz, int movePosition, int moveTarget);
    void RotateTarget(int a, int b, int c);

    // The view matrix, rebuilt when dirty; null without camera data.
    const KfMatrixQXGL* GetMatrix();
    void GetMatrix(KfMatrixQXGL* out);

    // 1 after the motion's camera at the frame became this camera; 0 (camera unchanged)
    // without a work block or a camera record.
    int ExecMotion(const QbQxCameraMotion* motion, float frame, unsigned keepAspect);
    // The evaluated motion's view applied in front of this camera's view, kept until the
    // camera next changes.
    int ExecOffsetMotion(const QbQxCameraMotion* motion, float frame);

    // Screen geometry belongs to screens.
    void SetCenter(float, float) {}
    void GetCenter(float*, float*) const {}
    void SetRect(float, float, float, float) {}
    void AddRect(float, float, float, float) {}
    void GetRect(float*, float*, float*, float*) const {}
    void SetCenter2D(float, float) {}
    void GetCenter2D(float*, float*) const {}
    void SetAspect2D(float, float) {}
    void GetAspect2D(float*, float*) const {}

    // The matrix argument is not used; a null screen is the current environment's.
    int CalculateProjection(const KfMatrixQXGL* matrix, const KfVectorQXGL* point, float* x, float* y,
                            const QbScreen* screen);
    int CalculateProjection(const KfMatrixQXGL* matrix, const KfVectorQXGL* point, KfVectorQXGL* out,
                            const QbScreen* screen);
    int CheckInnerProjection(const KfMatrixQXGL* matrix, const KfVectorQXGL* point, const QbScreen* screen);
    int CheckInnerSphere(const KfMatrixQXGL* matrix, const KfVectorQXGL* centre, float radius,
                         const QbScreen* screen);

private:
    struct Block;  // camera data and conversion scratch, in arena memory
    void _initialize();
    void Refresh();
    // The pointer camera (data up to the target, then `roll`) converted into the data.
    void ConvertFromPointer(int roll);
    int Project(const KfVectorQXGL* point, float* x, float* y, const QbScreen* screen);
    QXS_CAMERA_UPVECTOR* Data() const;

    QXS_CAMERAPTR m_camera;
    KfVectorQXGL m_position, m_target, m_up;
    KfMatrixQXGL m_view;
    Block* m_block;
    int m_roll;
    int m_dirty;
};
