// Simulated hardware sensors.
#include "platform/pf_sensor.h"

#include <cerrno>
#include <cstring>
#include <mutex>

namespace {

std::mutex s_lock;
int32_t s_raw[kPfSensorChannels];
bool s_absent, s_failing, s_started;

void ResetLocked() {
    const int32_t defaults[kPfSensorChannels] = {1500, 3300, 5000, 12000, 2500, 2400, 2100, 0, 0, 4200, 3800, 3100};
    memcpy(s_raw, defaults, sizeof s_raw);
    s_absent = s_failing = false;
    s_started = true;
}

int Fail(int err) {
    errno = err;
    return -1;
}

}  // namespace

int PfSysctl(const int* name, unsigned nameLength, void* old, size_t* oldLength) {
    std::lock_guard<std::mutex> g(s_lock);
    if (!s_started) ResetLocked();
    if (!name || !old || !oldLength) return Fail(EFAULT);
    if (nameLength == 3 && name[0] == 7 && name[1] == 2 && name[2] == 1) {
        if (s_absent) return Fail(ENOENT);
        PfSensorChip chip{kPfSimSensorChipId, "zvsim-hwmon"};
        if (*oldLength < sizeof chip) return Fail(ENOMEM);
        memcpy(old, &chip, sizeof chip);
        *oldLength = sizeof chip;
        return 0;
    }
    if (nameLength != 4 || name[0] != 7 || name[1] != 2 || name[2] != kPfSimSensorChipId || s_absent)
        return Fail(ENOENT);
    int ch = name[3] - 1000;
    if (ch < 0 || ch >= kPfSensorChannels) return Fail(ENOENT);
    if (s_failing) return Fail(EIO);
    // Voltages and temperatures: {low limit, high limit, reading}; fans: {divisor, speed}.
    int32_t v[3];
    size_t n;
    if (ch >= 5 && ch <= 8) {
        v[0] = 2;
        v[1] = s_raw[ch];
        n = 8;
    } else {
        v[0] = 0;
        v[1] = 0x7FFFFFFF;
        v[2] = s_raw[ch];
        n = 12;
    }
    if (*oldLength < n) return Fail(ENOMEM);
    memcpy(old, v, n);
    *oldLength = n;
    return 0;
}

void PfSimSensorReset() {
    std::lock_guard<std::mutex> g(s_lock);
    ResetLocked();
}

void PfSimSensorSet(int channel, int32_t raw) {
    std::lock_guard<std::mutex> g(s_lock);
    if (!s_started) ResetLocked();
    if (channel >= 0 && channel < kPfSensorChannels) s_raw[channel] = raw;
}

void PfSimSensorSetAbsent(bool absent) {
    std::lock_guard<std::mutex> g(s_lock);
    if (!s_started) ResetLocked();
    s_absent = absent;
}

void PfSimSensorSetReadFailure(bool failing) {
    std::lock_guard<std::mutex> g(s_lock);
    if (!s_started) ResetLocked();
    s_failing = failing;
}
