// The program's modes end to end under the test display, driven by an input script on the
// simulated I/O board: from power-on through the attract modes, a coin and START into the game,
// whose first stage's zombies win when nobody shoots, back to the attract modes, with the same
// modes, scenes and trace into the street on a second run on another heap (in the sanitizer
// build one run, into the street); and TEST, ignored during power-on, ending the program
// afterwards.
#include "tests/game/program/kov4_play.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_env.h"

namespace {

// The log's modes ("=== [m](h:mm:ss) ===") and the event manager's scenes.
std::vector<int> LoggedModes(const std::string& err) {
    std::vector<int> modes;
    const std::regex line(R"(=== \[(\d+)\]\(\d+:\d\d:\d\d\) ===)");
    for (std::sregex_iterator i(err.begin(), err.end(), line), e; i != e; ++i) modes.push_back(std::stoi((*i)[1]));
    return modes;
}
std::vector<std::pair<int, int>> LoggedScenes(const std::string& err) {
    std::vector<std::pair<int, int>> scenes;
    const std::regex scene(R"(event: stage (\d+) scene (\d+))");
    for (std::sregex_iterator i(err.begin(), err.end(), scene), e; i != e; ++i)
        scenes.emplace_back(std::stoi((*i)[1]), std::stoi((*i)[2]));
    return scenes;
}

struct ProgramRun {
    std::vector<int> modes;  // from the "=== [m](h:mm:ss) ===" lines
    std::string err;
    int exitCode = -1;
};

// Runs kov4 with the script (the warning and logo already shown) until `after` and then
// `until` are in its log, or it ends, or `deadlineMs` has passed in all; then SIGTERM.
ProgramRun RunKov4(const std::string& script, const std::string& after, const std::string& until, int deadlineMs) {
    ProgramRun r;
    ScratchDir dir;
    EXPECT_TRUE(dir.MakeDirs("state") && dir.MakeDirs("tarvboot") && dir.MakeDirs("markers"));
    for (const char* m : {"markers/warning", "markers/mwlogo"}) std::ofstream(dir.At(m)).put('\n');
    std::ofstream(dir.At("input.txt")) << script;
    ChildProcess child = ChildStart(KOV4_BIN, {},
                                    {"ZV_BOARD_STATE_DIR=" + dir.At("state"), "ZV_TARVBOOT_DIR=" + dir.At("tarvboot"),
                                     "ZV_MARKER_DIR=" + dir.At("markers"), "ZV_INPUT_SCRIPT=" + dir.At("input.txt"),
                                     "ZV_SOUND_SINK=null",
                                     // Every frame counts the pacer's minimum: the modes come at
                                     // the script's frames however busy the machine (on the real
                                     // clock a slow frame skips time, and a START meant for the
                                     // title came after it). The rasterizer gets a play's threads.
                                     "ZV_FRAME_CLOCK=fixed", "LP_NUM_THREADS=4"},
                                    {}, KOV4_DIR, true);
    EXPECT_GE(child.pid, 0);
    if (child.pid < 0) return r;
    bool ended = false;
    const auto start = std::chrono::steady_clock::now();
    // `until` does not come before `after` in these runs.
    if (ChildReadUntil(child, after, &r.err, deadlineMs, &ended) && !ended) {
        const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        ChildReadUntil(child, until, &r.err, std::max(1, deadlineMs - int(spent.count())), &ended);
    }
    if (!ended) kill(child.pid, SIGTERM);
    const ChildOutcome o = ChildFinish(child, r.err, 30000);
    r.err = o.err;
    r.exitCode = o.exitCode;
    r.modes = LoggedModes(r.err);
    return r;
}

bool HaveDisplay() { return getenv("DISPLAY") != nullptr; }

// The walk's plays, made once for its checks (see kov4_play.h): power-on, then the advertising
// screen (the warning and logo were shown); coins there ask for the title, START there for the
// game (the fresh configuration may cost 2 credits). The server steps the script counts also run
// while a mode change flushes the job queue, so START is pressed a few times. Nobody shoots: the
// game is over in the street, and the ranking follows some 3,300 frames in. The play on the
// other heap, and the sanitizer build's one play, end in the street.
class XDisplayKov4ModesPlay : public Kov4PlaySuite {
protected:
    void SetUp() override {
        static ScratchDir scratch;
        std::string script = "150 coin 1 4\n";
        for (int f = 300; f <= 900; f += 150) script += std::to_string(f) + " start 1 1\n" + std::to_string(f + 8) + " start 1 0\n";
        std::ofstream(scratch.At("input.txt")) << script;
        Kov4PlaySpec spec;
        spec.script = scratch.At("input.txt");
        spec.endFrame = kRankingBy;
        UsePlays(Kov4PlayTwice(spec, kInTheStreet, kInTheStreet));
    }
    // The frames by which the ranking after the game and the street have begun.
    static constexpr long kRankingBy = 3500, kInTheStreet = 860;
};

// Makes the suite's plays (under CTest before its other cases): each gets to its end.
TEST_F(XDisplayKov4ModesPlay, Play) {
    for (size_t i = 0; i < plays().size(); ++i) EXPECT_EQ(plays()[i].exitCode, 0) << "play " << i << "\n" << plays()[i].err;
}

TEST_F(XDisplayKov4ModesPlay, ACoinAndStartPlayTheGameAndItReturnsToTheAttractModes) {
    const std::vector<int> modes = LoggedModes(a().err);
    ASSERT_GE(modes.size(), 3u) << a().err;
    const std::vector<int> begin = {1, 2, 8};
    EXPECT_EQ(std::vector<int>(modes.begin(), modes.begin() + 3), begin) << a().err;
    // Nobody shoots: the introduction, then the street, where the game is over.
    const std::vector<std::pair<int, int>> first = {{0, 0}, {0, 1}};
    EXPECT_EQ(LoggedScenes(a().err), first) << a().err;
    if (kZvSanitizerBuild) return;
    ASSERT_GE(modes.size(), 4u) << a().err;
    EXPECT_EQ(modes.back(), 7) << "region 0: the ranking after the game, by frame " << kRankingBy;
}

// The play on the other heap goes the same way into the street.
TEST_F(XDisplayKov4ModesPlay, ASecondRunOnAnotherHeapGoesTheSameWayIntoTheStreet) {
    if (!b()) GTEST_SKIP() << "played once in the sanitizer build";
    const std::vector<int> modes = LoggedModes(a().err);
    ASSERT_GE(modes.size(), 3u) << a().err;
    EXPECT_EQ(std::vector<int>(modes.begin(), modes.begin() + 3), LoggedModes(b()->err)) << b()->err;
    EXPECT_EQ(LoggedScenes(a().err), LoggedScenes(b()->err)) << b()->err;
    for (const std::string& d : Kov4PlayDifferences(a(), *b(), specs()[1])) ADD_FAILURE() << d;
}

TEST(XDisplayKov4Modes, TestIsIgnoredDuringPowerOnAndEndsTheProgramAfterwards) {
    if (!HaveDisplay()) {
        if (ZvTestRequireDisplay()) FAIL() << "no display";
        GTEST_SKIP() << "no display";
    }
    const ProgramRun r = RunKov4("2 test 1\n4 test 0\n150 test 1\n", "=== [1]", "MyApp::Finalize()", 60000);
    EXPECT_EQ(r.modes, std::vector<int>{1}) << r.err;
    EXPECT_NE(r.err.find("MyApp::Finalize()"), std::string::npos) << r.err;
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

}  // namespace
