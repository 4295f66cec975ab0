// The sound manager's full load mixed for one game frame (800 output frames at 48 kHz): 32 cue
// players sounding looped effects (mono 44.1 kHz, resampled) and 3 stream ports decoding looped
// stereo AQS streams, against the 16.7 ms frame, with every allocation counted (none).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "arena/zv_arena.h"
#include "bench/support/alloc_count.h"
#include "bench/support/frame_report.h"
#include "platform/sound/pf_sound.h"
#include "platform/sound/tarvapi.h"
#include "sound/aqslinux/aqslinux.h"
#include "sound/aqsm/aqsm.h"
#include "sound/aqst/aqst.h"
#include "sound/ar/ar.h"
#include "sound/cue/cue_au.h"
#include "tools/sound/aqs_encoder.h"
#include "tools/sound/cue_sheet_writer.h"
#include "tools/sound/tone.h"

namespace {

constexpr int kCuePlayers = 32;
constexpr int kStreamPorts = 3;
constexpr int kVoices = kCuePlayers + kStreamPorts;
constexpr uint32_t kFrameOut = 800;
constexpr int kWarmUpFrames = 30;

std::vector<uint8_t> Encode(ToneParam t, uint32_t loopStart, uint32_t loopEnd) {
    std::vector<int16_t> pcm = ToneMake(t);
    std::vector<uint8_t> out;
    AqsEncode(pcm.data(), t.samples, {t.channels, t.rate, loopStart, loopEnd}, &out);
    return out;
}

// The sound stack with every voice sounding, set up once.
struct Rig {
    std::vector<uint8_t> sheetBytes;
    cueAuCueSheet sheet = nullptr;
    cueAuPly players[kCuePlayers] = {};
    Rig() {
        PfSoundSetSinkSpec("null");
        PfSoundSetManualClock(true);
        ArDeviceColdStartParam cold = {0, 0};
        ArSystemDeviceColdStart(&cold);
        AQSLINUX_SetupAnsiFs(nullptr);
        AQST_Init();
        ArSystemParam ar = {0, kStreamPorts};
        ArSystemInit(&ar);
        for (int p = 0; p < kStreamPorts; ++p) {
            std::vector<uint8_t> s = Encode({2, 48000, 96000, 220.f * (p + 1), 0.2f, 0.f, 0}, 0, 96000);
            uint8_t* mem = static_cast<uint8_t*>(ZvArenaAlloc(s.size()));
            memcpy(mem, s.data(), s.size());
            char name[32];
            snprintf(name, sizeof name, "MFS:%08x.%08x", ZvArenaWordOf(mem), unsigned(s.size()));
            ArAqsHandleCreate(p, 2, 48000, 0, 0, 0);
            ArAqsPlayStartFname(p, name, 0);
        }
        CueAuInitialParameter_VORNHOLTZ prm = {{0x4000, 0, 1, 24, 0x6E000}};
        cueAu_SetupInitialParameter_VORNHOLTZ(&prm);
        cueAu_Initialize();
        std::vector<std::vector<uint8_t>> waves;
        std::vector<CueSheetWriterCue> cues;
        for (int w = 0; w < 8; ++w) {
            waves.push_back(Encode({1, 44100, 22050, 300.f + 90.f * w, 0.05f, 0.f, 0}, 0, 22050));
            cues.push_back({w, 1.f, true});
        }
        CueSheetWrite(waves, cues, &sheetBytes);
        sheet = cueAuCueSheet_Create();
        cueAuCueSheet_StartLoadMemory(sheet, sheetBytes.data(), int(sheetBytes.size()));
        cueAu_ExecuteMain();
        for (int i = 0; i < kCuePlayers; ++i) {
            players[i] = cueAuPly_Create();
            cueAuPly_PlayCue(players[i], sheet, i % 8);
        }
    }
    static Rig& Get() {
        static Rig r;
        return r;
    }
    // One game frame of sound work: the middleware's server (stream decoding), the runtime
    // and cue servers, and the mix of one frame.
    static void Frame() {
        AQSM_ExecMain();
        ArServerExecute();
        cueAu_ExecuteMain();
        PfSoundRender(kFrameOut);
    }
};

// The whole frame: decoding the three streams ahead and mixing 35 voices.
void BM_SoundFrame35Voices(benchmark::State& state) {
    Rig::Get();
    for (int f = 0; f < kWarmUpFrames; ++f) Rig::Frame();
    const ZvBenchAllocCounts before = ZvBenchAllocNow();
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) Rig::Frame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ZvBenchReportFrame(state, seconds, "voice_ns", kVoices, ZvBenchAllocNow() - before);
    state.SetItemsProcessed(state.iterations() * kFrameOut);
}
BENCHMARK(BM_SoundFrame35Voices)->Unit(benchmark::kMicrosecond);

// The mixer alone over the same 35 voices.
void BM_SoundMix800x35(benchmark::State& state) {
    Rig::Get();
    for (int f = 0; f < kWarmUpFrames; ++f) Rig::Frame();
    static int16_t out[kFrameOut * 2];
    for (auto _ : state) {
        PfSoundMixBlock(out, kFrameOut);
        benchmark::DoNotOptimize(out[0]);
    }
    state.SetItemsProcessed(state.iterations() * kFrameOut * kVoices);
}
BENCHMARK(BM_SoundMix800x35)->Unit(benchmark::kMicrosecond);

}  // namespace
