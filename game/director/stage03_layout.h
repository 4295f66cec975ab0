// The third stage's layout, shared by its event scripts and the data tree's generator: its
// worlds (an underground station's ticket hall and the stairs down, a platform, a service
// passage, a running tunnel, a drainage gallery, a signal room, a train depot and the siding
// where the train waits), which bank and entries hold each, every scene's camera path (key
// poses the generator eases between, the waves falling on key frames) and the places its
// enemies come from, which the world draws and the scripts spawn at.
#pragma once

#include "game/director/stage02_layout.h"

namespace st03 {

using st01::CamKey;
using st01::P3;
using st02::Scene;
using st02::Site;
using st02::World;
using st02::kSiteDoor;
using st02::kSiteDuct;
using st02::kSiteGrate;
using st02::kSiteStand;
using st02::kSiteWater;

// The stage's common texture bank and its common slot; the entry after its texture list holds
// the human zombies' hit shapes.
constexpr int kTextureBank = 3;
constexpr int kTextureSlot = 3;
constexpr int kZombieShapesEntry = 1;
// The bank whose model the branch container shows: the second stage's.
using st02::kBranchBank;

// A world bank's entries are laid out as the second stage's.
using st02::kWorldEntry;

constexpr int kWorlds = 9;
enum WorldId { kTicketHall, kStairs, kPlatform, kServiceWay, kTunnel, kDrain, kSignalRoom, kDepot, kSiding };
constexpr World kWorld[kWorlds] = {
    {"ticket hall", 143, 0}, {"stairs", 143, 1}, {"platform", 144, 0},     {"service passage", 145, 0},
    {"tunnel", 146, 0},      {"drain", 147, 0},  {"signal room", 148, 0}, {"depot", 149, 0},
    {"siding", 150, 0},
};

constexpr int kRows = 10;
constexpr int kBossRow = 9;

constexpr float kFaceCamera = 0.0f;
constexpr float kFaceRight = 1.57079633f;
constexpr float kFaceLeft = -1.57079633f;

// A walk down -z: a stop at each key, the eye at a player's height.
#define ST03_KEYS4(far)                                                                           \
    4, {{0, {0, 16, 30}, {0, 14, -30}},                                                            \
        {90, {0, 16, -20}, {0, 13, -80}},                                                          \
        {200, {0, 16, -90}, {0, 13, -150}},                                                        \
        {280, {0, 16, -far}, {0, 15, -far - 60}}}

constexpr Scene kScene[kRows] = {
    {"stage0301", kTicketHall, ST03_KEYS4(170.0f), 5,
     {{kSiteDoor, {-17.5f, 0, -60}, kFaceRight},
      {kSiteDoor, {17.5f, 0, -70}, kFaceLeft},
      {kSiteStand, {-6, 0, -132}, kFaceCamera},
      {kSiteStand, {6, 0, -138}, kFaceCamera},
      {kSiteGrate, {0, 0, -65}, kFaceCamera}}},
    {"stage0301B", kStairs, ST03_KEYS4(170.0f), 5,
     {{kSiteStand, {-6, 0, -62}, kFaceCamera},
      {kSiteStand, {7, 0, -70}, kFaceCamera},
      {kSiteDuct, {-13.5f, 8, -128}, kFaceRight},
      {kSiteStand, {2, 0, -150}, kFaceCamera},
      {kSiteDuct, {13.5f, 8, -138}, kFaceLeft}}},
    {"stage0302F", kPlatform, ST03_KEYS4(170.0f), 5,
     {{kSiteStand, {-8, 0, -64}, kFaceCamera},
      {kSiteStand, {6, 0, -72}, kFaceCamera},
      {kSiteStand, {-6, 0, -136}, kFaceCamera},
      {kSiteStand, {7, 0, -142}, kFaceCamera},
      {kSiteDuct, {-19.5f, 8, -130}, kFaceRight}}},
    {"stage0302S", kServiceWay, ST03_KEYS4(170.0f), 4,
     {{kSiteDoor, {-11.5f, 0, -62}, kFaceRight},
      {kSiteGrate, {4, 0, -70}, kFaceCamera},
      {kSiteGrate, {-4, 0, -132}, kFaceCamera},
      {kSiteDoor, {11.5f, 0, -140}, kFaceLeft}}},
    {"stage0303L", kTunnel, ST03_KEYS4(170.0f), 4,
     {{kSiteStand, {-5, 0, -62}, kFaceCamera},
      {kSiteGrate, {6, 0, -70}, kFaceCamera},
      {kSiteStand, {-6, 0, -132}, kFaceCamera},
      {kSiteStand, {6, 0, -140}, kFaceCamera}}},
    {"stage0303R", kDrain, ST03_KEYS4(170.0f), 4,
     {{kSiteWater, {-4, 0, -60}, kFaceCamera},
      {kSiteWater, {6, 0, -70}, kFaceCamera},
      {kSiteWater, {-5, 0, -130}, kFaceCamera},
      {kSiteWater, {5, 0, -138}, kFaceCamera}}},
    {"stage0304L", kSignalRoom, ST03_KEYS4(170.0f), 4,
     {{kSiteDoor, {-15.5f, 0, -62}, kFaceRight},
      {kSiteStand, {6, 0, -70}, kFaceCamera},
      {kSiteStand, {-6, 0, -134}, kFaceCamera},
      {kSiteDoor, {15.5f, 0, -140}, kFaceLeft}}},
    {"stage0304R", kDepot, ST03_KEYS4(170.0f), 4,
     {{kSiteStand, {-10, 0, -64}, kFaceCamera},
      {kSiteStand, {10, 0, -70}, kFaceCamera},
      {kSiteStand, {-8, 0, -136}, kFaceCamera},
      {kSiteDuct, {21.5f, 8, -140}, kFaceLeft}}},
    {"stage0305", kSiding, ST03_KEYS4(120.0f), 5,
     {{kSiteWater, {-8, 0, -62}, kFaceCamera},
      {kSiteStand, {6, 0, -70}, kFaceCamera},
      {kSiteStand, {-4, 0, -150}, kFaceCamera},
      {kSiteStand, {7, 0, -134}, kFaceCamera},
      {kSiteWater, {-9, 0, -128}, kFaceCamera}}},
    // The boss's arena is the train in its tunnel (its own banks).
    {"stage03_boss", -1, 0, {}, 0, {}},
};
#undef ST03_KEYS4

constexpr int SceneBank(int row) { return st02::LayoutSceneBank(kScene, kWorld, row); }
constexpr int CollisionEntry(int world) { return st02::LayoutCollisionEntry(kWorld, world); }
constexpr int WorldObject(int world) { return kWorld[world].slot; }
constexpr int CameraEntry(int row) { return st02::LayoutCameraEntry(kScene, kWorld, row); }

}  // namespace st03
