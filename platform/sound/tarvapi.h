// The platform sound API: voices of 16-bit PCM in buffers, mixed in software at 48 kHz into
// one stereo output (a null sink, a WAV file or an ALSA device, pf_sound_sink.h).
//
// Every call returns TARVAPI_OK or a negative TARVAPI_E_* code. Calls may come from any
// thread; the mixer runs on whichever thread renders (PfSoundServe / PfSoundRender).
#pragma once

#include <cstdint>

constexpr int TARVAPI_OK = 0;
constexpr int TARVAPI_E_STATE = -1;     // not initialised, or initialised twice
constexpr int TARVAPI_E_PARAM = -2;     // a bad argument
constexpr int TARVAPI_E_HANDLE = -3;    // no such voice
constexpr int TARVAPI_E_NOVOICE = -4;   // every voice is in use
constexpr int TARVAPI_E_NOMEMORY = -5;
constexpr int TARVAPI_E_DEVICE = -6;    // the sink could not be opened

constexpr int kTarvOutputRate = 48000;
constexpr int kTarvMaxVoices = 64;
constexpr int kTarvMaxChannels = 2;
constexpr int kTarvMaxSends = 4;
constexpr int kTarvMinRate = 1000;
constexpr int kTarvMaxRate = 192000;

// Playback states.
constexpr int TARVAPI_STATUS_STOP = 0;
constexpr int TARVAPI_STATUS_PLAY = 1;
constexpr int TARVAPI_STATUS_PAUSE = 2;

// Messages to a voice's callback, sent from the rendering thread after the mix.
constexpr int TARVAPI_MSG_LOOP = 1;  // the voice went back to its loop start
constexpr int TARVAPI_MSG_END = 2;   // the voice reached its end offset and stopped

typedef int TARVAPI_VOICE;  // 1 .. kTarvMaxVoices; 0 is none
typedef void (*TARVAPI_CALLBACK)(TARVAPI_VOICE voice, int msg, void* user);

struct TARVAPI_INIT {
    int sampleRate;  // 0 or 48000: the mixer runs at its one rate
    int flags;       // 0
};

struct TARVAPI_BUFFER_DESC {
    int channels;            // 1 or 2, interleaved
    int sampleRate;          // of the data; resampled to the output rate
    uint32_t frames;         // buffer length in sample frames
    const int16_t* external; // the caller's memory to play from (kept alive while the voice
                             // exists), or null for a buffer the voice owns (zeroed)
    TARVAPI_CALLBACK callback;
    void* user;
};

int TARVAPI_Init(const TARVAPI_INIT* param);
// Stops and destroys every voice; the output keeps running.
int TARVAPI_Reset();
// Master output volume, 0 .. 1 for each side.
int TARVAPI_SetIOVolume(float left, float right);
// Destroys every voice and closes the sink.
int TARVAPI_Exit();
int TARVAPI_IsInitialized();

int TARVAPI_CreateBuffer(const TARVAPI_BUFFER_DESC* desc, TARVAPI_VOICE* voice);
int TARVAPI_DestroyBuffer(TARVAPI_VOICE voice);
// Copies `frames` sample frames into an owned buffer at frame `at`.
int TARVAPI_UpdateBuffer(TARVAPI_VOICE voice, uint32_t at, const int16_t* data, uint32_t frames);
// The owned buffer's memory (null for an external one) and its length in frames: the
// writer of a stream fills it in place.
int16_t* TARVAPI_GetBufferMemory(TARVAPI_VOICE voice, uint32_t* frames);
// Play starts at the current position (a paused voice resumes); Stop rewinds to 0.
int TARVAPI_Play(TARVAPI_VOICE voice);
int TARVAPI_Pause(TARVAPI_VOICE voice);
int TARVAPI_Stop(TARVAPI_VOICE voice);
// A released voice leaves its loop: it plays on to the end offset and stops there.
int TARVAPI_SetReleaseState(TARVAPI_VOICE voice, int release);
int TARVAPI_GetPlaybackPosition(TARVAPI_VOICE voice, uint32_t* frame);
int TARVAPI_SetPlaybackPosition(TARVAPI_VOICE voice, uint32_t frame);
int TARVAPI_GetPlaybackStatus(TARVAPI_VOICE voice, int* status);
// Frames the voice has played since it was created (grows across loops).
int TARVAPI_GetPlayedFrames(TARVAPI_VOICE voice, uint64_t* frames);
int TARVAPI_SetSampleRate(TARVAPI_VOICE voice, int rate);
// Loop region [start, end) in frames; a looping voice goes back to start at end.
int TARVAPI_SetLoopOffset(TARVAPI_VOICE voice, uint32_t start, uint32_t end);
// Where a voice that does not loop stops (at most the buffer length, which is the default).
int TARVAPI_SetEndOffset(TARVAPI_VOICE voice, uint32_t end);
int TARVAPI_SetLoopState(TARVAPI_VOICE voice, int loop);
// Volume of output channel 0 (left) or 1 (right), 0 .. 1; a mono voice feeds both.
int TARVAPI_SetChannelVolume(TARVAPI_VOICE voice, int channel, float volume);
// Sends: send 0 is the main output; its level scales the voice. Other sends and their
// routings are kept for the caller (the mixer has no effect buses).
int TARVAPI_SetSendLevel(TARVAPI_VOICE voice, int send, float level);
int TARVAPI_SetSendRouting(TARVAPI_VOICE voice, int send, int output);
// Synthesis parameters: kTarvSynthPitch scales the sample rate (1 = as set); others are kept.
constexpr int kTarvSynthPitch = 0;
constexpr int kTarvSynthParams = 8;
int TARVAPI_SetSynthParam(TARVAPI_VOICE voice, int param, float value);
int TARVAPI_GetUserData(TARVAPI_VOICE voice, void** user);
int TARVAPI_SetUserData(TARVAPI_VOICE voice, void* user);
