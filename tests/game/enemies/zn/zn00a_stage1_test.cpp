// The standard zombies in the first stage as the program plays it: kov4 under the test display
// on the fixed frame clock with the shipped input script that never shoots, read through its
// run trace. The stage's scripts bring type 0 out with the others; left alone they walk in and
// claw the player, the same way on a second run (on another heap), with the same picture; the
// two runs are made once for the suite's checks (see tests/game/program/kov4_play.h). (Their deaths from
// shots are played end to end in zn00a_run_test.cpp, whose aim does not depend on the stage's
// timing.)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/game/program/kov4_play.h"
#include "tests/support/test_env.h"

namespace {

constexpr int kEndFrame = 1500, kShotFrame = 950;

// Trace lines of `kind` whose fields include every one of `fields` ("type=0" ...).
int Lines(const std::string& trace, const char* kind, std::initializer_list<const char*> fields) {
    std::istringstream in(trace);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string frame, k;
        words >> frame >> k;
        if (k != kind) continue;
        bool all = true;
        for (const char* f : fields) all = all && (" " + line + " ").find(std::string(" ") + f + " ") != std::string::npos;
        n += all;
    }
    return n;
}

// The losing script with its gun left alone: coins and START only (the losing script itself plays
// the street before it stops shooting).
std::string NoShotScript() {
    const std::string path = std::filesystem::absolute(std::string(ZvTestOutputDir()) + "/zn00a-no-shots.input").string();
    std::ifstream in(std::string(ZV_SOURCE_DIR) + "/tools/lose-stage1.input");
    std::ofstream out(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string frame, what;
        words >> frame >> what;
        if (what != "gun" && what != "trigger" && what != "reload") out << line << "\n";
    }
    return path;
}

// kov4 from START to frame 1500 with the script that never shoots, its trace and the picture of
// frame 950.
class XDisplayZn00aStage1Play : public Kov4PlaySuite {
protected:
    void SetUp() override {
        Kov4PlaySpec spec;
        spec.script = NoShotScript();
        spec.endFrame = kEndFrame;
        spec.shotFrames = {kShotFrame};
        UsePlays(Kov4PlayTwice(spec));
    }
};

TEST_F(XDisplayZn00aStage1Play, Play) {
    for (size_t i = 0; i < plays().size(); ++i) EXPECT_EQ(plays()[i].exitCode, 0) << "play " << i << "\n" << plays()[i].err;
}

// The first wave comes out some 850 frames in and claws some 450 frames later; nobody shoots.
TEST_F(XDisplayZn00aStage1Play, LeftAloneTheStandardZombiesWalkInAndClaw) {
    const Kov4Play& r = a();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_GE(Lines(r.trace, "spawn", {"type=0"}), 2) << r.trace;
    EXPECT_GE(Lines(r.trace, "damage", {"player=0", "kind=3"}), 1) << "a claw\n" << r.trace;
    EXPECT_EQ(Lines(r.trace, "kill", {}), 0);
    ASSERT_FALSE(r.shots[0].empty());
    FILE* f = fopen((std::string(ZvTestOutputDir()) + "/zn00a_stage1_wave.png").c_str(), "wb");
    if (f) {
        fwrite(r.shots[0].data(), 1, r.shots[0].size(), f);
        fclose(f);
    }
}

TEST_F(XDisplayZn00aStage1Play, ASecondRunGoesTheSameWayWithTheSamePicture) {
    if (!b()) GTEST_SKIP() << "played once in the sanitizer build";
    for (const std::string& d : Kov4PlayDifferences(a(), *b(), specs()[1])) ADD_FAILURE() << d;
}

}  // namespace
