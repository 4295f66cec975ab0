// The camera and light motions of the tree: the first stage's camera path (a walk down the
// street, a turn to the side, a 30-frame jolt played as an offset motion) and two light
// motions (a target spot light that places a shadow camera, a sun), as "QCAM" and "QLIT"
// entries of the stage's common bank after its collision entries; then, in that bank's padding,
// the boss arena's section walks and the side steps a cancelled attack or catch switches to.
#include <vector>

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

// A section's walk down its corridor (the pieces stand towards -z of the section's place):
// eye height 16, looking 80 ahead, covering kArenaWalk units over the motion's frames.
constexpr float kArenaEyeY = 16.0f, kArenaLookY = 12.0f, kArenaLook = 80.0f, kArenaStartZ = 30.0f;
constexpr float kArenaWalk = 340.0f;
constexpr float kArenaSideStepFrames = 160.0f, kArenaSideStep = 14.0f, kArenaSideStepWalk = 60.0f;

float WalkZ(float frames, float at) { return kArenaStartZ - kArenaWalk * at / frames; }

std::vector<uint8_t> ArenaWalk(float frames) {
    return QxCameraMotionFile({{0.0f, {0, kArenaEyeY, kArenaStartZ}, {0, kArenaLookY, kArenaStartZ - kArenaLook}},
                               {frames, {0, kArenaEyeY, WalkZ(frames, frames)},
                                {0, kArenaLookY, WalkZ(frames, frames) - kArenaLook}}});
}

// From where the walk of `frames` stands at frame `from`: a step aside and on, and back.
std::vector<uint8_t> ArenaSideStep(float frames, float from, float side) {
    const float z = WalkZ(frames, from);
    const float x = side * kArenaSideStep, half = kArenaSideStepFrames / 2;
    return QxCameraMotionFile({{0.0f, {0, kArenaEyeY, z}, {0, kArenaLookY, z - kArenaLook}},
                               {half, {x, kArenaEyeY - 3, z - kArenaSideStepWalk / 2}, {0, kArenaLookY, z - kArenaLook}},
                               {kArenaSideStepFrames, {0, kArenaEyeY, z - kArenaSideStepWalk},
                                {0, kArenaLookY, z - kArenaSideStepWalk - kArenaLook}}});
}

// Entry, frames of the walk; the side steps name their walk's entry and the frame they leave it.
struct ArenaWalkRow {
    int entry;
    float frames;
};
const ArenaWalkRow kArenaWalks[] = {{10, 700}, {28, 900}, {30, 520}, {32, 1000}, {35, 1020},
                                    {38, 500}, {39, 520}, {41, 1000}, {44, 680}};
struct ArenaStepRow {
    int entry, walk;
    float from, side;
};
const ArenaStepRow kArenaSteps[] = {{12, 10, 300, 1},  {14, 10, 620, -1}, {29, 28, 835, 1}, {31, 30, 448, -1},
                                    {33, 32, 640, 1},  {34, 32, 960, -1}, {36, 35, 660, 1}, {37, 35, 980, -1},
                                    {40, 39, 448, 1},  {42, 41, 640, -1}, {43, 41, 960, 1}};

float WalkFrames(int entry) {
    for (const ArenaWalkRow& r : kArenaWalks)
        if (r.entry == entry) return r.frames;
    return kArenaSideStepFrames;
}

std::vector<uint8_t> ArenaMotion(int entry) {
    for (const ArenaStepRow& r : kArenaSteps)
        if (r.entry == entry) return ArenaSideStep(WalkFrames(r.walk), r.from, r.side);
    return ArenaWalk(WalkFrames(entry));
}

// The stage-4 boss arena's views: each motion moves its eye through its keys, looking at where
// the boss stands then, from the side it faces (yaw 0 faces +z). Motion 3 runs past 770, where a
// cancelled second run rejoins it; motion 6 turns from the boss at the origin to its shifted
// place as the shift comes (frame 690); in area 3 the arena locks on the boss from 150 on.
struct St4CameraRow {
    float frames;
    std::vector<QxCameraKey> keys;
};
const St4CameraRow kSt4Cameras[kDtSt4CameraLast - kDtSt4CameraFirst + 1] = {
    {700, {{0, {-157, 34, -520}, {-157, 18, -742}}, {700, {-150, 28, -590}, {-157, 18, -742}}}},  // 2: area 1, the first run
    {900, {{0, {-157, 34, -250}, {-157, 18, -456}}, {900, {-150, 28, -330}, {-157, 18, -456}}}},  // 3: the second run
    {200, {{0, {-120, 22, -650}, {-157, 20, -742}}, {200, {-135, 20, -670}, {-157, 20, -742}}}},  // 4: close to the first
    {200, {{0, {-120, 22, -370}, {-157, 20, -456}}, {200, {-135, 20, -390}, {-157, 20, -456}}}},  // 5: close to the second
    {760,
     {{0, {20, 34, 210}, {0, 18, 0}},
      {640, {10, 30, 170}, {0, 18, 0}},
      {700, {60, 32, 600}, {-16, 18, 473}},
      {760, {50, 28, 585}, {-16, 18, 473}}}},  // 6: area 2, then the shift
    {720, {{0, {-110, 34, 630}, {60, 18, 608}}, {720, {-80, 28, 600}, {60, 18, 608}}}},  // 7: its attack
    {400, {{0, {610, 34, 660}, {489, 18, 614}}, {400, {590, 30, 650}, {489, 18, 614}}}},  // 8: the leaving
    {400, {{0, {790, 34, 780}, {795, 18, 592}}, {400, {870, 30, 770}, {880, 18, 592}}}},  // 9: area 3
    {300, {{0, {846, 40, 700}, {846, 30, 520}}, {300, {848, 38, 690}, {848, 30, 560}}}},  // 10-13: area 4
    {300, {{0, {848, 38, 690}, {848, 30, 560}}, {300, {848, 36, 680}, {848, 30, 580}}}},
    {300, {{0, {848, 36, 680}, {848, 30, 580}}, {300, {848, 34, 670}, {848, 30, 585}}}},
    {300, {{0, {848, 34, 670}, {848, 30, 585}}, {300, {848, 34, 665}, {848, 30, 587}}}},
};

// The stage-2 arena's views, each relative to its shaft section: the eye in the car (its floor
// at the car's offset) on the boss where the boss's states stand it. (frame, eye, target)
struct ShaftKey {
    float frame;
    float eye[3], target[3];
};
struct ShaftCamera {
    int entry;
    std::vector<ShaftKey> keys;
};
const ShaftCamera kShaftCameras[] = {
    // The first ride (930 frames: 228 units in 690 from frame 240; the car's stand-in stays, and
    // the view with it, on the boss) and its upper ride.
    {5, {{0, {0, -291, 90}, {0, -280, 0}}, {930, {0, -291, 90}, {0, -280, 0}}}},
    {6, {{0, {10, -170, 100}, {18, -160, 0}}, {240, {10, -150, 100}, {18, -150, 0}}}},
    // The second ride (1380 frames, the view staying on the boss) and the arrival.
    {7, {{0, {0, -130, 90}, {0, -125, 0}}, {1380, {0, -130, 90}, {0, -125, 0}}}},
    {8, {{0, {14, 160, 110}, {14, 165, 0}}, {200, {14, 160, 110}, {14, 165, 0}}}},
    // The top of the shaft, the roof (the boss climbs to 399 while the roof's motion ends) and the
    // finale far up at 919.
    {9, {{0, {0, -15, 50}, {-2, -20, -50}}, {150, {0, -15, 50}, {-2, -20, -50}}}},
    {10, {{0, {10, 415, 150}, {26, 420, 38}}, {840, {10, 415, 150}, {26, 420, 38}}}},
    {11, {{0, {10, 925, 110}, {14, 930, 4}}, {200, {10, 900, 150}, {10, 860, 40}}}},
};

}  // namespace

std::vector<uint8_t> DtShaftCameraMotion(int entry) {
    for (const ShaftCamera& c : kShaftCameras) {
        if (c.entry != entry) continue;
        std::vector<QxCameraKey> keys;
        for (const ShaftKey& k : c.keys)
            keys.push_back({k.frame, {k.eye[0], k.eye[1], k.eye[2]}, {k.target[0], k.target[1], k.target[2]}});
        return QxCameraMotionFile(keys);
    }
    return QxCameraMotionFile({{0.0f, {0, 16, 60}, {0, 10, 0}}, {60.0f, {0, 16, 60}, {0, 10, 0}}});
}

void DtCameraContent(int bank, BankWriter* w) {
    if (bank != kDtCameraBank) return;
    w->Add(0, "QCAM", Walk());
    w->Add(0, "QCAM", Turn());
    w->Add(0, "QCAM", Jolt());
    w->Add(0, "QLIT", ShadowSpot());
    w->Add(0, "QLIT", Sun());
    while (w->Count() < unsigned(kDtArenaCameraFirst)) w->Add(0, "SPAR", std::vector<uint8_t>(4, 0));
    for (int e = kDtArenaCameraFirst; e <= kDtArenaCameraLast; ++e) w->Add(0, "QCAM", ArenaMotion(e));
    // The stage's doors and gates open and close over 60 frames.
    while (w->Count() < unsigned(kDtDoorMotionFirst)) w->Add(0, "SPAR", std::vector<uint8_t>(4, 0));
    for (int e = kDtDoorMotionFirst; e <= kDtDoorMotionLast; ++e) DtStillMotion(w, 60.0f);
}

float DtSt4BossCameraFrames(int motion) {
    if (motion < kDtSt4CameraFirst || motion > kDtSt4CameraLast) return 0.0f;
    return kSt4Cameras[motion - kDtSt4CameraFirst].frames;
}

std::vector<uint8_t> DtSt4BossCamera(int motion) {
    if (motion < kDtSt4CameraFirst || motion > kDtSt4CameraLast) return {};
    const St4CameraRow& r = kSt4Cameras[motion - kDtSt4CameraFirst];
    return QxCameraMotionFile(r.keys);
}
