// The board-state directory's lock: one game at a time on one directory.
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/pf_state.h"

namespace {

std::mutex s_lockLock;
int s_lockFd = -1;
std::string s_lockedDir;

// The process holding an flock on the file (dev, ino), as /proc/locks gives it; 0 when the
// system does not tell.
long FlockHolder(dev_t dev, ino_t ino) {
    FILE* f = fopen("/proc/locks", "re");
    if (!f) return 0;
    char line[256];
    long holder = 0;
    while (!holder && fgets(line, sizeof line, f)) {
        // "1: FLOCK  ADVISORY  WRITE 4242 08:01:1234 0 EOF"; a waiter's line has "->" after the
        // number and is not the holder.
        char kind[16], mode[16], access[16];
        long pid;
        unsigned major_, minor_;
        uintmax_t inode;
        int n = 0;
        if (sscanf(line, "%*d: %15s %15s %15s %ld %x:%x:%ju%n", kind, mode, access, &pid, &major_, &minor_, &inode,
                   &n) != 7 ||
            n == 0)
            continue;
        if (strcmp(kind, "FLOCK") == 0 && major_ == major(dev) && minor_ == minor(dev) && inode == uintmax_t(ino))
            holder = pid;
    }
    fclose(f);
    return holder;
}

// The process id the holder wrote into the lock file: what a system whose lock table names
// another device than the file's (an overlay file system) still tells. 0 when there is none.
long WrittenHolder(int fd) {
    char text[24] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    char* end = nullptr;
    const long pid = strtol(text, &end, 10);
    return end != text && *end == '\n' && pid > 0 ? pid : 0;
}

void SayRefused(const char* dir, bool fromSetting, const std::string& why) {
    if (fromSetting)
        fprintf(stderr, "ZV_BOARD_STATE_DIR=%s: %s\n", dir, why.c_str());
    else
        fprintf(stderr, "board state: %s: %s\n", dir, why.c_str());
}

}  // namespace

int PfStateLockDir(const char* dir, bool fromSetting) {
    if (!dir || !*dir) return 0;
    std::lock_guard<std::mutex> g(s_lockLock);
    if (s_lockFd >= 0 && s_lockedDir == dir) return 0;
    const std::string path = std::string(dir) + "/" + kPfStateLockFile;
    // Never inherited by a program this one starts, which would hold the directory after it.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    struct stat st;
    if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        close(fd);
        fd = -1;
        errno = EINVAL;
    }
    if (fd < 0) {
        SayRefused(dir, fromSetting,
                   std::string("its lock file ") + kPfStateLockFile + " cannot be made or opened (" + strerror(errno) +
                       "); a board-state directory serves one game at a time, and without the lock that cannot be "
                       "told");
        return -1;
    }
    // The lock goes with the process, however it ends: a game killed mid-play leaves the file
    // behind, never the lock.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        std::string why;
        if (error == EWOULDBLOCK) {
            long holder = FlockHolder(st.st_dev, st.st_ino);
            if (holder <= 0) holder = WrittenHolder(fd);
            why = std::string("another game") + (holder > 0 ? " (process " + std::to_string(holder) + ")" : "") +
                  " is running on this board state; one board-state directory serves one game: end that one, or "
                  "give this one a directory of its own";
        } else {
            why = std::string("its lock file ") + kPfStateLockFile + " cannot be locked (" + strerror(error) + ")";
        }
        close(fd);
        SayRefused(dir, fromSetting, why);
        return -1;
    }
    // Who holds it, for the next game's refusal; a file that keeps an old number says only who
    // held it last, which a lock that is free never reads.
    char pid[24];
    const int n = snprintf(pid, sizeof pid, "%ld\n", long(getpid()));
    if (ftruncate(fd, 0) != 0 || pwrite(fd, pid, size_t(n), 0) != n) {
        // Only the refusal's process id is lost: the lock holds.
    }
    if (s_lockFd >= 0) close(s_lockFd);
    s_lockFd = fd;
    s_lockedDir = dir;
    return 0;
}

void PfStateUnlockDir() {
    std::lock_guard<std::mutex> g(s_lockLock);
    if (s_lockFd >= 0) close(s_lockFd);
    s_lockFd = -1;
    s_lockedDir.clear();
}
