// Hardware sensors in the manner of the BSD sysctl tree the hardware monitor reads: the chip
// list {7, 2, 1} and the entries {7, 2, chip, 1000 + channel}. Served by a simulated sensor
// chip (five voltages, four fans, three temperatures).
#pragma once

#include <cstddef>
#include <cstdint>

// 0 with the entry in old (at most *oldLength bytes, the size written back), -1 on failure.
int PfSysctl(const int* name, unsigned nameLength, void* old, size_t* oldLength);

// One chip-list entry.
struct PfSensorChip {
    int32_t id;
    char name[28];
};
constexpr int32_t kPfSimSensorChipId = 0x2E;
constexpr int kPfSensorChannels = 12;

void PfSimSensorReset();
// Raw reading of a channel: millivolts (0-4), revolutions per minute (5-8), hundredths of a
// degree Celsius (9-11).
void PfSimSensorSet(int channel, int32_t raw);
void PfSimSensorSetAbsent(bool absent);       // the chip list cannot be read
void PfSimSensorSetReadFailure(bool failing);  // entry reads fail
