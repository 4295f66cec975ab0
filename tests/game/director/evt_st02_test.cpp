// The second stage's seventeen scripts read as data: every record well formed (a defined
// opcode, the payload its command reads, keywords, banks, type ids and article codes in range),
// every enemy's hit shapes (and its effect set, where it has one) set up before it comes, the
// worlds and camera motions taken from the layout's banks, and the route: from the canal through
// either scene of each pair to the lift hall and the elevator boss, every row reached, none
// twice on a way, and the stage's enemy types all met on the route that keeps to the first
// scene of each pair; what the scenes show and say: the title over the canal, each call in its
// scene, the boss's warning with the lift halls' last wave and the clear in the boss's scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/director/evt_script.h"
#include "game/director/evt_script_st02.h"
#include "game/director/stage02_layout.h"
#include "game/director/stage_banks.h"
#include "tests/game/director/evt_rows_check.h"

namespace {

constexpr int kGroup = 1;

std::vector<EvRecord> Records(int row) { return EvRecords(kGroup, row); }

TEST(EventSt02, EveryRecordOfTheSeventeenScriptsIsWellFormedAndInRange) {
    const char* names[kSt02Scenes];
    for (int row = 0; row < kSt02Scenes; ++row) names[row] = st02::kScene[row].name;
    EvExpectWellFormedRows(kGroup, kSt02Scenes, names);
}

// Each scene's world is its layout's: the bank's model and collision entries, its own camera
// motion; the hit shapes of every type it brings out, and the effect sets of the ones that have
// them, come before the first of that type.
TEST(EventSt02, EachSceneLaysItsWorldAndSetsUpItsEnemiesBeforeTheyCome) {
    const std::map<int, int> sets = {{5, 5}, {8, 8}, {30, 30}};
    std::set<std::pair<int, int>> cameras;
    for (int row = 0; row < kSt02Scenes; ++row) {
        if (row == st02::kBossRow) continue;
        SCOPED_TRACE(st02::kScene[row].name);
        const int world = st02::kScene[row].world;
        const int bank = st02::kWorld[world].bank;
        std::set<int> shaped, effects;
        bool model = false, collision = false, camera = false;
        int zakos = 0;
        for (const EvRecord& c : Records(row)) {
            const int32_t* p = c.p;
            if (c.op == EVENT_BGMODELADD) model = p[0] == bank && p[1] == st02::WorldObject(world);
            if (c.op == EVENT_CREATEBGCOLLISION) collision = p[0] == bank && p[1] == st02::CollisionEntry(world);
            if (c.op == EVENT_CAMMOTION) {
                camera = p[0] == bank && p[1] == st02::CameraEntry(row);
                EXPECT_TRUE(cameras.insert({p[0], p[1]}).second) << "a camera motion of its own";
            }
            if (c.op == EVENT_SETENEMYCOLLISION) shaped.insert(p[2]);
            if (c.op == EVENT_SETENEMYULFREXIA) effects.insert(p[0]);
            if (c.op != EVENT_ZAKOCREATE) continue;
            ++zakos;
            EXPECT_TRUE(shaped.count(p[2])) << "type " << p[2] << " has no hit shapes yet";
            const auto set = sets.find(p[2]);
            if (set != sets.end()) {
                EXPECT_TRUE(effects.count(set->second)) << "type " << p[2] << " has no effect set yet";
            }
        }
        EXPECT_TRUE(model && collision && camera);
        EXPECT_GE(zakos, 8) << "two waves of four";
    }
    // Every world bank the stage shows is one the stage loads.
    const GAMESTAGEBANKLIST& list = GameStageBankTable[kGroup];
    for (const st02::World& w : st02::kWorld) {
        bool listed = false;
        for (int i = 0; i < list.count; ++i) listed = listed || list.list[i].bank == w.bank;
        EXPECT_TRUE(listed) << w.bank;
    }
}

// The telops a row creates and the lines it says, in order; where the warning comes: the
// number of enemies sent before the boss's music is asked for (-1: never).
struct Shown {
    std::vector<int> telops, lines;
    int warnedAfter = -1;
};

Shown ShownIn(int row) {
    Shown s;
    int zakos = 0;
    bool font = false;
    for (const EvRecord& c : Records(row)) {
        if (c.op == EVENT_SUBTITLESETUP) font = c.p[0] == st02::kCommonBank;
        if (c.op == EVENT_ZAKOCREATE) ++zakos;
        if (c.op == EVENT_TELOPCREATE) {
            EXPECT_EQ(c.p[1], st02::kTelopBank) << "the stage's own telops";
            s.telops.push_back(c.p[0]);
        }
        if (c.op == EVENT_SUBTITLE) {
            EXPECT_TRUE(font) << "a line before the stage font";
            s.lines.push_back(c.p[1]);
        }
        if (c.op == EVENT_BGMREQUEST && c.p[0] == kSt02BossMusic) s.warnedAfter = zakos;
    }
    return s;
}

TEST(EventSt02, TheTitleTheCallsAndTheBossWarningComeInTheirScenes) {
    constexpr int kTitle = 1, kWarning = 2, kReady = 1, kBranch = 67, kFlood = 68, kLift = 69, kClear = 3;
    const struct {
        int row;
        std::vector<int> telops, lines;
        int warnedAfter;
    } kCases[] = {
        {0, {kTitle}, {kReady}, -1},        // the canal, a fork besides
        {1, {}, {}, -1},                    // the sewer
        {3, {}, {kBranch}, -1},             // the pumping hall's fork
        {5, {}, {kFlood}, -1},              // the flooded store
        {12, {}, {kBranch}, -1},            // the other route's car park
        {10, {kWarning}, {kLift}, 4},       // the lift hall: the warning before its last wave
        {16, {kWarning}, {kLift}, 4},       // the other route's
        {st02::kBossRow, {}, {kClear}, -1}, // the boss's scene calls out the clear
    };
    for (const auto& k : kCases) {
        SCOPED_TRACE(st02::kScene[k.row].name);
        const Shown s = ShownIn(k.row);
        EXPECT_EQ(s.telops, k.telops);
        EXPECT_EQ(s.lines, k.lines);
        EXPECT_EQ(s.warnedAfter, k.warnedAfter);
    }
}

TEST(EventSt02, EveryWayFromTheCanalReachesTheBossAndEveryRowIsOnOne) {
    std::set<int> reached;
    std::set<int> typesKept;
    const int finished = EvWalkWays(kGroup, st02::kBossRow, EventSt02Next, &reached);
    EXPECT_EQ(reached.size(), size_t(kSt02Scenes)) << "a row no way leads to";
    EXPECT_EQ(finished, 8) << "three forks, each either way";
    // The way that keeps the route: the canal, the sewer, the pumping hall, the corridor, the car
    // park, the stair, the lobby, the lift hall, the boss.
    std::vector<int> kept = {0};
    while (kept.back() != st02::kBossRow && kept.size() < 20) kept.push_back(EventSt02Next(kept.back()).kept);
    EXPECT_EQ(kept, (std::vector<int>{0, 1, 3, 4, 6, 7, 9, 10, 11}));
    for (int row : kept)
        for (const EvRecord& c : Records(row))
            if (c.op == EVENT_ZAKOCREATE) typesKept.insert(c.p[2]);
    EXPECT_EQ(typesKept, (std::set<int>{5, 8, 9, 15, 16, 20, 26, 30, 31}));
}

}  // namespace
