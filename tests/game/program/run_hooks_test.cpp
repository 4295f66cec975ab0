// The program's run hooks end to end: a short scripted run on the fixed frame clock writes its
// trace (modes, scenes, the player's life, each line in the documented form) and shots of the
// listed frames, ends by itself after its last frame, and a second run gives the same trace
// and the same PNG bytes; a run without the boot program's directory says nothing of the exit
// marker; a start stage begins the first game at that stage; a clock or stage setting that
// cannot be used stops the program before its first frame.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_env.h"

namespace {

constexpr int kEndFrame = 400;
const char* const kShotFrames = "2,200,360";
const char* const kShotNames[] = {"frame-000002.png", "frame-000200.png", "frame-000360.png"};

struct HookedRun {
    std::string trace, err;
    std::vector<std::string> shots;  // the bytes of each listed frame's PNG
    int exitCode = -1;
};

// kov4 on the fixed clock with a coin and START (the warning and logo already shown), its
// trace and shots in a scratch directory; it ends after frame 400 by itself.
HookedRun RunHooked(const std::vector<std::string>& more = {}) {
    HookedRun r;
    ScratchDir dir;
    EXPECT_TRUE(dir.MakeDirs("state") && dir.MakeDirs("markers"));
    for (const char* m : {"markers/warning", "markers/mwlogo"}) std::ofstream(dir.At(m)).put('\n');
    std::ofstream(dir.At("input.txt")) << "150 coin 1 4\n300 start 1 1\n308 start 1 0\n";
    std::vector<std::string> env = {
        "ZV_BOARD_STATE_DIR=" + dir.At("state"), "ZV_MARKER_DIR=" + dir.At("markers"),
         "ZV_TARVBOOT_DIR=" + dir.At("no-boot-program"), "ZV_INPUT_SCRIPT=" + dir.At("input.txt"),
         "ZV_SOUND_SINK=null", "ZV_FRAME_CLOCK=fixed", "ZV_END_FRAME=" + std::to_string(kEndFrame),
         "ZV_TRACE=" + dir.At("trace.txt"), "ZV_SHOT_DIR=" + dir.At("shots"), std::string("ZV_SHOT_FRAMES=") + kShotFrames};
    env.insert(env.end(), more.begin(), more.end());
    ChildProcess child = ChildStart(KOV4_BIN, {}, env, {}, KOV4_DIR, true);
    EXPECT_GE(child.pid, 0);
    if (child.pid < 0) return r;
    const ChildOutcome o = ChildFinish(child, "", 180000);
    r.err = o.err;
    r.exitCode = o.exitCode;
    r.trace = ScratchReadFile(dir.At("trace.txt"));
    for (const char* name : kShotNames) r.shots.push_back(ScratchReadFile(dir.At(std::string("shots/") + name)));
    return r;
}

bool HaveDisplay() { return getenv("DISPLAY") != nullptr; }

TEST(XDisplayKov4Hooks, TwoRunsOnTheFixedClockGiveTheSameTraceAndTheSameShots) {
    if (!HaveDisplay()) {
        if (ZvTestRequireDisplay()) FAIL() << "no display";
        GTEST_SKIP() << "no display";
    }
    // The second run beside the first.
    HookedRun b;
    std::thread second([&] { b = RunHooked(); });
    const HookedRun a = RunHooked();
    second.join();
    ASSERT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(a.err.find("cannot touch the exit marker"), std::string::npos) << "no boot program, nothing to say";
    // Every line "<frame> <kind> <name>=<value> ...", frames in order and within the run.
    const std::regex form(R"((\d+) [a-z]+( [a-z]+=(-?[0-9]+(\.[0-9]+)?|[a-z]+))*)");
    std::istringstream lines(a.trace);
    std::string line, kinds;
    long last = 0;
    for (int n = 0; std::getline(lines, line); ++n) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, form)) << "line " << n << ": " << line;
        const long frame = std::stol(m[1]);
        EXPECT_GE(frame, last) << line;
        EXPECT_LE(frame, kEndFrame) << line;
        last = frame;
    }
    // Power-on, the advertising screen, the title after the coin, the game after START: its
    // first scene and the player's life.
    for (const char* want : {"0 mode id=0\n", " mode id=1\n", " mode id=2\n", " mode id=8\n",
                             " scene stage=0 scene=0\n", " life player=0 life="})
        EXPECT_NE(a.trace.find(want), std::string::npos) << want << "\n" << a.trace;
    for (size_t i = 0; i < a.shots.size(); ++i) {
        // 640 × 480 8-bit RGB: the signature, then IHDR's width, height, depth and colour type.
        ASSERT_GE(a.shots[i].size(), 26u) << kShotNames[i];
        EXPECT_EQ(a.shots[i].substr(0, 8), "\x89PNG\r\n\x1a\n") << kShotNames[i];
        EXPECT_EQ(a.shots[i].substr(16, 10), std::string("\0\0\x02\x80\0\0\x01\xe0\x08\x02", 10)) << kShotNames[i];
    }
    ASSERT_EQ(b.exitCode, 0) << b.err;
    EXPECT_EQ(a.trace, b.trace);
    for (size_t i = 0; i < a.shots.size(); ++i) EXPECT_TRUE(a.shots[i] == b.shots[i]) << kShotNames[i];
}

TEST(XDisplayKov4Hooks, AStartStageBeginsTheFirstGameAtThatStage) {
    if (!HaveDisplay()) {
        if (ZvTestRequireDisplay()) FAIL() << "no display";
        GTEST_SKIP() << "no display";
    }
    const HookedRun r = RunHooked({"ZV_START_STAGE=2"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const size_t scene = r.trace.find(" scene ");
    ASSERT_NE(scene, std::string::npos) << r.trace;
    const std::string first = " scene stage=2 scene=0\n";
    EXPECT_EQ(r.trace.compare(scene, first.size(), first), 0) << "the first scene line:\n" << r.trace;
    EXPECT_NE(r.err.find("event: stage 2 scene 0"), std::string::npos) << r.err;
}

TEST(Kov4Hooks, ARunSettingThatCannotBeUsedStopsTheProgramAtStart) {
    const struct {
        const char* setting;
        const char* message;
    } cases[] = {
        {"ZV_FRAME_CLOCK=sometimes", "ZV_FRAME_CLOCK=sometimes: not a setting; use real"},
        {"ZV_START_STAGE=6", "ZV_START_STAGE=6: not a stage; give the stage the first game starts at"},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        ASSERT_TRUE(dir.MakeDirs("state"));
        ChildProcess child = ChildStart(KOV4_BIN, {},
                                        {"ZV_BOARD_STATE_DIR=" + dir.At("state"), c.setting, "ZV_SOUND_SINK=null"}, {},
                                        KOV4_DIR, true);
        ASSERT_GE(child.pid, 0);
        const ChildOutcome o = ChildFinish(child, "", 30000);
        EXPECT_EQ(o.exitCode, 1) << c.setting << ": " << o.err;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
        EXPECT_EQ(o.err.find("MyApp::Initialize()"), std::string::npos) << "stopped before the window: " << o.err;
    }
}

}  // namespace
