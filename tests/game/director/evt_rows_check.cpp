#include "tests/game/director/evt_rows_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/director/evt_script.h"
#include "game/enemy/enemy_def.h"
#include "game/stage/article_mgr.h"

namespace {

constexpr int kBanks = 265;

bool Defined(int32_t op) {
    static const std::set<int32_t> kGaps = {9, 23, 44, 45, 101};
    return op >= 0 && op <= EVENT_OPCODE_LAST && !kGaps.count(op);
}

// The payload words a command reads (the ones the stages' scripts use); 0 where it reads none.
int Needs(int32_t op) {
    static const std::map<int32_t, int> kWords = {
        {EVENT_SELECTINIT, 1},      {EVENT_SCENEINIT, 1},        {EVENT_LOADSTAGEBANKS, 1},
        {EVENT_LOADBANK, 1},        {EVENT_BGMODELADD, 2},       {EVENT_CREATEBGCOLLISION, 2},
        {EVENT_AMBIENT, 4},         {EVENT_LIGHTSET, 9},         {EVENT_FOGSET, 5},
        {EVENT_SETENEMYCOLLISION, 3}, {EVENT_SETENEMYULFREXIA, 4}, {EVENT_SETVALUE, 2},
        {EVENT_ARTICLECREATE, 15},  {EVENT_BGMREQUEST, 2},       {EVENT_CAMMOTION, 2},
        {EVENT_BLACKIN, 1},         {EVENT_BLACKOUT, 1},         {EVENT_ZAKOCREATE, 17},
        {EVENT_SOUNDREQUEST, 3},    {EVENT_WAITCAMFRAME, 1},     {EVENT_CAMCTRLMODE, 1},
        {EVENT_CAMENEMYLOCK, 3},    {EVENT_WAIT, 1},             {EVENT_SETSUBCHECKPOINTCOUNT, 1},
        {EVENT_PASSCHECKPOINT, 1},  {EVENT_CHANGESCENE, 3},      {EVENT_ZAKOKILL, 1},
        {EVENT_BOSSSTAGE, 1},       {EVENT_BOSSCREATE, 3},       {EVENT_ENEMYSTATEALL, 2},
    };
    const auto it = kWords.find(op);
    return it == kWords.end() ? 0 : it->second;
}

bool Bank(int32_t b) { return b >= 0 && b < kBanks; }

}  // namespace

std::vector<EvRecord> EvRecords(int group, int row) {
    std::vector<EvRecord> out;
    const int32_t* w = g_EventData[group][row].script;
    for (int i = 0; i < 2000; ++i) {
        out.push_back({w[0], w[1], w + 2});
        if (w[0] == EVENT_ENDEVENT || (w[0] == EVENT_CHANGESCENE && w[2] == kEvRouteAny)) break;
        w += 2 + w[1];
    }
    return out;
}

void EvExpectWellFormedRows(int group, int rows, const char* const* names) {
    ASSERT_EQ(g_EventDataRows[group], rows);
    const std::set<int32_t> waits = {kEvWaitJobs, kEvWaitTime, kEvWaitTimeOrEnemy, kEvWaitEnemy, kEvWaitBossStageEnd,
                                     kEvValue};
    for (int row = 0; row < rows; ++row) {
        SCOPED_TRACE(names[row]);
        const EVENT_TABLE_ROW& r = g_EventData[group][row];
        ASSERT_EQ(r.count, kEventIndexEntries);
        EXPECT_EQ(r.script[r.index[kEventSectionBody][1]], EVENT_SCENEINIT);
        const std::vector<EvRecord> records = EvRecords(group, row);
        ASSERT_LT(records.size(), 2000u) << "no end";
        for (const EvRecord& c : records) {
            SCOPED_TRACE(c.op);
            ASSERT_TRUE(Defined(c.op));
            ASSERT_GE(c.n, Needs(c.op));
            ASSERT_LE(c.n, 32);
            const int32_t* p = c.p;
            switch (c.op) {
            case EVENT_LOADSTAGEBANKS:
                EXPECT_EQ(p[0], group);
                if (c.n > 1) {  // the phase mask, 3 when left out
                    EXPECT_GE(p[1], 1);
                    EXPECT_LE(p[1], 3);
                }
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
                EXPECT_GE(p[4], 0) << "its first state";
                EXPECT_LT(p[4], kEnemyStateCount) << "its first state";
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
                EXPECT_LT(p[1], rows);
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
        const EvRecord& last = records.back();
        EXPECT_TRUE(last.op == EVENT_ENDEVENT || last.op == EVENT_CHANGESCENE);
    }
}

std::vector<int> EvTargets(int group, int row, bool* ends) {
    std::vector<int> out;
    *ends = false;
    for (const EvRecord& c : EvRecords(group, row)) {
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

int EvWalkWays(int group, int bossRow, St02Next (*next)(int), std::set<int>* reached) {
    int finished = 0;
    // Depth first over the ways, each a list of rows.
    std::vector<std::vector<int>> ways = {{0}};
    while (!ways.empty()) {
        const std::vector<int> way = ways.back();
        ways.pop_back();
        const int row = way.back();
        reached->insert(row);
        bool ends = false;
        const std::vector<int> targets = EvTargets(group, row, &ends);
        if (row == bossRow) {
            EXPECT_TRUE(ends) << "the boss's scene ends the event";
            EXPECT_TRUE(targets.empty());
            ++finished;
            continue;
        }
        EXPECT_FALSE(ends) << "row " << row << " ends the stage before its boss";
        if (ends || targets.empty()) {
            ADD_FAILURE() << "row " << row << " goes nowhere";
            continue;
        }
        const St02Next n = next(row);
        EXPECT_EQ(targets.back(), n.kept);
        if (n.other >= 0) {
            EXPECT_EQ(targets.size(), 2u);
            EXPECT_EQ(targets[0], n.other);
        }
        for (int t : targets) {
            if (std::find(way.begin(), way.end(), t) != way.end()) {
                ADD_FAILURE() << "a way comes back to " << t;
                continue;
            }
            std::vector<int> longer = way;
            longer.push_back(t);
            ways.push_back(longer);
        }
    }
    return finished;
}
