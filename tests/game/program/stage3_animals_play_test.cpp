// The small animals in play: kov4 on the fixed frame clock, its first game started at the third
// stage (ZV_START_STAGE=2) by tools/play-stage3.input, brings out the stage's first stand-in
// scene, whose script loads the animals' banks and spawns a cockroach, a rat and a bat where the
// camera looks; the pictures show the three as the data tree draws them (the rat's grey-brown
// fur and pink tail, the cockroach's brown shell, the bat's red wings) and a second run on
// another heap gives the same trace and the same pictures. The plays are made once for all the
// checks that read them (see kov4_play.h).
#include "tests/game/program/kov4_play.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/png_writer.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_env.h"

namespace {

const std::string kSource = std::string(__FILE__).substr(0, std::string(__FILE__).rfind("/tests/"));
// The scene begins at frame 39, the animals are out from 72 and the stage is clear at 132.
constexpr long kPictures[2] = {110, 130};
constexpr long kEnd = 134;

class XDisplayStage3AnimalsPlay : public Kov4PlaySuite {
protected:
    void SetUp() override {
        Kov4PlaySpec spec;
        spec.script = kSource + "/tools/play-stage3.input";
        spec.endFrame = kEnd;
        spec.shotFrames = {kPictures[0], kPictures[1]};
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

TEST_F(XDisplayStage3AnimalsPlay, ThePicturesShowTheRatTheCockroachAndTheBat) {
    ASSERT_EQ(a().shots.size(), 2u);
    for (size_t i = 0; i < a().shots.size(); ++i) {
        SCOPED_TRACE(kPictures[i]);
        std::ofstream(std::string(ZvTestOutputDir()) + "/stage3_animals_" + std::to_string(kPictures[i]) + ".png",
                      std::ios::binary)
            << a().shots[i];
        Picture p;
        p.rgb = ZvTestReadPng(a().shots[i], &p.w, &p.h);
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

}  // namespace
