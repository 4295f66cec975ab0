// tools/run.sh's command line: what it refuses with its usage, and what it would build and run
// (--dry-run) with and without a display: -j N reaches the build, the headless run plays the
// shipped script on the fixed clock and names where its trace and screenshots go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace {

ChildOutcome RunSh(std::vector<std::string> args, const std::vector<std::string>& set,
                   const std::vector<std::string>& unset) {
    args.insert(args.begin(), std::string(ZV_SOURCE_DIR) + "/tools/run.sh");
    const ChildProcess child = ChildStart("/bin/bash", args, set, unset, "", true);
    EXPECT_GE(child.pid, 0);
    return ChildFinish(child, "", 30000);
}

TEST(RunSh, RefusesWhatItDoesNotTakeWithItsUsage) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"}, {"-j"}, {"-j", "0"}, {"-j", "x"}, {"-j", "-3"}, {"-j0"}, {"--seconds"}, {"--seconds", "0"}, {"extra"},
    };
    for (const auto& args : bad) {
        const ChildOutcome o = RunSh(args, {}, {"DISPLAY"});
        std::string text;
        for (const auto& a : args) text += a + " ";
        EXPECT_EQ(o.exitCode, 2) << text << o.err;
        EXPECT_NE(o.err.find("usage: run.sh [-j N] [--seconds N] [--dry-run]"), std::string::npos) << text << o.err;
    }
}

TEST(RunSh, JobsReachTheBuildAndTheHeadlessRunPlaysTheShippedScript) {
    const std::string build = "/nonexistent/build-of-the-test";
    const ChildOutcome headless = RunSh({"--dry-run", "-j", "3"}, {"ZV_BUILD_DIR=" + build}, {"DISPLAY"});
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    EXPECT_NE(headless.err.find("build: cmake --build " + build + " -j 3 --target kov4"), std::string::npos)
        << headless.err;
    for (const std::string& want :
         {std::string("ZV_INPUT_SCRIPT=") + ZV_SOURCE_DIR + "/tools/play-stage1.input", std::string("ZV_FRAME_CLOCK=fixed"),
          "ZV_TRACE=" + build + "/run/trace.txt", "ZV_SHOT_DIR=" + build + "/screenshots"})
        EXPECT_NE(headless.err.find(want), std::string::npos) << want << "\n" << headless.err;
    const ChildOutcome shown = RunSh({"-j2", "--dry-run"}, {"ZV_BUILD_DIR=" + build, "DISPLAY=:99"}, {});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.err.find("-j 2 --target kov4"), std::string::npos) << shown.err;
    EXPECT_NE(shown.err.find("run: (cd " + build + "/game && ./kov4)"), std::string::npos) << shown.err;
    EXPECT_EQ(shown.err.find("ZV_FRAME_CLOCK"), std::string::npos) << "a display plays from the mouse and keys";
}

}  // namespace
