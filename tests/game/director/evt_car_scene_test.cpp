// Stage 5's car scene (the road): the players' car stands first, then the side-step puffs'
// effect set comes before any side stepper; of the side steppers one is a car rider, the others
// fight on foot; the next scene takes the car away.
#include <gtest/gtest.h>

#include "game/director/evt_script.h"
#include "game/enemy/enemy_def.h"

namespace {

TEST(EventCarScene, Stage5sSecondScenePlacesThePlayersCarSideSteppersAndACarRider) {
    const EVENT_TABLE_ROW& row = g_EventData[4][1];
    const int32_t* w = row.script + row.index[2][1];
    bool car = false, set13 = false;
    int steppers = 0, riders = 0;
    for (int ops = 0; ops < 400 && w[0] != EVENT_CHANGESCENE; ++ops, w += 2 + w[1]) {
        if (w[0] == EVENT_ARTICLECREATE && w[2] == 276) {
            ASSERT_GE(w[1], 15);
            EXPECT_EQ(w[3], 40) << "the players' car";
            EXPECT_EQ(w[15], 161);
            car = true;
        }
        if (w[0] == EVENT_SETENEMYULFREXIA && w[2] == 13) set13 = w[3] == 206;
        if (w[0] != EVENT_ZAKOCREATE) continue;
        ASSERT_EQ(w[1], 17);
        EXPECT_TRUE(car) << "the car comes first";
        if (w[4] != 13) continue;
        EXPECT_EQ(w[6], ZN09A_WAIT);
        EXPECT_TRUE(set13) << "the effect set comes first";
        ++((w[5] & 0x1000000) ? riders : steppers);
    }
    EXPECT_GE(steppers, 2);
    EXPECT_EQ(riders, 1);
    const EVENT_TABLE_ROW& next = g_EventData[4][2];
    bool gone = false;
    for (w = next.script + next.index[2][1]; w[0] != EVENT_CHANGESCENE && !gone; w += 2 + w[1])
        gone = w[0] == EVENT_ARTICLEDESTROY && w[2] == 276;
    EXPECT_TRUE(gone);
}

}  // namespace
