// Synthesised sound effects: noise, oscillators and simple one-pole and resonant filters under
// envelopes, and a voice model (pulse train through two formant resonators).
#include "tools/sound/sfx_synth.h"

#include <algorithm>
#include <cmath>

namespace {

// Builds each sound by adding layers into a float `Buffer` and turning the sum into PCM at the
// end. `SfxMake` picks a recipe by kind; its layers add onto what is already there, so they can
// overlap in time, and `Finish` then scales the whole mix to a level. One `Rng` runs through the
// entire recipe, so the order of the calls is part of the sound: a new noise layer changes the
// random values that later layers get.
class Rng {
public:
    explicit Rng(uint32_t seed) : s_(seed * 2654435761u + 12345u) {}
    float Next() {  // -1 .. 1
        s_ = s_ * 1664525u + 1013904223u;
        // Reads the state as signed and divides by 2^31. Rounding to float lets the largest values
        // come out as exactly 1, so both ends of the range can occur.
        return float(int32_t(s_)) / 2147483648.0f;
    }

private:
    uint32_t s_;
};

// A two-pole resonator (band-pass) at `f` Hz of bandwidth `bw` Hz.
class Resonator {
public:
    Resonator(float f, float bw, float rate) { Set(f, bw, rate); }
    // Leaves the two past outputs alone, so a running filter can be retuned on every sample
    // without a restart.
    void Set(float f, float bw, float rate) {
        // The pole radius: any bandwidth above zero gives less than 1, so the ringing dies away.
        // 120 Hz at a rate of 48000 gives about 0.992; a wider band gives a smaller radius and a
        // shorter ring.
        const float r = std::exp(-float(M_PI) * bw / rate);
        a1_ = 2.0f * r * std::cos(2.0f * float(M_PI) * f / rate);
        a2_ = -r * r;
        g_ = 1.0f - r;
    }
    float Step(float x) {
        const float y = g_ * x + a1_ * y1_ + a2_ * y2_;
        // The older output must be moved along before `y1_` is overwritten.
        y2_ = y1_, y1_ = y;
        return y;
    }

private:
    float a1_ = 0, a2_ = 0, g_ = 0, y1_ = 0, y2_ = 0;
};

class LowPass {
public:
    explicit LowPass(float k) : k_(k) {}
    // Moves the output a share `k_` of the way to the input: 1 passes the input through, values
    // near 0 leave only the slow part. The share is per sample, not in Hz, so the same `k` cuts
    // lower at a lower rate.
    float Step(float x) { return y_ += k_ * (x - y_); }
    void Set(float k) { k_ = k; }

private:
    float k_, y_ = 0;
};

struct Buffer {
    uint32_t rate;
    std::vector<float> s;
    Buffer(uint32_t r, float seconds) : rate(r), s(size_t(float(r) * seconds), 0.0f) {}
    float T(size_t i) const { return float(i) / float(rate); }
};

// The decay already runs during the attack, so the peak stays a little under 1. At t = `decay`,
// past the attack, about 0.37 is left. `attack` must be above zero, or t = 0 would divide zero by
// zero.
float Env(float t, float attack, float decay) { return std::min(1.0f, t / attack) * std::exp(-t / decay); }

// A noise burst through a low-pass, enveloped; added in at `at` seconds.
void Noise(Buffer& b, Rng& rng, float at, float attack, float decay, float lowpass, float gain) {
    LowPass lp(lowpass);
    for (size_t i = size_t(at * float(b.rate)); i < b.s.size(); ++i) {
        const float t = b.T(i) - at;
        b.s[i] += gain * Env(t, attack, decay) * lp.Step(rng.Next());
    }
}

// A sine gliding from f0 to f1 over the sound, enveloped.
void Glide(Buffer& b, float at, float f0, float f1, float attack, float decay, float gain) {
    double ph = 0;
    // The glide lasts from its start to the end of the buffer, so a longer buffer also makes the
    // pitch move more slowly.
    const float len = b.T(b.s.size()) - at;
    for (size_t i = size_t(at * float(b.rate)); i < b.s.size(); ++i) {
        const float t = b.T(i) - at;
        const float f = f0 + (f1 - f0) * std::min(1.0f, t / std::max(0.01f, len));
        // The phase is summed step by step, so a changing frequency bends the wave without a jump.
        ph += 2.0 * M_PI * f / b.rate;
        b.s[i] += gain * Env(t, attack, decay) * float(std::sin(ph));
    }
}

// Inharmonic partials of a struck bar or plate.
void Ring(Buffer& b, float at, float f, float decay, float gain) {
    static const float kPartials[] = {1.0f, 2.76f, 5.4f, 8.93f};
    // Higher partials are weaker and shorter: a gain of 0.6 gives 0.6, 0.3, 0.2 and 0.15, and
    // `decay` is divided in the same way.
    for (int k = 0; k < 4; ++k) Glide(b, at, f * kPartials[k], f * kPartials[k], 0.001f, decay / float(k + 1), gain / float(k + 1));
}

// A voice: a glottal pulse at a pitch contour through two formants, breath noise mixed in.
void Voice(Buffer& b, Rng& rng, float f0, float f1, float wobble, float formant1, float formant2, float breath,
           float attack, float release, float gain) {
    Resonator r1(formant1, 120.0f, float(b.rate)), r2(formant2, 200.0f, float(b.rate));
    double ph = 0;
    const float len = b.T(b.s.size());
    for (size_t i = 0; i < b.s.size(); ++i) {
        const float t = b.T(i), u = t / len;
        // A straight line from `f0` to `f1`, with a vibrato of 5.5 swings a second and up to 3%
        // random jitter on each sample.
        const float f = (f0 + (f1 - f0) * u) * (1.0f + wobble * std::sin(2.0f * float(M_PI) * 5.5f * t) +
                                                0.03f * rng.Next());
        ph += f / float(b.rate);
        // The phase counts whole cycles here, not radians, so its fraction is the place within the
        // current pulse.
        const float frac = float(ph - std::floor(ph));
        // Half a sine over the first 15% of the cycle and silence for the rest.
        const float pulse = frac < 0.15f ? std::sin(frac / 0.15f * float(M_PI)) : 0.0f;
        const float src = pulse + breath * rng.Next();
        // The mouth opens and closes: the first formant moves a little.
        r1.Set(formant1 * (0.85f + 0.3f * std::sin(float(M_PI) * u)), 120.0f, float(b.rate));
        const float env = std::min(1.0f, t / attack) * std::min(1.0f, (len - t) / release);
        b.s[i] += gain * env * (4.0f * r1.Step(src) + 2.5f * r2.Step(src));
    }
}

std::vector<int16_t> Finish(const Buffer& b, float level) {
    // The small floor keeps an all-zero buffer from dividing by zero below.
    float peak = 1e-6f;
    for (float v : b.s) peak = std::max(peak, std::fabs(v));
    std::vector<int16_t> out(b.s.size());
    // 5 ms, or a quarter of the sound if that is shorter.
    const size_t fade = std::min<size_t>(b.s.size() / 4, b.rate / 200);
    for (size_t i = 0; i < b.s.size(); ++i) {
        float v = b.s[i] / peak * level;
        // With a fade of 160 samples the factor runs from 160/161 down to 1/161 on the last
        // sample.
        if (i + fade >= b.s.size()) v *= float(b.s.size() - i) / float(fade + 1);  // no click at the end
        // Rounds off the loud parts; the divisor keeps 1 at 1. Quieter levels are lifted: 0.6
        // comes out at about 0.74.
        v = std::tanh(v * 1.2f) / std::tanh(1.2f);
        out[i] = int16_t(std::lrint(std::max(-1.0f, std::min(1.0f, v)) * 32000.0f));
    }
    return out;
}

}  // namespace

std::vector<int16_t> SfxMake(SfxKind kind, uint32_t rate, uint32_t seed, float pitch) {
    Rng rng(seed);
    // Between 0.92 and 1.08. It is drawn for every kind, even those that do not use it, so moving
    // it into the cases would change their noise.
    const float vary = 1.0f + 0.08f * rng.Next();
    switch (kind) {
    case SfxKind::kGunShot: {
        Buffer b(rate, 0.45f);
        Noise(b, rng, 0.0f, 0.0005f, 0.025f, 0.9f, 1.0f);   // the crack
        Noise(b, rng, 0.0f, 0.002f, 0.12f, 0.12f, 0.9f);    // the blast
        Glide(b, 0.0f, 140.0f * vary, 45.0f, 0.002f, 0.09f, 0.9f);  // the thump
        Noise(b, rng, 0.03f, 0.01f, 0.18f, 0.03f, 0.35f);   // the room
        return Finish(b, 0.95f);
    }
    case SfxKind::kEmptyClick: {
        Buffer b(rate, 0.12f);
        Noise(b, rng, 0.0f, 0.0003f, 0.004f, 0.8f, 1.0f);
        Ring(b, 0.0f, 2400.0f * vary, 0.015f, 0.4f);
        return Finish(b, 0.6f);
    }
    case SfxKind::kReload: {
        Buffer b(rate, 0.6f);
        for (float at : {0.0f, 0.18f, 0.42f}) {
            Noise(b, rng, at, 0.0005f, 0.012f, 0.7f, 1.0f);
            // Only the third knock, at 0.42 s, passes the test and gets the higher ring.
            Ring(b, at, (at > 0.3f ? 1600.0f : 1100.0f) * vary, 0.04f, 0.5f);
        }
        Noise(b, rng, 0.3f, 0.02f, 0.05f, 0.3f, 0.3f);  // the slide
        return Finish(b, 0.8f);
    }
    case SfxKind::kFleshHit: {
        Buffer b(rate, 0.3f);
        Glide(b, 0.0f, 180.0f * vary, 60.0f, 0.002f, 0.06f, 1.0f);
        Noise(b, rng, 0.0f, 0.002f, 0.05f, 0.08f, 0.8f);
        Noise(b, rng, 0.02f, 0.01f, 0.08f, 0.25f, 0.25f);  // the splatter
        return Finish(b, 0.85f);
    }
    case SfxKind::kImpact: {
        Buffer b(rate, 0.5f);
        Glide(b, 0.0f, 90.0f * vary, 40.0f, 0.003f, 0.1f, 1.0f);
        Noise(b, rng, 0.0f, 0.003f, 0.1f, 0.05f, 0.8f);
        return Finish(b, 0.9f);
    }
    case SfxKind::kExplosion: {
        Buffer b(rate, 1.6f);
        Noise(b, rng, 0.0f, 0.004f, 0.5f, 0.04f, 1.0f);
        Noise(b, rng, 0.0f, 0.001f, 0.08f, 0.5f, 0.5f);
        Glide(b, 0.0f, 70.0f, 28.0f, 0.005f, 0.4f, 0.9f);
        return Finish(b, 0.95f);
    }
    case SfxKind::kMetal: {
        Buffer b(rate, 0.8f);
        Noise(b, rng, 0.0f, 0.0005f, 0.01f, 0.6f, 0.6f);
        Ring(b, 0.0f, 620.0f * vary * pitch, 0.3f, 1.0f);
        return Finish(b, 0.8f);
    }
    case SfxKind::kGlass: {
        Buffer b(rate, 0.7f);
        Noise(b, rng, 0.0f, 0.001f, 0.15f, 0.95f, 0.6f);
        // The start is never below zero: for the first ring, 0.01 plus or minus 0.01 s. Base
        // frequencies fall between 1600 and 3400 Hz.
        for (int k = 0; k < 7; ++k) Ring(b, 0.02f * float(k) + 0.01f * rng.Next() + 0.01f, 2500.0f + 900.0f * rng.Next(), 0.08f, 0.4f);
        return Finish(b, 0.75f);
    }
    case SfxKind::kWood: {
        Buffer b(rate, 0.35f);
        for (float at : {0.0f, 0.14f}) {
            Glide(b, at, 240.0f * vary, 180.0f, 0.001f, 0.04f, 1.0f);
            Noise(b, rng, at, 0.001f, 0.02f, 0.2f, 0.6f);
        }
        return Finish(b, 0.8f);
    }
    case SfxKind::kWhoosh: {
        Buffer b(rate, 0.4f);
        LowPass lp(0.05f);
        for (size_t i = 0; i < b.s.size(); ++i) {
            // The 0.4 must match the buffer's length, so that `u` runs from 0 to 1 and the half
            // sine closes at the end.
            const float u = b.T(i) / 0.4f;
            lp.Set(0.02f + 0.2f * std::sin(float(M_PI) * u));
            b.s[i] = std::sin(float(M_PI) * u) * lp.Step(rng.Next());
        }
        return Finish(b, 0.6f);
    }
    case SfxKind::kChime: {
        Buffer b(rate, 0.5f);
        Glide(b, 0.0f, 880.0f * pitch, 880.0f * pitch, 0.003f, 0.15f, 0.8f);
        // A fifth above the first note (1320 / 880 = 1.5), entering while that one still sounds.
        Glide(b, 0.08f, 1320.0f * pitch, 1320.0f * pitch, 0.003f, 0.2f, 0.7f);
        return Finish(b, 0.6f);
    }
    case SfxKind::kAlarm: {
        Buffer b(rate, 0.25f);
        Glide(b, 0.0f, 1000.0f * pitch, 1000.0f * pitch, 0.005f, 0.1f, 1.0f);
        return Finish(b, 0.6f);
    }
    case SfxKind::kGroan: {
        // Between 1.1 and 1.7 seconds.
        Buffer b(rate, 1.4f + 0.3f * rng.Next());
        Voice(b, rng, 95.0f * pitch * vary, 70.0f * pitch, 0.06f, 520.0f, 1100.0f, 0.25f, 0.25f, 0.4f, 1.0f);
        return Finish(b, 0.85f);
    }
    case SfxKind::kScream: {
        Buffer b(rate, 0.9f);
        Voice(b, rng, 380.0f * pitch * vary, 260.0f * pitch, 0.05f, 900.0f, 1800.0f, 0.6f, 0.04f, 0.3f, 1.0f);
        return Finish(b, 0.9f);
    }
    case SfxKind::kSnarl: {
        Buffer b(rate, 0.45f);
        Voice(b, rng, 130.0f * pitch * vary, 90.0f * pitch, 0.12f, 600.0f, 1300.0f, 0.5f, 0.02f, 0.15f, 1.0f);
        return Finish(b, 0.85f);
    }
    case SfxKind::kGrunt: {
        Buffer b(rate, 0.35f);
        Voice(b, rng, 160.0f * pitch * vary, 120.0f * pitch, 0.02f, 650.0f, 1100.0f, 0.3f, 0.02f, 0.12f, 1.0f);
        return Finish(b, 0.85f);
    }
    case SfxKind::kDying: {
        Buffer b(rate, 1.3f);
        Voice(b, rng, 220.0f * pitch, 90.0f * pitch, 0.04f, 700.0f, 1200.0f, 0.35f, 0.03f, 0.5f, 1.0f);
        return Finish(b, 0.9f);
    }
    case SfxKind::kCoin: {
        Buffer b(rate, 0.45f);
        // Neither noise nor `vary` is used, so every seed gives the same coin.
        Ring(b, 0.0f, 1900.0f, 0.12f, 0.7f);
        Ring(b, 0.09f, 2500.0f, 0.15f, 0.6f);
        return Finish(b, 0.6f);
    }
    }
    // Reached only by a value outside the enum, as every case returns.
    return {};
}
