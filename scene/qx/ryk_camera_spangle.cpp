// The camera spangle: placing a QX camera through the spangle's matrix and writing it into the
// current environment's camera.
#include "scene/qx/ryk_camera_spangle.h"

#include <cmath>
#include <cstring>

#include "qxlib/Node/qxmotion.h"
#include "scene/kernel/ryk_env.h"
#include "scene/kernel/ryk_heap.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_util.h"
#include "scene/qx/ryk_qx_essence.h"

namespace {

// Words of the QX camera data.
constexpr int kWordFov = 1, kWordAspect = 2, kWordNear = 3, kWordFar = 4, kWordPosition = 5, kWordTarget = 8,
              kWordUp = 11;
constexpr float kTargetDistance = 100.0f;

// Copies the bits instead of casting the pointer, because reading a uint32_t through a float
// pointer would break the aliasing rules.
float F(const uint32_t* d, int i) {
    float v;
    memcpy(&v, &d[i], 4);
    return v;
}

// Takes three consecutive words starting at i, so the caller must leave i + 2 within the 14 words
// of camera data.
RyVector V(const uint32_t* d, int i) { return {F(d, i), F(d, i + 1), F(d, i + 2), 1.0f}; }

// The first channel a sub-motion's track bits name.
unsigned ChannelOf(uint32_t t) {
    static const struct {
        uint32_t bits;
        unsigned flag;
    } kChannels[] = {
        {kQxCamTrackPosition, kRykCamPosition}, {kQxCamTrackRotation, kRykCamRotation},
        {kQxCamTrackTarget, kRykCamTarget},     {kQxCamTrackFieldOfView, kRykCamFieldOfView},
        {kQxCamTrackRoll, kRykCamRoll},         {kQxCamTrackUpTarget, kRykCamUpTarget},
        {kQxCamTrackUpVector, kRykCamUpVector}, {kQxCamTrackNear, kRykCamNear},
        {kQxCamTrackFar, kRykCamFar},           {kQxCamTrackAspect, kRykCamAspect},
    };
    // Table order decides when a sub-motion has several bits set: one flag at most comes back per
    // sub-motion, and 0 when no bit matches.
    for (const auto& c : kChannels)
        if (t & c.bits) return c.flag;
    return 0;
}

bool Known(uint32_t type) {
    return type == kQxCameraTargetRoll || type == kQxCameraTargetUpVector || type == kQxCameraTargetUpTarget;
}

}  // namespace

void _rykPointToVector2(RyVector* out, const RyVector* a, const RyVector* b) { RykPointToVector(out, a, b); }

// Yaw comes from the horizontal direction and pitch from the height over the horizontal length, so
// no roll is ever produced. (0, 0, 1) gives zero angles; (1, 0, 0) gives a yaw of about 16384, a
// quarter turn.
void RykVectorToRotation2(RyRotation* rotation, float x, float y, float z) {
    rotation->y = RykRadianToAngle(std::atan2(x, z));
    // Negated in unsigned arithmetic, since RykRadianToAngle can return INT32_MIN, whose signed
    // negation would overflow.
    rotation->x = static_cast<int>(0u - static_cast<uint32_t>(RykRadianToAngle(std::atan2(y, std::sqrt(x * x + z * z)))));
    rotation->z = 0;
}

void RykVectorToRotation2(RyRotation* rotation, const RyVector* target, const RyVector* position) {
    RyVector d;
    _rykPointToVector2(&d, position, target);
    RykVectorToRotation2(rotation, d.x, d.y, d.z);
}

// Builds the QX camera's own placement from its position and viewing angles, then puts the spangle
// matrix in front of it. The translation of the product is the written position. The distance to
// the source target is not kept, only its direction: with an identity matrix, position (0, 0, 10)
// and target (0, 0, 0) give position (0, 0, 10) and target (0, 0, -90).
void RykSpangleCamera::CalcMatrixToCamera(RyVector* outPosition, RyVector* outTarget, const RyVector* position,
                                          const RyVector* target, const RyMatrix* matrix) {
    RyMatrix m;
    RykMatrixUnit(&m);
    RyRotation r;
    RykVectorToRotation2(&r, target, position);
    RykMatrixSetTranslate(&m, position);
    RykMatrixRotateZXY(&m, r.x, r.y, r.z, nullptr);
    RykMatrixMul(&m, matrix, &m);
    RykMatrixGetTranslate(outPosition, &m);
    RyMatrix rotation;
    // The translation is cleared so that the matrix turns the offset without moving it; the
    // position is added back separately below.
    RykMatrixUnitTranslate(&rotation, &m);
    // The angles point +z from the target to the camera, so looking ahead is along -z.
    const RyVector ahead = {0.0f, 0.0f, -kTargetDistance, 0.0f};
    RyVector a;
    RykMatrixCalcPoint(&a, &rotation, &ahead);
    outTarget->Set(outPosition->x + a.x, outPosition->y + a.y, outPosition->z + a.z);
}

// The allocation may fail, so the methods that start from m_pWork test it first. A fresh record is
// zeroed and given a known camera type.
RykSpangleCamera::RykSpangleCamera() : m_frame(0.0f), m_pMotion(nullptr), m_pWork(nullptr) {
    m_type = ZvTag("RBCM");
    m_pWork = static_cast<_rykCameraWork*>(RykHeapAlloc(sizeof(_rykCameraWork), 0));
    if (m_pWork) {
        memset(m_pWork, 0, sizeof *m_pWork);
        m_pWork->pointer.type = kQxCameraTargetRoll;
    }
}

// Only the work record is owned; the motion belongs to the attached essence and must not be freed
// here.
RykSpangleCamera::~RykSpangleCamera() {
    if (m_pWork) RykHeapFree(m_pWork, 0);
}

RykSpangleBase* RykSpangleCamera::SetUp() { return new RykSpangleCamera; }

// The kernel camera takes an up vector and no roll, so QX converts the roll camera in the work
// data. Callers must have checked m_pWork.
void RykSpangleCamera::WriteUpVectorOfRoll() {
    RykCamera* cam = _gpCurrentEnv ? _gpCurrentEnv->m_pCamera : nullptr;
    if (!cam) return;
    QXS_CAMERAPTR roll;
    roll.type = kQxCameraTargetRoll;
    roll.camera = m_pWork->data;
    QXS_CAMERA_UPVECTOR up;
    qxConvertCameraPointerUpVectorCamera(&up, &roll);
    cam->SetUpVector(up.up.x, up.up.y, up.up.z);
}

// Position, target and the projection words the flags name.
void RykSpangleCamera::WriteCamera(unsigned flags) {
    RykCamera* cam = _gpCurrentEnv ? _gpCurrentEnv->m_pCamera : nullptr;
    if (!cam) return;
    const uint32_t* d = m_pWork->data;
    const RyVector position = V(d, kWordPosition), target = V(d, kWordTarget);
    RyVector p, t;
    // Both points are computed whichever flags are set, because the viewing direction depends on
    // position and target together.
    CalcMatrixToCamera(&p, &t, &position, &target, &m_matrix);
    if (flags & kRykCamPosition) cam->SetPosition(&p);
    if (flags & kRykCamTarget) cam->SetTarget(&t);
    if (flags & kRykCamFieldOfView) {
        // The field of view is stored as an integer and moves as one, while the near, far and
        // aspect words are reinterpreted as floats.
        cam->m_perspective = static_cast<int>(d[kWordFov]);
        // A field written directly has to raise the camera's change mark here as well.
        cam->m_changed = 1;
    }
    if (flags & kRykCamNear) {
        cam->m_near = F(d, kWordNear);
        cam->m_changed = 1;
    }
    if (flags & kRykCamFar) {
        cam->m_far = F(d, kWordFar);
        cam->m_changed = 1;
    }
    if (flags & kRykCamAspect) {
        cam->m_aspect = F(d, kWordAspect);
        cam->m_changed = 1;
    }
}

// Returns 1 in every case, also when the essence is null or of another type; such an essence
// leaves the spangle as it was.
int RykSpangleCamera::AttachResource(RykEssenceBase* essence) {
    if (!essence || essence->m_type != kRykTypeCameraMotion) return 1;
    const RykEssenceCameraMotion* e = static_cast<const RykEssenceCameraMotion*>(essence);
    m_pMotion = e->m_pMotion;
    if (!e->m_pCamera || !m_pWork) return 1;
    m_pWork->pointer.type = e->m_pCamera->type;
    // The motion is evaluated into this private copy, so the essence's camera keeps its original
    // values and can serve other spangles.
    memcpy(m_pWork->data, e->m_pCamera->camera.get(), sizeof m_pWork->data);
    m_pWork->pointer.camera = m_pWork->data;
    const uint32_t type = m_pWork->pointer.type;
    if (!Known(type)) return 1;
    // The whole pose is written once here, because ServerExec later writes just the channels that
    // have a track; a still channel gets its value from this call.
    WriteCamera(kRykCamPosition | kRykCamTarget | kRykCamFieldOfView | kRykCamNear | kRykCamFar | kRykCamAspect);
    if (type == kQxCameraTargetRoll) {
        WriteUpVectorOfRoll();
    } else if (RykCamera* cam = _gpCurrentEnv ? _gpCurrentEnv->m_pCamera : nullptr) {
        const RyVector up = V(m_pWork->data, kWordUp);
        cam->SetUpVector(&up);
    }
    return 1;
}

// Evaluates the motion at m_frame, gathers the animated channels and hands them to the writer for
// the camera type. The frame must be set through SetMotionFrame beforehand.
void RykSpangleCamera::ServerExec() {
    if (!m_pMotion || !m_pWork) return;
    // Source and destination are the same record, so the result replaces the pose that the writers
    // below read.
    qxCalcCameraMotion(&m_pWork->pointer, &m_pWork->pointer, m_pMotion, m_frame);
    unsigned flags = 0;
    const QXS_SUBMOTION* sub = m_pMotion->subMotions.get();
    // Several sub-motions may drive one camera, so their flags are joined; a missing sub-motion
    // array leaves flags at 0.
    for (int i = 0; sub && i < m_pMotion->subMotionCount; ++i) flags |= ChannelOf(sub[i].flags);
    switch (m_pWork->pointer.type) {
        case kQxCameraTargetUpVector:
            SetCameraMotion_TGTUPVEC(flags);
            break;
        case kQxCameraTargetUpTarget:
            SetCameraMotion_TGTUPTGT(flags);
            break;
        case kQxCameraTargetRoll:
            SetCameraMotion_TGTROLL(flags);
            break;
        default:
            break;
    }
}

// The up vector is derived from the roll only for a motion with a roll track.
void RykSpangleCamera::SetCameraMotion_TGTROLL(unsigned flags) {
    WriteCamera(flags);
    if (flags & kRykCamRoll) WriteUpVectorOfRoll();
}

void RykSpangleCamera::SetCameraMotion_TGTUPTGT(unsigned flags) {
    WriteCamera(flags);
    RykCamera* cam = _gpCurrentEnv ? _gpCurrentEnv->m_pCamera : nullptr;
    if ((flags & kRykCamUpTarget) && cam) {
        const RyVector up = V(m_pWork->data, kWordUp);
        cam->SetUpVector(&up);
    }
}

void RykSpangleCamera::SetCameraMotion_TGTUPVEC(unsigned flags) {
    WriteCamera(flags);
    // Looked up again because WriteCamera returns quietly when there is no current environment or
    // camera.
    RykCamera* cam = _gpCurrentEnv ? _gpCurrentEnv->m_pCamera : nullptr;
    if ((flags & kRykCamUpVector) && cam) {
        const RyVector up = V(m_pWork->data, kWordUp);
        cam->SetUpVector(&up);
    }
}
