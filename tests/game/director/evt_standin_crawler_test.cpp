// Stage 2's third stand-in scene: wall crawlers come out on the street once the script has
// loaded their bank and, from it, their hit shapes.
#include <gtest/gtest.h>

#include <vector>

#include "game/director/evt_script.h"
#include "game/enemy/enemy_def.h"
#include "tools/datatree/crawler.h"

namespace {

TEST(EventStandIns, StageTwosThirdSceneBringsTheCrawlersOutAfterTheirBankAndShapes) {
    const EVENT_TABLE_ROW& row = g_EventData[1][2];
    const int32_t* w = row.script + row.index[2][1];
    bool loaded = false, waited = false, shapes = false;
    std::vector<int> states;
    for (int ops = 0; ops < 64 && w[0] != EVENT_ENDEVENT; ++ops, w += 2 + w[1]) {
        if (w[0] == EVENT_LOADBANK && w[2] == kDtCrawlerBank) loaded = true;
        if (w[0] == EVENT_WAIT && w[2] == kEvWaitJobs) waited = loaded;
        if (w[0] == EVENT_SETENEMYCOLLISION) {
            EXPECT_TRUE(waited) << "the bank is in before its shapes are read";
            EXPECT_EQ(w[2], kDtCrawlerBank);
            EXPECT_EQ(w[3], kDtCrawlerShapes);
            EXPECT_EQ(w[4], 25);
            shapes = true;
        }
        if (w[0] != EVENT_ZAKOCREATE) continue;
        EXPECT_TRUE(shapes);
        EXPECT_EQ(w[4], 25);
        states.push_back(w[6]);
    }
    EXPECT_EQ(states, (std::vector<int>{ZS01A_WAIT, ZS01A_APPEAR_HOLE_A}));
}

}  // namespace
