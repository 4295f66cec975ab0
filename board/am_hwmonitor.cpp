// Hardware monitor over the sensor tree.
#include "board/am_hwmonitor.h"

#include <cstring>

#include "platform/pf_sensor.h"

int32_t s_sysCtlDevId = -1;
int amHmDebugLevel = 0;
const char* amHmVersion = "\namHm Ver.1.00 Build:" __DATE__ " " __TIME__ "\n";

namespace {

constexpr int kEntryBase = 1000;

// Reads the integers of one sensor entry; the last one is the reading.
int ReadEntry(int channel, size_t bytes, int32_t* last) {
    if (s_sysCtlDevId < 0) return kAmHmErrSensor;
    int name[4] = {7, 2, s_sysCtlDevId, kEntryBase + channel};
    int32_t v[3] = {};
    size_t len = bytes;
    if (PfSysctl(name, 4, v, &len) != 0 || len != bytes) return kAmHmErrSensor;
    *last = v[bytes / 4 - 1];
    return 0;
}

}  // namespace

int amHmInit() {
    static uint8_t list[4096];
    size_t len = sizeof list;
    const int name[3] = {7, 2, 1};
    if (PfSysctl(name, 3, list, &len) != 0 || len < sizeof(int32_t)) return kAmHmErrSensor;
    memcpy(&s_sysCtlDevId, list, sizeof(int32_t));
    return 0;
}

int amHmExit() { return 0; }

int amHmReadVoltage(int channel, float* volts) {
    if (!volts || channel < 0 || channel > 4) return kAmHmErrArgument;
    int32_t mv;
    if (ReadEntry(channel, 12, &mv) != 0) return kAmHmErrSensor;
    *volts = static_cast<float>(mv) / 1000.0f;
    return 0;
}

int amHmReadFan(int channel, int* rpm) {
    if (!rpm || channel < 5 || channel > 8) return kAmHmErrArgument;
    int32_t v;
    if (ReadEntry(channel, 8, &v) != 0) return kAmHmErrSensor;
    *rpm = v;
    return 0;
}

int amHmReadTemperature(int channel, float* degC) {
    if (!degC || channel < 9 || channel > 11) return kAmHmErrArgument;
    int32_t v;
    if (ReadEntry(channel, 12, &v) != 0) return kAmHmErrSensor;
    *degC = static_cast<float>(v) / 100.0f;
    return 0;
}
