// Stage 3's siding goes on to its boss, whose scene runs the train arena: the siding's zombies,
// collision and fog gone, the boss made holding a player, the fade in, the players moved on a car
// at each of its eight steps, the end awaited before the kill, the finish and the end of the
// event.
#include <gtest/gtest.h>

#include <vector>

#include "game/director/evt_script.h"
#include "game/enemy/enemy_def.h"

namespace {

// The scene a row goes on to, -1 when it ends the event.
int Next(int row) {
    const EVENT_TABLE_ROW& r = g_EventData[2][row];
    for (const int32_t* w = r.script + r.index[2][1]; w[0] != EVENT_ENDEVENT; w += 2 + w[1])
        if (w[0] == EVENT_CHANGESCENE) return w[3];
    return -1;
}

TEST(EventSt03, TheSidingLeadsToTheBossWhoseStepsMoveThePlayersOnCarByCar) {
    const int next = Next(8);
    ASSERT_EQ(next, 9) << "the siding goes on to the boss";
    const EVENT_TABLE_ROW& boss = g_EventData[2][next];
    std::vector<int32_t> ops;
    for (const int32_t* w = boss.script + boss.index[2][1]; ops.size() < 96; w += 2 + w[1]) {
        if (w[0] == EVENT_BOSSCREATE) {
            EXPECT_EQ(w[3], 35);
            EXPECT_EQ(w[4], ST3BOSS_BOSS01);
        }
        if (w[0] == EVENT_WAIT && w[2] == kEvValue) {
            EXPECT_EQ(w[3], 2) << "the boss-wait word";
        }
        ops.push_back(w[0] == EVENT_BOSSSTAGE || w[0] == EVENT_WAIT ? w[0] * 1000 + w[2] : w[0]);
        if (w[0] == EVENT_ENDEVENT) break;
    }
    std::vector<int32_t> order = {EVENT_ZAKOKILL, EVENT_DESTROYBGCOLLISIONALL, EVENT_FOGOFF, EVENT_SETENEMYCOLLISION,
                                  EVENT_BOSSSTAGE * 1000 + kEvBossStageStart, EVENT_BOSSCREATE, EVENT_BLACKIN};
    for (int step = 0; step < 8; ++step)
        order.insert(order.end(), {EVENT_WAIT * 1000 + kEvValue, EVENT_BOSSSTAGE * 1000 + kEvBossStageNext});
    order.insert(order.end(), {EVENT_WAIT * 1000 + kEvWaitBossStageEnd, EVENT_BOSSKILL,
                               EVENT_BOSSSTAGE * 1000 + kEvBossStageFinish, EVENT_ENDEVENT});
    size_t at = 0;
    for (int32_t op : ops)
        if (at < order.size() && op == order[at]) ++at;
    EXPECT_EQ(at, order.size()) << "in this order";
}

}  // namespace
