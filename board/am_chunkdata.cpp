// Chunk data files, read through stdio and rewritten without a shell: the new contents go to
// a temporary file created exclusively beside the old one, synced, and renamed over it.
#include "board/am_chunkdata.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "board/am_lib.h"
#include "board/internal/am_debug.h"
#include "platform/pf_file.h"

int amChunkDataContext = 0;
int amChunkDataDebugLevel = 0;
const char* amChunkDataVersion = "\namChunkData Ver.1.00 Build:" __DATE__ " " __TIME__ "\n";

namespace {

constexpr size_t kCopyPiece = 4096;

struct File {
    FILE* f;
    explicit File(const char* path) : f(PfFileOpenStream(path, O_RDONLY, nullptr)) {}
    ~File() {
        if (f) fclose(f);
    }
};

struct Fd {
    int fd;
    explicit Fd(int d) : fd(d) {}
    ~Fd() {
        if (fd >= 0) close(fd);
    }
};

bool TagMatches(const uint8_t* window, const char* tag) {
    return strncmp(reinterpret_cast<const char*>(window), tag, 4) == 0;
}

void PutBe32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

// Copies from the stream's position: count bytes, or to its end when count is negative.
bool CopyOut(FILE* from, int to, long count) {
    uint8_t buf[kCopyPiece];
    while (count != 0) {
        size_t want = count < 0 || count > long(sizeof buf) ? sizeof buf : static_cast<size_t>(count);
        size_t got = fread(buf, 1, want, from);
        if (got == 0) return count < 0 && !ferror(from);
        if (!PfWriteAll(to, buf, got)) return false;
        if (count > 0) count -= static_cast<long>(got);
    }
    return true;
}

// The directory part, or "." for a name without one, as the temporary file's home.
std::string TempPathFor(const char* path) {
    char dir[kAmChunkDataPathMax];
    if (amChunkDataGetDirectoryPath(path, dir) != 0) return kAmChunkDataTempName;
    return std::string(dir) + "/" + kAmChunkDataTempName;
}

// Rewrites path as: its bytes before keepTo, the new chunk, its bytes from resumeAt on
// (resumeAt < 0: none).
int Rewrite(const char* path, long keepTo, long resumeAt, const uint8_t* head, const void* data, uint32_t length) {
    File old(path);
    if (!old.f) {
        AM_DPRINT(amChunkDataDebugLevel, "amChunkDataSet : Failed Open Data File\n");
        return kAmChunkDataErrFile;
    }
    struct stat st;
    const mode_t mode = fstat(fileno(old.f), &st) == 0 ? (st.st_mode & 07777) : 0644;
    const std::string temp = TempPathFor(path);
    // A temporary file left by an interrupted run is stale; a fresh one is made exclusively,
    // so nothing planted under its name is written through.
    unlink(temp.c_str());
    Fd out(PfFileOpen(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, kPfFileRegular, 0600).fd);
    if (out.fd < 0) {
        AM_DPRINT(amChunkDataDebugLevel, "amChunkDataSet : Failed Open Temp File\n");
        return kAmChunkDataErrFile;
    }
    bool ok = CopyOut(old.f, out.fd, keepTo) && PfWriteAll(out.fd, head, 8) && PfWriteAll(out.fd, data, length);
    if (ok && resumeAt >= 0) ok = fseek(old.f, resumeAt, SEEK_SET) == 0 && CopyOut(old.f, out.fd, -1);
    ok = ok && fchmod(out.fd, mode) == 0 && fsync(out.fd) == 0;
    const int fd = out.fd;
    out.fd = -1;
    ok = close(fd) == 0 && ok;
    if (!ok || rename(temp.c_str(), path) != 0) {
        unlink(temp.c_str());
        return kAmChunkDataErrFile;
    }
    PfSyncDirectoryOf(temp.c_str());
    return 0;
}

}  // namespace

int amChunkDataInit() {
    amChunkDataContext = 1;
    return 0;
}

int amChunkDataExit() {
    amChunkDataContext = 0;
    return 0;
}

int amChunkDataGetDirectoryPath(const char* path, char* directory) {
    if (!path || !directory) return kAmChunkDataErrNull;
    directory[0] = 0;
    const char* slash = strrchr(path, '/');
    if (!slash) return kAmErrFailed;
    size_t n = static_cast<size_t>(slash - path);
    if (n >= static_cast<size_t>(kAmChunkDataPathMax)) return kAmErrFailed;
    memcpy(directory, path, n);
    directory[n] = 0;
    return 0;
}

int amChunkDataCheckFile(const char* path) {
    if (!path) return kAmChunkDataErrFile;
    File f(path);
    return f.f ? 0 : kAmChunkDataErrFile;
}

int amChunkDataCreateFile(const char* path) {
    if (!path) return kAmChunkDataErrFile;
    char dir[kAmChunkDataPathMax];
    int r = amChunkDataGetDirectoryPath(path, dir);
    if (r == kAmErrFailed && strchr(path, '/')) return kAmChunkDataErrFile;  // a directory too long to hold
    struct stat st;
    if (r == 0 && dir[0] && stat(dir, &st) != 0 && mkdir(dir, 0755) != 0) return kAmChunkDataErrFile;
    int fd = PfFileOpen(path, O_WRONLY | O_CREAT | O_EXCL).fd;
    if (fd < 0) return kAmChunkDataErrFile;
    close(fd);
    return 0;
}

int amChunkDataDeleteFile(const char* path) {
    if (amChunkDataCheckFile(path) != 0) return kAmChunkDataErrFile;
    return unlink(path) == 0 ? 0 : kAmChunkDataErrFile;
}

namespace {

constexpr int kLengthCutShort = -4;  // the tag is there, its length field is not whole

int Lookup(const char* path, const char* tag, void* buffer, uint32_t* length, uint32_t* start, uint32_t* end) {
    if (!path || !tag || !length || (!buffer && *length)) return kAmChunkDataErrFile;
    File f(path);
    if (!f.f) return kAmChunkDataErrFile;
    uint8_t w[4];
    if (fread(w, 1, 4, f.f) != 4) return kAmChunkDataErrNoTag;
    long at = 0;
    while (!TagMatches(w, tag)) {
        int c = getc(f.f);
        if (c == EOF) return kAmChunkDataErrNoTag;
        memmove(w, w + 1, 3);
        w[3] = static_cast<uint8_t>(c);
        at++;
    }
    uint8_t b[4];
    if (fread(b, 1, 4, f.f) != 4) return kLengthCutShort;
    const uint32_t stored = uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
    // The buffer's size bounds the read; the file's end bounds what is believed.
    if (stored > *length) return kAmChunkDataErrCutShort;
    if (stored && fread(buffer, 1, stored, f.f) != stored) return kAmChunkDataErrCutShort;
    *length = stored;
    if (start) *start = static_cast<uint32_t>(at);
    if (end) *end = static_cast<uint32_t>(at + 8 + stored);
    return 0;
}

}  // namespace

int amChunkDataGetWithPosition(const char* path, const char* tag, void* buffer, uint32_t* length, uint32_t* start,
                               uint32_t* end) {
    int r = Lookup(path, tag, buffer, length, start, end);
    return r == kLengthCutShort ? kAmChunkDataErrNoTag : r;
}

int amChunkDataGet(const char* path, const char* tag, void* buffer, uint32_t* length) {
    return amChunkDataGetWithPosition(path, tag, buffer, length, nullptr, nullptr);
}

int amChunkDataSet(const char* path, const char* tag, const void* data, uint32_t length) {
    if (!path || !tag || (!data && length) || length > kAmChunkDataMax) return kAmErrFailed;
    static uint8_t old[kAmChunkDataMax];
    uint32_t oldLength = sizeof old, start = 0, end = 0;
    const int r = Lookup(path, tag, old, &oldLength, &start, &end);
    // A torn chunk of this tag is not replaced by a second one after it.
    if (r == kLengthCutShort) return kAmChunkDataErrCutShort;
    if (r == kAmChunkDataErrFile || r == kAmChunkDataErrCutShort) return r;
    if (r != 0 && r != kAmChunkDataErrNoTag) return kAmErrFailed;
    uint8_t head[8] = {0, 0, 0, 0};
    strncpy(reinterpret_cast<char*>(head), tag, 4);
    PutBe32(head + 4, length);
    if (r == kAmChunkDataErrNoTag) return Rewrite(path, -1, -1, head, data, length);  // appended after everything
    return Rewrite(path, static_cast<long>(start), static_cast<long>(end), head, data, length);
}
