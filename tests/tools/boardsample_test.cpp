// The board sample end to end: an input script with two coins, a start press and gun moves
// drives the arcade server on the simulated board; its per-frame report shows them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"

namespace {

// What one run left behind. exitCode stays -1 when the sample could not be started; a run ended by
// a signal gives 128 plus the signal number.
struct Outcome {
    int exitCode = -1;
    bool timedOut = false;
    std::string out, err;
};

// Bounds a whole run, not a single wait, so it only matters when a run hangs.
constexpr int kDeadlineMs = 60000;

// Runs the sample without a shell, with only the given environment (and in cwd when given);
// a run that outlives the deadline is killed and marked.
Outcome RunBoardSample(std::vector<std::string> args, std::vector<std::string> env, const std::string& cwd = "") {
    Outcome o;
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return o;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's output and error go into separate pipes, because the tests search them
    // separately: reports in out, complaints in err.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    // The program's own path goes in as argv[0]. This must come before the pointers below are
    // taken, since inserting moves the strings they would point to.
    args.insert(args.begin(), ZV_BOARD_SAMPLE_BIN);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(&e[0]);
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, ZV_BOARD_SAMPLE_BIN, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its copies of the write ends: while one is open the pipe never
    // reports end of file, and the loop below would wait until the deadline.
    close(out[1]);
    close(err[1]);
    if (spawned == 0) {
        // Both pipes are watched together. Reading one to its end first could hang: the child
        // would block on the other once that was full, and never finish.
        pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
        std::string* to[2] = {&o.out, &o.err};
        int open = 2;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs);
        while (open > 0) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            // The time left is worked out anew each round, so output that keeps coming does not
            // extend the deadline. After 59 s, for example, poll waits 1000 ms at most.
            if (left.count() <= 0 || poll(fds, 2, int(left.count())) == 0) {
                o.timedOut = true;
                kill(pid, SIGKILL);
                break;
            }
            for (int i = 0; i < 2; i++) {
                // A hang-up counts as readable too: read then returns the remaining bytes, or 0 at
                // the end of the pipe.
                if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
                char buf[4096];
                ssize_t n = read(fds[i].fd, buf, sizeof buf);
                if (n > 0) {
                    to[i]->append(buf, size_t(n));
                } else {
                    // poll ignores a negative descriptor, so the finished pipe no longer wakes it
                    // while the other is still open.
                    fds[i].fd = -1;
                    open--;
                }
            }
        }
        int status = 0;
        // Reaps the child on both ways out of the loop. A child ended by SIGKILL gives 128 + 9 =
        // 137.
        waitpid(pid, &status, 0);
        o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    close(out[0]);
    close(err[0]);
    return o;
}

// The text from the first match of `start` up to its newline, or to the end when none follows; ""
// when there is no match. The colon in "frame 2:" matters: without it the search could stop at
// "frame 24:".
std::string Line(const std::string& text, const std::string& start) {
    size_t at = text.find(start);
    if (at == std::string::npos) return "";
    return text.substr(at, text.find('\n', at) - at);
}

// Each script line opens with the frame it acts on, and the expectations read the report line of
// that same frame. In the p1 field a press shows after the plus and its release after the minus:
// start gives +80-00 at frame 6 and +00-80 at frame 8.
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
    // No --frames here, so the script decides the length: its last command is at frame 15 and the
    // last report is frame 24.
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
    // Same state directory, new script: the 2 coins kept from the first run and the 1 added here
    // make 3.
    o = RunBoardSample({"--fast"}, {"ZV_INPUT_SCRIPT=" + dir.At("more.txt"), "ZV_BOARD_STATE_DIR=" + dir.At("state")});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_NE(o.out.find("coins 3, credits 3"), std::string::npos) << o.out;
}

// Every setting that cannot be used, and every script the setting names that is refused,
// ends the run with status 1 before the first frame and says what to fix.
TEST(BoardSample, RefusesSettingsItCannotUseBeforeTheFirstFrame) {
    ScratchDir dir;
    // Writes a script or plain file and returns its absolute path, so that a case below can create
    // its file in the same expression that names it.
    auto put = [&](const char* name, const std::string& text) {
        EXPECT_TRUE(dir.Write(name, text.data(), text.size()));
        return dir.At(name);
    };
    // A plain open of a FIFO for reading waits for a writer, so a sample that opened it that way
    // would hang and show up as timedOut.
    ASSERT_EQ(mkfifo(dir.At("fifo").c_str(), 0644), 0);
    const std::string state = "ZV_BOARD_STATE_DIR=" + dir.At("state");
    struct Case {
        std::string setting;
        // A part of the error output that must appear; some cases give just the tail of the
        // message, from the line number on.
        std::string says;
    };
    // Numbers are tried outside the range their message gives: 8 MiB with a minimum of 16, 8
    // workers with a maximum of 7. The "kick" script has a good first line and is still refused
    // whole, with two messages: one for the script line, one for the setting. "no/such" fails
    // because its parent is missing; a missing last directory alone is made, as the "state"
    // directories of these tests show.
    const Case kCases[] = {
        {"ZV_BASEBOARD=Sim", "ZV_BASEBOARD=Sim: not a setting; use sim (the simulated baseboard), device (the node "
                             "/dev/lbb) or none (no baseboard)"},
        {"ZV_EEPROM=on", "ZV_EEPROM=on: not a setting; use sim (the simulated EEPROM), device (the node /dev/i2c/0) or "
                         "none (no EEPROM)"},
        {"ZV_PORT_IO=Real", "ZV_PORT_IO=Real: not a setting; use sim (the simulated chipset) or real"},
        {"ZV_ARENA_MB=lots", "ZV_ARENA_MB=lots: not a size of the memory arena; give whole MiB from 16 to 4095"},
        {"ZV_ARENA_MB=8", "ZV_ARENA_MB=8: not a size of the memory arena; give whole MiB from 16 to 4095"},
        {"ZV_WORKERS=8", "ZV_WORKERS=8: not a number of worker threads; give 0 to 7"},
        {"ZV_BB_BOOT_HOST=", "ZV_BB_BOOT_HOST=: not a field of the baseboard's boot line; give 1 to 213 printable"},
        {"ZV_BOARD_STATE_DIR=" + put("plain", "a file"), "ZV_BOARD_STATE_DIR=" + dir.At("plain") + ": is not a directory"},
        {"ZV_BOARD_STATE_DIR=" + dir.At("no/such"),
         "ZV_BOARD_STATE_DIR=" + dir.At("no/such") + ": cannot be made: No such file or directory"},
        {"ZV_INPUT_SCRIPT=" + put("kick", "1 coin 1\n2 kick 1\n"),
         "input script " + dir.At("kick") + ":2: unknown command; script not used\nZV_INPUT_SCRIPT=" + dir.At("kick") +
             ": the script was refused; mend it, or unset ZV_INPUT_SCRIPT"},
        {"ZV_INPUT_SCRIPT=" + put("bom", "\xEF\xBB\xBF" "1 coin 1\n"), ":1: the file starts with a UTF-8 byte-order mark"},
        {"ZV_INPUT_SCRIPT=" + put("far", "1099511627777 coin 1\n"), ":1: the frame number is out of range"},
        {"ZV_INPUT_SCRIPT=" + put("many", "1 coin 2 16383\n"), ":1: the coin count is 1 to 4095"},
        {"ZV_INPUT_SCRIPT=" + dir.At("fifo"), "input script " + dir.At("fifo") + ": not a regular file"},
        {"ZV_INPUT_SCRIPT=" + dir.At("none"), "input script " + dir.At("none") + ": cannot open: No such file"},
        {"ZV_SOUND_SINK=speaker", "ZV_SOUND_SINK=speaker: not a sound output; use auto"},
        {"ZV_SOUND_SINK=wav:" + dir.At("fifo"), ": a FIFO, not a regular file; name a WAV file that can be written"},
    };
    for (const Case& c : kCases) {
        std::vector<std::string> env = {c.setting};
        // Cases that set the state directory themselves must not get a second value for the same
        // name. The others get one in the scratch tree, which keeps them off the default in the
        // build tree.
        if (c.setting.rfind("ZV_BOARD_STATE_DIR=", 0) != 0) env.push_back(state);
        // Three frames keep the run short should a bad setting be accepted; the missing "frame 0:"
        // then shows the refusal came before play.
        Outcome o = RunBoardSample({"--fast", "--frames", "3"}, env);
        EXPECT_FALSE(o.timedOut) << c.setting;
        EXPECT_EQ(o.exitCode, 1) << c.setting << ": " << o.err;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << c.setting << ": " << o.err;
        EXPECT_EQ(o.out.find("frame 0:"), std::string::npos) << c.setting;
    }
    // The message holds only where the device node is absent, so machines that have it skip this
    // check.
    if (access("/dev/lbb", F_OK) != 0) {
        Outcome o = RunBoardSample({"--fast", "--frames", "3"}, {"ZV_BASEBOARD=device", state});
        EXPECT_EQ(o.exitCode, 1);
        EXPECT_NE(o.err.find("ZV_BASEBOARD=device: /dev/lbb: No such file or directory; use sim"), std::string::npos)
            << o.err;
    }
    // A bad command line ends with status 2, which tells it apart from the 1 of a refused setting.
    Outcome o = RunBoardSample({"--frames", "0"}, {});
    EXPECT_EQ(o.exitCode, 2);
}

// Two games on one board state each wrote its own image over the other's: the second is refused
// while the first runs, naming it, and the first keeps every coin. Killed mid-play, the first
// leaves its lock file but not its lock, and the next game starts on its counts.
TEST(BoardSample, ASecondGameOnOneBoardStateIsRefusedAndTheFirstKeepsItsCoins) {
    ScratchDir dir;
    ASSERT_TRUE(dir.Write("coins.txt", "2 coin 1 25\n", 12));
    // Used both as the environment entry and as the opening of the expected refusal, which repeats
    // the setting in full.
    const std::string state = "ZV_BOARD_STATE_DIR=" + dir.At("state");
    // Runs until killed: once its pipe is full it waits in a write, its lock held.
    ChildProcess first = ChildStart(ZV_BOARD_SAMPLE_BIN, {"--fast", "--frames", "10000000"},
                                    {state, "ZV_INPUT_SCRIPT=" + dir.At("coins.txt")}, {}, "", true);
    ASSERT_GE(first.pid, 0);
    std::string said;
    // Waiting for frame 10 puts the 25 coins of frame 2 behind us and makes sure the first game is
    // running on the state before the second one starts.
    ASSERT_TRUE(ChildReadUntil(first, "frame 10:", &said, kDeadlineMs)) << said;
    Outcome second = RunBoardSample({"--fast", "--frames", "3"}, {state});
    EXPECT_EQ(second.exitCode, 1) << second.err;
    EXPECT_NE(second.err.find(state + ": another game (process " + std::to_string(first.pid) +
                              ") is running on this board state; one board-state directory serves one game"),
              std::string::npos)
        << second.err;
    EXPECT_EQ(second.out.find("frame 0:"), std::string::npos);
    ASSERT_EQ(kill(first.pid, SIGKILL), 0);
    // The exit status is collected before the next game starts, so the killed process is gone by
    // then and its lock with it.
    EXPECT_EQ(ChildFinish(first, "", kDeadlineMs).exitCode, 128 + SIGKILL);
    struct stat st;
    EXPECT_EQ(stat(dir.At("state/lock").c_str(), &st), 0) << "the lock file stays";
    // This run has no script, so its 25 coins can only come from the saved state. It also shows
    // that a leftover lock file alone does not refuse a game.
    Outcome next = RunBoardSample({"--fast", "--frames", "3"}, {state});
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_NE(next.out.find("coins 25, credits 25"), std::string::npos) << next.out;
}

// A misspelt setting leaves its default in place: said once, with the name meant, and the run
// goes on.
TEST(BoardSample, SaysAMisspeltSettingOnceAndRuns) {
    ScratchDir dir;
    // The misspelt name points to a file that does not exist. Taken as ZV_INPUT_SCRIPT it would
    // end the run with status 1, so exit code 0 shows that it was ignored.
    Outcome o = RunBoardSample({"--fast", "--frames", "3"},
                               {"ZV_BOARD_STATE_DIR=" + dir.At("state"), "ZV_INPUT_SCRIPTS=" + dir.At("none")});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    const std::string says =
        "ZV_INPUT_SCRIPTS is not a setting of this program and is ignored; did you mean ZV_INPUT_SCRIPT?\n";
    EXPECT_NE(o.err.find(says), std::string::npos) << o.err;
    // The first and last match coincide only when there is a single one. With no match both are
    // npos and equal too, which is why the check above comes first.
    EXPECT_EQ(o.err.find(says), o.err.rfind(says)) << "said once: " << o.err;
    EXPECT_NE(o.out.find("frame 0:"), std::string::npos);
}

// Without ZV_BOARD_STATE_DIR the state stays in the build tree, wherever the sample is run
// from, and the example script that ships with it runs.
TEST(BoardSample, KeepsItsStateInTheBuildTreeAndRunsTheExampleScript) {
    ScratchDir dir;
    ASSERT_TRUE(dir.MakeDirs("cwd"));
    // ZV_BOARD_STATE_DIR is left out on purpose. The default directory is not in the scratch tree
    // and outlives the test, so coin totals can carry over from earlier runs; the checks below
    // name none.
    Outcome o = RunBoardSample({"--fast"}, {std::string("ZV_INPUT_SCRIPT=") + ZV_EXAMPLE_INPUT_SCRIPT}, dir.At("cwd"));
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.err, "");
    struct stat st;
    // The sample runs in cwd, so a state path taken as "../board-state" would land here.
    EXPECT_NE(stat(dir.At("board-state").c_str(), &st), 0) << "nothing beside the working directory";
    EXPECT_EQ(stat((std::string(ZV_BOARD_SAMPLE_STATE_DIR) + "/bbsram.bin").c_str(), &st), 0);
    EXPECT_EQ(size_t(st.st_size), 256u * 1024u);
    EXPECT_NE(Line(o.out, "frame 25:").find("write-backs 1"), std::string::npos) << o.out;
    EXPECT_NE(Line(o.out, "frame 61:").find("p1 +02-00"), std::string::npos) << o.out;
    EXPECT_NE(Line(o.out, "frame 80:").find("gun1 0800,0800"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("frame 131:"), std::string::npos) << "ten frames past the script";
}

}  // namespace
