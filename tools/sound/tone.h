// Synthesised sounds for fixtures and the data tree: tones with a short attack and release so
// they start and end without a click.
#pragma once

#include <cstdint>
#include <vector>

struct ToneParam {
    int channels;
    uint32_t rate;
    uint32_t samples;
    float freq;       // Hz
    float amplitude;  // 0 .. 1 of full scale
    float sweep;      // frequency change over the tone, Hz (0: steady)
    uint32_t fade;    // samples of attack and of release
};

// Interleaved samples; the right channel a fifth above the left in stereo.
std::vector<int16_t> ToneMake(const ToneParam& p);
