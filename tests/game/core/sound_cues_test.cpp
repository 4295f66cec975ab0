// The data tree's cue sheets: every cue the game's code plays decodes to sound, in the sheet of
// the bank the sound manager gives its pack id.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sound/aqs/aqs_format.h"
#include "sound/cue/cue_sheet_format.h"
#include "tools/datatree/datatree.h"

namespace {

// The sound bank (0 for bank 72) whose sheet has pack id `pack`.
int BankOf(int pack) {
    static const int kPacks[14] = {0, 1, 2, 8, 3, 9, 4, 10, 5, 11, 6, 12, 7, 13};
    for (int b = 0; b < 14; ++b)
        if (kPacks[b] == pack) return b;
    return pack;
}

// The root mean square of a cue's decoded samples, in full scale; -1 when it does not decode.
double Loudness(const std::vector<uint8_t>& sheet, int cue) {
    const CueSheetCue c = CueSheetGetCue(sheet.data(), uint32_t(cue));
    if (c.wave == kCueSheetNoWave) return -1;
    uint32_t bytes = 0;
    const uint8_t* w = CueSheetGetWave(sheet.data(), c.wave, &bytes);
    AqsInfo info = {};
    const char* why = "";
    if (!AqsCheckHeader(w, bytes, bytes, &info, &why)) return -1;
    std::vector<int16_t> pcm(size_t(info.blocks) * kAqsFrameSamples * size_t(info.channels));
    std::vector<AqsChannelState> st(size_t(info.channels), AqsChannelState{0, 0});
    const int64_t n = AqsDecodeBlocks(w + kAqsHeaderBytes, info, 0, info.blocks, st.data(), pcm.data());
    if (n <= 0) return -1;
    double sum = 0;
    for (int64_t i = 0; i < n * info.channels; ++i) sum += double(pcm[size_t(i)]) * pcm[size_t(i)];
    return std::sqrt(sum / double(n * info.channels)) / 32768.0;
}

TEST(SoundCues, EveryCueTheGamePlaysDecodesToSound) {
    std::vector<std::vector<uint8_t>> sheets(kDtSoundBanks);
    for (int b = 0; b < kDtSoundBanks; ++b) {
        ASSERT_TRUE(DtSoundCueSheet(b, &sheets[size_t(b)])) << b;
        CueSheetInfo info = {};
        const char* why = "";
        ASSERT_EQ(CueSheetCheck(sheets[size_t(b)].data(), sheets[size_t(b)].size(), &info, &why), 1) << b << ": " << why;
    }
    const std::vector<DtGameCue> cues = DtGameCues();
    EXPECT_GT(cues.size(), 200u);
    for (const DtGameCue& c : cues) {
        const std::vector<uint8_t>& sheet = sheets[size_t(BankOf(c.pack))];
        CueSheetInfo info = {};
        const char* why = "";
        ASSERT_EQ(CueSheetCheck(sheet.data(), sheet.size(), &info, &why), 1);
        ASSERT_LT(uint32_t(c.cue), info.cues) << "sheet " << c.pack << " cue " << c.cue;
        EXPECT_GT(Loudness(sheet, c.cue), 0.02) << "sheet " << c.pack << " cue " << c.cue << " is silent";
    }
}

}  // namespace
