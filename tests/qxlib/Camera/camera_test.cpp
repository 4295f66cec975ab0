// Cameras: view matrices of the four kinds, projection, conversion into the up-vector kind, and
// the up-vector camera's moves and turns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "qxlib/Camera/qxcamera.h"
#include "qxlib/qxbinchunk.h"
#include "tools/qxwriter/qvif_writer.h"
#include "tests/support/qx/qx_expect.h"

namespace {

// A "QVCA" sub-chunk: the camera pointer and its record, placed as a relocated file.
struct PlacedCamera {
    QvifImage image;
    QXS_CAMERAPTR* ptr = nullptr;
};

// The record is linked by offset and the pointer read back once the image is placed. It points
// into c.image, so the result must be kept while ptr is in use; tests may also write through it,
// as one does to change the type.
template <class R>
PlacedCamera PlaceCamera(uint32_t type, const R& record) {
    QvifWriter w;
    w.BeginChunk(kQxTagCamera);
    QXS_CAMERAPTR p = {type, {}};
    const uint32_t ptrOffset = w.Add(p);
    w.SetMain(ptrOffset);
    w.Link(ptrOffset, &QXS_CAMERAPTR::camera, w.Add(record));
    w.EndChunk();
    PlacedCamera c;
    c.image = w.Place();
    c.ptr = c.image.Get<QXS_CAMERAPTR>(ptrOffset);
    return c;
}

// Angles count 0x10000 to the full turn, so a field of view of 0x2000 is 45 degrees. Near 1 and
// far 1000 make a record that validation accepts, which lets a test break one field at a time.
QXS_CAMERA_HEAD Head(QXS_VECTOR position) {
    return {0x12345678u, 0x2000, 4.0f / 3.0f, 1.0f, 1000.0f, position};
}

QXS_CAMERA_UPVECTOR UpCamera(QXS_VECTOR position, QXS_VECTOR target, QXS_VECTOR up = {0, 1, 0}) {
    return {Head(position), target, up};
}

// A tolerance of 0 asks for equal values, yet still takes -0 for 0, which a byte comparison would
// not.
void ExpectVec(const QXS_VECTOR& a, const QXS_VECTOR& b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

QXS_VECTOR Apply(const QXS_MATRIX& m, QXS_VECTOR v) {
    QXS_VECTOR r;
    qxTransformVector(&r, &m, &v);
    return r;
}

TEST(QxCamera, UpVectorCameraOnTheZAxisIsTheIdentityMovedBack) {
    // An eye on the positive z axis looking at the origin with y up has axes that match the
    // world's. No rotation is left, and the view only moves the world by -10 in z.
    const QXS_CAMERA_UPVECTOR cam = UpCamera({0, 0, 10}, {0, 0, 0});
    QXS_MATRIX view;
    qxMakeTargetUpVectorCameraViewMatrix(&view, &cam);
    QXS_MATRIX expect;
    qxMakeTranslateMatrix(&expect, 0.0f, 0.0f, -10.0f);
    EXPECT_TRUE(QxMatrixNear(view, expect, 0.0f));
    // Through the typed pointer, and the same view from an up target one unit above the eye.
    PlacedCamera p = PlaceCamera(kQxCameraTargetUpVector, cam);
    QXS_MATRIX viaPtr;
    qxMakeCameraPointerViewMatrix(&viaPtr, p.ptr);
    // The pointer function picks the matrix function by the type field, so its result has to match
    // the direct call bit for bit.
    EXPECT_EQ(std::memcmp(&viaPtr, &view, sizeof view), 0);
    // The up target is a point, not a direction: (0, 1, 10) minus the eye (0, 0, 10) gives the up
    // vector (0, 1, 0) of the first camera.
    const QXS_CAMERA_UPTARGET upTarget = {Head({0, 0, 10}), {0, 0, 0}, {0, 1, 10}};
    qxMakeTargetUpTargetCameraViewMatrix(&viaPtr, &upTarget);
    EXPECT_TRUE(QxMatrixNear(viaPtr, view, 0.0f));
}

TEST(QxCamera, RollTurnsTheImageAQuarter) {
    QXS_CAMERA_TARGETROLL cam = {Head({0, 0, 10}), {0, 0, 0}, 0};
    QXS_MATRIX flat, rolled;
    qxMakeTargetRollCameraViewMatrix(&flat, &cam);
    // 0x4000 is a quarter turn. The camera rolls one way and the picture the other, so the point
    // that was one unit to the right ends one unit below the centre, at the same depth of -10.
    cam.roll = 0x4000;
    qxMakeTargetRollCameraViewMatrix(&rolled, &cam);
    const QXS_VECTOR right = {1, 0, 0};
    ExpectVec(Apply(flat, right), {1, 0, -10}, 1e-6f, "roll 0");
    ExpectVec(Apply(rolled, right), {0, -1, -10}, 1e-6f, "roll 0x4000");
}

// The view matrix must undo the camera's placement in the world, so their product is the unit
// matrix. Angles differ per axis and include negative ones, so a swapped order or a lost sign
// would show.
TEST(QxCamera, RotationCameraViewInvertsItsWorldTransform) {
    struct Case { int32_t order; int32_t ax, ay, az; };
    const Case cases[] = {{kQxCameraOrderXYZ, 0x1000, -0x2345, 0x0800},
                          {kQxCameraOrderXZY, 0x1000, -0x2345, 0x0800},
                          {kQxCameraOrderZXY, -0x3000, 0x0123, 0x4000}};
    for (const Case& c : cases) {
        const QXS_CAMERA_ROTATION cam = {Head({1, 2, 3}), c.order, {c.ax, c.ay, c.az}};
        QXS_MATRIX view, world;
        qxMakeRotationCameraViewMatrix(&view, &cam);
        // The world matrix is filled by whichever of the three calls matches the order. A case
        // with another order would leave it unset, so a new order in the table needs a line here
        // too.
        if (c.order == kQxCameraOrderXYZ) qxMakeRotateXYZMatrix(&world, c.ax, c.ay, c.az);
        if (c.order == kQxCameraOrderXZY) qxMakeRotateXZYMatrix(&world, c.ax, c.ay, c.az);
        if (c.order == kQxCameraOrderZXY) qxMakeRotateZXYMatrix(&world, c.ax, c.ay, c.az);
        // Elements 12 to 14 hold the translation. The eye is set after the rotation is built,
        // because the rotation functions fill the whole matrix.
        world.m[12] = 1;
        world.m[13] = 2;
        world.m[14] = 3;
        QXS_MATRIX both;
        qxMultiplyMatrix(&both, &view, &world);
        EXPECT_TRUE(QxMatrixNear(both, qxgUnitMatrix, 1e-4f)) << "order " << c.order;  // polynomial sines
    }
    // An unknown order turns nothing; the view is defined all the same.
    const QXS_CAMERA_ROTATION odd = {Head({1, 2, 3}), 2, {0x1000, 0x1000, 0x1000}};
    QXS_MATRIX view;
    // Filling the matrix with NaN first means an element that the function leaves unwritten cannot
    // pass for a correct value by chance.
    for (float& v : view.m) v = NAN;
    qxMakeRotationCameraViewMatrix(&view, &odd);
    QXS_MATRIX expect;
    qxMakeTranslateMatrix(&expect, -1, -2, -3);
    EXPECT_TRUE(QxMatrixNear(view, expect, 0.0f));
}

TEST(QxCamera, ConvertsEveryKindIntoAnUpVectorCamera) {
    // With all angles zero the camera looks along negative z, so the target is placed one unit
    // ahead of the eye: (4, 5, 6) becomes (4, 5, 5).
    const QXS_CAMERA_ROTATION rot = {Head({4, 5, 6}), kQxCameraOrderXYZ, {0, 0, 0}};
    PlacedCamera r = PlaceCamera(kQxCameraRotation, rot);
    QXS_CAMERA_UPVECTOR out;
    qxConvertCameraPointerUpVectorCamera(&out, r.ptr);
    ExpectVec(out.target, {4, 5, 5}, 0.0f, "one unit ahead");
    ExpectVec(out.up, {0, 1, 0}, 0.0f, "up");
    // The head carries over unchanged, user value and projection fields included; only the target
    // and the up vector are worked out anew.
    EXPECT_EQ(std::memcmp(&out.head, &rot.head, sizeof out.head), 0);

    // A quarter roll takes the up vector from (0, 1, 0) to (-1, 0, 0). The roll has no field in
    // the up-vector record, so it survives only in that vector.
    const QXS_CAMERA_TARGETROLL roll = {Head({0, 0, 10}), {0, 0, 0}, 0x4000};
    PlacedCamera rl = PlaceCamera(kQxCameraTargetRoll, roll);
    qxConvertCameraPointerUpVectorCamera(&out, rl.ptr);
    ExpectVec(out.up, {-1, 0, 0}, 1e-6f, "rolled up");
    // The converted camera shows the same view.
    QXS_MATRIX a, b;
    qxMakeCameraPointerViewMatrix(&a, rl.ptr);
    qxMakeTargetUpVectorCameraViewMatrix(&b, &out);
    EXPECT_TRUE(QxMatrixNear(a, b, 1e-6f));

    // The up target lies three units above the eye, so the difference is (0, 3, 0). It has to be
    // brought to length one, giving (0, 1, 0).
    const QXS_CAMERA_UPTARGET ut = {Head({0, 0, 10}), {0, 0, 0}, {0, 3, 10}};
    PlacedCamera u = PlaceCamera(kQxCameraTargetUpTarget, ut);
    qxConvertCameraPointerUpVectorCamera(&out, u.ptr);
    ExpectVec(out.up, {0, 1, 0}, 0.0f, "normalised up target");
}

TEST(QxCamera, ProjectionAndBufferSizesByKind) {
    const QXS_CAMERA_UPVECTOR cam = UpCamera({0, 0, 10}, {0, 0, 0});
    PlacedCamera p = PlaceCamera(kQxCameraTargetUpVector, cam);
    QXS_MATRIX proj, expect;
    qxMakeCameraPointerPerspectiveMatrix(&proj, p.ptr);
    qxMakePerspectiveMatrix(&expect, cam.head.fieldOfView, cam.head.aspect, cam.head.nearZ, cam.head.farZ);
    EXPECT_EQ(std::memcmp(&proj, &expect, sizeof proj), 0);
    // The type is changed in the placed record itself, so the calls below see a kind they do not
    // know while the record behind it is still valid.
    p.ptr->type = 0x1234;  // no projection to take: a finite unit matrix
    qxMakeCameraPointerPerspectiveMatrix(&proj, p.ptr);
    EXPECT_EQ(std::memcmp(&proj, &qxgUnitMatrix, sizeof proj), 0);
    // Unlike the projection, the view function writes nothing for an unknown type. The matrix
    // starts as a recognisable sample so that a write would be noticed; callers must have a usable
    // matrix in place beforehand.
    QXS_MATRIX view = QxSampleAffine();
    qxMakeCameraPointerViewMatrix(&view, p.ptr);
    EXPECT_TRUE(QxMatrixNear(view, QxSampleAffine(), 0.0f));  // untouched

    struct Case { uint32_t type; int size; };
    // The sizes cover the record without the pointer struct. The head takes 32 bytes (five 4-byte
    // values and a 12-byte position); target and roll add 16 for 48, target and a second vector
    // add 24 for 56, order and three angles add 16 for 48.
    for (const Case& c : {Case{kQxCameraTargetRoll, 48}, Case{kQxCameraTargetUpVector, 56},
                          Case{kQxCameraTargetUpTarget, 56}, Case{kQxCameraRotation, 48}})
        EXPECT_EQ(qxEstimateCameraBufferSize(c.type), c.size) << std::hex << c.type;
}

TEST(QxCamera, SetUpRefusesRecordsWithoutAFiniteProjection) {
    struct Case {
        const char* what;
        void (*apply)(QXS_CAMERA_UPVECTOR* c);
        int ok;
    };
    // Each row spoils one field of an otherwise valid camera. At 0x8000 half the field of view is
    // a quarter turn, where the tangent has no finite value; 0x7FFF is the last step below it and
    // is accepted. With near equal to far, the depth terms would divide by zero.
    const Case cases[] = {
        {"as written", [](QXS_CAMERA_UPVECTOR*) {}, 1},
        {"no field of view", [](QXS_CAMERA_UPVECTOR* c) { c->head.fieldOfView = 0; }, 0},
        {"a half turn", [](QXS_CAMERA_UPVECTOR* c) { c->head.fieldOfView = 0x8000; }, 0},
        {"the widest", [](QXS_CAMERA_UPVECTOR* c) { c->head.fieldOfView = 0x7FFF; }, 1},
        {"zero aspect", [](QXS_CAMERA_UPVECTOR* c) { c->head.aspect = 0.0f; }, 0},
        {"near on far", [](QXS_CAMERA_UPVECTOR* c) { c->head.farZ = c->head.nearZ; }, 0},
        {"NaN target", [](QXS_CAMERA_UPVECTOR* c) { c->target.y = NAN; }, 0},
        {"infinite eye", [](QXS_CAMERA_UPVECTOR* c) { c->head.position.x = INFINITY; }, 0},
    };
    for (const Case& c : cases) {
        QXS_CAMERA_UPVECTOR cam = UpCamera({0, 0, 10}, {0, 0, 0});
        c.apply(&cam);
        PlacedCamera p = PlaceCamera(kQxCameraTargetUpVector, cam);
        EXPECT_EQ(qxValidateCameraPointer(p.ptr), c.ok) << c.what;
        // Acceptance is a promise about the projection: for a record that passes, all 16 elements
        // have to be finite, even at the widest angle.
        if (c.ok) {
            QXS_MATRIX proj;
            qxMakeCameraPointerPerspectiveMatrix(&proj, p.ptr);
            for (float v : proj.m) EXPECT_TRUE(std::isfinite(v)) << c.what;
        }
    }
    // The record is sound here and only the type is unknown, so the refusal comes from the type.
    PlacedCamera odd = PlaceCamera(0x1234u, UpCamera({0, 0, 10}, {0, 0, 0}));
    EXPECT_EQ(qxValidateCameraPointer(odd.ptr), 0);
}

TEST(QxCameraOperation, LevelTurnAroundTheTargetKeepsTheHeight) {
    QXS_CAMERA_UPVECTOR cam = UpCamera({3, 2, 10}, {0, 0, 0});
    // Half a turn about the vertical through the target negates the level part of the offset (3,
    // 2, 10) and leaves its height: (-3, 2, -10).
    qxRotateUpVectorCameraLevelAroundTarget(&cam, 0x8000);
    ExpectVec(cam.head.position, {-3, 2, -10}, 1e-6f, "opposite side");
    cam = UpCamera({3, 2, 10}, {1, 1, 1});
    // The offset from the target is (2, 1, 9). The turn must keep its length, the root of 4 + 1 +
    // 81, as well as the eye's height of 2.
    qxRotateUpVectorCameraAroundTargetH(&cam, 0x4000);
    EXPECT_NEAR(cam.head.position.y, 2.0f, 1e-5f);
    EXPECT_NEAR(qxDistanceVector(&cam.head.position, &cam.target), std::sqrt(4.0f + 1.0f + 81.0f), 1e-4f);
}

TEST(QxCameraOperation, TurnsAboutTheCamerasOwnAxes) {
    // These functions change the camera in place, so it is built anew before each turn; otherwise
    // the turns would add up.
    QXS_CAMERA_UPVECTOR cam = UpCamera({0, 0, 10}, {0, 0, 0});
    // The eye stays and the target swings around it at the same distance: the offset (0, 0, -10)
    // becomes (10, 0, 0), and the target (10, 0, 10).
    qxYawUpVectorCamera(&cam, 0x4000);
    ExpectVec(cam.target, {10, 0, 10}, 1e-5f, "yaw a quarter to the right");
    cam = UpCamera({0, 0, 10}, {0, 0, 0});
    qxPitchUpVectorCamera(&cam, 0x4000);
    ExpectVec(cam.target, {0, 10, 10}, 1e-5f, "pitch a quarter up");
    cam = UpCamera({0, 0, 10}, {0, 0, 0});
    // A positive angle leans the up vector to the right here. The roll field of a roll camera has
    // the opposite sense: there 0x4000 gives (-1, 0, 0).
    qxRollUpVectorCamera(&cam, 0x4000);
    ExpectVec(cam.up, {1, 0, 0}, 1e-6f, "roll");
    cam = UpCamera({0, 0, 10}, {0, 0, 0});
    // The eye climbs from in front of the target to straight above it. The up vector has to turn
    // by the same angle, since the old one would now be parallel to the view and define no view.
    qxRotateUpVectorCameraAroundTargetV(&cam, 0x4000);
    ExpectVec(cam.head.position, {0, 10, 0}, 1e-5f, "over the top");
    ExpectVec(cam.up, {0, 0, -1}, 1e-6f, "up follows");
}

TEST(QxCameraOperation, MovesTowardsAndAcross) {
    QXS_CAMERA_UPVECTOR cam = UpCamera({0, 3, 10}, {0, 0, 0});
    // Only the level part of the view direction counts: (0, -3, -10) flattens to the negative z
    // direction, so z goes from 10 to 6 and the height of 3 stays.
    qxApproachTargetUpVectorCameraLevel(&cam, 4.0f);
    ExpectVec(cam.head.position, {0, 3, 6}, 1e-6f, "level approach");
    cam = UpCamera({0, 0, 10}, {0, 0, 0});
    qxApproachTargetUpVectorCamera(&cam, 4.0f);
    ExpectVec(cam.head.position, {0, 0, 6}, 1e-6f, "approach");
    // The moves now build on each other: the eye is at z = 6 after the approach, and the target
    // moves one unit towards it, from 0 to 1.
    qxMoveTargetUpVectorCamera(&cam, 1.0f);
    ExpectVec(cam.target, {0, 0, 1}, 1e-6f, "target moves to the eye");
    QXS_VECTOR v;
    // The result is an offset in world axes, without the eye position. For a camera looking along
    // negative z, the three amounts go to the left, up and forward, which turns (1, 2, 3) into
    // (-1, 2, -3).
    qxTransformUpVectorCameraLocal(&v, &cam, 1.0f, 2.0f, 3.0f);
    ExpectVec(v, {-1, 2, -3}, 1e-6f, "local offset");
    // The same offset is added to eye and target, so the view direction is kept: (0, 0, 6) becomes
    // (-1, 2, 3) and (0, 0, 1) becomes (-1, 2, -2).
    qxMoveUpVectorCameraLocal(&cam, 1.0f, 2.0f, 3.0f);
    ExpectVec(cam.head.position, {-1, 2, 3}, 1e-6f, "moved eye");
    ExpectVec(cam.target, {-1, 2, -2}, 1e-6f, "moved target");
}

TEST(QxCameraOperation, UndefinedTurnsAndMovesLeaveTheCamera) {
    // Looking straight down the up vector, sitting on the target, or without an up vector.
    const QXS_CAMERA_UPVECTOR cases[] = {UpCamera({0, 5, 0}, {0, 0, 0}), UpCamera({1, 1, 1}, {1, 1, 1}),
                                         UpCamera({0, 0, 10}, {0, 0, 0}, {0, 0, 0})};
    // Functions of one signature go into a table so that each of them meets each degenerate
    // camera. A fresh copy is taken per call, so one result cannot hide or cause another.
    void (*turns[])(QXS_CAMERA_UPVECTOR*, int) = {qxPitchUpVectorCamera, qxRollUpVectorCamera, qxYawUpVectorCamera,
                                                 qxRotateUpVectorCameraAroundTargetH,
                                                 qxRotateUpVectorCameraAroundTargetV};
    // The moves are asked only for finite results, not for an unchanged camera: approaching the
    // target from straight above, for instance, is well defined.
    void (*moves[])(QXS_CAMERA_UPVECTOR*, float) = {qxApproachTargetUpVectorCamera,
                                                   qxApproachTargetUpVectorCameraLevel, qxMoveTargetUpVectorCamera};
    for (const QXS_CAMERA_UPVECTOR& c : cases) {
        for (auto turn : turns) {
            QXS_CAMERA_UPVECTOR cam = c;
            turn(&cam, 0x1000);
            for (float v : {cam.head.position.x, cam.head.position.y, cam.head.position.z, cam.target.x, cam.target.y,
                            cam.target.z, cam.up.x, cam.up.y, cam.up.z})
                EXPECT_TRUE(std::isfinite(v));
        }
        for (auto move : moves) {
            QXS_CAMERA_UPVECTOR cam = c;
            move(&cam, 2.0f);
            for (float v : {cam.head.position.x, cam.head.position.y, cam.head.position.z, cam.target.x,
                            cam.target.y, cam.target.z})
                EXPECT_TRUE(std::isfinite(v));
        }
    }
    // A stricter check for one case: the view (0, -1, 0) is parallel to the up vector, their cross
    // product is zero and there is no side axis to pitch about. The camera has to stay the same to
    // the last bit.
    QXS_CAMERA_UPVECTOR still = cases[0];
    qxPitchUpVectorCamera(&still, 0x1000);
    EXPECT_EQ(std::memcmp(&still, &cases[0], sizeof still), 0);
}

}  // namespace
