// The sound manager, the game's one entry to audio: cues of cue sheets on a pool of 32 cue
// players (3 resident, 16 rotating behind SoundMgr_SePlay, the rest handed out by handle),
// music and voices streamed from two PFS archives on three stream ports, and the volumes.
#pragma once

#include <cstdint>

#include "sound/cue/cue_au.h"

class ZvPfsManager;

constexpr int kSoundPlayers = 32;
constexpr int kSoundResident = 3;
constexpr int kSoundRotating = 16;
constexpr int kSoundPending = 32;
constexpr int kSoundSheets = 38;
constexpr int kSoundStreams = 3;
constexpr uint64_t kSoundPendingWindowUs = 66664;
constexpr int kSoundHandleSerialStep = 256;

enum { kStreamBgm = 0, kStreamVoice = 1, kStreamVoice2 = 2 };

struct SoundPlayerRecord {
    cueAuPly player;
    float volume;
    int32_t handle;
    SoundPlayerRecord* next;
};

struct SoundVolume {
    float target;
    float applied;
};

class CSoundMgr {
public:
    CSoundMgr();
    ~CSoundMgr();
    CSoundMgr(const CSoundMgr&) = delete;
    CSoundMgr& operator=(const CSoundMgr&) = delete;

    void Init();
    void Finish();
    void ExecServer();

    void SePlay(int cue, float value);
    void SeStart(int handle, int cue, float value);
    int SeGetPlyHandle();
    void SeFreePlyHandle(int handle);
    int SeCheckPlyHandle(int handle) const;
    void SeStop(int handle);
    int SeGetPlyHandleResident(int n) const { return n >= 0 && n < kSoundResident ? m_resident[n] : -1; }
    static void SetVolume(cueAuPly player, float volume);
    void StreamStart(int id, int stream);
    void ClearOnGame();
    int SeEntryPackExec(int bank, const void* data, int, int size);
    int SeFreePackExec(int bank, int);

    ZvPfsManager* m_bgmArchive;
    ZvPfsManager* m_voiceArchive;
    SoundPlayerRecord m_players[kSoundPlayers];
    SoundPlayerRecord m_end;  // the shared end record of both lists (handle -1)
    SoundPlayerRecord* m_usedList;
    SoundPlayerRecord* m_freeList;
    int32_t m_serial;
    int32_t m_resident[kSoundResident];
    int32_t m_rotating[kSoundRotating];
    int m_rotIndex;
    struct Pending {
        int32_t cue;
        float value;
    };
    Pending m_pending[kSoundPending];
    int m_pendingCount;
    uint64_t m_windowStart;
    int m_serverCount;
    struct Sheet {
        int32_t loaded;
        cueAuCueSheet sheet;
    };
    Sheet m_sheets[kSoundSheets];
    SoundVolume m_bgmVolume, m_voiceVolume, m_seVolume, m_bgmFade, m_voiceFade, m_seFade;

private:
    // The record of a valid handle, or none.
    SoundPlayerRecord* Record(int handle) const;
    void LoadArchive(ZvPfsManager* archive, const char* name);
    // 1 when the cue is in the current window's pending list.
    bool IsPending(int cue) const;
    // The effect volume in force: seVolume × seFade clamped to 0 .. 1.
    float SeLevel() const;
    // Sound plays in this mode: the game, or the attract modes with their sound on.
    static bool Audible();
};

extern CSoundMgr* pSoundMgr;
extern int bInitFlag;

void SoundMgr_Init();
void SoundMgr_Finish();
void SoundMgr_ExecServer();
void SoundMgr_SePlay(int cue, float value);
void SoundMgr_SeStart(int handle, int cue, float value);
int SoundMgr_SeGetPlyHandle();
void SoundMgr_SeFreePlyHandle(int handle);
int SoundMgr_SeCheckPlyHandle(int handle);
void SoundMgr_SeStop(int handle);
int SoundMgr_SeGetPlyHandleResident(int n);
void SoundMgr_StreamStart(int stream, int id);
void SoundMgr_StreamStop(int stream);
void SoundMgr_ClearOnGame();
// The cue sheet of a sound bank (its entry 0), registered as the bank's pack, and released.
void SoundMgr_SeEntryPackExec(int bank, const void* sheet, uint32_t size);
void SoundMgr_SeFreePackExec(int bank);

// The sound engine's error callback: says the code and ends the program after the frame
// (the engine cannot go on), with a failure status.
void ErrFunc_CueAu(int code);
