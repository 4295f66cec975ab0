// The audio runtime's stream ports over the stream players: streams from PFS partitions and
// host files reach the WAV sink sample for sample, volumes and fades scale them, broken
// streams stop with a message, and ports past the configured ones do nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include "sound/aqs/aqs_format.h"
#include "tests/sound/sound_rig.h"
#include "tools/pfs/pfs_writer.h"

namespace {

// Plays encoded tones through the stream ports and, in the last test, through a stream player
// directly, then measures the rendered WAV against the decoded stream or the expected peaks. Time
// moves only when Frame() renders, apart from the thread test, so a position in the file is 800
// times the game frames rendered before it. Streams come from scratch files, a partition or a
// joint, and a port's state is read before the output. Output() comes last: it shuts the whole
// stack down to complete the file, so ports and players must not be used after it.
class ArStream : public SoundRig {
protected:
    // Writes "bgm.pfs" of the streams and loads it as partition 0.
    void LoadArchive(const std::vector<std::vector<uint8_t>>& streams) {
        std::vector<PfsWriterMember> m;
        for (const auto& s : streams) m.push_back({s.data(), uint32_t(s.size())});
        ASSERT_TRUE(PfsWriteArchiveFile(dir.At("bgm.pfs").c_str(), m.data(), uint32_t(m.size())));
        // Static, so the memory handed to the partition outlives this helper while streams are
        // still opened from partition 0.
        static uint32_t work[128];
        AQSF_LoadPartitionNw(0, "bgm.pfs", nullptr, work);
        // The load moves on as frames run the middleware's server, so the wait is counted in
        // frames; after ten, the state check below fails instead of the loop hanging.
        for (int i = 0; i < 10 && AQSF_GetPtStat(0) == AQSF_PTSTAT_LOADING; ++i) Frame();
        ASSERT_EQ(AQSF_GetPtStat(0), AQSF_PTSTAT_LOADED);
    }
    // Decodes the stream in one call as the reference for the sink. The result is interleaved: in
    // stereo, frame i has its left sample at 2 * i and its right at 2 * i + 1.
    static std::vector<int16_t> Decoded(const std::vector<uint8_t>& s) {
        AqsInfo info;
        EXPECT_EQ(AqsCheckHeader(s.data(), s.size(), s.size(), &info, nullptr), 1);
        std::vector<int16_t> out(size_t(info.blocks) * kAqsFrameSamples * info.channels);
        AqsChannelState st[2] = {};
        AqsDecodeBlocks(s.data() + kAqsHeaderBytes, info, 0, info.blocks, st, out.data());
        // Decoding yields whole blocks, so whatever the last one holds past the stream's stated
        // length is dropped.
        out.resize(size_t(info.samples) * info.channels);
        return out;
    }
    // First frame of the output with any sound.
    static size_t Onset(const WavFile& w) { return WavSoundingSpan(w, 0).first; }
};

TEST_F(ArStream, StreamFromAPartitionReachesTheSinkSampleForSample) {
    auto stream = ToneAqs(2, 48000, 48000, 440.f, 0.25f);
    // Member 0 is a short mono stream at another rate and pitch, so opening the wrong member
    // cannot pass the comparison below.
    LoadArchive({ToneAqs(1, 24000, 100, 300.f, 0.1f), stream});
    const size_t t0 = Now();
    ASSERT_EQ(ArAqsPlayStartPfs(0, 0, 1, 0), 1);
    // 90 frames are 72000 output frames, room for the stream's 48000 and the few frames its start
    // may take.
    Frame(90);
    EXPECT_EQ(ArAqsGetStat(0), AQST_STAT_PLAYEND);
    WavFile w = Output();
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.rate, 48000u);
    EXPECT_EQ(w.channels, 2);
    ASSERT_EQ(w.Frames(), t0 + 90u * kFrameOut);
    const std::vector<int16_t> want = Decoded(stream);
    // The comparison lines want[0] up with the first sounding frame, so the tone's first decoded
    // sample must not be zero.
    const size_t at = Onset(w);
    ASSERT_GE(at, t0);
    ASSERT_LT(at, t0 + 4u * kFrameOut);  // starts within a few frames
    for (size_t i = 0; i < 48000; ++i) {
        ASSERT_EQ(w.At(at + i, 0), want[2 * i]) << i;
        ASSERT_EQ(w.At(at + i, 1), want[2 * i + 1]) << i;
    }
    EXPECT_EQ(WavPeak(w, 0, at + 48000, w.Frames()), 0);  // silent after its end
    EXPECT_EQ(WavPeak(w, 1, 0, at), 0);
    // An amplitude of 0.25 peaks near 0.25 * 32767 = 8192.
    EXPECT_GT(WavPeak(w, 0, at, at + 48000), 8000);
}

TEST_F(ArStream, MonoStreamAtAnotherRateFillsBothSides) {
    const uint32_t samples = 12000;  // half a second at 24 kHz
    dir.Write("voice.aqs", ToneAqs(1, 24000, samples, 500.f, 0.3f));
    ASSERT_EQ(ArAqsPlayStartFname(0, "voice.aqs", 0), 1);
    Frame(70);
    EXPECT_EQ(ArAqsGetStat(0), AQST_STAT_PLAYEND);
    WavFile w = Output();
    auto span = WavSoundingSpan(w, 0);
    EXPECT_NEAR(double(span.second - span.first), 2. * samples, 3.);
    for (size_t i = span.first; i < span.second; i += 97) ASSERT_EQ(w.At(i, 0), w.At(i, 1)) << i;
}

TEST_F(ArStream, VolumeScalesTheAmplitude) {
    // The loop covers all 4800 samples, exactly 100 periods of 48 samples, so the tone runs on
    // over the seam without a jump that could upset the peaks.
    dir.Write("loop.aqs", ToneAqs(2, 48000, 4800, 1000.f, 0.5f, 0, 4800));
    ASSERT_EQ(ArAqsPlayStartFname(0, "loop.aqs", 0), 1);
    Frame(20);
    ArAqsVolumeSet(0, 0.5f);
    Frame(20);
    ArAqsVolumeSet(0, 0.f);
    Frame(5);
    EXPECT_EQ(ArAqsGetStat(0), AQST_STAT_PLAYING);
    WavFile w = Output();
    double full = WavPeak(w, 0, 10 * kFrameOut, 20 * kFrameOut);
    // Frame 20, the first one rendered after the volume change, is left out of the window, as
    // frame 40 is for the silence below.
    double half = WavPeak(w, 0, 21 * kFrameOut, 40 * kFrameOut);
    EXPECT_GT(full, 15000);
    EXPECT_NEAR(half / full, 0.5, 0.002);
    EXPECT_EQ(WavPeak(w, 0, 41 * kFrameOut, 45 * kFrameOut), 0);
}

TEST_F(ArStream, AutoFadeReachesSilenceOverItsFramesAndStops) {
    dir.Write("loop.aqs", ToneAqs(2, 48000, 4800, 1000.f, 0.5f, 0, 4800));
    // Set before the start, so the stream begins silent and the fade has somewhere to rise from.
    ArAqsVolumeSet(0, 0.f);
    ASSERT_EQ(ArAqsPlayStartFname(0, "loop.aqs", 0), 1);
    ArAqsAutoFadeStart(0, 10, 1.0f, 0);  // the screens' fade-in after a start
    Frame(20);
    EXPECT_FLOAT_EQ(ArAqsVolumeGet(0), 1.f);
    ArAqsAutoFadeStart(0, 180, 0.0f, 1);
    Frame(90);
    // The fade is linear: after 90 of its 180 frames the volume is 1 - 90 / 180 = 0.5.
    EXPECT_NEAR(ArAqsVolumeGet(0), 0.5f, 1e-5);
    Frame(90);
    EXPECT_FLOAT_EQ(ArAqsVolumeGet(0), 0.f);
    EXPECT_EQ(ArAqsGetStat(0), AQST_STAT_STOP);  // the flag stops the stream at the end
    Frame(10);
    WavFile w = Output();
    double before = WavPeak(w, 0, 12 * kFrameOut, 20 * kFrameOut);
    double last = before;
    // Nine windows of 20 frames cover frames 20 to 200, exactly the 180 of the fade. The reference
    // peak starts at frame 12, after the 10-frame fade-in.
    for (int k = 0; k < 9; ++k) {  // windows of 20 frames through the fade get quieter
        double p = WavPeak(w, 0, (20 + 20 * k) * kFrameOut, (40 + 20 * k) * kFrameOut);
        EXPECT_LT(p, last) << k;
        last = p;
    }
    EXPECT_EQ(WavPeak(w, 0, 200 * kFrameOut, w.Frames()), 0);
    EXPECT_EQ(WavPeak(w, 1, 200 * kFrameOut, w.Frames()), 0);
}

TEST_F(ArStream, LoopingStreamPlaysOnPastItsLength) {
    dir.Write("loop.aqs", ToneAqs(1, 48000, 6000, 700.f, 0.5f, 1000, 5000));
    ASSERT_EQ(ArAqsPlayStartFname(1, "loop.aqs", 0), 1);
    // 120 frames are 96000 output frames, 16 times the stream's 6000 samples, so sound in the last
    // ten can only come from looping.
    Frame(120);
    EXPECT_EQ(ArAqsGetStat(1), AQST_STAT_PLAYING);
    WavFile w = Output();
    EXPECT_GT(WavPeak(w, 0, 110 * kFrameOut, 120 * kFrameOut), 10000);
}

TEST_F(ArStream, PortsPastTheConfiguredOnesDoNothing) {
    dir.Write("loop.aqs", ToneAqs(2, 48000, 4800, 1000.f, 0.5f, 0, 4800));
    ASSERT_EQ(ArAqsPlayStartFname(0, "loop.aqs", 0), 1);
    // SetUp creates ports 0 to 2, so 3 is the first one without a handle; -1 and kArMaxAqsPorts
    // lie outside the range at either end.
    for (int port : {3, -1, kArMaxAqsPorts}) {
        EXPECT_EQ(ArAqsHandleCreate(port, 2, 48000, 0, 0, 0), 0) << port;
        EXPECT_EQ(ArAqsPlayStartFname(port, "loop.aqs", 0), 0) << port;
        EXPECT_EQ(ArAqsPlayStartPfs(port, 0, 0, 0), 0) << port;
        ArAqsVolumeSet(port, 0.25f);
        ArAqsAutoFadeStart(port, 180, 0.f, 1);
        ArAqsPlayStop(port);
        ArAqsHandleDestroy(port);
        EXPECT_EQ(ArAqsGetStat(port), AQST_STAT_STOP) << port;
    }
    // Longer than the 180-frame fade asked for above, so a fade or stop that had landed on port 0
    // would show in its volume or state.
    Frame(200);
    EXPECT_FLOAT_EQ(ArAqsVolumeGet(0), 1.f);
    EXPECT_EQ(ArAqsGetStat(0), AQST_STAT_PLAYING);
}

// One way to damage a good stream, with a part of the message it must raise.
struct BrokenCase {
    const char* what;
    int at;          // byte set to 0xFF (-1 none)
    long keep;       // bytes kept (-1: all)
    const char* message;
};

TEST_F(ArStream, BrokenStreamsStopWithAMessage) {
    auto good = ToneAqs(2, 48000, 48000, 440.f, 0.25f);
    const BrokenCase cases[] = {
        {"magic", 0, -1, "not an AQS stream"},
        {"channels", 6, -1, "channel count"},
        {"truncated", -1, long(good.size()) - 5000, "truncated"},
        {"one byte", -1, 1, "not an AQS stream"},
        {"empty file", -1, 0, "shorter than its header"},
        {"frame in the middle", int(kAqsHeaderBytes + 1000 * kAqsFrameBytes), -1, "frame is broken"},
    };
    for (const BrokenCase& c : cases) {
        // Cleared for each case, so a message left by an earlier one cannot satisfy the check.
        messages.clear();
        std::vector<uint8_t> s = good;
        if (c.at >= 0) s[c.at] = 0xFF;
        if (c.keep >= 0) s.resize(size_t(c.keep));
        dir.Write("bad.aqs", s);
        // Starting succeeds even on broken data, because the fault is found only once frames run;
        // a missing file, further down, already fails at the start.
        ASSERT_EQ(ArAqsPlayStartFname(2, "bad.aqs", 0), 1) << c.what;
        // 40 frames are 32000 output frames, enough to play up to the broken frame at sample 16000
        // and run into it.
        Frame(40);
        EXPECT_EQ(ArAqsGetStat(2), AQST_STAT_ERROR) << c.what;
        EXPECT_TRUE(HasMessage(c.message)) << c.what << ": " << (messages.empty() ? "" : messages.back());
    }
    messages.clear();
    EXPECT_EQ(ArAqsPlayStartFname(2, "missing.aqs", 0), 0);
    EXPECT_EQ(ArAqsGetStat(2), AQST_STAT_ERROR);
    EXPECT_TRUE(HasMessage("cannot be opened"));
    Frame(5);
    // The last case ran for 40 frames plus the 5 above, so the final 20 begin 25 frames after its
    // start. Sample 16000 is reached 20 frames into the sound, which leaves 5 for the delay before
    // it.
    WavFile w = Output();
    // The broken frame sits at sample 16000; nothing of the stream sounds later than that.
    EXPECT_EQ(WavPeak(w, 0, w.Frames() - 20 * kFrameOut, w.Frames()), 0);
}

TEST_F(ArStream, StreamPlaysOnTheMiddlewareThreads) {
    // The tick, vertical-sync, idle and reader threads do everything; the main thread only
    // starts the stream and polls.
    PfSoundSetManualClock(false);
    ASSERT_EQ(AQSM_SetupFramework(0, nullptr), 1);
    dir.Write("voice.aqs", ToneAqs(2, 48000, 9600, 440.f, 0.25f));
    ASSERT_EQ(ArAqsPlayStartFname(0, "voice.aqs", 0), 1);
    // The count bounds the wait, so a stream that never ends fails the check below instead of
    // hanging the run.
    for (int i = 0; i < 1000 && ArAqsGetStat(0) != AQST_STAT_PLAYEND; ++i) {
        AQSM_WaitVsync();
        AQSM_ExecMain();
    }
    EXPECT_EQ(ArAqsGetStat(0), AQST_STAT_PLAYEND);
    AQSM_ShutdownFramework();
    EXPECT_EQ(AQSM_IsThreadFramework(), 0);
    WavFile w = Output();
    auto span = WavSoundingSpan(w, 0);
    EXPECT_NEAR(double(span.second - span.first), 9600., 64.);
}

}  // namespace

namespace {

// A stream fed piece by piece through a stream joint (as the movie engine does) plays the same
// samples as from a file, holds while paused, and ends where its bytes end.
TEST_F(ArStream, JointFedStreamPlaysPausesAndEndsWithItsBytes) {
    AQST st = AQST_Create(2, 48000);
    ASSERT_NE(st, nullptr);
    auto stream = ToneAqs(2, 48000, 24000, 440.f, 0.25f);
    const auto want = Decoded(stream);
    std::vector<uint8_t> ring(8192);
    ASSERT_EQ(AQST_StartJoint(st, ring.data(), uint32_t(ring.size())), 1);
    size_t fed = 0;
    const size_t t0 = Now();
    // Offers up to 3000 bytes and advances by what the joint took, so bytes that found no room are
    // offered again next time. Once all are in, each further call only repeats the end mark.
    auto feed = [&] {
        uint32_t n = uint32_t(std::min<size_t>(3000, stream.size() - fed));
        fed += AQST_JointPut(st, stream.data() + fed, n);
        if (fed == stream.size()) AQST_JointEnd(st);
    };
    for (int i = 0; i < 20; ++i) {
        feed();
        Frame();
    }
    AQST_SetPause(st, 1);
    // Taken before the next frame is rendered, so the hold covers exactly the 5 frames, 4000
    // output frames, from here.
    const size_t pausedAt = Now();
    for (int i = 0; i < 5; ++i) {
        feed();
        Frame();
    }
    AQST_SetPause(st, 0);
    for (int i = 0; i < 60; ++i) {
        feed();
        Frame();
    }
    EXPECT_EQ(AQST_GetStat(st), AQST_STAT_PLAYEND);
    AQST_Destroy(st);
    WavFile w = Output();
    const size_t at = WavSoundingSpan(w, 0, t0).first;
    ASSERT_GE(at, t0);
    EXPECT_EQ(WavPeak(w, 0, pausedAt, pausedAt + 5 * kFrameOut), 0);  // held
    // Sample for sample, the pause cut out.
    size_t k = 0;
    for (size_t i = at; k < 24000 && i < w.Frames(); ++i) {
        if (i >= pausedAt && i < pausedAt + 5 * kFrameOut) continue;
        ASSERT_EQ(w.At(i, 0), want[2 * k]) << k;
        ++k;
    }
    // Without this count, a stream that broke off early could pass by comparing too few samples.
    EXPECT_EQ(k, 24000u);
}

}  // namespace
