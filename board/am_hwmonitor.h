// Hardware monitor: voltages, fan speeds and temperatures from the sensor chip.
#pragma once

#include <cstdint>

constexpr int kAmHmErrArgument = -2;  // a null output or a channel outside the sensor's range
constexpr int kAmHmErrSensor = -3;    // the sensor driver does not answer, or its read fails

extern int32_t s_sysCtlDevId;  // sensor chip found at start
extern int amHmDebugLevel;
extern const char* amHmVersion;

int amHmInit();  // 0, or -3 when the sensor driver does not answer
int amHmExit();
// 0; -2 for a null output or a channel outside the sensor's range; -3 when the read fails.
int amHmReadVoltage(int channel, float* volts);     // channels 0-4
int amHmReadFan(int channel, int* rpm);             // channels 5-8
int amHmReadTemperature(int channel, float* degC);  // channels 9-11
