// The checker of the scripts' records over all sixty scripts (the seven stage groups' rows and
// the extra table's tutorial, advertising and ending), and a bad record planted in a good script
// is found: an opcode that is not defined, a bank past the last, a zako type past the last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/director/evt_script.h"
#include "tests/game/director/evt_rows_check.h"

namespace {

TEST(EventScriptCheck, EveryOneOfTheSixtyScriptsIsWellFormed) {
    int scripts = 0;
    for (int g = 0; g < kEventStageGroups; ++g)
        for (int r = 0; r < g_EventDataRows[g]; ++r, ++scripts) {
            SCOPED_TRACE(std::to_string(g) + " " + std::to_string(r));
            EXPECT_EQ(EvScriptFaults(g_EventData[g][r].script, g, g_EventDataRows[g]), std::vector<std::string>{});
        }
    for (int r = 0; r < kEventExtraRows; ++r, ++scripts) {
        SCOPED_TRACE("extra " + std::to_string(r));
        const EVENT_TABLE_ROW& row = g_ExtraEventData[r];
        EXPECT_EQ(row.script[row.index[kEventSectionBody][1]], EVENT_SCENEINIT);
        EXPECT_EQ(EvScriptFaults(row.script, -1, 0), std::vector<std::string>{});
    }
    EXPECT_EQ(scripts, 60);
}

TEST(EventScriptCheck, APlantedBadRecordIsFoundAndNamed) {
    // Plant 0 leaves the script good.
    auto script = [](int plant) {
        EventScriptBuilder b;
        b.Op(EVENT_SELECTINIT, {0}).Body().Op(EVENT_SCENEINIT, {0});
        if (plant == 1) b.Op(9);
        b.Op(EVENT_LOADBANK, {plant == 2 ? 265 : 264}).Op(EVENT_WAIT, {kEvWaitJobs});
        b.Op(EVENT_ZAKOCREATE, {kEvZakoAlways, 1, plant == 3 ? 39 : 32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        b.Op(EVENT_ENDEVENT);
        return b.words;
    };
    const struct {
        int plant;
        const char* named;
    } kCases[] = {{1, "(opcode 9): not defined"}, {2, "(opcode 5): bank 265"}, {3, "(opcode 76): a zako's type 39"}};
    EXPECT_EQ(EvScriptFaults(script(0).data(), 0, 1), std::vector<std::string>{});
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.plant);
        const std::vector<int32_t> words = script(c.plant);
        const std::vector<std::string> faults = EvScriptFaults(words.data(), 0, 1);
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_NE(faults[0].find(c.named), std::string::npos) << faults[0];
    }
}

}  // namespace
