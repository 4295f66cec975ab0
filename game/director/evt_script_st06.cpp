// The last stage's scenes, walked as the second stage's on a winter night: up the mountain
// road, through the keep's gatehouse, across the courtyard (or, the branch container opened,
// through the armoury), through the great hall (or, opened again, the chapel off it), and on to
// the last boss, whose scene starts from a clean stage: the way's zombies, its collision and its
// fog gone, and the last-boss flag raised.
#include "game/director/evt_script_st06.h"

#include <cstddef>

#include "game/director/evt_script_boss.h"
#include "game/director/evt_stage_kit.h"
#include "game/director/stage06_layout.h"
#include "game/enemy/enemy_def.h"

namespace {

using namespace st06;

constexpr int kStage = 5;

// The stage's enemy types: the hulking zombie (its effect set from its own bank), the big
// zombies of doors and of the warp (its warp's effect set) and the laser creature.
enum : int { kHulk = 14, kDoors = 22, kWarp = 24, kLaser = 29 };
constexpr EventStageType kTypes[] = {
    {kHulk, kTextureBank, kZombieShapesEntry, 14, 207, 11, 12, -1, 0},
    {kDoors, 231, 42, -1, 0, 0, 0, -1, 0},
    {kWarp, 233, 21, 24, 233, 17, 18, -1, 0},
    {kLaser, 226, 15, -1, 0, 0, 0, -1, 0},
};

struct SceneScript {
    EventStageWave waves[2];
    EventStageLight light;
    bool fork;
};

// Moonlight on snow, blue and cold; the keep's torches; the chapel's candles.
constexpr EventStageLight kSnow = {{0.5f, 0.54f, 0.64f}, {0.8f, 0.88f, 1.0f}, {0.3f, -1.0f, -0.4f}, {0.12f, 0.14f, 0.2f}, 90, 320};
constexpr EventStageLight kTorches = {{0.46f, 0.42f, 0.44f}, {1.0f, 0.72f, 0.45f}, {-0.3f, -1.0f, -0.3f}, {0.08f, 0.07f, 0.09f}, 70, 280};
constexpr EventStageLight kCandles = {{0.44f, 0.4f, 0.38f}, {1.0f, 0.8f, 0.55f}, {0.2f, -1.0f, -0.5f}, {0.07f, 0.06f, 0.06f}, 60, 260};

const SceneScript kScripts[kBossRow] = {
    // The road: hulks waiting behind the drifts, laser creatures springing off the rocks.
    {{{1, 4,
       {{0, kHulk, ZN10A_MACHIBUSE, 0},
        {1, kLaser, ZS05A_APPEAR_JUMP, 40},
        {2, kHulk, ZN10A_WAIT, 100},
        {3, kLaser, ZS05A_WARP, 150}}},
      {2, 4,
       {{4, kWarp, ZT06A_WARP, 0},
        {5, kHulk, ZN10A_MACHIBUSE, 40},
        {6, kLaser, ZS05A_APPEAR_JUMP, 100},
        {7, kHulk, ZN10A_WAIT, 150}}}},
     kSnow, false},
    // The gatehouse: the big zombie of doors out of a guard room, the branch container by the way.
    {{{1, 4,
       {{0, kDoors, ZT04A_WAIT, 0},
        {1, kHulk, ZN10A_MACHIBUSE, 40},
        {2, kLaser, ZS05A_WARP, 100},
        {3, kHulk, ZN10A_WAIT, 150}}},
      {2, 4,
       {{7, kDoors, ZT04A_WAIT, 0},
        {5, kLaser, ZS05A_APPEAR_JUMP, 40},
        {6, kHulk, ZN10A_MACHIBUSE, 100},
        {4, kWarp, ZT06A_WARP, 150}}}},
     kTorches, true},
    // The courtyard: warping in round the well, laser creatures off the walls.
    {{{1, 4,
       {{0, kWarp, ZT06A_WARP, 0},
        {1, kLaser, ZS05A_APPEAR_JUMP, 40},
        {2, kHulk, ZN10A_MACHIBUSE, 100},
        {3, kHulk, ZN10A_WAIT, 150}}},
      {2, 4,
       {{4, kLaser, ZS05A_WARP, 0},
        {5, kWarp, ZT06A_WARP, 40},
        {6, kHulk, ZN10A_MACHIBUSE, 100},
        {7, kLaser, ZS05A_APPEAR_JUMP, 150}}}},
     kSnow, false},
    // The great hall: between the pillars, then out of the side doors; a second container.
    {{{1, 4,
       {{0, kHulk, ZN10A_MACHIBUSE, 0},
        {1, kLaser, ZS05A_APPEAR_JUMP, 40},
        {2, kWarp, ZT06A_WARP, 100},
        {3, kLaser, ZS05A_WARP, 150}}},
      {2, 4,
       {{4, kDoors, ZT04A_WAIT, 0},
        {7, kDoors, ZT04A_WAIT, 40},
        {5, kHulk, ZN10A_WAIT, 100},
        {6, kHulk, ZN10A_MACHIBUSE, 150}}}},
     kTorches, true},
    // The armoury: out of its doors and from behind the racks.
    {{{1, 4,
       {{0, kDoors, ZT04A_WAIT, 0},
        {1, kHulk, ZN10A_MACHIBUSE, 40},
        {2, kLaser, ZS05A_APPEAR_JUMP, 100},
        {3, kHulk, ZN10A_WAIT, 150}}},
      {2, 4,
       {{7, kDoors, ZT04A_WAIT, 0},
        {5, kWarp, ZT06A_WARP, 40},
        {6, kLaser, ZS05A_WARP, 100},
        {4, kHulk, ZN10A_MACHIBUSE, 150}}}},
     kTorches, false},
    // The chapel: between the pews, warping in before the altar.
    {{{1, 4,
       {{0, kLaser, ZS05A_APPEAR_JUMP, 0},
        {1, kHulk, ZN10A_MACHIBUSE, 40},
        {2, kHulk, ZN10A_WAIT, 100},
        {3, kLaser, ZS05A_WARP, 150}}},
      {2, 4,
       {{4, kWarp, ZT06A_WARP, 0},
        {5, kWarp, ZT06A_WARP, 40},
        {6, kHulk, ZN10A_MACHIBUSE, 100},
        {7, kLaser, ZS05A_APPEAR_JUMP, 150}}}},
     kCandles, false},
};

static_assert(kBossRow == kSt06BossScene, "the boss keeps its row");
constexpr St02Next kNext[kBossRow] = {{1, -1}, {2, kItemRow}, {3, -1}, {kBossRow, kItem2Row}, {3, -1}, {kBossRow, -1}};

// Before the scene's change to the boss (its last record, after the change a container leads
// to): the way's zombies, collision and fog go (the boss's scene lays only its own floor) and
// the last boss is announced.
void LeadToTheBoss(std::vector<int32_t>* words) {
    size_t last = 0;
    for (size_t w = 0; w + 1 < words->size(); w += 2 + size_t((*words)[w + 1])) last = w;
    EventScriptBuilder b;
    b.Op(EVENT_ZAKOKILL, {-1}).Op(EVENT_DESTROYBGCOLLISIONALL).Op(EVENT_FOGOFF).Op(EVENT_LASTBOSS);
    words->insert(words->begin() + std::ptrdiff_t(last), b.words.begin(), b.words.end());
}

}  // namespace

St02Next EventSt06Next(int row) { return row >= 0 && row < kBossRow ? kNext[row] : St02Next{-1, -1}; }

// The branch container's bank is the second stage's, which the writer loads at a fork; every
// scene fades out, the boss's fades in by itself; the container goes as its scene ends.
void EventScriptSt06(int row, std::vector<int32_t>* words, int32_t (*index)[2]) {
    const SceneScript& script = kScripts[row];
    const int world = kScene[row].world;
    EventStageScene s = {kStage, row, &kScene[row], {script.waves[0], script.waves[1]}, script.light, script.fork,
                         kWorld[world].bank, WorldObject(world), CollisionEntry(world), CameraEntry(row), kTypes,
                         int(sizeof kTypes / sizeof kTypes[0]), row == 0 ? kSt06Music : -1, kSt06CueDoor, kSt06CueIce,
                         kNext[row].kept, kNext[row].other, true, true};
    EventStageWriteScene(s, words, index);
    if (kNext[row].kept == kBossRow) LeadToTheBoss(words);
}
