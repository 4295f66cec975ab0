// AQS header checks and the ADPCM frame decoder.
#include "sound/aqs/aqs_format.h"

#include <cstring>

namespace {

// Second-order predictors in 1/64 units.
constexpr int kCoef[kAqsFilters][2] = {{0, 0}, {60, 0}, {115, -52}, {98, -55}, {122, -60}};

// Validates AQS streams and decodes their 4-bit ADPCM frames into 16-bit samples. AqsCheckHeader
// fills the AqsInfo whose block and channel counts bound the frame check and the block decoder, so
// it has to run first. Filter and shift limits are tested in one place, used both by the up-front
// check and by each frame decode. Per-channel history lives with the caller and carries from frame
// to frame.
bool FrameOk(uint8_t head) { return (head >> 4) < kAqsFilters && (head & 15) <= kAqsMaxShift; }

}  // namespace

int AqsCheckHeader(const void* p, uint64_t bytes, uint64_t available, AqsInfo* out, const char** why) {
    const char* dummy;
    if (!why) why = &dummy;
    if (!p || bytes < kAqsHeaderBytes) {
        *why = "stream is shorter than its header.";
        return 0;
    }
    const uint8_t* h = static_cast<const uint8_t*>(p);
    if (memcmp(h, kAqsMagic, 4) != 0) {
        *why = "not an AQS stream.";
        return 0;
    }
    AqsInfo i = {};
    uint32_t version = AqsBe16(h + 4);
    i.channels = h[6];
    i.rate = AqsBe32(h + 8);
    i.samples = AqsBe32(h + 12);
    i.loopStart = AqsBe32(h + 16);
    i.loopEnd = AqsBe32(h + 20);
    i.dataBytes = AqsBe32(h + 24);
    if (version != kAqsVersion || h[7] != 0 || AqsBe32(h + 28) != 0) {
        *why = "unknown AQS version.";
        return 0;
    }
    if (i.channels < 1 || i.channels > kAqsMaxChannels || i.rate < kAqsMinRate || i.rate > kAqsMaxRate ||
        i.samples == 0) {
        *why = "AQS header has a bad channel count, rate or length.";
        return 0;
    }
    // A loop end of 0 means the start is ignored. Otherwise the start must be a multiple of 32,
    // where a frame begins: with 100 samples, 64 to 100 passes and 40 to 100 fails.
    if (i.loopEnd != 0 && (i.loopStart >= i.loopEnd || i.loopEnd > i.samples || i.loopStart % kAqsFrameSamples)) {
        *why = "AQS loop points are out of range.";
        return 0;
    }
    // The size must match exactly: 100 stereo samples need 4 frames per channel, so 4 * 18 * 2 =
    // 144 bytes.
    if (uint64_t(i.dataBytes) != AqsDataBytes(i.samples, i.channels)) {
        *why = "AQS data size does not match its length.";
        return 0;
    }
    if (available < kAqsHeaderBytes + uint64_t(i.dataBytes)) {
        *why = "AQS stream is truncated.";
        return 0;
    }
    i.blocks = uint32_t((uint64_t(i.samples) + kAqsFrameSamples - 1) / kAqsFrameSamples);
    if (out) *out = i;
    return 1;
}

int AqsCheckFrames(const uint8_t* data, const AqsInfo& info, const char** why) {
    for (uint64_t k = 0; k < uint64_t(info.blocks) * info.channels; ++k) {
        if (!FrameOk(data[k * kAqsFrameBytes])) {
            if (why) *why = "AQS frame has a bad filter or scale.";
            return 0;
        }
    }
    return 1;
}

int AqsDecodeFrame(const uint8_t* frame, AqsChannelState* st, int16_t* out, int stride) {
    const uint8_t head = frame[0];
    if (!FrameOk(head)) return 0;
    const int c0 = kCoef[head >> 4][0], c1 = kCoef[head >> 4][1];
    const int shift = head & 15;
    int32_t h1 = st->h1, h2 = st->h2;
    for (uint32_t n = 0; n < kAqsFrameSamples; ++n) {
        // Samples start at byte 2, high nibble first; 16 such bytes give the 32 samples.
        const uint8_t b = frame[2 + n / 2];
        const int nib = int((n & 1) ? (b & 15) : (b >> 4));
        // Nibble 15 becomes -1, then -4096, and a shift of 12 brings it back to -1.
        const int32_t s = ((nib ^ 8) - 8) * 4096 >> shift;  // signed 4-bit, scaled
        // Adding 32 rounds the 1/64 units: filter 1 with h1 = 100 gives 6032 >> 6 = 94.
        int32_t x = s + ((h1 * c0 + h2 * c1 + 32) >> 6);
        if (x > 32767) x = 32767;
        if (x < -32768) x = -32768;
        out[n * stride] = int16_t(x);
        // History takes the clamped value, so later predictions build on what was actually output.
        h2 = h1;
        h1 = x;
    }
    st->h1 = h1;
    st->h2 = h2;
    return 1;
}

int64_t AqsDecodeBlocks(const uint8_t* frames, const AqsInfo& info, uint32_t first, uint32_t blocks,
                        AqsChannelState* st, int16_t* out) {
    int16_t tmp[kAqsFrameSamples * kAqsMaxChannels];
    int64_t written = 0;
    const int ch = info.channels;
    // The caller's history must belong to the block before `first`. Comparing b - first avoids
    // overflow in first + blocks.
    for (uint32_t b = first; b < info.blocks && b - first < blocks; ++b) {
        const uint8_t* f = frames + uint64_t(b) * ch * kAqsFrameBytes;
        for (int c = 0; c < ch; ++c)
            if (!AqsDecodeFrame(f + c * kAqsFrameBytes, &st[c], tmp + c, ch)) return -1;
        uint64_t start = uint64_t(b) * kAqsFrameSamples;
        // A frame decodes to 32 samples in tmp, but the last block copies just the remainder: with
        // 100 samples, block 3 starts at 96 and gives 4.
        uint32_t n = uint32_t(info.samples - start < kAqsFrameSamples ? info.samples - start : kAqsFrameSamples);
        memcpy(out + written * ch, tmp, sizeof(int16_t) * n * ch);
        written += n;
    }
    return written;
}
