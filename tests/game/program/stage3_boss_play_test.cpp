// The third stage's boss fight in play: kov4 on the fixed frame clock, its first credit starting
// at the third stage (ZV_START_STAGE=2) with the shipped tools/play-stage3.input (a credit and
// START, no shot): the stage's first scene with its small animals, the leaping zombie's, then its
// boss scene, which
// loads the train arena, starts the boss stage and makes the boss (type 35) holding the player
// on the first car. The trace shows the arena's blocks 58, 59, 61 and 62 in order, the boss made
// once; the pictures, taken in the arena, show the tunnel's lamps and the car around the player
// and the boss's figure in front; a second run on another heap gives the same trace and pictures.
// The plays are made once for all the checks that read them (see kov4_play.h).
#include "tests/game/program/kov4_fixture.h"
#include "tests/game/program/kov4_play.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

const std::string kSource = std::string(__FILE__).substr(0, std::string(__FILE__).rfind("/tests/"));
// The boss scene begins about frame 340; the pictures fall in the boss's first cells.
const std::vector<long> kPictures = {470, 570};
constexpr long kEnd = 580;
constexpr long kSanitizedEnd = 480;

class XDisplayStage3BossPlay : public Kov4PlaySuite {
protected:
    void SetUp() override {
        Kov4PlaySpec spec;
        spec.script = kSource + "/tools/play-stage3.input";
        spec.endFrame = kEnd;
        spec.shotFrames = kPictures;
        spec.env = {"ZV_START_STAGE=2"};
        UsePlays(Kov4PlayTwice(spec, kSanitizedEnd));
    }
    bool Whole() const { return specs()[0].endFrame == kEnd; }
};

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

TEST_F(XDisplayStage3BossPlay, Play) {
    for (size_t i = 0; i < plays().size(); ++i) EXPECT_EQ(plays()[i].exitCode, 0) << "play " << i << "\n" << plays()[i].err;
}

TEST_F(XDisplayStage3BossPlay, ASecondRunOnAnotherHeapGivesTheSameTraceAndTheSamePictures) {
    if (!b()) GTEST_SKIP() << "played once in the sanitizer build";
    for (const std::string& d : Kov4PlayDifferences(a(), *b(), specs()[1])) ADD_FAILURE() << d;
}

TEST_F(XDisplayStage3BossPlay, TheBossSceneRunsTheTrainArenaWithTheBossMadeOnce) {
    const Kov4Play& r = a();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto scenes = Kov4TraceLines(r.trace, "scene");
    ASSERT_GE(scenes.size(), 3u);
    EXPECT_EQ(scenes[0].at("stage"), "2");
    EXPECT_EQ(scenes[0].at("scene"), "0");
    EXPECT_EQ(scenes[1].at("scene"), "6");
    EXPECT_EQ(scenes.back().at("scene"), "9") << "the boss scene follows the leaping zombie's";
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
    EXPECT_EQ(blocks, (std::vector<int>{58, 59, 61, 62})) << "the boss still fights on the first car";
}

// In the arena the tunnel's lamps glow orange along its walls and the car's pale walls and blue
// seats stand around the player; the boss's figure, warm over the car's grey, in the middle.
TEST_F(XDisplayStage3BossPlay, ThePicturesShowTheTrainInTheTunnelAndTheBoss) {
    const Kov4Play& r = a();
    const size_t pictures = Whole() ? kPictures.size() : 1;
    ASSERT_GE(r.shots.size(), pictures);
    for (size_t i = 0; i < pictures; ++i) {
        SCOPED_TRACE(kPictures[i]);
        ASSERT_FALSE(r.shots[i].empty());
        const Kov4Picture p = Kov4ReadPicture(r.shots[i]);
        ASSERT_EQ(p.w, 640);
        ASSERT_EQ(p.h, 480);
        std::vector<uint8_t> rgba;
        for (size_t k = 0; k < p.rgb.size(); k += 3) rgba.insert(rgba.end(), {p.rgb[k], p.rgb[k + 1], p.rgb[k + 2], 255});
        Kov4SavePng(("stage3_boss_" + std::to_string(kPictures[i])).c_str(), rgba, 640, 480);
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
