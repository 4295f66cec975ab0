// The AQS encoder: an exhaustive search over predictors and scales per 32-sample frame.
#include "tools/sound/aqs_encoder.h"

#include <cstring>

#include "sound/aqs/aqs_format.h"

namespace {

constexpr int kCoef[kAqsFilters][2] = {{0, 0}, {60, 0}, {115, -52}, {98, -55}, {122, -60}};

void Be32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

// Encodes 32 samples with one predictor and shift; the squared error, the frame and the
// history after it.
uint64_t Try(const int32_t* x, int filter, int shift, AqsChannelState st, uint8_t* frame, AqsChannelState* after) {
    memset(frame, 0, kAqsFrameBytes);
    frame[0] = uint8_t(filter << 4 | shift);
    uint64_t err = 0;
    for (uint32_t n = 0; n < kAqsFrameSamples; ++n) {
        const int32_t pred = (st.h1 * kCoef[filter][0] + st.h2 * kCoef[filter][1] + 32) >> 6;
        const int32_t r = x[n] - pred;
        // Nearest nibble q with (q * 4096) >> shift close to r.
        const int32_t unit2 = 8192 >> shift;  // twice the step, so halves round
        int q = r >= 0 ? (2 * r + unit2 / 2) / unit2 : -((-2 * r + unit2 / 2) / unit2);
        if (q > 7) q = 7;
        if (q < -8) q = -8;
        int32_t y = (q * 4096 >> shift) + pred;
        if (y > 32767) y = 32767;
        if (y < -32768) y = -32768;
        const int64_t e = int64_t(x[n]) - y;
        err += uint64_t(e * e);
        frame[2 + n / 2] |= uint8_t((q & 15) << ((n & 1) ? 0 : 4));
        st.h2 = st.h1;
        st.h1 = y;
    }
    *after = st;
    return err;
}

// The largest shift whose range (7 steps of 4096 >> shift) holds the residuals of `x`
// predicted from its own previous samples.
int FitShift(const int32_t* x, int filter, AqsChannelState st) {
    int32_t h1 = st.h1, h2 = st.h2, peak = 0;
    for (uint32_t n = 0; n < kAqsFrameSamples; ++n) {
        const int32_t r = x[n] - ((h1 * kCoef[filter][0] + h2 * kCoef[filter][1] + 32) >> 6);
        peak = r < 0 ? (-r > peak ? -r : peak) : (r > peak ? r : peak);
        h2 = h1;
        h1 = x[n];
    }
    int shift = kAqsMaxShift;
    while (shift > 0 && (7 * 4096 >> shift) < peak) --shift;
    return shift;
}

}  // namespace

bool AqsEncode(const int16_t* pcm, uint32_t samples, const AqsEncodeParam& p, std::vector<uint8_t>* out) {
    if (!out || samples == 0 || p.channels < 1 || p.channels > kAqsMaxChannels || p.rate < kAqsMinRate ||
        p.rate > kAqsMaxRate)
        return false;
    const uint32_t loopStart = p.loopEnd ? p.loopStart / kAqsFrameSamples * kAqsFrameSamples : 0;
    if (p.loopEnd && (loopStart >= p.loopEnd || p.loopEnd > samples)) return false;
    const uint64_t dataBytes = AqsDataBytes(samples, p.channels);
    if (dataBytes > 0xFFFFFFFFull - kAqsHeaderBytes) return false;
    out->assign(kAqsHeaderBytes + dataBytes, 0);
    uint8_t* h = out->data();
    memcpy(h, kAqsMagic, 4);
    h[5] = uint8_t(kAqsVersion);
    h[6] = uint8_t(p.channels);
    Be32(h + 8, p.rate);
    Be32(h + 12, samples);
    Be32(h + 16, loopStart);
    Be32(h + 20, p.loopEnd);
    Be32(h + 24, uint32_t(dataBytes));
    const uint32_t blocks = uint32_t((uint64_t(samples) + kAqsFrameSamples - 1) / kAqsFrameSamples);
    AqsChannelState st[kAqsMaxChannels] = {};
    uint8_t* f = h + kAqsHeaderBytes;
    for (uint32_t b = 0; b < blocks; ++b) {
        // The loop start frame predicts from nothing, so a jump back needs no history.
        const bool fresh = p.loopEnd && b * kAqsFrameSamples == loopStart;
        for (int c = 0; c < p.channels; ++c, f += kAqsFrameBytes) {
            int32_t x[kAqsFrameSamples];
            for (uint32_t n = 0; n < kAqsFrameSamples; ++n) {
                uint64_t at = uint64_t(b) * kAqsFrameSamples + n;
                x[n] = at < samples ? pcm[at * p.channels + c] : 0;
            }
            uint64_t best = UINT64_MAX;
            uint8_t frame[kAqsFrameBytes];
            AqsChannelState after, next = st[c];
            for (int filter = 0; filter < (fresh ? 1 : kAqsFilters); ++filter) {
                // The shift that fits the residuals of an ideal prediction, and its neighbours:
                // the search needs no other.
                const int guess = FitShift(x, filter, st[c]);
                const int lo = guess > 1 ? guess - 1 : 0, hi = guess < kAqsMaxShift ? guess + 1 : kAqsMaxShift;
                for (int shift = lo; shift <= hi; ++shift) {
                    uint64_t e = Try(x, filter, shift, st[c], frame, &after);
                    if (e < best) {
                        best = e;
                        memcpy(f, frame, kAqsFrameBytes);
                        next = after;
                    }
                }
            }
            st[c] = next;  // the history the player will have after this frame
        }
    }
    return true;
}
