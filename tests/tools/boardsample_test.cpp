// The board sample end to end: an input script with two coins, a start press and gun moves
// drives the arcade server on the simulated board; its per-frame report shows them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

// Runs the sample without a shell, with only the given environment.
Outcome RunBoardSample(std::vector<std::string> args, std::vector<std::string> env) {
    Outcome o;
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return o;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    args.insert(args.begin(), ZV_BOARD_SAMPLE_BIN);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(&e[0]);
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, ZV_BOARD_SAMPLE_BIN, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    if (spawned == 0) {
        // The report is small; stderr is read after stdout ends.
        char buf[4096];
        ssize_t n;
        while ((n = read(out[0], buf, sizeof buf)) > 0) o.out.append(buf, size_t(n));
        while ((n = read(err[0], buf, sizeof buf)) > 0) o.err.append(buf, size_t(n));
        int status = 0;
        waitpid(pid, &status, 0);
        o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    close(out[0]);
    close(err[0]);
    return o;
}

std::string Line(const std::string& text, const std::string& start) {
    size_t at = text.find(start);
    if (at == std::string::npos) return "";
    return text.substr(at, text.find('\n', at) - at);
}

TEST(BoardSample, RunsAnInputScript) {
    ScratchDir dir;
    const std::string script =
        "# two coins, start, gun moves\n"
        "2 coin 1\n"
        "4 coin 1\n"
        "6 start 1 1\n"
        "8 start 1 0\n"
        "10 gun 1 0x4000 0x8000\n"
        "12 gun 1 0x8000 0x4000  # and back\n"
        "14 trigger 1 1\n"
        "15 trigger 1 0\n";
    ASSERT_TRUE(dir.Write("in.txt", script.data(), script.size()));
    Outcome o = RunBoardSample({"--fast"}, {"ZV_INPUT_SCRIPT=" + dir.At("in.txt"), "ZV_BOARD_STATE_DIR=" + dir.At("state")});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_NE(o.out.find("nodes 1, coin node 1"), std::string::npos) << o.out;
    EXPECT_NE(Line(o.out, "frame 2:").find("credit \"1 \" \"1 \" write-backs 1"), std::string::npos) << o.out;
    EXPECT_NE(Line(o.out, "frame 4:").find("credit \"2 \""), std::string::npos) << o.out;
    EXPECT_NE(Line(o.out, "frame 6:").find("p1 +80-00"), std::string::npos) << o.out;
    EXPECT_NE(Line(o.out, "frame 8:").find("p1 +00-80"), std::string::npos) << o.out;
    EXPECT_NE(Line(o.out, "frame 10:").find("gun1 4000,8000"), std::string::npos) << o.out;
    EXPECT_NE(Line(o.out, "frame 12:").find("gun1 8000,4000"), std::string::npos) << o.out;
    EXPECT_NE(Line(o.out, "frame 14:").find("p1 +02-00"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("frame 24:"), std::string::npos) << "ten frames past the script";
    EXPECT_EQ(o.out.find("frame 25:"), std::string::npos);
    EXPECT_NE(o.out.find("coins 2, credits 2"), std::string::npos) << o.out;

    // The bookkeeping is in the board state: a second run starts from it.
    const std::string more = "1 coin 2\n";
    ASSERT_TRUE(dir.Write("more.txt", more.data(), more.size()));
    o = RunBoardSample({"--fast"}, {"ZV_INPUT_SCRIPT=" + dir.At("more.txt"), "ZV_BOARD_STATE_DIR=" + dir.At("state")});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_NE(o.out.find("coins 3, credits 3"), std::string::npos) << o.out;
}

TEST(BoardSample, RefusesAMalformedScriptWithItsLine) {
    ScratchDir dir;
    const std::string script = "1 coin 1\n2 kick 1\n";
    ASSERT_TRUE(dir.Write("bad.txt", script.data(), script.size()));
    Outcome o = RunBoardSample({"--fast", "--frames", "3"}, {"ZV_INPUT_SCRIPT=" + dir.At("bad.txt"), "ZV_BOARD_STATE_DIR="});
    EXPECT_EQ(o.exitCode, 0) << "the run goes on without the script";
    EXPECT_NE(o.err.find("input script " + dir.At("bad.txt") + ":2: unknown command; script not used"), std::string::npos)
        << o.err;
    EXPECT_NE(o.out.find("coins 0, credits 0"), std::string::npos) << o.out;
    o = RunBoardSample({"--frames", "0"}, {});
    EXPECT_EQ(o.exitCode, 2);
}

}  // namespace
