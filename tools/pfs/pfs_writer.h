// Writes PFS archives (sound/pfs_format.md): members back to back in table order, each
// starting on a sector boundary and padded with zero bytes to whole sectors.
#pragma once

#include <cstdint>
#include <vector>

struct PfsWriterMember {
    const void* data;
    uint32_t bytes;
};

// The bytes of an archive of `count` members; false when the members do not fit the format.
bool PfsWriteArchive(const PfsWriterMember* members, uint32_t count, std::vector<uint8_t>* out);
// Writes the archive to `path` through a temporary file renamed into place, so a failed
// write leaves an existing archive as it was.
bool PfsWriteArchiveFile(const char* path, const PfsWriterMember* members, uint32_t count);
