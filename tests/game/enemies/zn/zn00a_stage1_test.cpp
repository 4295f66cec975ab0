// The standard zombies in the first stage as the program plays it: kov4 under the test display
// on the fixed frame clock with the shipped input script that never shoots, read through its
// run trace. The stage's scripts bring type 0 out with the others; left alone they walk in and
// claw the player, the same way on a second run, with the same picture. (Their deaths from
// shots are played end to end in zn00a_run_test.cpp, whose aim does not depend on the stage's
// timing.)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_env.h"

namespace {

constexpr int kEndFrame = 1200, kShotFrame = 950;

struct Stage1Run {
    std::string trace, shot, err;
    int exitCode = -1;
};

// kov4 from START to `endFrame` with the input script `script` of tools/, its trace and the
// picture of frame `shotFrame`.
Stage1Run RunStage1(const char* script, int endFrame, int shotFrame) {
    Stage1Run r;
    ScratchDir dir;
    EXPECT_TRUE(dir.MakeDirs("state") && dir.MakeDirs("markers"));
    for (const char* m : {"markers/warning", "markers/mwlogo"}) {
        FILE* f = fopen(dir.At(m).c_str(), "w");
        if (f) fclose(f);
    }
    ChildProcess child = ChildStart(
        KOV4_BIN, {},
        {"ZV_BOARD_STATE_DIR=" + dir.At("state"), "ZV_MARKER_DIR=" + dir.At("markers"),
         "ZV_TARVBOOT_DIR=" + dir.At("no-boot-program"),
         std::string("ZV_INPUT_SCRIPT=") + ZV_SOURCE_DIR + "/tools/" + script, "ZV_SOUND_SINK=null",
         "ZV_FRAME_CLOCK=fixed", "ZV_END_FRAME=" + std::to_string(endFrame), "ZV_TRACE=" + dir.At("trace.txt"),
         "ZV_SHOT_DIR=" + dir.At("shots"), "ZV_SHOT_FRAMES=" + std::to_string(shotFrame)},
        {}, KOV4_DIR, true);
    EXPECT_GE(child.pid, 0);
    if (child.pid < 0) return r;
    const ChildOutcome o = ChildFinish(child, "", 240000);
    r.err = o.err;
    r.exitCode = o.exitCode;
    r.trace = ScratchReadFile(dir.At("trace.txt"));
    char name[32];
    snprintf(name, sizeof name, "shots/frame-%06d.png", shotFrame);
    r.shot = ScratchReadFile(dir.At(name));
    return r;
}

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

bool DisplayOrSkip() {
    if (getenv("DISPLAY")) return true;
    if (ZvTestRequireDisplay()) ADD_FAILURE() << "no display";
    return false;
}

TEST(XDisplayZn00aStage1, LeftAloneTheStandardZombiesWalkInAndClawTheSameWayTwice) {
    if (!DisplayOrSkip()) GTEST_SKIP() << "no display";
    // The first wave comes out some 750 frames in; nobody shoots.
    const Stage1Run a = RunStage1("lose-stage1.input", kEndFrame, kShotFrame);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    EXPECT_GE(Lines(a.trace, "spawn", {"type=0"}), 2) << a.trace;
    EXPECT_GE(Lines(a.trace, "damage", {"player=0", "kind=3"}), 1) << "a claw\n" << a.trace;
    EXPECT_EQ(Lines(a.trace, "kill", {}), 0);
    ASSERT_FALSE(a.shot.empty());
    {
        FILE* f = fopen((std::string(ZvTestOutputDir()) + "/zn00a_stage1_wave.png").c_str(), "wb");
        if (f) {
            fwrite(a.shot.data(), 1, a.shot.size(), f);
            fclose(f);
        }
    }
    const Stage1Run b = RunStage1("lose-stage1.input", kEndFrame, kShotFrame);
    ASSERT_EQ(b.exitCode, 0) << b.err;
    EXPECT_EQ(b.trace, a.trace);
    EXPECT_EQ(b.shot, a.shot) << "the same picture";
}

}  // namespace
