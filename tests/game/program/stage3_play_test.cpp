// The third stage played under the test display: kov4 on the fixed frame clock, its first credit
// starting at the third stage (ZV_START_STAGE=2), with the shipped tools/play-stage3.input: the
// scenes of the route that keeps to the first of each pair, from the station's ticket hall down
// the stairs to the platform, the running tunnel, the signal room and the siding, their enemies
// (every type the stage's banks hold) shot dead, a life lost, then the train boss's scene, which
// loads the train arena, starts the boss stage and makes the boss (type 35) holding the player
// on the first car; a second run on another heap gives the same trace and the same pictures. The
// pictures (the frames the script's "# pictures:" and "# frames:" lines name) show each scene's
// world filling the screen with a living enemy, and the car, the tunnel and the boss. The plays
// are made once for all the checks that read them (see kov4_play.h); the sanitizer build's one
// play ends half a second after the platform begins (the frame the script's "# scenes:" line
// names).
#include "tests/game/program/kov4_fixture.h"
#include "tests/game/program/kov4_play.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace {

const std::string kSource = std::string(__FILE__).substr(0, std::string(__FILE__).rfind("/tests/"));

// The frames the script's comments name: a picture of each scene (its row, its frame), the
// scenes' starts, and the boss's first cells.
struct Frames : Kov4SceneFrames {
    long boss[2] = {-1, -1};
    std::vector<long> List() const {
        std::vector<long> l;
        for (const auto& s : pictures) l.push_back(s.second);
        l.push_back(boss[0]);
        l.push_back(boss[1]);
        return l;
    }
};

// The route the play takes: the ticket hall, the stairs, the platform, the tunnel, the signal
// room, the siding and the boss.
const std::vector<int> kRoute = {0, 1, 2, 4, 6, 8, 9};
constexpr int kBossRow = 9;
// The play ends a little after the boss's second picture.
constexpr long kFramesAfterBoss = 10;
// The sanitizer build's play ends half a second after the route's third scene begins.
constexpr size_t kSanitizedScenes = 2;
constexpr long kSanitizedFramesAfter = 30;
// The types of the stage's banks, each shot dead at least once.
const std::vector<int> kStageTypes = {5, 6, 7, 10, 11, 18, 21, 27, 30, 32};

// A picture of the play, kept beside the test's output as stage3_play_<frame>.png.
Kov4Picture Picture(const std::string& png, long frame) {
    Kov4Picture p = Kov4KeepPicture(png, "stage3_play_" + std::to_string(frame));
    EXPECT_EQ(p.w, 640);
    EXPECT_EQ(p.h, 480);
    return p;
}

Frames ReadFrames(const std::string& script) {
    Frames f;
    static_cast<Kov4SceneFrames&>(f) = Kov4ReadSceneFrames(script);
    std::smatch m;
    const std::regex line(R"(# frames: boss=(\d+),(\d+))");
    if (std::regex_search(script, m, line)) f.boss[0] = std::stol(m[1]), f.boss[1] = std::stol(m[2]);
    return f;
}

// The share of a box's pixels passing `f`.
template <class F>
double Share(const Kov4Picture& p, int x0, int x1, int y0, int y1, F f) {
    int n = 0, in = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x, ++n) {
            const uint8_t* c = p.At(x, y);
            in += f(int(c[0]), int(c[1]), int(c[2])) ? 1 : 0;
        }
    return n ? double(in) / n : 0.0;
}

class XDisplayStage3Play : public Kov4PlaySuite {
protected:
    void SetUp() override {
        const std::string script = kSource + "/tools/play-stage3.input";
        frames = ReadFrames(ScratchReadFile(script));
        ASSERT_GE(frames.boss[1], 0) << "tools/play-stage3.input names no frames";
        ASSERT_EQ(frames.pictures.size(), kRoute.size() - 1) << "a picture for each scene before the boss's";
        ASSERT_GT(frames.starts.size(), kSanitizedScenes) << "tools/play-stage3.input names no scenes";
        // From the third stage's start.
        Kov4PlaySpec spec;
        spec.script = script;
        spec.endFrame = frames.boss[1] + kFramesAfterBoss;
        spec.shotFrames = frames.List();
        spec.env = {"ZV_START_STAGE=2"};
        UsePlays(Kov4PlayTwice(spec, frames.starts[kSanitizedScenes] + kSanitizedFramesAfter));
    }
    // The play goes on into the boss's scene (not in the sanitizer build).
    bool Whole() const { return specs()[0].endFrame == frames.boss[1] + kFramesAfterBoss; }

    Frames frames;
};

// Makes the suite's plays (under CTest before its other cases): each gets to its end.
TEST_F(XDisplayStage3Play, Play) {
    for (size_t i = 0; i < plays().size(); ++i) EXPECT_EQ(plays()[i].exitCode, 0) << "play " << i << "\n" << plays()[i].err;
}

// The trace: the route's scenes in order (the sanitizer build's as far as it plays), each
// beginning where the script's "# scenes:" line says; in the whole play the enemies of every type
// the stage's banks hold spawned and shot dead by the player, a life lost and a living enemy in
// view in most of the action scenes' frames.
TEST_F(XDisplayStage3Play, TheRoutesScenesComeInOrderAndEveryTypeOfTheStageIsShotDead) {
    const Kov4Play& r = a();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const size_t played = Whole() ? kRoute.size() : kSanitizedScenes + 1;
    Kov4ExpectRoute(r.trace, 2, kRoute, frames.starts, played, Whole());
    if (!Whole()) return;
    Kov4ExpectTypesShotDead(r.trace, kStageTypes);
    EXPECT_GE(Kov4TraceLines(r.trace, "damage").size(), 1u) << "no life lost";
    EXPECT_GT(Kov4ShareInView(r.trace, 2, -1, kBossRow), 0.60);
}

// Each scene's picture, taken the frame before the player's first shot there that hurt an
// enemy: the world fills the screen, of three or more textured surfaces, and the trace has the
// player's hit on a living enemy where the gun pointed, right after it.
TEST_F(XDisplayStage3Play, EachScenesPictureShowsItsWorldAndALivingEnemy) {
    const size_t checked =
        Kov4ExpectScenePictures(a(), frames.pictures, kRoute, specs()[0].endFrame, "stage3_play");
    EXPECT_GE(checked, Whole() ? frames.pictures.size() : kSanitizedScenes);
}

TEST_F(XDisplayStage3Play, ASecondRunOnAnotherHeapGivesTheSameTraceAndTheSamePictures) {
    if (!b()) GTEST_SKIP() << "played once in the sanitizer build";
    for (const std::string& d : Kov4PlayDifferences(a(), *b(), specs()[1])) ADD_FAILURE() << d;
}

// The boss's scene: the boss made once (type 35) in the arena of the third stage, whose first
// blocks run 58, 59, 61 and 62 while the boss fights on the first car.
TEST_F(XDisplayStage3Play, TheBossSceneRunsTheTrainArenaWithTheBossMadeOnce) {
    if (!Whole()) GTEST_SKIP() << "the sanitizer build's play ends before the boss";
    const Kov4Play& r = a();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::map<std::string, std::string>> bossSpawns;
    for (const auto& l : Kov4TraceLines(r.trace, "spawn"))
        if (l.at("slot") == "-1") bossSpawns.push_back(l);
    ASSERT_EQ(bossSpawns.size(), 1u);
    EXPECT_EQ(bossSpawns[0].at("type"), "35");
    std::vector<int> blocks;
    for (const auto& l : Kov4TraceLines(r.trace, "boss")) {
        if (!l.count("block")) continue;
        EXPECT_EQ(l.at("stage"), "2") << l.at("frame");
        blocks.push_back(std::stoi(l.at("block")));
    }
    ASSERT_GE(blocks.size(), 4u);
    EXPECT_EQ(std::vector<int>(blocks.begin(), blocks.begin() + 4), (std::vector<int>{58, 59, 61, 62}));
}

// In the arena the car's pale walls and blue seats stand around the player; the boss's figure,
// warm over the car's grey, in the middle.
TEST_F(XDisplayStage3Play, TheBossPicturesShowTheTrainInTheTunnelAndTheBoss) {
    if (!Whole()) GTEST_SKIP() << "the sanitizer build's play ends before the boss";
    const Kov4Play& r = a();
    const size_t first = frames.pictures.size();
    ASSERT_GE(r.shots.size(), first + 2);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(frames.boss[i]);
        ASSERT_FALSE(r.shots[first + i].empty());
        const Kov4Picture p = Picture(r.shots[first + i], frames.boss[i]);
        const double car = Share(p, 0, 639, 60, 420, [](int red, int green, int blue) {
            return red > 60 && green > 60 && blue > 50 && std::abs(red - green) < 25 && std::abs(green - blue) < 30;
        });
        const double seats =
            Share(p, 0, 639, 60, 420, [](int red, int, int blue) { return blue > red + 30 && blue > 60; });
        const double boss =
            Share(p, 220, 420, 100, 420, [](int red, int, int blue) { return red > blue + 12 && red > 40; });
        EXPECT_GT(car, 0.05) << "the car's walls";
        EXPECT_GT(seats, 0.003) << "the car's seats";
        EXPECT_GT(boss, 0.04) << "the boss";
    }
}

}  // namespace
