// The fifth stage's scenes, walked as the fourth's on the road out of town at dusk: the petrol
// station, the road where the players' car stands (side steppers about it, a car rider climbing
// on), the motel's yard, then the truck depot or (the branch container opened) the road bridge,
// the quarry road, and the boss's hilltop, which the quarry road cuts to.
#include "game/director/evt_script_st05.h"

#include "game/director/evt_stage_kit.h"
#include "game/director/stage05_layout.h"
#include "game/enemy/enemy_def.h"

namespace {

using namespace st05;

constexpr int kStage = 4;

// The stage's enemy types: the plain zombie, the lyncher, the side stepper (its step puffs in
// effect set 13), the three drivers (their motions the first driver's bank), and the big
// zombies of doors, of brute strength and of the warp (its effect set 24).
enum : int {
    kZombie = 1, kLyncher = 12, kStepper = 13, kDriverA = 15, kDriverB = 16, kDriverC = 17, kDoors = 22, kBrute = 23, kWarp = 24
};
constexpr int32_t kCarRider = 0x1000000;
constexpr EventStageType kTypes[] = {
    {kZombie, kTextureBank, kZombieShapesEntry, -1, 0, 0, 0, -1, 0},
    {kLyncher, kTextureBank, kZombieShapesEntry, -1, 0, 0, 0, -1, 0},
    {kStepper, kTextureBank, kZombieShapesEntry, 13, 206, 17, 18, -1, 0},
    {kDriverA, kTextureBank, kZombieShapesEntry, -1, 0, 0, 0, -1, 0},
    {kDriverB, kTextureBank, kZombieShapesEntry, -1, 0, 0, 0, -1, 0},
    {kDriverC, kTextureBank, kZombieShapesEntry, -1, 0, 0, 0, -1, 0},
    {kDoors, 231, 42, -1, 0, 0, 0, -1, 0},
    {kBrute, 232, 22, -1, 0, 0, 0, -1, 0},
    {kWarp, 233, 21, 24, 233, 17, 18, -1, 0},
};

struct SceneScript {
    EventStageWave waves[2];
    EventStageLight light;
    bool fork;
};

// Dusk on the road: a low orange sun under a violet sky; the bridge's wind off the river cooler.
constexpr EventStageLight kDusk = {{0.5f, 0.46f, 0.56f}, {1.0f, 0.72f, 0.5f}, {0.5f, -0.6f, -0.6f}, {0.24f, 0.2f, 0.3f}, 90, 330};
constexpr EventStageLight kRiver = {{0.48f, 0.5f, 0.6f}, {0.9f, 0.75f, 0.65f}, {-0.4f, -0.7f, -0.5f}, {0.22f, 0.22f, 0.32f}, 80, 300};
constexpr EventStageLight kQuarry = {{0.55f, 0.5f, 0.52f}, {1.0f, 0.7f, 0.45f}, {0.3f, -0.8f, -0.4f}, {0.28f, 0.2f, 0.26f}, 80, 300};

const SceneScript kScripts[kBossRow] = {
    // The forecourt: the attendants and drivers of the stranded cars, one out of the shop.
    {{{1, 4,
       {{0, kZombie, ZN00A_WAIT, 0},
        {1, kLyncher, ZXALL_WAIT, 40},
        {0, kDriverA, ZN11A_WAIT, 90},
        {1, kZombie, ZN00A_WAIT, 140}}},
      {2, 4,
       {{2, kDoors, ZT04A_WAIT, 0},
        {3, kDriverB, ZN11A_WAIT, 40},
        {3, kLyncher, ZXALL_WAIT, 100},
        {2, kZombie, ZN00A_WAIT, 150}}}},
     kDusk, false},
    // The road: side steppers out of the verges, one that climbs onto the players' car.
    {{{1, 4,
       {{0, kStepper, ZN09A_WAIT, 0},
        {1, kStepper, ZN09A_WAIT, 40},
        {0, kDriverA, ZN11A_WAIT, 90},
        {1, kZombie, ZN00A_WAIT, 140}}},
      {2, 4,
       {{3, kStepper, ZN09A_WAIT, 0, kCarRider},
        {2, kDriverC, ZN11A_WAIT, 40},
        {2, kStepper, ZN09A_WAIT, 100},
        {3, kLyncher, ZXALL_WAIT, 150}}}},
     kDusk, false},
    // The motel: out of the rooms, the brute from behind the cars, one warping in.
    {{{1, 4,
       {{0, kBrute, ZT05A_WAIT, 0},
        {1, kZombie, ZN00A_WAIT, 40},
        {1, kDriverB, ZN11A_WAIT, 90},
        {0, kLyncher, ZXALL_WAIT, 140}}},
      {2, 4,
       {{3, kWarp, ZT06A_WAIT, 0},
        {2, kStepper, ZN09A_WAIT, 40},
        {2, kDriverC, ZN11A_WAIT, 100},
        {3, kDriverA, ZN11A_WAIT, 150}}}},
     kDusk, true},
    // The truck depot: the drivers between the trailers, the big ones out of the bays.
    {{{1, 4,
       {{0, kDriverA, ZN11A_WAIT, 0},
        {1, kDriverB, ZN11A_WAIT, 40},
        {0, kDriverC, ZN11A_WAIT, 90},
        {1, kZombie, ZN00A_WAIT, 140}}},
      {2, 4,
       {{2, kDoors, ZT04A_WAIT, 0},
        {3, kBrute, ZT05A_WAIT, 50},
        {3, kStepper, ZN09A_WAIT, 110},
        {2, kLyncher, ZXALL_WAIT, 160}}}},
     kDusk, false},
    // The bridge: along the railings, the big ones from the far end.
    {{{1, 4,
       {{0, kZombie, ZN00A_WAIT, 0},
        {1, kLyncher, ZXALL_WAIT, 40},
        {0, kStepper, ZN09A_WAIT, 90},
        {1, kDriverB, ZN11A_WAIT, 140}}},
      {2, 4,
       {{2, kWarp, ZT06A_WAIT, 0},
        {3, kDoors, ZT04A_WAIT, 50},
        {3, kDriverC, ZN11A_WAIT, 110},
        {2, kDriverA, ZN11A_WAIT, 160}}}},
     kRiver, false},
    // The quarry road: from behind the rocks, the warp and the brute last.
    {{{1, 4,
       {{0, kLyncher, ZXALL_WAIT, 0},
        {1, kZombie, ZN00A_WAIT, 40},
        {0, kStepper, ZN09A_WAIT, 90},
        {1, kDriverC, ZN11A_WAIT, 140}}},
      {2, 4,
       {{2, kWarp, ZT06A_WAIT, 0},
        {3, kBrute, ZT05A_WAIT, 50},
        {3, kDriverB, ZN11A_WAIT, 110},
        {2, kDriverA, ZN11A_WAIT, 160}}}},
     kQuarry, false},
};

constexpr St02Next kNext[kBossRow] = {{1, -1}, {2, -1}, {3, 4}, {5, -1}, {5, -1}, {kBossRow, -1}};

// The players' car by the road, its front away from the camera where it stops for the second
// wave (a car rider boards it from there).
void Car(EventScriptBuilder* b) {
    auto f = [](float v) { return EventFloatWord(v); };
    constexpr int32_t kPlaced = 12;
    const int32_t one = f(1.0f);
    b->Op(EVENT_ARTICLECREATE, {kSt05CarId, kSt05CarCode, kPlaced, 0, f(kCarAt.x), f(kCarAt.y), f(kCarAt.z), 0,
                                f(kCarHeading), 0, one, one, one, kSt05CarBank, 0});
}

// The car stays on the road: the motel's scene takes it away before it fades in.
void NoCar(EventScriptBuilder* b) { b->Op(EVENT_ARTICLEDESTROY, {kSt05CarId}); }

void (*SetUpOf(int row))(EventScriptBuilder*) {
    return row == kCarRow ? Car : row == kCarRow + 1 ? NoCar : nullptr;
}

}  // namespace

St02Next EventSt05Next(int row) { return row >= 0 && row < kBossRow ? kNext[row] : St02Next{-1, -1}; }

void EventScriptSt05(int row, std::vector<int32_t>* words, int32_t (*index)[2]) {
    if (row < 0 || row >= kBossRow) return;
    const SceneScript& script = kScripts[row];
    const int world = kScene[row].world;
    if (world < 0) return;
    const bool toBoss = kNext[row].kept == kBossRow;
    EventStageScene s = {kStage, row, &kScene[row], {script.waves[0], script.waves[1]}, script.light, script.fork,
                         SceneBank(row), WorldObject(world), CollisionEntry(world), CameraEntry(row), kTypes,
                         int(sizeof kTypes / sizeof kTypes[0]), row == 0 ? kSt05Music : -1, kSt05CueDoor, kSt05CueOther,
                         kNext[row].kept, kNext[row].other, !toBoss, true, SetUpOf(row)};
    EventStageWriteScene(s, words, index);
}
