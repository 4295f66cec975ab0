// Stage 2's fourth stand-in scene: the plain big zombie and the drum carrier, each after the
// script has set up its hit shapes from its own bank (the plain one's, a stage-1 bank, loaded
// first); the shapes are the last entries the data tree writes in those banks.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/director/evt_script.h"
#include "game/enemy/enemy_def.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/zombie_big.h"

namespace {

TEST(EventStandIns, StageTwosFourthSceneBringsTheBigZombiesOutAfterTheirHitShapes) {
    const EVENT_TABLE_ROW& row = g_EventData[1][3];
    const int32_t* w = row.script + row.index[2][1];
    std::vector<int> loaded;
    std::map<int, std::pair<int, int>> shapes;  // type -> bank, entry
    std::vector<std::pair<int, int>> zombies;
    for (int ops = 0; ops < 64 && w[0] != EVENT_ENDEVENT; ++ops, w += 2 + w[1]) {
        if (w[0] == EVENT_LOADBANK) loaded.push_back(w[2]);
        if (w[0] == EVENT_SETENEMYCOLLISION) {
            EXPECT_TRUE(w[2] != kDtZt01Bank || !loaded.empty()) << "its bank is loaded first";
            shapes[w[4]] = {w[2], w[3]};
        }
        if (w[0] != EVENT_ZAKOCREATE) continue;
        EXPECT_EQ(shapes.count(w[4]), 1u) << "type " << w[4] << ": its hit shapes come first";
        zombies.emplace_back(w[4], w[6]);
    }
    EXPECT_EQ(loaded, std::vector<int>{kDtZt01Bank});
    EXPECT_EQ(shapes[19], std::make_pair(kDtZt01Bank, kDtZt01Shapes));
    EXPECT_EQ(shapes[20], std::make_pair(kDtZt02Bank, kDtZt02Shapes));
    EXPECT_EQ(zombies, (std::vector<std::pair<int, int>>{{19, ZT01A_WAIT}, {20, ZT02A_GUARD}}));
    for (int bank : {kDtZt01Bank, kDtZt02Bank}) {
        BankWriter b;
        DtBigZombieContent(bank, &b);
        EXPECT_EQ(int(b.Count()) - 1, bank == kDtZt01Bank ? kDtZt01Shapes : kDtZt02Shapes) << bank;
    }
}

}  // namespace
