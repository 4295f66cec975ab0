// Recorded-play blocks.
#include "tools/gunwriter/demo_record_writer.h"

#include <cstring>

// Spreads recorded frames over parallel arrays in one zero-filled block: the caller's function is
// asked once for each frame, in ascending order, and the fields of its answer go to the array they
// belong to. The sweep is such a function, computed from the frame index alone, so repeated runs
// give the same bytes.
std::vector<uint8_t> DemoRecordBlock(const std::function<DemoRecordFrame(int)>& frame) {
    // Each array starts where the one before it ends: flags at 32820, levels at 49204, the seeds
    // at 114740 and 376884. The last ends at 639028, which leaves the final 16 bytes zero.
    constexpr size_t pos = 52, flags = pos + kDemoRecordFrames * 2, levels = flags + kDemoRecordFrames,
                     seedsA = levels + kDemoRecordFrames * 4, seedsB = seedsA + kDemoRecordFrames * 16;
    std::vector<uint8_t> b(kDemoRecordBytes, 0);
    memcpy(b.data(), "DEMOREC", 7);
    for (int f = 0; f < kDemoRecordFrames; ++f) {
        const DemoRecordFrame d = frame(f);
        b[pos + 2 * size_t(f)] = d.x;
        b[pos + 2 * size_t(f) + 1] = d.y;
        b[flags + size_t(f)] = d.flags;
        memcpy(&b[levels + 4 * size_t(f)], &d.level, 4);
        memcpy(&b[seedsA + 16 * size_t(f)], d.seedA, 16);
        memcpy(&b[seedsB + 16 * size_t(f)], d.seedB, 16);
    }
    return b;
}

std::vector<uint8_t> DemoRecordSweep() {
    return DemoRecordBlock([](int f) {
        DemoRecordFrame d;
        d.x = uint8_t(f % 256);
        d.y = uint8_t(64 + (f / 256) % 128);
        d.flags = (f / 30) % 2 ? 0x1 : 0;  // half a second on, half off
        if (f % 600 == 300) d.flags |= 0x8, d.level = 1.0f;
        d.seedA[0] = 0x1000000ull + uint64_t(f);
        d.seedA[1] = 0x2000000ull + uint64_t(f);
        d.seedB[0] = 0x3000000ull + uint64_t(f);
        d.seedB[1] = 0x4000000ull + uint64_t(f);
        return d;
    });
}
