// The platform sound API: the mixer's arithmetic, resampling, loops and ends, the voice pool,
// argument checks, the WAV sink and the clock.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/sound/pf_sound.h"
#include "platform/sound/tarvapi.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/wav_reader.h"

namespace {

// Tests the sound API from voice set-up to mixed output, mostly on a null sink with a manual
// clock, so that frames are made only when a test asks for them. Start() sets the sink and clock
// before TARVAPI_Init(), and a test that wants others calls Stop() and then Start() again. Voice()
// creates and fills a voice whose loop and end messages OnMsg() gathers in g_msgs. Mix() returns
// interleaved stereo, so frame i has its left sample at 2 * i and its right one at 2 * i + 1.
struct Msg {
    TARVAPI_VOICE voice;
    int msg;
};
// Shared by the whole file because the callback is a plain function with no fixture to reach;
// Start() empties it, so messages do not carry over between tests.
std::vector<Msg> g_msgs;
void OnMsg(TARVAPI_VOICE v, int msg, void*) { g_msgs.push_back({v, msg}); }

class PfSound : public ::testing::Test {
protected:
    void SetUp() override { Start("null", true); }
    void TearDown() override { Stop(); }
    void Start(const char* spec, bool manual) {
        g_msgs.clear();
        PfSoundSetSinkSpec(spec);
        PfSoundSetManualClock(manual);
        ASSERT_EQ(TARVAPI_Init(nullptr), TARVAPI_OK);
    }
    // Also called in the middle of tests. It puts the sink and clock settings back, so a changed
    // one does not reach the next test.
    void Stop() {
        TARVAPI_Exit();
        PfSoundSetSinkSpec(nullptr);
        PfSoundSetManualClock(false);
    }
    // A voice over `data` (frames × channels samples), playing.
    TARVAPI_VOICE Voice(const std::vector<int16_t>& data, int channels, int rate, bool play = true) {
        // The null data pointer makes the API hold the samples itself, which is what lets
        // TARVAPI_UpdateBuffer() fill them. Frames count all channels together: 128 stereo samples
        // are 64 frames.
        TARVAPI_BUFFER_DESC d = {channels, rate, uint32_t(data.size() / channels), nullptr, OnMsg, nullptr};
        TARVAPI_VOICE v = 0;
        EXPECT_EQ(TARVAPI_CreateBuffer(&d, &v), TARVAPI_OK);
        EXPECT_EQ(TARVAPI_UpdateBuffer(v, 0, data.data(), d.frames), TARVAPI_OK);
        if (play) TARVAPI_Play(v);
        return v;
    }
    std::vector<int16_t> Mix(uint32_t frames) {
        std::vector<int16_t> out(frames * 2);
        EXPECT_EQ(PfSoundMixBlock(out.data(), frames), TARVAPI_OK);
        return out;
    }
};

// One row is a set of identical voices with constant samples and the output expected on each side,
// so the frame that is checked does not matter to the sum.
struct GainCase {
    const char* what;
    int channels;
    int16_t left, right;        // the voice's constant samples (right unused for mono)
    float volLeft, volRight;    // channel volumes
    float send;                 // send 0 level
    int copies;                 // identical voices
    float ioLeft, ioRight;
    int16_t outLeft, outRight;
};
// The limiter scales both sides by one gain. Two voices of 30000 and -15000 add up to 60000 and
// -30000; bringing the louder side to 32000 takes a gain of 32000 / 60000, which makes the other
// -16000. In the last row the volumes 7 and -1 are held to 1 and 0.
const GainCase kGainCases[] = {
    {"mono to both sides", 1, 1000, 0, 1.f, 1.f, 1.f, 1, 1.f, 1.f, 1000, 1000},
    {"mono at half on the left", 1, 1000, 0, 0.5f, 1.f, 1.f, 1, 1.f, 1.f, 500, 1000},
    {"stereo sides apart", 2, 1000, -2000, 1.f, 0.25f, 1.f, 1, 1.f, 1.f, 1000, -500},
    {"send level scales", 2, 1000, -2000, 1.f, 1.f, 0.5f, 1, 1.f, 1.f, 500, -1000},
    {"voices add", 1, 3000, 0, 1.f, 1.f, 1.f, 3, 1.f, 1.f, 9000, 9000},
    {"sums are limited, not clipped", 2, 30000, -30000, 1.f, 1.f, 1.f, 2, 1.f, 1.f, 32000, -32000},
    {"both sides turned down alike", 2, 30000, -15000, 1.f, 1.f, 1.f, 2, 1.f, 1.f, 32000, -16000},
    {"master volume", 1, 1000, 0, 1.f, 1.f, 1.f, 1, 0.5f, 0.f, 500, 0},
    {"volumes above one are one", 1, 1000, 0, 7.f, -1.f, 1.f, 1, 1.f, 1.f, 1000, 0},
};

TEST_F(PfSound, MixesVolumesSendsAndLimits) {
    for (const GainCase& c : kGainCases) {
        // Drops the voices of the row before, which would otherwise add to this one's sum.
        TARVAPI_Reset();
        TARVAPI_SetIOVolume(c.ioLeft, c.ioRight);
        std::vector<int16_t> data;
        // 64 frames outlast the 32 that are mixed, so no voice ends within the block.
        for (int i = 0; i < 64; ++i) {
            data.push_back(c.left);
            if (c.channels == 2) data.push_back(c.right);
        }
        for (int k = 0; k < c.copies; ++k) {
            TARVAPI_VOICE v = Voice(data, c.channels, kTarvOutputRate);
            TARVAPI_SetChannelVolume(v, 0, c.volLeft);
            TARVAPI_SetChannelVolume(v, 1, c.volRight);
            TARVAPI_SetSendLevel(v, 0, c.send);
        }
        auto out = Mix(32);
        // Samples 20 and 21 are the two sides of frame 10.
        EXPECT_EQ(out[20], c.outLeft) << c.what;
        EXPECT_EQ(out[21], c.outRight) << c.what;
    }
}

TEST_F(PfSound, ALoudBurstIsTurnedDownWithoutClippingAndTheGainComesBack) {
    // Six overlapping shots of a square wave at 3/4 full scale, then a quiet tone alone.
    std::vector<int16_t> shot(4800);
    // The level flips every 24 frames. All six shots flip together, so their sum reaches 144000,
    // far beyond 16 bits.
    for (size_t i = 0; i < shot.size(); ++i) shot[i] = (i / 24) % 2 ? 24000 : -24000;
    for (int k = 0; k < 6; ++k) Voice(shot, 1, kTarvOutputRate);
    int16_t peak = 0;
    for (int b = 0; b < 4800 / 480; ++b)
        for (int16_t x : Mix(480)) {
            // A clipped sample would sit at the 16-bit limit, so staying below it shows that the
            // gain did the work.
            EXPECT_LT(x, 32767) << "block " << b;
            EXPECT_GT(x, -32767) << "block " << b;
            peak = std::max<int16_t>(peak, int16_t(std::abs(x)));
        }
    EXPECT_EQ(peak, 32000) << "held at the ceiling";
    Voice(std::vector<int16_t>(96000, 1000), 1, kTarvOutputRate);
    auto soon = Mix(480);
    // The burst needed a gain of about 32000 / 144000 = 0.22. The tone of 1000 therefore starts
    // near 222 and rises, which the wide bounds allow for.
    EXPECT_LT(soon[2], 1000) << "still coming back";
    EXPECT_GT(soon[2], 100);
    // The tone lasts 96000 frames and only 92 blocks of 480, or 44160 frames, are mixed in all, so
    // it is still sounding at the last check.
    for (int b = 0; b < 90; ++b) Mix(480);  // a second in all
    EXPECT_EQ(Mix(480)[2], 1000) << "unity again after the release";
}

TEST_F(PfSound, ResamplesLinearlyAndStopsAtTheEnd) {
    std::vector<int16_t> ramp(480);
    for (int i = 0; i < 480; ++i) ramp[i] = int16_t(i * 10);
    TARVAPI_VOICE v = Voice(ramp, 1, 24000);
    auto out = Mix(1000);
    // At 24000 Hz each output frame moves half a source frame: even frames hit a sample and odd
    // ones fall midway, 5 above it on this ramp. The last sample has no next one to blend with, so
    // the loop stops before it.
    for (int k = 0; k < 479; ++k) {
        ASSERT_EQ(out[2 * (2 * k)], ramp[k]) << k;
        ASSERT_EQ(out[2 * (2 * k + 1)], ramp[k] + 5) << k;  // half way to the next sample
    }
    for (int i = 960; i < 1000; ++i) ASSERT_EQ(out[2 * i], 0) << i;  // ended, silent
    int st = -1;
    TARVAPI_GetPlaybackStatus(v, &st);
    EXPECT_EQ(st, TARVAPI_STATUS_STOP);
    uint64_t played = 0;
    TARVAPI_GetPlayedFrames(v, &played);
    // Counted in source frames: 480, although they filled 960 output frames.
    EXPECT_EQ(played, 480u);
    ASSERT_EQ(g_msgs.size(), 1u);
    EXPECT_EQ(g_msgs[0].msg, TARVAPI_MSG_END);
    EXPECT_EQ(g_msgs[0].voice, v);
}

TEST_F(PfSound, LoopsUntilReleasedThenPlaysToItsEnd) {
    std::vector<int16_t> data(100);
    for (int i = 0; i < 100; ++i) data[i] = int16_t(i);
    // Created without playing, so that the loop is in place before the first frame.
    TARVAPI_VOICE v = Voice(data, 1, kTarvOutputRate, false);
    ASSERT_EQ(TARVAPI_SetLoopOffset(v, 20, 100), TARVAPI_OK);
    TARVAPI_SetLoopState(v, 1);
    TARVAPI_Play(v);
    auto out = Mix(300);
    EXPECT_EQ(out[2 * 99], 99);
    EXPECT_EQ(out[2 * 100], 20);  // back at the loop start
    // The first 100 frames play once, then the 80 frames from 20 to 99 repeat. Frame 299 is 199
    // into the repeats, and 199 % 80 = 39 gives sample 59.
    EXPECT_EQ(out[2 * 299], 20 + (299 - 100) % 80);
    uint32_t pos = 0;
    TARVAPI_GetPlaybackPosition(v, &pos);
    // The position names the next frame to play, one past the 59 just heard.
    EXPECT_EQ(pos, 60u);
    ASSERT_FALSE(g_msgs.empty());
    EXPECT_EQ(g_msgs[0].msg, TARVAPI_MSG_LOOP);
    // Clears the loop messages so that the check at the end sees only what comes after the
    // release.
    g_msgs.clear();
    TARVAPI_SetReleaseState(v, 1);
    TARVAPI_SetEndOffset(v, 90);
    out = Mix(100);
    EXPECT_EQ(out[2 * 29], 89);  // 60 .. 89, then silence
    EXPECT_EQ(out[2 * 30], 0);
    int st = -1;
    TARVAPI_GetPlaybackStatus(v, &st);
    EXPECT_EQ(st, TARVAPI_STATUS_STOP);
    ASSERT_EQ(g_msgs.size(), 1u);
    EXPECT_EQ(g_msgs[0].msg, TARVAPI_MSG_END);
}

TEST_F(PfSound, PauseHoldsAndStopRewinds) {
    std::vector<int16_t> data(200);
    // Values start at 1, so a 0 in the output can only mean silence.
    for (int i = 0; i < 200; ++i) data[i] = int16_t(i + 1);
    TARVAPI_VOICE v = Voice(data, 1, kTarvOutputRate);
    Mix(50);
    TARVAPI_Pause(v);
    auto out = Mix(50);
    EXPECT_EQ(out[0], 0);
    TARVAPI_Play(v);
    out = Mix(1);
    // 50 frames were played before the pause and none during it, so the next is index 50, whose
    // value is 51.
    EXPECT_EQ(out[0], 51);
    TARVAPI_Stop(v);
    uint32_t pos = 99;
    TARVAPI_GetPlaybackPosition(v, &pos);
    EXPECT_EQ(pos, 0u);
}

TEST_F(PfSound, RefusesBadArgumentsAndHandles) {
    std::vector<int16_t> data(16, 1);
    TARVAPI_VOICE v = Voice(data, 1, 22050, false);
    const int16_t ext[4] = {};
    TARVAPI_BUFFER_DESC extDesc = {1, 48000, 4, ext, nullptr, nullptr};
    TARVAPI_VOICE e = 0;
    // This voice plays straight from the caller's array, and the API refuses to write into it, as
    // a case below checks.
    ASSERT_EQ(TARVAPI_CreateBuffer(&extDesc, &e), TARVAPI_OK);
    struct Case {
        const char* what;
        int result, want;
    };
    TARVAPI_BUFFER_DESC three = {3, 48000, 4, nullptr, nullptr, nullptr};
    TARVAPI_BUFFER_DESC slow = {1, 10, 4, nullptr, nullptr, nullptr};
    TARVAPI_BUFFER_DESC empty = {1, 48000, 0, nullptr, nullptr, nullptr};
    TARVAPI_VOICE out;
    // The calls run in order while this array is being built, and the loop afterwards only
    // compares results. A new case must leave v and e usable for those after it. The buffer of v
    // has 16 frames, so 17 is the first bad offset, and an update of 7 frames at 10 ends at 17.
    const Case cases[] = {
        {"three channels", TARVAPI_CreateBuffer(&three, &out), TARVAPI_E_PARAM},
        {"rate below the range", TARVAPI_CreateBuffer(&slow, &out), TARVAPI_E_PARAM},
        {"no frames", TARVAPI_CreateBuffer(&empty, &out), TARVAPI_E_PARAM},
        {"no descriptor", TARVAPI_CreateBuffer(nullptr, &out), TARVAPI_E_PARAM},
        {"voice 0", TARVAPI_Play(0), TARVAPI_E_HANDLE},
        {"voice past the pool", TARVAPI_Play(kTarvMaxVoices + 1), TARVAPI_E_HANDLE},
        {"update past the end", TARVAPI_UpdateBuffer(v, 10, data.data(), 7), TARVAPI_E_PARAM},
        {"update of the caller's memory", TARVAPI_UpdateBuffer(e, 0, data.data(), 1), TARVAPI_E_PARAM},
        {"loop end past the buffer", TARVAPI_SetLoopOffset(v, 0, 17), TARVAPI_E_PARAM},
        {"empty loop", TARVAPI_SetLoopOffset(v, 5, 5), TARVAPI_E_PARAM},
        {"end offset 0", TARVAPI_SetEndOffset(v, 0), TARVAPI_E_PARAM},
        {"position past the buffer", TARVAPI_SetPlaybackPosition(v, 17), TARVAPI_E_PARAM},
        {"channel 2", TARVAPI_SetChannelVolume(v, 2, 1.f), TARVAPI_E_PARAM},
        {"send 4", TARVAPI_SetSendLevel(v, kTarvMaxSends, 1.f), TARVAPI_E_PARAM},
        {"pitch 0", TARVAPI_SetSynthParam(v, kTarvSynthPitch, 0.f), TARVAPI_E_PARAM},
        {"rate 0", TARVAPI_SetSampleRate(v, 0), TARVAPI_E_PARAM},
        {"init twice", TARVAPI_Init(nullptr), TARVAPI_E_STATE},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, c.want) << c.what;
    EXPECT_EQ(TARVAPI_DestroyBuffer(v), TARVAPI_OK);
    EXPECT_EQ(TARVAPI_DestroyBuffer(v), TARVAPI_E_HANDLE);  // a handle dies with its voice
    // The pointer is only stored and handed back, so the address of any object will do.
    void* user = &out;
    TARVAPI_SetUserData(e, user);
    void* back = nullptr;
    TARVAPI_GetUserData(e, &back);
    EXPECT_EQ(back, user);
}

TEST_F(PfSound, PoolRunsOutAndResetEmptiesIt) {
    TARVAPI_BUFFER_DESC d = {2, 48000, 16, nullptr, nullptr, nullptr};
    TARVAPI_VOICE v;
    for (int i = 0; i < kTarvMaxVoices; ++i) ASSERT_EQ(TARVAPI_CreateBuffer(&d, &v), TARVAPI_OK) << i;
    EXPECT_EQ(TARVAPI_CreateBuffer(&d, &v), TARVAPI_E_NOVOICE);
    // A failed create also clears the handle, and 0 is never a valid voice.
    EXPECT_EQ(v, 0);
    TARVAPI_Reset();
    EXPECT_EQ(TARVAPI_CreateBuffer(&d, &v), TARVAPI_OK);
}

TEST_F(PfSound, WavSinkHoldsEveryRenderedFrame) {
    // SetUp() has already started the library, and a second TARVAPI_Init() is refused, so it must
    // be stopped before the sink can change.
    Stop();
    ScratchDir dir;
    std::string path = dir.At("out.wav");
    Start(("wav:" + path).c_str(), true);
    EXPECT_EQ(PfSoundGetSinkKind(), kPfSoundSinkWav);
    // Longer than the 2500 frames rendered, so the last frame of the file still holds sound.
    std::vector<int16_t> data(4000, 1234);
    Voice(data, 1, kTarvOutputRate);
    ASSERT_EQ(PfSoundRender(2500), TARVAPI_OK);  // more than one block
    EXPECT_EQ(PfSoundRenderedFrames(), 2500u);
    // Shuts the sink down before the file is read back.
    Stop();
    WavFile w = WavRead(path);
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.channels, 2);
    EXPECT_EQ(w.rate, 48000u);
    EXPECT_EQ(w.bits, 16);
    // A frame is two 16-bit samples, 4 bytes, so 2500 frames take 10000 bytes.
    EXPECT_EQ(w.dataBytes, 2500u * 4);
    ASSERT_EQ(w.Frames(), 2500u);
    EXPECT_EQ(w.At(0, 0), 1234);
    EXPECT_EQ(w.At(2499, 1), 1234);
    // Leaves the library running again for the Stop() in TearDown().
    Start("null", true);
}

TEST_F(PfSound, UnknownOrUnwritableOutputsFallBackToNull) {
    // One spec names no known sink and the other a file that cannot be created. Init must succeed
    // for both, and Start() asserts that.
    for (const char* spec : {"speaker", "wav:/nonexistent-dir/x.wav"}) {
        Stop();
        Start(spec, true);
        EXPECT_EQ(PfSoundGetSinkKind(), kPfSoundSinkNull) << spec;
        EXPECT_EQ(PfSoundRender(100), TARVAPI_OK);
    }
}

TEST_F(PfSound, ServeRendersWhatTheClockGivesWithABoundedCatchUp) {
    Stop();
    Start("null", false);
    PfSoundServe();
    // Later counts are taken against this one, so what the first call renders does not matter.
    uint64_t first = PfSoundRenderedFrames();
    // At 48000 Hz this is at least 14400 frames' worth of time; the rest beyond the limit is not
    // rendered in this call.
    usleep(300000);  // far more than the catch-up allows
    PfSoundServe();
    uint64_t got = PfSoundRenderedFrames() - first;
    EXPECT_GT(got, 0u);
    EXPECT_LE(got, kPfSoundMaxCatchUpFrames);
    PfSoundSetManualClock(true);
    usleep(20000);
    PfSoundServe();
    EXPECT_EQ(PfSoundRenderedFrames(), first + got);  // the manual clock stands still
}

}  // namespace
