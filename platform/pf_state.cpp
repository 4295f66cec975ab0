// Image files of the simulated board memories.
#include "platform/pf_state.h"

#include "platform/pf_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

const char* PfBoardStateDir() {
    const char* v = getenv("ZV_BOARD_STATE_DIR");
    return v ? v : "../board-state";
}

namespace {

std::string PathOf(const char* dir, const char* name) { return std::string(dir) + "/" + name; }

}  // namespace

int PfStateLoad(const char* dir, const char* name, void* data, size_t size) {
    if (!dir || !*dir || !name) return 0;
    std::string path = PathOf(dir, name);
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return errno == ENOENT ? 0 : -1;
    struct stat st;
    if (fstat(fileno(f), &st) != 0 || static_cast<size_t>(st.st_size) != size) {
        fprintf(stderr, "board state: %s is not a %zu-byte image; left as it is\n", path.c_str(), size);
        fclose(f);
        return -1;
    }
    // Read into a copy first so a short read leaves the caller's data as it was.
    std::string buf(size, '\0');
    size_t got = fread(&buf[0], 1, size, f);
    fclose(f);
    if (got != size) {
        fprintf(stderr, "board state: cannot read %s\n", path.c_str());
        return -1;
    }
    memcpy(data, buf.data(), size);
    return 1;
}

int PfStateSave(const char* dir, const char* name, const void* data, size_t size) {
    if (!dir || !*dir || !name) return 0;
    mkdir(dir, 0755);
    std::string path = PathOf(dir, name);
    std::string tmp = path + ".new";
    // A ".new" left by a process killed mid-save is only ever a stale copy: start afresh.
    int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        fprintf(stderr, "board state: cannot write %s: %s\n", tmp.c_str(), strerror(errno));
        return -1;
    }
    // The data reach the disk before the name does, so the image is either old or new whatever
    // instant the power goes.
    bool ok = PfWriteAll(fd, data, size) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (!ok || rename(tmp.c_str(), path.c_str()) != 0) {
        fprintf(stderr, "board state: cannot save %s; the previous image stays\n", path.c_str());
        unlink(tmp.c_str());
        return -1;
    }
    // The rename itself is durable only once the directory is synced.
    PfSyncDirectoryOf(path.c_str());
    return 0;
}
