// Cue sheets from outside: the sheet check, the engine's load and decode, and playing every
// cue of a loaded sheet must stay inside the sheet whatever the bytes say; a refused sheet
// plays nothing.
#include <vector>

#include "platform/sound/pf_sound.h"
#include "platform/sound/tarvapi.h"
#include "sound/cue/cue_au.h"
#include "sound/cue/cue_sheet_format.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/sound/aqs_encoder.h"
#include "tools/sound/cue_sheet_writer.h"
#include "tools/sound/tone.h"

namespace {

// Makes a tone's samples and encodes them; the loop points go to the encoder unchanged.
std::vector<uint8_t> Wave(ToneParam t, uint32_t loopStart, uint32_t loopEnd) {
    std::vector<int16_t> pcm = ToneMake(t);
    std::vector<uint8_t> out;
    AqsEncode(pcm.data(), t.samples, {t.channels, t.rate, loopStart, loopEnd}, &out);
    return out;
}

void Seed(const char* name, const std::vector<std::vector<uint8_t>>& waves, const std::vector<CueSheetWriterCue>& cues) {
    std::vector<uint8_t> out;
    // A sheet the writer refuses leaves no seed.
    if (CueSheetWrite(waves, cues, &out)) ZvFuzzSeed(name, out);
}

// One player serves the whole run, so each input has to leave it stopped for the next.
cueAuPly g_player;
bool g_engineError;
// Just records the error; the flag is cleared at the start of an input and tested at its end.
void OnError(int) { g_engineError = true; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    auto a = Wave({1, 48000, 300, 440.f, 0.5f, 0.f, 0}, 0, 0);
    auto b = Wave({2, 32000, 200, 800.f, 0.5f, 0.f, 0}, 32, 190);
    Seed("empty", {}, {});
    Seed("two", {a, b}, {{-1, 1.f, false}, {0, 0.5f, false}, {1, 1.f, true}});
    Seed("shared", {a}, {{0, 1.f, true}, {0, 0.25f, false}});
    PfSoundSetSinkSpec("null");
    PfSoundSetManualClock(true);
    TARVAPI_Init(nullptr);
    CueAuInitialParameter_VORNHOLTZ prm = {{0x4000, 0, 1, 24, 0x6E000}};
    cueAu_SetupInitialParameter_VORNHOLTZ(&prm);
    cueAu_Initialize();
    cueAu_SetErrCallback(OnError);
    g_player = cueAuPly_Create();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Inputs over 262144 bytes are skipped to bound the time of a run.
    if (size > (1u << 18)) return 0;
    g_engineError = false;
    std::vector<uint8_t> copy(data, data + size);  // exactly the bytes handed over
    CueSheetInfo info;
    // The checker's verdict is the reference the engine is measured against below; info.cues is
    // used only when it accepts.
    const bool ok = CueSheetCheck(copy.data(), copy.size(), &info, nullptr) == 1;
    cueAuCueSheet s = cueAuCueSheet_Create();
    cueAuCueSheet_StartLoadMemory(s, copy.data(), int(copy.size()));
    // The status is read after a single ExecuteMain, so a load has to finish within that one call.
    cueAu_ExecuteMain();
    const int st = cueAuCueSheet_GetStatus(s);
    // Both directions count: the engine must load what the checker accepts and must not load what
    // it refuses.
    ZvFuzzCheck(ok ? st == CUEAU_SHEET_LOADED : st != CUEAU_SHEET_LOADED);
    ZvFuzzCheck(cueAuCueSheet_GetNumCues(s) == (ok ? int(info.cues) : 0));
    // At most 64 cues are played, which bounds the work for a sheet with a huge count.
    for (int c = 0; c < cueAuCueSheet_GetNumCues(s) && c < 64; ++c) {
        int played = cueAuPly_PlayCue(g_player, s, c);
        ZvFuzzCheck(ok || played == 0);
        PfSoundRender(2048);
    }
    // The count itself is one past the last index: with three cues 0 to 2 are valid and 3 must
    // play nothing.
    if (ok) ZvFuzzCheck(cueAuPly_PlayCue(g_player, s, int(info.cues)) == 0);
    cueAuCueSheet_Destroy(s);
    // Has to follow the destroy: a cue may still be sounding then, and losing its sheet must stop
    // the player.
    ZvFuzzCheck(cueAuPly_GetStatus(g_player) == CUEAU_PLY_STOP);
    ZvFuzzCheck(!g_engineError);
    return 0;
}
