// The QX camera wrapper: camera data in arena memory (the QX camera pointer's word must reach
// it), conversions through a pointer camera, motions evaluated into a heap work block.
#include "renderer/qb_qxcamera.h"

#include <cmath>
#include <cstring>

#include "arena/zv_arena.h"
#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/zv_heap.h"
#include "qxlib/Util/qxutil.h"
#include "qxlib/System/qxsystem.h"
#include "renderer/qb_env.h"
#include "renderer/qb_screen.h"

namespace {

// Keeps one up-vector camera record in an arena block and derives the rest from it: the point
// copies, the view matrix and the projection tests. Records of other convertible kinds, and rolls
// set outright, reach it through scratch memory in the same block. Setters that move or turn the
// camera mark the view matrix dirty, and GetMatrix rebuilds it on the next request. Motions are
// evaluated into the block too, then taken over by SetCamera or multiplied onto the view. Without
// a block Data() is null, the setters skip the record and GetMatrix gives null.
constexpr uint32_t kAspectBits = 0x3FAAAAAB;  // 4 / 3 as stored
constexpr unsigned kMotionWorkBytes = 64;
constexpr float kTiny = 0.000001f;

float DefaultAspect() {
    float a;
    std::memcpy(&a, &kAspectBits, 4);
    return a;
}

bool IsConvertible(uint32_t type) {
    return type == kQxCameraTargetRoll || type == kQxCameraTargetUpVector || type == kQxCameraTargetUpTarget ||
           type == kQxCameraRotation;
}

// SetCamera asks only for types that passed IsConvertible, so the default serves the up-vector and
// up-target kinds. Each size must fit scratch, which holds kQxCameraRecordMax bytes.
size_t RecordBytes(uint32_t type) {
    switch (type) {
        case kQxCameraTargetRoll: return sizeof(QXS_CAMERA_TARGETROLL);
        case kQxCameraRotation: return sizeof(QXS_CAMERA_ROTATION);
        default: return sizeof(QXS_CAMERA_UPVECTOR);
    }
}

KfVectorQXGL Point(const QXS_VECTOR& v) { return {v.x, v.y, v.z, 1.0f}; }

}  // namespace

struct QbQxCamera::Block {
    QXS_CAMERA_UPVECTOR data;
    // Holds the source of a conversion apart from data, its destination, so that writing one does
    // not disturb the other.
    alignas(8) uint8_t scratch[kQxCameraRecordMax];
    // A motion evaluates into this, so playing motions frame by frame allocates nothing.
    alignas(8) uint8_t motionWork[kMotionWorkBytes];
};

// ---- motion records -------------------------------------------------------------------------

QbQxCameraMotion::QbQxCameraMotion(void* file, size_t size) {
    init();
    if (file) qxuBinSetUpCameraMotion(&m_camera, &m_motion, file, size);
}

QbQxLightMotion::QbQxLightMotion(void* file, size_t size) {
    init();
    if (file) qxuBinSetUpLightMotion(&m_light, &m_motion, file, size);
}

// ---- camera ---------------------------------------------------------------------------------

QbQxCamera::QbQxCamera() { _initialize(); }

QbQxCamera::QbQxCamera(const KfVectorQXGL* position, const KfVectorQXGL* target, int roll) {
    _initialize();
    SetPosition(position->x, position->y, position->z);
    SetTarget(target->x, target->y, target->z);
    // Roll comes last: the conversion works out the up vector from position and target, so both
    // must be in place.
    SetRoll(roll);
}

QbQxCamera::QbQxCamera(void* file, size_t size) {
    _initialize();
    SetUp(file, size);
}

QbQxCamera::~QbQxCamera() {
    ZvArenaFree(m_block);
    m_block = nullptr;
}

QXS_CAMERA_UPVECTOR* QbQxCamera::Data() const { return m_block ? &m_block->data : nullptr; }

void QbQxCamera::_initialize() {
    m_block = static_cast<Block*>(ZvArenaAlloc(sizeof(Block), 16));
    m_camera.type = kQxCameraTargetUpVector;
    m_camera.camera = m_block ? &m_block->data : nullptr;
    m_roll = 0;
    m_dirty = 1;
    KfUnitMatrix(&m_view);
    if (QXS_CAMERA_UPVECTOR* d = Data()) {
        std::memset(d, 0, sizeof *d);
        d->head.fieldOfView = kQbCameraDefaultFovy;
        d->head.aspect = DefaultAspect();
        d->head.nearZ = kQbCameraDefaultNear;
        d->head.farZ = kQbCameraDefaultFar;
        // Target and position must differ to give a direction; from them and a roll of 0 the
        // conversion below derives the up vector, which memset left at zero.
        d->target = {0.0f, 0.0f, 1.0f};
        ConvertFromPointer(0);
    }
    Refresh();
}

void QbQxCamera::ConvertFromPointer(int roll) {
    QXS_CAMERA_UPVECTOR* d = Data();
    if (!d) return;
    // Restates the current position, target and lens as a target-and-roll record and converts it
    // back, which replaces an up vector set by hand.
    auto* pointer = reinterpret_cast<QXS_CAMERA_TARGETROLL*>(m_block->scratch);
    pointer->head = d->head;
    pointer->target = d->target;
    pointer->roll = roll;
    QXS_CAMERAPTR p;
    p.type = kQxCameraTargetRoll;
    p.camera = pointer;
    qxConvertCameraPointerUpVectorCamera(d, &p);
}

void QbQxCamera::Refresh() {
    const QXS_CAMERA_UPVECTOR* d = Data();
    if (!d) {
        m_position = {0.0f, 0.0f, 0.0f, 1.0f};
        m_target = {0.0f, 0.0f, 0.0f, 1.0f};
        m_up = {0.0f, 1.0f, 0.0f, 1.0f};
        return;
    }
    m_position = Point(d->head.position);
    m_target = Point(d->target);
    m_up = Point(d->up);
}

int QbQxCamera::SetUp(void* file, size_t size) {
    QXS_CAMERAPTR* camera = nullptr;
    // A file without a camera (or refused) keeps the camera as it is.
    if (file && qxuBinSetUpCameraPtr(&camera, file, size) && camera)
        SetCamera(camera->type, camera->camera.get());
    return 1;
}

void QbQxCamera::SetCamera(uint32_t type, const void* record) {
    if (record && Data() && IsConvertible(type)) {
        // Conversions read through a camera pointer word, so the record is taken into the
        // arena first wherever it came from.
        std::memcpy(m_block->scratch, record, RecordBytes(type));
        // Only this kind states a roll; after the others m_roll keeps its old value.
        if (type == kQxCameraTargetRoll) m_roll = reinterpret_cast<const QXS_CAMERA_TARGETROLL*>(record)->roll;
        QXS_CAMERAPTR p;
        p.type = type;
        p.camera = m_block->scratch;
        qxConvertCameraPointerUpVectorCamera(Data(), &p);
    }
    Refresh();
    m_dirty = 1;
}

void QbQxCamera::SetPosition(float x, float y, float z) {
    if (QXS_CAMERA_UPVECTOR* d = Data()) d->head.position = {x, y, z};
    m_dirty = 1;
    Refresh();
}

void QbQxCamera::SetTarget(float x, float y, float z) {
    if (QXS_CAMERA_UPVECTOR* d = Data()) d->target = {x, y, z};
    m_dirty = 1;
    Refresh();
}

void QbQxCamera::SetUpVector(float x, float y, float z) {
    if (QXS_CAMERA_UPVECTOR* d = Data()) d->up = {x, y, z};
    m_dirty = 1;
    Refresh();
}

const KfVectorQXGL* QbQxCamera::GetPosition() {
    // SetRoll, AddRoll and RotateTarget change the record without refreshing the copies, so the
    // getters do it. The pointer leads into this object, and what it shows follows later changes.
    Refresh();
    return &m_position;
}
const KfVectorQXGL* QbQxCamera::GetTarget() {
    Refresh();
    return &m_target;
}
const KfVectorQXGL* QbQxCamera::GetUpVector() {
    Refresh();
    return &m_up;
}

void QbQxCamera::SetRoll(int roll) {
    ConvertFromPointer(roll);
    m_dirty = 1;
    m_roll = roll;
}

void QbQxCamera::AddRoll(int delta) {
    if (QXS_CAMERA_UPVECTOR* d = Data()) qxRollUpVectorCamera(d, delta);
    m_roll = KfRotationWIN::Wrap(m_roll, delta);
    m_dirty = 1;
}

void QbQxCamera::SetFovy(int fovy) {
    // The lens setters leave m_dirty alone: a view matrix holds only place and direction, and
    // Project and CheckInnerSphere read the lens values anew on each call.
    if (QXS_CAMERA_UPVECTOR* d = Data()) d->head.fieldOfView = fovy;
}
int QbQxCamera::GetFovy() const { return Data() ? Data()->head.fieldOfView : 0; }
void QbQxCamera::SetAspect(float aspect) {
    if (QXS_CAMERA_UPVECTOR* d = Data()) d->head.aspect = aspect;
}
float QbQxCamera::GetAspect() const { return Data() ? Data()->head.aspect : 0.0f; }
void QbQxCamera::SetZNear(float z) {
    if (QXS_CAMERA_UPVECTOR* d = Data()) d->head.nearZ = z;
}
float QbQxCamera::GetZNear() const { return Data() ? Data()->head.nearZ : 0.0f; }
void QbQxCamera::SetZFar(float z) {
    if (QXS_CAMERA_UPVECTOR* d = Data()) d->head.farZ = z;
}
float QbQxCamera::GetZFar() const { return Data() ? Data()->head.farZ : 0.0f; }

void QbQxCamera::Translate(float dx, float dy, float dz, int movePosition, int moveTarget) {
    const QXS_CAMERA_UPVECTOR* d = Data();
    if (!d) return;
    // Moving one end alone also turns the camera. d is the live record, but SetPosition leaves the
    // target as it was, so the second sum still starts from the old target.
    if (movePosition) SetPosition(d->head.position.x + dx, d->head.position.y + dy, d->head.position.z + dz);
    if (moveTarget) SetTarget(d->target.x + dx, d->target.y + dy, d->target.z + dz);
}

void QbQxCamera::TranslateLocal(float dx, float dy, float dz, int movePosition, int moveTarget) {
    const QXS_CAMERA_UPVECTOR* d = Data();
    if (!d) return;
    // The move is made on a copy, so either end can be taken over without the other.
    QXS_CAMERA_UPVECTOR moved = *d;
    qxMoveUpVectorCameraLocal(&moved, dx, dy, dz);
    if (movePosition) SetPosition(moved.head.position.x, moved.head.position.y, moved.head.position.z);
    if (moveTarget) SetTarget(moved.target.x, moved.target.y, moved.target.z);
}

void QbQxCamera::RotateTarget(int a, int b, int c) {
    if (QXS_CAMERA_UPVECTOR* d = Data()) {
        // Level turn first, then the vertical one, then the roll: turns do not commute, so another
        // order ends elsewhere. Only c enters m_roll.
        qxRotateUpVectorCameraLevelAroundTarget(d, b);
        qxRotateUpVectorCameraAroundTargetV(d, a);
    }
    m_dirty = 1;
    AddRoll(c);
}

const KfMatrixQXGL* QbQxCamera::GetMatrix() {
    if (!Data()) return nullptr;
    // The matrix is reused until a setter marks it dirty. Callers get m_view itself, so a rebuild
    // changes what earlier callers still point to.
    if (m_dirty) {
        qxMakeCameraPointerViewMatrix(reinterpret_cast<QXS_MATRIX*>(&m_view), &m_camera);
        m_dirty = 0;
    }
    return &m_view;
}

void QbQxCamera::GetMatrix(KfMatrixQXGL* out) {
    if (const KfMatrixQXGL* m = GetMatrix()) *out = *m;
}

int QbQxCamera::ExecMotion(const QbQxCameraMotion* motion, float frame, unsigned keepAspect) {
    if (!motion || !motion->m_camera || !Data()) return 0;
    auto* work = reinterpret_cast<QXS_CAMERAPTR*>(m_block->motionWork);
    // Read before SetCamera replaces the whole record, aspect included.
    const float aspect = GetAspect();
    qxCalcCameraMotion(work, motion->m_camera, motion->m_motion, frame);
    SetCamera(work->type, work->camera.get());
    if (keepAspect) SetAspect(aspect);
    return 1;
}

int QbQxCamera::ExecOffsetMotion(const QbQxCameraMotion* motion, float frame) {
    if (!motion || !motion->m_camera || !Data()) return 0;
    // Forces a fresh view from the record, so the offset is not multiplied onto that of the frame
    // before. The record stays unmoved, and the offset lasts until something marks the matrix
    // dirty again.
    m_dirty = 1;
    GetMatrix();
    auto* work = reinterpret_cast<QXS_CAMERAPTR*>(m_block->motionWork);
    qxCalcCameraMotion(work, motion->m_camera, motion->m_motion, frame);
    QXS_MATRIX offset;
    qxMakeCameraPointerViewMatrix(&offset, work);
    QXS_MATRIX* view = reinterpret_cast<QXS_MATRIX*>(&m_view);
    qxMultiplyMatrix(view, &offset, view);
    m_dirty = 0;
    return 1;
}

// -1 outside the clip range or without a screen (nothing written); else 1 inside, 0 outside.
int QbQxCamera::Project(const KfVectorQXGL* point, float* x, float* y, const QbScreen* screen) {
    if (!screen) screen = _qbEnvGetCurrentScreen();
    const KfMatrixQXGL* view = GetMatrix();
    if (!screen || !view) return -1;
    KfVectorQXGL q;
    KfCalcPoint(&q, view, point);
    // The camera looks along -z: with near 1 and far 100, z from -100 to -1 passes, and a point
    // behind the camera at 5 gives -1.
    if (q.z > -GetZNear() || q.z < -GetZFar()) return -1;
    float cx, cy, x0, y0, x1, y1;
    screen->GetCenter(&cx, &cy);
    screen->GetRect(&x0, &y0, &x1, &y1);
    const float s = qxGetScreenFocusScale();
    const float d = s > kTiny ? 1.0f / s : 1.0f;
    // h is the focal length in pixels: 480 high with a 90 degree field gives 480 / (2 * 1) = 240.
    // With d = 1, a view-space point at (1, 1, -2) then lands 120 right of the centre and 120
    // above it.
    const float h = (y1 - y0) / (2.0f * KfTan(GetFovy() / 2));
    float px, py;
    if (std::fabs(q.z) > kTiny) {
        px = cx - d * (q.x * h / q.z);
        py = cy + d * (q.y * h / q.z);
    } else {
        px = cx - q.x * h * d;
        py = cy + q.y * h * d;
    }
    *x = px;
    *y = py;
    return x0 <= px && px <= x1 && y0 <= py && py <= y1 ? 1 : 0;
}

int QbQxCamera::CalculateProjection(const KfMatrixQXGL*, const KfVectorQXGL* point, float* x, float* y,
                                    const QbScreen* screen) {
    // The matrix argument is ignored in favour of the camera's own view. A point within the clip
    // range but off the screen gives 0 with x and y written all the same.
    return Project(point, x, y, screen) > 0 ? 1 : 0;
}

int QbQxCamera::CalculateProjection(const KfMatrixQXGL*, const KfVectorQXGL* point, KfVectorQXGL* out,
                                    const QbScreen* screen) {
    float x, y;
    const int r = Project(point, &x, &y, screen);
    if (r < 0) return 0;
    out->x = x;
    out->y = y;
    out->z = 0.0f;
    return r;
}

int QbQxCamera::CheckInnerProjection(const KfMatrixQXGL*, const KfVectorQXGL* point, const QbScreen* screen) {
    float x, y;
    return Project(point, &x, &y, screen) > 0 ? 1 : 0;
}

int QbQxCamera::CheckInnerSphere(const KfMatrixQXGL*, const KfVectorQXGL* centre, float r, const QbScreen* screen) {
    if (!screen) screen = _qbEnvGetCurrentScreen();
    const KfMatrixQXGL* view = GetMatrix();
    if (!screen || !view) return 0;
    KfVectorQXGL q;
    KfCalcPoint(&q, view, centre);
    // q.z - r is the far side and q.z + r the near side, so a sphere is refused here only when it
    // lies wholly before the near plane or wholly beyond the far one.
    if (q.z - r > -GetZNear() || q.z + r < -GetZFar()) return 0;
    float cx, cy, x0, y0, x1, y1;
    screen->GetCenter(&cx, &cy);
    screen->GetRect(&x0, &y0, &x1, &y1);
    const float s = qxGetScreenFocusScale();
    const float h = (y1 - y0) / (2.0f * KfTan(GetFovy() / 2));
    // Scales by the depth of the far side, which the test above keeps negative for a positive near
    // distance, so f is positive. With r = 1, z = -4 and h = 240, f is 0.2 and one unit covers 48
    // pixels. For cy = 240 and y0 = 0, a centre at y = 5 has its lower edge at pixel 48 and goes
    // on; at y = 7 that edge is at -48 and the sphere is refused.
    const float f = -1.0f / (q.z - r);
    if (!(cy + (q.y - r) * (-h * f) >= y0 && cy + (q.y + r) * (-h * f) <= y1)) return 0;
    const float k = GetAspect() * s * h * f;
    return cx + (q.x + r) * k >= x0 && cx + (q.x - r) * k <= x1 ? 1 : 0;
}
