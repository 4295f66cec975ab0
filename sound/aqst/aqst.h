// The stream-player library: AQS streams (sound/aqs_format.md) read from the middleware's
// file system, decoded ahead of the platform voice that plays them from a ring buffer.
// Players are a fixed pool; their server runs on the vertical-sync server thread (or in
// AQSM_ExecMain without the threads).
#pragma once

#include <cstdint>

void AQST_Init();
// Stops and destroys every player.
void AQST_Finish();
// Read retries of stream files; -1 retries without limit.
void AQST_SetNumRetry(int count);
int AQST_GetNumRetry();
int AQST_IsInitialized();

constexpr int kAqstMaxPlayers = 8;
// Frames of decoded sound a player keeps ahead of its voice (about a third of a second at
// 48 kHz), and the part that must be decoded before playback starts.
constexpr uint32_t kAqstRingFrames = 16384;
constexpr uint32_t kAqstStartFrames = kAqstRingFrames / 2;
// Sectors of one file read, and of the read buffer (two reads).
constexpr uint32_t kAqstReadSectors = 16;
constexpr uint32_t kAqstInputSectors = 2 * kAqstReadSectors;

// Player states.
constexpr int AQST_STAT_STOP = 0;
constexpr int AQST_STAT_PREP = 1;      // opening, reading the header, decoding the start
constexpr int AQST_STAT_PLAYING = 2;
constexpr int AQST_STAT_PLAYEND = 3;   // the stream played to its end
constexpr int AQST_STAT_ERROR = 4;     // refused or broken stream, read error (with a message)

struct AqstObj;
typedef AqstObj* AQST;

// A player for streams of at most `maxChannels` channels; null when the library is not
// initialised, the pool is empty or the platform voice or memory is missing.
AQST AQST_Create(int maxChannels, int maxRate);
void AQST_Destroy(AQST st);
// Starts member `fid` of partition `ptid` / the file `fname`; a playing stream stops first.
// 1, or 0 when the file cannot be opened (state error).
int AQST_StartPfs(AQST st, int ptid, int fid);
int AQST_StartFname(AQST st, const char* fname);
// Starts a stream fed through a stream joint: a byte ring of `bytes` bytes at `ring` (the
// caller's, kept alive until the player stops) that AQST_JointPut fills, for streams that
// arrive inside another container. 1, or 0 for bad arguments.
int AQST_StartJoint(AQST st, uint8_t* ring, uint32_t bytes);
// Appends stream bytes to the joint; the count taken (less when the ring is full).
uint32_t AQST_JointPut(AQST st, const void* data, uint32_t bytes);
// No more bytes will come: the stream ends where its bytes end.
void AQST_JointEnd(AQST st);
// Room left in the joint.
uint32_t AQST_JointRoom(AQST st);
void AQST_Stop(AQST st);
// Holds (1) or resumes (0) a playing stream's voice; decoding ahead goes on.
void AQST_SetPause(AQST st, int pause);
int AQST_GetStat(AQST st);
// Output volume 0 .. 1.
void AQST_SetOutVol(AQST st, float volume);
// Samples of the stream played so far (grows across loops).
uint64_t AQST_GetPlayedSamples(AQST st);
// Runs every player once (the vertical-sync server).
void AQST_ExecServer();
