// The second stage's scenes, in the manner of the first's: each loads the stage's banks, lays
// out its world from the stage layout, sets up the hit shapes and effect sets of the types it
// brings out, fades in, walks the camera along its motion and sends its enemies in waves, one
// after another as the camera walks to a key and stands there until they are down or their
// time is up; it passes its checkpoint and cuts to the next scene. At the route's three forks a
// branch container stands by the way: opened (six hits), the scene-branch word holds 292 and
// the other scene of the pair follows; left alone, 291 keeps the route. The stage's title shows
// over the canal's way in; a spoken line with its subtitle greets the canal, the forks, the
// flooded store and the lift halls; the elevator boss's warning, roar and music come with the
// lift hall's last wave, and the lift hall goes on to the boss.
#include "game/director/evt_script_st02.h"

#include "game/core/upper_links.h"
#include "game/director/evt_stage_kit.h"
#include "game/director/stage02_layout.h"
#include "game/enemy/enemy_def.h"

namespace {

using namespace st02;

constexpr int kStage = 1;

// The stage's enemy types.
enum : int {
    kWater = 5, kTank = 8, kEyed = 9, kDriver = 15, kDriverB = 16, kDrum = 20, kCatcher = 26, kRat = 30, kRoach = 31
};
// Each type's hit shapes and, where it has one, its effect set.
constexpr EventStageType kTypes[] = {
    {kWater, kCommonBank, kZombieShapesEntry, 5, 198, 40, 41, -1, 0},
    {kTank, 201, 37, 8, 201, 35, 36, -1, 0},
    {kEyed, kCommonBank, kZombieShapesEntry, -1, 0, 0, 0, -1, 0},
    {kDriver, kCommonBank, kZombieShapesEntry, -1, 0, 0, 0, -1, 0},
    {kDriverB, kCommonBank, kZombieShapesEntry, -1, 0, 0, 0, -1, 0},
    {kDrum, 229, 42, -1, 0, 0, 0, -1, 0},
    {kCatcher, 223, 32, -1, 0, 0, 0, -1, 0},
    {kRat, 190, 19, 30, 190, 23, 24, -1, 0},
    {kRoach, 191, 125, -1, 0, 0, 0, -1, 0},
};

using Light = EventStageLight;
struct SceneScript {
    EventStageWave waves[2];
    Light light;
    bool fork;  // a branch container stands by the way
};

constexpr Light kSewerLight = {{0.42f, 0.47f, 0.45f}, {0.7f, 0.85f, 0.75f}, {0.2f, -1.0f, -0.3f}, {0.03f, 0.06f, 0.05f}, 50, 240};
constexpr Light kHallLight = {{0.5f, 0.5f, 0.48f}, {0.95f, 0.9f, 0.75f}, {-0.3f, -1.0f, -0.2f}, {0.06f, 0.06f, 0.05f}, 70, 280};
constexpr Light kBuildingLight = {{0.52f, 0.5f, 0.55f}, {0.9f, 0.9f, 1.0f}, {0.1f, -1.0f, -0.4f}, {0.07f, 0.07f, 0.09f}, 80, 300};

// The rows' waves (the boss's row has none).
const SceneScript kScripts[kRows] = {
    // The canal: water zombies rise out of the channel, rats run along the ledges.
    {{{1, 4,
       {{0, kWater, ZN02A_APPEAR_WATER_FRONT, 0},
        {1, kWater, ZN02A_APPROACH_WATER, 40},
        {0, kWater, ZN02A_APPEAR_SURFACE_WALK1, 90},
        {1, kWater, ZN02A_APPEAR_WATER_FRONT, 140}}},
      {2, 4,
       {{3, kRat, ZM01A_WAIT, 0},
        {2, kWater, ZN02A_APPEAR_WATER_FRONT, 30},
        {4, kRat, ZM01A_WAIT, 70},
        {2, kWater, ZN02A_APPROACH_WATER, 120}}}},
     {{0.45f, 0.5f, 0.56f}, {0.75f, 0.82f, 0.95f}, {0.3f, -1.0f, -0.4f}, {0.05f, 0.07f, 0.09f}, 60, 300},
     true},
    // The sewer: a gas-tank zombie out of a side door, eyed zombies out of the sludge.
    {{{1, 4,
       {{0, kTank, ZN03A_WAIT, 0},
        {1, kEyed, ZNALL_APPEAR_GROUND_01, 40},
        {0, kEyed, ZNALL_APPEAR_GROUND_02, 90},
        {1, kTank, ZN03A_WAIT, 140}}},
      {2, 4,
       {{2, kEyed, ZNALL_APPEAR_GROUND_03, 0},
        {3, kEyed, ZNALL_APPEAR_GROUND_04, 40},
        {2, kTank, ZN03A_WAIT, 90},
        {3, kEyed, ZNALL_APPEAR_GROUND_05, 140}}}},
     kSewerLight, false},
    // The side tunnel: cockroaches over the grates, water zombies.
    {{{1, 4,
       {{0, kWater, ZN02A_APPEAR_WATER_FRONT, 0},
        {1, kRoach, ZM02A_APPEAR, 40},
        {0, kRoach, ZM02A_APPEAR, 80},
        {1, kWater, ZN02A_APPROACH_WATER, 130}}},
      {2, 4,
       {{2, kRoach, ZM02A_APPEAR, 0},
        {3, kWater, ZN02A_APPEAR_SURFACE_WALK1, 40},
        {2, kRoach, ZM02A_APPEAR, 90},
        {3, kRoach, ZM02A_APPEAR, 130}}}},
     kSewerLight, false},
    // The pumping hall: a drum carrier behind its drum, catching crawlers out of the ducts.
    {{{1, 4,
       {{0, kDrum, ZT02A_WAIT, 0},
        {1, kEyed, ZNALL_APPEAR_GROUND_06, 40},
        {0, kEyed, ZNALL_APPEAR_GROUND_01, 100},
        {1, kDrum, ZT02A_GUARD, 150}}},
      {2, 4,
       {{2, kCatcher, ZS02A_WAIT, 0},
        {3, kCatcher, ZS02A_WAIT, 50},
        {2, kCatcher, ZS02A_WAIT, 110},
        {3, kCatcher, ZS02A_WAIT, 160}}}},
     kHallLight, true},
    // The corridor: the stage's own zombies out of its doors.
    {{{1, 4,
       {{0, kDriver, ZN11A_WAIT, 0},
        {1, kEyed, ZNALL_APPEAR_GROUND_04, 40},
        {0, kDriverB, ZN11A_WAIT, 90},
        {1, kEyed, ZNALL_APPEAR_GROUND_05, 140}}},
      {2, 4,
       {{2, kEyed, ZNALL_APPEAR_GROUND_06, 0},
        {3, kTank, ZN03A_WAIT, 40},
        {2, kEyed, ZNALL_APPEAR_GROUND_02, 90},
        {3, kDriver, ZN11A_WAIT, 140}}}},
     kBuildingLight, false},
    // The flooded store: water zombies and rats.
    {{{1, 4,
       {{0, kWater, ZN02A_APPEAR_WATER_FRONT, 0},
        {1, kWater, ZN02A_APPROACH_WATER, 40},
        {0, kRat, ZM01A_WAIT, 80},
        {1, kWater, ZN02A_APPEAR_SURFACE_WALK1, 130}}},
      {2, 4,
       {{2, kRat, ZM01A_WAIT, 0},
        {3, kDrum, ZT02A_WAIT, 40},
        {2, kWater, ZN02A_APPEAR_WATER_FRONT, 100},
        {3, kRat, ZM01A_WAIT, 150}}}},
     kSewerLight, false},
    // The car park.
    {{{1, 4,
       {{0, kEyed, ZNALL_APPEAR_GROUND_03, 0},
        {1, kTank, ZN03A_WAIT, 40},
        {0, kEyed, ZNALL_APPEAR_GROUND_04, 90},
        {1, kEyed, ZNALL_APPEAR_GROUND_05, 140}}},
      {2, 4,
       {{2, kDrum, ZT02A_WAIT, 0},
        {3, kEyed, ZNALL_APPEAR_GROUND_06, 40},
        {2, kTank, ZN03A_WAIT, 100},
        {3, kDriver, ZN11A_WAIT, 150}}}},
     kHallLight, true},
    // The service stair.
    {{{1, 4,
       {{0, kDriverB, ZN11A_WAIT, 0},
        {1, kEyed, ZNALL_APPEAR_GROUND_03, 40},
        {0, kCatcher, ZS02A_WAIT, 90},
        {1, kEyed, ZNALL_APPEAR_GROUND_04, 140}}},
      {2, 4,
       {{2, kCatcher, ZS02A_WAIT, 0},
        {3, kEyed, ZNALL_APPEAR_GROUND_05, 40},
        {2, kEyed, ZNALL_APPEAR_GROUND_01, 90},
        {3, kTank, ZN03A_WAIT, 140}}}},
     kBuildingLight, false},
    // The loading dock.
    {{{1, 4,
       {{0, kTank, ZN03A_WAIT, 0},
        {1, kEyed, ZNALL_APPEAR_GROUND_02, 40},
        {0, kDrum, ZT02A_WAIT, 90},
        {1, kEyed, ZNALL_APPEAR_GROUND_03, 140}}},
      {2, 4,
       {{2, kDriver, ZN11A_WAIT, 0},
        {3, kDriverB, ZN11A_WAIT, 40},
        {2, kTank, ZN03A_WAIT, 90},
        {3, kEyed, ZNALL_APPEAR_GROUND_04, 140}}}},
     kHallLight, false},
    // The lobby.
    {{{1, 4,
       {{0, kEyed, ZNALL_APPEAR_GROUND_05, 0},
        {1, kDriver, ZN11A_WAIT, 40},
        {0, kEyed, ZNALL_APPEAR_GROUND_02, 90},
        {1, kEyed, ZNALL_APPEAR_GROUND_06, 140}}},
      {2, 4,
       {{2, kDriverB, ZN11A_WAIT, 0},
        {3, kEyed, ZNALL_APPEAR_GROUND_01, 40},
        {2, kEyed, ZNALL_APPEAR_GROUND_03, 90},
        {3, kTank, ZN03A_WAIT, 140}}}},
     kBuildingLight, false},
    // The lift hall: cockroaches that rode the lift down, zombies out of its doors.
    {{{1, 4,
       {{0, kRoach, ZM02A_APPEAR, 0},
        {1, kRoach, ZM02A_APPEAR, 30},
        {0, kRat, ZM01A_WAIT, 70},
        {1, kRoach, ZM02A_APPEAR, 110}}},
      {2, 4,
       {{2, kEyed, ZNALL_APPEAR_GROUND_02, 0},
        {3, kDriver, ZN11A_WAIT, 40},
        {2, kRoach, ZM02A_APPEAR, 90},
        {3, kEyed, ZNALL_APPEAR_GROUND_03, 130}}}},
     kBuildingLight, false},
    // The boss's row.
    {{}, kBuildingLight, false},
    // The other route's car park, stair, dock, lobby and lift hall.
    {{{1, 4,
       {{0, kDrum, ZT02A_WAIT, 0},
        {1, kTank, ZN03A_WAIT, 40},
        {0, kEyed, ZNALL_APPEAR_GROUND_04, 100},
        {1, kEyed, ZNALL_APPEAR_GROUND_05, 150}}},
      {2, 4,
       {{2, kEyed, ZNALL_APPEAR_GROUND_06, 0},
        {3, kTank, ZN03A_WAIT, 40},
        {2, kDriver, ZN11A_WAIT, 90},
        {3, kEyed, ZNALL_APPEAR_GROUND_01, 140}}}},
     kHallLight, true},
    {{{1, 4,
       {{0, kDriver, ZN11A_WAIT, 0},
        {1, kCatcher, ZS02A_WAIT, 40},
        {0, kDriverB, ZN11A_WAIT, 90},
        {1, kCatcher, ZS02A_WAIT, 140}}},
      {2, 4,
       {{2, kDriverB, ZN11A_WAIT, 0},
        {3, kDriver, ZN11A_WAIT, 40},
        {2, kCatcher, ZS02A_WAIT, 90},
        {3, kEyed, ZNALL_APPEAR_GROUND_02, 140}}}},
     kBuildingLight, false},
    {{{1, 4,
       {{0, kDriverB, ZN11A_WAIT, 0},
        {1, kTank, ZN03A_WAIT, 40},
        {0, kEyed, ZNALL_APPEAR_GROUND_03, 90},
        {1, kDrum, ZT02A_WAIT, 140}}},
      {2, 4,
       {{2, kTank, ZN03A_WAIT, 0},
        {3, kDriverB, ZN11A_WAIT, 40},
        {2, kEyed, ZNALL_APPEAR_GROUND_04, 90},
        {3, kDriver, ZN11A_WAIT, 140}}}},
     kHallLight, false},
    {{{1, 4,
       {{0, kEyed, ZNALL_APPEAR_GROUND_05, 0},
        {1, kDriverB, ZN11A_WAIT, 40},
        {0, kDriver, ZN11A_WAIT, 90},
        {1, kEyed, ZNALL_APPEAR_GROUND_06, 140}}},
      {2, 4,
       {{2, kDriver, ZN11A_WAIT, 0},
        {3, kEyed, ZNALL_APPEAR_GROUND_01, 40},
        {2, kDriverB, ZN11A_WAIT, 90},
        {3, kTank, ZN03A_WAIT, 140}}}},
     kBuildingLight, false},
    {{{1, 4,
       {{0, kRoach, ZM02A_APPEAR, 0},
        {1, kRat, ZM01A_WAIT, 30},
        {0, kRoach, ZM02A_APPEAR, 70},
        {1, kRoach, ZM02A_APPEAR, 110}}},
      {2, 4,
       {{2, kEyed, ZNALL_APPEAR_GROUND_02, 0},
        {3, kDriverB, ZN11A_WAIT, 40},
        {2, kRat, ZM01A_WAIT, 90},
        {3, kEyed, ZNALL_APPEAR_GROUND_03, 130}}}},
     kBuildingLight, false},
};

// The stage font's lines the scenes say as they start, each with its spoken line; the telops
// of the stage's common sprite bank, at the first stage's entries.
constexpr int kFontEntry = 100;
constexpr int kCallFrames = 150;
constexpr EventStageCall kCallReady = {1, kCallFrames, kSt02VoiceFirst + 0},
                         kCallBranch = {67, kCallFrames, kSt02VoiceFirst + 1},
                         kCallFlood = {68, kCallFrames, kSt02VoiceFirst + 2},
                         kCallLift = {69, kCallFrames, kSt02VoiceFirst + 3};
constexpr EventStageTelop kTitle = {st01::kTelopTitle,      kTelopBank,           st01::kTelopCropsEntry,
                                    st01::kTelopTitleScene, st01::kTelopTextureEntry, st01::kTelopBankWide,
                                    st01::kTelopBank4by3};
constexpr EventStageWarning kWarning = {kSt02BossMusic,
                                        kSt02CueRoar,
                                        {st01::kTelopWarning, kTelopBank, st01::kTelopCropsEntry, st01::kTelopWarningScene,
                                         st01::kTelopTextureEntry, st01::kTelopBankWide, st01::kTelopBank4by3}};
// Where the forks' container stands in the stage's worlds.
constexpr P3 kContainerAt = {-20, 0, -100};

constexpr St02Next kNext[kRows] = {
    {1, 2}, {3, -1}, {3, -1}, {4, 5}, {6, -1}, {12, -1}, {7, 8}, {9, -1}, {9, -1}, {10, -1}, {kBossRow, -1},
    {-1, -1}, {13, 14}, {15, -1}, {15, -1}, {16, -1}, {kBossRow, -1},
};

}  // namespace

St02Next EventSt02Next(int row) { return row >= 0 && row < kRows ? kNext[row] : St02Next{-1, -1}; }

void EventScriptSt02(int row, std::vector<int32_t>* words, int32_t (*index)[2]) {
    const SceneScript& script = kScripts[row];
    const int world = kScene[row].world;
    EventStageScene s = {kStage, row, &kScene[row], {script.waves[0], script.waves[1]}, script.light, script.fork,
                         kWorld[world].bank, WorldObject(world), CollisionEntry(world), CameraEntry(row), kTypes,
                         int(sizeof kTypes / sizeof kTypes[0]), row == 0 ? kSt02Music : -1, kSt02CueDoor, kSt02CueLift,
                         kNext[row].kept, kNext[row].other, true, false};
    // Besides the forks' call, the canal, the flooded store and the lift halls of both routes
    // have their own.
    const bool lift = world == kLiftHall;
    s.fontBank = kCommonBank;
    s.fontEntry = kFontEntry;
    s.title = row == 0 ? &kTitle : nullptr;
    s.call = row == 0 ? &kCallReady : script.fork ? &kCallBranch : world == kStore ? &kCallFlood : lift ? &kCallLift : nullptr;
    s.warning = lift ? &kWarning : nullptr;
    s.containerAt = kContainerAt;
    EventStageWriteScene(s, words, index);
}
