// The reflected CRC-32 table shared by the modules that check stored records (backup records,
// boot ids), built once on first use.
#pragma once

#include <cstddef>
#include <cstdint>

const uint32_t* AmCrc32Table();
// The register after the bytes, started from 0xFFFFFFFF, without a final inversion: the form
// stored in records and boot ids.
uint32_t AmCrc32Stored(const void* data, size_t count);
