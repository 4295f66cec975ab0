// The fourth stage played under the test display: kov4 on the fixed frame clock from
// ZV_START_STAGE=3 with the shipped tools/play-stage4.input: the scenes of the route that keeps
// to the farmyard (the village lane, the farmyard, the forest track), their enemies (every type
// the stage's banks hold) shot dead, then the boss scene, whose arena starts with the boss in its
// first state; the player's shots at the weak point count against each attack's cancel amount
// and cancel area 1's two runs (blocks 67 and 70), area 2's two attacks (76, 80) and area 3's two
// strikes (85, 87); area 4 plays out, the script removes the boss and the stage is clear. A
// second run on another heap layout gives the same trace and the same pictures. The pictures
// (the frames the script's "# pictures:" and "# frames:" lines name) show each scene's world
// filling the screen with a living enemy, and the weak-point marker over the boss and the cancel
// gauge on area 1's lit ground. The plays are made once for all the checks that read them (see
// kov4_play.h); the sanitizer build's one play ends half a second after the farmyard begins.
#include "tests/game/program/kov4_play.h"

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/png_writer.h"
#include "tests/support/scratch_dir.h"

namespace {

const std::string kSource = std::string(__FILE__).substr(0, std::string(__FILE__).rfind("/tests/"));
constexpr long kFramesAfterLastInput = 40;
// The route that keeps to the farmyard: the lane, the farmyard, the forest track, the boss.
const std::vector<int> kRoute = {0, 1, 3, 4};
constexpr int kBossRow = 4;
// The sanitizer build's play ends half a second after the route's second scene begins.
constexpr size_t kSanitizedScenes = 1;
constexpr long kSanitizedFramesAfter = 30;
// The types of the stage's banks, each shot dead at least once.
const std::vector<int> kStageTypes = {10, 11, 12, 16, 17, 18, 20, 22, 28};

struct Frames : Kov4SceneFrames {
    long marker = -1, cancel = -1;
};

Frames ReadFrames(const std::string& script) {
    Frames f;
    static_cast<Kov4SceneFrames&>(f) = Kov4ReadSceneFrames(script);
    std::smatch m;
    if (std::regex_search(script, m, std::regex(R"(# frames: marker=(\d+) cancel=(\d+))")))
        f.marker = std::stol(m[1]), f.cancel = std::stol(m[2]);
    return f;
}

class XDisplayStage4Play : public Kov4PlaySuite {
protected:
    void SetUp() override {
        const std::string script = kSource + "/tools/play-stage4.input";
        frames = ReadFrames(ScratchReadFile(script));
        ASSERT_GE(frames.marker, 0) << "tools/play-stage4.input names no frames";
        ASSERT_EQ(frames.pictures.size(), kRoute.size() - 1) << "a picture for each scene before the boss's";
        ASSERT_GT(frames.starts.size(), kSanitizedScenes) << "tools/play-stage4.input names no scenes";
        Kov4PlaySpec spec;
        spec.script = script;
        spec.endFrame = frames.last + kFramesAfterLastInput;
        for (const auto& sc : frames.pictures) spec.shotFrames.push_back(sc.second);
        spec.shotFrames.push_back(frames.marker);
        spec.env = {"ZV_START_STAGE=3"};
        // The second play as far as the marker's picture: the boss's fight after it is long.
        UsePlays(Kov4PlayTwice(spec, frames.starts[kSanitizedScenes] + kSanitizedFramesAfter, frames.marker + 1));
    }
    bool Whole() const { return specs()[0].endFrame == frames.last + kFramesAfterLastInput; }

    Frames frames;
};

TEST_F(XDisplayStage4Play, Play) {
    EXPECT_EQ(a().exitCode, 0) << a().err;
    if (b()) {
        EXPECT_EQ(Kov4PlayDifferences(a(), *b(), specs()[1]), std::vector<std::string>{});
    }
}

// The trace: the route's scenes in order (the sanitizer build's as far as it plays), each
// beginning where the script's "# scenes:" line says; in the whole play the enemies of every type
// the stage's banks hold spawned and shot dead by the player and a living enemy in view in most
// of the action scenes' frames.
TEST_F(XDisplayStage4Play, TheRoutesScenesComeInOrderAndEveryTypeOfTheStageIsShotDead) {
    const Kov4Play& r = a();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Kov4ExpectRoute(r.trace, 3, kRoute, frames.starts, Whole() ? kRoute.size() : kSanitizedScenes + 1, Whole());
    if (!Whole()) return;
    Kov4ExpectTypesShotDead(r.trace, kStageTypes);
    EXPECT_GT(Kov4ShareInView(r.trace, 3, -1, kBossRow), 0.60);
}

// Each scene's picture, taken the frame before the player's first shot there that hurt an
// enemy: the world fills the screen, of three or more textured surfaces, and the trace has the
// player's hit on a living enemy right after it.
TEST_F(XDisplayStage4Play, EachScenesPictureShowsItsWorldAndALivingEnemy) {
    const size_t checked = Kov4ExpectScenePictures(a(), frames.pictures, kRoute, specs()[0].endFrame, "stage4_play");
    EXPECT_GE(checked, Whole() ? frames.pictures.size() : kSanitizedScenes);
}

TEST_F(XDisplayStage4Play, TheBossSceneStartsTheBossWhoseFirstRunIsCancelledAtItsWeakPoint) {
    if (!Whole()) GTEST_SKIP() << "the sanitizer build's play ends before the boss";
    const std::string& t = a().trace;
    bool bossScene = false;
    for (const auto& l : Kov4TraceLines(t, "scene")) bossScene = bossScene || (l.at("stage") == "3" && l.at("scene") == "4");
    EXPECT_TRUE(bossScene) << "the forest track goes on to the boss's";
    const auto spawns = Kov4TraceLines(t, "spawn");
    const auto boss = std::find_if(spawns.begin(), spawns.end(), [](const auto& s) { return s.at("slot") == "-1"; });
    ASSERT_NE(boss, spawns.end());
    EXPECT_EQ(boss->at("type"), "36");
    const auto states = Kov4TraceLines(t, "bossstate");
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states[0].at("state"), "561");
    int weak = 0;
    for (const auto& h : Kov4TraceLines(t, "hit")) weak += h.at("type") == "36" && h.at("part") == "53";
    EXPECT_GT(weak, 0);
    const auto cancels = Kov4TraceLines(t, "cancel");
    ASSERT_FALSE(cancels.empty());
    EXPECT_EQ(cancels[0].at("block"), "67");
    // Every attack of areas 1 to 3 cancelled in its block, the areas in turn, then area 4's
    // states as the script sets them.
    std::vector<std::string> blocks, order;
    for (const auto& c : cancels) blocks.push_back(c.at("block"));
    EXPECT_EQ(blocks, (std::vector<std::string>{"67", "70", "76", "80", "85", "87"}));
    for (const auto& l : states) order.push_back(l.at("state"));
    EXPECT_EQ(order, (std::vector<std::string>{"561", "562", "563", "564", "565", "567"}));
    for (const auto& d : Kov4TraceLines(t, "damage")) EXPECT_NE(d.at("kind"), "13") << "an attack of areas 1 to 3 landed";
}

// The script removes the boss, alive as hits leave it, after the area-4 blow; the boss stage
// finishes and the stage is clear.
TEST_F(XDisplayStage4Play, TheFightEndsWithTheBossRemovedAndTheStageClear) {
    if (!Whole()) GTEST_SKIP() << "the sanitizer build's play ends before the boss";
    const std::string& t = a().trace;
    const auto clears = Kov4TraceLines(t, "clear"), states = Kov4TraceLines(t, "bossstate");
    std::vector<std::map<std::string, std::string>> kills;
    for (const auto& k : Kov4TraceLines(t, "kill"))
        if (k.at("slot") == "-1") kills.push_back(k);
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

TEST_F(XDisplayStage4Play, ThePictureShowsTheMarkerAndTheCancelGauge) {
    if (!Whole()) GTEST_SKIP() << "the sanitizer build's play ends before the boss";
    ASSERT_EQ(a().shots.size(), frames.pictures.size() + 1);
    int w = 0, h = 0;
    const std::vector<uint8_t> rgb = ZvTestReadPng(a().shots.back(), &w, &h);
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
