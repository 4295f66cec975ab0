// The fourth stage's boss fight under the test display: kov4 on the fixed frame clock from
// ZV_START_STAGE=3 with the shipped tools/stage4-boss.input plays the stage's first scene,
// changes to the boss scene, whose arena starts with the boss in its first state; the player's
// shots at the weak point count against each attack's cancel amount and cancel area 1's two runs
// (blocks 67 and 70), area 2's two attacks (76, 80) and area 3's two strikes (85, 87); area 4
// plays out, the script removes the boss and the stage is clear. A second run on another heap
// layout gives the same trace and the same pictures; the picture the script's "# frames:" line
// names shows the weak-point marker over the boss and the cancel gauge, on area 1's lit ground.
// The plays are made once for all the checks that read them (see kov4_play.h).
#include "tests/game/program/kov4_play.h"

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/png_writer.h"
#include "tests/support/scratch_dir.h"

namespace {

const std::string kSource = std::string(__FILE__).substr(0, std::string(__FILE__).rfind("/tests/"));
constexpr long kFramesAfterLastInput = 40;
// The sanitizer build's play ends a second after the first cancel.
constexpr long kSanitizedFramesAfterCancel = 60;

struct Frames {
    long marker = -1, cancel = -1, last = -1;
};

Frames ReadFrames(const std::string& script) {
    Frames f;
    std::smatch m;
    if (std::regex_search(script, m, std::regex(R"(# frames: marker=(\d+) cancel=(\d+))")))
        f.marker = std::stol(m[1]), f.cancel = std::stol(m[2]);
    std::istringstream in(script);
    for (std::string l; std::getline(in, l);) {
        if (l.empty() || l[0] == '#') continue;
        f.last = std::max(f.last, std::stol(l.substr(0, l.find(' '))));
    }
    return f;
}

// The trace's lines of one kind, each as its fields (and "frame").
std::vector<std::map<std::string, std::string>> Lines(const std::string& trace, const std::string& kind) {
    std::vector<std::map<std::string, std::string>> out;
    std::istringstream in(trace);
    for (std::string l; std::getline(in, l);) {
        std::istringstream words(l);
        std::string frame, k;
        if (!(words >> frame >> k) || k != kind) continue;
        std::map<std::string, std::string> fields = {{"frame", frame}};
        for (std::string f; words >> f;) {
            const size_t eq = f.find('=');
            if (eq != std::string::npos) fields[f.substr(0, eq)] = f.substr(eq + 1);
        }
        out.push_back(fields);
    }
    return out;
}

class XDisplayStage4BossPlay : public Kov4PlaySuite {
protected:
    void SetUp() override {
        const std::string script = kSource + "/tools/stage4-boss.input";
        frames = ReadFrames(ScratchReadFile(script));
        ASSERT_GE(frames.marker, 0) << "tools/stage4-boss.input names no frames";
        Kov4PlaySpec spec;
        spec.script = script;
        spec.endFrame = frames.last + kFramesAfterLastInput;
        spec.shotFrames = {frames.marker};
        spec.env = {"ZV_START_STAGE=3"};
        UsePlays(Kov4PlayTwice(spec, frames.cancel + kSanitizedFramesAfterCancel));
    }
    bool Whole() const { return specs()[0].endFrame == frames.last + kFramesAfterLastInput; }

    Frames frames;
};

TEST_F(XDisplayStage4BossPlay, Play) {
    EXPECT_EQ(a().exitCode, 0) << a().err;
    if (b()) {
        EXPECT_EQ(Kov4PlayDifferences(a(), *b(), specs()[1]), std::vector<std::string>{});
    }
}

TEST_F(XDisplayStage4BossPlay, TheBossSceneStartsTheBossWhoseFirstRunIsCancelledAtItsWeakPoint) {
    const std::string& t = a().trace;
    bool bossScene = false;
    for (const auto& l : Lines(t, "scene")) bossScene = bossScene || (l.at("stage") == "3" && l.at("scene") == "4");
    EXPECT_TRUE(bossScene) << "the stand-in scene goes on to the boss's";
    const auto spawns = Lines(t, "spawn");
    const auto boss = std::find_if(spawns.begin(), spawns.end(), [](const auto& s) { return s.at("slot") == "-1"; });
    ASSERT_NE(boss, spawns.end());
    EXPECT_EQ(boss->at("type"), "36");
    const auto states = Lines(t, "bossstate");
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states[0].at("state"), "561");
    int weak = 0;
    for (const auto& h : Lines(t, "hit")) weak += h.at("type") == "36" && h.at("part") == "53";
    EXPECT_GT(weak, 0);
    const auto cancels = Lines(t, "cancel");
    ASSERT_FALSE(cancels.empty());
    EXPECT_EQ(cancels[0].at("block"), "67");
    if (!Whole()) return;
    // Every attack of areas 1 to 3 cancelled in its block, the areas in turn, then area 4's
    // states as the script sets them.
    std::vector<std::string> blocks, order;
    for (const auto& c : cancels) blocks.push_back(c.at("block"));
    EXPECT_EQ(blocks, (std::vector<std::string>{"67", "70", "76", "80", "85", "87"}));
    for (const auto& l : states) order.push_back(l.at("state"));
    EXPECT_EQ(order, (std::vector<std::string>{"561", "562", "563", "564", "565", "567"}));
    for (const auto& d : Lines(t, "damage")) EXPECT_NE(d.at("kind"), "13") << "an attack of areas 1 to 3 landed";
}

// The script removes the boss, alive as hits leave it, after the area-4 blow; the boss stage
// finishes and the stage is clear.
TEST_F(XDisplayStage4BossPlay, TheFightEndsWithTheBossRemovedAndTheStageClear) {
    if (!Whole()) GTEST_SKIP() << "the sanitizer build's play ends in area 1";
    const std::string& t = a().trace;
    const auto kills = Lines(t, "kill"), clears = Lines(t, "clear"), states = Lines(t, "bossstate");
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].at("slot"), "-1");
    EXPECT_EQ(kills[0].at("type"), "36");
    EXPECT_EQ(kills[0].at("player"), "-1") << "removed by the script";
    ASSERT_FALSE(states.empty());
    EXPECT_GT(std::stol(kills[0].at("frame")), std::stol(states.back().at("frame")));
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears[0].at("stage"), "3");
    EXPECT_GE(std::stol(clears[0].at("frame")), std::stol(kills[0].at("frame")));
}

TEST_F(XDisplayStage4BossPlay, ThePictureShowsTheMarkerAndTheCancelGauge) {
    ASSERT_EQ(a().shots.size(), 1u);
    int w = 0, h = 0;
    const std::vector<uint8_t> rgb = ZvTestReadPng(a().shots[0], &w, &h);
    ASSERT_GT(w * h, 0);
    // The gauge's gold fill in the top eighth; the marker's red somewhere below it.
    int gold = 0, red = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
            if (y < h / 8 && p[0] > 200 && p[1] > 140 && p[1] < 230 && p[2] < 90) ++gold;
            if (y >= h / 8 && p[0] > 200 && p[1] < 100 && p[2] < 80) ++red;
        }
    EXPECT_GT(gold, 20) << "the cancel gauge";
    EXPECT_GT(red, 20) << "the weak-point marker";
    // Area 1's ground, lit and textured, fills the bottom of the picture above the HUD's row.
    int ground = 0, n = 0;
    for (int y = h * 5 / 8; y < h * 7 / 8; ++y)
        for (int x = 0; x < w; ++x, ++n) {
            const uint8_t* p = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
            ground += p[0] + p[1] + p[2] > 90;
        }
    EXPECT_GT(ground, n * 9 / 10) << "the ground draws";
}

}  // namespace
