// Checks of PFS headers and member tables read from files.
#include "sound/aqsf/pfs_format.h"

#include <cstring>

namespace {

// Vets an archive's header and then its member table, decoding little-endian fields byte by byte
// so that alignment and host byte order do not matter. The table check relies on counts the header
// check accepted, so it must come second.
uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

int PfsCheckHeader(const void* sector0, uint32_t bytes, uint32_t fileSectors, PfsHeaderInfo* out) {
    if (!sector0 || !out || bytes < kPfsHeaderBytes) return 0;
    const uint8_t* p = static_cast<const uint8_t*>(sector0);
    if (memcmp(p, kPfsMagic, 4) != 0 || Le32(p + 4) != kPfsVersion) return 0;
    uint32_t n = Le32(p + 8), t = Le32(p + 12), a = Le32(p + 16);
    // 300 members need (32 + 2400 + 2047) / 2048 = 2 table sectors; any other stated size is
    // refused.
    if (n > kPfsMaxMembers || t != PfsTableSectors(n) || t > a || a > fileSectors) return 0;
    out->members = n;
    out->tableSectors = t;
    out->archiveSectors = a;
    return 1;
}

int PfsCheckTable(const void* table, const PfsHeaderInfo& info, PfsMember* out) {
    if (!table || (info.members && !out)) return 0;
    const uint8_t* p = static_cast<const uint8_t*>(table) + kPfsHeaderBytes;
    for (uint32_t k = 0; k < info.members; ++k, p += kPfsMemberBytes) {
        uint32_t first = Le32(p), size = Le32(p + 4);
        // Added in 64 bits, so a huge size cannot wrap round and seem to fit.
        if (first < info.tableSectors || uint64_t(first) + size > info.archiveSectors) return 0;
        out[k].sector = first;
        out[k].sectors = size;
    }
    return 1;
}
