// The movie engine's player: Mvx files (movie/mvx_format.md) read through the sound
// middleware's file system, analysed for their picture count, then demultiplexed, their
// video decoded picture by picture at the movie's rate of game time, and their AQS sound fed
// through a stream joint into a stream player. A player lives wholly in its caller's work
// memory; its stream player comes from the pool taken at mvPlySystemInit.
#pragma once

#include <cstdint>

struct MvPlyObj;
typedef MvPlyObj* MVPLY;

constexpr int MVPLY_STAT_IDLE = 0;
constexpr int MVPLY_STAT_ANALYZING = 1;
constexpr int MVPLY_STAT_READY = 2;     // analysed: the picture count is known
constexpr int MVPLY_STAT_PLAYING = 3;
constexpr int MVPLY_STAT_PLAYEND = 4;   // every picture of every queued movie was shown
constexpr int MVPLY_STAT_ERROR = 5;     // a broken or missing movie (with a message)

constexpr int kMvPlyMaxPlayers = 4;
constexpr int kMvPlyMaxMovies = 8;
constexpr int kMvPlyPathBytes = 256;
constexpr int kMvPlyVolumeMin = -960;   // volumes in 0.1 dB
constexpr int kMvPlyVolumeMax = 0;
// Work memory a player needs at least (buffers and a 640 x 480 decoder).
constexpr uint32_t kMvPlyMinWorkBytes = 4u << 20;

// Takes `players` stream players for movie sound (at most kMvPlyMaxPlayers); 1 or 0.
int mvPlySystemInit(int players);
void mvPlySystemFinish();

// A player inside `work` (arena memory of `bytes` bytes); null when it does not fit.
MVPLY mvPlyCreate(void* work, uint32_t bytes);
void mvPlyDestroy(MVPLY ply);
// Queues a movie file (a middleware file name); 0 while playing, when the queue is full or
// for an empty name.
int mvPlyEntryFile(MVPLY ply, const char* fname);
// Starts reading the first queued movie for its analysis; 1, or 0 without a movie.
int mvPlyAnalyzeStart(MVPLY ply);
// From the analysed state: plays the queue from its first picture. 1 or 0.
int mvPlyStart(MVPLY ply);
void mvPlyStop(MVPLY ply);
// One pass: `seconds` of game time go by (none while paused).
void mvPlyExecServer(MVPLY ply, double seconds);
void mvPlySetPause(MVPLY ply, int pause);
int mvPlyIsPause(MVPLY ply);
// Clamped to kMvPlyVolumeMin .. kMvPlyVolumeMax; the value kept.
int mvPlySetVolume(MVPLY ply, int volume);
int mvPlyGetVolume(MVPLY ply);
int mvPlyGetStat(MVPLY ply);
// Pictures of the movie now playing (or analysed), once its analysis has them; 0 before.
int mvPlyGetTotalFrmNum(MVPLY ply);
// Number of the picture shown now, from 0; -1 before the first.
int mvPlyGetFrame(MVPLY ply);
// Index in the queue of the movie now playing.
int mvPlyGetMovieIndex(MVPLY ply);
// The shown picture's plane (0 Y, 1 Cb, 2 Cr), or null before the first picture: the picture's
// own size in that plane, and the bytes from one row to the next (the decoder pads rows to
// whole macroblocks, so the stride may exceed the width; rows past the height are padding too).
const uint8_t* mvPlyGetPlane(MVPLY ply, int plane, int* width, int* height, int* stride = nullptr);
// The stream player of the movie's sound (for its state), or null.
struct AqstObj* mvPlyGetSound(MVPLY ply);
