/*
 * Decodes event scripts, which are flat arrays of 32-bit words, into records and checks them
 * against fixed tables of opcodes, payload sizes and value ranges. EvRecordsOf does the decoding.
 * EvScriptFaults judges the records it yields and returns text, while EvExpectWellFormedRows and
 * EvTargets turn what they find into gtest expectations. EvWalkWays builds on EvTargets to follow
 * scene changes from row 0 and compare them with a caller's route function. The script tables are
 * only read, and no state passes between calls.
 */
#include "tests/game/director/evt_rows_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "game/director/evt_script.h"
#include "game/enemy/enemy_def.h"
#include "game/stage/article_mgr.h"

namespace {

// Valid banks run from 0 to 264, so 265 is the first one refused.
constexpr int kBanks = 265;

// The gaps are numbers inside the opcode range that count as undefined, so opcode 9 is refused
// although it lies below EVENT_OPCODE_LAST.
bool Defined(int32_t op) {
    static const std::set<int32_t> kGaps = {9, 23, 44, 45, 101};
    return op >= 0 && op <= EVENT_OPCODE_LAST && !kGaps.count(op);
}

// The payload words a command reads (the ones the stages' scripts use); 0 where it reads none.
int Needs(int32_t op) {
    // These are minimums: a longer payload passes, up to the cap of 32 in EvScriptFaults. The
    // cases there index p without checking its length, so a case that reads a further word needs
    // its entry raised here or its own test of c.n.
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
        {EVENT_TELOPCREATE, 7},     {EVENT_TELOPDESTROY, 1},     {EVENT_SUBTITLESETUP, 2},
        {EVENT_SUBTITLE, 4},
    };
    const auto it = kWords.find(op);
    return it == kWords.end() ? 0 : it->second;
}

bool Bank(int32_t b) { return b >= 0 && b < kBanks; }

}  // namespace

// A record is an opcode, a payload count n and then n words, so the next one starts 2 + n words
// on; a one-word payload makes a step of three. Each p points into the caller's array, which must
// outlive the records.
std::vector<EvRecord> EvRecordsOf(const int32_t* w) {
    std::vector<EvRecord> out;
    // The bound stops a script with no terminator from being followed forever; EvScriptFaults
    // reports a walk that reaches it as "no end".
    for (int i = 0; i < 2000; ++i) {
        out.push_back({w[0], w[1], w + 2});
        // The terminating record is pushed before this test, so it is part of the result and the
        // list is never empty. A conditional scene change does not stop the walk.
        if (w[0] == EVENT_ENDEVENT || (w[0] == EVENT_CHANGESCENE && w[2] == kEvRouteAny)) break;
        w += 2 + w[1];
    }
    return out;
}

std::vector<EvRecord> EvRecords(int group, int row) { return EvRecordsOf(g_EventData[group][row].script); }

std::vector<std::string> EvScriptFaults(const int32_t* script, int group, int rows) {
    static const std::set<int32_t> kWaits = {kEvWaitJobs, kEvWaitTelop, kEvWaitUfrPlay, kEvWaitEnemyLookBoss, kEvWaitEnemy,
                                             kEvWaitEnemyFar, kEvWaitTime, kEvValue, kEvWaitBossStage,
                                             kEvWaitBossStageEnd, kEvWaitCatch, kEvWaitCamInterp, kEvWaitPlayers,
                                             kEvWaitTimeOrEnemy, kEvWaitMovie};
    std::vector<std::string> faults;
    const std::vector<EvRecord> records = EvRecordsOf(script);
    if (records.size() >= 2000u) faults.push_back("no end");
    int at = 0;
    for (const EvRecord& c : records) {
        const std::string where = "record " + std::to_string(at++) + " (opcode " + std::to_string(c.op) + "): ";
        // Returns its condition so that the caller can stop on it. The message is built before the
        // call even when nothing is wrong, so its expression must be as careful about optional
        // words as the test itself.
        auto fault = [&](bool bad, const std::string& what) {
            if (bad) faults.push_back(where + what);
            return bad;
        };
        // The || keeps this to one fault per record: the payload is not judged when the opcode is
        // undefined. A negative count fails too, since Needs is never below 0.
        if (fault(!Defined(c.op), "not defined") || fault(c.n < Needs(c.op) || c.n > 32, "payload of " + std::to_string(c.n)))
            break;  // its length can not be trusted
        const int32_t* p = c.p;
        switch (c.op) {
        case EVENT_LOADSTAGEBANKS:
            // A stage's scene asks for its own stage's banks; the test rows and the extras any.
            fault(group >= 0 && group < kEventStageGroups - 1 ? p[0] != group : p[0] < 0 || p[0] >= kEventStageGroups,
                  "the banks of stage " + std::to_string(p[0]));
            // The second word is optional; without it the message falls back to 3 rather than read
            // past the payload.
            fault(c.n > 1 && (p[1] < 1 || p[1] > 3), "phase mask " + std::to_string(c.n > 1 ? p[1] : 3));
            break;
        case EVENT_TELOPCREATE: fault(!Bank(p[1]), "bank " + std::to_string(p[1])); break;
        case EVENT_LOADBANK:
        case EVENT_SUBTITLESETUP:
        case EVENT_BGMODELADD:
        case EVENT_CREATEBGCOLLISION:
        case EVENT_CAMMOTION: fault(!Bank(p[0]), "bank " + std::to_string(p[0])); break;
        case EVENT_SETENEMYCOLLISION:
            fault(!Bank(p[0]), "bank " + std::to_string(p[0]));
            // Hit shapes cover both kinds of enemy: zako types 0 to 32 and boss types 33 to 38.
            fault(p[2] < 0 || p[2] > 38, "type " + std::to_string(p[2]));
            break;
        case EVENT_SETENEMYULFREXIA: fault(!Bank(p[1]), "bank " + std::to_string(p[1])); break;
        case EVENT_ZAKOCREATE:
            fault(c.n != 17, "a zako's 17 words");
            fault(p[0] != kEvZakoAlways && p[0] != kEvZakoTwoPlayers, "when it is made");
            fault(p[2] < 0 || p[2] > 32, "a zako's type " + std::to_string(p[2]));
            fault(p[4] < 0 || p[4] >= kEnemyStateCount, "first state " + std::to_string(p[4]));
            break;
        case EVENT_BOSSCREATE: fault(p[1] < 33 || p[1] > 38, "a boss's type " + std::to_string(p[1])); break;
        case EVENT_ARTICLECREATE:
            fault(p[1] < 0 || p[1] >= kArticleTypeCodes, "article code " + std::to_string(p[1]));
            fault(!Bank(p[13]), "bank " + std::to_string(p[13]));
            break;
        case EVENT_WAIT: fault(!kWaits.count(p[0]), "wait " + std::to_string(p[0])); break;
        case EVENT_CHANGESCENE:
            fault(p[0] < kEvRouteAny || p[0] > kEvRouteLast, "route " + std::to_string(p[0]));
            // With rows at 0, as for the extra table, every scene change is a fault.
            fault(p[1] < 0 || p[1] >= rows, "scene " + std::to_string(p[1]));
            fault(p[2] != kEvCut, "not a cut");
            break;
        case EVENT_CAMCTRLMODE: fault(c.n > 1 && p[1] != kEvOn && p[1] != kEvOff, "flag " + std::to_string(c.n > 1 ? p[1] : 0)); break;
        case EVENT_SETVALUE: fault(p[0] < 0 || p[0] >= 10, "value slot " + std::to_string(p[0])); break;
        default: break;
        }
    }
    // This is the last record of the whole walk, even when the loop above broke off early, so an
    // undefined opcode in mid-script does not add a second fault here.
    const EvRecord& last = records.back();
    if (last.op != EVENT_ENDEVENT && last.op != EVENT_CHANGESCENE) faults.push_back("neither ends the event nor changes the scene");
    return faults;
}

void EvExpectWellFormedRows(int group, int rows, const char* const* names) {
    // ASSERT leaves this function on a mismatch, before names or the table is indexed with a wrong
    // row count.
    ASSERT_EQ(g_EventDataRows[group], rows);
    for (int row = 0; row < rows; ++row) {
        SCOPED_TRACE(names[row]);
        const EVENT_TABLE_ROW& r = g_EventData[group][row];
        ASSERT_EQ(r.count, kEventIndexEntries);
        // The index entry holds a word offset into the script, and the word found there is the
        // body's first opcode.
        EXPECT_EQ(r.script[r.index[kEventSectionBody][1]], EVENT_SCENEINIT);
        EXPECT_EQ(EvScriptFaults(r.script, group, rows), std::vector<std::string>{});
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
            // Targets keep script order, and the walk stops at the unconditional change, so that
            // one comes last.
            out.push_back(c.p[1]);
        }
        if (c.op == EVENT_ENDEVENT) *ends = true;
    }
    return out;
}

// Counts ways, not rows: a row where forks rejoin is visited once for each way into it, so three
// two-way forks in a line give 8.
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
        // A negative other means the row has no fork.
        if (n.other >= 0) {
            EXPECT_EQ(targets.size(), 2u);
            EXPECT_EQ(targets[0], n.other);
        }
        for (int t : targets) {
            // Dropping a repeated row, besides failing the test, is what lets the walk finish when
            // scenes form a loop.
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
