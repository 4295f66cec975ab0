// The second stage's layout, shared by its event scripts and the data tree's generator: its
// worlds (a storm-drain canal, the sewers, a pumping hall, a maintenance corridor, a flooded
// store, an underground car park, a service stair, a loading dock, a building's lobby and its
// lift hall), which bank and entries hold each, every scene's camera path (key poses the
// generator eases between, the waves falling on key frames) and the places its enemies come
// from, which the world draws and the scripts spawn at.
#pragma once

#include <cstddef>

#include "game/director/stage01_layout.h"

namespace st02 {

using st01::CamKey;
using st01::P3;

// The stage's common texture bank and its common slot; its common bank, whose entry after the
// moving objects' motions holds the human zombies' hit shapes.
constexpr int kTextureBank = 2;
constexpr int kTextureSlot = 2;
constexpr int kCommonBank = 129;
constexpr int kZombieShapesEntry = 72;
// The bank whose model the branch container shows (its container and its shootable part).
constexpr int kBranchBank = 136;
// The stage's telops in its common sprite bank, at the first stage's entries.
constexpr int kTelopBank = 130;

// A world bank's entries from kWorldEntry on: each world's collision mesh, texture table and
// model in turn, then the camera motions of the bank's scenes in scene order. Models are the
// bank's objects in the same order (the banks hold no other models).
constexpr int kWorldEntry = 40;
constexpr int kWorldEntries = 3;

enum SiteKind { kSiteWater, kSiteDoor, kSiteGrate, kSiteDuct, kSiteStand };
struct Site {
    SiteKind kind;
    P3 at;
    float heading;  // radians about y it faces (0 looks down +z)
};

constexpr int kWorlds = 11;
enum WorldId {
    kCanal, kSewer, kSideTunnel, kPumpHall, kCorridor, kStore, kCarPark, kStair, kDock, kLobby, kLiftHall
};
struct World {
    const char* name;
    int bank;
    int slot;  // its place among the bank's worlds
};
constexpr World kWorld[kWorlds] = {
    {"canal", 133, 0},     {"sewer", 133, 1},    {"side tunnel", 134, 0}, {"pumping hall", 134, 1},
    {"corridor", 135, 0},  {"store", 135, 1},    {"car park", 138, 0},    {"stair", 138, 1},
    {"loading dock", 138, 2}, {"lobby", 139, 0}, {"lift hall", 139, 1},
};

constexpr int kRows = 17;
constexpr int kBossRow = 11;
constexpr int kMaxKeys = 5;
constexpr int kMaxSites = 8;

struct Scene {
    const char* name;
    int world;  // -1: the boss's arena
    int keyCount;
    CamKey keys[kMaxKeys];
    int siteCount;
    Site sites[kMaxSites];
};

constexpr float kFaceCamera = 0.0f;
constexpr float kFaceRight = 1.57079633f;
constexpr float kFaceLeft = -1.57079633f;

// A walk down -z: a stop at each key, the eye at a player's height.
#define ST02_KEYS4(a, b, c, d)                                                                    \
    4, {{0, {0, 15, 30}, {0, 13, -30}},                                                            \
        {a, {0, 15, -20}, {0, 12, -80}},                                                           \
        {b, {0, 15, -90}, {0, 12, -150}},                                                          \
        {c, {0, 15, -d}, {0, 14, -d - 60}}}

constexpr Scene kScene[kRows] = {
    {"stage0201", kCanal, ST02_KEYS4(90, 200, 280, 170.0f), 5,
     {{kSiteWater, {-4, 0, -60}, kFaceCamera},
      {kSiteWater, {6, 0, -70}, kFaceCamera},
      {kSiteWater, {0, 0, -130}, kFaceCamera},
      {kSiteGrate, {-14, 0, -125}, kFaceCamera},
      {kSiteGrate, {14, 0, -135}, kFaceCamera}}},
    {"stage0202F", kSewer, ST02_KEYS4(90, 200, 280, 170.0f), 4,
     {{kSiteDoor, {-13.5f, 0, -62}, kFaceRight},
      {kSiteDoor, {13.5f, 0, -70}, kFaceLeft},
      {kSiteStand, {-5, 0, -135}, kFaceCamera},
      {kSiteStand, {6, 0, -140}, kFaceCamera}}},
    {"stage0202S", kSideTunnel, ST02_KEYS4(90, 200, 280, 170.0f), 4,
     {{kSiteWater, {-3, 0, -62}, kFaceCamera},
      {kSiteWater, {4, 0, -70}, kFaceCamera},
      {kSiteGrate, {-6, 0, -132}, kFaceCamera},
      {kSiteGrate, {6, 0, -138}, kFaceCamera}}},
    {"stage0203", kPumpHall, ST02_KEYS4(90, 200, 280, 170.0f), 4,
     {{kSiteStand, {-10, 0, -66}, kFaceCamera},
      {kSiteStand, {10, 0, -72}, kFaceCamera},
      {kSiteDuct, {-17.5f, 14, -130}, kFaceRight},
      {kSiteDuct, {17.5f, 14, -138}, kFaceLeft}}},
    {"stage0204L", kCorridor, ST02_KEYS4(90, 200, 280, 170.0f), 4,
     {{kSiteDoor, {-13.5f, 0, -60}, kFaceRight},
      {kSiteDoor, {13.5f, 0, -70}, kFaceLeft},
      {kSiteDoor, {-13.5f, 0, -130}, kFaceRight},
      {kSiteDoor, {13.5f, 0, -140}, kFaceLeft}}},
    {"stage0204R", kStore, ST02_KEYS4(90, 200, 280, 170.0f), 4,
     {{kSiteWater, {-8, 0, -64}, kFaceCamera},
      {kSiteWater, {8, 0, -70}, kFaceCamera},
      {kSiteStand, {-6, 0, -134}, kFaceCamera},
      {kSiteStand, {7, 0, -140}, kFaceCamera}}},
    {"stage0205", kCarPark, ST02_KEYS4(90, 200, 280, 170.0f), 4,
     {{kSiteStand, {-12, 0, -64}, kFaceCamera},
      {kSiteStand, {12, 0, -72}, kFaceCamera},
      {kSiteStand, {-8, 0, -136}, kFaceCamera},
      {kSiteStand, {9, 0, -142}, kFaceCamera}}},
    {"stage0206F", kStair, ST02_KEYS4(90, 200, 280, 170.0f), 4,
     {{kSiteDoor, {-13.5f, 0, -62}, kFaceRight},
      {kSiteStand, {6, 0, -72}, kFaceCamera},
      {kSiteStand, {-5, 0, -134}, kFaceCamera},
      {kSiteDoor, {13.5f, 0, -140}, kFaceLeft}}},
    {"stage0206S", kDock, ST02_KEYS4(90, 200, 280, 170.0f), 4,
     {{kSiteStand, {-10, 0, -64}, kFaceCamera},
      {kSiteStand, {10, 0, -70}, kFaceCamera},
      {kSiteStand, {-8, 0, -150}, kFaceCamera},
      {kSiteStand, {8, 0, -152}, kFaceCamera}}},
    {"stage0207", kLobby, ST02_KEYS4(90, 200, 280, 170.0f), 4,
     {{kSiteDoor, {-19.5f, 0, -62}, kFaceRight},
      {kSiteDoor, {19.5f, 0, -70}, kFaceLeft},
      {kSiteStand, {-6, 0, -132}, kFaceCamera},
      {kSiteStand, {7, 0, -140}, kFaceCamera}}},
    {"stage0208", kLiftHall, ST02_KEYS4(90, 200, 280, 100.0f), 4,
     {{kSiteGrate, {-5, 0, -60}, kFaceCamera},
      {kSiteGrate, {5, 0, -66}, kFaceCamera},
      {kSiteDoor, {-8, 0, -137.5f}, kFaceCamera},
      {kSiteDoor, {8, 0, -137.5f}, kFaceCamera}}},
    // The boss's arena is the elevator's shaft (its own banks).
    {"stage02_boss", -1, 0, {}, 0, {}},
    // The other route's later scenes: the same places walked from their far ends back.
    {"stage0205_new", kCarPark, 4,
     {{0, {0, 15, -200}, {0, 13, -140}},
      {90, {0, 15, -150}, {0, 12, -90}},
      {200, {0, 15, -80}, {0, 12, -20}},
      {280, {0, 15, -40}, {0, 14, 20}}},
     4,
     {{kSiteStand, {-9, 0, -96}, 3.14159265f},
      {kSiteStand, {10, 0, -90}, 3.14159265f},
      {kSiteStand, {-12, 0, -24}, 3.14159265f},
      {kSiteStand, {12, 0, -18}, 3.14159265f}}},
    {"stage0206F_new", kStair, 4,
     {{0, {0, 15, -200}, {0, 13, -140}},
      {90, {0, 15, -150}, {0, 12, -90}},
      {200, {0, 15, -80}, {0, 12, -20}},
      {280, {0, 15, -40}, {0, 14, 20}}},
     4,
     {{kSiteStand, {-5, 0, -96}, 3.14159265f},
      {kSiteDoor, {13.5f, 0, -100}, kFaceLeft},
      {kSiteDoor, {-13.5f, 0, -28}, kFaceRight},
      {kSiteStand, {6, 0, -20}, 3.14159265f}}},
    {"stage0206S_new", kDock, 4,
     {{0, {0, 15, -190}, {0, 13, -130}},
      {90, {0, 15, -150}, {0, 12, -90}},
      {200, {0, 15, -80}, {0, 12, -20}},
      {280, {0, 15, -40}, {0, 14, 20}}},
     4,
     {{kSiteStand, {-10, 0, -96}, 3.14159265f},
      {kSiteStand, {10, 0, -92}, 3.14159265f},
      {kSiteStand, {-8, 0, -24}, 3.14159265f},
      {kSiteStand, {8, 0, -20}, 3.14159265f}}},
    {"stage0207_new", kLobby, 4,
     {{0, {0, 15, -200}, {0, 13, -140}},
      {90, {0, 15, -150}, {0, 12, -90}},
      {200, {0, 15, -80}, {0, 12, -20}},
      {280, {0, 15, -40}, {0, 14, 20}}},
     4,
     {{kSiteDoor, {-19.5f, 0, -100}, kFaceRight},
      {kSiteDoor, {19.5f, 0, -94}, kFaceLeft},
      {kSiteStand, {-6, 0, -24}, 3.14159265f},
      {kSiteStand, {7, 0, -18}, 3.14159265f}}},
    {"stage0208_new", kLiftHall, ST02_KEYS4(90, 200, 280, 100.0f), 4,
     {{kSiteDoor, {-8, 0, -137.5f}, kFaceCamera},
      {kSiteDoor, {8, 0, -137.5f}, kFaceCamera},
      {kSiteGrate, {-5, 0, -60}, kFaceCamera},
      {kSiteGrate, {5, 0, -66}, kFaceCamera}}},
};
#undef ST02_KEYS4

// A layout's banks and entries: the bank of a scene's world (-1 for the boss's arena), the worlds
// a bank holds, a world's collision mesh entry, and a scene's camera motion entry (after its
// bank's worlds, in scene order).
template <size_t R, size_t W>
constexpr int LayoutSceneBank(const Scene (&scenes)[R], const World (&worlds)[W], int row) {
    return scenes[row].world < 0 ? -1 : worlds[scenes[row].world].bank;
}
template <size_t W>
constexpr int LayoutWorldsInBank(const World (&worlds)[W], int bank) {
    int n = 0;
    for (const World& w : worlds) n += w.bank == bank;
    return n;
}
template <size_t W>
constexpr int LayoutCollisionEntry(const World (&worlds)[W], int world) {
    return kWorldEntry + kWorldEntries * worlds[world].slot;
}
template <size_t R, size_t W>
constexpr int LayoutCameraEntry(const Scene (&scenes)[R], const World (&worlds)[W], int row) {
    const int bank = LayoutSceneBank(scenes, worlds, row);
    int n = 0;
    for (int r = 0; r < row; ++r) n += LayoutSceneBank(scenes, worlds, r) == bank;
    return kWorldEntry + kWorldEntries * LayoutWorldsInBank(worlds, bank) + n;
}

constexpr int SceneBank(int row) { return LayoutSceneBank(kScene, kWorld, row); }
constexpr int CollisionEntry(int world) { return LayoutCollisionEntry(kWorld, world); }
constexpr int WorldObject(int world) { return kWorld[world].slot; }
constexpr int CameraEntry(int row) { return LayoutCameraEntry(kScene, kWorld, row); }

}  // namespace st02
