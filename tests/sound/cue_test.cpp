// The cue-sheet engine: cues of loaded sheets sound with their volumes and loops, bad sheets
// stay unloaded with a message while the others play on, and only engine failures reach the
// error callback.
#include <gtest/gtest.h>

#include <cstring>

#include "sound/cue/cue_sheet_format.h"
#include "tests/sound/sound_rig.h"
#include "tools/sound/cue_sheet_writer.h"

namespace {

// Builds small cue sheets in memory, plays their cues on players and measures the result in the
// rendered WAV. Load() starts a load and runs one frame to complete it, after which the sheet's
// status tells whether its cues can be played. Faults in sheet data are expected in the rig's
// messages, while s_errors holds what the engine's error callback received, so the two lists keep
// bad data and engine failures apart. Output() shuts the engine down, so status checks and play
// calls come before it.
class CueEngine : public SoundRig {
protected:
    // A sheet of a 0.1 s tone (wave 0, stereo 600 Hz) and a 0.05 s tone (wave 1, mono 44.1 kHz):
    // cue 0 plays nothing, cue 1 wave 0, cue 2 wave 1 at half volume, cue 3 wave 0 looping.
    static std::vector<uint8_t> Sheet() {
        std::vector<std::vector<uint8_t>> waves = {ToneAqs(2, 48000, 4800, 600.f, 0.5f),
                                                   ToneAqs(1, 44100, 2205, 900.f, 0.5f)};
        // Each cue gives its waveform, volume and loop flag; -1 stands for no waveform.
        std::vector<CueSheetWriterCue> cues = {{-1, 1.f, false}, {0, 1.f, false}, {1, 0.5f, false}, {0, 1.f, true}};
        std::vector<uint8_t> out;
        EXPECT_TRUE(CueSheetWrite(waves, cues, &out));
        return out;
    }
    // Returns the handle whether or not the load succeeded, so callers look at the status or at
    // what PlayCue returns. One frame is enough for the load to finish.
    cueAuCueSheet Load(const std::vector<uint8_t>& bytes) {
        cueAuCueSheet s = cueAuCueSheet_Create();
        CueAuBufferParameter_VORNHOLTZ buf = {{0, 0}};
        cueAuCueSheet_SetBufferParameter_VORNHOLTZ(s, &buf);
        cueAuCueSheet_StartLoadMemory(s, bytes.data(), int(bytes.size()));
        Frame();
        return s;
    }
};

TEST_F(CueEngine, CuesSoundForTheirLengthAtTheirVolumes) {
    auto bytes = Sheet();
    cueAuCueSheet s = Load(bytes);
    ASSERT_EQ(cueAuCueSheet_GetStatus(s), CUEAU_SHEET_LOADED);
    EXPECT_EQ(cueAuCueSheet_GetNumCues(s), 4);
    cueAuPly a = cueAuPly_Create(), b = cueAuPly_Create();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(cueAuPly_PlayCue(a, s, 0), 0);  // a cue without a waveform
    EXPECT_EQ(cueAuPly_PlayCue(a, s, 4), 0);  // past the sheet
    // Playback is expected to begin exactly here, since the next frame rendered is the first to
    // carry the cue.
    const size_t t0 = Now();
    EXPECT_EQ(cueAuPly_PlayCue(a, s, 1), 1);
    EXPECT_EQ(cueAuPly_GetStatus(a), CUEAU_PLY_PLAYING);
    Frame(10);                                 // 8000 frames: wave 0 (4800) has ended
    EXPECT_EQ(cueAuPly_GetStatus(a), CUEAU_PLY_STOP);
    cueAuPly_SetVolume(b, 0.5f);
    EXPECT_EQ(cueAuPly_PlayCue(b, s, 2), 1);  // half-volume cue on a half-volume player
    Frame(10);
    WavFile w = Output();
    // The window ends at t0 + 8000, where the second cue begins, so the span cannot run on into
    // it.
    auto first = WavSoundingSpan(w, 0, t0, t0 + 8000);
    EXPECT_EQ(first.first, t0);  // at the next frame of output
    EXPECT_NEAR(double(first.second - t0), 4800., 1.);
    int full = WavPeak(w, 0, t0, t0 + 4800);
    // Cue volume and player volume multiply: 0.5 * 0.5 gives a quarter of the first cue's peak, as
    // both tones have the same amplitude.
    int quarter = WavPeak(w, 0, t0 + 8000, t0 + 16000);
    EXPECT_GT(full, 15000);
    EXPECT_NEAR(double(quarter) / full, 0.25, 0.01);
    auto second = WavSoundingSpan(w, 0, t0 + 8000);
    // 2205 samples at 44.1 kHz last 0.05 s, which is 2400 frames of output at 48 kHz.
    EXPECT_NEAR(double(second.second - second.first), 2205. * 48000 / 44100, 3.);  // resampled
}

TEST_F(CueEngine, LoopingCuePlaysUntilStoppedAndANewCueReplacesTheOld) {
    // The sheet's bytes are a temporary that is gone once Load returns, so the cues played below
    // cannot depend on the caller keeping them.
    cueAuCueSheet s = Load(Sheet());
    cueAuPly p = cueAuPly_Create();
    ASSERT_EQ(cueAuPly_PlayCue(p, s, 3), 1);
    // 30 frames are 24000 output frames, five times the length of wave 0, so only a looping cue is
    // still playing.
    Frame(30);
    EXPECT_EQ(cueAuPly_GetStatus(p), CUEAU_PLY_PLAYING);
    const size_t t1 = Now();
    ASSERT_EQ(cueAuPly_PlayCue(p, s, 1), 1);  // replaces the loop: ends after 4800 frames
    Frame(10);
    EXPECT_EQ(cueAuPly_GetStatus(p), CUEAU_PLY_STOP);
    WavFile w = Output();
    EXPECT_GT(WavPeak(w, 0, t1 - 2 * kFrameOut, t1), 15000);
    // Anything heard past the new cue's 4800 frames would be the old loop still running beneath
    // it.
    EXPECT_EQ(WavPeak(w, 0, t1 + 4800, w.Frames()), 0);
}

TEST_F(CueEngine, SheetWithoutVornStaysUnloadedWhileOthersPlayOn) {
    auto good = Sheet();
    auto bad = good;
    bad[0] = 'X';
    cueAuCueSheet g = Load(good);
    cueAuCueSheet b = cueAuCueSheet_Create();
    // A wrong tag is refused by the start call itself. The faults in kSheetFaults get past it and
    // turn the status to ERROR only after a frame.
    EXPECT_EQ(cueAuCueSheet_StartLoadMemory(b, bad.data(), int(bad.size())), 0);
    Frame();
    EXPECT_NE(cueAuCueSheet_GetStatus(b), CUEAU_SHEET_LOADED);
    EXPECT_TRUE(HasMessage("\"VORN\""));
    cueAuPly p = cueAuPly_Create(), q = cueAuPly_Create();
    EXPECT_EQ(cueAuPly_PlayCue(p, b, 1), 0);
    // The looping cue, so that the good sheet's player must still be busy after 20 frames.
    EXPECT_EQ(cueAuPly_PlayCue(q, g, 3), 1);
    Frame(20);
    EXPECT_EQ(cueAuPly_GetStatus(p), CUEAU_PLY_STOP);
    EXPECT_EQ(cueAuPly_GetStatus(q), CUEAU_PLY_PLAYING);
    EXPECT_TRUE(s_errors.empty());  // bad data is no engine failure
    WavFile w = Output();
    EXPECT_GT(WavPeak(w, 0, 15 * kFrameOut, 20 * kFrameOut), 15000);
}

// One overwritten byte or a shortened size, with a part of the message expected for it.
struct SheetFault {
    const char* what;
    size_t at;       // byte to overwrite
    uint8_t value;
    size_t cut;      // bytes taken off the size handed over
    const char* message;
};
// Offsets in the sheet of Sheet(): header 16, cues at 16 (4 × 8), waves at 48 (2 × 8).
const SheetFault kSheetFaults[] = {
    {"version", 5, 9, 0, "version"},
    {"cue count past the sheet", 6, 0x7F, 0, "do not fit"},
    {"waveform count above the limit", 8, 0x7F, 0, "too many"},
    {"sheet size past the data", 12, 0x7F, 0, "do not fit"},
    {"cut data", 0, 'V', 100, "do not fit"},
    {"cue naming a missing waveform", 16 + 8 + 1, 7, 0, "bad cue"},
    {"cue volume above one", 16 + 8 + 2, 0x20, 0, "bad cue"},
    {"cue flags", 16 + 8 + 4, 0x82, 0, "bad cue"},
    {"waveform before the tables", 48 + 3, 0, 0, "outside the sheet"},
    {"waveform length past the sheet", 48 + 4, 0x7F, 0, "outside the sheet"},
    {"waveform that is no AQS stream", 64, 'Z', 0, "not an AQS stream"},
    {"waveform with a broken frame", 64 + 32, 0xFF, 0, "frame"},
};

TEST_F(CueEngine, BrokenSheetsAreRefusedWholeWithAMessage) {
    const auto good = Sheet();
    for (const SheetFault& f : kSheetFaults) {
        messages.clear();
        auto bytes = good;
        // Numbers in a sheet are stored high byte first, so overwriting a high byte makes a huge
        // value: byte 8 turns the count of 2 waveforms into 0x7F02, or 32514. The cut case writes
        // the 'V' that is already there, so only its size differs.
        bytes[f.at] = f.value;
        cueAuCueSheet s = cueAuCueSheet_Create();
        // The size handed over shrinks by the cut while the one in the header stays, so the two
        // disagree.
        ASSERT_EQ(cueAuCueSheet_StartLoadMemory(s, bytes.data(), int(bytes.size() - f.cut)), 1) << f.what;
        Frame();
        EXPECT_EQ(cueAuCueSheet_GetStatus(s), CUEAU_SHEET_ERROR) << f.what;
        EXPECT_EQ(cueAuCueSheet_GetNumCues(s), 0) << f.what;
        EXPECT_TRUE(HasMessage(f.message)) << f.what << ": " << (messages.empty() ? "" : messages.back());
        cueAuPly p = cueAuPly_Create();
        EXPECT_EQ(cueAuPly_PlayCue(p, s, 1), 0) << f.what;
        // Both handles are given back each round, so the cases do not use up the player pool,
        // which would report to s_errors, and the sheet goes before its bytes do.
        cueAuPly_Destroy(p);
        cueAuCueSheet_Destroy(s);
    }
    EXPECT_TRUE(s_errors.empty());
}

// One waveform is 32000 samples, 64000 bytes as 16-bit PCM; counted 4096 times that is about 262
// MB, asked for by a sheet that stores the encoded bytes once.
TEST_F(CueEngine, OverlappingWaveformsCannotAskForHugeMemory) {
    // 4096 waveforms that all name the same bytes.
    std::vector<std::vector<uint8_t>> waves = {ToneAqs(1, 48000, 32000, 600.f, 0.5f)};
    std::vector<CueSheetWriterCue> cues = {{0, 1.f, false}};
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(CueSheetWrite(waves, cues, &bytes));
    // Header, one cue and 4096 waveform entries: 16 + 8 + 32768 = 32792, which is also where the
    // shared waveform will start.
    const size_t tables = 16 + 8 + 8 * 4096;
    std::vector<uint8_t> big(tables, 0);
    memcpy(big.data(), bytes.data(), 16 + 8);
    big[8] = 0x10;  // 4096 waveforms
    big[9] = 0;
    // Skips the header, the cue and the single waveform entry of the small sheet, leaving just the
    // waveform's bytes.
    big.insert(big.end(), bytes.begin() + 16 + 8 + 8, bytes.end());
    const uint32_t total = uint32_t(big.size()), len = uint32_t(waves[0].size());
    for (int k = 0; k < 4096; ++k) {
        uint8_t* e = big.data() + 16 + 8 + 8 * k;
        const uint32_t at = uint32_t(tables);
        // Offset and length go in high byte first: 32792 is 0x8018, stored as 00 00 80 18.
        for (int i = 0; i < 4; ++i) e[i] = uint8_t(at >> (24 - 8 * i)), e[4 + i] = uint8_t(len >> (24 - 8 * i));
    }
    // The header must state the new size, or the sheet could be refused for that instead of for
    // the overlap.
    for (int i = 0; i < 4; ++i) big[12 + i] = uint8_t(total >> (24 - 8 * i));
    const char* why = "";
    EXPECT_EQ(CueSheetCheck(big.data(), big.size(), nullptr, &why), 0);
    EXPECT_NE(std::string(why).find("overlap"), std::string::npos) << why;
}

TEST_F(CueEngine, DestroyingASheetSilencesItsPlayers) {
    auto bytes = Sheet();
    cueAuCueSheet s = Load(bytes);
    cueAuPly p = cueAuPly_Create();
    const size_t t0 = Now();
    ASSERT_EQ(cueAuPly_PlayCue(p, s, 3), 1);
    Frame(5);
    // Destroyed while the loop is sounding; the player must stop at once, with nothing left in the
    // frames rendered after this.
    cueAuCueSheet_Destroy(s);
    EXPECT_EQ(cueAuPly_GetStatus(p), CUEAU_PLY_STOP);
    EXPECT_EQ(cueAuPly_PlayCue(p, s, 3), 0);  // the handle died with the sheet
    Frame(5);
    WavFile w = Output();
    EXPECT_GT(WavPeak(w, 0, t0, t0 + 5 * kFrameOut), 15000);
    EXPECT_EQ(WavPeak(w, 0, t0 + 5 * kFrameOut, w.Frames()), 0);
}

TEST_F(CueEngine, EngineFailuresReachTheCallback) {
    std::vector<cueAuPly> players;
    // Fills the pool exactly, which must raise no error; the next create is the one that fails and
    // reports.
    for (int i = 0; i < kCueAuMaxPlayers; ++i) players.push_back(cueAuPly_Create());
    EXPECT_TRUE(s_errors.empty());
    EXPECT_EQ(cueAuPly_Create(), nullptr);
    ASSERT_EQ(s_errors.size(), 1u);
    EXPECT_EQ(s_errors[0], kCueAuErrPoolFull);
    cueAu_Finalize();
    // The engine is taken down by hand here, and TearDown makes both calls again, so they have to
    // accept an engine that is already down.
    cueAu_Shutdown_VORNHOLTZ();
    s_errors.clear();
    // Registered again after the shutdown, so that the report from the uninitialized engine has a
    // receiver.
    cueAu_SetErrCallback(OnEngineError);
    EXPECT_EQ(cueAuCueSheet_Create(), nullptr);
    ASSERT_EQ(s_errors.size(), 1u);
    EXPECT_EQ(s_errors[0], kCueAuErrNotInitialized);
}

}  // namespace
