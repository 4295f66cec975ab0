// The PFS archive layout (sound/pfs_format.md) and the one place that checks a table read
// from a file before the file system relies on it.
#pragma once

#include <cstdint>

constexpr uint32_t kPfsSectorBytes = 2048;
constexpr uint32_t kPfsHeaderBytes = 32;
constexpr uint32_t kPfsMemberBytes = 8;
constexpr uint32_t kPfsVersion = 1;
constexpr uint32_t kPfsMaxMembers = 65536;
constexpr uint8_t kPfsMagic[4] = {'Z', 'P', 'F', 'S'};

struct PfsMember {
    uint32_t sector;   // first sector
    uint32_t sectors;  // size in sectors
};

struct PfsHeaderInfo {
    uint32_t members;
    uint32_t tableSectors;
    uint32_t archiveSectors;
};

// Sectors the header and a table of `members` entries take.
constexpr uint32_t PfsTableSectors(uint32_t members) {
    return uint32_t((uint64_t(kPfsHeaderBytes) + uint64_t(kPfsMemberBytes) * members +
                     kPfsSectorBytes - 1) / kPfsSectorBytes);
}

// Checks the header at the start of sector 0 (`bytes` readable there, at least
// kPfsHeaderBytes) against a host file of `fileSectors` sectors. 1 and *out filled, or 0.
int PfsCheckHeader(const void* sector0, uint32_t bytes, uint32_t fileSectors, PfsHeaderInfo* out);
// Checks every member of a table whose header already passed and copies them to `out`
// (info.members entries). `table` holds the info.tableSectors sectors. 1 or 0.
int PfsCheckTable(const void* table, const PfsHeaderInfo& info, PfsMember* out);
