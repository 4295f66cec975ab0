// Host files through the platform's checked open and memory files inside the arena.
#include "sound/aqsf/aqsf_device.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "arena/zv_arena.h"
#include "platform/pf_file.h"
#include "sound/aqsf/aqsf.h"

namespace {

// Turns a file name into an open device file and reads bytes from it by offset. AqsfDevOpen builds
// the full prefixed name, then follows the prefix either to a range of arena memory or to a host
// descriptor; the kind recorded there steers later reads and the close. A name already resolved
// comes out the same when resolved again without a root, which is how stored partition paths are
// opened.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Hex8(const char* s, uint32_t* out) {
    uint32_t v = 0;
    for (int i = 0; i < 8; ++i) {
        int d = HexDigit(s[i]);
        // A terminating zero is no hex digit either, so a short string stops the loop before
        // anything past its end is read.
        if (d < 0) return false;
        v = v << 4 | uint32_t(d);
    }
    *out = v;
    return true;
}

bool OpenMemory(const char* name, AqsfDevFile* out, const char** why) {
    uint32_t word, size;
    if (!AqsfParseMfsName(name, &word, &size)) {
        *why = "bad memory file name.";
        return false;
    }
    const void* p = ZvArenaAt(word);
    if (!p || !ZvArenaContains(p, size)) {
        *why = "memory file lies outside the arena.";
        return false;
    }
    out->kind = kAqsfDevMemory;
    out->fd = -1;
    // Points straight into the arena: reads see what it holds at that moment, and closing frees
    // nothing.
    out->mem = static_cast<const uint8_t*>(p);
    out->bytes = size;
    return true;
}

// The reader thread opens archives too: a FIFO in a file's place must fail here at once, not
// hold the thread (and every caller waiting on it) for ever.
bool OpenHost(const char* path, AqsfDevFile* out, const char** why) {
    const PfOpenedFile f = PfFileOpenRead(path);
    if (f.fd < 0) {
        *why = f.wrongKind ? f.why : "cannot open file.";
        return false;
    }
    out->kind = kAqsfDevHost;
    out->fd = f.fd;
    out->mem = nullptr;
    out->bytes = uint64_t(f.size);
    return true;
}

}  // namespace

int AqsfParseMfsName(const char* name, uint32_t* word, uint32_t* size) {
    // The length test makes both 8-digit halves readable. "00000010.00000800" gives word 16 and
    // size 2048.
    if (!name || strlen(name) != 17 || name[8] != '.') return 0;
    return Hex8(name, word) && Hex8(name + 9, size) ? 1 : 0;
}

bool AqsfDevResolve(const char* name, const char* root, char* out, unsigned size) {
    if (!name || !*name) return false;
    int n;
    if (strncmp(name, "MFS:", 4) == 0) {
        n = snprintf(out, size, "%s", name);
    } else {
        // An explicit prefix does not bypass the root: "LX:a.bin" below "/data" becomes
        // "LX:/data/a.bin".
        if (strncmp(name, "LX:", 3) == 0) name += 3;
        if (root && *root && name[0] != '/')
            n = snprintf(out, size, "LX:%s/%s", root, name);
        else
            n = snprintf(out, size, "LX:%s", name);
    }
    // snprintf returns the length it needed without the terminator, so a result equal to `size`
    // was already cut.
    return n >= 0 && unsigned(n) < size;
}

bool AqsfDevOpen(const char* name, const char* root, AqsfDevFile* out, const char** why) {
    char full[kAqsfMaxPathBytes];
    if (!AqsfDevResolve(name, root, full, sizeof full)) {
        *why = name && *name ? "file name is too long." : "no file name.";
        return false;
    }
    if (strncmp(full, "MFS:", 4) == 0) return OpenMemory(full + 4, out, why);
    return OpenHost(full + 3, out, why);
}

void AqsfDevClose(AqsfDevFile* f) {
    if (f->kind == kAqsfDevHost && f->fd >= 0) close(f->fd);
    // The reset makes a second close of the same record do nothing.
    f->kind = kAqsfDevNone;
    f->fd = -1;
    f->mem = nullptr;
    f->bytes = 0;
}

uint64_t AqsfDevRead(AqsfDevFile* f, uint64_t at, void* dst, uint64_t len) {
    if (f->kind == kAqsfDevMemory) {
        if (at >= f->bytes) return 0;
        uint64_t n = len < f->bytes - at ? len : f->bytes - at;
        memcpy(dst, f->mem + at, n);
        return n;
    }
    // Keeps every offset up to `at + len` within the signed 64-bit range.
    if (f->kind != kAqsfDevHost || at > uint64_t(INT64_MAX) || len > uint64_t(INT64_MAX) - at) return 0;
    // pread keeps no position, so the reader thread and an opener never share one.
    uint8_t* p = static_cast<uint8_t*>(dst);
    uint64_t got = 0;
    while (got < len) {
        ssize_t n = pread(f->fd, p + got, size_t(len - got), off_t(at + got));
        if (n < 0 && errno == EINTR) continue;
        // End of file and a real error both end the loop; the caller tells them from success only
        // by the short count.
        if (n <= 0) break;
        got += uint64_t(n);
    }
    return got;
}
