// Timer, memory and file helpers of the utility layer. Memory comes from the arena, so
// blocks can hold data whose pointer words are relocated into it.
#include <sys/time.h>

#include <cstdio>
#include <cstring>

#include "platform/pf_file.h"
#include "qxlib/Util/qxu_internal.h"
#include "qxlib/Util/qxutil.h"

// Wraps the arena and the platform's file calls so that callers may pass a zero size, a null block
// or a null path. qxuReadFile takes its block from qxuMemAlloc, so the caller gives it back
// through qxuMemFree. The two path helpers compare lengths with kQxuPathBytes before they write.
void qxuTmrInit() {}

uint32_t qxuTmrGet() {
    timeval tv;
    gettimeofday(&tv, nullptr);
    return static_cast<uint32_t>(tv.tv_usec);
}

void* qxuMemAlloc(size_t size) { return ZvArenaAlloc(size ? size : 1, 16); }

void qxuMemFree(void* memory) {
    if (memory) ZvArenaFree(memory);
}

void qxuMemSet(void* memory, int value, size_t size) {
    if (memory && size) std::memset(memory, value, size);
}

void* qxuReadFile(const char* path, size_t* size) {
    if (size) *size = 0;
    PfOpenedFile opened;
    FILE* f = path ? PfFileOpenStream(path, O_RDONLY, &opened) : nullptr;
    if (!f) return nullptr;
    // The largest size let through is 0xFFFFFFFE, so n + 1 below still fits a 32-bit size_t.
    if (opened.size >= 0xFFFFFFFFll) {
        std::fclose(f);
        return nullptr;
    }
    const size_t n = static_cast<size_t>(opened.size);
    uint8_t* block = static_cast<uint8_t*>(qxuMemAlloc(n + 1));
    if (!block || std::fread(block, 1, n, f) != n) {
        qxuMemFree(block);
        std::fclose(f);
        return nullptr;
    }
    std::fclose(f);
    block[n] = 0;
    if (size) *size = n;
    return block;
}

bool qxuJoinPath(char* out, const char* path, const char* name) {
    const size_t a = std::strlen(path), b = std::strlen(name);
    // Lengths 250 and 9 make 259 and leave room for the NUL; 250 and 10 are refused before out is
    // touched.
    if (a + b >= kQxuPathBytes) return false;
    std::memcpy(out, path, a);
    std::memcpy(out + a, name, b + 1);
    return true;
}

bool qxuStorePath(char* store, const char* path) {
    if (!path) return false;
    const size_t n = std::strlen(path);
    if (n >= kQxuPathBytes) return false;
    std::memcpy(store, path, n + 1);
    return true;
}
