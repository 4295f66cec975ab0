// The third stage's ten scripts read as data: every record well formed and in range, every
// enemy's hit shapes (and its effect set, where it has one) set up before it comes, the worlds
// and camera motions taken from the layout's banks, the branch container's bank loaded before it
// stands at a fork, the types' own spawn flags, and the route: from the ticket hall through
// either scene of each pair to the siding and the train boss, every row reached, none twice on a
// way, and every enemy type of the stage's banks met on the route that keeps to the first scene
// of each pair.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "game/director/evt_script.h"
#include "game/director/evt_script_st03.h"
#include "game/director/stage03_layout.h"
#include "game/director/stage_banks.h"
#include "tests/game/director/evt_rows_check.h"

namespace {

constexpr int kGroup = 2;

TEST(EventSt03, EveryRecordOfTheTenScriptsIsWellFormedAndInRange) {
    ASSERT_EQ(g_EventDataRows[kGroup], kSt03Scenes);
    const char* names[kSt03Scenes];
    for (int row = 0; row < kSt03Scenes; ++row) names[row] = st03::kScene[row].name;
    EvExpectWellFormedRows(kGroup, kSt03Scenes, names);
}

bool Listed(int bank) {
    const GAMESTAGEBANKLIST& list = GameStageBankTable[kGroup];
    for (int i = 0; i < list.count; ++i)
        if (list.list[i].bank == bank) return true;
    return false;
}

TEST(EventSt03, EachSceneLaysItsWorldAndSetsUpItsEnemiesBeforeTheyCome) {
    const std::map<int, int> sets = {{5, 5}, {6, 5}, {7, 5}, {11, 11}, {27, 27}, {30, 30}};
    // The equipped zombie comes with its pipe, the side jumper free to jump aside; no other type
    // takes either bit.
    constexpr int32_t kOwnFlag = 0x1000000;
    const std::set<int> flagged = {21, 27};
    std::set<std::pair<int, int>> cameras;
    for (int row = 0; row < st03::kBossRow; ++row) {
        SCOPED_TRACE(st03::kScene[row].name);
        const int world = st03::kScene[row].world;
        const int bank = st03::kWorld[world].bank;
        EXPECT_TRUE(Listed(bank));
        std::set<int> shaped, effects, loaded;
        bool model = false, collision = false, camera = false, fork = false;
        int zakos = 0, setRecords = 0;
        for (const EvRecord& c : EvRecords(kGroup, row)) {
            const int32_t* p = c.p;
            if (c.op == EVENT_LOADBANK) loaded.insert(p[0]);
            if (c.op == EVENT_BGMODELADD) model = p[0] == bank && p[1] == st03::WorldObject(world);
            if (c.op == EVENT_CREATEBGCOLLISION) collision = p[0] == bank && p[1] == st03::CollisionEntry(world);
            if (c.op == EVENT_CAMMOTION) {
                camera = p[0] == bank && p[1] == st03::CameraEntry(row);
                EXPECT_TRUE(cameras.insert({p[0], p[1]}).second) << "a camera motion of its own";
            }
            if (c.op == EVENT_SETENEMYCOLLISION) shaped.insert(p[2]);
            if (c.op == EVENT_SETENEMYULFREXIA) {
                ++setRecords;
                effects.insert(p[0]);
            }
            // The container's bank is not the stage's: a fork loads it first.
            if (c.op == EVENT_ARTICLECREATE) {
                fork = true;
                EXPECT_EQ(p[13], st03::kBranchBank);
                EXPECT_FALSE(Listed(st03::kBranchBank));
                EXPECT_TRUE(loaded.count(st03::kBranchBank)) << "the container's bank comes first";
            }
            if (c.op != EVENT_ZAKOCREATE) continue;
            ++zakos;
            const int type = p[2];
            EXPECT_TRUE(shaped.count(type)) << "type " << type << " has no hit shapes yet";
            const auto set = sets.find(type);
            if (set != sets.end()) {
                EXPECT_TRUE(effects.count(set->second)) << "type " << type << " has no effect set yet";
            }
            EXPECT_EQ((p[3] & kOwnFlag) != 0, flagged.count(type) == 1) << "type " << type << "'s flags";
        }
        EXPECT_TRUE(model && collision && camera);
        EXPECT_EQ(zakos, 8) << "two waves of four";
        // Types sharing a set (the three water zombies) set it up once.
        EXPECT_EQ(setRecords, int(effects.size()));
        EXPECT_EQ(fork, row >= 1 && row <= 5) << "a container at the stairs, the platform, the passage, the tunnel and the gallery";
    }
    for (const st02::World& w : st03::kWorld) EXPECT_TRUE(Listed(w.bank)) << w.bank;
}

TEST(EventSt03, EveryWayFromTheTicketHallReachesTheBossAndTheKeptOneMeetsEveryType) {
    std::set<int> reached;
    EXPECT_EQ(EvWalkWays(kGroup, st03::kBossRow, EventSt03Next, &reached), 8) << "three forks, each either way";
    EXPECT_EQ(reached.size(), size_t(kSt03Scenes)) << "a row no way leads to";
    // The ticket hall, the stairs, the platform, the tunnel, the signal room, the siding, the boss.
    std::vector<int> kept = {0};
    while (kept.back() != st03::kBossRow && kept.size() < 20) kept.push_back(EventSt03Next(kept.back()).kept);
    EXPECT_EQ(kept, (std::vector<int>{0, 1, 2, 4, 6, 8, 9}));
    std::set<int> typesKept;
    for (int row : kept)
        for (const EvRecord& c : EvRecords(kGroup, row))
            if (c.op == EVENT_ZAKOCREATE) typesKept.insert(c.p[2]);
    EXPECT_EQ(typesKept, (std::set<int>{5, 6, 7, 10, 11, 18, 21, 27, 30, 32}));
}

}  // namespace
