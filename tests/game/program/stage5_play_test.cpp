// The fifth stage played under the test display: kov4 on the fixed frame clock from
// ZV_START_STAGE=4 with the shipped tools/play-stage5.input (recorded by tools/record-stage1.sh):
// the scenes of the route that keeps to the depot (the petrol station, the road with the
// players' car, the motel, the truck depot, the quarry road), their enemies (every type the
// stage's banks hold) shot dead, then the boss scene, which starts the arena and makes the boss
// in its entrance: it rises before the camera, throws its six bits out round itself and starts
// its first attack, whose window the player's hits use up (the automatic player shoots the wave
// missiles down, and the boss's body while an attack's cancel window is open, its weak point
// while the whirl has it open): the attack is cancelled and the boss staggers. The fight goes
// on through its phases, the volleys and the whirl among its attacks, to the defeat, and the
// stage is clear. A second play on another heap gives the same trace and pictures as far as the
// first stagger; the pictures show each scene's world filling the screen with a living enemy,
// the boss risen with its bits round it, its stagger with the cancel's flash, a volley of
// missiles in flight and the whirl. The plays are made once for all the checks that read them
// (see kov4_play.h); the sanitizer build's one play ends half a second after the road begins.
#include "tests/game/program/kov4_play.h"

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace {

const std::string kSource = std::string(__FILE__).substr(0, std::string(__FILE__).rfind("/tests/"));
// The second play ends a little after the stagger's picture.
constexpr long kFramesAfterStagger = 10;
// The HUD's rows are left out of the bits' glow.
constexpr int kHudRows = 60;

// The play ends a little after the script's last line, the stage's clear.
constexpr long kFramesAfterClear = 10;

// The route that keeps to the depot: the petrol station, the road, the motel, the depot, the
// quarry road, the boss.
const std::vector<int> kRoute = {0, 1, 2, 3, 5, 6};
constexpr int kBossRow = 6;
// The sanitizer build's play ends half a second after the route's second scene begins.
constexpr size_t kSanitizedScenes = 1;
constexpr long kSanitizedFramesAfter = 30;
// The types of the stage's banks, each shot dead at least once.
const std::vector<int> kStageTypes = {1, 12, 13, 15, 16, 17, 22, 23, 24};

struct Frames : Kov4SceneFrames {
    long risen = -1, cancel = -1, stagger = -1, volley = -1, whirl = -1;
};

Frames ReadFrames(const std::string& script) {
    Frames f;
    static_cast<Kov4SceneFrames&>(f) = Kov4ReadSceneFrames(script);
    std::smatch m;
    if (std::regex_search(script, m,
                          std::regex(R"(# frames: risen=(\d+) cancel=(\d+) stagger=(\d+) volley=(\d+) whirl=(\d+))")))
        f.risen = std::stol(m[1]), f.cancel = std::stol(m[2]), f.stagger = std::stol(m[3]), f.volley = std::stol(m[4]),
        f.whirl = std::stol(m[5]);
    return f;
}

class XDisplayStage5Play : public Kov4PlaySuite {
protected:
    void SetUp() override {
        Kov4PlaySpec spec;
        spec.script = kSource + "/tools/play-stage5.input";
        frames = ReadFrames(ScratchReadFile(spec.script));
        ASSERT_GT(frames.stagger, frames.risen) << "tools/play-stage5.input names no frames";
        ASSERT_GT(frames.whirl, frames.stagger) << "tools/play-stage5.input names no frames";
        ASSERT_EQ(frames.pictures.size(), kRoute.size() - 1) << "a picture for each scene before the boss's";
        ASSERT_GT(frames.starts.size(), kSanitizedScenes) << "tools/play-stage5.input names no scenes";
        spec.endFrame = frames.last + kFramesAfterClear;
        for (const auto& sc : frames.pictures) spec.shotFrames.push_back(sc.second);
        for (long f : {frames.risen, frames.stagger, frames.volley, frames.whirl}) spec.shotFrames.push_back(f);
        spec.env = {"ZV_START_STAGE=4"};
        UsePlays(Kov4PlayTwice(spec, frames.starts[kSanitizedScenes] + kSanitizedFramesAfter, frames.stagger + kFramesAfterStagger));
    }
    // The sanitizer build's play ends in the road's scene.
    bool Whole() const { return specs()[0].endFrame == frames.last + kFramesAfterClear; }
    // The boss's pictures, after the scenes'.
    const std::string& BossShot(size_t i) const { return a().shots[frames.pictures.size() + i]; }

    Frames frames;
};

TEST_F(XDisplayStage5Play, Play) {
    for (size_t i = 0; i < plays().size(); ++i) EXPECT_EQ(plays()[i].exitCode, 0) << "play " << i << "\n" << plays()[i].err;
}

// The trace: the route's scenes in order (the sanitizer build's as far as it plays), each
// beginning where the script's "# scenes:" line says; in the whole play the enemies of every type
// the stage's banks hold spawned and shot dead by the player and a living enemy in view in most
// of the action scenes' frames.
TEST_F(XDisplayStage5Play, TheRoutesScenesComeInOrderAndEveryTypeOfTheStageIsShotDead) {
    const Kov4Play& r = a();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Kov4ExpectRoute(r.trace, 4, kRoute, frames.starts, Whole() ? kRoute.size() : kSanitizedScenes + 1, Whole());
    if (!Whole()) return;
    Kov4ExpectTypesShotDead(r.trace, kStageTypes);
    EXPECT_GT(Kov4ShareInView(r.trace, 4, -1, kBossRow), 0.60);
}

// Each scene's picture, taken the frame before the player's first shot there that hurt an
// enemy: the world fills the screen, of three or more textured surfaces, and the trace has the
// player's hit on a living enemy right after it.
TEST_F(XDisplayStage5Play, EachScenesPictureShowsItsWorldAndALivingEnemy) {
    const size_t checked = Kov4ExpectScenePictures(a(), frames.pictures, kRoute, specs()[0].endFrame, "stage5_play");
    EXPECT_GE(checked, Whole() ? frames.pictures.size() : kSanitizedScenes);
}

TEST_F(XDisplayStage5Play, TheBossSceneMakesTheBossWhoseFirstAttackTheHitsCancel) {
    if (!Whole()) GTEST_SKIP() << "the sanitizer build's play ends before the boss";
    const std::string& t = a().trace;
    bool bossScene = false;
    for (const auto& l : Kov4TraceLines(t, "scene")) bossScene = bossScene || (l.at("stage") == "4" && l.at("scene") == "6");
    EXPECT_TRUE(bossScene) << "the quarry road goes on to the boss's";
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
TEST_F(XDisplayStage5Play, TheFightGoesThroughTheVolleysAndTheWhirlToTheDefeatAndTheClear) {
    if (!Whole()) GTEST_SKIP() << "the sanitizer build's play ends before the boss";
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
    // The player shoots the wave missiles down, all but a few of the volleys' dozens.
    int missiles = 0;
    for (const auto& d : Kov4TraceLines(t, "damage")) {
        EXPECT_LT(std::stol(d.at("frame")), defeated) << "a strike after the defeat";
        missiles += d.at("kind") == "36";
    }
    EXPECT_LE(missiles, 3) << "wave missiles not shot down";
    // The open weak point (the mask, part 56) takes full hits in the whirl.
    int weak = 0;
    for (const auto& h : Kov4TraceLines(t, "hit"))
        weak += h.at("type") == "37" && h.at("part") == "56" && std::stof(h.at("damage")) > 0.3f;
    EXPECT_GT(weak, 0) << "the whirl's weak point";
}

// The boss in the middle of the view, darker than the dusk round it, and the bits' pale cyan
// glow round it.
TEST_F(XDisplayStage5Play, ThePictureShowsTheBossRisenWithItsBitsRoundIt) {
    if (!Whole()) GTEST_SKIP() << "the sanitizer build's play ends before the boss";
    ASSERT_EQ(a().shots.size(), specs()[0].shotFrames.size());
    const Kov4Picture p = Kov4ReadPicture(BossShot(0));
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
TEST_F(XDisplayStage5Play, TheStaggersPictureShowsTheBossInTheCancelsSparksAndNoGauge) {
    if (!Whole()) GTEST_SKIP() << "the sanitizer build's play ends before the boss";
    ASSERT_EQ(a().shots.size(), specs()[0].shotFrames.size());
    const Kov4Picture p = Kov4ReadPicture(BossShot(1));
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
TEST_F(XDisplayStage5Play, TheVolleysPictureShowsItsMissilesInFlightAwayFromTheBoss) {
    if (!Whole()) GTEST_SKIP() << "the sanitizer build's play ends before the boss";
    for (size_t i = 0; i < 4; ++i) {
        const Kov4Picture p = Kov4ReadPicture(BossShot(i));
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
TEST_F(XDisplayStage5Play, TheWhirlsPictureShowsTheTornadoRoundTheBoss) {
    if (!Whole()) GTEST_SKIP() << "the sanitizer build's play ends before the boss";
    for (size_t i : {0u, 1u, 3u}) {
        const Columns k = ColumnsOf(Kov4ReadPicture(BossShot(i)));
        if (i == 3) {
            EXPECT_GT(k.Near(2), 350) << "the tornado";
        } else {
            EXPECT_LT(k.Near(2), 350) << "picture " << i;
        }
    }
}

TEST_F(XDisplayStage5Play, TwoPlaysGiveTheSameTraceAndPictures) {
    if (!b()) GTEST_SKIP() << "one play in the sanitizer build";
    for (const std::string& d : Kov4PlayDifferences(a(), *b(), specs()[1])) ADD_FAILURE() << d;
}

}  // namespace
