// Arbitrary chunk data files: lookups with any tag and buffer size stay inside the buffer, a
// successful set reads back, and a failed set leaves the file byte for byte as it was.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "board/am_chunkdata.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::string s_dir;

std::string s_path;

std::vector<uint8_t> Load() {
    std::vector<uint8_t> b;
    FILE* f = fopen(s_path.c_str(), "rb");
    if (!f) return b;
    int c;
    while ((c = getc(f)) != EOF) b.push_back(static_cast<uint8_t>(c));
    fclose(f);
    return b;
}

void Store(const uint8_t* data, size_t size) {
    FILE* f = fopen(s_path.c_str(), "wb");
    if (!f) abort();
    if (size && fwrite(data, 1, size, f) != size) abort();
    fclose(f);
}

std::vector<uint8_t> Chunk(const char* tag, std::vector<uint8_t> data) {
    std::vector<uint8_t> c(tag, tag + 4);
    uint32_t n = static_cast<uint32_t>(data.size());
    for (int s = 24; s >= 0; s -= 8) c.push_back(static_cast<uint8_t>(n >> s));
    c.insert(c.end(), data.begin(), data.end());
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Memory-backed when there is such a place: every set and close syncs its file.
    char shm[] = "/dev/shm/zv-chunkdata-XXXXXX", tmp[] = "/tmp/zv-chunkdata-XXXXXX";
    const char* dir = mkdtemp(shm);
    if (!dir) dir = mkdtemp(tmp);
    if (!dir) abort();
    s_dir = dir;
    s_path = std::string(dir) + "/data.chk";
    atexit([] {
        unlink(s_path.c_str());
        unlink((s_dir + "/tarvtemp").c_str());
        rmdir(s_dir.c_str());
    });
    // Seeds: operation bytes (tag, buffer size, new value length), then a file of three chunks.
    std::vector<uint8_t> seed = {'B', 'B', 'B', 'B', 16, 3};
    for (const auto& c : {Chunk("AAAA", {1, 2}), Chunk("BBBB", {3, 4, 5, 6}), Chunk("CCCC", {7})})
        seed.insert(seed.end(), c.begin(), c.end());
    ZvFuzzSeed("three-chunks", seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 6) return 0;
    char tag[5] = {char(data[0]), char(data[1]), char(data[2]), char(data[3]), 0};
    const uint32_t capacity = data[4];
    const uint32_t newLength = data[5] % 64;
    data += 6;
    size -= 6;
    Store(data, size);

    // The buffer is exactly the size given, so a read past it is caught.
    std::vector<uint8_t> buf(capacity ? capacity : 1);
    uint32_t n = capacity, start = 0, end = 0;
    int r = amChunkDataGetWithPosition(s_path.c_str(), tag, buf.data(), &n, &start, &end);
    if (r == 0 && (n > capacity || end != start + 8 + n || end > size)) abort();

    // What the set will meet: the old chunk, or no chunk of this tag.
    static uint8_t old[kAmChunkDataMax];
    uint32_t oldLength = sizeof old;
    const int found = amChunkDataGet(s_path.c_str(), tag, old, &oldLength);
    const std::vector<uint8_t> before = Load();
    std::vector<uint8_t> value(newLength);
    for (uint32_t i = 0; i < newLength; i++) value[i] = static_cast<uint8_t>(i * 7 + capacity);
    r = amChunkDataSet(s_path.c_str(), tag, value.data(), newLength);
    const size_t after = Load().size();
    if (r == 0) {
        const size_t want = found == 0 ? before.size() - oldLength + newLength : before.size() + 8 + newLength;
        if ((found != 0 && found != -3) || after != want) abort();
        if (found == 0) {
            // A replaced value is what the next lookup finds, at the same place.
            std::vector<uint8_t> back(64);
            uint32_t m = static_cast<uint32_t>(back.size());
            if (amChunkDataGet(s_path.c_str(), tag, back.data(), &m) != 0 || m != newLength ||
                (newLength && memcmp(back.data(), value.data(), newLength) != 0))
                abort();
        }
    } else if (Load() != before) {
        abort();
    }
    return 0;
}
