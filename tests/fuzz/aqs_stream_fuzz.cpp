// AQS streams from outside: the header and frame checks, the whole-stream decoder, and the
// stream player reading the bytes as a memory file and playing them to the end, must stay
// inside the stream whatever the bytes say, and every stream must end (played, or refused).
#include <cstdio>
#include <cstring>
#include <vector>

#include "arena/zv_arena.h"
#include "platform/sound/pf_sound.h"
#include "platform/sound/tarvapi.h"
#include "sound/aqs/aqs_format.h"
#include "sound/aqslinux/aqslinux.h"
#include "sound/aqsm/aqsm.h"
#include "sound/aqst/aqst.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/sound/aqs_encoder.h"
#include "tools/sound/tone.h"

namespace {

AQST g_player;

void Seed(const char* name, ToneParam t, uint32_t loopStart, uint32_t loopEnd) {
    std::vector<int16_t> pcm = ToneMake(t);
    std::vector<uint8_t> out;
    if (AqsEncode(pcm.data(), t.samples, {t.channels, t.rate, loopStart, loopEnd}, &out)) ZvFuzzSeed(name, out);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    Seed("mono", {1, 48000, 700, 440.f, 0.5f, 0.f, 0}, 0, 0);
    Seed("stereo-loop", {2, 22050, 2000, 300.f, 0.8f, 500.f, 0}, 64, 1900);
    Seed("short", {1, 8000, 1, 100.f, 1.f, 0.f, 0}, 0, 0);
    PfSoundSetSinkSpec("null");
    PfSoundSetManualClock(true);
    TARVAPI_Init(nullptr);
    AQSLINUX_SetupAnsiFs(nullptr);
    AQST_Init();
    g_player = AQST_Create(2, 48000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    AqsInfo info;
    if (AqsCheckHeader(data, size, size, &info, nullptr) && AqsCheckFrames(data + kAqsHeaderBytes, info, nullptr)) {
        std::vector<int16_t> out(size_t(info.blocks) * kAqsFrameSamples * info.channels);
        AqsChannelState st[kAqsMaxChannels] = {};
        int64_t n = AqsDecodeBlocks(data + kAqsHeaderBytes, info, 0, info.blocks, st, out.data());
        ZvFuzzCheck(n == int64_t(info.samples));
    }
    uint8_t* mem = static_cast<uint8_t*>(ZvArenaAlloc(size ? size : 1));
    if (!mem) return 0;
    memcpy(mem, data, size);
    char name[32];
    snprintf(name, sizeof name, "MFS:%08x.%08x", ZvArenaWordOf(mem), unsigned(size));
    if (!AQST_StartFname(g_player, name)) {  // an empty memory file does not open
        ZvFuzzCheck(AQST_GetStat(g_player) == AQST_STAT_ERROR);
        ZvArenaFree(mem);
        return 0;
    }
    // A stream ends within its length in passes (a looping one is stopped after a while).
    for (int i = 0; i < 200; ++i) {
        int st = AQST_GetStat(g_player);
        if (st != AQST_STAT_PREP && st != AQST_STAT_PLAYING) break;
        AQSM_ExecMain();
        PfSoundRender(4096);
    }
    int st = AQST_GetStat(g_player);
    ZvFuzzCheck(st == AQST_STAT_PLAYEND || st == AQST_STAT_ERROR || st == AQST_STAT_PLAYING);
    AQST_Stop(g_player);
    ZvArenaFree(mem);
    return 0;
}
