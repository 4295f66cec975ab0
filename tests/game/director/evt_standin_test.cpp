// The stand-in scripts of stages 2 to 6: their first scenes bring out every zombie type of the
// first family that has no scene of its own yet, the hulking zombie after its effect set.
#include <gtest/gtest.h>

#include <set>

#include "game/director/evt_script.h"

namespace {

TEST(EventStandIns, TheFirstScenesOfStages2To6SpawnTheOtherTypesTheHulkAfterItsEffectSet) {
    std::set<int> types;
    for (int g = 1; g <= 5; ++g) {
        const EVENT_TABLE_ROW& row = g_EventData[g][0];
        const int32_t* w = row.script + row.index[2][1];
        bool set14 = false;
        for (int ops = 0; ops < 64 && w[0] != EVENT_ENDEVENT && w[0] != EVENT_CHANGESCENE; ++ops, w += 2 + w[1]) {
            if (w[0] == EVENT_SETENEMYULFREXIA && w[2] == 14) set14 = true;
            if (w[0] != EVENT_ZAKOCREATE) continue;
            ASSERT_EQ(w[1], 17);
            types.insert(w[4]);
            if (w[4] == 14) {
                EXPECT_TRUE(set14) << "the effect set comes first";
            }
        }
    }
    for (const int t : {3, 4, 9, 10, 12, 14, 15, 16, 17}) EXPECT_EQ(types.count(t), 1u) << t;
}

}  // namespace
