// The data tree's sound: "bgm/bgm.pfs" (28 looped music pieces: a minor-key beat of bass,
// pads, drums and a lead), "bgm/voice.pfs" (220 voice lines) and one cue sheet
// "se/<bank>.vorn" for every sound bank of the game, all synthesised: every cue the game plays
// a fitting effect (gun, clicks, hits, falls, breaks, chimes, the zombies' voices).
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
#include "tools/sound/sfx_synth.h"
#include "tools/sound/tone.h"

namespace {

constexpr int kBgmMembers = 28;
constexpr int kVoiceMembers = 220;

// The sound banks 72 .. 109 of the game's bank table, in bank order.
const char* const kSoundBanks[] = {
    "se_coin",  "se_common", "se_st1",   "se_st1boss", "se_st2",   "se_st2boss", "se_st3",   "se_st3boss",
    "se_st4",   "se_st4boss", "se_st5",  "se_st5boss", "se_st6",   "se_st6boss", "se_zm01a", "se_zm02a",
    "se_zm03a", "se_zn00a",  "se_zn01a", "se_zn02a",   "se_zn03a", "se_zn05a",   "se_zn06a", "se_zn07a",
    "se_zn09a", "se_zn10a",  "se_zn11a", "se_zs01a",   "se_zs02a", "se_zs03a",   "se_zs04a", "se_zs05a",
    "se_zt01a", "se_zt02a",  "se_zt03a", "se_zt04a",   "se_zt05a", "se_zt06a",
};

double Note(int semitones) { return 220.0 * std::pow(2.0, semitones / 12.0); }

constexpr uint32_t kMusicRate = 32000;

// A looped piece of four bars: a driving bass on the root and its fifth, minor pad chords, a
// kick, snare and hat beat and a sparse lead, in a key and tempo of its own.
std::vector<int16_t> Piece(int index, float seconds) {
    const uint32_t n = uint32_t(seconds * float(kMusicRate));
    std::vector<float> l(n, 0.0f), r(n, 0.0f);
    const int key = (index * 5) % 12;
    const float beat = seconds / 16.0f;  // four bars of four beats fill the loop
    static const int kChords[4][3] = {{0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}, {-5, -2, 2}};  // i, VI, VII, v
    uint32_t noise = 0x1234567u + uint32_t(index);
    auto rnd = [&noise] {
        noise = noise * 1664525u + 1013904223u;
        return float(int32_t(noise)) / 2147483648.0f;
    };
    float lp = 0.0f, hp = 0.0f;
    for (uint32_t i = 0; i < n; ++i) {
        const float t = float(i) / float(kMusicRate);
        const int b = int(t / beat), bar = (b / 4) % 4;
        const float inBeat = t - float(b) * beat, eighth = std::fmod(t, beat / 2);
        const int* chord = kChords[bar];
        // Bass: eighths on the chord's root, the last of each bar on the fifth.
        const int step = int(t / (beat / 2)) % 8;
        const double fb = Note(key + chord[0] - 24 + (step == 7 ? 7 : 0));
        const float saw = float(std::fmod(t * fb, 1.0) * 2.0 - 1.0);
        lp += 0.08f * (saw - lp);
        const float bass = 0.32f * lp * std::exp(-eighth * 6.0f);
        // Pad: the chord, slowly breathing, a little apart in the two ears.
        float padL = 0, padR = 0;
        for (int k = 0; k < 3; ++k) {
            const double f = Note(key + chord[k]);
            padL += float(std::sin(2 * M_PI * f * t));
            padR += float(std::sin(2 * M_PI * f * 1.003 * t));
        }
        const float swell = 0.06f * (0.7f + 0.3f * std::sin(2.0f * float(M_PI) * t / (beat * 4)));
        // Drums: kick on 1 and 3, snare on 2 and 4, hats on the eighths.
        const int inBar = b % 4;
        float drums = 0;
        if (inBar == 0 || inBar == 2) drums += 0.5f * std::exp(-inBeat * 18.0f) * std::sin(2.0f * float(M_PI) * (55.0f + 90.0f * std::exp(-inBeat * 30.0f)) * inBeat);
        const float hiss = rnd();
        if (inBar == 1 || inBar == 3) drums += 0.25f * std::exp(-inBeat * 14.0f) * hiss;
        hp = hiss - hp * 0.5f;
        drums += 0.05f * std::exp(-eighth * 60.0f) * hp;
        // Lead: a falling three-note figure in the second half of every other bar.
        float lead = 0;
        if (bar % 2 == 1 && inBar >= 2) {
            static const int kFigure[4] = {12, 10, 7, 3};
            const int q = int((t - float(b - inBar + 2) * beat) / (beat / 2)) % 4;
            const float at = std::fmod(t, beat / 2);
            const double f = Note(key + chord[0] + kFigure[q]);
            lead = 0.12f * std::exp(-at * 5.0f) * float(std::sin(2 * M_PI * f * t) + 0.3 * std::sin(4 * M_PI * f * t));
        }
        const float mono = bass + drums;
        l[i] = mono + swell * padL + lead * 0.8f;
        r[i] = mono + swell * padR + lead * 0.6f;
    }
    std::vector<int16_t> out(size_t(n) * 2);
    for (uint32_t i = 0; i < n; ++i) {
        out[2 * i] = int16_t(std::lrint(std::tanh(l[i]) * 30000.0f));
        out[2 * i + 1] = int16_t(std::lrint(std::tanh(r[i]) * 30000.0f));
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

namespace {

// The pack id of sound bank 72 + offset, as the sound manager numbers the sheets.
int PackOf(int offset) {
    static const int kFirst[14] = {0, 1, 2, 8, 3, 9, 4, 10, 5, 11, 6, 12, 7, 13};
    return offset < 14 ? kFirst[offset] : offset;
}

using K = SfxKind;
struct CueRange {
    int pack, first, last;
    SfxKind kind;
    float pitch;
};

// Every cue the game's code plays, by its sheet (pack) and number, with its sound.
const CueRange kGameCues[] = {
    {0, 1, 2, K::kCoin, 1.0f},          // a coin, a credit
    {0, 3, 3, K::kChime, 1.5f},         // a player starts
    {1, 10001, 10002, K::kGunShot, 1.0f},  // the players' guns
    {1, 10004, 10004, K::kReload, 1.0f},
    {1, 10005, 10006, K::kWhoosh, 1.0f},   // the sub-weapon drawn and thrown
    {1, 10008, 10008, K::kExplosion, 1.0f},
    {1, 10011, 10011, K::kMetal, 1.0f},    // the bus hit
    {1, 10016, 10016, K::kExplosion, 1.4f},  // a fire ball's hit
    {1, 10022, 10039, K::kFleshHit, 1.0f},   // hits on enemies by sound kind
    {1, 10046, 10063, K::kFleshHit, 0.8f},   // hits on the players
    {1, 10068, 10068, K::kImpact, 1.0f},     // landing after a throw
    {1, 10069, 10069, K::kGrunt, 1.0f},      // hurt, players 0 and 1
    {1, 10070, 10070, K::kGrunt, 1.25f},
    {1, 10071, 10071, K::kDying, 1.0f},
    {1, 10072, 10072, K::kDying, 1.25f},
    {1, 10074, 10074, K::kWhoosh, 1.0f},     // the swing
    {1, 10076, 10079, K::kChime, 1.2f},      // stock, life, the tip, an item
    {1, 10080, 10080, K::kEmptyClick, 1.0f}, // an empty gun
    {1, 10090, 10090, K::kChime, 1.0f},      // the branch chooser opens
    {1, 10091, 10093, K::kAlarm, 1.0f},      // choose, the counts, the name entry's warnings
    {1, 10094, 10094, K::kGunShot, 1.0f},
    {1, 10095, 10095, K::kAlarm, 0.6f},
    {1, 10106, 10106, K::kChime, 0.8f},
    {1, 10113, 10113, K::kExplosion, 0.8f},  // in water
    {1, 10116, 10118, K::kChime, 1.6f},      // life and stock calls
    {1, 10119, 10119, K::kWhoosh, 1.2f},     // escaped a grab
    {1, 10124, 10125, K::kGrunt, 0.9f},      // thrown
    {1, 10126, 10126, K::kSnarl, 2.2f},      // the frog
    {1, 10127, 10127, K::kChime, 0.7f},      // the magician
    {1, 10128, 10128, K::kAlarm, 0.5f},      // the bus
    {1, 10129, 10129, K::kChime, 2.0f},      // the bell
    {1, 11001, 11005, K::kImpact, 1.0f},     // a body on the ground
    {1, 11018, 11020, K::kMetal, 0.7f},
    {1, 11024, 11024, K::kSnarl, 0.7f},      // a corpse's last breath
    {2, 31002, 31003, K::kWood, 1.0f},       // stage 1's doors
    {3, 32004, 32004, K::kWood, 1.0f},       // a knock
    {3, 32009, 32011, K::kMetal, 1.0f},      // a container, a lift
    {3, 32017, 32017, K::kGlass, 0.8f},      // a door bursts
    {5, 34001, 34001, K::kWood, 0.8f},       // a gate bangs open
    {5, 34002, 34002, K::kWood, 1.3f},       // branches snap
    {6, 35001, 35001, K::kMetal, 0.9f},      // a car door slams
    {6, 35002, 35002, K::kMetal, 1.2f},      // a rail rattles
    {3, 32035, 32035, K::kMetal, 0.6f},      // a shutter slams
    {4, 12, 13, K::kMetal, 0.9f},            // a sign, a pole breaks
    {4, 14, 14, K::kExplosion, 1.2f},        // a shot extinguisher bursts
    {5, 4004, 4004, K::kMetal, 1.1f},
    {5, 4010, 4010, K::kWood, 1.0f},
    {5, 4020, 4020, K::kWood, 0.8f},
    {5, 4008, 4008, K::kMetal, 0.8f},        // a shutter let go
    {5, 4014, 4014, K::kImpact, 0.7f},       // a shutter lands
    {5, 4022, 4022, K::kMetal, 0.6f},        // a shutter pulled down
    {6, 28, 28, K::kGlass, 1.0f},            // a car's window
    {8, 51001, 51001, K::kSnarl, 0.6f},      // the stage-1 boss's howl
    {8, 51002, 51002, K::kImpact, 0.5f},     // its footstep in the water
    {8, 51004, 51004, K::kWhoosh, 0.7f},     // its drop-kick
    {8, 51005, 51005, K::kGrunt, 0.6f},      // hurt
    {8, 51006, 51006, K::kDying, 0.6f},      // dying
    {8, 51007, 51007, K::kExplosion, 0.7f},  // a boulder breaks, a wall
    {8, 51008, 51008, K::kFleshHit, 0.8f},   // its bite
    {8, 51009, 51009, K::kGroan, 0.5f},      // its growl
    {8, 51010, 51010, K::kMetal, 1.3f},      // its chains
    {8, 51012, 51012, K::kImpact, 0.4f},     // it falls
    {8, 51013, 51014, K::kWhoosh, 1.2f},     // a player splashed, water down the slope
    {9, 52001, 52001, K::kGroan, 0.5f},      // the elevator boss breathes
    {9, 52002, 52002, K::kImpact, 0.6f},     // its blows land
    {9, 52003, 52003, K::kScream, 0.5f},     // its roar
    {9, 52004, 52004, K::kMetal, 0.7f},      // the car shakes under it
    {9, 52005, 52012, K::kSnarl, 0.6f},      // its snarls and cries
    {9, 52013, 52013, K::kFleshHit, 0.7f},   // a shot in its body
    {9, 52014, 52014, K::kGroan, 0.4f},      // its last breath
    {10, 0, 7, K::kImpact, 1.0f},            // a panel breaks
    {10, 8, 9, K::kMetal, 1.6f},             // the stage-3 boss's saws running, idling
    {10, 10, 10, K::kMetal, 1.0f},           // a shot on its armour
    {10, 11, 11, K::kImpact, 0.8f},          // a thrown piece of debris bursts
    {10, 14, 14, K::kMetal, 1.3f},           // its saws stopping
    {11, 0xFA1, 0xFA1, K::kImpact, 0.6f},    // the stage-4 boss: a footfall
    {11, 0xFA2, 0xFA3, K::kWhoosh, 0.6f},    // a swing, a blow
    {11, 0xFA4, 0xFA7, K::kGroan, 0.5f},     // its roars
    {11, 0xFA8, 0xFA8, K::kSnarl, 0.5f},     // the breath of its attack
    {11, 0xFA9, 0xFAF, K::kScream, 0.6f},    // hurt, leaping, landing
    {11, 0xFB0, 0xFB0, K::kWhoosh, 0.45f},   // a heavy stroke
    {12, 0, 0, K::kChime, 0.6f},             // the stage-5 boss: its bits charge, fly out
    {12, 1, 3, K::kWhoosh, 0.8f},
    {12, 4, 4, K::kWhoosh, 0.5f},            // its cloak
    {12, 5, 5, K::kScream, 0.45f},           // it appears
    {12, 6, 9, K::kWhoosh, 0.65f},           // the whirl, its knives, its leap
    {12, 0xA, 0xA, K::kDying, 0.5f},         // its defeat
    {12, 0xB, 0xE, K::kSnarl, 0.55f},        // its cries
    {13, 0, 0, K::kGroan, 0.6f},             // the last boss: pained, dying, its cry, pained
    {13, 1, 1, K::kDying, 0.55f},
    {13, 2, 2, K::kScream, 0.5f},
    {13, 3, 3, K::kSnarl, 0.55f},
    {13, 4, 4, K::kMetal, 0.7f},             // hits on its plates, its body, its wings
    {13, 5, 5, K::kFleshHit, 0.7f},
    {13, 6, 6, K::kWhoosh, 0.9f},
    {13, 31, 31, K::kExplosion, 0.5f},       // it falls
    {13, 32, 32, K::kScream, 0.4f},          // the second phase's cry and death
    {13, 33, 33, K::kDying, 0.4f},
    {22, 0, 5, K::kMetal, 1.0f},             // the axes
    {33, 0, 0, K::kImpact, 0.8f},            // a rock breaks
};

// The zombies' voices of sheets 14 to 37: wait, small, medium and large damage, and more.
const SfxKind kVoices[6] = {K::kGroan, K::kSnarl, K::kSnarl, K::kScream, K::kGroan, K::kScream};

// Cue ranges that scripts may name beyond the code's: a stage's own effects, the common sheet.
const CueRange kOpenRanges[] = {{1, 10000, 11100, K::kImpact, 1.0f}, {2, 31000, 31099, K::kWood, 1.0f}};

}  // namespace

std::vector<DtGameCue> DtGameCues() {
    std::vector<DtGameCue> out;
    for (const CueRange& r : kGameCues)
        for (int c = r.first; c <= r.last; ++c) out.push_back({r.pack, c});
    for (int pack = 14; pack < kDtSoundBanks; ++pack)
        for (int c = 0; c < 6; ++c) out.push_back({pack, c});
    return out;
}

bool DtSoundCueSheet(int bank, std::vector<uint8_t>* sheet) {
    if (bank < 0 || bank >= kDtSoundBanks) return false;
    const int pack = PackOf(bank);
    std::vector<std::vector<uint8_t>> waves;
    std::vector<CueSheetWriterCue> cues;
    auto wave = [&](SfxKind kind, uint32_t seed, float pitch) {
        waves.push_back(Encode(SfxMake(kind, 24000, seed, pitch), 1, 24000, false));
        return int(waves.size()) - 1;
    };
    auto put = [&](int cue, int w) {
        if (cue >= int(cues.size())) cues.resize(size_t(cue) + 1, {-1, 0.9f, false});
        cues[size_t(cue)] = {w, 0.9f, false};
    };
    // A generic take for the open ranges first, so the listed cues overwrite their own entries.
    for (const CueRange& r : kOpenRanges)
        if (r.pack == pack) {
            const int w = wave(r.kind, 7u, r.pitch);
            for (int c = r.first; c <= r.last; ++c) put(c, w);
        }
    for (const CueRange& r : kGameCues)
        if (r.pack == pack)
            for (int c = r.first; c <= r.last; ++c) put(c, wave(r.kind, uint32_t(pack * 65536 + c), r.pitch));
    if (pack >= 14) {
        // Each zombie kind its own voice: deeper for the big ones, higher for the small.
        const float pitch = 0.75f + 0.5f * float((pack * 7) % 11) / 10.0f;
        for (int c = 0; c < 6; ++c) put(c, wave(kVoices[c], uint32_t(pack * 16 + c), pitch * (c == 2 ? 1.15f : 1.0f)));
    }
    // Every other number below the sheet's last plays a soft knock: a cue a script names
    // without a sound of its own is still heard.
    if (cues.empty()) put(0, wave(K::kImpact, 1u, 1.0f));
    int generic = -1;
    for (CueSheetWriterCue& c : cues)
        if (c.wave < 0) {
            if (generic < 0) generic = wave(K::kWood, 3u, 1.2f);
            c.wave = generic;
        }
    return CueSheetWrite(waves, cues, sheet);
}

int DtWriteSound(const std::string& root) {
    mkdir(root.c_str(), 0777);
    mkdir((root + "/bgm").c_str(), 0777);
    mkdir((root + "/se").c_str(), 0777);

    std::vector<std::vector<uint8_t>> bgm;
    for (int i = 0; i < kBgmMembers; ++i) bgm.push_back(Encode(Piece(i, 9.6f - 0.1f * float(i % 6)), 2, kMusicRate, true));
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
