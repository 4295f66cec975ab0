// Clock and pauses of the device layers. Device-settle pauses (bus resets, slow commands) go
// through PfSettleSleepUs so the simulated devices, which settle at once, can skip them.
#pragma once

#include <cstdint>

// Microseconds of a monotonic clock.
int64_t PfMonotonicUs();
// Sleeps for real.
void PfSleepUs(int64_t us);
// A pause that waits for a device to settle; skipped while instant settling is on.
void PfSettleSleepUs(int64_t us);
// Simulated devices settle at once (tests turn this on to keep long bus resets out of runs).
void PfSimSetInstantSettle(bool on);
bool PfSimInstantSettle();
