// The last stage's layout, shared by its event scripts and the data tree's generator: its
// worlds on the way up to the frozen keep at night (a mountain road in the snow, the keep's
// gatehouse, its courtyard, the great hall, and the two side ways, the armoury off the
// courtyard and the chapel off the hall), which bank and entries hold each, every scene's camera
// path and the places its enemies come from, in the second stage's terms.
#pragma once

#include "game/director/stage02_layout.h"

namespace st06 {

using st01::CamKey;
using st01::P3;
using st02::Scene;
using st02::Site;
using st02::World;
using st02::kSiteDoor;
using st02::kSiteStand;

// The stage's common texture bank and its common slot; the entry after its texture list holds
// the human zombies' hit shapes.
constexpr int kTextureBank = 6;
constexpr int kTextureSlot = 6;
constexpr int kZombieShapesEntry = 1;

using st02::kWorldEntry;

constexpr int kWorlds = 6;
enum WorldId { kRoad, kGatehouse, kCourtyard, kArmoury, kHall, kChapel };
constexpr World kWorld[kWorlds] = {
    {"mountain road", 173, 0}, {"gatehouse", 173, 1}, {"courtyard", 174, 0},
    {"armoury", 174, 1},       {"great hall", 175, 0}, {"chapel", 175, 1},
};

// The rows: the four scenes of the way, the two side ways (the armoury, reached by opening the
// branch container in the gatehouse, and the chapel, opened from the hall), and the boss.
constexpr int kRows = 7;
constexpr int kItemRow = 4, kItem2Row = 5, kBossRow = 6;

constexpr float kFaceCamera = 0.0f;
constexpr float kFaceRight = 1.57079633f;
constexpr float kFaceLeft = -1.57079633f;

// A walk down -z with a stop at each key.
#define ST06_KEYS4(far)                                                                           \
    4, {{0, {0, 15, 30}, {0, 13, -30}},                                                            \
        {90, {0, 15, -20}, {0, 12, -80}},                                                          \
        {200, {0, 15, -90}, {0, 12, -150}},                                                        \
        {280, {0, 15, -(far)}, {0, 14, -(far)-60}}}

constexpr Scene kScene[kRows] = {
    // Up the road between the rocks and the drifts.
    {"stage0601", kRoad, ST06_KEYS4(170.0f), 8,
     {{kSiteStand, {-10, 0, -62}, kFaceCamera},
      {kSiteStand, {-3, 0, -70}, kFaceCamera},
      {kSiteStand, {4, 0, -66}, kFaceCamera},
      {kSiteStand, {11, 0, -74}, kFaceCamera},
      {kSiteStand, {-11, 0, -134}, kFaceCamera},
      {kSiteStand, {-4, 0, -142}, kFaceCamera},
      {kSiteStand, {5, 0, -138}, kFaceCamera},
      {kSiteStand, {12, 0, -146}, kFaceCamera}}},
    // Under the gatehouse's arch: out of the guard rooms' doors on either side.
    {"stage0602", kGatehouse, ST06_KEYS4(170.0f), 8,
     {{kSiteDoor, {-15.5f, 0, -62}, kFaceRight},
      {kSiteStand, {-5, 0, -70}, kFaceCamera},
      {kSiteStand, {3, 0, -66}, kFaceCamera},
      {kSiteStand, {10, 0, -74}, kFaceCamera},
      {kSiteStand, {-10, 0, -134}, kFaceCamera},
      {kSiteStand, {-3, 0, -142}, kFaceCamera},
      {kSiteStand, {5, 0, -136}, kFaceCamera},
      {kSiteDoor, {15.5f, 0, -140}, kFaceLeft}}},
    // The courtyard round its frozen well.
    {"stage0603", kCourtyard, ST06_KEYS4(170.0f), 8,
     {{kSiteStand, {-10, 0, -62}, kFaceCamera},
      {kSiteStand, {-3, 0, -70}, kFaceCamera},
      {kSiteStand, {4, 0, -66}, kFaceCamera},
      {kSiteStand, {11, 0, -74}, kFaceCamera},
      {kSiteStand, {-11, 0, -134}, kFaceCamera},
      {kSiteStand, {-4, 0, -142}, kFaceCamera},
      {kSiteStand, {5, 0, -138}, kFaceCamera},
      {kSiteStand, {12, 0, -146}, kFaceCamera}}},
    // The great hall between its pillars, to the stair up to the battlements.
    {"stage0604", kHall, ST06_KEYS4(170.0f), 8,
     {{kSiteStand, {-9, 0, -62}, kFaceCamera},
      {kSiteStand, {-3, 0, -70}, kFaceCamera},
      {kSiteStand, {3, 0, -66}, kFaceCamera},
      {kSiteStand, {9, 0, -74}, kFaceCamera},
      {kSiteDoor, {-21.5f, 0, -134}, kFaceRight},
      {kSiteStand, {-5, 0, -142}, kFaceCamera},
      {kSiteStand, {5, 0, -138}, kFaceCamera},
      {kSiteDoor, {21.5f, 0, -146}, kFaceLeft}}},
    // The armoury off the courtyard: between the racks.
    {"stage06_item", kArmoury, ST06_KEYS4(170.0f), 8,
     {{kSiteDoor, {-13.5f, 0, -62}, kFaceRight},
      {kSiteStand, {-4, 0, -70}, kFaceCamera},
      {kSiteStand, {3, 0, -66}, kFaceCamera},
      {kSiteStand, {8, 0, -74}, kFaceCamera},
      {kSiteStand, {-8, 0, -134}, kFaceCamera},
      {kSiteStand, {-2, 0, -142}, kFaceCamera},
      {kSiteStand, {4, 0, -136}, kFaceCamera},
      {kSiteDoor, {13.5f, 0, -140}, kFaceLeft}}},
    // The chapel off the hall: down the aisle to the altar, from between the pews.
    {"stage06_item2", kChapel, ST06_KEYS4(170.0f), 8,
     {{kSiteStand, {-8, 0, -62}, kFaceCamera},
      {kSiteStand, {-2, 0, -70}, kFaceCamera},
      {kSiteStand, {3, 0, -66}, kFaceCamera},
      {kSiteStand, {9, 0, -74}, kFaceCamera},
      {kSiteStand, {-8, 0, -134}, kFaceCamera},
      {kSiteStand, {-2, 0, -142}, kFaceCamera},
      {kSiteStand, {2, 0, -138}, kFaceCamera},
      {kSiteStand, {8, 0, -146}, kFaceCamera}}},
    // The boss's battlements (its own banks).
    {"stage06_boss", -1, 0, {}, 0, {}},
};
#undef ST06_KEYS4

constexpr int SceneBank(int row) { return st02::LayoutSceneBank(kScene, kWorld, row); }
constexpr int CollisionEntry(int world) { return st02::LayoutCollisionEntry(kWorld, world); }
constexpr int WorldObject(int world) { return kWorld[world].slot; }
constexpr int CameraEntry(int row) { return st02::LayoutCameraEntry(kScene, kWorld, row); }

}  // namespace st06
