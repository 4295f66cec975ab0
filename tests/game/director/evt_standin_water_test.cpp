// Stage 2's canal: water zombies rise out of the water, wade in and surface, after the script
// has loaded their splashes (effect set 5 of the data tree's bank 198).
#include <gtest/gtest.h>

#include <vector>

#include "game/director/evt_script.h"
#include "game/enemy/enemy_def.h"
#include "tools/datatree/zombie_water.h"

namespace {

TEST(EventStandIns, StageTwosCanalBringsWaterZombiesOutAfterTheirSplashes) {
    const EVENT_TABLE_ROW& row = g_EventData[1][0];
    const int32_t* w = row.script + row.index[2][1];
    bool splashes = false;
    std::vector<int> states;
    for (int ops = 0; ops < 64 && w[0] != EVENT_ENDEVENT && w[0] != EVENT_CHANGESCENE; ++ops, w += 2 + w[1]) {
        if (w[0] == EVENT_SETENEMYULFREXIA && w[2] == 5) {
            EXPECT_EQ(w[3], kDtWaterZombieBank);
            EXPECT_EQ(w[4], kDtWaterZombieEffect);
            EXPECT_EQ(w[5], kDtWaterZombieEffectResource);
            splashes = true;
        }
        if (w[0] != EVENT_ZAKOCREATE || w[4] != 5) continue;
        EXPECT_TRUE(splashes) << "the effect set comes first";
        states.push_back(w[6]);
    }
    EXPECT_EQ(states, (std::vector<int>{ZN02A_APPEAR_WATER_FRONT, ZN02A_APPROACH_WATER, ZN02A_APPEAR_SURFACE_WALK1,
                                        ZN02A_APPEAR_WATER_FRONT, ZN02A_APPEAR_WATER_FRONT, ZN02A_APPROACH_WATER}));
}

}  // namespace
