// The first stage's layout, shared by its event scripts and the data tree's generator: which
// bank holds each scene's world, where its collision mesh and camera motion are, the camera's
// path (key poses the generator eases between, the scripts' stops falling on key frames) and
// the places zombies come from (doorways, ground patches, ceiling hatches, the fence, wall
// ducts, shutter openings), which the world draws and the scripts spawn at.
#pragma once

namespace st01 {

// The common texture bank whose texture list every scene's models share, and the stage's
// common bank (collision shapes of the zombies, the stage font).
constexpr int kTextureBank = 1;
constexpr int kTextureSlot = 1;  // its common texture slot
constexpr int kCommonBank = 111;
constexpr int kZombieShapesEntry = 1;  // the human zombies' hit shapes in the common bank
// Each scene bank's world entries start here, after what the bank holds for other users: the
// collision mesh, then the camera motions. Models are the bank's objects 0, 1, ...
constexpr int kWorldEntry = 40;
constexpr int kCollisionEntry = kWorldEntry;
constexpr int kCameraEntry = kWorldEntry + 1;
// The bank's objects: the scene's world and its sky.
constexpr int kWorldObject = 0;
constexpr int kSkyObject = 1;

// The stage's telops in its common sprite bank: the crops, texture and scenes (each with a
// wide and a 4:3 animation bank), shown with their ids.
constexpr int kTelopBank = 112;
constexpr int kTelopCropsEntry = 0, kTelopTextureEntry = 1, kTelopTitleScene = 2, kTelopWarningScene = 3;
constexpr int kTelopBankWide = 0, kTelopBank4by3 = 1;
constexpr int kTelopFrames = 240;
constexpr int kTelopTitle = 1, kTelopWarning = 2;

// The boss (type 33) with the hit shapes of its bank, made as its arena starts.
constexpr int kBossBank = 182, kBossShapesEntry = 8, kBossType = 33, kBossId = 90;
// The arena's camera bank and the prestart's view in it; the frames the boss walks in it, from
// its prestart place up to the first section's start.
constexpr int kBossCameraBank = 111, kBossPrestartView = 11, kBossPrestartFrames = 110;

struct P3 {
    float x, y, z;
};
struct CamKey {
    float frame;
    P3 eye, target;
};

// Where zombies come from; the world shows each kind of place.
enum SiteKind { kSiteDoor, kSiteGround, kSiteCeiling, kSiteFence, kSiteDuct, kSiteShutter, kSiteStand };
struct Site {
    SiteKind kind;
    P3 at;          // the zombie's base position
    float heading;  // radians about y it faces (0 looks down +z)
};

constexpr int kScenes = 8;
constexpr int kMaxKeys = 6;
constexpr int kMaxSites = 6;

struct Scene {
    const char* name;
    int bank;
    int camera;  // entry of its camera motion
    int keyCount;
    CamKey keys[kMaxKeys];
    int siteCount;
    Site sites[kMaxSites];
};

constexpr float kFaceCamera = 0.0f;          // towards +z, back along the camera's way in
constexpr float kFaceRight = 1.57079633f;     // towards +x
constexpr float kFaceLeft = -1.57079633f;     // towards -x

// Scene 0 and 1 share the street's bank (their camera motions 41 and 42).
constexpr Scene kScene[kScenes] = {
    {"stage01_intro", 115, kCameraEntry, 3,
     {{0, {0, 70, 130}, {0, 20, -60}}, {240, {0, 32, 85}, {0, 14, -80}}, {420, {0, 15, 60}, {0, 13, 0}}},
     0, {}},
    // The street: the camera stands a while where the introduction left it, as the first
    // zombies come up.
    {"stage0101", 115, kCameraEntry + 1, 5,
     {{0, {0, 15, 60}, {0, 13, 0}},
      {150, {0, 15, 60}, {0, 13, 0}},
      {280, {0, 15, 28}, {0, 10, -20}},
      {430, {0, 15, -22}, {0, 12, -95}},
      {580, {0, 15, -150}, {0, 16, -270}}},
     5,
     {{kSiteGround, {-9, 0, -10}, kFaceCamera},
      {kSiteGround, {7, 0, -16}, kFaceCamera},
      {kSiteGround, {-1, 0, -27}, kFaceCamera},
      {kSiteDoor, {-33.5f, 0.8f, -88}, kFaceRight},
      {kSiteDoor, {33.5f, 0.8f, -100}, kFaceLeft}}},
    {"stage0101F", 117, kCameraEntry, 4,
     {{0, {0, 15, 35}, {0, 13, -20}},
      {130, {0, 15, -8}, {0, 12, -85}},
      {270, {0, 15, -62}, {0, 12, -150}},
      {380, {18, 15, -92}, {70, 14, -92}}},
     4,
     {{kSiteDoor, {-46.5f, 0, -90}, kFaceRight},
      {kSiteDoor, {46.5f, 0, -98}, kFaceLeft},
      {kSiteDoor, {-20, 0, -152.5f}, kFaceCamera},
      {kSiteDoor, {20, 0, -152.5f}, kFaceCamera}}},
    {"stage0101S", 119, kCameraEntry, 4,
     {{0, {0, 15, 30}, {0, 13, -30}},
      {120, {0, 15, -18}, {0, 10, -75}},
      {270, {0, 15, -82}, {0, 14, -140}},
      {390, {0, 15, -170}, {0, 14, -240}}},
     4,
     {{kSiteFence, {-5, 0, -73}, kFaceCamera},
      {kSiteFence, {6, 0, -73}, kFaceCamera},
      {kSiteDuct, {-13.5f, 16, -124}, kFaceRight},
      {kSiteDuct, {13.5f, 16, -132}, kFaceLeft}}},
    {"stage0102L", 121, kCameraEntry, 4,
     {{0, {0, 15, 30}, {0, 13, -20}},
      {140, {0, 15, -8}, {0, 13, -60}},
      {290, {0, 15, -78}, {0, 14, -130}},
      {390, {0, 15, -140}, {0, 15, -210}}},
     4,
     {{kSiteCeiling, {-11, 20, -44}, kFaceCamera},
      {kSiteCeiling, {10, 20, -52}, kFaceCamera},
      {kSiteCeiling, {-14, 20, -114}, kFaceCamera},
      {kSiteCeiling, {13, 20, -122}, kFaceCamera}}},
    {"stage0102R", 122, kCameraEntry, 4,
     {{0, {0, 15, 30}, {0, 13, -30}},
      {160, {0, 15, -45}, {4, 12, -110}},
      {310, {0, 15, -135}, {0, 12, -205}},
      {400, {0, 15, -165}, {-60, 14, -165}}},
     4,
     {{kSiteDoor, {22.5f, 0, -100}, kFaceLeft},
      {kSiteStand, {-6, 0, -118}, kFaceCamera},
      {kSiteShutter, {-8, 0, -207.5f}, kFaceCamera},
      {kSiteShutter, {8, 0, -207.5f}, kFaceCamera}}},
    {"stage0103", 124, kCameraEntry, 4,
     {{0, {0, 16, 30}, {0, 13, -30}},
      {140, {0, 16, -8}, {0, 12, -70}},
      {300, {0, 16, -78}, {0, 13, -140}},
      {420, {0, 16, -130}, {0, 14, -200}}},
     5,
     {{kSiteGround, {-11, 0, -48}, kFaceCamera},
      {kSiteGround, {12, 0, -57}, kFaceCamera},
      {kSiteDoor, {0, 0, -72.5f}, kFaceCamera},
      {kSiteCeiling, {-12, 14, -116}, kFaceCamera},
      {kSiteDoor, {30, 0, -202.5f}, kFaceCamera}}},
    {"stage01_boss", 125, kCameraEntry, 3,
     {{0, {0, 15, 30}, {0, 13, -40}},
      {160, {0, 15, -28}, {0, 11, -90}},
      {340, {0, 24, -62}, {0, 20, -170}}},
     2,
     {{kSiteGround, {-10, 0, -68}, kFaceCamera},
      {kSiteGround, {10, 0, -77}, kFaceCamera}}},
};

}  // namespace st01
