// The fourth stage's five scripts read as data: every record well formed, each walked scene's
// world and camera taken from its own bank, every type's bank, hit shapes and effect set set up
// before it comes, and the route: from the lane through the farmyard or the churchyard to the
// forest track and on to the boss's clearing, every row reached, the stage's nine types all met
// on the way that keeps to the farmyard.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "game/director/evt_script.h"
#include "game/director/evt_script_boss.h"
#include "game/director/evt_script_st04.h"
#include "game/director/stage04_layout.h"
#include "game/director/stage_banks.h"
#include "tests/game/director/evt_rows_check.h"

namespace {

constexpr int kGroup = 3;

TEST(EventSt04, EveryRecordOfTheFiveScriptsIsWellFormedAndInRange) {
    const char* names[kSt04Scenes];
    for (int row = 0; row < kSt04Scenes; ++row) names[row] = st04::kScene[row].name;
    EvExpectWellFormedRows(kGroup, kSt04Scenes, names);
}

bool Listed(int bank) {
    const GAMESTAGEBANKLIST& list = GameStageBankTable[kGroup];
    for (int i = 0; i < list.count; ++i)
        if (list.list[i].bank == bank) return true;
    return false;
}

// Each scene lays its own bank's world and camera; every type it brings out has its bank loaded
// (the stage's, or one the scene loads first), its hit shapes and, where it has one, its effect
// set before the first of it comes; two waves of four.
TEST(EventSt04, EachSceneLaysItsWorldAndSetsUpItsEnemiesBeforeTheyCome) {
    const std::map<int, int> sets = {{11, 11}};
    // The drivers' motions are the first driver's bank, which the stage's list does not hold.
    const std::map<int, int> banks = {{10, 203}, {11, 204}, {12, 205}, {16, 208}, {17, 208},
                                      {18, 188}, {20, 229}, {22, 231}, {28, 225}};
    std::set<int> worldBanks;
    for (int row = 0; row < st04::kBossRow; ++row) {
        SCOPED_TRACE(st04::kScene[row].name);
        const int bank = st04::SceneBank(row);
        EXPECT_TRUE(Listed(bank));
        EXPECT_TRUE(worldBanks.insert(bank).second) << "a world of its own";
        std::set<int> shaped, effects, loaded;
        bool model = false, collision = false, camera = false;
        int zakos = 0;
        for (const EvRecord& c : EvRecords(kGroup, row)) {
            const int32_t* p = c.p;
            if (c.op == EVENT_LOADBANK) loaded.insert(p[0]);
            if (c.op == EVENT_BGMODELADD) model = p[0] == bank && p[1] == st04::WorldObject();
            if (c.op == EVENT_CREATEBGCOLLISION) collision = p[0] == bank && p[1] == st04::CollisionEntry();
            if (c.op == EVENT_CAMMOTION) camera = p[0] == bank && p[1] == st04::CameraEntry();
            if (c.op == EVENT_SETENEMYCOLLISION) {
                EXPECT_TRUE(Listed(p[0]) || loaded.count(p[0])) << "bank " << p[0];
                shaped.insert(p[2]);
            }
            if (c.op == EVENT_SETENEMYULFREXIA) effects.insert(p[0]);
            if (c.op == EVENT_ARTICLECREATE) {
                EXPECT_TRUE(Listed(p[13]) || loaded.count(p[13])) << "the article's bank " << p[13];
            }
            if (c.op != EVENT_ZAKOCREATE) continue;
            ++zakos;
            const int type = p[2];
            EXPECT_TRUE(shaped.count(type)) << "type " << type << " has no hit shapes yet";
            ASSERT_TRUE(banks.count(type)) << "type " << type << " is not the stage's";
            EXPECT_TRUE(Listed(banks.at(type)) || loaded.count(banks.at(type))) << "type " << type << "'s bank";
            const auto set = sets.find(type);
            if (set != sets.end()) {
                EXPECT_TRUE(effects.count(set->second)) << "type " << type << " has no effect set yet";
            }
        }
        EXPECT_TRUE(model && collision && camera);
        EXPECT_EQ(zakos, 8) << "two waves of four";
    }
}

TEST(EventSt04, EveryWayFromTheLaneReachesTheBossAndTheKeptWayMeetsEveryType) {
    std::set<int> reached;
    const int finished = EvWalkWays(kGroup, st04::kBossRow, EventSt04Next, &reached);
    EXPECT_EQ(reached.size(), size_t(kSt04Scenes));
    EXPECT_EQ(finished, 2) << "one fork, either way";
    std::vector<int> kept = {0};
    while (kept.back() != st04::kBossRow && kept.size() < 8) kept.push_back(EventSt04Next(kept.back()).kept);
    EXPECT_EQ(kept, (std::vector<int>{0, 1, 3, 4}));
    std::set<int> types;
    for (int row : kept)
        for (const EvRecord& c : EvRecords(kGroup, row))
            if (c.op == EVENT_ZAKOCREATE) types.insert(c.p[2]);
    EXPECT_EQ(types, (std::set<int>{10, 11, 12, 16, 17, 18, 20, 22, 28}));
    // The boss's row is the boss's own scene: it makes type 36.
    bool boss = false;
    for (const EvRecord& c : EvRecords(kGroup, st04::kBossRow)) boss = boss || (c.op == EVENT_BOSSCREATE && c.p[1] == kSt04BossType);
    EXPECT_TRUE(boss);
}

}  // namespace
