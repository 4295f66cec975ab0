// The wall crawlers' stand-in scenes: stage 2's third (two crawlers of type 25) and fifth (two
// catching crawlers), stage 6's second (two laser creatures). Each brings its crawlers out once the
// script has loaded their bank and, from it, their hit shapes.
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
    };
    const Case cases[] = {
        {1, 2, 25, kDtCrawlerBank, kDtCrawlerShapes, {ZS01A_WAIT, ZS01A_APPEAR_HOLE_A}},
        {1, 4, 26, kDtCatcherBank, kDtCatcherShapes, {ZS02A_WAIT, ZS02A_WAIT}},
        {5, 1, 29, kDtMantisBank, kDtMantisShapes, {ZS05A_APPEAR_JUMP, ZS05A_WARP}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const EVENT_TABLE_ROW& row = g_EventData[c.group][c.row];
        const int32_t* w = row.script + row.index[2][1];
        bool loaded = false, waited = false, shapes = false;
        std::vector<int> states;
        for (int ops = 0; ops < 64 && w[0] != EVENT_ENDEVENT; ++ops, w += 2 + w[1]) {
            if (w[0] == EVENT_LOADBANK && w[2] == c.bank) loaded = true;
            if (w[0] == EVENT_WAIT && w[2] == kEvWaitJobs) waited = loaded;
            if (w[0] == EVENT_SETENEMYCOLLISION) {
                EXPECT_TRUE(waited) << "the bank is in before its shapes are read";
                EXPECT_EQ(w[2], c.bank);
                EXPECT_EQ(w[3], c.shapes);
                EXPECT_EQ(w[4], c.type);
                shapes = true;
            }
            if (w[0] != EVENT_ZAKOCREATE) continue;
            EXPECT_TRUE(shapes);
            EXPECT_EQ(w[4], c.type);
            states.push_back(w[6]);
        }
        EXPECT_EQ(states, c.states);
    }
}

}  // namespace
