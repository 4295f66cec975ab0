// The second stage's seventeen scripts read as data: every record well formed (a defined
// opcode, the payload its command reads, keywords, banks, type ids and article codes in range),
// every enemy's hit shapes (and its effect set, where it has one) set up before it comes, the
// worlds and camera motions taken from the layout's banks, and the route: from the canal through
// either scene of each pair to the lift hall and the elevator boss, every row reached, none
// twice on a way, and the stage's enemy types all met on the route that keeps to the first
// scene of each pair.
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
#include "game/stage/article_mgr.h"

namespace {

constexpr int kGroup = 1;
constexpr int kBanks = 265;

struct Record {
    int32_t op, n;
    const int32_t* p;
};

// The records of a row's script from its start to its end: the end of the event, or the
// unconditional scene change after any conditional ones.
std::vector<Record> Records(int row) {
    std::vector<Record> out;
    const int32_t* w = g_EventData[kGroup][row].script;
    for (int i = 0; i < 2000; ++i) {
        out.push_back({w[0], w[1], w + 2});
        if (w[0] == EVENT_ENDEVENT || (w[0] == EVENT_CHANGESCENE && w[2] == kEvRouteAny)) break;
        w += 2 + w[1];
    }
    return out;
}

bool Defined(int32_t op) {
    static const std::set<int32_t> kGaps = {9, 23, 44, 45, 101};
    return op >= 0 && op <= EVENT_OPCODE_LAST && !kGaps.count(op);
}

// The payload words a command reads (the ones the stage's scripts use); 0 where it reads none.
int Needs(int32_t op) {
    static const std::map<int32_t, int> kWords = {
        {EVENT_SELECTINIT, 1},      {EVENT_SCENEINIT, 1},        {EVENT_LOADSTAGEBANKS, 2},
        {EVENT_LOADBANK, 1},        {EVENT_BGMODELADD, 2},       {EVENT_CREATEBGCOLLISION, 2},
        {EVENT_AMBIENT, 4},         {EVENT_LIGHTSET, 9},         {EVENT_FOGSET, 5},
        {EVENT_SETENEMYCOLLISION, 3}, {EVENT_SETENEMYULFREXIA, 4}, {EVENT_SETVALUE, 2},
        {EVENT_ARTICLECREATE, 15},  {EVENT_BGMREQUEST, 2},       {EVENT_CAMMOTION, 2},
        {EVENT_BLACKIN, 1},         {EVENT_BLACKOUT, 1},         {EVENT_ZAKOCREATE, 17},
        {EVENT_SOUNDREQUEST, 3},    {EVENT_WAITCAMFRAME, 1},     {EVENT_CAMCTRLMODE, 1},
        {EVENT_CAMENEMYLOCK, 3},    {EVENT_WAIT, 1},             {EVENT_SETSUBCHECKPOINTCOUNT, 1},
        {EVENT_PASSCHECKPOINT, 1},  {EVENT_CHANGESCENE, 3},      {EVENT_ZAKOKILL, 1},
        {EVENT_BOSSSTAGE, 1},       {EVENT_BOSSCREATE, 3},
    };
    const auto it = kWords.find(op);
    return it == kWords.end() ? 0 : it->second;
}

bool Bank(int32_t b) { return b >= 0 && b < kBanks; }

TEST(EventSt02, EveryRecordOfTheSeventeenScriptsIsWellFormedAndInRange) {
    ASSERT_EQ(g_EventDataRows[kGroup], kSt02Scenes);
    const std::set<int32_t> waits = {kEvWaitJobs, kEvWaitTime, kEvWaitTimeOrEnemy, kEvWaitEnemy, kEvWaitBossStageEnd};
    for (int row = 0; row < kSt02Scenes; ++row) {
        SCOPED_TRACE(st02::kScene[row].name);
        const EVENT_TABLE_ROW& r = g_EventData[kGroup][row];
        ASSERT_EQ(r.count, kEventIndexEntries);
        EXPECT_EQ(r.script[r.index[kEventSectionBody][1]], EVENT_SCENEINIT);
        const std::vector<Record> records = Records(row);
        ASSERT_LT(records.size(), 2000u) << "no end";
        for (const Record& c : records) {
            SCOPED_TRACE(c.op);
            ASSERT_TRUE(Defined(c.op));
            ASSERT_GE(c.n, Needs(c.op));
            ASSERT_LE(c.n, 32);
            const int32_t* p = c.p;
            switch (c.op) {
            case EVENT_LOADSTAGEBANKS:
                EXPECT_EQ(p[0], kGroup);
                EXPECT_GE(p[1], 1);
                EXPECT_LE(p[1], 3);
                break;
            case EVENT_LOADBANK:
            case EVENT_BGMODELADD:
            case EVENT_CREATEBGCOLLISION:
            case EVENT_CAMMOTION: EXPECT_TRUE(Bank(p[0])) << p[0]; break;
            case EVENT_SETENEMYCOLLISION:
                EXPECT_TRUE(Bank(p[0]));
                EXPECT_GE(p[2], 0);
                EXPECT_LE(p[2], 38);
                break;
            case EVENT_SETENEMYULFREXIA: EXPECT_TRUE(Bank(p[1])); break;
            case EVENT_ZAKOCREATE:
                EXPECT_EQ(c.n, 17);
                EXPECT_TRUE(p[0] == kEvZakoAlways || p[0] == kEvZakoTwoPlayers);
                EXPECT_GE(p[2], 0);
                EXPECT_LE(p[2], 32) << "a zako's type";
                EXPECT_GT(p[4], 0) << "its first state";
                break;
            case EVENT_BOSSCREATE:
                EXPECT_GE(p[1], 33);
                EXPECT_LE(p[1], 38);
                break;
            case EVENT_ARTICLECREATE:
                EXPECT_GE(p[1], 0);
                EXPECT_LT(p[1], kArticleTypeCodes);
                EXPECT_TRUE(Bank(p[13]));
                break;
            case EVENT_WAIT: EXPECT_TRUE(waits.count(p[0])) << p[0]; break;
            case EVENT_CHANGESCENE:
                EXPECT_GE(p[0], kEvRouteAny);
                EXPECT_LE(p[0], kEvRouteLast);
                EXPECT_GE(p[1], 0);
                EXPECT_LT(p[1], kSt02Scenes);
                EXPECT_EQ(p[2], kEvCut);
                break;
            case EVENT_CAMCTRLMODE:
                if (c.n > 1) {
                    EXPECT_TRUE(p[1] == kEvOn || p[1] == kEvOff);
                }
                break;
            case EVENT_SETVALUE:
                EXPECT_GE(p[0], 0);
                EXPECT_LT(p[0], 10);
                break;
            default: break;
            }
        }
        const Record& last = records.back();
        EXPECT_TRUE(last.op == EVENT_ENDEVENT || last.op == EVENT_CHANGESCENE);
    }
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
        for (const Record& c : Records(row)) {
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

// The rows each scene goes on to, as its script says: the conditional change on 292 first, then
// the unconditional one; the boss's row ends the event.
std::vector<int> Targets(int row, bool* ends) {
    std::vector<int> out;
    *ends = false;
    for (const Record& c : Records(row)) {
        if (c.op == EVENT_CHANGESCENE) {
            if (c.p[0] != kEvRouteAny) {
                EXPECT_EQ(c.p[0], kEvRouteFirst + 1) << "the other route is 292";
            }
            out.push_back(c.p[1]);
        }
        if (c.op == EVENT_ENDEVENT) *ends = true;
    }
    return out;
}

TEST(EventSt02, EveryWayFromTheCanalReachesTheBossAndEveryRowIsOnOne) {
    std::set<int> reached;
    std::set<int> typesKept;
    // Depth first over the ways, each a list of rows.
    std::vector<std::vector<int>> ways = {{0}};
    int finished = 0;
    while (!ways.empty()) {
        std::vector<int> way = ways.back();
        ways.pop_back();
        const int row = way.back();
        reached.insert(row);
        bool ends = false;
        const std::vector<int> next = Targets(row, &ends);
        if (row == st02::kBossRow) {
            EXPECT_TRUE(ends) << "the boss's scene ends the event";
            EXPECT_TRUE(next.empty());
            ++finished;
            continue;
        }
        ASSERT_FALSE(ends) << st02::kScene[row].name << " ends the stage before its boss";
        ASSERT_FALSE(next.empty()) << st02::kScene[row].name;
        const St02Next n = EventSt02Next(row);
        EXPECT_EQ(next.back(), n.kept);
        if (n.other >= 0) {
            ASSERT_EQ(next.size(), 2u);
            EXPECT_EQ(next[0], n.other);
        }
        for (int t : next) {
            ASSERT_EQ(std::find(way.begin(), way.end(), t), way.end()) << "a way comes back to " << t;
            std::vector<int> longer = way;
            longer.push_back(t);
            ways.push_back(longer);
        }
    }
    EXPECT_EQ(reached.size(), size_t(kSt02Scenes)) << "a row no way leads to";
    EXPECT_EQ(finished, 8) << "three forks, each either way";
    // The way that keeps the route: the canal, the sewer, the pumping hall, the corridor, the car
    // park, the stair, the lobby, the lift hall, the boss.
    std::vector<int> kept = {0};
    while (kept.back() != st02::kBossRow && kept.size() < 20) kept.push_back(EventSt02Next(kept.back()).kept);
    EXPECT_EQ(kept, (std::vector<int>{0, 1, 3, 4, 6, 7, 9, 10, 11}));
    for (int row : kept)
        for (const Record& c : Records(row))
            if (c.op == EVENT_ZAKOCREATE) typesKept.insert(c.p[2]);
    EXPECT_EQ(typesKept, (std::set<int>{5, 8, 9, 15, 16, 20, 26, 30, 31}));
}

}  // namespace
