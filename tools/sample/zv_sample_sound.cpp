// The sample's sound, started and stopped as the game's application does it.
#include "tools/sample/zv_sample_sound.h"

#include <cstdio>
#include <vector>

#include "framework/zv_aqs.h"
#include "framework/zv_error.h"
#include "platform/sound/pf_sound.h"
#include "sound/aqsf/aqsf.h"
#include "sound/aqst/aqst.h"
#include "sound/ar/ar.h"
#include "sound/cue/cue_au.h"

namespace {

constexpr int kMusicPort = 0;
constexpr int kCoinCue = 1;
constexpr long kCueEveryFrames = 120;

struct SampleSound {
    bool up = false;
    bool musicStarted = false;
    int cuesPlayed = 0;
    uint32_t work[128] = {};  // partition work area
    // The cue sheet load is handed a pointer into this buffer, so the bytes stay here unchanged
    // until the runtime has been shut down.
    std::vector<uint8_t> sheetBytes;
    cueAuCueSheet sheet = nullptr;
    cueAuPly player = nullptr;
};

SampleSound g_sound;

// A file that can't be opened gives an empty vector; a read error ends the loop as the end of the
// file does, so the bytes read up to then come back.
std::vector<uint8_t> ReadWhole(const char* path) {
    std::vector<uint8_t> bytes;
    FILE* f = fopen(path, "rb");
    if (!f) return bytes;
    uint8_t buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    fclose(f);
    return bytes;
}

void OnEngineError(int code) { ZvErrorPrint("[sample] sound engine error %d\n", code); }

}  // namespace

int ZvSampleSoundInit(Window window) {
    SampleSound& s = g_sound;
    ArDeviceColdStartParam cold = {window, 0};
    // A failed device start returns with `up` still false, which makes the frame and finish calls
    // do nothing.
    if (!ArSystemDeviceColdStart(&cold)) return 0;
    ZvAqsInitParameter aqs = {nullptr, nullptr, 0, 0, 7, {0, 0}, 0};
    ZvAqsSystemInit(&aqs, 1);
    ArSystemParam ar = {0, 3};
    ArSystemInit(&ar);
    ArAqsHandleCreate(kMusicPort, 2, 48000, 0, 0, 0);
    AQSF_LoadPartitionNw(0, ZV_DATA_TREE "/bgm/bgm.pfs", nullptr, s.work);
    CueAuInitialParameter_VORNHOLTZ prm = {{0x4000, 0, 1, 24, 0x6E000}};
    cueAu_SetupInitialParameter_VORNHOLTZ(&prm);
    cueAu_Initialize();
    cueAu_SetErrCallback(OnEngineError);
    s.sheetBytes = ReadWhole(ZV_DATA_TREE "/se/se_coin.vorn");
    s.sheet = cueAuCueSheet_Create();
    cueAuCueSheet_StartLoadMemory(s.sheet, s.sheetBytes.data(), int(s.sheetBytes.size()));
    s.player = cueAuPly_Create();
    s.up = true;
    return 1;
}

void ZvSampleSoundFrame(long frame) {
    SampleSound& s = g_sound;
    if (!s.up) return;
    ZvAqsSystemExecute();
    // The partition load requested at init is polled here. The flag is set only when the start
    // returns 1, so a refused start is tried again next frame.
    if (!s.musicStarted && AQSF_GetPtStat(0) == AQSF_PTSTAT_LOADED)
        s.musicStarted = ArAqsPlayStartPfs(kMusicPort, 0, 0, 0) == 1;
    // The remainder 30 puts cues at frames 30, 150, 270 and so on; only a play call that reports
    // success is counted.
    if (frame % kCueEveryFrames == 30 && cueAuPly_PlayCue(s.player, s.sheet, kCoinCue)) ++s.cuesPlayed;
    ArServerExecute();
    cueAu_ExecuteMain();
}

void ZvSampleSoundFinish() {
    SampleSound& s = g_sound;
    if (!s.up) return;
    // Read before the shutdown calls, so the summary tells how the music stood while it could
    // still run.
    const int stat = ArAqsGetStat(kMusicPort);
    cueAu_Finalize();
    cueAu_Shutdown_VORNHOLTZ();
    ArSystemFinish();
    ZvAqsSystemFinish();
    const uint64_t frames = PfSoundRenderedFrames();
    const int sink = PfSoundGetSinkKind();
    ArSystemDeviceFinish();
    static const char* const kSinks[] = {"none", "null", "WAV file", "ALSA"};
    ZvPrint("[sample] sound: music %s, %d cues, %.2f s rendered to the %s output\n",
            stat == AQST_STAT_PLAYING ? "playing" : s.musicStarted ? "started" : "not started", s.cuesPlayed,
            double(frames) / 48000.0, kSinks[sink >= 0 && sink <= 3 ? sink : 0]);
    // Clears `up`, so a second finish returns at once, and frees the sheet bytes after the cue
    // runtime is down.
    s = SampleSound{};
}
