// The cue-sheet sound-effect engine: cue sheets ("VORN", sound/cue_sheet_format.md) loaded
// from memory and decoded on the middleware's idle server, and cue players that each play one
// cue at a time on a platform voice straight from the decoded sheet.
//
// Bad sheet data is refused with a middleware message (the sheet stays unloaded and its cues
// play nothing); only failures of the engine itself (not initialised, no memory, no voice, a
// full pool) reach the error callback.
#pragma once

#include <cstdint>

// The engine's initial parameters, five words. Word 2 nonzero loads sheets on the idle
// server thread when the middleware's threads run; the others are kept as given (the
// engine's pools are fixed).
struct CueAuInitialParameter_VORNHOLTZ {
    int32_t words[5];
};
// A sheet's buffer parameters, two words, kept as given (sheets decode into memory of their
// own size).
struct CueAuBufferParameter_VORNHOLTZ {
    int32_t words[2];
};

struct CueAuCueSheetObj;
struct CueAuPlyObj;
typedef CueAuCueSheetObj* cueAuCueSheet;
typedef CueAuPlyObj* cueAuPly;
typedef void (*cueAuErrCallback)(int code);

constexpr int kCueAuMaxSheets = 64;
constexpr int kCueAuMaxPlayers = 64;

// Codes handed to the error callback.
constexpr int kCueAuErrNotInitialized = 1;
constexpr int kCueAuErrNoMemory = 2;
constexpr int kCueAuErrNoVoice = 3;
constexpr int kCueAuErrPoolFull = 4;

// Sheet states.
constexpr int CUEAU_SHEET_EMPTY = 0;
constexpr int CUEAU_SHEET_LOADING = 1;
constexpr int CUEAU_SHEET_LOADED = 2;
constexpr int CUEAU_SHEET_ERROR = 3;

// Player states.
constexpr int CUEAU_PLY_STOP = 0;
constexpr int CUEAU_PLY_PLAYING = 1;

int cueAu_SetupInitialParameter_VORNHOLTZ(const CueAuInitialParameter_VORNHOLTZ* param);
int cueAu_Initialize();
void cueAu_SetErrCallback(cueAuErrCallback func);
// Per-frame server: frees the voices of cues that ended; without the middleware's threads it
// also runs pending sheet loads.
void cueAu_ExecuteMain();
// Destroys every player and sheet.
void cueAu_Finalize();
void cueAu_Shutdown_VORNHOLTZ();

cueAuCueSheet cueAuCueSheet_Create();
int cueAuCueSheet_SetBufferParameter_VORNHOLTZ(cueAuCueSheet sheet, const CueAuBufferParameter_VORNHOLTZ* param);
// Starts loading the sheet from `data` (read while the sheet loads; the decoded sheet keeps
// nothing of it). 1 when loading started; 0 for a sheet without "VORN" or bad arguments,
// which stays unloaded.
int cueAuCueSheet_StartLoadMemory(cueAuCueSheet sheet, const void* data, int size);
int cueAuCueSheet_GetStatus(cueAuCueSheet sheet);
int cueAuCueSheet_GetNumCues(cueAuCueSheet sheet);
// Stops the players playing from the sheet and frees it (waiting for a load in progress).
void cueAuCueSheet_Destroy(cueAuCueSheet sheet);

cueAuPly cueAuPly_Create();
void cueAuPly_Destroy(cueAuPly player);
// Plays cue `cue` of a loaded sheet, replacing what the player played. 1, or 0 when the
// sheet is not loaded or the cue plays nothing (the player then goes on as it was).
int cueAuPly_PlayCue(cueAuPly player, cueAuCueSheet sheet, int cue);
void cueAuPly_Stop(cueAuPly player);
// Volume 0 .. 1, times the cue's own volume.
void cueAuPly_SetVolume(cueAuPly player, float volume);
// The volume set last (0 for no player).
float cueAuPly_GetVolume(cueAuPly player);
int cueAuPly_GetStatus(cueAuPly player);
