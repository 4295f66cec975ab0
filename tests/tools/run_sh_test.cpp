// tools/run.sh's command line: what it refuses with its usage, and what it would build and run
// (--dry-run) with and without a display: -j N reaches the build, the headless run (also asked
// for with a display) plays the shipped script on the fixed clock and names where its trace,
// screenshots and log go; tools/full-credit.sh plays the whole credit that way or, not recorded
// yet, says so.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace {

ChildOutcome RunSh(std::vector<std::string> args, const std::vector<std::string>& set,
                   const std::vector<std::string>& unset, const char* tool = "run.sh") {
    args.insert(args.begin(), std::string(ZV_SOURCE_DIR) + "/tools/" + tool);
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

// The shipped script: the whole credit once it is recorded, the first stage's play until then.
std::string FullCredit() { return std::string(ZV_SOURCE_DIR) + "/tools/full-credit.input"; }
bool CreditRecorded() { return access(FullCredit().c_str(), R_OK) == 0; }
std::string Shipped() {
    return CreditRecorded() ? FullCredit() : std::string(ZV_SOURCE_DIR) + "/tools/play-stage1.input";
}

TEST(RunSh, JobsReachTheBuildAndTheHeadlessRunPlaysTheShippedScript) {
    const std::string build = "/nonexistent/build-of-the-test";
    const ChildOutcome headless = RunSh({"--dry-run", "-j", "3"}, {"ZV_BUILD_DIR=" + build}, {"DISPLAY"});
    // Asked for with a display, the same run.
    const ChildOutcome asked = RunSh({"--headless", "--dry-run", "-j", "3"}, {"ZV_BUILD_DIR=" + build, "DISPLAY=:99"}, {});
    for (const ChildOutcome* o : {&headless, &asked}) {
        ASSERT_EQ(o->exitCode, 0) << o->err;
        EXPECT_NE(o->err.find("build: cmake --build " + build + " -j 3 --target kov4"), std::string::npos) << o->err;
        for (const std::string& want :
             {"ZV_INPUT_SCRIPT=" + Shipped(), std::string("ZV_FRAME_CLOCK=fixed"), "ZV_TRACE=" + build + "/run/trace.txt",
              "ZV_SHOT_DIR=" + build + "/screenshots", "2>" + build + "/run/log.txt"})
            EXPECT_NE(o->err.find(want), std::string::npos) << want << "\n" << o->err;
    }
    const ChildOutcome shown = RunSh({"-j2", "--dry-run"}, {"ZV_BUILD_DIR=" + build, "DISPLAY=:99"}, {});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.err.find("-j 2 --target kov4"), std::string::npos) << shown.err;
    EXPECT_NE(shown.err.find("run: (cd " + build + "/game && ./kov4)"), std::string::npos) << shown.err;
    EXPECT_EQ(shown.err.find("ZV_FRAME_CLOCK"), std::string::npos) << "a display plays from the mouse and keys";
}

TEST(FullCreditSh, PlaysTheWholeCreditHeadlessOrSaysItIsNotRecorded) {
    const std::string build = "/nonexistent/build-of-the-test";
    const ChildOutcome o = RunSh({"--dry-run", "-j", "2"}, {"ZV_BUILD_DIR=" + build, "DISPLAY=:99", "ZV_START_STAGE=3"}, {},
                                 "full-credit.sh");
    if (!CreditRecorded()) {
        EXPECT_EQ(o.exitCode, 2) << o.err;
        EXPECT_NE(o.err.find("full-credit.sh: " + FullCredit() + " is not recorded yet"), std::string::npos) << o.err;
        return;
    }
    ASSERT_EQ(o.exitCode, 0) << o.err;
    for (const std::string& want : {"ZV_INPUT_SCRIPT=" + FullCredit(), std::string("ZV_FRAME_CLOCK=fixed"),
                                    std::string("-j 2 --target kov4"), std::string("at most 3600 s")})
        EXPECT_NE(o.err.find(want), std::string::npos) << want << "\n" << o.err;
}

}  // namespace
