// The sound manager: player pool and handles, the pending window, cue sheets by pack, the
// archives and stream ports, volumes.
#include "game/core/sound_mgr.h"

#include <cstring>

#include "framework/zv_error.h"
#include "framework/zv_pfs.h"
#include "framework/zv_timer.h"
#include "game/core/upper_links.h"
#include "game/core/bank_table.h"
#include "game/core/config_mgr.h"
#include "sound/ar/ar.h"

// Plays sound effects through a fixed pool of players and music and voice through stream ports. A
// caller names a player by handle and a sound by cue number, whose upper half picks a cue sheet
// that must have been entered first. The flat functions at the end forward to the one manager.
// Volumes are set as targets, and ExecServer, run regularly, applies them, drives the sound
// library and reopens the window that drops repeated cues.
CSoundMgr* pSoundMgr = nullptr;
int bInitFlag = 0;

namespace {

constexpr uint64_t kArchiveWaitUs = 10000000;
const int32_t kEngineParameter[5] = {0x4000, 0, 1, 24, 0x6E000};
const ZvPfsParameter kBgmArchive = {0, 28, nullptr};
const ZvPfsParameter kVoiceArchive = {1, 220, nullptr};

float Clamp01(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }
uint64_t NowUs() { return ZvTimerCountToMicro(ZvTimerGetCount()); }

}  // namespace

CSoundMgr::CSoundMgr()
    : m_bgmArchive(nullptr), m_voiceArchive(nullptr), m_players(), m_end(), m_usedList(nullptr), m_freeList(nullptr),
      m_serial(0), m_resident(), m_rotating(), m_rotIndex(0), m_pending(), m_pendingCount(0), m_windowStart(0),
      m_serverCount(0), m_sheets(), m_bgmVolume(), m_voiceVolume(), m_seVolume(), m_bgmFade(), m_voiceFade(), m_seFade() {
    // Both lists end at m_end instead of null. With both starting there, a walk before Init stops
    // at once and SeGetPlyHandle returns -1.
    m_end.handle = -1;
    m_usedList = m_freeList = &m_end;
}

// Frees nothing itself, so Finish has to run before the delete, as SoundMgr_Finish does.
CSoundMgr::~CSoundMgr() {}

bool CSoundMgr::Audible() { return GetMainMode() == kModeGame || ConfigMgr_GetAdverSound() == 1; }

// Uses the applied values, not the targets, so a new player matches those already set by
// ExecServer.
float CSoundMgr::SeLevel() const { return Clamp01(m_seVolume.applied * m_seFade.applied); }

void CSoundMgr::LoadArchive(ZvPfsManager* archive, const char* name) {
    archive->Load();
    // A missing or broken archive is said and counted as loaded: its streams play nothing.
    const uint64_t start = NowUs();
    while (!archive->CheckLoad()) {
        if (NowUs() - start > kArchiveWaitUs) {
            ZvErrorPrint("SoundMgr: \"%s\" did not load within %d s; it gives no streams", name,
                         int(kArchiveWaitUs / 1000000));
            // Returning here skips the status test below, so a timeout prints one message. Init
            // gets no result and carries on without the archive.
            return;
        }
        AppExecServerPass();
    }
    if (archive->m_status & kZvStatusError) ZvErrorPrint("SoundMgr: \"%s\" could not be read; it gives no streams", name);
}

void CSoundMgr::Init() {
    CueAuInitialParameter_VORNHOLTZ p;
    memcpy(p.words, kEngineParameter, sizeof p.words);
    cueAu_SetupInitialParameter_VORNHOLTZ(&p);
    cueAu_Initialize();
    cueAu_SetErrCallback(ErrFunc_CueAu);
    m_bgmArchive = new ZvPfsManager("bgm+", "bgm.pfs", &kBgmArchive);
    LoadArchive(m_bgmArchive, "bgm.pfs");
    m_voiceArchive = new ZvPfsManager("bgm+", "voice.pfs", &kVoiceArchive);
    LoadArchive(m_voiceArchive, "voice.pfs");
    for (int port = 0; port < kSoundStreams; ++port) ArAqsHandleCreate(port, 2, 48000, 0, 0, 0);
    // The two values of each volume differ, so the first ExecServer after Init sees a change in
    // every group and sends the levels out.
    m_bgmVolume = {0.88f, 0.0f};
    m_voiceVolume = {1.0f, 0.0f};
    m_seVolume = {0.92f, 0.0f};
    m_bgmFade = m_voiceFade = m_seFade = {1.0f, 0.0f};
    for (Sheet& s : m_sheets) s = {0, nullptr};
    m_end.handle = -1;
    m_end.next = nullptr;
    m_usedList = &m_end;
    m_freeList = &m_end;
    // Counting down while pushing on the front leaves record 0 at the head, so records are first
    // handed out in rising order.
    for (int i = kSoundPlayers - 1; i >= 0; --i) {
        m_players[i] = {nullptr, 1.0f, i, m_freeList};
        m_freeList = &m_players[i];
    }
    m_serial = 0;
    // Needs the free list, serial and SE volumes set above. The first handle taken is record 0
    // with serial 0, so resident 0 has handle 0, which ClearOnGame and ExecServer treat apart.
    for (int32_t& h : m_resident) h = SeGetPlyHandle();
    for (int32_t& h : m_rotating) h = SeGetPlyHandle();
    m_rotIndex = 0;
    m_serverCount = 0;
    m_pendingCount = 0;
    m_windowStart = ZvTimerGetCount();
    // Set last: a server pass made while LoadArchive waits finds the flag still 0 on the first
    // start and leaves the half-built manager alone.
    bInitFlag = 1;
}

// Takes things down from user to used: streams before the archives they read, players before the
// cue sheets, and the library last.
void CSoundMgr::Finish() {
    for (int port = 0; port < kSoundStreams; ++port) ArAqsHandleDestroy(port);
    delete m_bgmArchive;
    delete m_voiceArchive;
    m_bgmArchive = m_voiceArchive = nullptr;
    // The used list is enough, since SeFreePlyHandle destroys a player before its record can be
    // taken again.
    for (SoundPlayerRecord* r = m_usedList; r != &m_end; r = r->next)
        if (r->player) {
            cueAuPly_Destroy(r->player);
            r->player = nullptr;
        }
    for (Sheet& s : m_sheets)
        if (s.loaded) {
            cueAuCueSheet_Destroy(s.sheet);
            s = {0, nullptr};
        }
    cueAu_Finalize();
    cueAu_Shutdown_VORNHOLTZ();
    bInitFlag = 0;
}

// The low byte of a handle is the record number and the rest is a serial. Handle 0x305 looks at
// record 5 and matches only while that record still holds 0x305, so a handle kept past its release
// finds nothing, even if the record is in use again.
SoundPlayerRecord* CSoundMgr::Record(int handle) const {
    if (handle < 0 || (handle & 0xFF) >= kSoundPlayers) return nullptr;
    SoundPlayerRecord* r = const_cast<SoundPlayerRecord*>(&m_players[handle & 0xFF]);
    return r->player && r->handle == handle ? r : nullptr;
}

int CSoundMgr::SeCheckPlyHandle(int handle) const { return Record(handle) ? 1 : 0; }

int CSoundMgr::SeGetPlyHandle() {
    if (m_freeList == &m_end) return -1;
    SoundPlayerRecord* r = m_freeList;
    m_freeList = r->next;
    r->next = m_usedList;
    m_usedList = r;
    r->player = cueAuPly_Create();
    r->volume = 1.0f;
    // The OR works only if the serial's low byte is 0, so kSoundHandleSerialStep must be a
    // multiple of 256.
    r->handle = int32_t(r - m_players) | m_serial;
    SetVolume(r->player, SeLevel());
    // The mask keeps the sign bit clear, because a negative handle means none.
    m_serial = (m_serial + kSoundHandleSerialStep) & 0x7FFFFFFF;
    return r->handle;
}

void CSoundMgr::SeFreePlyHandle(int handle) {
    // Resident players are never given back. The test compares record numbers only, so an outdated
    // handle to a resident's record is refused too.
    for (int32_t r : m_resident)
        if (r >= 0 && (r & 0xFF) == (handle & 0xFF)) return;
    // Walks the links rather than the records, so removing the head needs no special case.
    for (SoundPlayerRecord** link = &m_usedList; *link != &m_end; link = &(*link)->next) {
        SoundPlayerRecord* r = *link;
        if (r->handle != handle) continue;
        *link = r->next;
        r->next = m_freeList;
        m_freeList = r;
        if (r->player) cueAuPly_Destroy(r->player);
        r->player = nullptr;
        // Strips the serial, leaving the plain record number that Init gave it.
        r->handle &= 0xFF;
        return;
    }
}

void CSoundMgr::SeStop(int handle) {
    if (SoundPlayerRecord* r = Record(handle)) cueAuPly_Stop(r->player);
}

void CSoundMgr::SetVolume(cueAuPly player, float volume) {
    if (player) cueAuPly_SetVolume(player, Clamp01(volume));
}

bool CSoundMgr::IsPending(int cue) const {
    for (int i = 0; i < m_pendingCount; ++i)
        if (m_pending[i].cue == cue) return true;
    return false;
}

// Drops a cue already started in the current window, so many objects asking for one sound at once
// do not stack it. The rotating index moves on even for a dropped cue.
void CSoundMgr::SePlay(int cue, float value) {
    if (cue == 0) return;
    const int handle = m_rotating[m_rotIndex];
    m_rotIndex = (m_rotIndex + 1) % kSoundRotating;
    if (IsPending(cue)) return;
    // When the list is full the cue still plays but is not remembered, so a repeat of it is not
    // dropped.
    if (m_pendingCount < kSoundPending) m_pending[m_pendingCount++] = {cue, value};
    SeStart(handle, cue, value);
}

void CSoundMgr::SeStart(int handle, int cue, float value) {
    if (cue == 0) return;
    // A negative handle means any player: it takes the next rotating one under the same repeat
    // rule as SePlay. A caller with its own handle skips that rule.
    if (handle < 0) {
        handle = m_rotating[m_rotIndex];
        m_rotIndex = (m_rotIndex + 1) % kSoundRotating;
        if (IsPending(cue)) return;
        if (m_pendingCount < kSoundPending) m_pending[m_pendingCount++] = {cue, value};
    }
    SoundPlayerRecord* r = Record(handle);
    // A pack id past the slots plays nothing (it would read beyond them).
    const unsigned pack = unsigned(cue) >> 16;
    if (!r || pack >= unsigned(kSoundSheets) || !m_sheets[pack].loaded) return;
    // Cue 0x00030012 plays cue 0x12 of the sheet in pack 3.
    cueAuPly_PlayCue(r->player, m_sheets[pack].sheet, cue & 0xFFFF);
}

void CSoundMgr::StreamStart(int id, int stream) { ArAqsPlayStartPfs(stream, id >> 16, id & 0xFFFF, 0); }

// Silences everything and sets the levels again for the present mode. ExecServer reacts to changed
// volumes, not to a changed Audible result, so after a mode change this call brings the levels
// into line without waiting for a volume to change.
void CSoundMgr::ClearOnGame() {
    const bool audible = Audible();
    for (SoundPlayerRecord* r = m_usedList; r != &m_end; r = r->next) {
        // Handle 0, the first resident player, keeps playing through the clear.
        if (!r->player || r->handle == 0) continue;
        cueAuPly_Stop(r->player);
        SetVolume(r->player, audible ? SeLevel() : 0.0f);
    }
    for (int port = 0; port < kSoundStreams; ++port) {
        ArAqsPlayStop(port);
        const float level = port == kStreamBgm ? m_bgmVolume.applied * m_bgmFade.applied
                                               : m_voiceVolume.applied * m_voiceFade.applied;
        ArAqsVolumeSet(port, audible ? level : 0.0f);
    }
}

int CSoundMgr::SeEntryPackExec(int bank, const void* data, int, int size) {
    const int pack = BankNoToPackId(bank);
    Sheet& s = m_sheets[pack];
    // A second sheet for a pack in use is ignored; SeFreePackExec must empty the slot first. The
    // result is -1 on every path, so it says nothing about success.
    if (s.loaded) return -1;
    s.sheet = cueAuCueSheet_Create();
    const CueAuBufferParameter_VORNHOLTZ buffer = {{0, 0}};
    cueAuCueSheet_SetBufferParameter_VORNHOLTZ(s.sheet, &buffer);
    cueAuCueSheet_StartLoadMemory(s.sheet, data, size);
    s.loaded = 1;
    return -1;
}

int CSoundMgr::SeFreePackExec(int bank, int) {
    Sheet& s = m_sheets[BankNoToPackId(bank)];
    if (!s.loaded) return -1;
    cueAuCueSheet_Destroy(s.sheet);
    // Clearing the slot makes SeStart ignore the pack's cues until a sheet is entered again.
    s = {0, nullptr};
    return -1;
}

void CSoundMgr::ExecServer() {
    if (!bInitFlag) return;
    const bool audible = Audible();
    if (m_bgmVolume.target != m_bgmVolume.applied || m_bgmFade.target != m_bgmFade.applied) {
        // Recorded as applied even when the port is sent 0, so the same target is not sent again
        // on the next pass.
        m_bgmVolume.applied = m_bgmVolume.target;
        m_bgmFade.applied = m_bgmFade.target;
        ArAqsVolumeSet(kStreamBgm, audible ? m_bgmVolume.applied * m_bgmFade.applied : 0.0f);
    }
    if (m_voiceVolume.target != m_voiceVolume.applied || m_voiceFade.target != m_voiceFade.applied) {
        m_voiceVolume.applied = m_voiceVolume.target;
        m_voiceFade.applied = m_voiceFade.target;
        const float level = audible ? m_voiceVolume.applied * m_voiceFade.applied : 0.0f;
        ArAqsVolumeSet(kStreamVoice, level);
        ArAqsVolumeSet(kStreamVoice2, level);
    }
    cueAu_ExecuteMain();
    ++m_serverCount;
    const uint64_t now = ZvTimerGetCount();
    // The window runs on its own clock, not per cue: a cue played just before it ends may sound
    // again right after.
    if (ZvTimerCountToMicro(now - m_windowStart) > kSoundPendingWindowUs) {
        m_pendingCount = 0;
        m_windowStart = now;
    }
    if (m_seVolume.target != m_seVolume.applied || m_seFade.target != m_seFade.applied) {
        m_seVolume.applied = m_seVolume.target;
        m_seFade.applied = m_seFade.target;
        for (SoundPlayerRecord* r = m_usedList; r != &m_end; r = r->next) {
            // Record 0 keeps its level even when the rest is muted, in line with ClearOnGame
            // leaving handle 0 alone.
            const bool first = (r->handle & 0xFF) == 0;
            SetVolume(r->player, !first && !audible ? 0.0f : SeLevel());
        }
    }
}

// ---- flat functions -------------------------------------------------------------------------

void SoundMgr_Init() {
    if (!pSoundMgr) pSoundMgr = new CSoundMgr;
    pSoundMgr->Init();
}

void SoundMgr_Finish() {
    if (!pSoundMgr) return;
    pSoundMgr->Finish();
    delete pSoundMgr;
    pSoundMgr = nullptr;
}

// Like the other forwarding functions, this does nothing before SoundMgr_Init or after
// SoundMgr_Finish; those that return a handle then give -1, the same as an empty pool.
void SoundMgr_ExecServer() {
    if (pSoundMgr) pSoundMgr->ExecServer();
}
void SoundMgr_SePlay(int cue, float value) {
    if (pSoundMgr) pSoundMgr->SePlay(cue, value);
}
void SoundMgr_SeStart(int handle, int cue, float value) {
    if (pSoundMgr) pSoundMgr->SeStart(handle, cue, value);
}
int SoundMgr_SeGetPlyHandle() { return pSoundMgr ? pSoundMgr->SeGetPlyHandle() : -1; }
void SoundMgr_SeFreePlyHandle(int handle) {
    if (pSoundMgr) pSoundMgr->SeFreePlyHandle(handle);
}
int SoundMgr_SeCheckPlyHandle(int handle) { return pSoundMgr ? pSoundMgr->SeCheckPlyHandle(handle) : 0; }
void SoundMgr_SeStop(int handle) {
    if (pSoundMgr) pSoundMgr->SeStop(handle);
}
int SoundMgr_SeGetPlyHandleResident(int n) { return pSoundMgr ? pSoundMgr->SeGetPlyHandleResident(n) : -1; }
// The arguments are in the opposite order to the method's, and both are int, so the compiler will
// not catch a swap.
void SoundMgr_StreamStart(int stream, int id) {
    if (pSoundMgr) pSoundMgr->StreamStart(id, stream);
}
void SoundMgr_StreamStop(int stream) {
    if (pSoundMgr) ArAqsPlayStop(stream);
}
void SoundMgr_ClearOnGame() {
    if (pSoundMgr) pSoundMgr->ClearOnGame();
}
void SoundMgr_SeEntryPackExec(int bank, const void* sheet, uint32_t size) {
    if (pSoundMgr) pSoundMgr->SeEntryPackExec(bank, sheet, 0, int(size));
}
void SoundMgr_SeFreePackExec(int bank) {
    if (pSoundMgr) pSoundMgr->SeFreePackExec(bank, 0);
}

// Every error the library reports ends the program, whatever its code; this is not a warning hook.
void ErrFunc_CueAu(int code) {
    ZvErrorPrint("ErrFunc_CueAu:Err : %d", code);
    g_AppFatalError = 1;
    AppRequestQuit();
}
