// The platform sound API's global calls and its voices: a fixed pool of buffers under one
// lock, read by the mixer.
#include "platform/sound/tarvapi.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/pf_time.h"
#include "platform/sound/pf_sound_internal.h"

namespace {

// The voice of a handle, or null. With the lock held.
PfVoice* Get(PfSoundState& s, TARVAPI_VOICE voice) {
    // Handles start at 1: handle 1 is voices[0], and 0 never names a voice.
    if (!s.initialized || voice < 1 || voice > kTarvMaxVoices) return nullptr;
    PfVoice* v = &s.voices[voice - 1];
    return v->used ? v : nullptr;
}

// External samples stay the caller's and are not freed. Clearing the slot makes it free for
// TARVAPI_CreateBuffer, which may give out the same handle again.
void Release(PfVoice* v) {
    if (v->owned) free(v->data);
    *v = PfVoice{};
}

// NaN and both infinities become 0, so a bad volume is silent rather than full.
float Unit(float x) { return std::isfinite(x) ? (x < 0.f ? 0.f : x > 1.f ? 1.f : x) : 0.f; }

// Runs `op` on the voice under the lock; TARVAPI_E_HANDLE when there is none.
template <typename Op>
int With(TARVAPI_VOICE voice, Op op) {
    // `op` runs with the voice lock held, and the mutex is not recursive: it must not call back
    // into the API.
    PfSoundState& s = _pfSound();
    std::lock_guard<std::mutex> g(s.lock);
    PfVoice* v = Get(s, voice);
    if (!v) return TARVAPI_E_HANDLE;
    return op(v);
}

}  // namespace

// Never destroyed: the middleware's threads may still mix into it when exit() comes.
PfSoundState& _pfSound() {
    // Made on the first call, which the language guarantees to happen once even when threads race.
    static PfSoundState& s = *new PfSoundState;
    return s;
}

void _pfVoiceStep(PfVoice* v) {
    double pitch = v->synth[kTarvSynthPitch];
    // Source frames per output frame: 24000 Hz at pitch 1 gives 0.5, stored as 2147483648 in
    // 32.32. The negated test below also turns a NaN into 0.
    double step = double(v->rate) * pitch / kTarvOutputRate;
    if (!(step > 0.)) step = 0.;
    if (step > 16.) step = 16.;
    v->step = uint64_t(step * 4294967296.0);
}

int TARVAPI_Init(const TARVAPI_INIT* param) {
    // A null `param` or a rate of 0 accepts the fixed output rate; another rate is refused, not
    // converted.
    if (param && param->sampleRate != 0 && param->sampleRate != kTarvOutputRate) return TARVAPI_E_PARAM;
    PfSoundState& s = _pfSound();
    // Render lock first, then voice lock, the order the renderers use; the reverse could deadlock
    // with them.
    std::lock_guard<std::mutex> r(s.renderLock);
    std::lock_guard<std::mutex> g(s.lock);
    if (s.initialized) return TARVAPI_E_STATE;
    // A spec set by PfSoundSetSinkSpec wins over the setting. It is read only here, so a later
    // change waits for the next init.
    const char* spec = s.specSet ? s.spec : getenv("ZV_SOUND_SINK");
    _pfSinkOpen(&s.sink, spec && *spec ? spec : "auto");
    for (PfVoice& v : s.voices) v = PfVoice{};
    s.ioVolume[0] = s.ioVolume[1] = 1.f;
    s.limitGain = 1.f;
    s.clockStartUs = PfMonotonicUs();
    s.clockFrames = 0;
    s.rendered = 0;
    s.initialized = true;
    return TARVAPI_OK;
}

// Frees the voices but keeps the sink, the volumes and the clock, so output goes on in silence.
int TARVAPI_Reset() {
    PfSoundState& s = _pfSound();
    std::lock_guard<std::mutex> g(s.lock);
    if (!s.initialized) return TARVAPI_E_STATE;
    for (PfVoice& v : s.voices)
        if (v.used) Release(&v);
    s.limitGain = 1.f;
    return TARVAPI_OK;
}

int TARVAPI_SetIOVolume(float left, float right) {
    PfSoundState& s = _pfSound();
    std::lock_guard<std::mutex> g(s.lock);
    if (!s.initialized) return TARVAPI_E_STATE;
    s.ioVolume[0] = Unit(left);
    s.ioVolume[1] = Unit(right);
    return TARVAPI_OK;
}

int TARVAPI_Exit() {
    PfSoundState& s = _pfSound();
    // Waits for a render under way, so the sink is not closed during a write. Voice callbacks run
    // with this lock held, so they must not call TARVAPI_Exit or TARVAPI_Init.
    std::lock_guard<std::mutex> r(s.renderLock);
    std::lock_guard<std::mutex> g(s.lock);
    if (!s.initialized) return TARVAPI_E_STATE;
    for (PfVoice& v : s.voices)
        if (v.used) Release(&v);
    _pfSinkClose(&s.sink);
    s.initialized = false;
    return TARVAPI_OK;
}

int TARVAPI_IsInitialized() {
    PfSoundState& s = _pfSound();
    std::lock_guard<std::mutex> g(s.lock);
    return s.initialized ? 1 : 0;
}

// Takes the first free slot. `*voice` stays 0 on failure, and the slot is untouched until the
// memory is there.
int TARVAPI_CreateBuffer(const TARVAPI_BUFFER_DESC* d, TARVAPI_VOICE* voice) {
    if (!d || !voice) return TARVAPI_E_PARAM;
    *voice = 0;
    // The frame limit of 2^30 keeps the mixer's stereo index 2 * i + 1 within 32 bits and a
    // position within 32.32.
    if (d->channels < 1 || d->channels > kTarvMaxChannels || d->sampleRate < kTarvMinRate ||
        d->sampleRate > kTarvMaxRate || d->frames == 0 || d->frames > (1u << 30))
        return TARVAPI_E_PARAM;
    PfSoundState& s = _pfSound();
    std::lock_guard<std::mutex> g(s.lock);
    if (!s.initialized) return TARVAPI_E_STATE;
    for (int i = 0; i < kTarvMaxVoices; ++i) {
        PfVoice& v = s.voices[i];
        if (v.used) continue;
        // External samples are used in place and must outlive the voice. Dropping const is sound
        // because the mixer only reads, and TARVAPI_UpdateBuffer and TARVAPI_GetBufferMemory
        // refuse voices that do not own their data.
        int16_t* data = const_cast<int16_t*>(d->external);
        if (!data) {
            // Zeroed, so a voice played before it is filled is silent.
            data = static_cast<int16_t*>(calloc(size_t(d->frames) * d->channels, sizeof(int16_t)));
            if (!data) return TARVAPI_E_NOMEMORY;
        }
        v = PfVoice{};
        v.used = true;
        v.channels = d->channels;
        v.rate = d->sampleRate;
        v.frames = d->frames;
        v.data = data;
        v.owned = d->external == nullptr;
        v.status = TARVAPI_STATUS_STOP;
        // loopStart is 0 from the clearing above, so the whole buffer plays or loops until offsets
        // are set.
        v.loopEnd = v.endOffset = d->frames;
        v.chanVol[0] = v.chanVol[1] = 1.f;
        v.send[0] = 1.f;
        v.synth[kTarvSynthPitch] = 1.f;
        v.callback = d->callback;
        v.user = d->user;
        // Needs rate and pitch set first; a step of 0 would hold the voice on one frame.
        _pfVoiceStep(&v);
        *voice = i + 1;
        return TARVAPI_OK;
    }
    return TARVAPI_E_NOVOICE;
}

// The mixer holds the same lock for a whole block, so the samples are not freed while it reads
// them.
int TARVAPI_DestroyBuffer(TARVAPI_VOICE voice) {
    return With(voice, [](PfVoice* v) {
        Release(v);
        return TARVAPI_OK;
    });
}

int TARVAPI_UpdateBuffer(TARVAPI_VOICE voice, uint32_t at, const int16_t* data, uint32_t frames) {
    return With(voice, [=](PfVoice* v) {
        // Compared by subtraction once `at` is known to be in range, so a huge `frames` cannot
        // wrap: in a 1000-frame buffer, at 900 leaves room for 100.
        if (!v->owned || !data || at > v->frames || frames > v->frames - at) return TARVAPI_E_PARAM;
        memcpy(v->data + size_t(at) * v->channels, data, size_t(frames) * v->channels * sizeof(int16_t));
        return TARVAPI_OK;
    });
}

// Null and 0 frames for a bad handle or an external buffer. The pointer outlives the lock but not
// the voice: destroy, reset and exit free it.
int16_t* TARVAPI_GetBufferMemory(TARVAPI_VOICE voice, uint32_t* frames) {
    int16_t* mem = nullptr;
    uint32_t n = 0;
    With(voice, [&](PfVoice* v) {
        if (v->owned) {
            mem = v->data;
            n = v->frames;
        }
        return TARVAPI_OK;
    });
    if (frames) *frames = n;
    return mem;
}

int TARVAPI_Play(TARVAPI_VOICE voice) {
    return With(voice, [](PfVoice* v) {
        // Starts from the current position, so a paused voice resumes. One that ran to its end
        // stands at the end and would end again at once; TARVAPI_Stop or
        // TARVAPI_SetPlaybackPosition moves it back.
        v->status = TARVAPI_STATUS_PLAY;
        return TARVAPI_OK;
    });
}

int TARVAPI_Pause(TARVAPI_VOICE voice) {
    return With(voice, [](PfVoice* v) {
        // A stopped voice stays stopped rather than becoming paused.
        if (v->status == TARVAPI_STATUS_PLAY) v->status = TARVAPI_STATUS_PAUSE;
        return TARVAPI_OK;
    });
}

int TARVAPI_Stop(TARVAPI_VOICE voice) {
    return With(voice, [](PfVoice* v) {
        // Rewinds and raises no end message; the played-frame count is kept.
        v->status = TARVAPI_STATUS_STOP;
        v->pos = 0;
        v->release = false;
        return TARVAPI_OK;
    });
}

int TARVAPI_SetReleaseState(TARVAPI_VOICE voice, int release) {
    return With(voice, [=](PfVoice* v) {
        // While set, MixVoice ignores the loop and plays on to endOffset; reaching the end or
        // TARVAPI_Stop clears it.
        v->release = release != 0;
        return TARVAPI_OK;
    });
}

int TARVAPI_GetPlaybackPosition(TARVAPI_VOICE voice, uint32_t* frame) {
    if (!frame) return TARVAPI_E_PARAM;
    return With(voice, [=](PfVoice* v) {
        *frame = uint32_t(v->pos >> 32);
        return TARVAPI_OK;
    });
}

int TARVAPI_SetPlaybackPosition(TARVAPI_VOICE voice, uint32_t frame) {
    return With(voice, [=](PfVoice* v) {
        // The position just past the last frame is allowed; the played-frame count does not follow
        // the jump.
        if (frame > v->frames) return TARVAPI_E_PARAM;
        v->pos = uint64_t(frame) << 32;
        return TARVAPI_OK;
    });
}

int TARVAPI_GetPlaybackStatus(TARVAPI_VOICE voice, int* status) {
    if (!status) return TARVAPI_E_PARAM;
    return With(voice, [=](PfVoice* v) {
        *status = v->status;
        return TARVAPI_OK;
    });
}

int TARVAPI_GetPlayedFrames(TARVAPI_VOICE voice, uint64_t* frames) {
    if (!frames) return TARVAPI_E_PARAM;
    return With(voice, [=](PfVoice* v) {
        *frames = v->played;
        return TARVAPI_OK;
    });
}

int TARVAPI_SetSampleRate(TARVAPI_VOICE voice, int rate) {
    if (rate < kTarvMinRate || rate > kTarvMaxRate) return TARVAPI_E_PARAM;
    return With(voice, [=](PfVoice* v) {
        // The position stays; the new speed holds from the next block mixed.
        v->rate = rate;
        _pfVoiceStep(v);
        return TARVAPI_OK;
    });
}

int TARVAPI_SetLoopOffset(TARVAPI_VOICE voice, uint32_t start, uint32_t end) {
    return With(voice, [=](PfVoice* v) {
        // `end` is exclusive, so a loop has at least one frame; MixVoice divides by its length.
        if (start >= end || end > v->frames) return TARVAPI_E_PARAM;
        v->loopStart = start;
        v->loopEnd = end;
        return TARVAPI_OK;
    });
}

int TARVAPI_SetEndOffset(TARVAPI_VOICE voice, uint32_t end) {
    return With(voice, [=](PfVoice* v) {
        if (end == 0 || end > v->frames) return TARVAPI_E_PARAM;
        // Where a voice stops when it is not looping or has been released; a running loop uses
        // loopEnd.
        v->endOffset = end;
        return TARVAPI_OK;
    });
}

int TARVAPI_SetLoopState(TARVAPI_VOICE voice, int loop) {
    return With(voice, [=](PfVoice* v) {
        v->loop = loop != 0;
        return TARVAPI_OK;
    });
}

int TARVAPI_SetChannelVolume(TARVAPI_VOICE voice, int channel, float volume) {
    if (channel < 0 || channel >= kTarvMaxChannels) return TARVAPI_E_PARAM;
    return With(voice, [=](PfVoice* v) {
        // MixVoice takes channel 0 for the left side and the last channel for the right, so on a
        // mono voice the two act as a pan.
        v->chanVol[channel] = Unit(volume);
        return TARVAPI_OK;
    });
}

int TARVAPI_SetSendLevel(TARVAPI_VOICE voice, int send, float level) {
    if (send < 0 || send >= kTarvMaxSends) return TARVAPI_E_PARAM;
    return With(voice, [=](PfVoice* v) {
        v->send[send] = Unit(level);
        return TARVAPI_OK;
    });
}

int TARVAPI_SetSendRouting(TARVAPI_VOICE voice, int send, int output) {
    if (send < 0 || send >= kTarvMaxSends) return TARVAPI_E_PARAM;
    return With(voice, [=](PfVoice* v) {
        v->routing[send] = output;
        return TARVAPI_OK;
    });
}

int TARVAPI_SetSynthParam(TARVAPI_VOICE voice, int param, float value) {
    if (param < 0 || param >= kTarvSynthParams || !std::isfinite(value)) return TARVAPI_E_PARAM;
    // Pitch multiplies the rate: 0 would freeze the voice, 2 plays an octave up.
    if (param == kTarvSynthPitch && !(value > 0.f && value <= 4.f)) return TARVAPI_E_PARAM;
    return With(voice, [=](PfVoice* v) {
        v->synth[param] = value;
        // The mixer reads only the stored step, so a new pitch is not heard until it is
        // recomputed.
        if (param == kTarvSynthPitch) _pfVoiceStep(v);
        return TARVAPI_OK;
    });
}

int TARVAPI_GetUserData(TARVAPI_VOICE voice, void** user) {
    if (!user) return TARVAPI_E_PARAM;
    return With(voice, [=](PfVoice* v) {
        *user = v->user;
        return TARVAPI_OK;
    });
}

int TARVAPI_SetUserData(TARVAPI_VOICE voice, void* user) {
    return With(voice, [=](PfVoice* v) {
        // Messages carry the value current when they are raised, so one already collected keeps
        // the old pointer.
        v->user = user;
        return TARVAPI_OK;
    });
}
