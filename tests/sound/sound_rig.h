// The sound stack as the game starts it (audio device, middleware file system over a scratch
// directory, stream library, audio runtime with three stream ports, cue engine), rendering
// into a WAV file by a manual clock: one Frame() is one game frame of 800 output frames.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/zv_arena.h"
#include "platform/sound/pf_sound.h"
#include "sound/aqsf/aqsf.h"
#include "sound/aqslinux/aqslinux.h"
#include "sound/aqsm/aqsm.h"
#include "sound/aqst/aqst.h"
#include "sound/ar/ar.h"
#include "sound/cue/cue_au.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/wav_reader.h"
#include "tools/sound/aqs_encoder.h"
#include "tools/sound/tone.h"

constexpr uint32_t kFrameOut = 800;  // 48 kHz / 60

class SoundRig : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        s_errors.clear();
        root = dir.path();
        wavPath = dir.At("mix.wav");
        PfSoundSetSinkSpec(("wav:" + wavPath).c_str());
        PfSoundSetManualClock(true);
        ArDeviceColdStartParam cold = {0, 0};
        ASSERT_EQ(ArSystemDeviceColdStart(&cold), 1);
        AQSLINUX_FsParam prm = {root.c_str()};
        AQSLINUX_SetupAnsiFs(&prm);
        AQSM_SetCbErr(Collect, this);
        AQST_Init();
        ArSystemParam ar = {0, 3};
        ASSERT_EQ(ArSystemInit(&ar), 1);
        for (int port = 0; port < 3; ++port) ASSERT_EQ(ArAqsHandleCreate(port, 2, 48000, 0, 0, 0), 1);
        CueAuInitialParameter_VORNHOLTZ prmCue = {{0x4000, 0, 1, 24, 0x6E000}};
        cueAu_SetupInitialParameter_VORNHOLTZ(&prmCue);
        cueAu_Initialize();
        cueAu_SetErrCallback(OnEngineError);
    }
    void TearDown() override { Finish(); }
    // Ends everything in the game's order; the WAV file is complete afterwards.
    void Finish() {
        if (m_finished) return;
        m_finished = true;
        cueAu_Finalize();
        cueAu_Shutdown_VORNHOLTZ();
        ArSystemFinish();
        AQST_Finish();
        AQSM_ShutdownFramework();
        AQSLINUX_ShutdownAnsiFs();
        ArSystemDeviceFinish();
        AQSM_SetCbErr(nullptr, nullptr);
        PfSoundSetSinkSpec(nullptr);
        PfSoundSetManualClock(false);
        EXPECT_EQ(AQSF_GetNumOpenHandles(), 0);
    }
    // One game frame: the middleware's server, the runtime and cue servers, then 1/60 s of
    // output.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            AQSM_ExecMain();
            ArServerExecute();
            cueAu_ExecuteMain();
            PfSoundRender(kFrameOut);
        }
    }
    // Output frames rendered so far: where the next frame's sound lands in the file.
    static size_t Now() { return size_t(PfSoundRenderedFrames()); }
    WavFile Output() {
        Finish();
        return WavRead(wavPath);
    }
    bool HasMessage(const std::string& part) const {
        for (const auto& m : messages)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }
    static void Collect(void* obj, const char* msg) { static_cast<SoundRig*>(obj)->messages.push_back(msg); }
    static void OnEngineError(int code) { s_errors.push_back(code); }

    // An AQS stream of a tone.
    static std::vector<uint8_t> ToneAqs(int channels, uint32_t rate, uint32_t samples, float freq, float amp,
                                        uint32_t loopStart = 0, uint32_t loopEnd = 0) {
        std::vector<int16_t> pcm = ToneMake({channels, rate, samples, freq, amp, 0.f, 0});
        std::vector<uint8_t> out;
        EXPECT_TRUE(AqsEncode(pcm.data(), samples, {channels, rate, loopStart, loopEnd}, &out));
        return out;
    }

    ScratchDir dir;
    std::string root, wavPath;
    std::vector<std::string> messages;
    static inline std::vector<int> s_errors;

private:
    bool m_finished = false;
};
