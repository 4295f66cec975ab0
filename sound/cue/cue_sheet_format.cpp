// The "VORN" cue-sheet check and its table readers.
#include "sound/cue/cue_sheet_format.h"

#include <cstring>

// Validates a cue sheet once, so that the two readers below can index it without tests of their
// own. CueSheetCheck works outward from the header to the table sizes, the cues and then each
// waveform, every step relying on the bounds proved before it. CueSheetGetCue and CueSheetGetWave
// must only be given a sheet and indices that passed.
int CueSheetCheck(const void* data, uint64_t size, CueSheetInfo* out, const char** why) {
    const char* dummy;
    if (!why) why = &dummy;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    if (!p || size < kCueSheetHeaderBytes) {
        *why = "cue sheet is shorter than its header.";
        return 0;
    }
    if (memcmp(p, kCueSheetMagic, 4) != 0) {
        *why = "cue sheet has no \"VORN\" magic.";
        return 0;
    }
    CueSheetInfo info = {};
    info.cues = AqsBe16(p + 6);
    info.waves = AqsBe16(p + 8);
    info.bytes = AqsBe32(p + 12);
    if (AqsBe16(p + 4) != kCueSheetVersion || AqsBe16(p + 10) != 0) {
        *why = "unknown cue sheet version.";
        return 0;
    }
    if (info.cues > kCueSheetMaxCues || info.waves > kCueSheetMaxWaves) {
        *why = "cue sheet has too many cues or waveforms.";
        return 0;
    }
    // For 2 cues and 1 waveform this is 16 + 16 + 8 = 40 bytes, the lowest offset a waveform may
    // have.
    const uint64_t tables =
        kCueSheetHeaderBytes + uint64_t(info.cues) * kCueSheetCueBytes + uint64_t(info.waves) * kCueSheetWaveBytes;
    // The buffer may be longer than the sheet; from here on the sheet's own length is the limit.
    if (info.bytes > size || tables > info.bytes) {
        *why = "cue sheet tables do not fit the sheet.";
        return 0;
    }
    for (uint32_t c = 0; c < info.cues; ++c) {
        const uint8_t* e = p + kCueSheetHeaderBytes + c * kCueSheetCueBytes;
        const uint16_t wave = AqsBe16(e);
        // Undefined flag bits and the last three bytes of an entry must be zero.
        if ((wave != kCueSheetNoWave && wave >= info.waves) || AqsBe16(e + 2) > kCueSheetUnitVolume ||
            (e[4] & ~kCueSheetFlagLoop) || e[5] || e[6] || e[7]) {
            *why = "cue sheet has a bad cue.";
            return 0;
        }
    }
    const uint8_t* wt = p + kCueSheetHeaderBytes + info.cues * kCueSheetCueBytes;
    for (uint32_t w = 0; w < info.waves; ++w) {
        const uint32_t at = AqsBe32(wt + w * kCueSheetWaveBytes);
        const uint32_t len = AqsBe32(wt + w * kCueSheetWaveBytes + 4);
        // Testing the offset first keeps the subtraction from wrapping, and at + len, which could
        // overflow 32 bits, is never formed. In a sheet of 1000 bytes, offset 900 with length 200
        // fails, as 200 > 100.
        if (at < tables || at > info.bytes || len > info.bytes - at) {
            *why = "cue sheet waveform lies outside the sheet.";
            return 0;
        }
        AqsInfo a;
        // The frame check needs the layout that the header check fills in, so the order matters.
        if (!AqsCheckHeader(p + at, len, len, &a, why) || !AqsCheckFrames(p + at + kAqsHeaderBytes, a, why)) return 0;
        info.decodedFrames += a.samples;
        info.decodedSamples += uint64_t(a.samples) * a.channels;
    }
    // Waveforms may share bytes, but the decoded sound cannot outgrow what the sheet's own
    // frames hold (32 samples in 18 bytes), so a small sheet cannot ask for huge memory.
    if (info.decodedSamples > 2 * uint64_t(info.bytes)) {
        *why = "cue sheet waveforms overlap.";
        return 0;
    }
    if (out) *out = info;
    return 1;
}

CueSheetCue CueSheetGetCue(const void* sheet, uint32_t cue) {
    const uint8_t* e = static_cast<const uint8_t*>(sheet) + kCueSheetHeaderBytes + cue * kCueSheetCueBytes;
    return CueSheetCue{AqsBe16(e), AqsBe16(e + 2), e[4]};
}

const uint8_t* CueSheetGetWave(const void* sheet, uint32_t wave, uint32_t* bytes) {
    const uint8_t* p = static_cast<const uint8_t*>(sheet);
    // The waveform table follows the cues, so its place depends on the cue count. The stored
    // offsets count from the start of the sheet.
    const uint8_t* wt = p + kCueSheetHeaderBytes + AqsBe16(p + 6) * kCueSheetCueBytes + wave * kCueSheetWaveBytes;
    if (bytes) *bytes = AqsBe32(wt + 4);
    return p + AqsBe32(wt);
}
