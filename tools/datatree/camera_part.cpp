// The camera and light motions of the tree: the first stage's camera path (a walk down the
// street, a turn to the side, a 30-frame jolt played as an offset motion) and two light
// motions (a target spot light that places a shadow camera, a sun), as "QCAM" and "QLIT"
// entries of the stage's common bank after its collision entries; then, in that bank's padding,
// the boss arena's section walks and the side steps a cancelled attack or catch switches to.
#include <cmath>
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

// The boss arena's views, each relative to its section's place. The eye stands 35 above the
// floor the boss walks on (its placings are the eye less 35) and backs away before it along the
// section's run, looking at its head: section 01 from +z back at the boss walking in from the
// origin, 02 down the slope behind it to where it turns round, 03 and 07 back along -z at its
// charge, 04 and 08 along +x, 05, 06 and 09 along +z. Each is as long as its last area's frames
// (the drop-kicks land before the end). Entry 11 is the prestart's view: the boss walking up to
// section 01's start. (frame, eye, target)
constexpr float kArenaEyeY = 35.0f, kArenaHeadY = 25.0f;
struct ArenaKey {
    float frame, ex, ey, ez, tx, ty, tz;
};
struct ArenaView {
    int entry;
    std::vector<ArenaKey> keys;
};
const ArenaView kArenaViews[] = {
    {10, {{0, 0, 35, 110, 0, 25, 0}, {180, 0, 35, 415, 0, 25, 355}, {420, 0, 35, 400, 0, 25, 355}, {700, 0, 35, 400, 0, 25, 355}}},
    {11, {{0, 0, 35, 110, 0, 25, -60}, {200, 0, 35, 110, 0, 25, 0}}},
    {28, {{0, 0, 35, 265, 0, 25, 355}, {330, 105, 35, 535, 115, 8, 625}, {630, 220, 0, 850, 220, -10, 920},
          {900, 220, 0, 850, 220, -10, 920}}},
    {30, {{0, 0, 35, 0, 25, 25, 150}, {540, 0, 35, 0, 25, 25, 150}}},
    {32, {{0, 0, 35, 0, -62, 25, 78}, {170, 0, 35, 0, -62, 25, 78}, {290, 130, 35, 0, 29, 25, -5}, {520, 520, 35, -5, 385, 25, -5},
          {1000, 520, 35, -5, 385, 25, -5}}},
    {35, {{0, 0, 35, 0, -40, 25, -80}, {190, 0, 35, 0, -60, 25, -60}, {310, 0, 35, 110, 5, 25, 23}, {490, 0, 35, 520, 5, 25, 379},
          {1020, 0, 35, 520, 5, 25, 379}}},
    {38, {{0, 0, 35, 0, -5, 25, -150}, {94, 0, 35, 0, -5, 25, -150}, {540, 0, 35, 100, -5, 25, 30}}},
    {39, {{0, 0, 35, 0, 5, 25, 150}, {104, 0, 35, 0, 5, 25, 150}, {540, 0, 35, -100, 5, 25, -30}}},
    {41, {{0, 0, 35, 0, -62, 25, 78}, {170, 0, 35, 0, -62, 25, 78}, {290, 130, 35, 0, 29, 25, -5}, {520, 520, 35, -5, 385, 25, -5},
          {1000, 520, 35, -5, 385, 25, -5}}},
    {44, {{0, 0, 35, 0, -60, 25, -70}, {190, 0, 35, 0, -78, 25, -68}, {310, 0, 35, 50, -5, 25, -28}, {490, 0, 35, 140, -5, 25, 76},
          {720, 0, 35, 140, -5, 25, 76}}},
};

// The side steps a cancel switches to: from where their view stands at the frame they leave it,
// a step aside and back, away from what it looks at. (entry, view, frame, side)
struct ArenaStepRow {
    int entry, view;
    float from, side;
};
const ArenaStepRow kArenaSteps[] = {{12, 10, 300, 1},  {14, 10, 620, -1}, {29, 28, 835, 1}, {31, 30, 448, -1},
                                    {33, 32, 640, 1},  {34, 32, 960, -1}, {36, 35, 660, 1}, {37, 35, 980, -1},
                                    {40, 39, 448, 1},  {42, 41, 640, -1}, {43, 41, 960, 1}};
constexpr float kArenaSideStepFrames = 160.0f, kArenaSideStep = 14.0f, kArenaSideStepBack = 40.0f;

const ArenaView* ViewOf(int entry) {
    for (const ArenaView& v : kArenaViews)
        if (v.entry == entry) return &v;
    return nullptr;
}

QxCameraKey Key(float frame, const ArenaKey& k) { return {frame, {k.ex, k.ey, k.ez}, {k.tx, k.ty, k.tz}}; }

// A view's pose at `frame`, between its keys.
ArenaKey PoseAt(const ArenaView& v, float frame) {
    const ArenaKey* a = &v.keys.front();
    for (const ArenaKey& b : v.keys) {
        if (b.frame < frame) {
            a = &b;
            continue;
        }
        const float t = b.frame > a->frame ? (frame - a->frame) / (b.frame - a->frame) : 0.0f;
        auto mix = [t](float p, float q) { return p + (q - p) * t; };
        return {frame, mix(a->ex, b.ex), mix(a->ey, b.ey), mix(a->ez, b.ez), mix(a->tx, b.tx), mix(a->ty, b.ty), mix(a->tz, b.tz)};
    }
    return v.keys.back();
}

std::vector<uint8_t> ArenaSideStep(const ArenaView& view, float from, float side) {
    const ArenaKey p = PoseAt(view, from);
    // Away from the target in the floor's plane, and across it.
    float ax = p.ex - p.tx, az = p.ez - p.tz;
    const float length = std::sqrt(ax * ax + az * az);
    if (length > 0.0f) ax /= length, az /= length;
    ArenaKey mid = p, end = p;
    mid.ex += ax * kArenaSideStepBack / 2 - az * side * kArenaSideStep;
    mid.ez += az * kArenaSideStepBack / 2 + ax * side * kArenaSideStep;
    mid.ey -= 3.0f;
    end.ex += ax * kArenaSideStepBack;
    end.ez += az * kArenaSideStepBack;
    return QxCameraMotionFile({Key(0, p), Key(kArenaSideStepFrames / 2, mid), Key(kArenaSideStepFrames, end)});
}

std::vector<uint8_t> ArenaMotion(int entry) {
    for (const ArenaStepRow& r : kArenaSteps)
        if (r.entry == entry && ViewOf(r.view)) return ArenaSideStep(*ViewOf(r.view), r.from, r.side);
    std::vector<QxCameraKey> keys;
    if (const ArenaView* v = ViewOf(entry))
        for (const ArenaKey& k : v->keys) keys.push_back(Key(k.frame, k));
    else
        keys = {{0.0f, {0, kArenaEyeY, 0}, {0, kArenaHeadY, -80}}, {kArenaSideStepFrames, {0, kArenaEyeY, 0}, {0, kArenaHeadY, -80}}};
    return QxCameraMotionFile(keys);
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
