// Stage 5's car scene: the players' car comes first, then the side-step puffs' effect set, a
// side-stepper and a car rider.
#include <gtest/gtest.h>

#include "game/director/evt_script.h"
#include "game/enemy/enemy_def.h"

namespace {

TEST(EventCarScene, Stage5sSecondScenePlacesThePlayersCarASideStepperAndACarRider) {
    const EVENT_TABLE_ROW& row = g_EventData[4][1];
    const int32_t* w = row.script + row.index[2][1];
    bool car = false, set13 = false;
    int steppers = 0, riders = 0;
    for (int ops = 0; ops < 64 && w[0] != EVENT_ENDEVENT; ++ops, w += 2 + w[1]) {
        if (w[0] == EVENT_ARTICLECREATE) {
            ASSERT_GE(w[1], 15);
            car = w[2] == 276 && w[3] == 40;
        }
        if (w[0] == EVENT_SETENEMYULFREXIA && w[2] == 13) set13 = w[3] == 206;
        if (w[0] != EVENT_ZAKOCREATE) continue;
        ASSERT_EQ(w[1], 17);
        EXPECT_EQ(w[4], 13);
        EXPECT_EQ(w[6], ZN09A_WAIT);
        EXPECT_TRUE(car && set13) << "the car and the effect set come first";
        ++((w[5] & 0x1000000) ? riders : steppers);
    }
    EXPECT_EQ(steppers, 1);
    EXPECT_EQ(riders, 1);
}

}  // namespace
