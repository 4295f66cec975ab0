// The software mixer: every playing voice resampled (linear interpolation, 32.32 fixed-point
// steps) into a float stereo block, scaled by the master volume and brought to 16 bits through
// a peak limiter, so that a sum of many voices is turned down rather than clipped. It runs on
// whichever thread renders and allocates nothing.
#include <cmath>

#include "platform/pf_time.h"
#include "platform/sound/pf_sound_internal.h"

namespace {

constexpr float kFracScale = 1.f / 4294967296.f;

float g_accum[kPfSoundBlockFrames * 2];

struct Events {
    PfSoundEvent* list;
    int count;
    void Add(PfVoice* v, TARVAPI_VOICE id, int msg) {
        if (!v->callback || count == kPfSoundMaxEvents) return;
        list[count++] = PfSoundEvent{v->callback, id, msg, v->user};
    }
};

// Mixes one voice into the accumulator; stops it (with its message) at its end.
template <int kChannels>
void MixVoice(PfVoice* v, TARVAPI_VOICE id, uint32_t frames, Events* ev) {
    const bool looping = v->loop && !v->release;
    const uint32_t limit = looping ? v->loopEnd : v->endOffset;
    const uint64_t step = v->step;
    const float gl = v->chanVol[0] * v->send[0];
    const float gr = v->chanVol[kTarvMaxChannels - 1] * v->send[0];
    const int16_t* d = v->data;
    uint64_t pos = v->pos;
    bool looped = false;
    uint32_t n = 0;
    float* out = g_accum;
    for (; n < frames; ++n) {
        uint32_t i = uint32_t(pos >> 32);
        if (i >= limit) {
            if (!looping) break;
            // A step may pass a short loop more than once.
            const uint64_t span = uint64_t(v->loopEnd - v->loopStart) << 32;
            const uint64_t base = uint64_t(v->loopStart) << 32;
            pos = base + (pos - base) % span;
            i = uint32_t(pos >> 32);
            looped = true;
        }
        uint32_t j = i + 1;
        if (j >= limit) j = looping ? v->loopStart : i;
        const float f = float(uint32_t(pos)) * kFracScale;
        if (kChannels == 1) {
            const float a = d[i], b = d[j];
            const float x = a + (b - a) * f;
            out[2 * n] += x * gl;
            out[2 * n + 1] += x * gr;
        } else {
            const float al = d[2 * i], bl = d[2 * j];
            const float ar = d[2 * i + 1], br = d[2 * j + 1];
            out[2 * n] += (al + (bl - al) * f) * gl;
            out[2 * n + 1] += (ar + (br - ar) * f) * gr;
        }
        pos += step;
    }
    uint64_t adv = uint64_t(v->playedFrac) + step * n;
    v->played += adv >> 32;
    v->playedFrac = uint32_t(adv);
    if (looped) ev->Add(v, id, TARVAPI_MSG_LOOP);
    if (n < frames) {
        v->status = TARVAPI_STATUS_STOP;
        v->release = false;
        pos = uint64_t(limit) << 32;
        ev->Add(v, id, TARVAPI_MSG_END);
    }
    v->pos = pos;
}

int16_t Clip(float x) {
    if (!(x > -32768.f)) return x != x ? 0 : -32768;
    if (x > 32767.f) return 32767;
    return int16_t(lrintf(x));
}

// The limiter's gain drops at once to what keeps a frame's louder side at the ceiling, a
// little under full scale, and comes back towards 1 with a time constant of about 80 ms: a
// burst of shots overlapping is turned down together, both sides alike, and nothing below the
// ceiling is touched while the gain is 1.
constexpr float kLimitCeiling = 32000.f;
constexpr float kLimitRelease = 2.6e-4f;  // 1 - exp(-1 / (0.08 s × 48000 Hz))
constexpr float kLimitWhole = 0.99998f;

float Limit(float* gain, float left, float right) {
    const float peak = std::fmax(std::fabs(left), std::fabs(right));
    float g = *gain < 1.f ? *gain + (1.f - *gain) * kLimitRelease : 1.f;
    if (g > kLimitWhole) g = 1.f;  // the rest is under a sample's step, and floats never get there
    if (peak * g > kLimitCeiling) g = kLimitCeiling / peak;
    *gain = g;
    return g;
}

}  // namespace

int _pfMix(PfSoundState& s, int16_t* out, uint32_t frames, PfSoundEvent* events) {
    if (frames > kPfSoundBlockFrames) frames = kPfSoundBlockFrames;
    for (uint32_t i = 0; i < 2 * frames; ++i) g_accum[i] = 0.f;
    Events ev{events, 0};
    for (int k = 0; k < kTarvMaxVoices; ++k) {
        PfVoice* v = &s.voices[k];
        if (!v->used || v->status != TARVAPI_STATUS_PLAY) continue;
        if (v->channels == 1) MixVoice<1>(v, k + 1, frames, &ev);
        else MixVoice<2>(v, k + 1, frames, &ev);
    }
    const float l = s.ioVolume[0], r = s.ioVolume[1];
    for (uint32_t i = 0; i < frames; ++i) {
        const float left = g_accum[2 * i] * l, right = g_accum[2 * i + 1] * r;
        const float g = Limit(&s.limitGain, left, right);
        out[2 * i] = Clip(g < 1.f ? left * g : left);
        out[2 * i + 1] = Clip(g < 1.f ? right * g : right);
    }
    return ev.count;
}

namespace {

// Renders `frames` into the sink in blocks; the render lock is held.
void RenderLocked(PfSoundState& s, uint64_t frames) {
    static int16_t block[kPfSoundBlockFrames * 2];
    static PfSoundEvent events[kPfSoundMaxEvents];
    while (frames > 0) {
        uint32_t n = frames > kPfSoundBlockFrames ? kPfSoundBlockFrames : uint32_t(frames);
        int count;
        {
            std::lock_guard<std::mutex> g(s.lock);
            if (!s.initialized) return;
            count = _pfMix(s, block, n, events);
        }
        for (int i = 0; i < count; ++i) events[i].callback(events[i].voice, events[i].msg, events[i].user);
        _pfSinkWrite(&s.sink, block, n);
        s.rendered += n;
        frames -= n;
    }
}

}  // namespace

int PfSoundRender(uint32_t frames) {
    PfSoundState& s = _pfSound();
    std::lock_guard<std::mutex> r(s.renderLock);
    if (!TARVAPI_IsInitialized()) return TARVAPI_E_STATE;
    RenderLocked(s, frames);
    return TARVAPI_OK;
}

int PfSoundMixBlock(int16_t* out, uint32_t frames) {
    if (!out || frames > kPfSoundBlockFrames) return TARVAPI_E_PARAM;
    static PfSoundEvent events[kPfSoundMaxEvents];
    PfSoundState& s = _pfSound();
    std::lock_guard<std::mutex> r(s.renderLock);
    int count;
    {
        std::lock_guard<std::mutex> g(s.lock);
        if (!s.initialized) return TARVAPI_E_STATE;
        count = _pfMix(s, out, frames, events);
    }
    for (int i = 0; i < count; ++i) events[i].callback(events[i].voice, events[i].msg, events[i].user);
    return TARVAPI_OK;
}

void PfSoundServe() {
    PfSoundState& s = _pfSound();
    std::lock_guard<std::mutex> r(s.renderLock);
    uint64_t due;
    {
        std::lock_guard<std::mutex> g(s.lock);
        if (!s.initialized || s.manualClock) return;
        const int64_t now = PfMonotonicUs();
        const uint64_t total = uint64_t(now - s.clockStartUs) * kTarvOutputRate / 1000000;
        due = total > s.clockFrames ? total - s.clockFrames : 0;
        s.clockFrames = total;
        uint32_t room = _pfSinkRoom(&s.sink);
        if (room != UINT32_MAX) due = room;  // the device's own clock paces it
        if (due > kPfSoundMaxCatchUpFrames) due = kPfSoundMaxCatchUpFrames;
    }
    RenderLocked(s, due);
}

void PfSoundSetManualClock(bool on) {
    PfSoundState& s = _pfSound();
    std::lock_guard<std::mutex> g(s.lock);
    s.manualClock = on;
    s.clockStartUs = PfMonotonicUs();
    s.clockFrames = 0;
}

uint64_t PfSoundRenderedFrames() {
    PfSoundState& s = _pfSound();
    std::lock_guard<std::mutex> r(s.renderLock);
    return s.rendered;
}

int PfSoundGetSinkKind() {
    PfSoundState& s = _pfSound();
    std::lock_guard<std::mutex> g(s.lock);
    return s.initialized ? s.sink.kind : kPfSoundSinkNone;
}

void PfSoundSetSinkSpec(const char* spec) {
    PfSoundState& s = _pfSound();
    std::lock_guard<std::mutex> g(s.lock);
    s.specSet = spec != nullptr;
    snprintf(s.spec, sizeof s.spec, "%s", spec ? spec : "");
}
