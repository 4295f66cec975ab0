// AQS streams: the encoder's output decodes back within the ADPCM's error, and every broken
// header or frame is refused with its reason.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sound/aqs/aqs_format.h"
#include "tools/sound/aqs_encoder.h"
#include "tools/sound/tone.h"

namespace {

// Decodes a whole stream to interleaved samples. Blocks are decoded whole, so the buffer is sized
// for full frames and trimmed afterwards: 9601 samples take 301 frames of 32, or 9632 samples per
// channel, of which 9601 are kept.
std::vector<int16_t> Decode(const std::vector<uint8_t>& s, AqsInfo* info) {
    EXPECT_EQ(AqsCheckHeader(s.data(), s.size(), s.size(), info, nullptr), 1);
    std::vector<int16_t> out(size_t(info->blocks) * kAqsFrameSamples * info->channels);
    // Zeroed state means no earlier samples, which is how a stream starts.
    AqsChannelState st[kAqsMaxChannels] = {};
    EXPECT_EQ(AqsDecodeBlocks(s.data() + kAqsHeaderBytes, *info, 0, info->blocks, st, out.data()), info->samples);
    out.resize(size_t(info->samples) * info->channels);
    return out;
}

// Signal-to-noise ratio of `got` against `want`, in dB.
double Snr(const std::vector<int16_t>& want, const std::vector<int16_t>& got) {
    // Sums the squares of the signal and of the error and turns their ratio into dB: an error with
    // a thousandth of the signal's power gives 30. `got` must be at least as long as `want`. The
    // small floor avoids a division by zero when the two are equal.
    double sig = 0, noise = 0;
    for (size_t i = 0; i < want.size(); ++i) {
        sig += double(want[i]) * want[i];
        double e = double(want[i]) - got[i];
        noise += e * e;
    }
    return 10 * std::log10(sig / (noise > 0 ? noise : 1e-9));
}

struct RoundTrip {
    const char* what;
    ToneParam tone;
    // Lowest ratio in dB that still passes.
    double minSnr;
};
// The sweep has 9601 samples, one more than 300 frames of 32, so its last frame carries a single
// real sample per channel. The 3000 and 2000 sample tones end inside a frame as well.
const RoundTrip kRoundTrips[] = {
    {"mono 440 Hz", {1, 48000, 4800, 440.f, 0.5f, 0.f, 0}, 30.},
    {"stereo sweep", {2, 48000, 9601, 200.f, 0.8f, 4000.f, 0}, 25.},
    {"quiet low rate", {1, 22050, 3000, 300.f, 0.01f, 0.f, 0}, 25.},
    {"full scale", {2, 44100, 2000, 1000.f, 1.f, 0.f, 0}, 25.},
};

TEST(AqsCodec, DecodesTheEncodersInputWithinTheAdpcmError) {
    for (const RoundTrip& c : kRoundTrips) {
        std::vector<int16_t> pcm = ToneMake(c.tone);
        std::vector<uint8_t> s;
        // The two zeros are the loop start and end: no loop.
        ASSERT_TRUE(AqsEncode(pcm.data(), c.tone.samples, {c.tone.channels, c.tone.rate, 0, 0}, &s)) << c.what;
        EXPECT_EQ(s.size(), kAqsHeaderBytes + AqsDataBytes(c.tone.samples, c.tone.channels)) << c.what;
        AqsInfo info;
        std::vector<int16_t> back = Decode(s, &info);
        EXPECT_EQ(info.channels, c.tone.channels) << c.what;
        EXPECT_EQ(info.rate, c.tone.rate) << c.what;
        EXPECT_EQ(info.samples, c.tone.samples) << c.what;
        // Must hold before Snr, which reads `back` up to the length of `pcm`.
        ASSERT_EQ(back.size(), pcm.size()) << c.what;
        EXPECT_GT(Snr(pcm, back), c.minSnr) << c.what;
    }
}

TEST(AqsCodec, LoopStartFramePredictsFromNothing) {
    std::vector<int16_t> pcm = ToneMake({2, 48000, 3200, 500.f, 0.5f, 0.f, 0});
    std::vector<uint8_t> s;
    // The loop start 1000 lies inside a frame: 1000 / 32 = 31.25, so it moves back to 31 * 32 =
    // 992. The end, 3000, is kept as given.
    ASSERT_TRUE(AqsEncode(pcm.data(), 3200, {2, 48000, 1000, 3000}, &s));
    AqsInfo info;
    ASSERT_EQ(AqsCheckHeader(s.data(), s.size(), s.size(), &info, nullptr), 1);
    EXPECT_EQ(info.loopStart, 992u);  // rounded down to its frame
    EXPECT_EQ(info.loopEnd, 3000u);
    // The channels' frames alternate, so frame 31 of a stereo stream starts after 31 * 2 frames.
    // The high four bits of a frame's first byte are its filter. Filter 0 uses no earlier samples,
    // which a jump back from the loop end would otherwise get wrong, and both channels need it.
    const uint8_t* f = s.data() + kAqsHeaderBytes + (992 / kAqsFrameSamples) * 2 * kAqsFrameBytes;
    EXPECT_EQ(f[0] >> 4, 0);
    EXPECT_EQ(f[kAqsFrameBytes] >> 4, 0);
    // Decoding from the loop start with no history gives what the whole decode gave there.
    std::vector<int16_t> whole = Decode(s, &info);
    std::vector<int16_t> tail(2 * kAqsFrameSamples * 4);
    AqsChannelState st[2] = {};
    // Starts at block 31 and decodes four blocks of 32. The result counts samples per channel, so
    // it is 128 while `tail` holds 256 values.
    ASSERT_EQ(AqsDecodeBlocks(s.data() + kAqsHeaderBytes, info, 992 / 32, 4, st, tail.data()), 128);
    for (size_t i = 0; i < tail.size(); ++i) ASSERT_EQ(tail[i], whole[992 * 2 + i]) << i;
}

struct HeaderCase {
    const char* what;
    int at;          // byte to change, -1 for none
    uint8_t value;
    // A negative value is the other way round: its size is the number of bytes left available.
    int64_t cut;     // bytes removed from the end of what is available
    const char* why;
};
// Header numbers are stored high byte first, so `at` picks which part of one is changed. The loop
// start 64 becomes 5, which is no multiple of 32. The loop end 1500 = 0x000005DC becomes
// 0x00FF05DC, far past the 2000 samples.
const HeaderCase kHeaderCases[] = {
    {"magic", 0, 'B', 0, "not an AQS stream"},
    {"version", 5, 2, 0, "version"},
    {"reserved byte", 7, 1, 0, "version"},
    {"no channels", 6, 0, 0, "channel count"},
    {"three channels", 6, 3, 0, "channel count"},
    {"rate 0", 10, 0, 0, "rate"},  // 48000 = 0x0000BB80 -> 0x00000080
    {"sample count", 15, 0, 0, "data size"},  // 2000 -> 1792 samples: the data no longer matches
    {"loop start inside a frame", 19, 5, 0, "loop points"},
    {"loop end past the samples", 21, 0xFF, 0, "loop points"},
    {"data size", 27, 0, 0, "data size"},
    {"truncated by one byte", -1, 0, 1, "truncated"},
    {"header only", -1, 0, -int64_t(kAqsHeaderBytes), "truncated"},
};

TEST(AqsCodec, RefusesEveryBrokenHeaderWithItsReason) {
    std::vector<int16_t> pcm = ToneMake({2, 48000, 2000, 500.f, 0.5f, 0.f, 0});
    std::vector<uint8_t> good;
    ASSERT_TRUE(AqsEncode(pcm.data(), 2000, {2, 48000, 64, 1500}, &good));
    for (const HeaderCase& c : kHeaderCases) {
        // A fresh copy each time, so that one fault is present at once and the reason can only
        // come from it.
        std::vector<uint8_t> s = good;
        if (c.at >= 0) s[c.at] = c.value;
        // Only the stated length changes; the bytes themselves stay in `s`. One cut byte gives
        // size - 1, and the header-only case leaves exactly the header.
        uint64_t avail = c.cut < 0 ? uint64_t(-c.cut) : s.size() - uint64_t(c.cut);
        const char* why = "";
        AqsInfo info;
        EXPECT_EQ(AqsCheckHeader(s.data(), s.size(), avail, &info, &why), 0) << c.what;
        EXPECT_NE(std::string(why).find(c.why), std::string::npos) << c.what << ": " << why;
    }
    const char* why = "";
    // One byte less than the 32 of a full header, so no field may be judged yet. `info` may be
    // null here.
    EXPECT_EQ(AqsCheckHeader(good.data(), 31, good.size(), nullptr, &why), 0);
    EXPECT_NE(std::string(why).find("shorter"), std::string::npos);
}

TEST(AqsCodec, BrokenFrameStopsTheDecode) {
    std::vector<int16_t> pcm = ToneMake({1, 48000, 320, 500.f, 0.5f, 0.f, 0});
    std::vector<uint8_t> s;
    ASSERT_TRUE(AqsEncode(pcm.data(), 320, {1, 48000, 0, 0}, &s));
    for (uint8_t head : {uint8_t(0x50), uint8_t(0x0D)}) {  // filter 5, shift 13
        std::vector<uint8_t> b = s;
        // 320 samples make ten mono frames, and this is the first byte of the fifth. The high four
        // bits give the filter and the low four the shift, so 0x50 breaks only the filter and 0x0D
        // only the shift.
        b[kAqsHeaderBytes + 4 * kAqsFrameBytes] = head;
        AqsInfo info;
        // The header still passes, because it says nothing about the frames. AqsCheckFrames finds
        // the bad one, and the decoder answers -1 instead of a sample count.
        ASSERT_EQ(AqsCheckHeader(b.data(), b.size(), b.size(), &info, nullptr), 1);
        EXPECT_EQ(AqsCheckFrames(b.data() + kAqsHeaderBytes, info, nullptr), 0) << int(head);
        std::vector<int16_t> out(320);
        AqsChannelState st[1] = {};
        EXPECT_EQ(AqsDecodeBlocks(b.data() + kAqsHeaderBytes, info, 0, info.blocks, st, out.data()), -1);
    }
}

}  // namespace
