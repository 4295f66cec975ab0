// The cue-sheet writer: header, cue table, waveform table, then the waveforms back to back.
#include "tools/sound/cue_sheet_writer.h"

#include <cmath>
#include <cstring>

#include "sound/cue/cue_sheet_format.h"

namespace {

// Lays out a sheet as one big-endian byte image. `CueSheetWrite` works out the full size,
// zero-fills `out` to it, then stores every field in place through the two byte helpers. Each
// waveform's offset counts from the start of the sheet, so the table sizes must be known before
// the first one is written.
void Be16(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}
void Be32(uint8_t* p, uint32_t v) {
    Be16(p, v >> 16);
    Be16(p + 2, v);
}

}  // namespace

bool CueSheetWrite(const std::vector<std::vector<uint8_t>>& waves, const std::vector<CueSheetWriterCue>& cues,
                   std::vector<uint8_t>* out) {
    if (!out || cues.size() > kCueSheetMaxCues || waves.size() > kCueSheetMaxWaves) return false;
    const uint64_t tables =
        kCueSheetHeaderBytes + cues.size() * kCueSheetCueBytes + waves.size() * kCueSheetWaveBytes;
    uint64_t total = tables;
    for (const auto& w : waves) total += w.size();
    // Keeps `total`, and so every offset and length below it, within 31 bits; the `uint32_t` casts
    // lose nothing.
    if (total > 0x7FFFFFFF) return false;
    out->assign(total, 0);
    uint8_t* p = out->data();
    memcpy(p, kCueSheetMagic, 4);
    Be16(p + 4, kCueSheetVersion);
    Be16(p + 6, uint32_t(cues.size()));
    Be16(p + 8, uint32_t(waves.size()));
    Be32(p + 12, uint32_t(total));
    for (size_t c = 0; c < cues.size(); ++c) {
        uint8_t* e = p + kCueSheetHeaderBytes + c * kCueSheetCueBytes;
        const CueSheetWriterCue& q = cues[c];
        // Written as a negated range so that a NaN volume, which fails both comparisons, is
        // refused too.
        if (q.wave >= int(waves.size()) || !(q.volume >= 0.f && q.volume <= 1.f)) return false;
        Be16(e, q.wave < 0 ? kCueSheetNoWave : uint32_t(q.wave));
        Be16(e + 2, uint32_t(lrintf(q.volume * kCueSheetUnitVolume)));
        e[4] = q.loop ? kCueSheetFlagLoop : 0;
    }
    uint64_t at = tables;
    for (size_t w = 0; w < waves.size(); ++w) {
        uint8_t* e = p + kCueSheetHeaderBytes + cues.size() * kCueSheetCueBytes + w * kCueSheetWaveBytes;
        Be32(e, uint32_t(at));
        Be32(e + 4, uint32_t(waves[w].size()));
        if (!waves[w].empty()) memcpy(p + at, waves[w].data(), waves[w].size());
        at += waves[w].size();
    }
    return true;
}
