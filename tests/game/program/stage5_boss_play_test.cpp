// The fifth stage's boss in play: kov4 on the fixed frame clock from the stage's start
// (ZV_START_STAGE=4) with the shipped tools/stage5-boss.input (recorded by
// tools/record-stage1.sh: the automatic player shoots the wave missiles down, and the boss's body
// while an attack's cancel window is open, its weak point while the whirl has it open) goes on
// from the stage's first scene to the boss scene, which starts the arena and makes the boss in
// its entrance: it rises before the camera, throws its six bits out round itself and starts its
// first attack, whose window the player's hits use up: the attack is cancelled and the boss
// staggers. The fight goes on through its phases, the volleys and the whirl among its attacks,
// to the defeat, and the stage is clear. A second play on another heap gives the same trace and
// pictures (the sanitizer build's play ends after the first stagger); the pictures show the boss
// risen with its bits round it, its stagger with the cancel's flash, a volley of missiles in
// flight and the whirl.
#include "tests/game/program/kov4_play.h"

#include <algorithm>
#include <regex>
#include <sstream>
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

// The play ends a little after the script's last line, the stage's clear.
constexpr long kFramesAfterClear = 10;

struct Frames {
    long cancel = -1, stagger = -1, volley = -1, whirl = -1, last = -1;
};

Frames ReadFrames(const std::string& script) {
    Frames f;
    std::smatch m;
    if (std::regex_search(script, m, std::regex(R"(# frames: cancel=(\d+) stagger=(\d+) volley=(\d+) whirl=(\d+))")))
        f.cancel = std::stol(m[1]), f.stagger = std::stol(m[2]), f.volley = std::stol(m[3]), f.whirl = std::stol(m[4]);
    std::istringstream in(script);
    for (std::string l; std::getline(in, l);)
        if (!l.empty() && l[0] != '#') f.last = std::max(f.last, std::stol(l.substr(0, l.find(' '))));
    return f;
}

class XDisplayStage5BossPlay : public Kov4PlaySuite {
protected:
    void SetUp() override {
        Kov4PlaySpec spec;
        spec.script = kSource + "/tools/stage5-boss.input";
        frames = ReadFrames(ScratchReadFile(spec.script));
        ASSERT_GT(frames.stagger, kRisenFrame) << "tools/stage5-boss.input names no frames";
        ASSERT_GT(frames.whirl, frames.stagger) << "tools/stage5-boss.input names no frames";
        spec.endFrame = frames.last + kFramesAfterClear;
        spec.shotFrames = {kRisenFrame, frames.stagger, frames.volley, frames.whirl};
        spec.env = {"ZV_START_STAGE=4"};
        UsePlays(Kov4PlayTwice(spec, frames.stagger + kFramesAfterStagger));
    }
    // The sanitizer build's play ends after the first stagger.
    bool Whole() const { return specs()[0].endFrame == frames.last + kFramesAfterClear; }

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
    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(states.begin(), states.begin() + 4), (std::vector<std::string>{"569", "570", "571", "572"}))
        << "the first 1A cancelled";
    bool fight = false;
    for (const auto& l : Kov4TraceLines(t, "boss")) fight = fight || (l.count("block") && l.at("block") == "90");
    EXPECT_TRUE(fight) << "the arena waits in its fight block";
    const auto cancels = Kov4TraceLines(t, "cancel");
    ASSERT_GE(cancels.size(), 1u);
    EXPECT_EQ(cancels[0].at("block"), "90");
    const long cancelled = std::stol(cancels[0].at("frame"));
    EXPECT_LE(cancelled, frames.cancel);
    int hits = 0;
    long staggerEnd = cancelled;
    for (const auto& s : Kov4TraceLines(t, "bossstate"))
        if (s.at("type") == "37" && std::stol(s.at("frame")) > cancelled) {
            staggerEnd = std::stol(s.at("frame"));
            break;
        }
    for (const auto& h : Kov4TraceLines(t, "hit"))
        if (h.at("type") == "37") {
            ++hits;
            const long f = std::stol(h.at("frame"));
            if (f > cancelled && (f < staggerEnd || staggerEnd == cancelled)) {
                EXPECT_EQ(h.at("damage"), "0.00") << "a hit while the boss staggers";
            }
        }
    EXPECT_GT(hits, 5);
    for (const auto& d : Kov4TraceLines(t, "damage"))
        if (std::stol(d.at("frame")) <= staggerEnd) {
            EXPECT_NE(d.at("kind"), "34") << "the cancelled strike landed";
        }
}

// The fight to its end: the volleys (577) and the whirl (579) among the attacks before the
// defeat (581, the boss's last state), the boss's kill, then the stage's clear.
TEST_F(XDisplayStage5BossPlay, TheFightGoesThroughTheVolleysAndTheWhirlToTheDefeatAndTheClear) {
    if (!Whole()) GTEST_SKIP() << "the sanitizer build's play ends after the first stagger";
    const std::string& t = a().trace;
    std::vector<std::string> states;
    long defeated = -1;
    for (const auto& s : Kov4TraceLines(t, "bossstate"))
        if (s.at("type") == "37") {
            states.push_back(s.at("state"));
            if (s.at("state") == "581" && defeated < 0) defeated = std::stol(s.at("frame"));
        }
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back(), "581") << "the defeat holds";
    const auto before = [&](const char* state) {
        const auto at = std::find(states.begin(), states.end(), state);
        return at != states.end() && at < std::find(states.begin(), states.end(), "581");
    };
    EXPECT_TRUE(before("577")) << "a volley before the defeat";
    EXPECT_TRUE(before("579")) << "the whirl before the defeat";
    EXPECT_TRUE(before("578") || before("580")) << "a volley or the whirl cancelled";
    long killed = -1;
    for (const auto& k : Kov4TraceLines(t, "kill"))
        if (k.at("type") == "37") {
            EXPECT_EQ(killed, -1) << "one kill";
            killed = std::stol(k.at("frame"));
        }
    ASSERT_GE(defeated, 0);
    EXPECT_LE(std::labs(killed - defeated), 1) << "the boss's kill is its defeat";
    long clear = -1;
    for (const auto& c : Kov4TraceLines(t, "clear"))
        if (c.at("stage") == "4") clear = std::stol(c.at("frame"));
    EXPECT_GT(clear, killed) << "the stage is clear after the kill";
    for (const auto& d : Kov4TraceLines(t, "damage"))
    {
        EXPECT_LT(std::stol(d.at("frame")), defeated) << "a strike after the defeat";
        EXPECT_NE(d.at("kind"), "36") << "a wave missile not shot down";
    }
    // The open weak point (the mask, part 56) takes full hits in the whirl.
    int weak = 0;
    for (const auto& h : Kov4TraceLines(t, "hit"))
        weak += h.at("type") == "37" && h.at("part") == "56" && std::stof(h.at("damage")) > 0.3f;
    EXPECT_GT(weak, 0) << "the whirl's weak point";
}

// The boss in the middle of the view, darker than the dusk round it, and the bits' pale cyan
// glow round it.
TEST_F(XDisplayStage5BossPlay, ThePictureShowsTheBossRisenWithItsBitsRoundIt) {
    ASSERT_EQ(a().shots.size(), specs()[0].shotFrames.size());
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
    ASSERT_EQ(a().shots.size(), specs()[0].shotFrames.size());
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

// The violet glow of the missiles' trails and the boss's effects (the shock, the tornado), and
// the boss's dark body, outside the HUD's rows, counted in sixteen columns of the picture.
constexpr int kColumns = 16;
struct Columns {
    long violet[kColumns] = {}, dark[kColumns] = {};
    int boss = 0;  // the darkest column
    // The violet glow within `reach` columns of the boss's, and beyond it.
    long Near(int reach) const { return Within(reach, true); }
    long Far(int reach) const { return Within(reach, false); }
    long Within(int reach, bool inside) const {
        long n = 0;
        for (int c = 0; c < kColumns; ++c) n += (std::abs(c - boss) <= reach) == inside ? violet[c] : 0;
        return n;
    }
};

Columns ColumnsOf(const Kov4Picture& p) {
    Columns k;
    for (int y = kHudRows; y < p.h - kHudRows; ++y)
        for (int x = 0; x < p.w; ++x) {
            const uint8_t* c = p.At(x, y);
            const int column = x * kColumns / p.w;
            if (c[2] > 200 && c[0] > 150 && c[1] < c[0] && c[0] < c[2] + 40) ++k.violet[column];
            if (c[0] < 70 && c[1] < 60 && c[2] < 80) ++k.dark[column];
        }
    for (int c = 1; c < kColumns; ++c)
        if (k.dark[c] > k.dark[k.boss]) k.boss = c;
    return k;
}

// A volley: its missiles' trails well away from the boss across the view, besides the shock
// round it; none of the other pictures has such glow far from the boss.
TEST_F(XDisplayStage5BossPlay, TheVolleysPictureShowsItsMissilesInFlightAwayFromTheBoss) {
    if (!Whole()) GTEST_SKIP() << "the sanitizer build's play ends after the first stagger";
    for (size_t i = 0; i < a().shots.size(); ++i) {
        const Kov4Picture p = Kov4ReadPicture(a().shots[i]);
        ASSERT_GT(p.w * p.h, 0);
        const Columns k = ColumnsOf(p);
        EXPECT_GT(k.dark[k.boss], 300) << "the boss in picture " << i;
        if (i == 2) {
            EXPECT_GT(k.Far(2), 100) << "the missiles";
        } else {
            EXPECT_LT(k.Far(2), 70) << "picture " << i;
        }
    }
}

// The whirl: the tornado's violet streaks close round the boss, more than its bits (the risen
// picture) or a cancel's sparks (the stagger's) give.
TEST_F(XDisplayStage5BossPlay, TheWhirlsPictureShowsTheTornadoRoundTheBoss) {
    if (!Whole()) GTEST_SKIP() << "the sanitizer build's play ends after the first stagger";
    for (size_t i : {0u, 1u, 3u}) {
        const Columns k = ColumnsOf(Kov4ReadPicture(a().shots[i]));
        if (i == 3) {
            EXPECT_GT(k.Near(2), 450) << "the tornado";
        } else {
            EXPECT_LT(k.Near(2), 350) << "picture " << i;
        }
    }
}

TEST_F(XDisplayStage5BossPlay, TwoPlaysGiveTheSameTraceAndPictures) {
    if (!b()) GTEST_SKIP() << "one play in the sanitizer build";
    for (const std::string& d : Kov4PlayDifferences(a(), *b(), specs()[0])) ADD_FAILURE() << d;
}

}  // namespace
