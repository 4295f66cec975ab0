// The AQS stream layout (sound/aqs_format.md): the header check, the one place that reads a
// header from outside, and the 4-bit ADPCM frame decoder.
#pragma once

#include <cstdint>

constexpr uint32_t kAqsHeaderBytes = 32;
constexpr uint32_t kAqsFrameSamples = 32;
constexpr uint32_t kAqsFrameBytes = 18;
constexpr uint32_t kAqsVersion = 1;
constexpr int kAqsMaxChannels = 2;
constexpr uint32_t kAqsMinRate = 1000;
constexpr uint32_t kAqsMaxRate = 192000;
constexpr int kAqsFilters = 5;
constexpr int kAqsMaxShift = 12;
constexpr uint8_t kAqsMagic[4] = {'A', 'Q', 'S', ' '};

struct AqsInfo {
    int channels;
    uint32_t rate;
    uint32_t samples;     // per channel
    uint32_t loopStart;   // a frame boundary
    uint32_t loopEnd;     // 0: no loop
    uint32_t dataBytes;   // frame data behind the header
    uint32_t blocks;      // frames per channel
};

// Bytes of frame data for `samples` samples of `channels` channels.
constexpr uint64_t AqsDataBytes(uint64_t samples, int channels) {
    return (samples + kAqsFrameSamples - 1) / kAqsFrameSamples * kAqsFrameBytes * uint64_t(channels);
}

// Checks the header in the first `bytes` bytes of `p` (at least kAqsHeaderBytes). `available`
// is how many bytes the whole stream has (header included); the frame data must fit it.
// 1 and *out filled, or 0 with the reason in *why.
int AqsCheckHeader(const void* p, uint64_t bytes, uint64_t available, AqsInfo* out, const char** why);
// Checks every frame header of a stream held whole in memory (after AqsCheckHeader).
int AqsCheckFrames(const uint8_t* data, const AqsInfo& info, const char** why);

// Decoder history of one channel.
struct AqsChannelState {
    int32_t h1, h2;
};

// Decodes one 18-byte frame into 32 samples written `stride` samples apart. 0 for a frame
// whose filter or shift is out of range (nothing written).
int AqsDecodeFrame(const uint8_t* frame, AqsChannelState* st, int16_t* out, int stride);
// Decodes `blocks` blocks (one frame per channel each) starting at block `first` of the
// frame data `frames` (the bytes behind the header) into interleaved samples; the last block
// of the stream gives only the samples it has. The samples written per channel, or -1 on a
// bad frame.
int64_t AqsDecodeBlocks(const uint8_t* frames, const AqsInfo& info, uint32_t first, uint32_t blocks,
                        AqsChannelState* st, int16_t* out);

// Big-endian field readers shared by the sound formats.
inline uint32_t AqsBe32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
inline uint16_t AqsBe16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }
