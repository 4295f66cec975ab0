// The third stage's scenes, written as the second stage's are: the station's ticket hall, where
// zombies tear out through the posters and come out of the ticket windows; the stairs down,
// with bats under the roof and the leaping zombie below; then the platform or the service
// passage, the running tunnel or the drainage gallery, the signal room or the depot, each pair
// chosen at a branch container by the way (opened, the scene-branch word holds 292 and the
// other scene follows; left alone, 291 keeps the route); the siding, where the train waits,
// goes on to the train boss.
#include "game/director/evt_script_st03.h"

#include "game/director/evt_stage_kit.h"
#include "game/director/stage03_layout.h"
#include "game/enemy/enemy_def.h"

namespace {

using namespace st03;

constexpr int kStage = 2;

// The stage's enemy types: the water zombies (5 to 7), the poster and axe zombies, the leaping
// zombie, the equipped big zombie (with its pipe), the side jumper (free to jump aside), the
// rat and the bat.
enum : int {
    kWater = 5, kWaterB = 6, kWaterC = 7, kPoster = 10, kAxe = 11, kLeaper = 18, kEquipped = 21, kJumper = 27,
    kRat = 30, kBat = 32
};
constexpr int32_t kPipe = 0x1000000, kSideJumps = 0x1000000;
// Each type's hit shapes, its effect set where it has one (none needs a bank beside the stage's)
// and its own spawn flags.
constexpr EventStageType kTypes[] = {
    {kWater, kTextureBank, kZombieShapesEntry, 5, 198, 40, 41, -1, 0},
    {kWaterB, kTextureBank, kZombieShapesEntry, 5, 198, 40, 41, -1, 0},
    {kWaterC, kTextureBank, kZombieShapesEntry, 5, 198, 40, 41, -1, 0},
    {kPoster, kTextureBank, kZombieShapesEntry, -1, 0, 0, 0, -1, 0},
    {kAxe, kTextureBank, kZombieShapesEntry, 11, 204, 26, 27, -1, 0},
    {kLeaper, 188, 40, -1, 0, 0, 0, -1, 0},
    {kEquipped, 230, 43, -1, 0, 0, 0, -1, kPipe},
    {kJumper, 224, 27, 27, 224, 28, 29, -1, kSideJumps},
    {kRat, 190, 19, 30, 190, 23, 24, -1, 0},
    {kBat, 192, 11, -1, 0, 0, 0, -1, 0},
};

using Light = EventStageLight;

// The station's white strip lights; the tunnels' few sodium lamps; the drain's green damp.
constexpr Light kStationLight = {{0.55f, 0.56f, 0.58f}, {0.9f, 0.95f, 1.0f}, {0.1f, -1.0f, -0.3f}, {0.06f, 0.07f, 0.08f}, 80, 300};
constexpr Light kTunnelLight = {{0.42f, 0.38f, 0.34f}, {1.0f, 0.78f, 0.5f}, {0.3f, -1.0f, -0.2f}, {0.05f, 0.04f, 0.03f}, 50, 240};
constexpr Light kDrainLight = {{0.4f, 0.46f, 0.42f}, {0.7f, 0.9f, 0.75f}, {-0.2f, -1.0f, -0.3f}, {0.03f, 0.06f, 0.04f}, 50, 220};
constexpr Light kWorkLight = {{0.5f, 0.48f, 0.45f}, {1.0f, 0.9f, 0.72f}, {-0.3f, -1.0f, -0.2f}, {0.06f, 0.05f, 0.04f}, 70, 280};

struct SceneScript {
    EventStageWave waves[2];
    Light light;
    bool fork;  // a branch container stands by the way
};

// The rows' waves (the boss's row has none).
const SceneScript kScripts[kBossRow] = {
    // The ticket hall: zombies through the posters by the gates, rats over the drain grate,
    // axe throwers out of the ticket office.
    {{{1, 4,
       {{0, kPoster, ZN05A_POSTERYABURI, 0},
        {4, kRat, ZM01A_WAIT, 30},
        {1, kPoster, ZN05A_POSTERYABURI, 60},
        {4, kRat, ZM01A_WAIT, 110}}},
      {2, 4,
       {{2, kAxe, ZN06A_WAIT, 0},
        {3, kRat, ZM01A_WAIT, 40},
        {3, kAxe, ZN06A_WAIT, 90},
        {2, kPoster, ZN05A_WAIT, 140}}}},
     kStationLight, false},
    // The stairs down: axe throwers and zombies coming up, bats under the roof, the leaping
    // zombie at the foot of the stairs.
    {{{1, 4,
       {{0, kAxe, ZN06A_APPEAR_STAIRS02, 0},
        {1, kWaterB, ZN02A_WAIT, 40},
        {0, kWaterB, ZN02A_WAIT, 90},
        {1, kAxe, ZN06A_WAIT, 140}}},
      {2, 4,
       {{2, kBat, ZM03A_WAIT, 0},
        {3, kLeaper, ZH05A_WAIT, 20},
        {4, kBat, ZM03A_WAIT, 60},
        {2, kBat, ZM03A_WAIT, 120}}}},
     kStationLight, true},
    // The platform: the equipped big zombie off the track, zombies along the edge, bats.
    {{{1, 4,
       {{0, kEquipped, ZT03A_WAIT, 0},
        {1, kWaterB, ZN02A_WAIT, 40},
        {0, kWaterC, ZN02A_WAIT, 100},
        {1, kWaterB, ZN02A_WAIT, 150}}},
      {2, 4,
       {{4, kBat, ZM03A_WAIT, 0},
        {2, kWaterC, ZN02A_WAIT, 30},
        {3, kEquipped, ZT03A_WAIT, 80},
        {4, kBat, ZM03A_WAIT, 140}}}},
     kStationLight, true},
    // The service passage: zombies through the notices by its doors, rats over the grates.
    {{{1, 4,
       {{0, kPoster, ZN05A_POSTERYABURI, 0},
        {1, kRat, ZM01A_WAIT, 30},
        {0, kWaterC, ZN02A_WAIT, 80},
        {1, kRat, ZM01A_WAIT, 120}}},
      {2, 4,
       {{3, kPoster, ZN05A_POSTERYABURI, 0},
        {2, kRat, ZM01A_WAIT, 30},
        {3, kWaterC, ZN02A_WAIT, 90},
        {2, kWaterB, ZN02A_WAIT, 140}}}},
     kWorkLight, true},
    // The running tunnel: side jumpers along the walls, rats between the rails.
    {{{1, 4,
       {{0, kJumper, ZS03A_WAIT, 0},
        {1, kRat, ZM01A_WAIT, 30},
        {0, kWaterC, ZN02A_WAIT, 80},
        {1, kJumper, ZS03A_APPEAR_UP, 120}}},
      {2, 4,
       {{2, kJumper, ZS03A_WAIT, 0},
        {3, kWaterC, ZN02A_WAIT, 40},
        {2, kWaterB, ZN02A_WAIT, 90},
        {3, kJumper, ZS03A_APPEAR_UP, 140}}}},
     kTunnelLight, true},
    // The drainage gallery: water zombies of every kind rise out of the flood.
    {{{1, 4,
       {{0, kWater, ZN02A_APPEAR_WATER_FRONT, 0},
        {1, kWaterB, ZN02A_APPEAR_WATER_FRONT, 40},
        {0, kWaterC, ZN02A_APPEAR_WATER_FRONT, 90},
        {1, kWater, ZN02A_APPROACH_WATER, 140}}},
      {2, 4,
       {{2, kWater, ZN02A_APPEAR_WATER_FRONT, 0},
        {3, kWaterC, ZN02A_APPEAR_WATER_FRONT, 40},
        {2, kWaterB, ZN02A_APPEAR_WATER_FRONT, 90},
        {3, kWater, ZN02A_APPROACH_WATER, 140}}}},
     kDrainLight, true},
    // The signal room: axe throwers, zombies through its notices, side jumpers over the desks.
    {{{1, 4,
       {{0, kAxe, ZN06A_WAIT, 0},
        {1, kJumper, ZS03A_WAIT, 40},
        {0, kPoster, ZN05A_POSTERYABURI, 90},
        {1, kWaterB, ZN02A_WAIT, 140}}},
      {2, 4,
       {{3, kPoster, ZN05A_POSTERYABURI, 0},
        {2, kAxe, ZN06A_WAIT, 40},
        {3, kAxe, ZN06A_WAIT, 90},
        {2, kJumper, ZS03A_WAIT, 140}}}},
     kWorkLight, false},
    // The depot: equipped big zombies among the parked cars, bats out of the roof vents.
    {{{1, 4,
       {{0, kEquipped, ZT03A_WAIT, 0},
        {1, kWaterC, ZN02A_WAIT, 40},
        {0, kWaterB, ZN02A_WAIT, 100},
        {1, kAxe, ZN06A_WAIT, 150}}},
      {2, 4,
       {{3, kBat, ZM03A_WAIT, 0},
        {2, kEquipped, ZT03A_WAIT, 30},
        {3, kBat, ZM03A_WAIT, 90},
        {2, kWaterC, ZN02A_WAIT, 140}}}},
     kWorkLight, false},
    // The siding: water zombies out of the flooded ditch, the equipped big zombie, a side
    // jumper, and the leaping zombie by the waiting train.
    {{{1, 4,
       {{0, kWater, ZN02A_APPEAR_WATER_FRONT, 0},
        {1, kEquipped, ZT03A_WAIT, 40},
        {0, kWater, ZN02A_APPROACH_WATER, 100},
        {1, kJumper, ZS03A_WAIT, 150}}},
      {2, 4,
       {{2, kLeaper, ZH05A_WAIT, 0},
        {3, kWaterC, ZN02A_WAIT, 40},
        {4, kWater, ZN02A_APPEAR_WATER_FRONT, 80},
        {3, kWaterB, ZN02A_WAIT, 130}}}},
     kTunnelLight, false},
};

constexpr St02Next kNext[kBossRow] = {
    {1, -1}, {2, 3}, {4, 5}, {4, 5}, {6, 7}, {6, 7}, {8, -1}, {8, -1}, {kBossRow, -1},
};

}  // namespace

St02Next EventSt03Next(int row) { return row >= 0 && row < kBossRow ? kNext[row] : St02Next{-1, -1}; }

// The branch container's bank is the second stage's, which the writer loads at a fork; the
// siding fades out into the boss's scene, which fades in by itself; the container is left to the
// next scene's start.
void EventScriptSt03(int row, std::vector<int32_t>* words, int32_t (*index)[2]) {
    const SceneScript& script = kScripts[row];
    const int world = kScene[row].world;
    EventStageScene s = {kStage, row, &kScene[row], {script.waves[0], script.waves[1]}, script.light, script.fork,
                         kWorld[world].bank, WorldObject(world), CollisionEntry(world), CameraEntry(row), kTypes,
                         int(sizeof kTypes / sizeof kTypes[0]), row == 0 ? kSt03Music : -1, kSt03CueShutter, kSt03CueGate,
                         kNext[row].kept, kNext[row].other, true, false};
    EventStageWriteScene(s, words, index);
}
