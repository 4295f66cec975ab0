// The small animals in play: kov4 on the fixed frame clock, its first game started at the third
// stage (ZV_START_STAGE=2) by tools/play-stage3.input, brings out the stage's first stand-in
// scene, whose script loads the animals' banks and spawns a cockroach, a rat and a bat where the
// camera looks; the pictures show the three as the data tree draws them (the rat's grey-brown
// fur and pink tail, the cockroach's brown shell, the bat's red wings); the scene goes on to the
// leaping zombie's, which crawls in and springs at the screen to claw the player, pictured as it
// crawls and in the air; a second run on another heap gives the same trace and the same
// pictures. The plays are made once for all the checks that read them (see kov4_play.h).
#include "tests/game/program/kov4_play.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/png_writer.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_env.h"

namespace {

const std::string kSource = std::string(__FILE__).substr(0, std::string(__FILE__).rfind("/tests/"));
// The scene begins at frame 39, the animals are out from 72; the leaping zombie's scene begins at
// 132, it crawls in, leaps at 267 and claws the player at 312 (the stage is clear at 338).
constexpr long kPictures[4] = {110, 130, 220, 272};
constexpr long kAnimalPictures = 2;
constexpr long kEnd = 316;

class XDisplayStage3AnimalsPlay : public Kov4PlaySuite {
protected:
    void SetUp() override {
        Kov4PlaySpec spec;
        spec.script = kSource + "/tools/play-stage3.input";
        spec.endFrame = kEnd;
        spec.shotFrames = {kPictures[0], kPictures[1], kPictures[2], kPictures[3]};
        spec.env = {"ZV_START_STAGE=2"};
        UsePlays(Kov4PlayTwice(spec));
    }
};

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    // Pixels between the HUD's top and bottom rows whose channels pass the test.
    template <class F>
    int Count(F f) const {
        int n = 0;
        for (int y = h / 10; y < h * 7 / 8; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
                n += f(int(p[0]), int(p[1]), int(p[2])) ? 1 : 0;
            }
        return n;
    }
};

TEST_F(XDisplayStage3AnimalsPlay, Play) {
    for (size_t i = 0; i < plays().size(); ++i) EXPECT_EQ(plays()[i].exitCode, 0) << "play " << i << "\n" << plays()[i].err;
}

TEST_F(XDisplayStage3AnimalsPlay, TheFirstSceneSpawnsTheThreeAnimalsTheSameWayTwice) {
    std::istringstream in(a().trace);
    bool scene = false;
    std::vector<std::string> types;
    for (std::string line; std::getline(in, line);) {
        if (line.find(" scene stage=2 scene=0") != std::string::npos) scene = true;
        const size_t at = line.find(" spawn ");
        if (!scene || at == std::string::npos) continue;
        const size_t t = line.find("type=", at);
        const std::string type = line.substr(t + 5, line.find(' ', t) - t - 5);
        if (type == "30" || type == "31" || type == "32") types.push_back(type);
    }
    EXPECT_EQ(types, (std::vector<std::string>{"31", "30", "32"}));
    if (!b()) GTEST_SKIP() << "played once in the sanitizer build";
    for (const std::string& d : Kov4PlayDifferences(a(), *b(), specs()[0])) ADD_FAILURE() << d;
}

// Shot `png` of picture frame `frame`, kept among the test's output.
Picture Shot(const std::string& png, long frame) {
    std::ofstream(std::string(ZvTestOutputDir()) + "/stage3_animals_" + std::to_string(frame) + ".png", std::ios::binary)
        << png;
    Picture p;
    p.rgb = ZvTestReadPng(png, &p.w, &p.h);
    return p;
}

TEST_F(XDisplayStage3AnimalsPlay, ThePicturesShowTheRatTheCockroachAndTheBat) {
    ASSERT_EQ(a().shots.size(), 4u);
    for (size_t i = 0; i < size_t(kAnimalPictures); ++i) {
        SCOPED_TRACE(kPictures[i]);
        const Picture p = Shot(a().shots[i], kPictures[i]);
        ASSERT_EQ(p.rgb.size(), size_t(p.w) * size_t(p.h) * 3);
        const int fur = p.Count([](int r, int g, int b) { return r > 70 && r < 190 && g > 60 && b > 45 && r - b < 45 && r >= b; });
        const int pink = p.Count([](int r, int g, int b) { return r > 150 && g > 70 && b > 70 && r > g + 40; });
        const int shell = p.Count([](int r, int g, int b) { return r > 90 && r > g + 35 && g > b + 15 && b < 60; });
        const int wing = p.Count([](int r, int g, int b) { return r > 90 && r > 2 * g && r > 2 * b; });
        EXPECT_GT(fur, 600) << "the rat";
        EXPECT_GT(pink, 150) << "its tail and ears";
        EXPECT_GT(shell, 300) << "the cockroach";
        EXPECT_GT(wing, 300) << "the bat";
    }
}

TEST_F(XDisplayStage3AnimalsPlay, TheLeapingZombieAloneCrawlsInAndClawsThePlayerAsItComesDown) {
    std::istringstream in(a().trace);
    bool scene = false, spawned = false, clawed = false;
    for (std::string line; std::getline(in, line);) {
        if (line.find(" scene stage=2 scene=6") != std::string::npos) scene = true;
        if (scene && line.find(" spawn ") != std::string::npos) {
            EXPECT_NE(line.find("type=18"), std::string::npos) << line;
            spawned = true;
        }
        // One player: the leap that claws both players (attack kind 4).
        if (spawned && line.find(" damage player=0 kind=4 ") != std::string::npos) clawed = true;
    }
    EXPECT_TRUE(spawned);
    EXPECT_TRUE(clawed);
    ASSERT_EQ(a().shots.size(), 4u);
    for (size_t i = size_t(kAnimalPictures); i < a().shots.size(); ++i) {
        SCOPED_TRACE(kPictures[i]);
        const Picture p = Shot(a().shots[i], kPictures[i]);
        ASSERT_EQ(p.rgb.size(), size_t(p.w) * size_t(p.h) * 3);
        // Its pale, ribbed skin, and the blood on its stump and arms.
        const int skin = p.Count([](int r, int g, int b) { return r > 150 && g > 140 && b > 120 && std::abs(r - g) < 45; });
        const int blood = p.Count([](int r, int g, int b) { return r > 120 && r > 2 * g && r > 2 * b; });
        EXPECT_GT(skin, 300) << "the body";
        EXPECT_GT(blood, 100) << "its blood";
    }
}

}  // namespace
