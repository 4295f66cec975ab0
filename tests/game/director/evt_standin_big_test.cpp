// The big zombies' stand-in scene: the test row of enemies holding something (the plain one and
// the drum carrier, both banks loaded first, then the equipped one with a pipe and with a rock).
// Each zombie comes after the script has set up its hit shapes from its own bank (the first
// stage's and the second's, loaded first); the shapes are the last entries the data tree writes
// in those banks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "game/director/evt_script.h"
#include "game/enemy/enemy_def.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/crawler.h"
#include "tools/datatree/zombie_big.h"

namespace {

struct Zombie {
    int type, state, flag;
    bool operator==(const Zombie& o) const { return type == o.type && state == o.state && flag == o.flag; }
};

// The stand-ins' own zako flags.
constexpr int kStandInFlags = 0x1 | 0x8;

TEST(EventStandIns, TheBigZombiesScenesBringThemOutAfterTheirHitShapes) {
    struct Scene {
        int group, row;
        std::vector<int> loaded;
        std::vector<Zombie> zombies;
    };
    const Scene scenes[] = {
        {6, 2, {kDtZt01Bank, kDtZt02Bank},
         {{19, ZT01A_WAIT, 0}, {20, ZT02A_GUARD, 0}, {21, ZT03A_WAIT, 0x1000000}, {21, ZT03A_WAIT, 0x4000000}}},
    };
    const std::map<int, std::pair<int, int>> kShapesOf = {
        {19, {kDtZt01Bank, kDtZt01Shapes}}, {20, {kDtZt02Bank, kDtZt02Shapes}}, {21, {kDtZt03Bank, kDtZt03Shapes}},
        {22, {kDtZt04Bank, kDtZt04Shapes}}, {23, {kDtZt05Bank, kDtZt05Shapes}}, {24, {kDtZt06Bank, kDtZt06Shapes}}};
    for (const Scene& s : scenes) {
        SCOPED_TRACE(s.group);
        const EVENT_TABLE_ROW& row = g_EventData[s.group][s.row];
        const int32_t* w = row.script + row.index[2][1];
        std::vector<int> loaded;
        std::map<int, std::pair<int, int>> shapes;  // type -> bank, entry
        bool warpSet = false;
        std::vector<Zombie> zombies;
        for (int ops = 0; ops < 64 && w[0] != EVENT_ENDEVENT; ++ops, w += 2 + w[1]) {
            // The row's side jumpers are the spiders' test's.
            if (w[0] == EVENT_LOADBANK && w[2] != kDtJumperBank) loaded.push_back(w[2]);
            if (w[0] == EVENT_SETENEMYCOLLISION && kShapesOf.count(w[4])) {
                EXPECT_TRUE((w[2] != kDtZt01Bank && w[2] != kDtZt02Bank) || std::count(loaded.begin(), loaded.end(), w[2]))
                    << "its bank is loaded first";
                shapes[w[4]] = {w[2], w[3]};
            }
            if (w[0] == EVENT_SETENEMYULFREXIA && w[2] == kDtZt06EffectSet) {
                EXPECT_EQ(w[3], kDtZt06Bank);
                EXPECT_EQ(w[4], kDtZt06Effect);
                EXPECT_EQ(w[5], kDtZt06EffectResource);
                warpSet = true;
            }
            if (w[0] != EVENT_ZAKOCREATE || !kShapesOf.count(w[4])) continue;
            const int type = w[4];
            ASSERT_EQ(shapes.count(type), 1u) << "type " << type << ": its hit shapes come first";
            EXPECT_EQ(shapes[type], kShapesOf.at(type)) << type;
            EXPECT_TRUE(type != 24 || warpSet) << "its warp's effect set comes first";
            zombies.push_back({type, w[6], w[5] & ~kStandInFlags});
        }
        EXPECT_EQ(loaded, s.loaded);
        EXPECT_EQ(zombies, s.zombies);
    }
    for (const auto& t : kShapesOf) {
        BankWriter b;
        DtBigZombieContent(t.second.first, &b);
        EXPECT_EQ(int(b.Count()) - 1, t.second.second) << t.second.first;
    }
}

}  // namespace
