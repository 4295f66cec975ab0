// The fourth stage's layout, shared by its event scripts and the data tree's generator: its
// worlds at dusk (a village lane, a farmyard before its barn, a churchyard, a forest track to
// the clearing of the boss), which bank and entries hold each, every scene's camera path and the
// places its enemies come from, in the second stage's terms.
#pragma once

#include "game/director/stage02_layout.h"

namespace st04 {

using st01::CamKey;
using st01::P3;
using st02::Scene;
using st02::Site;
using st02::kFaceCamera;
using st02::kFaceLeft;
using st02::kFaceRight;
using st02::kSiteDoor;
using st02::kSiteStand;

// The stage's common texture bank (its common slot too) and its common bank, whose entry after
// the door motions holds the human zombies' hit shapes.
constexpr int kTextureBank = 4;
constexpr int kTextureSlot = 4;
constexpr int kCommonBank = 154;
constexpr int kZombieShapesEntry = 43;

// A world bank's entries from kWorldEntry on, as the second stage's: the world's collision mesh,
// texture table and model, then the scene's camera motion. One world a bank.
constexpr int kWorldEntry = 40;

constexpr int kWorlds = 4;
enum WorldId { kLane, kFarmyard, kChurchyard, kForest };
struct World {
    const char* name;
    int bank;
};
constexpr World kWorld[kWorlds] = {{"village lane", 156}, {"farmyard", 157}, {"churchyard", 158}, {"forest track", 159}};

constexpr int kRows = 5;
constexpr int kBossRow = 4;

// A walk down -z with a stop at each key.
#define ST04_KEYS4(a, b, c, far)                                                                  \
    4, {{0, {0, 15, 30}, {0, 13, -30}},                                                            \
        {a, {0, 15, -20}, {0, 12, -80}},                                                           \
        {b, {0, 15, -90}, {0, 12, -150}},                                                          \
        {c, {0, 15, -(far)}, {0, 14, -(far)-60}}}

constexpr Scene kScene[kRows] = {
    // Out of the houses' doors and from behind the fences.
    {"stage0401", kLane, ST04_KEYS4(90, 200, 280, 170.0f), 4,
     {{kSiteDoor, {-17.5f, 0, -62}, kFaceRight},
      {kSiteStand, {8, 0, -72}, kFaceCamera},
      {kSiteStand, {-6, 0, -136}, kFaceCamera},
      {kSiteDoor, {17.5f, 0, -140}, kFaceLeft}}},
    // The farmyard: flyers out of the barn's loft, zombies round the carts.
    {"stage0402L", kFarmyard, ST04_KEYS4(90, 200, 280, 170.0f), 4,
     {{kSiteStand, {-9, 10, -66}, kFaceCamera},
      {kSiteStand, {9, 10, -70}, kFaceCamera},
      {kSiteStand, {-7, 0, -134}, kFaceCamera},
      {kSiteStand, {8, 0, -140}, kFaceCamera}}},
    // The churchyard: between the graves.
    {"stage0402R", kChurchyard, ST04_KEYS4(90, 200, 280, 170.0f), 4,
     {{kSiteStand, {-8, 0, -64}, kFaceCamera},
      {kSiteStand, {9, 0, -72}, kFaceCamera},
      {kSiteStand, {-6, 10, -132}, kFaceCamera},
      {kSiteStand, {7, 10, -140}, kFaceCamera}}},
    // The forest track: out of the trees on either side.
    {"stage0403", kForest, ST04_KEYS4(90, 200, 280, 170.0f), 4,
     {{kSiteStand, {-10, 0, -64}, kFaceCamera},
      {kSiteStand, {10, 0, -70}, kFaceCamera},
      {kSiteStand, {-5, 0, -146}, kFaceCamera},
      {kSiteStand, {7, 0, -140}, kFaceCamera}}},
    // The boss's clearing (its own banks).
    {"stage04_boss", -1, 0, {}, 0, {}},
};
#undef ST04_KEYS4

// The bank of a scene's world (-1 for the boss's clearing); its collision mesh and camera
// motion entries, its model's object number.
constexpr int SceneBank(int row) { return kScene[row].world < 0 ? -1 : kWorld[kScene[row].world].bank; }
constexpr int CollisionEntry() { return kWorldEntry; }
constexpr int WorldObject() { return 0; }
constexpr int CameraEntry() { return kWorldEntry + 3; }

}  // namespace st04
