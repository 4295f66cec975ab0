// Child processes for end-to-end tests.
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

extern char** environ;

ChildProcess ChildStart(const std::string& program, std::vector<std::string> args, const std::vector<std::string>& set,
                        const std::vector<std::string>& unset, const std::string& cwd, bool mergeOutput) {
    ChildProcess child;
    int fds[2];
    // Close-on-exec: a program another thread starts meanwhile must not hold this pipe open.
    if (pipe2(fds, O_CLOEXEC) != 0) return child;
    // The new environment is the inherited one without the names in `unset` and `set`, followed by
    // `set`, so no inherited value stands beside a new one.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        bool drop = false;
        // The "=" is compared too: unsetting "FOO" drops "FOO=1" but keeps "FOOBAR=1".
        for (const std::string& u : unset) drop = drop || strncmp(*e, (u + "=").c_str(), u.size() + 1) == 0;
        for (const std::string& s : set) {
            const size_t eq = s.find('=');
            drop = drop || (eq != std::string::npos && strncmp(*e, s.c_str(), eq + 1) == 0);
        }
        if (!drop) env.push_back(*e);
    }
    env.insert(env.end(), set.begin(), set.end());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made by dup2 loses close-on-exec, so descriptor 2 survives the exec while fds[1]
    // itself closes there.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    if (mergeOutput) posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    args.insert(args.begin(), program);
    std::vector<char*> argv, envp;
    // These pointers lead into the strings of `args` and `env`; neither vector may change between
    // here and the spawn.
    for (auto& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(&e[0]);
    envp.push_back(nullptr);
    const int spawned = posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held the write end, reading would never reach the end of the stream.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        // After a failed spawn the pid is unspecified, so -1 is put back to mark the failure.
        child.pid = -1;
        return child;
    }
    child.err = fds[0];
    return child;
}

bool ChildReadUntil(const ChildProcess& child, const std::string& marker, std::string* err, int deadlineMs,
                    bool* ended) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    char buf[4096];
    // The whole text is searched before each read: a marker already in *err needs no reading, and
    // one split over two reads is still found.
    while (err->find(marker) == std::string::npos) {
        // Taken anew each round, so a program that keeps writing cannot stretch the deadline.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p = {child.err, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0) break;
        ssize_t n = read(child.err, buf, sizeof buf);
        if (n <= 0) {
            if (ended) *ended = true;
            break;
        }
        err->append(buf, size_t(n));
    }
    return err->find(marker) != std::string::npos;
}

ChildOutcome ChildFinish(const ChildProcess& child, std::string err, int deadlineMs) {
    ChildOutcome out;
    bool ended = false;
    // Text output has no NUL byte, so this marker makes the loop run on to the end of the stream
    // or the deadline.
    ChildReadUntil(child, std::string(1, '\0'), &err, deadlineMs, &ended);
    if (!ended) kill(child.pid, SIGKILL);
    out.err = err;
    int status = 0;
    waitpid(child.pid, &status, 0);
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    close(child.err);
    return out;
}
