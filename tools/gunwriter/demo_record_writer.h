// Recorded play: 16,384 frames of gun position, buttons, shake level and the four generator
// seeds, in the byte layout of the tutorial's recorded-play entry.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct DemoRecordFrame {
    uint8_t x = 128, y = 128;
    uint8_t flags = 0;  // bit 0 trigger, 1 shakeY, 2 weapon button, 3 shake
    float level = 0;
    uint64_t seedA[2] = {0, 0};  // the framework's float and integer generators
    uint64_t seedB[2] = {0, 0};  // the game's
};

constexpr int kDemoRecordFrames = 16384;
constexpr size_t kDemoRecordBytes = 639028 + 16;  // the arrays and a short sixth one

// The block with frame f made by `frame(f)`.
std::vector<uint8_t> DemoRecordBlock(const std::function<DemoRecordFrame(int)>& frame);
// A gun sweeping the screen, firing in bursts, with seeds that name their frame.
std::vector<uint8_t> DemoRecordSweep();
