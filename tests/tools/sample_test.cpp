// The framework sample end to end: started as its own process on the test display, it opens
// its window, runs the main loop for the frames asked and reports the input state; it says
// how to get a display when there is none, and signals end it even while drawing stalls. A
// reader of its output that goes away, or an X server that goes away under it, ends nothing
// but through its own finalize.
#include "tests/support/child_process.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/wav_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Outcome = ChildOutcome;
using Started = ChildProcess;

constexpr int kDeadlineMs = 30000;

Started StartSample(std::vector<std::string> args, const std::vector<std::string>& set = {},
                    const std::vector<std::string>& unset = {}) {
    return ChildStart(ZV_SAMPLE_BIN, std::move(args), set, unset);
}

bool ReadUntil(const Started& st, const std::string& marker, std::string* err, bool* ended = nullptr) {
    return ChildReadUntil(st, marker, err, kDeadlineMs, ended);
}

Outcome Finish(const Started& st, std::string err) { return ChildFinish(st, std::move(err), kDeadlineMs); }

Outcome RunSample(std::vector<std::string> args, const std::vector<std::string>& set = {},
                  const std::vector<std::string>& unset = {}) {
    Started st = StartSample(std::move(args), set, unset);
    if (st.pid < 0) return Outcome{};
    return Finish(st, "");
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
    // Nothing went wrong on the way: no line but the reports.
    for (size_t at = 0; at < o.err.size(); at = o.err.find('\n', at) + 1)
        EXPECT_EQ(o.err.compare(at, 9, "[sample] "), 0) << o.err.substr(at, o.err.find('\n', at) - at);
}

// Without a display it says what to do, and its lines carry no empty location prefix.
TEST(SampleDisplay, SaysHowToGetADisplay) {
    Outcome o = RunSample({"--frames", "1"}, {}, {"DISPLAY"});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.err, "XOpenDisplay():Can't open Display.\nzv_sample: cannot open the X display (DISPLAY is not set); "
                     "set DISPLAY to a running X server, or run it under tools/headless-x.sh\n");
}

// SIGTERM and SIGINT end the sample at once: through its own end when the loop comes round,
// and a second later without it when the drawing never returns (a stalled driver).
TEST(XDisplaySample, ASignalEndsItWithinAFrameEvenWhenDrawingStalls) {
    if (!getenv("DISPLAY")) {
        if (ZvTestRequireDisplay()) FAIL() << "no display";
        GTEST_SKIP() << "no display";
    }
    struct Case {
        int signal;
        bool stall;
    };
    for (const Case c : {Case{SIGTERM, true}, Case{SIGINT, true}, Case{SIGTERM, false}, Case{SIGINT, false}}) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.stall ? ", stalled" : ""));
        Started st = StartSample({}, c.stall ? std::vector<std::string>{"ZV_SAMPLE_STALL_FRAME=1"}
                                               : std::vector<std::string>{});
        ASSERT_GE(st.pid, 0);
        std::string err;
        ASSERT_TRUE(ReadUntil(st, "[sample] frame 1 ", &err)) << err;
        // A stalled sample is stuck in the drawing of frame 1 from its report on; a running one
        // reports again a second later, once the driver has compiled what the frames draw.
        if (!c.stall) {
            ASSERT_TRUE(ReadUntil(st, "\n[sample] frame ", &err)) << err;
        }
        const auto sent = std::chrono::steady_clock::now();
        kill(st.pid, c.signal);
        Outcome o = Finish(st, err);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count();
        EXPECT_EQ(o.exitCode, 128 + c.signal) << o.err;
        // The backstop is a second; the rest is room for a loaded machine.
        EXPECT_LT(ms, 2500.0);
        // A loop that comes round finishes the run properly; a stalled one cannot, and says so.
        EXPECT_EQ(o.err.find(" frames in ") != std::string::npos, !c.stall) << o.err;
        EXPECT_EQ(o.err.find("zv_sample: the frame under way did not end within a second of the signal") !=
                      std::string::npos,
                  c.stall)
            << o.err;
    }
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

// The sound output's header is written by the finalize alone: whole, it shows the run ended
// through it.
void ExpectFinishedWav(const std::string& wav) {
    WavFile w = WavRead(wav);
    ASSERT_TRUE(w.ok);
    EXPECT_GT(w.Frames(), 0u);
    EXPECT_EQ(w.dataBytes, w.samples.size() * 2) << "the header was not written at the end";
}

// `kov4 2>&1 | head`: the reader goes after a few lines; the writes after it fail, and the run
// ends as asked, through its finalize, instead of dying of SIGPIPE.
TEST(XDisplaySample, AReaderThatGoesAwayEndsNothing) {
    if (!getenv("DISPLAY")) {
        if (ZvTestRequireDisplay()) FAIL() << "no display";
        GTEST_SKIP() << "no display";
    }
    ScratchDir dir;
    const std::string wav = dir.At("sample.wav");
    Started st = StartSample({"--frames", "90"}, {"ZV_SOUND_SINK=wav:" + wav});
    ASSERT_GE(st.pid, 0);
    std::string err;
    ASSERT_TRUE(ReadUntil(st, "[sample] frame 1 ", &err)) << err;
    close(st.err);
    int status = 0;
    for (int i = 0; i < kDeadlineMs / 10 && waitpid(st.pid, &status, WNOHANG) == 0; ++i) usleep(10000);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ExpectFinishedWav(wav);
}

// Under a server of its own, which the test then kills: the sample says so and ends within two
// seconds through its finalize, with status 0, instead of Xlib's exit (which stuck in the static
// destructors while the sound threads waited).
TEST(XDisplaySample, EndsThroughItsFinalizeWhenTheXServerGoesAway) {
    if (!getenv("DISPLAY")) {
        if (ZvTestRequireDisplay()) FAIL() << "no display";
        GTEST_SKIP() << "no display";
    }
    ScratchDir dir;
    const std::string wav = dir.At("sample.wav");
    Started st = ChildStart(ZV_SOURCE_DIR "/tools/headless-x.sh",
                            {"sh", "-c", "echo \"display=$DISPLAY\" >&2; exec \"$0\"", ZV_SAMPLE_BIN},
                            {"ZV_SOUND_SINK=wav:" + wav});
    ASSERT_GE(st.pid, 0);
    // Killed once frames run steadily: the driver compiles what the first frame draws, and
    // that frame ends (and finds the server gone) only when the compiling is done.
    std::string err, more;
    ASSERT_TRUE(ReadUntil(st, "[sample] frame 1 ", &err)) << err;
    const auto first = std::chrono::steady_clock::now();
    ASSERT_TRUE(ReadUntil(st, "\n[sample] frame ", &more)) << err << more;
    // The frame under way when the server dies ends before the loss is seen: a slow machine (a
    // sanitizer build on a loaded one takes seconds a frame) is given that frame on top.
    const double frameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - first).count();
    err += more;
    const size_t at = err.find("display=:");
    ASSERT_NE(at, std::string::npos) << err;
    const std::string display = err.substr(at + 9, err.find('\n', at) - at - 9);
    pid_t server = 0;
    std::ifstream("/tmp/.X" + display + "-lock") >> server;
    ASSERT_GT(server, 0) << "display " << display;
    const auto killed = std::chrono::steady_clock::now();
    ASSERT_EQ(kill(server, SIGKILL), 0);
    Outcome o = Finish(st, err);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - killed).count();
    EXPECT_LT(ms, 2000.0 + frameMs) << o.err;
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_NE(o.err.find("X connection to :" + display + " broken; the program ends.\n"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find(" frames in "), std::string::npos) << o.err;
    ExpectFinishedWav(wav);
}

}  // namespace
