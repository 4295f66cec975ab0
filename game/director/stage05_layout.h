// The fifth stage's layout, shared by its event scripts and the data tree's generator: its
// worlds on the road out of town at dusk (a petrol station's forecourt, the road where the
// players' car stands, a motel's yard, a truck depot or a road bridge, a quarry road up to the
// boss's hill), which bank and entries hold each, every scene's camera path and the places its
// enemies come from, in the second stage's terms.
#pragma once

#include "game/director/stage02_layout.h"

namespace st05 {

using st01::CamKey;
using st01::P3;
using st02::Scene;
using st02::Site;
using st02::World;
using st02::kFaceCamera;
using st02::kFaceLeft;
using st02::kFaceRight;
using st02::kSiteDoor;
using st02::kSiteStand;

// The stage's common texture bank (its common slot too); the entry after its texture list holds
// the human zombies' hit shapes.
constexpr int kTextureBank = 5;
constexpr int kTextureSlot = 5;
constexpr int kZombieShapesEntry = 1;

// A world bank's entries are laid out as the second stage's.
using st02::kWorldEntry;

constexpr int kWorlds = 6;
enum WorldId { kForecourt, kRoad, kMotel, kDepot, kBridge, kQuarry };
constexpr World kWorld[kWorlds] = {
    {"petrol station", 163, 0}, {"road", 164, 0},   {"motel", 165, 0},
    {"truck depot", 166, 0},    {"road bridge", 166, 1}, {"quarry road", 165, 1},
};

constexpr int kRows = 7;
constexpr int kBossRow = 6;
// The car scene: the players' car stands where the camera stops for the second wave, its front
// away from the camera (a car rider climbing onto it stands before the players).
constexpr int kCarRow = 1;
constexpr P3 kCarAt = {0, 0, -104};
constexpr float kCarHeading = 3.14159265f;

// A walk down -z with a stop at each key.
#define ST05_KEYS4(far)                                                                           \
    4, {{0, {0, 15, 30}, {0, 13, -30}},                                                            \
        {90, {0, 15, -20}, {0, 12, -80}},                                                          \
        {200, {0, 15, -90}, {0, 12, -150}},                                                        \
        {280, {0, 15, -(far)}, {0, 14, -(far)-60}}}

constexpr Scene kScene[kRows] = {
    // The forecourt: out of the shop's door and from behind the pumps.
    {"stage0501", kForecourt, ST05_KEYS4(170.0f), 4,
     {{kSiteStand, {-8, 0, -64}, kFaceCamera},
      {kSiteStand, {9, 0, -72}, kFaceCamera},
      {kSiteDoor, {-17.5f, 0, -136}, kFaceRight},
      {kSiteStand, {7, 0, -140}, kFaceCamera}}},
    // The road: out of the verges, up to the players' car.
    {"stage0502", kRoad, ST05_KEYS4(150.0f), 4,
     {{kSiteStand, {-10, 0, -66}, kFaceCamera},
      {kSiteStand, {10, 0, -72}, kFaceCamera},
      {kSiteStand, {-9, 0, -146}, kFaceCamera},
      {kSiteStand, {9, 0, -150}, kFaceCamera}}},
    // The motel's yard: out of the rooms' doors and between the parked cars.
    {"stage0503", kMotel, ST05_KEYS4(170.0f), 4,
     {{kSiteDoor, {-17.5f, 0, -62}, kFaceRight},
      {kSiteStand, {8, 0, -72}, kFaceCamera},
      {kSiteStand, {-6, 0, -136}, kFaceCamera},
      {kSiteDoor, {17.5f, 0, -140}, kFaceLeft}}},
    // The truck depot: between the trailers, out of the loading bays.
    {"stage0504F", kDepot, ST05_KEYS4(170.0f), 4,
     {{kSiteStand, {-9, 0, -64}, kFaceCamera},
      {kSiteStand, {9, 0, -70}, kFaceCamera},
      {kSiteDoor, {-17.5f, 0, -136}, kFaceRight},
      {kSiteStand, {7, 0, -142}, kFaceCamera}}},
    // The road bridge: along the railings.
    {"stage0504S", kBridge, ST05_KEYS4(170.0f), 4,
     {{kSiteStand, {-7, 0, -64}, kFaceCamera},
      {kSiteStand, {7, 0, -70}, kFaceCamera},
      {kSiteStand, {-6, 0, -134}, kFaceCamera},
      {kSiteStand, {6, 0, -142}, kFaceCamera}}},
    // The quarry road: from behind the rocks on either side.
    {"stage0505", kQuarry, ST05_KEYS4(170.0f), 4,
     {{kSiteStand, {-10, 0, -64}, kFaceCamera},
      {kSiteStand, {10, 0, -70}, kFaceCamera},
      {kSiteStand, {-7, 0, -136}, kFaceCamera},
      {kSiteStand, {8, 0, -142}, kFaceCamera}}},
    // The boss's hilltop (its own banks).
    {"stage05_boss", -1, 0, {}, 0, {}},
};
#undef ST05_KEYS4

constexpr int SceneBank(int row) { return st02::LayoutSceneBank(kScene, kWorld, row); }
constexpr int CollisionEntry(int world) { return st02::LayoutCollisionEntry(kWorld, world); }
constexpr int WorldObject(int world) { return kWorld[world].slot; }
constexpr int CameraEntry(int row) { return st02::LayoutCameraEntry(kScene, kWorld, row); }

}  // namespace st05
