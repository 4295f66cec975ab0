// The second stage played under the test display: kov4 on the fixed frame clock, its first
// credit starting at the second stage (ZV_START_STAGE=1), with the shipped
// tools/play-stage2.input: the scenes of the route that keeps to the first of each pair, from the
// canal to the lift hall, their enemies (every type the stage's banks hold) shot dead, a life
// lost, then the elevator arena run from its first block to its last, the boss made once, each of
// its cancel windows broken (so the rides are left early; the roof's once the boss has caught
// the player and the player has shaken free) and the boss shot dead
// before the stage clear; a second run on another heap gives the same trace and the same
// pictures. The pictures (the frames the script's "# pictures:" and "# frames:" lines name) show
// each scene's world filling the screen with a living enemy, and the boss on the car with its
// life bar over its half-broken cancel gauge, on the roof, in the finale and in its fall, and the
// roof's catch with the swing gauge half shaken off. The
// plays are made once for all the checks that read them (see kov4_play.h); the sanitizer build's
// one play ends half a second after the pumping hall begins (the frame the script's "# scenes:"
// line names).
#include "tests/game/program/kov4_fixture.h"
#include "tests/game/program/kov4_play.h"

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace {

const std::string kSource = std::string(__FILE__).substr(0, std::string(__FILE__).rfind("/tests/"));
// The script's last line falls on the clear; the trace's clear line follows.
constexpr long kFramesAfterLastInput = 60;

// The frames the script's comments name: the boss's, a picture of each scene (its row, its
// frame), the scenes' starts.
struct Frames : Kov4SceneFrames {
    long gauges = -1, roof = -1, finale = -1, dead = -1, caught = -1;
    std::vector<long> List() const {
        std::vector<long> l;
        for (const auto& s : pictures) l.push_back(s.second);
        for (long f : {gauges, roof, finale, dead, caught}) l.push_back(f);
        return l;
    }
};

// The route the play takes: the canal, the sewer, the pumping hall, the corridor, the car park,
// the stair, the lobby, the lift hall and the boss.
const std::vector<int> kRoute = {0, 1, 3, 4, 6, 7, 9, 10, 11};
constexpr int kBossRow = 11;
// The sanitizer build's play ends half a second after the route's third scene begins.
constexpr size_t kSanitizedScenes = 2;
constexpr long kSanitizedFramesAfter = 30;
// The types of the stage's banks, each shot dead at least once.
const std::vector<int> kStageTypes = {5, 8, 9, 15, 16, 20, 26, 30, 31};

// The share of the box's pixels that are the stand-in's skin or clothes: warmer than the shaft's
// grey, red over blue.
double Figure(const Kov4Picture& p, int x0, int x1, int y0, int y1) {
    int n = 0, warm = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x, ++n) {
            const uint8_t* c = p.At(x, y);
            warm += c[0] > c[2] + 12 && c[0] > 40;
        }
    return n ? double(warm) / n : 0.0;
}

// A picture of the play, kept beside the test's output as stage2_play_<frame>.png.
Kov4Picture Picture(const std::string& png, long frame) {
    Kov4Picture p = Kov4KeepPicture(png, "stage2_play_" + std::to_string(frame));
    EXPECT_EQ(p.w, 640);
    EXPECT_EQ(p.h, 480);
    return p;
}

Frames ReadFrames(const std::string& script) {
    Frames f;
    static_cast<Kov4SceneFrames&>(f) = Kov4ReadSceneFrames(script);
    std::smatch m;
    const std::regex line(R"(# frames: boss-gauges=(\d+) roof=(\d+) finale=(\d+) dead=(\d+) catch=(\d+))");
    if (std::regex_search(script, m, line)) {
        f.gauges = std::stol(m[1]), f.roof = std::stol(m[2]), f.finale = std::stol(m[3]), f.dead = std::stol(m[4]);
        f.caught = std::stol(m[5]);
    }
    return f;
}

class XDisplayStage2Play : public Kov4PlaySuite {
protected:
    void SetUp() override {
        const std::string script = kSource + "/tools/play-stage2.input";
        frames = ReadFrames(ScratchReadFile(script));
        ASSERT_GE(frames.dead, 0) << "tools/play-stage2.input names no frames";
        ASSERT_EQ(frames.pictures.size(), kRoute.size() - 1) << "a picture for each scene before the boss's";
        ASSERT_GT(frames.starts.size(), kSanitizedScenes) << "tools/play-stage2.input names no scenes";
        // From the second stage's start.
        Kov4PlaySpec spec;
        spec.script = script;
        spec.endFrame = frames.last + kFramesAfterLastInput;
        spec.shotFrames = frames.List();
        spec.env = {"ZV_START_STAGE=1"};
        UsePlays(Kov4PlayTwice(spec, frames.starts[kSanitizedScenes] + kSanitizedFramesAfter));
    }
    // The play goes on to the stage clear (not in the sanitizer build).
    bool Whole() const { return specs()[0].endFrame == frames.last + kFramesAfterLastInput; }

    Frames frames;
};

// Makes the suite's plays (under CTest before its other cases): each gets to its end.
TEST_F(XDisplayStage2Play, Play) {
    for (size_t i = 0; i < plays().size(); ++i) EXPECT_EQ(plays()[i].exitCode, 0) << "play " << i << "\n" << plays()[i].err;
}

// The trace: the route's scenes in order (the sanitizer build's as far as it plays), each
// beginning where the script's "# scenes:" line says; in the whole play the enemies of every type
// the stage's banks hold spawned and shot dead by the player, a life lost, a living enemy in view
// in most of the action scenes' frames, and the stage cleared after the boss's scene.
TEST_F(XDisplayStage2Play, TheRoutesScenesComeInOrderAndEveryTypeOfTheStageIsShotDead) {
    const Kov4Play& r = a();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Kov4ExpectRoute(r.trace, 1, kRoute, frames.starts, Whole() ? kRoute.size() : kSanitizedScenes + 1, Whole());
    if (!Whole()) return;
    Kov4ExpectTypesShotDead(r.trace, kStageTypes);
    EXPECT_GE(Kov4TraceLines(r.trace, "damage").size(), 1u) << "no life lost";
    EXPECT_GT(Kov4ShareInView(r.trace, 1, -1, kBossRow), 0.60);
}

// Each scene's picture, taken the frame before the player's first shot there that hurt an
// enemy: the world fills the screen, of three or more textured surfaces, and the trace has the
// player's hit on a living enemy where the gun pointed, right after it.
TEST_F(XDisplayStage2Play, EachScenesPictureShowsItsWorldAndALivingEnemy) {
    const size_t checked = Kov4ExpectScenePictures(a(), frames.pictures, kRoute, specs()[0].endFrame, "stage2_play");
    EXPECT_GE(checked, Whole() ? frames.pictures.size() : kSanitizedScenes);
}

TEST_F(XDisplayStage2Play, ASecondRunOnAnotherHeapGivesTheSameTraceAndTheSamePictures) {
    if (!b()) GTEST_SKIP() << "played once in the sanitizer build";
    for (const std::string& d : Kov4PlayDifferences(a(), *b(), specs()[1])) ADD_FAILURE() << d;
}

// The trace: the boss made once (type 34) in the arena of the second
// stage, whose blocks run from 37 to 57 in their order, a ride or the top repeating only while
// nothing leaves it; the first ride, the second and the roof each left by the boss's request
// once a cancel window broke (40, 45, 53 come); the boss shot dead by the player in the
// finale (block 55), then the stage clear.
TEST_F(XDisplayStage2Play, TheArenaRunsFromTheFirstRideToItsEndAndTheBossIsShotDead) {
    if (!Whole()) GTEST_SKIP() << "the sanitizer build's play ends before the boss";
    const Kov4Play& r = a();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::map<std::string, std::string>> bossSpawns, bossKills;
    for (const auto& l : Kov4TraceLines(r.trace, "spawn"))
        if (l.at("slot") == "-1") bossSpawns.push_back(l);
    for (const auto& l : Kov4TraceLines(r.trace, "kill"))
        if (l.at("slot") == "-1") bossKills.push_back(l);
    ASSERT_EQ(bossSpawns.size(), 1u);
    EXPECT_EQ(bossSpawns[0].at("type"), "34");
    std::vector<int> blocks;
    long finale = -1, end = -1;
    for (const auto& l : Kov4TraceLines(r.trace, "boss")) {
        if (!l.count("block")) continue;
        EXPECT_EQ(l.at("stage"), "1") << l.at("frame");
        blocks.push_back(std::stoi(l.at("block")));
        if (blocks.back() == 55) finale = std::stol(l.at("frame"));
        if (blocks.back() == 57) end = std::stol(l.at("frame"));
    }
    ASSERT_FALSE(blocks.empty()) << "no boss stage ran";
    EXPECT_EQ(blocks.front(), 37);
    EXPECT_EQ(blocks.back(), 57);
    for (size_t i = 1; i < blocks.size(); ++i) {
        const std::pair<int, int> step = {blocks[i - 1], blocks[i]};
        const bool again = step == std::make_pair(39, 38) || step == std::make_pair(44, 43) || step == std::make_pair(49, 48);
        EXPECT_TRUE(blocks[i] == blocks[i - 1] + 1 || again) << blocks[i - 1] << " to " << blocks[i];
    }
    for (int b : {40, 45, 50, 53, 55, 56})
        EXPECT_NE(std::find(blocks.begin(), blocks.end(), b), blocks.end()) << "block " << b;
    ASSERT_EQ(bossKills.size(), 1u) << "the boss was not shot dead";
    EXPECT_EQ(bossKills[0].at("type"), "34");
    EXPECT_EQ(bossKills[0].at("player"), "0");
    const long killed = std::stol(bossKills[0].at("frame"));
    EXPECT_GE(killed, finale);
    EXPECT_LE(killed, end);
    const auto clears = Kov4TraceLines(r.trace, "clear");
    ASSERT_EQ(clears.size(), 1u) << "the stage was not cleared";
    EXPECT_EQ(clears[0].at("stage"), "1");
    EXPECT_GT(std::stol(clears[0].at("frame")), end);
}

// On the first ride: the boss's life bar (x 170 to 470 about y 30) held while its first cancel
// window runs, its cancel gauge below (x 220 to 420 about y 52) broken from a third to two thirds,
// the boss's figure in the middle of the screen. On the roof and in the finale the figure is in
// view again, the life bar shorter each time; in its fall the life bar has gone.
TEST_F(XDisplayStage2Play, ThePicturesShowTheBossOnTheCarWithItsGaugesThenOnTheRoofAndInTheFinale) {
    if (!Whole()) GTEST_SKIP() << "the sanitizer build's play ends before the boss";
    const Kov4Play& r = a();
    const std::vector<long> all = frames.List();
    const size_t first = frames.pictures.size();
    const std::vector<long> list(all.begin() + long(first), all.end());
    ASSERT_GE(r.shots.size(), all.size());
    std::vector<Kov4Picture> p;
    for (size_t i = 0; i < list.size(); ++i) {
        ASSERT_FALSE(r.shots[first + i].empty()) << "frame " << list[i];
        p.push_back(Picture(r.shots[first + i], list[i]));
    }
    const auto life = [&](size_t i) { return Kov4ShareNear(p[i], 175, 465, 28, 32, 182, 5, 3); };
    EXPECT_GT(life(0), 0.8) << "the life bar full on the first ride";
    EXPECT_GT(Kov4ShareNear(p[0], 223, 285, 51, 53, 224, 124, 5), 0.8) << "the cancel done";
    EXPECT_LT(Kov4ShareNear(p[0], 355, 417, 51, 53, 224, 124, 5), 0.05) << "the cancel to do";
    EXPECT_GT(Figure(p[0], 240, 400, 120, 400), 0.3) << "the boss on the car";
    for (size_t i : {1, 2}) {
        EXPECT_GT(Figure(p[i], 240, 400, 60, 340), 0.06) << "the boss, frame " << list[i];
        EXPECT_LT(life(i), life(i - 1)) << "frame " << list[i];
        EXPECT_GT(life(i), 0.05) << "frame " << list[i];
    }
    EXPECT_LT(life(3), 0.05) << "the life bar gone as the boss falls";
}

// The share of the box's pixels of the swing gauge's bar, red to gold.
double SwingBar(const Kov4Picture& p, int x0, int x1, int y0, int y1) {
    int n = 0, bar = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x, ++n) {
            const uint8_t* c = p.At(x, y);
            bar += c[0] > 200 && c[1] > 40 && c[1] < 235 && c[2] < 110;
        }
    return n ? double(bar) / n : 0.0;
}

// The roof's catch, half its gauge shaken off: the swing gauge's bar (x 210 to 430 about y 123)
// filled from its left to about its middle and dark beyond, the boss's figure in view below it
// (brought down from its place far above to the roof before the players).
TEST_F(XDisplayStage2Play, TheCatchsPictureShowsTheSwingGaugeHalfShakenOffAndTheBossBeforeThePlayers) {
    if (!Whole()) GTEST_SKIP() << "the sanitizer build's play ends before the boss";
    const Kov4Play& r = a();
    const size_t i = frames.List().size() - 1;
    ASSERT_GT(r.shots.size(), i);
    ASSERT_FALSE(r.shots[i].empty()) << "frame " << frames.caught;
    const Kov4Picture p = Picture(r.shots[i], frames.caught);
    EXPECT_GT(SwingBar(p, 214, 285, 120, 126), 0.8) << "shaken off";
    EXPECT_LT(SwingBar(p, 355, 426, 120, 126), 0.05) << "still to shake off";
    EXPECT_GT(Figure(p, 200, 440, 140, 400), 0.06) << "the boss before the players";
}

}  // namespace
