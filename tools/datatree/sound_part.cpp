// The data tree's sound: "bgm/bgm.pfs" (28 looped music pieces), "bgm/voice.pfs" (220 voice
// lines) and one cue sheet "se/<bank>.vorn" for every sound bank of the game, all synthesised.
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/common/write_file.h"
#include "tools/datatree/datatree.h"
#include "tools/pfs/pfs_writer.h"
#include "tools/sound/aqs_encoder.h"
#include "tools/sound/cue_sheet_writer.h"
#include "tools/sound/tone.h"

namespace {

constexpr int kBgmMembers = 28;
constexpr int kVoiceMembers = 220;
constexpr int kCuesPerSheet = 16;
constexpr uint32_t kRate = 48000;

// The sound banks 72 .. 109 of the game's bank table, in bank order.
const char* const kSoundBanks[] = {
    "se_coin",  "se_common", "se_st1",   "se_st1boss", "se_st2",   "se_st2boss", "se_st3",   "se_st3boss",
    "se_st4",   "se_st4boss", "se_st5",  "se_st5boss", "se_st6",   "se_st6boss", "se_zm01a", "se_zm02a",
    "se_zm03a", "se_zn00a",  "se_zn01a", "se_zn02a",   "se_zn03a", "se_zn05a",   "se_zn06a", "se_zn07a",
    "se_zn09a", "se_zn10a",  "se_zn11a", "se_zs01a",   "se_zs02a", "se_zs03a",   "se_zs04a", "se_zs05a",
    "se_zt01a", "se_zt02a",  "se_zt03a", "se_zt04a",   "se_zt05a", "se_zt06a",
};

double Note(int semitones) { return 220.0 * std::pow(2.0, semitones / 12.0); }

// A looped piece: an arpeggio of four notes over a soft fifth drone, in a key of its own.
std::vector<int16_t> Piece(int index, uint32_t samples) {
    std::vector<int16_t> out(size_t(samples) * 2);
    const int key = (index * 5) % 12;
    const int steps[4] = {0, 4, 7, 12};
    const uint32_t noteLen = kRate / 4;
    double ph[3] = {};
    for (uint32_t n = 0; n < samples; ++n) {
        const uint32_t k = n / noteLen, in = n % noteLen;
        const double f = Note(key + steps[(k + index) % 4]);
        const double env = std::exp(-3.0 * in / noteLen) * std::min(1.0, in / 96.0);
        ph[0] += 2 * M_PI * f / kRate;
        ph[1] += 2 * M_PI * Note(key - 12) / kRate;
        ph[2] += 2 * M_PI * Note(key - 5) / kRate;
        const double drone = 0.12 * (std::sin(ph[1]) + std::sin(ph[2]));
        const double lead = 0.35 * env * std::sin(ph[0]);
        out[2 * n] = int16_t(lrint(32767 * (lead * 0.8 + drone)));
        out[2 * n + 1] = int16_t(lrint(32767 * (lead * 0.6 + drone)));
    }
    return out;
}

std::vector<uint8_t> Encode(const std::vector<int16_t>& pcm, int channels, uint32_t rate, bool loop) {
    const uint32_t samples = uint32_t(pcm.size() / channels);
    std::vector<uint8_t> out;
    if (!AqsEncode(pcm.data(), samples, {channels, rate, 0, loop ? samples : 0}, &out)) out.clear();
    return out;
}

bool WriteArchive(const std::string& path, const std::vector<std::vector<uint8_t>>& members) {
    std::vector<PfsWriterMember> list;
    for (const auto& m : members) list.push_back({m.data(), uint32_t(m.size())});
    return PfsWriteArchiveFile(path.c_str(), list.data(), uint32_t(list.size()));
}


}  // namespace

bool DtSoundCueSheet(int bank, std::vector<uint8_t>* sheet) {
    if (bank < 0 || bank >= kDtSoundBanks) return false;
    std::vector<std::vector<uint8_t>> waves;
    std::vector<CueSheetWriterCue> cues;
    for (int c = 0; c < kCuesPerSheet; ++c) {
        // Short effects: blips that rise or fall, a few of them loops (engines, alarms).
        const bool loop = c % 8 == 7;
        ToneParam t = {1, 48000, loop ? 24000u : 4800u + 960u * uint32_t(c % 5),
                       float(Note(12 + (bank * 7 + c * 3) % 24)), 0.5f, (c & 1) ? 400.f : -300.f, 120};
        waves.push_back(Encode(ToneMake(t), 1, t.rate, loop));
        cues.push_back({c, 0.9f, loop});
    }
    return CueSheetWrite(waves, cues, sheet);
}

int DtWriteSound(const std::string& root) {
    mkdir(root.c_str(), 0777);
    mkdir((root + "/bgm").c_str(), 0777);
    mkdir((root + "/se").c_str(), 0777);

    std::vector<std::vector<uint8_t>> bgm;
    for (int i = 0; i < kBgmMembers; ++i) bgm.push_back(Encode(Piece(i, 2 * kRate), 2, kRate, true));
    std::vector<std::vector<uint8_t>> voice;
    for (int i = 0; i < kVoiceMembers; ++i) {
        // A spoken-length syllable pattern: a falling glide whose pitch says the line's number.
        ToneParam t = {1, 24000, 12000 + 40u * uint32_t(i % 50), float(Note(i % 24)), 0.4f, -60.f, 480};
        voice.push_back(Encode(ToneMake(t), 1, t.rate, false));
    }
    if (!WriteArchive(root + "/bgm/bgm.pfs", bgm) || !WriteArchive(root + "/bgm/voice.pfs", voice)) {
        fprintf(stderr, "zvdatatree: cannot write the sound archives below %s\n", root.c_str());
        return 1;
    }
    for (int bank = 0; bank < kDtSoundBanks; ++bank) {
        std::vector<uint8_t> sheet;
        if (!DtSoundCueSheet(bank, &sheet) || !ZvToolWriteFile(root + "/se/" + kSoundBanks[bank] + ".vorn", sheet)) {
            fprintf(stderr, "zvdatatree: cannot write the cue sheet %s\n", kSoundBanks[bank]);
            return 1;
        }
    }
    return 0;
}
