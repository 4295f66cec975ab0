// The effect sets the effect-play manager loads whole: the title screen's (bank 180) and the
// ranking screen's (bank 70), each its effect data at entry 0 and its resources at entry 1.
#pragma once

#include <cstdint>
#include <vector>

class BankWriter;

constexpr int kDtTitleEffectBank = 180, kDtRankingEffectBank = 70;
constexpr int kDtUfrPlayNative = 0, kDtUfrPlayResource = 1;
// The sets' length in frames, and when and what their timed cue plays (a key of the sound table
// of the effect plays, sheet 1).
constexpr float kDtUfrPlayFrames = 240.0f;
constexpr float kDtUfrPlayCueFrame = 20.0f;
constexpr int kDtTitleCueKey = 10090, kDtRankingCueKey = 10091;

bool DtIsUfrPlayBank(int bank);
// Writes the set of a play bank (entries 0 and 1); nothing for other banks.
void DtUfrPlayContent(int bank, BankWriter* w);
// The set's two chunks, for tests and benchmarks that write their own banks; `frames` other
// than the set's own length makes a set that lasts as long.
std::vector<uint8_t> DtUfrPlayData(int bank, float frames = kDtUfrPlayFrames);
std::vector<uint8_t> DtUfrPlayResources(int bank);
