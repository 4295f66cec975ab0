// Tone synthesis.
#include "tools/sound/tone.h"

#include <cmath>

// Sums a phase per channel, so a sweep bends the pitch without jumps. `phase` has two entries,
// which limits `channels` to 1 or 2.
std::vector<int16_t> ToneMake(const ToneParam& p) {
    std::vector<int16_t> out(size_t(p.samples) * p.channels);
    double phase[2] = {0., 0.};
    for (uint32_t n = 0; n < p.samples; ++n) {
        double t = double(n) / p.samples;
        double f = p.freq + p.sweep * t;
        double env = 1.;
        if (p.fade && n < p.fade) env = double(n) / p.fade;
        // When the fades overlap in a short tone, the release replaces the attack's value.
        if (p.fade && p.samples - n < p.fade) env = double(p.samples - n) / p.fade;
        for (int c = 0; c < p.channels; ++c) {
            double fc = c ? f * 1.5 : f;
            phase[c] += 2. * M_PI * fc / p.rate;
            double v = std::sin(phase[c]) * env * p.amplitude * 32767.;
            out[size_t(n) * p.channels + c] = int16_t(lrint(v));
        }
    }
    return out;
}
