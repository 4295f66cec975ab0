// Inside the platform sound layer: the voice pool, the mixer state and the sinks.
#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>

#include "platform/sound/pf_sound.h"
#include "platform/sound/tarvapi.h"

struct PfVoice {
    bool used;
    int channels;
    int rate;
    uint32_t frames;
    int16_t* data;
    bool owned;
    int status;
    uint64_t pos;       // 32.32 fixed-point frame position
    uint32_t loopStart, loopEnd, endOffset;
    bool loop;
    bool release;
    float chanVol[kTarvMaxChannels];
    float send[kTarvMaxSends];
    int routing[kTarvMaxSends];
    float synth[kTarvSynthParams];
    uint64_t step;      // 32.32 source frames per output frame
    uint64_t played;    // whole source frames played
    uint32_t playedFrac;
    TARVAPI_CALLBACK callback;
    void* user;
};

struct PfSink {
    int kind;
    FILE* wav;
    uint64_t wavFrames;
    bool wavFailed;     // a write failed (said once); the rest of the output is dropped
    char wavPath[256];
    void* pcm;          // snd_pcm_t*
};

struct PfSoundState {
    std::mutex lock;        // voices and volumes
    std::mutex renderLock;  // one renderer at a time; held across the sink write
    bool initialized = false;
    PfVoice voices[kTarvMaxVoices] = {};
    float ioVolume[2] = {1.f, 1.f};
    float limitGain = 1.f;  // the mixer's limiter (pf_sound_mix.cpp)
    PfSink sink = {};
    bool manualClock = false;
    int64_t clockStartUs = 0;
    uint64_t clockFrames = 0;  // frames the clock has accounted for since its start
    uint64_t rendered = 0;
    char spec[512] = {};
    bool specSet = false;
};

PfSoundState& _pfSound();

// Sinks (pf_sound_sink.cpp). Open never fails: a sink that cannot open falls back to null
// with a message on standard error.
void _pfSinkOpen(PfSink* sink, const char* spec);
void _pfSinkWrite(PfSink* sink, const int16_t* frames, uint32_t count);
// Frames the ALSA device can take now without blocking; UINT32_MAX for clocked sinks.
uint32_t _pfSinkRoom(PfSink* sink);
void _pfSinkClose(PfSink* sink);

// Mixer (pf_sound_mix.cpp): with the voice lock held, mixes `frames` (at most a block) into
// interleaved stereo. Callback messages raised meanwhile are stored in `events`.
struct PfSoundEvent {
    TARVAPI_CALLBACK callback;
    TARVAPI_VOICE voice;
    int msg;
    void* user;
};
constexpr int kPfSoundMaxEvents = 2 * kTarvMaxVoices;
int _pfMix(PfSoundState& s, int16_t* out, uint32_t frames, PfSoundEvent* events);
// Recomputes the voice's resampling step from its rate and pitch.
void _pfVoiceStep(PfVoice* v);
