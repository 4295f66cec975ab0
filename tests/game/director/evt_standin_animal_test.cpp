// The small animals in their stand-in scene (the last stage's third row, which no route reaches yet): each comes out nearer than the zombies
// beside it, once the script has loaded its bank and, from it, its hit shapes (the rat's effect
// set too); the scene goes on to the leaping zombie's, from its bank 188, as long as its leap.
#include <gtest/gtest.h>

#include <vector>

#include "game/director/evt_script.h"
#include "game/enemy/enemy_def.h"
#include "tools/datatree/small_animal.h"
#include "tools/datatree/zh05.h"

namespace {

TEST(EventStandIns, TheSmallAnimalsComeOutAfterTheirBanksAndShapes) {
    const EVENT_TABLE_ROW& row = g_EventData[5][2];
    const int32_t* w = row.script + row.index[2][1];
    std::vector<int> loaded, shapes, types, states;
    bool ratEffects = false;
    for (int ops = 0; ops < 64 && w[0] != EVENT_ENDEVENT && w[0] != EVENT_CHANGESCENE; ++ops, w += 2 + w[1]) {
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

TEST(EventStandIns, TheAnimalsSceneGoesOnToTheLeapingZombieAloneAfterItsBankAndShapes) {
    const EVENT_TABLE_ROW& first = g_EventData[5][2];
    int next = -1;
    for (const int32_t* w = first.script + first.index[2][1]; w[0] != EVENT_ENDEVENT; w += 2 + w[1])
        if (w[0] == EVENT_CHANGESCENE) {
            next = w[3];
            break;
        }
    ASSERT_GT(next, 0);
    const EVENT_TABLE_ROW& row = g_EventData[5][next];
    const int32_t* w = row.script + row.index[2][1];
    std::vector<int> types;
    bool loaded = false, shapes = false;
    int wait = 0;
    // The scene ends the event or goes on to the boss's.
    for (int ops = 0; ops < 64 && w[0] != EVENT_ENDEVENT && w[0] != EVENT_CHANGESCENE; ++ops, w += 2 + w[1]) {
        if (w[0] == EVENT_LOADBANK && w[2] == kDtZh05Bank) loaded = true;
        if (w[0] == EVENT_SETENEMYCOLLISION && w[2] == kDtZh05Bank && w[3] == kDtZh05Shapes && w[4] == 18) shapes = loaded;
        if (w[0] == EVENT_WAIT && w[2] == kEvWaitTime) wait = w[3];
        if (w[0] != EVENT_ZAKOCREATE) continue;
        EXPECT_TRUE(shapes) << "its shapes from its bank come first";
        types.push_back(w[4]);
        EXPECT_EQ(w[6], ZH05A_WAIT);
        EXPECT_GT(-EventWordFloat(w[9]), 50.0f) << "beyond its reach";
    }
    EXPECT_EQ(types, std::vector<int>{18}) << "alone, the nearest, so let attack";
    EXPECT_GE(wait, 200) << "the scene lasts until the leap has struck";
}

}  // namespace
