// Camera-motion and light-motion files.
#include "tools/qxwriter/qx_camera_writer.h"

#include "qxlib/Camera/qxcamera.h"
#include "qxlib/Light/qxlight.h"
#include "tools/qxwriter/qx_motion_builder.h"

std::vector<uint8_t> QxCameraMotionFile(const std::vector<QxCameraKey>& keys) {
    // The code below reads the first and last key, so an empty list gives an empty file image
    // instead.
    if (keys.empty()) return {};
    QvifWriter w;
    w.BeginChunk(kQxTagCamera);
    const uint32_t ptr = w.Add(QXS_CAMERAPTR{kQxCameraTargetUpVector, {}});
    w.SetMain(ptr);
    // The still camera takes its eye and target from the first key, the same values the tracks
    // start with.
    const QXS_CAMERA_UPVECTOR cam = {{0, 8191, 1.6666666f, 1.0f, 10000.0f, keys[0].eye}, keys[0].target, {0, 1, 0}};
    w.Link(ptr, &QXS_CAMERAPTR::camera, w.Add(cam));
    w.EndChunk();
    std::vector<QXS_KEY_F3> eyes, targets;
    for (const QxCameraKey& k : keys) {
        eyes.push_back({k.frame, {k.eye.x, k.eye.y, k.eye.z}});
        targets.push_back({k.frame, {k.target.x, k.target.y, k.target.z}});
    }
    const uint32_t play = kQxInterpLinear | kQxPlayClamp;
    // The range comes from the first and last keys as given, with no sorting, so keys must be in
    // ascending frame order.
    QxWriteMotion(w, kQxMotionCamera | kQxPlayClamp, keys.front().frame, keys.back().frame,
                  {QxKeyTrack(kQxCamTrackPosition, play, 0, eyes), QxKeyTrack(kQxCamTrackTarget, play, 0, targets)},
                  kQxTagCameraMotion);
    return w.Finish();
}

std::vector<uint8_t> QxLightMotionFile(uint32_t type, const void* record, size_t size, float frames) {
    QvifWriter w;
    w.BeginChunk(kQxTagLight);
    const uint32_t ptr = w.Add(QXS_LIGHTPTR{type, {}});
    w.SetMain(ptr);
    // The record is copied as raw bytes. Pointer words inside it would not be listed for
    // relocation.
    w.Link(ptr, &QXS_LIGHTPTR::light, w.AddBytes(record, size));
    w.EndChunk();
    // No tracks are passed: the motion has just its frame range, from 0 to `frames`.
    QxWriteMotion(w, kQxMotionLight | kQxPlayClamp, 0.0f, frames, {}, kQxTagLightMotion);
    return w.Finish();
}
