// The cue-sheet engine: fixed pools of sheets and players under one lock. A sheet is checked
// whole and decoded into one block of 16-bit samples off the lock (on the idle server), so
// playing a cue only points a voice at decoded memory.
#include "sound/cue/cue_au.h"

#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/sound/tarvapi.h"
#include "sound/aqsm/aqsm.h"
#include "sound/aqsm/aqsm_internal.h"
#include "sound/cue/cue_sheet_format.h"

namespace {

// Loads cue sheets and plays their cues on platform voices. cueAuCueSheet_StartLoadMemory only
// marks a sheet as pending; LoadServer later decodes it with the lock released and publishes the
// result. cueAuPly_PlayCue then gives a voice a pointer into the decoded samples, so a sheet's
// voices must end before its memory is freed. Sheets and players are slots of fixed arrays in one
// Engine, and its mutex guards their state. cueAu_ExecuteMain has to be called regularly to
// release finished voices and, without threaded loading, to run the loads.
struct Wave {
    uint64_t at;  // first sample in the sheet's block
    uint32_t frames;
    int channels;
    uint32_t rate;
    uint32_t loopStart, loopEnd;
};

}  // namespace

// The state goes from EMPTY to LOADING and then to LOADED or ERROR; only resetting the whole slot
// brings EMPTY back. The pcm, waves and cues blocks belong to the sheet and are set together, when
// a load succeeds.
struct CueAuCueSheetObj {
    bool used;
    int state;
    bool pending;   // waits for the loader
    bool inLoad;    // the loader works on it without the lock
    bool cancel;    // destroyed while loading
    // The caller's memory, borrowed until decoding ends and never freed here.
    const uint8_t* data;
    uint64_t size;
    CueAuBufferParameter_VORNHOLTZ buffer;
    int16_t* pcm;
    Wave* waves;
    CueSheetCue* cues;
    uint32_t numCues;
};

// Voice 0 means nothing is playing. The sheet is set only along with a voice, which is how
// cueAuCueSheet_Destroy finds the voices reading its samples.
struct CueAuPlyObj {
    bool used;
    TARVAPI_VOICE voice;
    CueAuCueSheetObj* sheet;
    float volume;
    float cueVolume;
};

namespace {

// The condition variable is signalled with the lock held each time a sheet leaves the loader;
// destroying a sheet waits on it.
struct Engine {
    std::mutex lock;
    std::condition_variable loaded;
    bool initialized = false;
    CueAuInitialParameter_VORNHOLTZ param = {};
    cueAuErrCallback err = nullptr;
    CueAuCueSheetObj sheets[kCueAuMaxSheets] = {};
    CueAuPlyObj players[kCueAuMaxPlayers] = {};
};

// Never destroyed: the middleware's threads may still use it when exit() comes.
Engine& E() {
    static Engine& e = *new Engine;
    return e;
}

constexpr int kMsgCue = kAqsmErrCue;

// Hands an engine failure to the callback, outside the lock.
void Failure(std::unique_lock<std::mutex>& g, int code) {
    // The callback is copied while the lock is held and called without it, since std::mutex is not
    // recursive and a callback using this API would block on itself. Other threads may change the
    // pools during the call, so callers should not rely on what they read before it.
    cueAuErrCallback f = E().err;
    g.unlock();
    if (f) f(code);
    g.lock();
}

CueAuCueSheetObj* Sheet(cueAuCueSheet s) {
    Engine& e = E();
    // The range test comes before the read of used, so a null or foreign pointer is never
    // dereferenced.
    if (s < e.sheets || s >= e.sheets + kCueAuMaxSheets || !s->used) return nullptr;
    return s;
}

CueAuPlyObj* Player(cueAuPly p) {
    Engine& e = E();
    if (p < e.players || p >= e.players + kCueAuMaxPlayers || !p->used) return nullptr;
    return p;
}

void StopVoice(CueAuPlyObj* p) {
    if (p->voice) TARVAPI_DestroyBuffer(p->voice);
    p->voice = 0;
    // With the sheet cleared, the player no longer counts as a user of that sheet's samples.
    p->sheet = nullptr;
}

// Also fits a sheet that never loaded, since free accepts null.
void FreeDecoded(CueAuCueSheetObj* s) {
    free(s->pcm);
    free(s->waves);
    free(s->cues);
    s->pcm = nullptr;
    s->waves = nullptr;
    s->cues = nullptr;
    s->numCues = 0;
}

void ApplyVolume(CueAuPlyObj* p) {
    if (!p->voice) return;
    // Both factors lie in 0 .. 1: a player at 0.5 with a cue at 0.5 sounds at 0.25 on both
    // channels.
    float v = p->volume * p->cueVolume;
    TARVAPI_SetChannelVolume(p->voice, 0, v);
    TARVAPI_SetChannelVolume(p->voice, 1, v);
}

// Checks and decodes one sheet off the lock. 1, 0 for bad data (with the message), or -1 when
// memory ran out.
int Decode(const uint8_t* data, uint64_t size, int16_t** pcm, Wave** waves, CueSheetCue** cues, uint32_t* numCues) {
    CueSheetInfo info;
    const char* why = "";
    if (!CueSheetCheck(data, size, &info, &why)) {
        _aqsmError(kMsgCue + 1, "cueAuCueSheet_StartLoadMemory", "%s The sheet stays unloaded.", why);
        return 0;
    }
    *pcm = static_cast<int16_t*>(malloc(sizeof(int16_t) * (info.decodedSamples ? info.decodedSamples : 1)));
    *waves = static_cast<Wave*>(malloc(sizeof(Wave) * (info.waves ? info.waves : 1)));
    *cues = static_cast<CueSheetCue*>(malloc(sizeof(CueSheetCue) * (info.cues ? info.cues : 1)));
    // Each size is at least one element, so null means no memory and not an empty sheet. Blocks
    // that did succeed stay in the out pointers, and LoadServer frees them.
    if (!*pcm || !*waves || !*cues) return -1;
    uint64_t at = 0;
    for (uint32_t w = 0; w < info.waves; ++w) {
        uint32_t bytes;
        const uint8_t* src = CueSheetGetWave(data, w, &bytes);
        AqsInfo a;
        // The result needs no test: CueSheetCheck has already accepted this header. The call is
        // made to fill the wave's layout.
        AqsCheckHeader(src, bytes, bytes, &a, nullptr);
        // Fresh for each waveform, so no decoder history runs over from the one before.
        AqsChannelState st[kAqsMaxChannels] = {};
        AqsDecodeBlocks(src + kAqsHeaderBytes, a, 0, a.blocks, st, *pcm + at);
        (*waves)[w] = Wave{at, a.samples, a.channels, a.rate, a.loopStart, a.loopEnd};
        // Counts samples, not frames: a stereo wave of 1000 frames moves the next one on by 2000.
        at += uint64_t(a.samples) * a.channels;
    }
    for (uint32_t c = 0; c < info.cues; ++c) (*cues)[c] = CueSheetGetCue(data, c);
    *numCues = info.cues;
    return 1;
}

// The loader: every sheet waiting for it, one at a time.
void LoadServer() {
    Engine& e = E();
    std::unique_lock<std::mutex> g(e.lock);
    for (CueAuCueSheetObj& s : e.sheets) {
        if (!s.used || !s.pending) continue;
        // Both flags change under one hold of the lock, so a thread destroying the sheet sees it
        // either still waiting, and can drop it, or in the loader, and must wait.
        s.pending = false;
        s.inLoad = true;
        const uint8_t* data = s.data;
        uint64_t size = s.size;
        g.unlock();
        int16_t* pcm = nullptr;
        Wave* waves = nullptr;
        CueSheetCue* cues = nullptr;
        uint32_t numCues = 0;
        int r = Decode(data, size, &pcm, &waves, &cues, &numCues);
        g.lock();
        s.inLoad = false;
        s.data = nullptr;
        // A sheet cancelled during the decode throws the result away, even a good one; the thread
        // that cancelled it is about to reset the slot.
        if (r == 1 && !s.cancel) {
            s.pcm = pcm;
            s.waves = waves;
            s.cues = cues;
            s.numCues = numCues;
            s.state = CUEAU_SHEET_LOADED;
        } else {
            free(pcm);
            free(waves);
            free(cues);
            s.state = CUEAU_SHEET_ERROR;
            if (r < 0 && !s.cancel) Failure(g, kCueAuErrNoMemory);
        }
        // Wakes all waiters, because several threads may be waiting for different sheets; each
        // tests its own sheet's inLoad again.
        e.loaded.notify_all();
    }
}

// Chooses who runs a load: the idle server, kicked by cueAuCueSheet_StartLoadMemory, or the next
// cueAu_ExecuteMain.
bool Threaded() { return E().param.words[2] != 0 && AQSM_IsThreadFramework(); }

}  // namespace

int cueAu_SetupInitialParameter_VORNHOLTZ(const CueAuInitialParameter_VORNHOLTZ* param) {
    if (!param) return 0;
    std::lock_guard<std::mutex> g(E().lock);
    E().param = *param;
    return 1;
}

int cueAu_Initialize() {
    Engine& e = E();
    {
        std::lock_guard<std::mutex> g(e.lock);
        if (e.initialized) return 1;
        e.initialized = true;
    }
    // Entered after the lock is released, as LoadServer takes that lock itself.
    _aqsmEntryServer(kAqsmServerIdle, LoadServer);
    return 1;
}

void cueAu_SetErrCallback(cueAuErrCallback func) {
    std::lock_guard<std::mutex> g(E().lock);
    E().err = func;
}

void cueAu_ExecuteMain() {
    Engine& e = E();
    {
        std::unique_lock<std::mutex> g(e.lock);
        if (!e.initialized) return;
        for (CueAuPlyObj& p : e.players) {
            int st;
            if (p.used && p.voice && TARVAPI_GetPlaybackStatus(p.voice, &st) == TARVAPI_OK && st == TARVAPI_STATUS_STOP)
                StopVoice(&p);
        }
    }
    // Outside the block above, because LoadServer locks the same mutex.
    if (!Threaded()) LoadServer();
}

void cueAu_Finalize() {
    Engine& e = E();
    std::unique_lock<std::mutex> g(e.lock);
    // Players go first, since their voices read the samples freed in the next loop.
    for (CueAuPlyObj& p : e.players) {
        if (!p.used) continue;
        StopVoice(&p);
        p = CueAuPlyObj{};
    }
    for (CueAuCueSheetObj& s : e.sheets) {
        if (!s.used) continue;
        s.cancel = true;
        // The wait releases the lock, so the loader can finish its sheet. For a sheet that is only
        // pending the condition already holds, and the reset below drops its request.
        e.loaded.wait(g, [&] { return !s.inLoad; });
        FreeDecoded(&s);
        s = CueAuCueSheetObj{};
    }
}

void cueAu_Shutdown_VORNHOLTZ() {
    cueAu_Finalize();
    // Called without the engine lock: a LoadServer pass still running needs it to finish. The
    // initial parameters are not cleared and serve the next cueAu_Initialize.
    _aqsmDeleteServer(kAqsmServerIdle, LoadServer);
    std::lock_guard<std::mutex> g(E().lock);
    E().initialized = false;
    E().err = nullptr;
}

cueAuCueSheet cueAuCueSheet_Create() {
    Engine& e = E();
    std::unique_lock<std::mutex> g(e.lock);
    if (!e.initialized) {
        Failure(g, kCueAuErrNotInitialized);
        return nullptr;
    }
    for (CueAuCueSheetObj& s : e.sheets) {
        if (s.used) continue;
        // Clears whatever the previous user left in the slot, flags and buffer parameters
        // included.
        s = CueAuCueSheetObj{};
        s.used = true;
        s.state = CUEAU_SHEET_EMPTY;
        return &s;
    }
    Failure(g, kCueAuErrPoolFull);
    return nullptr;
}

int cueAuCueSheet_SetBufferParameter_VORNHOLTZ(cueAuCueSheet sheet, const CueAuBufferParameter_VORNHOLTZ* param) {
    std::lock_guard<std::mutex> g(E().lock);
    CueAuCueSheetObj* s = Sheet(sheet);
    if (!s || !param) return 0;
    s->buffer = *param;
    return 1;
}

int cueAuCueSheet_StartLoadMemory(cueAuCueSheet sheet, const void* data, int size) {
    Engine& e = E();
    {
        std::lock_guard<std::mutex> g(e.lock);
        CueAuCueSheetObj* s = Sheet(sheet);
        if (!s) return 0;
        // A handle loads once. After an error, too, it has to be destroyed and a new one created.
        if (s->state != CUEAU_SHEET_EMPTY) {
            _aqsmError(kMsgCue + 2, "cueAuCueSheet_StartLoadMemory", "sheet is already loaded.");
            return 0;
        }
        // Refusing sizes under 4 also stops negative ones, so the conversion to uint64_t below
        // cannot wrap.
        if (!data || size < 4 || memcmp(data, kCueSheetMagic, 4) != 0) {
            s->state = CUEAU_SHEET_ERROR;
            _aqsmError(kMsgCue + 3, "cueAuCueSheet_StartLoadMemory",
                       "cue sheet has no \"VORN\" magic. The sheet stays unloaded.");
            return 0;
        }
        s->data = static_cast<const uint8_t*>(data);
        s->size = uint64_t(size);
        s->state = CUEAU_SHEET_LOADING;
        s->pending = true;
    }
    if (Threaded()) _aqsmKickIdle();
    return 1;
}

int cueAuCueSheet_GetStatus(cueAuCueSheet sheet) {
    std::lock_guard<std::mutex> g(E().lock);
    CueAuCueSheetObj* s = Sheet(sheet);
    // A handle that is not in use reads as EMPTY, the same as a new sheet.
    return s ? s->state : CUEAU_SHEET_EMPTY;
}

int cueAuCueSheet_GetNumCues(cueAuCueSheet sheet) {
    std::lock_guard<std::mutex> g(E().lock);
    CueAuCueSheetObj* s = Sheet(sheet);
    return s && s->state == CUEAU_SHEET_LOADED ? int(s->numCues) : 0;
}

void cueAuCueSheet_Destroy(cueAuCueSheet sheet) {
    Engine& e = E();
    std::unique_lock<std::mutex> g(e.lock);
    CueAuCueSheetObj* s = Sheet(sheet);
    if (!s) return;
    s->cancel = true;
    // Cleared before the wait gives up the lock; otherwise the loader could pick the sheet up in
    // the meantime.
    s->pending = false;
    // Cancelling does not cut a decode short, so this can block for the rest of it.
    e.loaded.wait(g, [&] { return !s->inLoad; });
    // Voices play straight from the sheet's samples, so they must end before FreeDecoded.
    for (CueAuPlyObj& p : e.players)
        if (p.used && p.sheet == s) StopVoice(&p);
    FreeDecoded(s);
    *s = CueAuCueSheetObj{};
}

cueAuPly cueAuPly_Create() {
    Engine& e = E();
    std::unique_lock<std::mutex> g(e.lock);
    if (!e.initialized) {
        Failure(g, kCueAuErrNotInitialized);
        return nullptr;
    }
    for (CueAuPlyObj& p : e.players) {
        if (p.used) continue;
        p = CueAuPlyObj{};
        p.used = true;
        p.volume = 1.f;
        p.cueVolume = 1.f;
        return &p;
    }
    Failure(g, kCueAuErrPoolFull);
    return nullptr;
}

void cueAuPly_Destroy(cueAuPly player) {
    std::lock_guard<std::mutex> g(E().lock);
    CueAuPlyObj* p = Player(player);
    if (!p) return;
    StopVoice(p);
    *p = CueAuPlyObj{};
}

int cueAuPly_PlayCue(cueAuPly player, cueAuCueSheet sheet, int cue) {
    Engine& e = E();
    std::unique_lock<std::mutex> g(e.lock);
    CueAuPlyObj* p = Player(player);
    CueAuCueSheetObj* s = Sheet(sheet);
    // Every refusal comes before StopVoice, so a bad request leaves the current cue playing.
    if (!p || !s || s->state != CUEAU_SHEET_LOADED || cue < 0 || uint32_t(cue) >= s->numCues) return 0;
    const CueSheetCue c = s->cues[cue];
    if (c.wave == kCueSheetNoWave) return 0;
    const Wave& w = s->waves[c.wave];
    // The old cue is given up from here on: if no voice can be created, the player ends up silent.
    StopVoice(p);
    TARVAPI_BUFFER_DESC d = {w.channels, int(w.rate), w.frames, s->pcm + w.at, nullptr, nullptr};
    if (TARVAPI_CreateBuffer(&d, &p->voice) != TARVAPI_OK) {
        p->voice = 0;
        Failure(g, kCueAuErrNoVoice);
        return 0;
    }
    p->sheet = s;
    // Volume words count in 1/4096, so 1024 gives 0.25. CueSheetCheck has refused anything above
    // 4096.
    p->cueVolume = float(c.volume) / float(kCueSheetUnitVolume);
    if (c.flags & kCueSheetFlagLoop) {
        // With loopEnd 0 no loop range is set, and only the loop state is switched on.
        if (w.loopEnd) TARVAPI_SetLoopOffset(p->voice, w.loopStart, w.loopEnd);
        TARVAPI_SetLoopState(p->voice, 1);
    }
    // Volume and loop are set before the voice starts, so its first samples already have the right
    // level.
    ApplyVolume(p);
    TARVAPI_Play(p->voice);
    return 1;
}

void cueAuPly_Stop(cueAuPly player) {
    std::lock_guard<std::mutex> g(E().lock);
    if (CueAuPlyObj* p = Player(player)) StopVoice(p);
}

void cueAuPly_SetVolume(cueAuPly player, float volume) {
    std::lock_guard<std::mutex> g(E().lock);
    CueAuPlyObj* p = Player(player);
    if (!p) return;
    p->volume = std::isfinite(volume) ? (volume < 0.f ? 0.f : volume > 1.f ? 1.f : volume) : 0.f;
    // Without a voice only the stored volume changes, and the next cueAuPly_PlayCue applies it.
    ApplyVolume(p);
}

float cueAuPly_GetVolume(cueAuPly player) {
    std::lock_guard<std::mutex> g(E().lock);
    const CueAuPlyObj* p = Player(player);
    return p ? p->volume : 0.f;
}

int cueAuPly_GetStatus(cueAuPly player) {
    std::lock_guard<std::mutex> g(E().lock);
    CueAuPlyObj* p = Player(player);
    int st;
    if (!p || !p->voice || TARVAPI_GetPlaybackStatus(p->voice, &st) != TARVAPI_OK) return CUEAU_PLY_STOP;
    // A cue that has ended reads as stopped even before cueAu_ExecuteMain frees its voice.
    return st == TARVAPI_STATUS_PLAY ? CUEAU_PLY_PLAYING : CUEAU_PLY_STOP;
}
