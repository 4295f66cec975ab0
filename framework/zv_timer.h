// High-resolution timers: two channels counting ticks of a fixed 2,992,610,000 Hz from a
// settable start, with conversions between ticks, microseconds and milliseconds. Channel 0
// is the program's own, channel 1 the system channel started with the framework.
//
// The ticks come from the monotonic clock scaled to that rate, so intervals are real time
// whatever the processor. All arithmetic is unsigned 64-bit; conversions form the product
// first (keeping its low 64 bits), so convert intervals, not absolute times.
#pragma once

#include <cstdint>

struct ZvTimerInfo {};  // nothing in it is read; callers pass null

constexpr uint64_t kZvTimerFrequency = 2992610000ull;  // ticks per second
constexpr unsigned kZvTimerChannels = 2;

// The raw time stamp (ticks since an arbitrary fixed point); no system call.
uint64_t ZvTimerGetTimeStamp();

int ZvTimerInitialize(unsigned char channel, const ZvTimerInfo* info);
uint64_t ZvTimerGetCount(unsigned char channel);
uint64_t ZvTimerGetFrequency(unsigned char channel);
void ZvTimerClear(unsigned char channel);
void ZvTimerReset(unsigned char channel);
void ZvTimerFinish(unsigned char channel);
// 0 on a channel that is not initialised or does not exist (instead of dividing by zero).
uint64_t ZvTimerCountToMicro(unsigned char channel, uint64_t count);
uint64_t ZvTimerCountToMilli(unsigned char channel, uint64_t count);
uint64_t ZvTimerMicroToCount(unsigned char channel, uint64_t micro);
uint64_t ZvTimerMilliToCount(unsigned char channel, uint64_t milli);

// Channel 0.
int ZvTimerInitialize(const ZvTimerInfo* info);
uint64_t ZvTimerGetCount();
uint64_t ZvTimerGetFrequency();
void ZvTimerClear();
uint64_t ZvTimerCountToMicro(uint64_t count);
uint64_t ZvTimerCountToMilli(uint64_t count);
uint64_t ZvTimerMicroToCount(uint64_t micro);
uint64_t ZvTimerMilliToCount(uint64_t milli);

// Channel 1.
int ZvTimerSystemInitialize(const ZvTimerInfo* info);
uint64_t ZvTimerSystemGetCount();
uint64_t ZvTimerSystemGetFrequency();
void ZvTimerSystemClear();
uint64_t ZvTimerSystemCountToMicro(uint64_t count);
uint64_t ZvTimerSystemCountToMilli(uint64_t count);
uint64_t ZvTimerSystemMicroToCount(uint64_t micro);
uint64_t ZvTimerSystemMilliToCount(uint64_t milli);
void ZvTimerSystemFinish();

// b - a, modulo 2^64.
inline uint64_t ZvTimerDiffCount(uint64_t a, uint64_t b) { return b - a; }

extern uint64_t g_high_resolution_frequency[kZvTimerChannels];
extern uint64_t g_normal_timer_start_count[kZvTimerChannels];
