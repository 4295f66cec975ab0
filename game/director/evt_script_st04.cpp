// The fourth stage's scenes, walked as the second stage's at dusk in the country: the village
// lane, then the farmyard before its barn or (the branch container opened) the churchyard, the
// forest track, and the boss's clearing, which the track cuts to (the boss's scene lights its
// own evening).
#include "game/director/evt_script_st04.h"

#include "game/director/evt_stage_kit.h"
#include "game/director/stage04_layout.h"
#include "game/enemy/enemy_def.h"

namespace {

using namespace st04;

constexpr int kStage = 3;

// The stage's enemy types: the poster tearer, the axe thrower, the lyncher, the two car-less
// drivers (their motions are the first driver's bank), the leaping zombie, the drum carrier, the
// big zombie of doors and the hovering creature.
enum : int {
    kPoster = 10, kAxe = 11, kLyncher = 12, kDriverB = 16, kDriverC = 17, kLeaper = 18, kDrum = 20, kDoors = 22, kFlyer = 28
};
constexpr int kDriverMotionBank = 208;
constexpr EventStageType kTypes[] = {
    {kPoster, kCommonBank, kZombieShapesEntry, -1, 0, 0, 0, -1, 0},
    {kAxe, kCommonBank, kZombieShapesEntry, 11, 204, 26, 27, -1, 0},
    {kLyncher, kCommonBank, kZombieShapesEntry, -1, 0, 0, 0, -1, 0},
    {kDriverB, kCommonBank, kZombieShapesEntry, -1, 0, 0, 0, kDriverMotionBank, 0},
    {kDriverC, kCommonBank, kZombieShapesEntry, -1, 0, 0, 0, kDriverMotionBank, 0},
    {kLeaper, 188, 40, -1, 0, 0, 0, -1, 0},
    {kDrum, 229, 42, -1, 0, 0, 0, -1, 0},
    {kDoors, 231, 42, -1, 0, 0, 0, -1, 0},
    {kFlyer, 225, 31, -1, 0, 0, 0, -1, 0},
};

struct SceneScript {
    EventStageWave waves[2];
    EventStageLight light;
    bool fork;
};

// Dusk: a low warm sun under a grey-violet sky, the fog closing in as the stage goes on.
constexpr EventStageLight kDusk = {{0.55f, 0.5f, 0.52f}, {1.0f, 0.78f, 0.55f}, {0.6f, -0.6f, -0.5f}, {0.2f, 0.17f, 0.2f}, 90, 320};
constexpr EventStageLight kChurchDusk = {{0.5f, 0.5f, 0.56f}, {0.85f, 0.8f, 0.9f}, {-0.4f, -0.8f, -0.4f}, {0.17f, 0.17f, 0.21f}, 70, 280};
constexpr EventStageLight kWoods = {{0.6f, 0.62f, 0.56f}, {0.95f, 0.88f, 0.7f}, {0.3f, -1.0f, -0.4f}, {0.16f, 0.18f, 0.15f}, 80, 300};

const SceneScript kScripts[kBossRow] = {
    // The lane: villagers out of their doors and from the fences, one tearing at a poster.
    {{{1, 4,
       {{0, kPoster, ZN05A_WAIT, 0},
        {1, kLyncher, ZXALL_WAIT, 40},
        {0, kAxe, ZN06A_WAIT, 90},
        {1, kPoster, ZN05A_WAIT, 140}}},
      {2, 4,
       {{3, kDoors, ZT04A_WAIT, 0},
        {2, kLyncher, ZXALL_WAIT, 40},
        {3, kAxe, ZN06A_WAIT, 100},
        {2, kPoster, ZN05A_WAIT, 150}}}},
     kDusk, true},
    // The farmyard: flyers out of the loft, the farmhands round the carts, a drum carrier.
    {{{1, 4,
       {{0, kFlyer, ZS04A_APPEAR_ST4_BS_04_00_L, 0},
        {1, kFlyer, ZS04A_APPEAR_ST4_BS_04_00_R, 30},
        {2, kDriverB, ZN11A_WAIT, 70},
        {3, kDriverC, ZN11A_WAIT, 120}}},
      {2, 4,
       {{2, kDrum, ZT02A_WAIT, 0},
        {3, kDriverB, ZN11A_WAIT, 40},
        {0, kFlyer, ZS04A_APPEAR_ST4_BS_04_00_L, 90},
        {3, kDriverC, ZN11A_WAIT, 140}}}},
     kDusk, false},
    // The churchyard: between the graves, flyers rushing off the church roof.
    {{{1, 4,
       {{0, kLyncher, ZXALL_WAIT, 0},
        {1, kPoster, ZN05A_WAIT, 40},
        {0, kDriverC, ZN11A_WAIT, 90},
        {1, kAxe, ZN06A_WAIT, 140}}},
      {2, 4,
       {{2, kFlyer, ZS04A_APPEAR_ST4_SC02_00, 0},
        {3, kFlyer, ZS04A_APPEAR_ST4_BS_04_00_R, 40},
        {0, kDoors, ZT04A_WAIT, 90},
        {1, kDriverB, ZN11A_WAIT, 140}}}},
     kChurchDusk, false},
    // The forest track: out of the trees, the leaping zombie dragging itself up the track.
    {{{1, 4,
       {{0, kLyncher, ZXALL_WAIT, 0},
        {1, kAxe, ZN06A_WAIT, 40},
        {0, kPoster, ZN05A_WAIT, 90},
        {1, kDriverB, ZN11A_WAIT, 140}}},
      {2, 4,
       {{2, kLeaper, ZH05A_WAIT, 0},
        {3, kDoors, ZT04A_WAIT, 60},
        {3, kDrum, ZT02A_WAIT, 120},
        {2, kDriverC, ZN11A_WAIT, 170}}}},
     kWoods, false},
};

constexpr St02Next kNext[kBossRow] = {{1, 2}, {3, -1}, {3, -1}, {kBossRow, -1}};

}  // namespace

St02Next EventSt04Next(int row) { return row >= 0 && row < kBossRow ? kNext[row] : St02Next{-1, -1}; }

void EventScriptSt04(int row, std::vector<int32_t>* words, int32_t (*index)[2]) {
    const SceneScript& script = kScripts[row];
    const int bank = SceneBank(row);
    const bool toBoss = kNext[row].kept == kBossRow;
    EventStageScene s = {kStage, row, &kScene[row], {script.waves[0], script.waves[1]}, script.light, script.fork,
                         bank, WorldObject(), CollisionEntry(), CameraEntry(), kTypes, int(sizeof kTypes / sizeof kTypes[0]),
                         row == 0 ? kSt04Music : -1, kSt04CueGate, kSt04CueBranches, kNext[row].kept, kNext[row].other,
                         !toBoss, true};
    EventStageWriteScene(s, words, index);
}
