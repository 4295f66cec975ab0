// The cue-sheet layout "VORN" (sound/cue_sheet_format.md) and the one check of a sheet from
// outside: after it, every cue and waveform of the sheet can be used without a bound test.
#pragma once

#include <cstdint>

#include "sound/aqs/aqs_format.h"

constexpr uint8_t kCueSheetMagic[4] = {'V', 'O', 'R', 'N'};
constexpr uint32_t kCueSheetVersion = 1;
constexpr uint32_t kCueSheetHeaderBytes = 16;
constexpr uint32_t kCueSheetCueBytes = 8;
constexpr uint32_t kCueSheetWaveBytes = 8;
// Cue numbers are the game's own (sheet 1 plays cues past 11000): every 16-bit count.
constexpr uint32_t kCueSheetMaxCues = 65535;
constexpr uint32_t kCueSheetMaxWaves = 4096;
constexpr uint16_t kCueSheetNoWave = 0xFFFF;
constexpr uint32_t kCueSheetUnitVolume = 4096;  // volume words in 1/4096
constexpr uint8_t kCueSheetFlagLoop = 1;

struct CueSheetInfo {
    uint32_t cues;
    uint32_t waves;
    uint32_t bytes;          // of the whole sheet
    uint64_t decodedFrames;  // sum over the waveforms' samples
    uint64_t decodedSamples; // the same times their channels
};

struct CueSheetCue {
    uint16_t wave;     // kCueSheetNoWave: the cue plays nothing
    uint16_t volume;   // 0 .. kCueSheetUnitVolume
    uint8_t flags;
};

// Checks the sheet of `size` bytes whole: header, tables, and every waveform's AQS header and
// frames inside the sheet. 1 and *out filled, or 0 with the reason in *why.
int CueSheetCheck(const void* data, uint64_t size, CueSheetInfo* out, const char** why);
// Entries of a checked sheet.
CueSheetCue CueSheetGetCue(const void* sheet, uint32_t cue);
// The bytes of waveform `wave` of a checked sheet and their length.
const uint8_t* CueSheetGetWave(const void* sheet, uint32_t wave, uint32_t* bytes);
