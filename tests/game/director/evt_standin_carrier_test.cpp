// The carriers' stand-in scene (the test row of enemies): a gas-tank zombie comes out of a container and an axe-throwing
// zombie down the stairs, each after the script has loaded its hit shapes (the gas-tank zombie's
// own in bank 201, the human zombies' in the common bank) and its effect set (sets 8 and 11 of the
// data tree's banks 201 and 204).
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/director/evt_script.h"
#include "game/enemy/enemy_def.h"
#include "tools/datatree/zombie_carriers.h"

namespace {

TEST(EventStandIns, TheCarriersSceneBringsThemOutAfterTheirEffectSets) {
    const EVENT_TABLE_ROW& row = g_EventData[6][1];
    const int32_t* w = row.script + row.index[2][1];
    struct Set {
        int bank, data, resources;
    };
    const std::map<int, Set> want = {{8, {kDtTankZombieBank, kDtTankZombieEffect, kDtTankZombieEffectResource}},
                                     {11, {kDtAxeZombieBank, kDtAxeZombieEffect, kDtAxeZombieEffectResource}}};
    std::map<int, int> loaded;  // set -> times
    std::map<int, std::pair<int, int>> shapes;  // type -> bank, entry
    std::vector<std::pair<int, int>> zombies;
    for (int ops = 0; ops < 64 && w[0] != EVENT_ENDEVENT; ++ops, w += 2 + w[1]) {
        // The row's other types (the crawlers, the first family's others) are their own tests'.
        if (w[0] == EVENT_SETENEMYULFREXIA && want.count(w[2])) {
            const auto s = want.find(w[2]);
            ASSERT_NE(s, want.end()) << w[2];
            EXPECT_EQ(w[3], s->second.bank);
            EXPECT_EQ(w[4], s->second.data);
            EXPECT_EQ(w[5], s->second.resources);
            ++loaded[w[2]];
        }
        if (w[0] == EVENT_SETENEMYCOLLISION) shapes[w[4]] = {w[2], w[3]};
        if (w[0] != EVENT_ZAKOCREATE || !want.count(w[4])) continue;
        EXPECT_EQ(loaded[w[4]], 1) << "type " << w[4] << ": its effect set comes first";
        EXPECT_EQ(shapes.count(w[4]), 1u) << "type " << w[4] << ": its hit shapes come first";
        zombies.emplace_back(w[4], w[6]);
    }
    EXPECT_EQ(shapes[8], std::make_pair(kDtTankZombieBank, kDtTankZombieShapes));
    EXPECT_EQ(shapes[11], std::make_pair(111, 1));
    EXPECT_EQ(zombies, (std::vector<std::pair<int, int>>{{8, ZN03A_APPEAR_CONTAINER}, {11, ZN06A_APPEAR_STAIRS02}}));
}

}  // namespace
