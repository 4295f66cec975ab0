// Reads back the WAV files of the platform sound layer's WAV sink, and measures sound.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

struct WavFile {
    bool ok = false;
    int channels = 0;
    uint32_t rate = 0;
    int bits = 0;
    uint32_t dataBytes = 0;        // as the header says
    std::vector<int16_t> samples;  // interleaved, as the file holds them
    size_t Frames() const { return channels ? samples.size() / channels : 0; }
    int16_t At(size_t frame, int ch) const { return samples[frame * channels + ch]; }
};

inline WavFile WavRead(const std::string& path) {
    WavFile w;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return w;
    std::vector<uint8_t> b;
    uint8_t buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) b.insert(b.end(), buf, buf + n);
    fclose(f);
    auto u16 = [&](size_t at) { return uint32_t(b[at] | b[at + 1] << 8); };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    if (b.size() < 44 || memcmp(b.data(), "RIFF", 4) || memcmp(b.data() + 8, "WAVEfmt ", 8) ||
        memcmp(b.data() + 36, "data", 4) || u16(20) != 1)
        return w;
    w.channels = int(u16(22));
    w.rate = u32(24);
    w.bits = int(u16(34));
    w.dataBytes = u32(40);
    size_t bytes = b.size() - 44;
    w.samples.resize(bytes / 2);
    memcpy(w.samples.data(), b.data() + 44, w.samples.size() * 2);
    w.ok = true;
    return w;
}

// Largest absolute sample of channel `ch` over frames [from, to).
inline int WavPeak(const WavFile& w, int ch, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < to && i < w.Frames(); ++i) peak = std::max(peak, std::abs(int(w.At(i, ch))));
    return peak;
}

// First and one past the last frame of [from, to) whose sample on any channel exceeds
// `threshold`; {0, 0} for silence.
inline std::pair<size_t, size_t> WavSoundingSpan(const WavFile& w, int threshold, size_t from = 0,
                                                 size_t to = SIZE_MAX) {
    size_t first = SIZE_MAX, last = 0;
    for (size_t i = from; i < to && i < w.Frames(); ++i)
        for (int c = 0; c < w.channels; ++c)
            if (std::abs(int(w.At(i, c))) > threshold) {
                if (first == SIZE_MAX) first = i;
                last = i + 1;
            }
    return first == SIZE_MAX ? std::make_pair(size_t(0), size_t(0)) : std::make_pair(first, last);
}
