// The fifth stage's boss in play: kov4 on the fixed frame clock from the stage's start
// (ZV_START_STAGE=4) with the shipped tools/stage5-boss.input (recorded by
// tools/record-stage1.sh: the automatic player shoots the boss's body while its attack's cancel
// window is open) goes on from the stage's first scene to the boss scene, which starts the arena
// and makes the boss in its entrance: it rises before the camera, throws its six bits out round
// itself and starts its first attack, whose window the player's hits use up: the attack is
// cancelled and the boss staggers. A second play on another heap gives the same trace and
// pictures; one picture, taken once the bits are out, shows the boss high in the middle of the
// view with the bits' glow round it, the other its stagger with the cancel's flash.
#include "tests/game/program/kov4_play.h"

#include <regex>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace {

const std::string kSource = std::string(__FILE__).substr(0, std::string(__FILE__).rfind("/tests/"));
// The picture: the boss risen (made at 338 once the stage's banks are in, 150 frames of rising),
// its bits thrown out at 488 and flown out by 518.
constexpr long kRisenFrame = 540;
// The play ends a little after the stagger's picture.
constexpr long kFramesAfterStagger = 10;
// The HUD's rows are left out of the bits' glow.
constexpr int kHudRows = 60;

struct Frames {
    long cancel = -1, stagger = -1;
};

Frames ReadFrames(const std::string& script) {
    Frames f;
    std::smatch m;
    if (std::regex_search(script, m, std::regex(R"(# frames: cancel=(\d+) stagger=(\d+))")))
        f.cancel = std::stol(m[1]), f.stagger = std::stol(m[2]);
    return f;
}

class XDisplayStage5BossPlay : public Kov4PlaySuite {
protected:
    void SetUp() override {
        Kov4PlaySpec spec;
        spec.script = kSource + "/tools/stage5-boss.input";
        frames = ReadFrames(ScratchReadFile(spec.script));
        ASSERT_GT(frames.stagger, kRisenFrame) << "tools/stage5-boss.input names no frames";
        spec.endFrame = frames.stagger + kFramesAfterStagger;
        spec.shotFrames = {kRisenFrame, frames.stagger};
        spec.env = {"ZV_START_STAGE=4"};
        UsePlays(Kov4PlayTwice(spec));
    }

    Frames frames;
};

TEST_F(XDisplayStage5BossPlay, Play) {
    for (size_t i = 0; i < plays().size(); ++i) EXPECT_EQ(plays()[i].exitCode, 0) << "play " << i << "\n" << plays()[i].err;
}

TEST_F(XDisplayStage5BossPlay, TheBossSceneMakesTheBossWhoseFirstAttackTheHitsCancel) {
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
    EXPECT_EQ(states, (std::vector<std::string>{"569", "570", "571", "572"})) << "the first 1A cancelled";
    bool fight = false;
    for (const auto& l : Kov4TraceLines(t, "boss")) fight = fight || (l.count("block") && l.at("block") == "90");
    EXPECT_TRUE(fight) << "the arena waits in its fight block";
    const auto cancels = Kov4TraceLines(t, "cancel");
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(cancels[0].at("block"), "90");
    const long cancelled = std::stol(cancels[0].at("frame"));
    EXPECT_LE(cancelled, frames.cancel);
    int hits = 0;
    for (const auto& h : Kov4TraceLines(t, "hit"))
        if (h.at("type") == "37") {
            ++hits;
            if (std::stol(h.at("frame")) > cancelled) {
                EXPECT_EQ(h.at("damage"), "0.00") << "a hit while the boss staggers";
            }
        }
    EXPECT_GT(hits, 5);
    for (const auto& d : Kov4TraceLines(t, "damage")) EXPECT_NE(d.at("kind"), "34") << "the cancelled strike landed";
}

// The boss in the middle of the view, darker than the dusk round it, and the bits' pale cyan
// glow round it.
TEST_F(XDisplayStage5BossPlay, ThePictureShowsTheBossRisenWithItsBitsRoundIt) {
    ASSERT_EQ(a().shots.size(), 2u);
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

// The stagger: the cancel gauge gone from the top bar (its orange fill), the boss still in the
// middle of the view with the cancel's violet sparks round it.
TEST_F(XDisplayStage5BossPlay, TheStaggersPictureShowsTheBossInTheCancelsSparksAndNoGauge) {
    ASSERT_EQ(a().shots.size(), 2u);
    const Kov4Picture p = Kov4ReadPicture(a().shots[1]);
    ASSERT_GT(p.w * p.h, 0);
    long gauge = 0, dark = 0, sparks = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const uint8_t* c = p.At(x, y);
            if (y < p.h / 8 && c[0] > 200 && c[1] > 100 && c[1] < 190 && c[2] < 80) ++gauge;
            const bool middle = x > p.w / 3 && x < 2 * p.w / 3 && y > p.h / 6 && y < 5 * p.h / 6;
            if (middle && c[0] < 70 && c[1] < 60 && c[2] < 80) ++dark;
            if (y >= kHudRows && y < p.h - kHudRows && c[2] > 180 && c[0] > 150 && c[1] < c[0] && c[0] < c[2] + 40) ++sparks;
        }
    EXPECT_EQ(gauge, 0) << "the cancel gauge";
    EXPECT_GT(dark, 1500) << "the boss";
    EXPECT_GT(sparks, 180) << "the cancel's sparks";
}

TEST_F(XDisplayStage5BossPlay, TwoPlaysGiveTheSameTraceAndPictures) {
    if (!b()) GTEST_SKIP() << "one play in the sanitizer build";
    for (const std::string& d : Kov4PlayDifferences(a(), *b(), specs()[0])) ADD_FAILURE() << d;
}

}  // namespace
