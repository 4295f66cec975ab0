#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#if __has_include("framework/zv_error.h")
#include "framework/zv_error.h"
#define ZV_FUZZ_HAVE_ERROR 1
#endif

void ZvFuzzSeed(const char* name, const void* data, size_t size) {
    const char* dir = getenv("ZV_FUZZ_SEED_DIR");
    if (!dir || !*dir) return;
    std::string path = std::string(dir) + "/seed-" + name;
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return;
    fwrite(data, 1, size, f);
    fclose(f);
}

void ZvFuzzQuiet() {
#ifdef ZV_FUZZ_HAVE_ERROR
    ZvErrorSetOutputMode(0);
#endif
    // Code that logs through the C library's stderr stream (the scene kernel) goes quiet too.
    // libFuzzer keeps the stream it took at start-up, and the sanitizers write to the file
    // descriptor, so findings still show.
    if (FILE* null = fopen("/dev/null", "w")) stderr = null;
}
