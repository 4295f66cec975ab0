// The last stage's seven scripts read as data: every record well formed, each walked scene's
// world and camera taken from its own bank, every type's hit shapes and effect set set up before
// it comes, and the route: from the mountain road through the gatehouse, the courtyard or the
// armoury, the great hall, perhaps the chapel, to the last boss's scene, every row reached, the
// stage's four types met on the way that keeps to the first of each pair; whichever scene leads
// to the boss clears the way's zombies, collision and fog and raises the last-boss flag first.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "game/director/evt_script.h"
#include "game/director/evt_script_boss.h"
#include "game/director/evt_script_st06.h"
#include "game/director/stage06_layout.h"
#include "game/director/stage_banks.h"
#include "tests/game/director/evt_rows_check.h"

namespace {

constexpr int kGroup = 5;

TEST(EventSt06, EveryRecordOfTheSevenScriptsIsWellFormedAndInRange) {
    const char* names[kSt06Scenes];
    for (int row = 0; row < kSt06Scenes; ++row) names[row] = st06::kScene[row].name;
    EvExpectWellFormedRows(kGroup, kSt06Scenes, names);
}

bool Listed(int bank) {
    const GAMESTAGEBANKLIST& list = GameStageBankTable[kGroup];
    for (int i = 0; i < list.count; ++i)
        if (list.list[i].bank == bank) return true;
    return false;
}

TEST(EventSt06, EachSceneLaysItsWorldAndSetsUpItsEnemiesBeforeTheyCome) {
    const std::map<int, int> sets = {{14, 14}, {24, 24}};
    const std::map<int, int> banks = {{14, 207}, {22, 231}, {24, 233}, {29, 226}};
    std::set<std::pair<int, int>> worlds;
    for (int row = 0; row < st06::kBossRow; ++row) {
        SCOPED_TRACE(st06::kScene[row].name);
        const int world = st06::kScene[row].world;
        const int bank = st06::SceneBank(row);
        EXPECT_TRUE(Listed(bank));
        EXPECT_TRUE(worlds.insert({bank, st06::WorldObject(world)}).second) << "a world of its own";
        std::set<int> shaped, effects;
        bool model = false, collision = false, camera = false;
        int zakos = 0;
        for (const EvRecord& c : EvRecords(kGroup, row)) {
            const int32_t* p = c.p;
            if (c.op == EVENT_BGMODELADD) model = p[0] == bank && p[1] == st06::WorldObject(world);
            if (c.op == EVENT_CREATEBGCOLLISION) collision = p[0] == bank && p[1] == st06::CollisionEntry(world);
            if (c.op == EVENT_CAMMOTION) camera = p[0] == bank && p[1] == st06::CameraEntry(row);
            if (c.op == EVENT_SETENEMYCOLLISION) {
                EXPECT_TRUE(Listed(p[0])) << "bank " << p[0];
                shaped.insert(p[2]);
            }
            if (c.op == EVENT_SETENEMYULFREXIA) {
                EXPECT_TRUE(Listed(p[1])) << "bank " << p[1];
                effects.insert(p[0]);
            }
            if (c.op != EVENT_ZAKOCREATE) continue;
            ++zakos;
            const int type = p[2];
            EXPECT_TRUE(shaped.count(type)) << "type " << type << " has no hit shapes yet";
            ASSERT_TRUE(banks.count(type)) << "type " << type << " is not the stage's";
            EXPECT_TRUE(Listed(banks.at(type))) << "type " << type << "'s bank";
            const auto set = sets.find(type);
            if (set != sets.end()) {
                EXPECT_TRUE(effects.count(set->second)) << "type " << type << " has no effect set yet";
            }
        }
        EXPECT_TRUE(model && collision && camera);
        EXPECT_EQ(zakos, 8) << "two waves of four";
    }
}

// The records from the scene's last wave's end to its change to the boss.
std::vector<int32_t> LeadIn(int row) {
    std::vector<int32_t> ops;
    for (const EvRecord& c : EvRecords(kGroup, row)) {
        if (c.op == EVENT_PASSCHECKPOINT) ops.clear();
        ops.push_back(c.op);
    }
    return ops;
}

TEST(EventSt06, EveryWayReachesTheLastBossAndItsLeadInClearsTheWay) {
    std::set<int> reached;
    const int finished = EvWalkWays(kGroup, st06::kBossRow, EventSt06Next, &reached);
    EXPECT_EQ(reached.size(), size_t(kSt06Scenes));
    EXPECT_EQ(finished, 4) << "two forks, either way at each";
    std::vector<int> kept = {0};
    while (kept.back() != st06::kBossRow && kept.size() < 8) kept.push_back(EventSt06Next(kept.back()).kept);
    EXPECT_EQ(kept, (std::vector<int>{0, 1, 2, 3, 6}));
    std::set<int> types;
    for (int row : kept)
        for (const EvRecord& c : EvRecords(kGroup, row))
            if (c.op == EVENT_ZAKOCREATE) types.insert(c.p[2]);
    EXPECT_EQ(types, (std::set<int>{14, 22, 24, 29}));
    bool boss = false;
    for (const EvRecord& c : EvRecords(kGroup, st06::kBossRow)) boss = boss || (c.op == EVENT_BOSSCREATE && c.p[1] == kSt06BossType);
    EXPECT_TRUE(boss) << "the boss's own scene makes type 38";
    for (int row = 0; row < st06::kBossRow; ++row) {
        SCOPED_TRACE(st06::kScene[row].name);
        const std::vector<int32_t> ops = LeadIn(row);
        const bool toBoss = EventSt06Next(row).kept == st06::kBossRow;
        const std::vector<int32_t> clear = {EVENT_ZAKOKILL, EVENT_DESTROYBGCOLLISIONALL, EVENT_FOGOFF, EVENT_LASTBOSS,
                                            EVENT_CHANGESCENE};
        std::vector<int32_t> tail(ops.end() - std::min(ops.size(), clear.size()), ops.end());
        if (toBoss) {
            EXPECT_EQ(tail, clear) << "right before the change to the boss";
            // The change a container leads to (the side way) comes before it.
            if (EventSt06Next(row).other >= 0) {
                ASSERT_GE(ops.size(), clear.size() + 1);
                EXPECT_EQ(ops[ops.size() - clear.size() - 1], EVENT_CHANGESCENE);
            }
        } else {
            EXPECT_NE(tail, clear);
            for (int32_t op : ops) EXPECT_NE(op, EVENT_LASTBOSS);
        }
    }
}

}  // namespace
