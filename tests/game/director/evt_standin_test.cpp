// The stand-in scripts: the first test row of enemies brings out every zombie type of the first
// family that has no stage of its own; and the boss scenes' order of commands.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/director/evt_script.h"

namespace {

TEST(EventStandIns, TheTestRowOfEnemiesSpawnsTheFirstFamilysTypesWithoutAStage) {
    std::set<int> types;
    const int rows[][2] = {{6, 1}};
    for (const auto& at : rows) {
        const EVENT_TABLE_ROW& row = g_EventData[at[0]][at[1]];
        const int32_t* w = row.script + row.index[2][1];
        bool set14 = false;
        for (int ops = 0; ops < 64 && w[0] != EVENT_ENDEVENT && w[0] != EVENT_CHANGESCENE; ++ops, w += 2 + w[1]) {
            if (w[0] == EVENT_SETENEMYULFREXIA && w[2] == 14) set14 = true;
            if (w[0] != EVENT_ZAKOCREATE) continue;
            ASSERT_EQ(w[1], 17);
            types.insert(w[4]);
            if (w[4] == 14) {
                EXPECT_TRUE(set14) << "the effect set comes first";
            }
        }
    }
    // The others come in the stages' own scenes.
    for (const int t : {3, 4}) EXPECT_EQ(types.count(t), 1u) << t;
}

// The opcodes of a boss row (boss-stage commands and waits with their first word), and the
// boss it makes (type, state).
struct BossScene {
    std::vector<int32_t> ops;
    int type = -1, state = -1;
};

BossScene BossSceneAt(int group, int row) {
    BossScene s;
    const EVENT_TABLE_ROW& boss = g_EventData[group][row];
    for (const int32_t* w = boss.script + boss.index[2][1]; s.ops.size() < 64; w += 2 + w[1]) {
        s.ops.push_back(w[0] == EVENT_BOSSSTAGE || w[0] == EVENT_WAIT ? w[0] * 1000 + w[2] : w[0]);
        if (w[0] == EVENT_BOSSCREATE) s.type = w[3], s.state = w[4];
        if (w[0] == EVENT_ENDEVENT) break;
    }
    return s;
}

// How much of `order` comes in `ops` in this order.
size_t InOrder(const std::vector<int32_t>& ops, const std::vector<int32_t>& order) {
    size_t at = 0;
    for (int32_t op : ops)
        if (at < order.size() && op == order[at]) ++at;
    return at;
}

// Stage 2's boss row (stage02_boss, which the lift hall leads to): the zombies left behind gone
// (the top of the shaft would wait on them for ever), the arena started, the boss made in its
// first ride, the end awaited before the kill, the finish and the end of the event.
TEST(EventStandIns, Stage2sBossSceneRunsTheArenaToItsEnd) {
    const BossScene s = BossSceneAt(1, 11);
    EXPECT_EQ(s.type, 34);
    EXPECT_EQ(s.state, 552) << "the first ride";
    const std::vector<int32_t> order = {EVENT_ZAKOKILL, EVENT_BOSSSTAGE * 1000 + kEvBossStageStart, EVENT_BOSSCREATE,
                                        EVENT_WAIT * 1000 + kEvWaitBossStageEnd, EVENT_BOSSKILL,
                                        EVENT_BOSSSTAGE * 1000 + kEvBossStageFinish, EVENT_ENDEVENT};
    EXPECT_EQ(InOrder(s.ops, order), order.size()) << "in this order";
}

// Stage 6's boss scene (its last row) asks for each phase: the first request, the wait word the
// first death releases, the second request, then the end of the boss stage.
TEST(EventStandIns, Stage6sBossSceneAsksForBothPhasesAndWaitsForTheFirstDeathBetween) {
    const BossScene s = BossSceneAt(5, 6);
    EXPECT_EQ(s.type, 38);
    EXPECT_EQ(s.state, 582);
    const int32_t ask = EVENT_BOSSSTAGE * 1000 + kEvBossStageNext;
    const std::vector<int32_t> order = {EVENT_LOADSTAGEBANKS, EVENT_BOSSSTAGE * 1000 + kEvBossStageStart,
                                        EVENT_BOSSCREATE, ask, EVENT_WAIT * 1000 + kEvValue, ask,
                                        EVENT_WAIT * 1000 + kEvWaitBossStageEnd,
                                        EVENT_BOSSSTAGE * 1000 + kEvBossStageFinish, EVENT_ENDEVENT};
    EXPECT_EQ(InOrder(s.ops, order), order.size()) << "in this order";
}

// Stage 5's first scene goes on to its boss, row 6: the stage's banks, the arena started and the
// boss made in its entrance right after it (the arena's fight block passes at once without a
// boss), the arena's end awaited, the finish.
TEST(EventStandIns, Stage5sLastSceneLeadsToItsBossMadeInTheSameRunAsItsArena) {
    const EVENT_TABLE_ROW& first = g_EventData[4][5];
    int next = -1;
    for (const int32_t* w = first.script + first.index[2][1]; w[0] != EVENT_ENDEVENT; w += 2 + w[1])
        if (w[0] == EVENT_CHANGESCENE) {
            next = w[3];
            break;
        }
    ASSERT_EQ(next, 6);
    const EVENT_TABLE_ROW& boss = g_EventData[4][next];
    std::vector<int32_t> ops;
    for (const int32_t* w = boss.script + boss.index[2][1]; ops.size() < 64; w += 2 + w[1]) {
        ops.push_back(w[0] == EVENT_BOSSSTAGE || w[0] == EVENT_WAIT ? w[0] * 1000 + w[2] : w[0]);
        if (w[0] == EVENT_LOADSTAGEBANKS) {
            EXPECT_EQ(w[2], 4);
        }
        if (w[0] == EVENT_BOSSCREATE) {
            EXPECT_EQ(w[3], 37);
            EXPECT_EQ(w[4], 569) << "its entrance";
        }
        if (w[0] == EVENT_ENDEVENT) break;
    }
    const std::vector<int32_t> order = {EVENT_LOADSTAGEBANKS, EVENT_BOSSSTAGE * 1000 + kEvBossStageStart, EVENT_BOSSCREATE,
                                        EVENT_WAIT * 1000 + kEvWaitBossStageEnd, EVENT_BOSSSTAGE * 1000 + kEvBossStageFinish,
                                        EVENT_ENDEVENT};
    size_t at = 0;
    for (size_t i = 0; i < ops.size(); ++i)
        if (at < order.size() && ops[i] == order[at]) {
            if (ops[i] == EVENT_BOSSCREATE) {
                EXPECT_EQ(ops[i - 1], order[at - 1]) << "no wait between";
            }
            ++at;
        }
    EXPECT_EQ(at, order.size()) << "in this order";
}

}  // namespace
