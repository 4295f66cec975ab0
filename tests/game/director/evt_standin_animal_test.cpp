// The small animals in stage 3's first stand-in scene: each comes out nearer than the zombies
// beside it, once the script has loaded its bank and, from it, its hit shapes (the rat's effect
// set too).
#include <gtest/gtest.h>

#include <vector>

#include "game/director/evt_script.h"
#include "game/enemy/enemy_def.h"
#include "tools/datatree/small_animal.h"

namespace {

TEST(EventStandIns, TheSmallAnimalsComeOutAfterTheirBanksAndShapes) {
    const EVENT_TABLE_ROW& row = g_EventData[2][0];
    const int32_t* w = row.script + row.index[2][1];
    std::vector<int> loaded, shapes, types, states;
    bool ratEffects = false;
    for (int ops = 0; ops < 64 && w[0] != EVENT_ENDEVENT; ++ops, w += 2 + w[1]) {
        if (w[0] == EVENT_LOADBANK) loaded.push_back(w[2]);
        if (w[0] == EVENT_SETENEMYCOLLISION) {
            ASSERT_FALSE(loaded.empty());
            EXPECT_EQ(w[2], loaded.back()) << "its bank is in first";
            shapes.push_back(w[3]);
        }
        if (w[0] == EVENT_SETENEMYULFREXIA && w[3] == kDtRatBank) {
            EXPECT_EQ(w[2], kDtRatEffectSet);
            EXPECT_EQ(w[4], kDtRatEffects);
            EXPECT_EQ(w[5], kDtRatEffectResources);
            ratEffects = !loaded.empty() && loaded.back() == kDtRatBank;
        }
        if (w[0] != EVENT_ZAKOCREATE || w[4] < 30) continue;
        types.push_back(w[4]);
        states.push_back(w[6]);
        EXPECT_LT(EventWordFloat(w[9]), 60.0f) << "nearer than the zombies";
    }
    EXPECT_EQ(loaded, (std::vector<int>{kDtRoachBank, kDtRatBank, kDtBatBank}));
    EXPECT_EQ(shapes, (std::vector<int>{kDtRoachShapes, kDtRatShapes, kDtBatShapes}));
    EXPECT_EQ(types, (std::vector<int>{31, 30, 32}));
    EXPECT_EQ(states, (std::vector<int>{ZM02A_APPEAR, ZM01A_WAIT, ZM03A_WAIT}));
    EXPECT_TRUE(ratEffects) << "the rat's effect set, from its bank once loaded";
}

}  // namespace
