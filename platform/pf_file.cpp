// File helpers: the checked open, complete writes, directory syncs.
#include "platform/pf_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// What a file of the wrong kind is, said against what was wanted.
const char* KindText(mode_t mode, unsigned kinds) {
    const bool disk = kinds & kPfFileBlockDevice;
    if (S_ISFIFO(mode)) return disk ? "a FIFO, not a regular file or disk" : "a FIFO, not a regular file";
    if (S_ISDIR(mode)) return disk ? "a directory, not a regular file or disk" : "a directory, not a regular file";
    if (S_ISCHR(mode)) return disk ? "a character device, not a regular file or disk" : "a device, not a regular file";
    if (S_ISBLK(mode)) return "a block device, not a regular file";
    if (S_ISSOCK(mode)) return disk ? "a socket, not a regular file or disk" : "a socket, not a regular file";
    return disk ? "not a regular file or disk" : "not a regular file";
}

bool Accepted(mode_t mode, unsigned kinds) {
    return ((kinds & kPfFileRegular) && S_ISREG(mode)) || ((kinds & kPfFileBlockDevice) && S_ISBLK(mode));
}

}  // namespace

PfOpenedFile PfFileOpen(const char* path, int flags, unsigned kinds, mode_t mode) {
    PfOpenedFile f;
    if (!path || !*path) {
        f.why = "no file name";
        return f;
    }
    int fd;
    do {
        fd = open(path, flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int e = errno;
        struct stat st;
        // A FIFO nobody reads refuses a non-blocking write open; say what it is.
        if (e == ENXIO && stat(path, &st) == 0 && !Accepted(st.st_mode, kinds)) {
            f.why = KindText(st.st_mode, kinds);
            f.wrongKind = true;
        } else {
            f.why = strerror(e);
        }
        return f;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
        f.why = strerror(errno);
        close(fd);
        return f;
    }
    if (!Accepted(st.st_mode, kinds)) {
        f.why = KindText(st.st_mode, kinds);
        f.wrongKind = true;
        close(fd);
        return f;
    }
    // Reads and writes then wait as they would on any file.
    const int fl = fcntl(fd, F_GETFL);
    if (fl < 0 || fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0) {
        f.why = strerror(errno);
        close(fd);
        return f;
    }
    f.fd = fd;
    f.size = S_ISREG(st.st_mode) ? int64_t(st.st_size) : 0;
    return f;
}

FILE* PfFileOpenStream(const char* path, int flags, PfOpenedFile* opened) {
    PfOpenedFile f = PfFileOpen(path, flags);
    FILE* stream = nullptr;
    if (f.fd >= 0) {
        const int access = flags & O_ACCMODE;
        stream = fdopen(f.fd, access == O_RDONLY ? "rb" : access == O_WRONLY ? "wb" : "r+b");
        if (!stream) {
            f.why = strerror(errno);
            close(f.fd);
            f.fd = -1;
        }
    }
    if (opened) *opened = f;
    return stream;
}

bool PfWriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void PfSyncDirectoryOf(const char* path) {
    std::string p(path ? path : "");
    size_t slash = p.rfind('/');
    std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : p.substr(0, slash));
    int d = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d < 0) return;
    fsync(d);
    close(d);
}
