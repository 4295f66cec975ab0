// POF0 streams from the input against a block in the arena: a refused stream leaves the block
// as it was; an accepted one moves only words inside the block, each by the block's word, and
// clearing with the same stream restores the block exactly.
#include <cstdint>
#include <cstring>
#include <vector>

#include "arena/zv_arena.h"
#include "scene/kernel/ryk_base.h"
#include "scene/kernel/ryk_pof0.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr unsigned kBlockBytes = 4096;
constexpr unsigned kKernelBytes = 1u << 20;

uint8_t* g_block = nullptr;

// A 4096-byte block size, then the stream the encoder writes for words 0, 8, 308 and 70,308
// bytes from the base (so with a code of each size).
std::vector<uint8_t> EncodedSeed() {
    uint8_t* b = static_cast<uint8_t*>(ZvArenaAlloc(80000, 16));
    std::vector<uint8_t> out(2);
    out[1] = kBlockBytes >> 8;
    RyChunkAddress enc(reinterpret_cast<RyChunk*>(b));
    for (unsigned at : {0u, 8u, 308u, 70308u}) enc.AttachOffsetAddress(reinterpret_cast<unsigned*>(b + at));
    std::vector<uint8_t> stream(enc.GetSRyke());
    enc.Out(reinterpret_cast<unsigned*>(stream.data()));
    out.insert(out.end(), stream.begin(), stream.end());
    ZvArenaFree(b);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    RykInitGlintoraSystem(ZvArenaAlloc(kKernelBytes, 4096), kKernelBytes);
    g_block = static_cast<uint8_t*>(ZvArenaAlloc(kBlockBytes, 16));
    ZvFuzzSeed("encoded", EncodedSeed());
    const uint8_t sizes[] = {0x00, 0x08, 12, 0, 0, 0, 0x41, 0x80, 0x40, 0xC0, 0x00, 0x01, 0x00, 0};
    ZvFuzzSeed("sizes", sizes, sizeof sizes);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first two bytes choose the block size; the rest is the stream.
    const unsigned blockSize = (data[0] | unsigned(data[1]) << 8) % (kBlockBytes + 1);
    const uint8_t* stream = data + 2;
    const unsigned streamSize = static_cast<unsigned>(size - 2);
    for (unsigned i = 0; i < kBlockBytes; i += 4) {
        const uint32_t v = (i * 2654435761u) % (blockSize ? blockSize : 1);
        memcpy(g_block + i, &v, 4);
    }
    std::vector<uint8_t> before(g_block, g_block + kBlockBytes);
    const uint32_t base = ZvArenaWordOf(g_block);
    if (!RykPOF0_ManualInitialize(g_block, blockSize, stream, streamSize)) {
        ZvFuzzCheck(memcmp(before.data(), g_block, kBlockBytes) == 0);
        return 0;
    }
    for (unsigned i = 0; i < kBlockBytes; i += 4) {
        uint32_t was, now;
        memcpy(&was, &before[i], 4);
        memcpy(&now, g_block + i, 4);
        ZvFuzzCheck(now == was || (i + 4 <= blockSize && now == was + base));
    }
    ZvFuzzCheck(RykPOF0_ManualClrAdrInfo(g_block, blockSize, stream, streamSize) == 1);
    ZvFuzzCheck(memcmp(before.data(), g_block, kBlockBytes) == 0);
    return 0;
}
