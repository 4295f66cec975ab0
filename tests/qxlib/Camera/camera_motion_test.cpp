// Camera motions evaluated into a copy of a camera.
#include <gtest/gtest.h>

#include <cstring>

#include "qxlib/Camera/qxcamera.h"
#include "qxlib/qxbinchunk.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace {

// A camera and a camera motion in one "QVCA" + "QVMC" file, and an out camera with its room.
struct Scene {
    QvifImage image;
    QXS_CAMERAPTR* camera = nullptr;
    QXS_MOTION* motion = nullptr;
    QXS_CAMERAPTR* out = nullptr;
};

// Each object is written first and known only by its offset. The pointers are taken from the image
// after Place and point into it, so the Scene has to stay alive for as long as they are used.
template <class R>
Scene MakeScene(uint32_t type, const R& record, uint32_t motionFlags, std::vector<QxTrack> tracks) {
    QvifWriter w;
    w.BeginChunk(kQxTagCamera);
    QXS_CAMERAPTR p = {type, {}};
    const uint32_t ptr = w.Add(p);
    w.SetMain(ptr);
    w.Link(ptr, &QXS_CAMERAPTR::camera, w.Add(record));
    w.EndChunk();
    const uint32_t motion = QxWriteMotion(w, motionFlags, 0.0f, 10.0f, std::move(tracks), kQxTagCameraMotion);
    // The output gets room of its own: the pointer struct plus the largest record, so one scene
    // serves whichever camera kind is passed in.
    const uint32_t out = w.AddZeros(sizeof(QXS_CAMERAPTR) + kQxCameraRecordMax);
    Scene s;
    s.image = w.Place();
    s.camera = s.image.Get<QXS_CAMERAPTR>(ptr);
    s.motion = s.image.Get<QXS_MOTION>(motion);
    s.out = s.image.Get<QXS_CAMERAPTR>(out);
    return s;
}

constexpr uint32_t kPlay = kQxInterpLinear | kQxPlayClamp;
const QXS_CAMERA_HEAD kHead = {7, 0x2000, 1.5f, 1.0f, 500.0f, {0, 0, 10}};

TEST(QxCameraMotion, WithoutTheCameraKindTheCopyIsUnchanged) {
    const QXS_CAMERA_UPVECTOR cam = {kHead, {0, 0, 0}, {0, 1, 0}};
    // The track would move the eye to (1, 2, 3), but the motion is flagged as a node motion and
    // not as a camera one. The track is passed over, and the copied record stays equal to cam byte
    // for byte.
    Scene s = MakeScene(kQxCameraTargetUpVector, cam, kQxMotionNode | kQxPlayClamp,
                        {QxKeyTrack<QXS_KEY_F3>(kQxCamTrackPosition, kPlay, 0, {{0.0f, {1, 2, 3}}})});
    qxCalcCameraMotion(s.out, s.camera, s.motion, 5.0f);
    EXPECT_EQ(s.out->type, kQxCameraTargetUpVector);
    // The copy must point at its own record, directly behind the struct. If it still led to the
    // input's record, evaluating a track would write into the input camera.
    EXPECT_EQ(s.out->camera.get(), reinterpret_cast<uint8_t*>(s.out) + sizeof(QXS_CAMERAPTR));
    EXPECT_EQ(std::memcmp(s.out->camera.get(), &cam, sizeof cam), 0);
}

TEST(QxCameraMotion, UpVectorCameraTracks) {
    const QXS_CAMERA_UPVECTOR cam = {kHead, {0, 0, 0}, {0, 1, 0}};
    Scene s = MakeScene(
        kQxCameraTargetUpVector, cam, kQxMotionCamera | kQxPlayClamp,
        {QxKeyTrack<QXS_KEY_F3>(kQxCamTrackPosition, kPlay, 0, {{0.0f, {0, 0, 10}}, {10.0f, {10, 0, 10}}}),
         QxKeyTrack<QXS_KEY_F1>(0x80000, kPlay, 0, {{0.0f, 0.0f}, {10.0f, 4.0f}}),  // target y alone
         QxKeyTrack<QXS_KEY_F3>(kQxCamTrackUpVector, kQxInterpConstant | kQxPlayClamp, 0, {{0.0f, {1, 0, 0}}}),
         QxKeyTrack<QXS_KEY_A16_1>(kQxCamTrackFieldOfView | kQxCamTrackAngle16, kPlay, 0, {{0, 0x1000}, {10, 0x3000}}),
         QxKeyTrack<QXS_KEY_F1>(kQxCamTrackFar, kPlay, 0, {{0.0f, 100.0f}, {10.0f, 200.0f}})});
    // Frame 5 is halfway between the keys at 0 and 10: eye x from 0 to 10 gives 5, target y from 0
    // to 4 gives 2, far from 100 to 200 gives 150. The constant up track has a single key, whose
    // value holds here.
    qxCalcCameraMotion(s.out, s.camera, s.motion, 5.0f);
    const QXS_CAMERA_UPVECTOR* r = static_cast<const QXS_CAMERA_UPVECTOR*>(s.out->camera.get());
    EXPECT_EQ(r->head.position.x, 5.0f);
    EXPECT_EQ(r->target.y, 2.0f);
    // The 0x80000 track drives one component alone, so target x keeps the input's value.
    EXPECT_EQ(r->target.x, 0.0f);
    EXPECT_EQ(r->up.x, 1.0f);
    EXPECT_EQ(r->up.y, 0.0f);
    EXPECT_EQ(r->head.fieldOfView, 0x2000);
    EXPECT_EQ(r->head.farZ, 150.0f);
    // No track drives the near distance or the user value, so both come through from kHead.
    EXPECT_EQ(r->head.nearZ, 1.0f);
    EXPECT_EQ(r->head.user, 7u);
    // The input camera is left as it was.
    EXPECT_EQ(std::memcmp(s.camera->camera.get(), &cam, sizeof cam), 0);
}

TEST(QxCameraMotion, RollAndRotationCameraTracks) {
    const QXS_CAMERA_TARGETROLL roll = {kHead, {0, 0, 0}, 0};
    Scene r = MakeScene(kQxCameraTargetRoll, roll, kQxMotionCamera | kQxPlayClamp,
                        {QxKeyTrack<QXS_KEY_A32_1>(kQxCamTrackRoll | kQxCamTrackAngle32, kPlay, 0,
                                                   {{0.0f, 0}, {10.0f, 0x10000}})});
    // A quarter of the way from 0 to 0x10000: 2.5 / 10 * 65536 = 16384, which is 0x4000.
    qxCalcCameraMotion(r.out, r.camera, r.motion, 2.5f);
    EXPECT_EQ(static_cast<const QXS_CAMERA_TARGETROLL*>(r.out->camera.get())->roll, 0x4000);

    const QXS_CAMERA_ROTATION rot = {kHead, kQxCameraOrderZXY, {1, 2, 3}};
    Scene c = MakeScene(kQxCameraRotation, rot, kQxMotionCamera | kQxPlayClamp,
                        {QxKeyTrack<QXS_KEY_A32_1>(kQxTrackRotateY | kQxTrackValue32, kPlay, 0,
                                                   {{0.0f, 0}, {10.0f, 0x2000}})});
    // Only the y angle has a track: halfway to 0x2000 is 0x1000. The x and z angles keep 1 and 3,
    // and the rotation order is carried over.
    qxCalcCameraMotion(c.out, c.camera, c.motion, 5.0f);
    const QXS_CAMERA_ROTATION* out = static_cast<const QXS_CAMERA_ROTATION*>(c.out->camera.get());
    EXPECT_EQ(out->angle[0], 1);
    EXPECT_EQ(out->angle[1], 0x1000);
    EXPECT_EQ(out->angle[2], 3);
    EXPECT_EQ(out->order, kQxCameraOrderZXY);
}

}  // namespace
