// Timer channels over the monotonic clock, read through the vDSO (no system call) and scaled
// to the fixed tick rate the program's figures are given in.
#include "framework/zv_timer.h"

#include <time.h>

#include "framework/zv_error.h"

// Each channel is a frequency plus a start stamp: counts are the current stamp minus the start,
// and conversions scale by the frequency. The frequency stays 0 until ZvTimerInitialize, and until
// then every conversion on that channel gives 0.
uint64_t g_high_resolution_frequency[kZvTimerChannels] = {0, 0};
uint64_t g_normal_timer_start_count[kZvTimerChannels] = {0, 0};

namespace {

// 2,992,610,000 / 10^9 = 299,261 / 100,000; nanoseconds below a second times 299,261 stay
// far below 2^64.
constexpr uint64_t kTicksPerNsNum = 299261;
constexpr uint64_t kTicksPerNsDen = 100000;

inline bool Valid(unsigned char ch) { return ch < kZvTimerChannels; }

// Frequency of a channel for the conversions, 0 for a channel that does not exist.
inline uint64_t Frequency(unsigned char ch) { return Valid(ch) ? g_high_resolution_frequency[ch] : 0; }

}  // namespace

uint64_t ZvTimerGetTimeStamp() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Whole seconds and the nanosecond rest are scaled apart: one product over total nanoseconds
    // would pass 2^64 after about 17 hours of clock time. At 1.5 s this gives 2,992,610,000 +
    // 1,496,305,000 = 4,488,915,000 ticks.
    return uint64_t(ts.tv_sec) * kZvTimerFrequency + uint64_t(ts.tv_nsec) * kTicksPerNsNum / kTicksPerNsDen;
}

int ZvTimerInitialize(unsigned char channel, const ZvTimerInfo*) {
    if (!Valid(channel)) return 0;
    g_high_resolution_frequency[channel] = kZvTimerFrequency;
    g_normal_timer_start_count[channel] = ZvTimerGetTimeStamp();
    return 1;
}

uint64_t ZvTimerGetCount(unsigned char channel) {
    if (!Valid(channel)) return 0;
    return ZvTimerGetTimeStamp() - g_normal_timer_start_count[channel];
}

uint64_t ZvTimerGetFrequency(unsigned char channel) {
    // A channel that does not exist gives 1, so dividing by the result is defined; an existing but
    // uninitialised one still gives 0.
    if (!Valid(channel)) return 1;
    return g_high_resolution_frequency[channel];
}

void ZvTimerClear(unsigned char channel) {
    if (!Valid(channel)) {
        ZvErrorPrint("invalid ch");
        return;
    }
    g_normal_timer_start_count[channel] = ZvTimerGetTimeStamp();
}

void ZvTimerReset(unsigned char channel) {
    // With a zero start, ZvTimerGetCount returns the raw time stamp, whereas ZvTimerClear makes it
    // count from now. The frequency is kept.
    if (Valid(channel)) g_normal_timer_start_count[channel] = 0;
}

// The channel keeps its frequency and start, so it can still be read afterwards.
void ZvTimerFinish(unsigned char) {}

uint64_t ZvTimerCountToMicro(unsigned char channel, uint64_t count) {
    const uint64_t f = Frequency(channel);
    // The product wraps from about 1.8e13 ticks, some 102 minutes. 2,992,610 ticks give 1000
    // microseconds.
    return f ? count * 1000000ull / f : 0;
}

uint64_t ZvTimerCountToMilli(unsigned char channel, uint64_t count) {
    const uint64_t f = Frequency(channel);
    return f ? count * 1000ull / f : 0;
}

uint64_t ZvTimerMicroToCount(unsigned char channel, uint64_t micro) {
    // Truncates: 1 microsecond gives 2992 ticks, not 2992.61, and converting those back gives 0.
    return micro * Frequency(channel) / 1000000ull;
}

uint64_t ZvTimerMilliToCount(unsigned char channel, uint64_t milli) { return milli * Frequency(channel) / 1000ull; }

// ZvSystemInit starts channel 1 only, so channel 0 needs this call before its conversions work.
int ZvTimerInitialize(const ZvTimerInfo* info) { return ZvTimerInitialize(0, info); }
uint64_t ZvTimerGetCount() { return ZvTimerGetCount(0); }
uint64_t ZvTimerGetFrequency() { return ZvTimerGetFrequency(0); }
void ZvTimerClear() { ZvTimerClear(0); }
uint64_t ZvTimerCountToMicro(uint64_t count) { return ZvTimerCountToMicro(0, count); }
uint64_t ZvTimerCountToMilli(uint64_t count) { return ZvTimerCountToMilli(0, count); }
uint64_t ZvTimerMicroToCount(uint64_t micro) { return ZvTimerMicroToCount(0, micro); }
uint64_t ZvTimerMilliToCount(uint64_t milli) { return ZvTimerMilliToCount(0, milli); }

// Channel 1 exists, so this returns 1, which ZvSystemInit passes on as its own result.
int ZvTimerSystemInitialize(const ZvTimerInfo* info) { return ZvTimerInitialize(1, info); }
uint64_t ZvTimerSystemGetCount() { return ZvTimerGetCount(1); }
uint64_t ZvTimerSystemGetFrequency() { return ZvTimerGetFrequency(1); }
void ZvTimerSystemClear() { ZvTimerClear(1); }
uint64_t ZvTimerSystemCountToMicro(uint64_t count) { return ZvTimerCountToMicro(1, count); }
uint64_t ZvTimerSystemCountToMilli(uint64_t count) { return ZvTimerCountToMilli(1, count); }
uint64_t ZvTimerSystemMicroToCount(uint64_t micro) { return ZvTimerMicroToCount(1, micro); }
uint64_t ZvTimerSystemMilliToCount(uint64_t milli) { return ZvTimerMilliToCount(1, milli); }
void ZvTimerSystemFinish() {}
