// The camera and light motions of the tree: the first stage's camera path (a walk down the
// street, a turn to the side, a 30-frame jolt played as an offset motion) and two light
// motions (a target spot light that places a shadow camera, a sun), as "QCAM" and "QLIT"
// entries of the stage's common bank after its collision entries.
#include "qxlib/Light/qxlight.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/qxwriter/qx_camera_writer.h"

namespace {

std::vector<uint8_t> Walk() {
    return QxCameraMotionFile({{0.0f, {0, 16, 120}, {0, 10, 70}}, {600.0f, {0, 16, -60}, {0, 10, -110}}});
}

std::vector<uint8_t> Turn() {
    return QxCameraMotionFile({{0.0f, {0, 16, -60}, {0, 10, -110}}, {180.0f, {0, 16, -60}, {-50, 10, -60}}});
}

// Relative to the pose it is played on: the eye dips and comes back.
std::vector<uint8_t> Jolt() {
    return QxCameraMotionFile(
        {{0.0f, {0, 0, 0}, {0, 0, -50}}, {15.0f, {0, -4, 3}, {0, -6, -47}}, {30.0f, {0, 0, 0}, {0, 0, -50}}});
}

std::vector<uint8_t> ShadowSpot() {
    QXS_LIGHT_TARGETSPOT spot = {};
    for (float& c : spot.color) c = 1.0f;
    spot.intensity = 1.0f;
    spot.position = {40.0f, 120.0f, 40.0f};
    spot.target = {0.0f, 0.0f, 0.0f};
    spot.innerAngle = 2000;
    spot.outerAngle = 3000;
    spot.fallOffStart = 1.0f;
    spot.fallOffEnd = 400.0f;
    return QxLightMotionFile(kQxLightTargetSpot, &spot, sizeof spot, 600.0f);
}

std::vector<uint8_t> Sun() {
    QXS_LIGHT_ROTATIONDIRECTIONAL sun = {};
    sun.color[0] = 1.0f, sun.color[1] = 0.95f, sun.color[2] = 0.85f, sun.color[3] = 1.0f;
    sun.intensity = 1.0f;
    return QxLightMotionFile(kQxLightRotationDirectional, &sun, sizeof sun, 600.0f);
}

}  // namespace

void DtCameraContent(int bank, BankWriter* w) {
    if (bank != kDtCameraBank) return;
    w->Add(0, "QCAM", Walk());
    w->Add(0, "QCAM", Turn());
    w->Add(0, "QCAM", Jolt());
    w->Add(0, "QLIT", ShadowSpot());
    w->Add(0, "QLIT", Sun());
}
