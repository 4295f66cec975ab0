// The fifth stage's boss in play: kov4 on the fixed frame clock from the stage's start
// (ZV_START_STAGE=4) with tools/stage5-boss.input (a credit and START, nobody shooting) goes on
// from the stage's first scene to the boss scene, which starts the arena and makes the boss in
// its entrance: it rises before the camera, throws its six bits out round itself and starts its
// first attack. A second play on another heap gives the same trace and pictures; the picture,
// taken once the bits are out, shows the boss high in the middle of the view with the bits'
// glow round it.
#include "tests/game/program/kov4_play.h"

#include <string>
#include <vector>

namespace {

const std::string kSource = std::string(__FILE__).substr(0, std::string(__FILE__).rfind("/tests/"));
// The picture: the boss risen (made at 338 once the stage's banks are in, 150 frames of rising),
// its bits thrown out at 488 and flown out by 518; the end soon after.
constexpr long kRisenFrame = 540;
constexpr long kEndFrame = 550;
// The HUD's rows are left out of the bits' glow.
constexpr int kHudRows = 60;

class XDisplayStage5BossPlay : public Kov4PlaySuite {
protected:
    void SetUp() override {
        Kov4PlaySpec spec;
        spec.script = kSource + "/tools/stage5-boss.input";
        spec.endFrame = kEndFrame;
        spec.shotFrames = {kRisenFrame};
        spec.env = {"ZV_START_STAGE=4"};
        UsePlays(Kov4PlayTwice(spec));
    }
};

TEST_F(XDisplayStage5BossPlay, Play) {
    for (size_t i = 0; i < plays().size(); ++i) EXPECT_EQ(plays()[i].exitCode, 0) << "play " << i << "\n" << plays()[i].err;
}

TEST_F(XDisplayStage5BossPlay, TheBossSceneMakesTheBossWhichEntersAndStartsItsFirstAttack) {
    const std::string& t = a().trace;
    bool bossScene = false;
    for (const auto& l : Kov4TraceLines(t, "scene")) bossScene = bossScene || (l.at("stage") == "4" && l.at("scene") == "6");
    EXPECT_TRUE(bossScene) << "the stand-in scene goes on to the boss's";
    int made = 0;
    for (const auto& s : Kov4TraceLines(t, "spawn")) made += s.at("slot") == "-1" && s.at("type") == "37";
    EXPECT_EQ(made, 1);
    std::vector<std::string> states;
    for (const auto& s : Kov4TraceLines(t, "bossstate"))
        if (s.at("type") == "37") states.push_back(s.at("state"));
    EXPECT_EQ(states, (std::vector<std::string>{"569", "570", "571"}));
    bool fight = false;
    for (const auto& l : Kov4TraceLines(t, "boss")) fight = fight || (l.count("block") && l.at("block") == "90");
    EXPECT_TRUE(fight) << "the arena waits in its fight block";
}

// The boss in the middle of the view, darker than the dusk round it, and the bits' pale cyan
// glow round it.
TEST_F(XDisplayStage5BossPlay, ThePictureShowsTheBossRisenWithItsBitsRoundIt) {
    ASSERT_EQ(a().shots.size(), 1u);
    const Kov4Picture p = Kov4ReadPicture(a().shots[0]);
    ASSERT_GT(p.w * p.h, 0);
    long dark = 0, glow = 0;
    for (int y = kHudRows; y < p.h - kHudRows; ++y)
        for (int x = 0; x < p.w; ++x) {
            const uint8_t* c = p.At(x, y);
            const bool middle = x > p.w / 3 && x < 2 * p.w / 3 && y > p.h / 6 && y < 5 * p.h / 6;
            if (middle && c[0] < 70 && c[1] < 60 && c[2] < 80) ++dark;
            if (c[2] > 200 && c[1] > 170 && c[0] < c[2]) ++glow;
        }
    EXPECT_GT(dark, 1500) << "the boss";
    EXPECT_GT(glow, 60) << "its bits";
}

TEST_F(XDisplayStage5BossPlay, TwoPlaysGiveTheSameTraceAndPictures) {
    if (!b()) GTEST_SKIP() << "one play in the sanitizer build";
    for (const std::string& d : Kov4PlayDifferences(a(), *b(), specs()[0])) ADD_FAILURE() << d;
}

}  // namespace
