// The second stage lost under the test display: kov4 from the second stage's start
// (ZV_START_STAGE=1) with the shipped tools/lose-stage2.input, which plays the canal and then
// never shoots: the sewer's enemies take the player's lives, the continue countdown runs out and
// the game is over, the ranking following; the play ends a few frames after (the script's "# over:"
// line names the frame the game mode went). Played once, in the normal build only: the loss is the
// whole of the play, and the stage's play suite plays the same scenes twice, and under the
// sanitizers.
#include "tests/game/program/kov4_fixture.h"
#include "tests/game/program/kov4_play.h"

#include <regex>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tests/support/test_env.h"

namespace {

const std::string kSource = std::string(__FILE__).substr(0, std::string(__FILE__).rfind("/tests/"));
constexpr long kFramesAfterOver = 10;
constexpr int kStage = 1, kCanal = 0, kSewer = 1;
constexpr int kModeRanking = 7, kModeGame = 8;

class XDisplayStage2LosePlay : public Kov4PlaySuite {
protected:
    void SetUp() override {
        if (kZvSanitizerBuild) GTEST_SKIP() << "the normal build's";
        const std::string script = kSource + "/tools/lose-stage2.input";
        std::smatch m;
        const std::string text = ScratchReadFile(script);
        ASSERT_TRUE(std::regex_search(text, m, std::regex(R"(# over: (\d+))"))) << "tools/lose-stage2.input names no game over";
        over = std::stol(m[1]);
        Kov4PlaySpec spec;
        spec.script = script;
        spec.endFrame = over + kFramesAfterOver;
        spec.env = {"ZV_START_STAGE=1"};
        UsePlays({spec});
    }
    long over = -1;
};

TEST_F(XDisplayStage2LosePlay, Play) {
    for (size_t i = 0; i < plays().size(); ++i) EXPECT_EQ(plays()[i].exitCode, 0) << "play " << i << "\n" << plays()[i].err;
}

// The canal, then the sewer, where every life goes; the countdown starts once and runs out with
// no continue taken, nothing is cleared, and the game mode gives way to the ranking at the frame
// the script names.
TEST_F(XDisplayStage2LosePlay, TheSewerTakesEveryLifeAndTheCountdownRunsOutIntoTheRanking) {
    const std::string& t = a().trace;
    std::vector<int> rows;
    for (const auto& l : Kov4TraceLines(t, "scene"))
        if (std::stoi(l.at("stage")) == kStage) rows.push_back(std::stoi(l.at("scene")));
    EXPECT_EQ(rows, (std::vector<int>{kCanal, kSewer}));
    const auto damage = Kov4TraceLines(t, "damage");
    ASSERT_FALSE(damage.empty());
    EXPECT_EQ(damage.back().at("life"), "0");
    std::vector<std::string> states;
    for (const auto& l : Kov4TraceLines(t, "continue")) states.push_back(l.at("state"));
    EXPECT_EQ(states, (std::vector<std::string>{"countdown", "expired"}));
    EXPECT_TRUE(Kov4TraceLines(t, "clear").empty());
    // The first mode after the last life lost.
    const long lastDamage = std::stol(damage.back().at("frame"));
    long left = -1;
    int next = -1;
    for (const auto& l : Kov4TraceLines(t, "mode")) {
        const long f = std::stol(l.at("frame"));
        if (f > lastDamage && std::stoi(l.at("id")) != kModeGame) {
            left = f, next = std::stoi(l.at("id"));
            break;
        }
    }
    EXPECT_EQ(next, kModeRanking) << "the ranking after the game";
    EXPECT_EQ(left, over);
}

}  // namespace
