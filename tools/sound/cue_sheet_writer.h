// Writes "VORN" cue sheets (sound/cue_sheet_format.md) from AQS waveforms and cues.
#pragma once

#include <cstdint>
#include <vector>

struct CueSheetWriterCue {
    int wave;      // index into the waveforms, or -1 for a cue that plays nothing
    float volume;  // 0 .. 1
    bool loop;
};

// `waves` are whole AQS streams. False when the sheet does not fit the format.
bool CueSheetWrite(const std::vector<std::vector<uint8_t>>& waves, const std::vector<CueSheetWriterCue>& cues,
                   std::vector<uint8_t>* out);
