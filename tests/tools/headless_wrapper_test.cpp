// tools/headless-x.sh as a wrapper: its status is the command's, a signal sent to the wrapper
// alone reaches the command, which ends (or is ended) within 5 s with its server, leaving no
// process behind, and a display number a killed server left behind is taken again.
#include <gtest/gtest.h>

#include "tests/support/child_process.h"
#include "tests/support/test_env.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kDeadlineMs = 30000;
const char kWrapper[] = ZV_SOURCE_DIR "/tools/headless-x.sh";
// Tells the test the command's display and process id, then becomes the command.
const char kAnnounce[] = "echo \"display=$DISPLAY pid=$$\" >&2; exec \"$0\" \"$@\"";

bool Gone(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

// A failed case must not leave its command running: it holds the test runner's output open, and
// the runner would wait for it until its timeout.
struct KillLeftovers {
    pid_t wrapper = 0, command = 0, server = 0;
    ~KillLeftovers() {
        if (command > 0 && !Gone(command)) kill(-command, SIGKILL), kill(command, SIGKILL);
        if (server > 0 && !Gone(server)) kill(server, SIGKILL);
        if (wrapper > 0 && !Gone(wrapper)) kill(wrapper, SIGKILL), waitpid(wrapper, nullptr, 0);
    }
};

std::string After(const std::string& text, const std::string& key) {
    const size_t at = text.find(key);
    if (at == std::string::npos) return "";
    const size_t from = at + key.size();
    return text.substr(from, text.find_first_of(" \n", from) - from);
}

#define SKIP_WITHOUT_DISPLAY()                                  \
    if (!getenv("DISPLAY")) {                                   \
        if (ZvTestRequireDisplay()) FAIL() << "no display";     \
        GTEST_SKIP() << "no display (Xorg is what it starts)";  \
    }

TEST(HeadlessWrapper, ExitsWithTheCommandsStatus) {
    SKIP_WITHOUT_DISPLAY();
    struct Case {
        const char* script;
        int status;
    };
    for (const Case c : {Case{"exit 0", 0}, Case{"exit 7", 7}, Case{"kill -TERM $$", 143}}) {
        ChildProcess child = ChildStart(kWrapper, {"sh", "-c", c.script});
        ASSERT_GE(child.pid, 0);
        const ChildOutcome o = ChildFinish(child, "", kDeadlineMs);
        EXPECT_EQ(o.exitCode, c.status) << c.script << "\n" << o.err;
    }
}

// kill PID, a service manager or a timeout in another process group signal the wrapper alone.
TEST(HeadlessWrapper, ASignalToTheWrapperAloneEndsTheCommandAndTheServer) {
    SKIP_WITHOUT_DISPLAY();
    struct Case {
        const char* name;
        int signal;
        std::vector<std::string> command;
        // On the command's standard error, one after the other, once it runs (and its GL driver
        // has compiled what its frames draw: the sample's second report).
        std::vector<std::string> ready;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"the sample, SIGTERM", SIGTERM, {ZV_SAMPLE_BIN}, {"[sample] frame 1 ", "\n[sample] frame "}, 128 + SIGTERM, " frames in "},
        {"the sample, SIGINT", SIGINT, {ZV_SAMPLE_BIN}, {"[sample] frame 1 ", "\n[sample] frame "}, 128 + SIGINT, " frames in "},
        {"a command that ignores it", SIGTERM,
         {"sh", "-c", "trap '' TERM; echo ready >&2; while :; do sleep 0.1; done"}, {"ready"}, 128 + SIGKILL,
         "headless-x.sh: sh did not end within 3 s of SIGTERM; killing it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"sh", "-c", kAnnounce};
        args.insert(args.end(), c.command.begin(), c.command.end());
        ChildProcess wrapper = ChildStart(kWrapper, args);
        ASSERT_GE(wrapper.pid, 0);
        KillLeftovers leftovers;
        leftovers.wrapper = wrapper.pid;
        std::string err;
        for (const std::string& marker : c.ready) {
            std::string more;
            const bool ready = ChildReadUntil(wrapper, marker, &more, kDeadlineMs);
            err += more;
            leftovers.command = atoi(After(err, "pid=").c_str());
            ASSERT_TRUE(ready) << err;
        }
        const pid_t command = atoi(After(err, "pid=").c_str());
        pid_t server = 0;
        std::ifstream("/tmp/.X" + After(err, "display=:") + "-lock") >> server;
        leftovers.command = command;
        leftovers.server = server;
        ASSERT_GT(command, 0) << err;
        ASSERT_GT(server, 0) << err;
        const auto sent = std::chrono::steady_clock::now();
        ASSERT_EQ(kill(wrapper.pid, c.signal), 0);
        const ChildOutcome o = ChildFinish(wrapper, err, kDeadlineMs);
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent).count();
        EXPECT_LT(ms, 5000);
        EXPECT_EQ(o.exitCode, c.status) << o.err;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
        EXPECT_TRUE(Gone(command)) << "the command is still there";
        EXPECT_TRUE(Gone(server)) << "the X server is still there";
    }
}

// A server killed with SIGKILL leaves its lock file (naming a process that is gone) and its
// socket: the number is free again, or one CI run after another would use the numbers up.
TEST(HeadlessWrapper, TakesTheNumberAKilledServerLeftBehind) {
    SKIP_WITHOUT_DISPLAY();
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    auto lock = [](int d) { return "/tmp/.X" + std::to_string(d) + "-lock"; };
    auto socket = [](int d) { return "/tmp/.X11-unix/X" + std::to_string(d); };
    // Servers of other tests come and go meanwhile: when one frees a lower number after the
    // stale lock is planted, the wrapper takes that one and the stale number is tried again.
    bool tried = false;
    for (int attempt = 0; attempt < 5 && !tried; ++attempt) {
        // The lowest free number, taken while the wrappers wait their turn to pick one.
        const int claim = open("/tmp/.zv-headless-x.lock", O_WRONLY | O_CREAT | O_APPEND, 0666);
        ASSERT_GE(claim, 0);
        ASSERT_EQ(flock(claim, LOCK_EX), 0);
        int n = 20;
        struct stat st;
        while (n <= 200 && (stat(lock(n).c_str(), &st) == 0 || stat(socket(n).c_str(), &st) == 0)) ++n;
        ASSERT_LE(n, 200);
        mkdir("/tmp/.X11-unix", 01777);
        char text[16];
        snprintf(text, sizeof text, "%10d\n", int(gone));
        std::ofstream(lock(n)) << text;
        std::ofstream(socket(n)).put('\n');
        flock(claim, LOCK_UN);
        close(claim);
        ChildProcess wrapper = ChildStart(kWrapper, {"sh", "-c", "echo \"display=$DISPLAY\" >&2"});
        ASSERT_GE(wrapper.pid, 0);
        const ChildOutcome o = ChildFinish(wrapper, "", kDeadlineMs);
        EXPECT_EQ(o.exitCode, 0) << o.err;
        const int took = atoi(After(o.err, "display=:").c_str());
        // Another wrapper may have picked it first: then its server holds it now.
        pid_t holder = 0;
        std::ifstream(lock(n)) >> holder;
        if (holder == gone) std::remove(lock(n).c_str()), std::remove(socket(n).c_str());
        if (holder == gone && took < n) continue;
        tried = true;
        EXPECT_NE(holder, gone) << "the stale lock stayed";
        if (holder == 0) {
            EXPECT_EQ(took, n) << o.err;
        }
    }
    EXPECT_TRUE(tried) << "a lower number came free every time";
}

}  // namespace
