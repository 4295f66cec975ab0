// Shared between the disk module's files.
#pragma once

#include <cstdint>

#include "board/am_disk.h"

// Sectors on the device behind fd (a regular image file or a block device).
int64_t AmDiskDeviceSectors(int fd);
// Sums the images' segments, data and invalid figures into the volume's totals.
void AmDiskRecomputeTotals(AM_DISK_VOLUME* volume);
