// Image files of the simulated board memories and the directory that holds them.
#include "platform/pf_state.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

class SystemFiles : public PfStateFileHandler {
public:
    int Open(const char* path, int flags, mode_t mode) override { return open(path, flags, mode); }
    ssize_t Read(int fd, void* buffer, size_t bytes) override { return read(fd, buffer, bytes); }
    ssize_t Write(int fd, const void* buffer, size_t bytes) override { return write(fd, buffer, bytes); }
    int Fsync(int fd) override { return fsync(fd); }
    int Close(int fd) override { return close(fd); }
    int Fstat(int fd, struct stat* st) override { return fstat(fd, st); }
    int Stat(const char* path, struct stat* st) override { return stat(path, st); }
    int Mkdir(const char* path, mode_t mode) override { return mkdir(path, mode); }
    int Rename(const char* from, const char* to) override { return rename(from, to); }
    int Link(const char* from, const char* to) override { return link(from, to); }
    int Unlink(const char* path) override { return unlink(path); }
    int Lstat(const char* path, struct stat* st) override { return lstat(path, st); }
    ssize_t Readlink(const char* path, char* buffer, size_t bytes) override { return readlink(path, buffer, bytes); }
};

SystemFiles s_system;
PfStateFileHandler* s_files = &s_system;

PfStateFileHandler& Files() { return *s_files; }

std::mutex s_startLock;
bool s_started = false;
int s_startResult = 0;
std::string s_dir;
std::string s_default = "../board-state";

// Names tried for a copy set aside: "<path>.bad-<time>", then "-2", "-3", … in the same second.
constexpr int kAsideNames = 100;

std::string PathOf(const char* dir, const char* name) { return std::string(dir) + "/" + name; }

// The saves run while the game plays, so their paths are composed on the stack: one that does
// not fit is refused (ENAMETOOLONG), never cut short.
using PathBuffer = char[PATH_MAX];

// a, then sep, then b.
bool ComposePath(PathBuffer& out, const char* a, const char* sep, const char* b) {
    int n = snprintf(out, sizeof out, "%s%s%s", a, sep, b);
    if (n >= 0 && static_cast<size_t>(n) < sizeof out) return true;
    out[0] = '\0';
    errno = ENAMETOOLONG;
    return false;
}

// The directory holding path: trailing slashes and the last name dropped ("." when there is
// no slash, "/" at the root). It is never longer than path.
bool ParentOf(const char* path, PathBuffer& out) {
    size_t end = strlen(path);
    if (end >= sizeof out) {
        errno = ENAMETOOLONG;
        return false;
    }
    while (end > 0 && path[end - 1] == '/') end--;
    size_t slash = end;
    while (slash > 0 && path[slash - 1] != '/') slash--;
    size_t keep = slash > 0 ? slash - 1 : 0;
    while (keep > 0 && path[keep - 1] == '/') keep--;
    if (end == 0 || (slash > 0 && keep == 0)) {
        strcpy(out, "/");
    } else if (slash == 0) {
        strcpy(out, ".");
    } else {
        memcpy(out, path, keep);
        out[keep] = '\0';
    }
    return true;
}

// Links followed from an image to the file it names, as the system's own limit on a path.
constexpr int kLinkHops = 40;

// Where an image at path is kept: path itself, or, when it is a symbolic link (or a chain of
// them) to a regular file or to nothing, the file the last one names, so a save replaces that
// file and the link stays. A link to anything else stays the image's own name (a load sets it
// aside). False (errno) when a link cannot be read or leads too far.
bool ImageTarget(const char* path, PathBuffer& out) {
    if (strlen(path) >= sizeof out) {
        errno = ENAMETOOLONG;
        return false;
    }
    strcpy(out, path);
    for (int hop = 0; hop <= kLinkHops; ++hop) {
        struct stat st;
        if (Files().Lstat(out, &st) != 0) return true;
        if (!S_ISLNK(st.st_mode)) {
            if (!S_ISREG(st.st_mode)) strcpy(out, path);
            return true;
        }
        if (hop == kLinkHops) break;
        char to[PATH_MAX];
        const ssize_t n = Files().Readlink(out, to, sizeof to);
        if (n < 0) return false;
        if (size_t(n) >= sizeof to) {
            errno = ENAMETOOLONG;
            return false;
        }
        to[n] = '\0';
        // A relative link names a file from the link's own directory.
        PathBuffer parent;
        if (to[0] != '/' && !ParentOf(out, parent)) return false;
        if (!ComposePath(out, to[0] == '/' ? "" : parent, to[0] == '/' ? "" : "/", to)) return false;
    }
    errno = ELOOP;
    return false;
}

// A directory's entries (new names, renames) are durable only once it is synced itself.
int SyncDir(const char* dir) {
    int fd = Files().Open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return -1;
    int r = Files().Fsync(fd);
    // A file system that cannot sync directories keeps its entries by its own rules.
    if (r != 0 && errno == EINVAL) r = 0;
    int saved = errno;
    Files().Close(fd);
    errno = saved;
    return r;
}

int SyncParent(const char* path) {
    PathBuffer parent;
    return ParentOf(path, parent) ? SyncDir(parent) : -1;
}

bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = Files().Write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Writes a new file whole and syncs it; with `exclusive` an existing name is never touched.
// Non-blocking and without following links, so a FIFO or a link in the file's place fails
// the open (or the check after it) instead of holding the save or writing elsewhere; what is
// not a regular file is never unlinked here.
bool WriteFile(const char* path, const void* data, size_t size, bool exclusive) {
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | (exclusive ? O_EXCL : O_TRUNC);
    int fd = Files().Open(path, flags, 0644);
    if (fd < 0) return false;
    struct stat st;
    if (Files().Fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Files().Close(fd);
        errno = EINVAL;
        return false;
    }
    bool ok = WriteAll(fd, data, size) && Files().Fsync(fd) == 0;
    int saved = errno;
    ok = Files().Close(fd) == 0 && ok;
    if (!ok) {
        Files().Unlink(path);
        errno = saved;
    }
    return ok;
}

// Whether something other than a regular file stands at path (a directory, a link, a FIFO, a
// device node): read-only, non-blocking and without following links, so looking changes nothing.
bool NotARegularFile(const char* path) {
    int fd = Files().Open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0);
    if (fd < 0) return errno == ELOOP;
    struct stat st;
    bool other = Files().Fstat(fd, &st) == 0 && !S_ISREG(st.st_mode);
    Files().Close(fd);
    return other;
}

std::string TimeTag() {
    time_t now = time(nullptr);
    struct tm t;
    localtime_r(&now, &t);
    char text[32];
    strftime(text, sizeof text, "%Y%m%d-%H%M%S", &t);
    return text;
}

std::string AsideName(const char* path, const std::string& tag, int n) {
    return std::string(path) + ".bad-" + tag + (n > 1 ? "-" + std::to_string(n) : "");
}

// Moves the file at path to a new "bad" name, never over an existing one.
bool MoveAside(const char* path, std::string* aside) {
    const std::string tag = TimeTag();
    for (int n = 1; n <= kAsideNames; n++) {
        std::string to = AsideName(path, tag, n);
        if (Files().Link(path, to.c_str()) == 0) {
            if (Files().Unlink(path) != 0) return false;
        } else if (errno == EEXIST) {
            continue;
        } else {
            // No hard links here (or a directory in the image's place): a rename to a name
            // that is free.
            struct stat st;
            if (Files().Stat(to.c_str(), &st) == 0) continue;
            if (errno != ENOENT || Files().Rename(path, to.c_str()) != 0) return false;
        }
        *aside = to;
        return SyncParent(path) == 0;
    }
    errno = EEXIST;
    return false;
}

bool KeepCopy(const std::string& path, const std::vector<uint8_t>& data, std::string* kept) {
    const std::string tag = TimeTag();
    for (int n = 1; n <= kAsideNames; n++) {
        std::string to = AsideName(path.c_str(), tag, n);
        if (WriteFile(to.c_str(), data.data(), data.size(), true)) {
            *kept = to;
            return SyncParent(path.c_str()) == 0;
        }
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

// An image file that cannot be used goes aside before anything is written in its place.
int SetAside(const std::string& path, const std::string& what) {
    std::string aside;
    if (MoveAside(path.c_str(), &aside)) {
        fprintf(stderr, "board state: %s is %s; moved aside to %s, and the board starts from a blank image\n",
                path.c_str(), what.c_str(), aside.c_str());
        return 0;
    }
    fprintf(stderr,
            "board state: %s is %s and cannot be moved aside (%s); it is left as it is, and this image stays in "
            "memory only\n",
            path.c_str(), what.c_str(), strerror(errno));
    return -1;
}

bool ReadAll(int fd, uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = Files().Read(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Why dir cannot hold the images, or "" when it can (it is created when missing).
std::string Unusable(const char* dir) {
    size_t length = strlen(dir);
    if (length >= kPfStatePathMax)
        return "a path of " + std::to_string(length) + " bytes; state paths must be shorter than " +
               std::to_string(kPfStatePathMax) + " bytes";
    if (PfStateMakeDir(dir) != 0) return std::string("cannot be made: ") + strerror(errno);
    struct stat st;
    if (Files().Stat(dir, &st) != 0) return std::string("cannot be examined: ") + strerror(errno);
    if (!S_ISDIR(st.st_mode)) return "is not a directory";
    // Permission bits do not tell (root, read-only mounts): try what a save does.
    const std::string probe = PathOf(dir, (".zv-probe-" + std::to_string(getpid())).c_str());
    int fd = Files().Open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return std::string("new files cannot be made in it: ") + strerror(errno);
    Files().Close(fd);
    Files().Unlink(probe.c_str());
    return "";
}

// Images whose saves are failing. A full disk fails every save, frame after frame: it is said
// when saving starts failing and when it works again, not each time.
std::mutex s_saveLock;
std::vector<std::string> s_failing;

bool IsFailing(const char* path) {
    for (const std::string& f : s_failing)
        if (f == path) return true;
    return false;
}

// The message is formatted only when it is said, so a save that keeps failing allocates nothing.
void SaveFailed(const char* path, const char* format, const char* subject, int error) {
    std::lock_guard<std::mutex> g(s_saveLock);
    if (IsFailing(path)) return;
    s_failing.push_back(path);
    fprintf(stderr, format, subject, strerror(error));
    fprintf(stderr, "; saving goes on, and this image is named again once a save works\n");
}

void SaveWorked(const char* path) {
    std::lock_guard<std::mutex> g(s_saveLock);
    for (size_t i = 0; i < s_failing.size(); i++) {
        if (s_failing[i] != path) continue;
        s_failing.erase(s_failing.begin() + static_cast<long>(i));
        fprintf(stderr, "board state: %s is saved again\n", path);
        return;
    }
}

}  // namespace

void PfStateSetFileHandler(PfStateFileHandler* handler) { s_files = handler ? handler : &s_system; }

int PfStateMakeDir(const char* dir) {
    struct stat st;
    if (Files().Stat(dir, &st) == 0) return 0;
    if (errno != ENOENT) return -1;
    if (Files().Mkdir(dir, 0755) != 0) return errno == EEXIST ? 0 : -1;
    return SyncParent(dir);
}

int PfStateDirCheck(const char* dir, bool fromSetting) {
    const std::string why = Unusable(dir ? dir : "");
    if (why.empty()) return 0;
    if (fromSetting) {
        fprintf(stderr,
                "ZV_BOARD_STATE_DIR=%s: %s; name a directory that can be written, or set it empty to keep the board "
                "state in memory\n",
                dir, why.c_str());
        return -1;
    }
    fprintf(stderr,
            "board state: %s: %s; credits, bookkeeping and settings will not persist in this run (set "
            "ZV_BOARD_STATE_DIR to a directory that can be written, or empty to keep them in memory)\n",
            dir, why.c_str());
    return 1;
}

int PfBoardStateStart() {
    std::lock_guard<std::mutex> g(s_startLock);
    if (s_started) return s_startResult;
    s_started = true;
    const char* v = getenv("ZV_BOARD_STATE_DIR");
    const std::string dir = v ? v : s_default;
    int r = dir.empty() ? 0 : PfStateDirCheck(dir.c_str(), v != nullptr);
    // A directory another game holds is refused whether named or the default: the images in
    // memory would look saved, and the other game's would not be.
    if (r == 0 && !dir.empty() && PfStateLockDir(dir.c_str(), v != nullptr) != 0) r = -1;
    s_dir = r == 0 ? dir : "";
    s_startResult = r < 0 ? -1 : 0;
    return s_startResult;
}

const char* PfBoardStateDir() {
    std::lock_guard<std::mutex> g(s_startLock);
    if (s_started) return s_dir.c_str();
    const char* v = getenv("ZV_BOARD_STATE_DIR");
    return v ? v : s_default.c_str();
}

void PfBoardStateSetDefault(const char* dir) {
    std::lock_guard<std::mutex> g(s_startLock);
    s_default = dir ? dir : "";
}

int PfStateLoad(const char* dir, const char* name, void* data, size_t size) {
    if (!dir || !*dir || !name) return 0;
    const std::string path = PathOf(dir, name);
    // Non-blocking, so a FIFO in the image's place cannot hold the start.
    int fd = Files().Open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0);
    if (fd < 0) {
        // Nothing there (or no directory to hold it, which the saves will report).
        if (errno == ENOENT || errno == ENOTDIR) {
            struct stat st;
            PathBuffer target;
            if (Files().Lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ImageTarget(path.c_str(), target))
                fprintf(stderr,
                        "board state: %s is a symbolic link to %s, which does not exist; the board starts from a blank "
                        "image, and it is saved there\n",
                        path.c_str(), target);
            return 0;
        }
        return SetAside(path, std::string("not readable (") + strerror(errno) + ")");
    }
    struct stat st;
    std::string what;
    std::vector<uint8_t> bytes;
    if (Files().Fstat(fd, &st) != 0) {
        what = std::string("not readable (") + strerror(errno) + ")";
    } else if (!S_ISREG(st.st_mode)) {
        what = "not a regular file";
    } else if (static_cast<uint64_t>(st.st_size) != size) {
        what = "a " + std::to_string(static_cast<long long>(st.st_size)) + "-byte file, not a " +
               std::to_string(size) + "-byte image";
    } else {
        // Read into a copy first so a short read leaves the caller's data as it was.
        bytes.resize(size);
        if (!ReadAll(fd, bytes.data(), size)) what = std::string("not readable (") + strerror(errno) + ")";
    }
    Files().Close(fd);
    if (!what.empty()) return SetAside(path, what);
    memcpy(data, bytes.data(), size);
    return 1;
}

int PfStateSave(const char* dir, const char* name, const void* data, size_t size) {
    if (!dir || !*dir || !name) return 0;
    PathBuffer named, path, tmp;
    if (!ComposePath(named, dir, "/", name)) {
        // Refused whole: a shortened name would write some other file.
        const std::string whole = PathOf(dir, name);
        SaveFailed(whole.c_str(), "board state: cannot save %s (%s); the previous image stays", whole.c_str(),
                   ENAMETOOLONG);
        return -1;
    }
    // A link to the image is kept, and the image it names replaced: renaming over the link
    // would leave its target with the old counts for the next start that follows it.
    if (!ImageTarget(named, path) || !ComposePath(tmp, path, "", ".new")) {
        SaveFailed(named, "board state: cannot save %s (%s); the previous image stays", named, errno);
        return -1;
    }
    // The data reach the disk before the name does, and the name before the save counts, so
    // the image is either the old or the new one whatever instant the power goes. A ".new"
    // left by a process killed mid-save is only ever a stale copy: it is started afresh.
    bool written = WriteFile(tmp, data, size, false);
    if (!written) {
        const int saved = errno;
        // Anything else in its place would fail every save from now on: it goes aside like a
        // bad image, and the save is tried once more.
        std::string aside;
        if (NotARegularFile(tmp) && MoveAside(tmp, &aside)) {
            fprintf(stderr,
                    "board state: %s is not a regular file and stood in the way of every save; moved aside to %s\n",
                    tmp, aside.c_str());
            written = WriteFile(tmp, data, size, false);
        } else {
            errno = saved;
        }
    }
    if (!written) {
        SaveFailed(path, "board state: cannot write %s (%s); the previous image stays", tmp, errno);
        return -1;
    }
    if (Files().Rename(tmp, path) != 0) {
        SaveFailed(path, "board state: cannot save %s (%s); the previous image stays", path, errno);
        Files().Unlink(tmp);
        return -1;
    }
    if (SyncParent(path) != 0) {
        SaveFailed(path, "board state: cannot sync the directory of %s (%s); the save may not survive a power loss",
                   path, errno);
        return -1;
    }
    SaveWorked(path);
    return 0;
}

int PfStateReportReset(const char* dir, const char* name, PfStateFound* found, const char* records) {
    if (!dir || !*dir || !name || !found || (found->bytes.empty() && found->kept.empty())) return 0;
    const std::string path = PathOf(dir, name);
    if (found->kept.empty()) {
        if (!KeepCopy(path, found->bytes, &found->kept)) {
            found->kept.clear();
            fprintf(stderr,
                    "board state: %s: the %s records failed their checks and were reset to their defaults; the image "
                    "as found could not be kept (%s)\n",
                    path.c_str(), records, strerror(errno));
            return 1;
        }
        found->bytes.clear();
    }
    fprintf(stderr,
            "board state: %s: the %s records failed their checks and were reset to their defaults; the image as found "
            "is kept as %s\n",
            path.c_str(), records, found->kept.c_str());
    return 1;
}
