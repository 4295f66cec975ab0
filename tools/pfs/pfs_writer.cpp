// PFS archive writer.
#include "tools/pfs/pfs_writer.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "sound/aqsf/pfs_format.h"

namespace {

// Builds an archive in memory and then puts it on disk. A first pass over the members adds up
// their sectors, so the buffer is allocated once, already zeroed; a second pass fills in the table
// and copies the data, and the untouched zeros become the padding. Integers are stored low byte
// first on any host.
void Put32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

}  // namespace

bool PfsWriteArchive(const PfsWriterMember* members, uint32_t count, std::vector<uint8_t>* out) {
    if (!out || count > kPfsMaxMembers || (count && !members)) return false;
    const uint32_t table = PfsTableSectors(count);
    uint64_t sectors = table;
    // Rounds up to whole sectors, in 64 bits so that a size near 4 GiB cannot wrap. An empty
    // member takes no sectors, and its table entry has the same start as the next member.
    for (uint32_t k = 0; k < count; ++k)
        sectors += (uint64_t(members[k].bytes) + kPfsSectorBytes - 1) / kPfsSectorBytes;
    if (sectors > UINT32_MAX || sectors * kPfsSectorBytes > out->max_size()) return false;
    out->assign(size_t(sectors) * kPfsSectorBytes, 0);
    uint8_t* p = out->data();
    memcpy(p, kPfsMagic, 4);
    Put32(p + 4, kPfsVersion);
    Put32(p + 8, count);
    Put32(p + 12, table);
    Put32(p + 16, uint32_t(sectors));
    uint32_t at = table;
    for (uint32_t k = 0; k < count; ++k) {
        uint32_t size = uint32_t((uint64_t(members[k].bytes) + kPfsSectorBytes - 1) / kPfsSectorBytes);
        Put32(p + kPfsHeaderBytes + kPfsMemberBytes * k, at);
        Put32(p + kPfsHeaderBytes + kPfsMemberBytes * k + 4, size);
        if (members[k].bytes) memcpy(p + uint64_t(at) * kPfsSectorBytes, members[k].data, members[k].bytes);
        at += size;
    }
    return true;
}

bool PfsWriteArchiveFile(const char* path, const PfsWriterMember* members, uint32_t count) {
    std::vector<uint8_t> bytes;
    if (!path || !PfsWriteArchive(members, count, &bytes)) return false;
    // The temporary file sits beside the target, so the rename stays within one file system.
    std::string tmp = std::string(path) + ".tmp";
    FILE* f = fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The close comes first in the expression so that it runs even after a short write.
    ok = fclose(f) == 0 && ok;
    if (ok) ok = rename(tmp.c_str(), path) == 0;
    if (!ok) remove(tmp.c_str());
    return ok;
}
