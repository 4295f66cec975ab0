// The camera spangle (kind 5): not drawn; it places the QX camera of a camera-motion essence
// through its world matrix and writes position, target, up vector and projection values into
// the current environment's camera, at attach and then each frame for the channels its motion
// animates.
#pragma once

#include <cstdint>

#include "qxlib/Camera/qxcamera.h"
#include "scene/kernel/ryk_spangle.h"

// Update flags of the channels a camera motion animates.
constexpr unsigned kRykCamPosition = 0x1;
constexpr unsigned kRykCamRotation = 0x2;
constexpr unsigned kRykCamTarget = 0x4;
constexpr unsigned kRykCamFieldOfView = 0x8;
constexpr unsigned kRykCamRoll = 0x10;
constexpr unsigned kRykCamUpTarget = 0x20;
constexpr unsigned kRykCamUpVector = 0x40;
constexpr unsigned kRykCamNear = 0x80;
constexpr unsigned kRykCamFar = 0x100;
constexpr unsigned kRykCamAspect = 0x200;

// A camera pointer followed by its data, in the kernel heap.
struct _rykCameraWork {
    QXS_CAMERAPTR pointer;
    uint32_t data[14];
};
static_assert(sizeof(_rykCameraWork) == 64, "camera work record");

class RykSpangleCamera : public RykSpangleBase {
public:
    RykSpangleCamera();
    ~RykSpangleCamera() override;

    int AttachResource(RykEssenceBase* essence) override;
    void ServerExec() override;
    void SetMotionFrame(float frame) override { m_frame = frame; }
    void SetMotionFrame(unsigned, float frame) override { m_frame = frame; }

    void SetCameraMotion_TGTROLL(unsigned flags);
    void SetCameraMotion_TGTUPTGT(unsigned flags);
    void SetCameraMotion_TGTUPVEC(unsigned flags);
    // The written position and, 100 units in front of it, the target.
    static void CalcMatrixToCamera(RyVector* outPosition, RyVector* outTarget, const RyVector* position,
                                   const RyVector* target, const RyMatrix* matrix);

    static RykSpangleBase* SetUp();
    static unsigned GetId() { return kRykSpangleCamera; }

    float m_frame;
    QXS_MOTION* m_pMotion;
    _rykCameraWork* m_pWork;

private:
    void WriteCamera(unsigned flags);
    void WriteUpVectorOfRoll();
};

// Angles that point the forward axis along position - target (or x, y, z).
void RykVectorToRotation2(RyRotation* rotation, const RyVector* target, const RyVector* position);
void RykVectorToRotation2(RyRotation* rotation, float x, float y, float z);
void _rykPointToVector2(RyVector* out, const RyVector* a, const RyVector* b);
