// The framework sample end to end: started as its own process on the test display, it opens
// its window, runs the main loop for the frames asked and reports the input state.
#include "tests/support/gl_test_context.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/wav_reader.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
    int exitCode = -1;
    std::string err;
};

// Runs the sample with the arguments, without a shell, collecting its standard error.
Outcome RunSample(std::vector<std::string> args) {
    Outcome out;
    int fds[2];
    if (pipe(fds) != 0) return out;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    args.insert(args.begin(), ZV_SAMPLE_BIN);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, ZV_SAMPLE_BIN, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned == 0) {
        char buf[4096];
        ssize_t n;
        while ((n = read(fds[0], buf, sizeof buf)) > 0) out.err.append(buf, size_t(n));
        int status = 0;
        waitpid(pid, &status, 0);
        out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    close(fds[0]);
    return out;
}

TEST(SampleOptions, RefusesBadArguments) {
    for (auto args : {std::vector<std::string>{"--frames"}, {"--frames", "0"}, {"--frames", "12x"}, {"-x"}}) {
        Outcome o = RunSample(args);
        EXPECT_EQ(o.exitCode, 2) << args.back();
        EXPECT_NE(o.err.find("usage:"), std::string::npos) << o.err;
    }
}

TEST(XDisplaySample, RunsTheMainLoopForTheFramesAsked) {
    if (!getenv("DISPLAY")) {
        if (ZvTestRequireDisplay()) FAIL() << "no display";
        GTEST_SKIP() << "no display";
    }
    Outcome o = RunSample({"--frames", "120"});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.err.find("[sample] frame 1 keys: - mouse: 0,0 buttons 000 pad0: active 0x40"), 0u) << o.err;
    EXPECT_NE(o.err.find("[sample] frame 120 "), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("[sample] 120 frames in "), std::string::npos) << o.err;
    // Nothing went wrong on the way: no error line.
    EXPECT_EQ(o.err.find("00000000/"), std::string::npos) << o.err;
}

TEST(XDisplaySample, PlaysMusicAndCuesIntoTheSoundOutput) {
    if (!getenv("DISPLAY")) {
        if (ZvTestRequireDisplay()) FAIL() << "no display";
        GTEST_SKIP() << "no display";
    }
    ScratchDir dir;
    const std::string wav = dir.At("sample.wav");
    setenv("ZV_SOUND_SINK", ("wav:" + wav).c_str(), 1);
    Outcome o = RunSample({"--frames", "150"});
    unsetenv("ZV_SOUND_SINK");
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_NE(o.err.find("[sample] sound: music playing, 2 cues, "), std::string::npos) << o.err;
    EXPECT_NE(o.err.find(" rendered to the WAV file output"), std::string::npos) << o.err;
    WavFile w = WavRead(wav);
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.rate, 48000u);
    EXPECT_GT(w.Frames(), 48000u);  // 150 frames at 60 Hz are more than a second
    auto span = WavSoundingSpan(w, 100);
    EXPECT_GT(span.second - span.first, 24000u) << "music sounds for most of the run";
}

}  // namespace
