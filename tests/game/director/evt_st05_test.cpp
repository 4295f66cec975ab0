// The fifth stage's seven scripts read as data: every record well formed, each walked scene's
// world and camera taken from its own bank, every type's hit shapes and effect set set up before
// it comes, the players' car standing in the road's scene before its car rider comes, and the
// route: from the petrol station by the road and the motel through the depot or the bridge to
// the quarry road and on to the boss's hilltop, every row reached, the stage's nine types all
// met on the way that keeps to the depot.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "game/director/evt_script.h"
#include "game/director/evt_script_boss.h"
#include "game/director/evt_script_st05.h"
#include "game/director/stage05_layout.h"
#include "game/director/stage_banks.h"
#include "tests/game/director/evt_rows_check.h"

namespace {

constexpr int kGroup = 4;
constexpr int32_t kCarRider = 0x1000000;

TEST(EventSt05, EveryRecordOfTheSevenScriptsIsWellFormedAndInRange) {
    const char* names[kSt05Scenes];
    for (int row = 0; row < kSt05Scenes; ++row) names[row] = st05::kScene[row].name;
    EvExpectWellFormedRows(kGroup, kSt05Scenes, names);
}

bool Listed(int bank) {
    const GAMESTAGEBANKLIST& list = GameStageBankTable[kGroup];
    for (int i = 0; i < list.count; ++i)
        if (list.list[i].bank == bank) return true;
    return false;
}

// Each scene lays its own world and camera from the stage's banks (an article's bank the stage's
// or one the scene loads first, as the branch container's); every type it brings out
// has its hit shapes and, where it has one, its effect set before the first of it comes; two
// waves of four. Only the road's scene stands the players' car up, before any enemy, and only
// there a side stepper comes as a car rider.
TEST(EventSt05, EachSceneLaysItsWorldAndSetsUpItsEnemiesBeforeTheyCome) {
    const std::map<int, int> sets = {{13, 13}, {24, 24}};
    const std::set<int> stageTypes = {1, 12, 13, 15, 16, 17, 22, 23, 24};
    std::set<std::pair<int, int>> worlds;
    for (int row = 0; row < st05::kBossRow; ++row) {
        SCOPED_TRACE(st05::kScene[row].name);
        const int bank = st05::SceneBank(row), world = st05::kScene[row].world;
        EXPECT_TRUE(Listed(bank));
        EXPECT_TRUE(worlds.insert({bank, st05::WorldObject(world)}).second) << "a world of its own";
        std::set<int> shaped, effects, loaded;
        bool model = false, collision = false, camera = false, car = false;
        int zakos = 0, riders = 0;
        for (const EvRecord& c : EvRecords(kGroup, row)) {
            const int32_t* p = c.p;
            if (c.op == EVENT_LOADBANK) loaded.insert(p[0]);
            if (c.op == EVENT_BGMODELADD) model = p[0] == bank && p[1] == st05::WorldObject(world);
            if (c.op == EVENT_CREATEBGCOLLISION) collision = p[0] == bank && p[1] == st05::CollisionEntry(world);
            if (c.op == EVENT_CAMMOTION) camera = p[0] == bank && p[1] == st05::CameraEntry(row);
            if (c.op == EVENT_SETENEMYCOLLISION) {
                EXPECT_TRUE(Listed(p[0])) << "bank " << p[0];
                shaped.insert(p[2]);
            }
            if (c.op == EVENT_SETENEMYULFREXIA) effects.insert(p[0]);
            if (c.op == EVENT_ARTICLECREATE) {
                EXPECT_TRUE(Listed(p[13]) || loaded.count(p[13])) << "the article's bank " << p[13];
                if (p[0] == kSt05CarId) {
                    EXPECT_EQ(p[1], kSt05CarCode);
                    EXPECT_EQ(zakos, 0) << "the car stands before the enemies come";
                    car = true;
                }
            }
            if (c.op != EVENT_ZAKOCREATE) continue;
            ++zakos;
            const int type = p[2];
            EXPECT_TRUE(shaped.count(type)) << "type " << type << " has no hit shapes yet";
            EXPECT_TRUE(stageTypes.count(type)) << "type " << type << " is not the stage's";
            const auto set = sets.find(type);
            if (set != sets.end()) {
                EXPECT_TRUE(effects.count(set->second)) << "type " << type << " has no effect set yet";
            }
            if (p[3] & kCarRider) {
                EXPECT_EQ(type, 13) << "only a side stepper boards the car";
                ++riders;
            }
        }
        EXPECT_TRUE(model && collision && camera);
        EXPECT_EQ(zakos, 8) << "two waves of four";
        EXPECT_EQ(car, row == st05::kCarRow);
        EXPECT_EQ(riders, row == st05::kCarRow ? 1 : 0);
    }
}

TEST(EventSt05, EveryWayFromThePetrolStationReachesTheBossAndTheKeptWayMeetsEveryType) {
    std::set<int> reached;
    const int finished = EvWalkWays(kGroup, st05::kBossRow, EventSt05Next, &reached);
    EXPECT_EQ(reached.size(), size_t(kSt05Scenes));
    EXPECT_EQ(finished, 2) << "one fork, either way";
    std::vector<int> kept = {0};
    while (kept.back() != st05::kBossRow && kept.size() < 8) kept.push_back(EventSt05Next(kept.back()).kept);
    EXPECT_EQ(kept, (std::vector<int>{0, 1, 2, 3, 5, 6}));
    std::set<int> types;
    for (int row : kept)
        for (const EvRecord& c : EvRecords(kGroup, row))
            if (c.op == EVENT_ZAKOCREATE) types.insert(c.p[2]);
    EXPECT_EQ(types, (std::set<int>{1, 12, 13, 15, 16, 17, 22, 23, 24}));
    bool boss = false;
    for (const EvRecord& c : EvRecords(kGroup, st05::kBossRow)) boss = boss || (c.op == EVENT_BOSSCREATE && c.p[1] == kSt05BossType);
    EXPECT_TRUE(boss);
}

}  // namespace
