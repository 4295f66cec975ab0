// Writer of release images and control blocks for the disk tests and the boot id fuzz target:
// a boot id with the digests of the given data, and the image laid out as on a volume.
#pragma once

#include <algorithm>
#include <cstring>
#include <vector>

#include "board/am_disk.h"
#include "board/am_util.h"

struct BootImageSpec {
    const char* magic = "BTID";
    const char* game = "ZVK4";
    uint8_t release = 1, part = 0;
    uint16_t time0 = 2024;
    uint8_t time[5] = {6, 15, 12, 0, 0};
    uint32_t headerSize = 2048;
    uint32_t segmentKb = 1;
    uint32_t areaKb = 0;  // 0: just the segment slots
};

// data: the image's data (a whole number of KB); its segments' digests go into the boot id.
inline AM_DISK_BOOTID MakeBootId(const BootImageSpec& s, const std::vector<uint8_t>& data) {
    AM_DISK_BOOTID b;
    memset(&b, 0, sizeof b);
    memcpy(b.magic, s.magic, 4);
    memcpy(b.gameId, s.game, 4);
    b.headerSize = s.headerSize;
    b.release = s.release;
    b.part = s.part;
    b.time0 = s.time0;
    memcpy(b.time, s.time, 5);
    b.dataKb = static_cast<uint32_t>(data.size() / 1024);
    b.segmentKb = s.segmentKb;
    b.segments = s.segmentKb ? (b.dataKb + s.segmentKb - 1) / s.segmentKb : 0;
    b.areaKb = s.areaKb ? s.areaKb : b.segments * s.segmentKb;
    for (uint32_t k = 0; k < b.segments && k < uint32_t(kAmDiskSegmentsMax); k++) {
        size_t from = size_t(k) * s.segmentKb * 1024;
        size_t n = std::min(size_t(s.segmentKb) * 1024, data.size() - from);
        AM_MD5SUM_CONTEXT md5;
        amMd5SumCreate(&md5);
        amMd5SumGet(&md5, n, data.data() + from);
        amMd5SumResult(&md5);
        memcpy(b.md5[k], md5.digest, 16);
    }
    amDiskBootIdValidate(&b);
    return b;
}

// Appends header, segment slots (the last filled up with zeros) and the rest of the area.
inline void AppendImage(std::vector<uint8_t>* disk, const AM_DISK_BOOTID& b, const std::vector<uint8_t>& data) {
    const uint8_t* h = reinterpret_cast<const uint8_t*>(&b);
    disk->insert(disk->end(), h, h + b.headerSize);
    size_t start = disk->size();
    disk->insert(disk->end(), data.begin(), data.end());
    disk->resize(start + size_t(b.areaKb) * 1024, 0);
}

inline std::vector<uint8_t> PatternData(size_t kb, uint8_t seed) {
    std::vector<uint8_t> d(kb * 1024);
    for (size_t i = 0; i < d.size(); i++) d[i] = static_cast<uint8_t>((i * 31 + seed) % 251);
    return d;
}
