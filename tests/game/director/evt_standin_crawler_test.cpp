// The spider types' stand-in scenes: the test row of enemies (two crawlers of type 25) and the
// one of enemies holding something (two side jumpers after the big zombies, free to jump aside,
// with their effect set). Each brings its spiders out once the script has loaded their bank and,
// from it, their hit shapes.
#include <gtest/gtest.h>

#include <vector>

#include "game/director/evt_script.h"
#include "game/enemy/enemy_def.h"
#include "tools/datatree/crawler.h"

namespace {

TEST(EventStandIns, TheCrawlersScenesBringThemOutAfterTheirBankAndShapes) {
    struct Case {
        int group, row, type, bank, shapes;
        std::vector<int> states;
        int effectSet = -1;  // the effect set the scene reads from the bank, -1 none
        int32_t flag = 0;    // spawn flags beyond the stand-ins' own
        float height = 0.0f;
    };
    const Case cases[] = {
        {6, 1, 25, kDtCrawlerBank, kDtCrawlerShapes, {ZS01A_WAIT, ZS01A_APPEAR_HOLE_A}},
        {6, 2, 27, kDtJumperBank, kDtJumperShapes, {ZS03A_WAIT, ZS03A_APPEAR_UP}, 27, 0x1000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const EVENT_TABLE_ROW& row = g_EventData[c.group][c.row];
        const int32_t* w = row.script + row.index[2][1];
        bool loaded = false, waited = false, shapes = false;
        int effectSet = -1;
        std::vector<int> states;
        for (int ops = 0; ops < 64 && w[0] != EVENT_ENDEVENT; ++ops, w += 2 + w[1]) {
            if (w[0] == EVENT_LOADBANK && w[2] == c.bank) loaded = true;
            if (w[0] == EVENT_WAIT && w[2] == kEvWaitJobs) waited = loaded;
            // The rows' other types (the carriers, the big zombies) are their own tests'.
            if (w[0] == EVENT_SETENEMYCOLLISION && w[4] == c.type) {
                EXPECT_TRUE(waited) << "the bank is in before its shapes are read";
                EXPECT_EQ(w[2], c.bank);
                EXPECT_EQ(w[3], c.shapes);
                shapes = true;
            }
            if (w[0] == EVENT_SETENEMYULFREXIA && w[3] == c.bank) effectSet = w[2];
            if (w[0] != EVENT_ZAKOCREATE || w[4] != c.type) continue;
            EXPECT_TRUE(shapes);
            EXPECT_EQ(w[5] & c.flag, c.flag);
            EXPECT_EQ(EventWordFloat(w[8]), c.height);
            states.push_back(w[6]);
        }
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(effectSet, c.effectSet);
    }
}

}  // namespace
