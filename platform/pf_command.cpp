// Programs run by argument vector through posix_spawn; no shell ever sees an argument.
#include "platform/pf_command.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/pf_file.h"
#include "platform/pf_time.h"

extern char** environ;

namespace {

PfCommandHandler* s_handler = nullptr;
std::mutex s_lock;
// Background programs, reaped whenever a later command runs.
constexpr int kBackground = 16;
pid_t s_background[kBackground];

std::string Joined(const char* const* argv) {
    std::string s;
    for (int i = 0; argv[i]; i++) {
        if (i) s += ' ';
        s += argv[i];
    }
    return s;
}

void ReapBackground() {
    for (pid_t& p : s_background)
        if (p > 0 && waitpid(p, nullptr, WNOHANG) == p) p = 0;
}

void Keep(const std::string& text, char* out, size_t size) {
    if (!out || !size) return;
    size_t n = text.size() < size - 1 ? text.size() : size - 1;
    memcpy(out, text.data(), n);
    out[n] = 0;
}

// The program's file: argv[0] itself when it names a path, else the first match on PATH.
bool Resolve(const char* name, std::string* path) {
    if (strchr(name, '/')) {
        *path = name;
        return access(name, X_OK) == 0;
    }
    const char* env = getenv("PATH");
    std::string dirs = env && *env ? env : "/usr/local/bin:/usr/bin:/bin";
    size_t from = 0;
    while (from <= dirs.size()) {
        size_t to = dirs.find(':', from);
        if (to == std::string::npos) to = dirs.size();
        std::string dir = to > from ? dirs.substr(from, to - from) : ".";
        std::string candidate = dir + "/" + name;
        struct stat st;
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0) {
            *path = candidate;
            return true;
        }
        from = to + 1;
    }
    return false;
}

// Spawns argv with stdin from /dev/null, stdout into outFd (or /dev/null), stderr discarded.
int Spawn(const char* const* argv, int outFd, bool newSession, pid_t* pid) {
    posix_spawn_file_actions_t fa;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&fa);
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    if (outFd >= 0) posix_spawn_file_actions_adddup2(&fa, outFd, 1);
    else posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    if (newSession) flags |= POSIX_SPAWN_SETSID;
    posix_spawnattr_setflags(&attr, flags);
    // Looked up here, so a missing program is a failure to start however spawning is done.
    std::string program;
    int r = Resolve(argv[0], &program) ? posix_spawn(pid, program.c_str(), &fa, &attr, const_cast<char* const*>(argv), environ)
                                       : -1;
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&attr);
    return r == 0 ? 0 : -1;
}

}  // namespace

void PfCommandSetHandler(PfCommandHandler* handler) {
    std::lock_guard<std::mutex> g(s_lock);
    s_handler = handler;
}

int PfCommandRun(const char* const* argv, char* out, size_t outSize) {
    if (out && outSize) out[0] = 0;
    if (!argv || !argv[0]) return -1;
    if (PfCommandHandler* h = s_handler) {
        std::string text;
        int r = h->Run(Joined(argv), &text, false);
        Keep(text, out, outSize);
        return r;
    }
    ReapBackground();
    int p[2];
    if (pipe2(p, O_CLOEXEC) != 0) return -1;
    pid_t pid = 0;
    if (Spawn(argv, p[1], false, &pid) != 0) {
        close(p[0]);
        close(p[1]);
        return -1;
    }
    close(p[1]);
    size_t kept = 0;
    const int64_t deadline = PfMonotonicUs() + kPfCommandWaitUs;
    bool timedOut = false;
    for (;;) {
        int64_t left = deadline - PfMonotonicUs();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd pf{p[0], POLLIN, 0};
        int n = poll(&pf, 1, static_cast<int>(left / 1000) + 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) continue;
        char buf[1024];
        ssize_t got = read(p[0], buf, sizeof buf);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        // Output beyond the caller's room is read and dropped, so the program never blocks.
        for (ssize_t i = 0; i < got && out && kept + 1 < outSize; i++) out[kept++] = buf[i];
    }
    close(p[0]);
    if (out && outSize) out[kept] = 0;
    if (timedOut) kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

int PfCommandSpawn(const char* const* argv) {
    if (!argv || !argv[0]) return -1;
    if (PfCommandHandler* h = s_handler) {
        std::string ignored;
        return h->Run(Joined(argv), &ignored, true) < 0 ? -1 : 0;
    }
    std::lock_guard<std::mutex> g(s_lock);
    ReapBackground();
    pid_t pid = 0;
    if (Spawn(argv, -1, true, &pid) != 0) return -1;
    for (pid_t& p : s_background) {
        if (p == 0) {
            p = pid;
            return 0;
        }
    }
    // No room to remember it: it is reaped by init once this process ends.
    return 0;
}

int PfCommandFileExists(const char* path) {
    if (!path) return 0;
    if (PfCommandHandler* h = s_handler) return h->FileExists(path) ? 1 : 0;
    struct stat st;
    return stat(path, &st) == 0 ? 1 : 0;
}

long PfCommandReadFile(const char* path, char* out, size_t size) {
    if (!path || !out || !size) return -1;
    out[0] = 0;
    if (PfCommandHandler* h = s_handler) {
        std::string text;
        if (!h->ReadFile(path, &text)) return -1;
        Keep(text, out, size);
        return static_cast<long>(strlen(out));
    }
    // To its end, not to its size: the files under /proc say 0.
    const int fd = PfFileOpenRead(path).fd;
    if (fd < 0) return -1;
    size_t n = 0;
    while (n + 1 < size) {
        ssize_t got = read(fd, out + n, size - 1 - n);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        n += static_cast<size_t>(got);
    }
    close(fd);
    out[n] = 0;
    return static_cast<long>(n);
}
