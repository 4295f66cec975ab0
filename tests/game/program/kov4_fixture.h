// The game run in the test's own process on the test display: started as the entry routine
// starts it, with its board state, exit marker and sound in a scratch directory, and driven
// frame by frame as the main loop drives it, so a test can look at every frame.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

class Kov4InProcess : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the game over the build's data tree without one of its folders ("bgm", "test", …) or
    // one file of a folder ("test/credit.bnk"): a scratch tree of links, the working directory
    // beside it. Before Start.
    bool UseTreeWithout(const char* left);
    // Kov4Start and MyApp::Initialize; false without a display (see KOV4_START_OR_SKIP).
    bool Start();
    // One turn of the main loop.
    void Frame();
    // The window's pixels as the X server shows them, RGBA rows top-down.
    std::vector<uint8_t> Grab(int* width, int* height) const;
    // Finalize and the teardown: the program's status.
    int Finish();

    ScratchDir dir_;
    bool started_ = false;
    bool finished_ = false;
    std::string oldCwd_;
};

// Starts the game in a Kov4InProcess test, or skips it (fails it when the test script
// requires a display).
#define KOV4_START_OR_SKIP()                                     \
    do {                                                         \
        if (!Start()) {                                          \
            if (!HasFailure()) GTEST_SKIP() << "no display";     \
            return;                                              \
        }                                                        \
    } while (0)

// The build's data tree without one of its folders or files, as UseTreeWithout makes it in
// `dir`: the working directory to run the program in ("" when it could not be made).
std::string Kov4TreeWithout(const ScratchDir& dir, const char* left);

// Writes RGBA rows (top-down) to <test output>/<name>.png; the path.
std::string Kov4SavePng(const char* name, const std::vector<uint8_t>& rgba, int width, int height);
