// The program as an operator and a hostile machine meet it: a second game on one board state, an
// address-space limit, settings that are checked together, no display, a thread that cannot be
// made, a data tree that is not there and a board state that cannot be saved at exit. Each ends
// with the status docs/robustness.md gives it and one line saying why.
#include "tests/game/program/kov4_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "framework/zv_thread.h"
#include "game/core/bank_table.h"
#include "game/program/app_main.h"
#include "game/program/my_app.h"
#include "platform/pf_state.h"
#include "tests/support/child_process.h"

namespace {

// kov4 started without a display in `dir` (its state, markers and boot program's folder there)
// with `more` settings; what it said and its status.
ChildOutcome RunWithoutDisplay(const ScratchDir& dir, const std::vector<std::string>& more,
                               const std::vector<std::string>& program = {}) {
    EXPECT_TRUE(dir.MakeDirs("state") && dir.MakeDirs("tarvboot"));
    std::vector<std::string> env = {"ZV_BOARD_STATE_DIR=" + dir.At("state"), "ZV_TARVBOOT_DIR=" + dir.At("tarvboot"),
                                    "ZV_SOUND_SINK=null"};
    env.insert(env.end(), more.begin(), more.end());
    const ChildProcess child =
        program.empty() ? ChildStart(KOV4_BIN, {}, env, {"DISPLAY"}, KOV4_DIR, true)
                        : ChildStart(program[0], {program.begin() + 1, program.end()}, env, {"DISPLAY"}, KOV4_DIR, true);
    EXPECT_GE(child.pid, 0);
    if (child.pid < 0) return {};
    return ChildFinish(child, "", 60000);
}

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// What stops the program before its window, each said in one line: status 1 and no frame.
TEST(Kov4Operator, WhatCannotBeUsedAtStartStopsItWithStatusOne) {
    struct Case {
        const char* name;
        std::vector<std::string> settings;
        std::vector<std::string> says;
    };
    const Case kCases[] = {
        // Every setting that cannot be used is said in the one run.
        {"settings",
         {"ZV_WORKERS=8", "ZV_BB_BOOT_USER=two words"},
         {"ZV_WORKERS=8: not a number of worker threads; give 0 to 7",
          "ZV_BB_BOOT_USER=two words: not a field of the baseboard's boot line"}},
        {"a long password", {"ZV_BB_BOOT_PASSWORD=" + std::string(220, 'p')}, {"ZV_BB_BOOT_*: the boot line's six values take"}},
    };
    for (const Case& c : kCases) {
        ScratchDir dir;
        const ChildOutcome o = RunWithoutDisplay(dir, c.settings);
        EXPECT_EQ(o.exitCode, 1) << c.name << ": " << o.err;
        for (const std::string& says : c.says) EXPECT_NE(o.err.find(says), std::string::npos) << c.name << ": " << o.err;
        EXPECT_EQ(o.err.find(std::string(220, 'p')), std::string::npos) << "the password is never shown";
        EXPECT_EQ(o.err.find("MyApp::Initialize()"), std::string::npos) << c.name << ": " << o.err;
        EXPECT_FALSE(Exists(dir.At("tarvboot/test"))) << c.name;
    }
}

// An address space too small for the arena (ulimit -v 2000000 with the default ZV_ARENA_MB) was
// a game that ran on with nothing loaded and ended with 0. The sanitizers need more address
// space than any such limit leaves, so that build does not run it.
TEST(Kov4Operator, AnArenaThatCannotBeReservedStopsItWithStatusOne) {
#ifdef ZV_SANITIZE
    GTEST_SKIP() << "the sanitizers' shadow memory needs the address space";
#else
    ScratchDir dir;
    const ChildOutcome o =
        RunWithoutDisplay(dir, {}, {"/bin/sh", "-c", "ulimit -v 2000000 && exec \"$0\"", KOV4_BIN});
    EXPECT_EQ(o.exitCode, 1) << o.err;
    EXPECT_NE(o.err.find("arena: 4095 MiB of address space for the memory arena cannot be reserved (Cannot allocate "
                         "memory); set ZV_ARENA_MB to fewer MiB (16 to 4095), or allow the program more address space"),
              std::string::npos)
        << o.err;
    EXPECT_EQ(o.err.find("MyApp::Initialize()"), std::string::npos) << o.err;
    // A size the limit leaves room for passes the start; the missing display ends it then.
    const ChildOutcome smaller =
        RunWithoutDisplay(dir, {"ZV_ARENA_MB=512"}, {"/bin/sh", "-c", "ulimit -v 2000000 && exec \"$0\"", KOV4_BIN});
    EXPECT_EQ(smaller.err.find("arena:"), std::string::npos) << smaller.err;
    EXPECT_EQ(smaller.exitCode, kZvExitDisplayLost) << smaller.err;
#endif
}

// Two games on one board state overwrote each other's counts without a word: the second is
// refused at start, naming the directory and the game that holds it.
TEST(Kov4Operator, ASecondGameOnOneBoardStateIsRefused) {
    ScratchDir dir;
    ASSERT_TRUE(dir.MakeDirs("state"));
    // This process holds it as the first game would.
    ASSERT_EQ(PfStateLockDir(dir.At("state").c_str(), true), 0);
    const ChildOutcome o = RunWithoutDisplay(dir, {});
    PfStateUnlockDir();
    EXPECT_EQ(o.exitCode, 1) << o.err;
    EXPECT_NE(o.err.find("ZV_BOARD_STATE_DIR=" + dir.At("state") + ": another game (process " +
                         std::to_string(getpid()) + ") is running on this board state; one board-state directory "
                         "serves one game"),
              std::string::npos)
        << o.err;
    EXPECT_FALSE(Exists(dir.At("state/bbsram.bin"))) << "nothing of the board touched";
}

// No X display at all: said, status 2, and the boot program is not told to take over.
TEST(Kov4Operator, NoDisplayEndsWithTheDisplayStatusAndNoMarker) {
    ScratchDir dir;
    const ChildOutcome o = RunWithoutDisplay(dir, {});
    EXPECT_EQ(o.exitCode, kZvExitDisplayLost) << o.err;
    EXPECT_NE(o.err.find("XOpenDisplay():Can't open Display."), std::string::npos) << o.err;
    EXPECT_FALSE(Exists(dir.At("tarvboot/test")));
}

// Without its data tree, or without a bank every mode needs, nothing would load in any mode: the
// game ran blank and ended with 0. Now the start says where it looked and how the tree is
// written, in one line, and stops with 1.
TEST(Kov4Operator, AMissingDataTreeStopsTheStart) {
    int resident = 0;
    for (const DataBankType& b : DataBankTypeTable) resident += b.loadType <= kBankLoadPowerOn2;
    struct Case {
        const char* left;
        std::string says;  // after the tree's directory
    };
    const Case kCases[] = {
        {"test", " is not there; tools/run.sh writes the data tree with the game (the build's fs/, which the game "
                 "reads as ../fs from the directory it runs in)\n"},
        {"test/credit.bnk", " lacks 1 of the " + std::to_string(resident) +
                                " banks every mode needs (credit.bnk first); tools/run.sh writes the data tree "
                                "afresh with the game (the build's fs/, read as ../fs)\n"},
    };
    for (const Case& c : kCases) {
        ScratchDir dir;
        const std::string work = Kov4TreeWithout(dir, c.left);
        ASSERT_FALSE(work.empty()) << c.left;
        ASSERT_TRUE(dir.MakeDirs("state"));
        const ChildProcess child = ChildStart(KOV4_BIN, {}, {"ZV_BOARD_STATE_DIR=" + dir.At("state"), "ZV_SOUND_SINK=null"},
                                              {}, work, true);
        ASSERT_GE(child.pid, 0);
        const ChildOutcome o = ChildFinish(child, "", 60000);
        EXPECT_EQ(o.exitCode, 1) << c.left << ": " << o.err;
        const std::string line = (std::string(c.left) == "test" ? "kov4: no data tree: " : "kov4: the data tree is incomplete: ") +
                                 dir.At("tree/fs/test") + c.says;
        EXPECT_NE(o.err.find(line), std::string::npos) << c.left << ": " << o.err;
        EXPECT_EQ(o.err.find("MyApp::Initialize()"), std::string::npos) << c.left << ": before anything starts";
    }
}

using XDisplayKov4Operator = Kov4InProcess;

// Frames until the program asks to end (at most `limit`); whether it did.
bool FramesUntilQuit(int limit) {
    for (int i = 0; i < limit && !myapp->m_quit; ++i) myapp->RunFrame();
    return myapp->m_quit != 0;
}

// The JVS start step's thread that could not be made ended the program by an uncaught
// exception (status 134): now it is said, and power-on ends the program with status 1.
TEST_F(XDisplayKov4Operator, AThreadThatCannotBeMadeIsSaidAndEndsTheProgram) {
    KOV4_START_OR_SKIP();
    ZvThreadSetMakeFailureForTest(EAGAIN);
    testing::internal::CaptureStderr();
    const bool quit = FramesUntilQuit(20);
    const std::string err = testing::internal::GetCapturedStderr();
    ZvThreadSetMakeFailureForTest(0);
    EXPECT_TRUE(quit);
    EXPECT_NE(err.find("JvsMgr: the thread that starts the JVS I/O boards cannot be made (Resource temporarily "
                       "unavailable); the program ends"),
              std::string::npos)
        << err;
    EXPECT_EQ(Finish(), 1);
    g_AppFatalError = 0;
}

// Credits and bookkeeping that could not be saved at exit (the board state's directory gone
// under the game) are said, and the status tells a supervisor so: 3, not 0.
TEST_F(XDisplayKov4Operator, AStateNotSavedAtExitEndsWithItsOwnStatus) {
    KOV4_START_OR_SKIP();
    for (int i = 0; i < 3000 && GetMainMode() == kModePowerOn; ++i) Frame();
    ASSERT_NE(GetMainMode(), kModePowerOn);
    ASSERT_EQ(rename(dir_.At("state").c_str(), dir_.At("gone").c_str()), 0);
    testing::internal::CaptureStderr();
    const int status = Finish();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, kAppExitNotSaved) << err;
    EXPECT_NE(err.find("ConfigMgr: not saved at exit: "), std::string::npos) << err;
}

}  // namespace
