// Encodes 16-bit PCM as AQS streams (sound/aqs_format.md): for every frame the predictor and
// scale that give the least squared error, decoded back as the player will, so the error
// never builds up.
#pragma once

#include <cstdint>
#include <vector>

struct AqsEncodeParam {
    int channels;         // 1 or 2
    uint32_t rate;
    uint32_t loopStart;   // rounded down to a frame boundary
    uint32_t loopEnd;     // 0: no loop
};

// `pcm` holds `samples` interleaved frames. False when the parameters do not fit the format.
bool AqsEncode(const int16_t* pcm, uint32_t samples, const AqsEncodeParam& param, std::vector<uint8_t>* out);
