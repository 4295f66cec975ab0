// Writers of texture chunks: DDS images behind a "DSCK" or "PVRT" head, multi-texture "DDM "
// and "PVMH" chunks of such images, and "QTTB" tables naming textures of other chunks.
#pragma once

#include "tools/qxwriter/dds_writer.h"

#include <cstdint>
#include <vector>

// "DSCK": the tag, the bytes after the 8-byte head, 8 zero bytes, the image.
std::vector<uint8_t> QxWrapDsck(const std::vector<uint8_t>& dds);
// "PVRT": the tag, the image's size, the image.
std::vector<uint8_t> QxWrapPvrt(const std::vector<uint8_t>& dds);
// A 16-byte "DDM " (or "PVMH") head with the texture count at offset 10, then the image
// chunks, each padded to 4 bytes.
std::vector<uint8_t> QxWriteTextureChunk(const std::vector<std::vector<uint8_t>>& images, const char* tag = "DDM ",
                                         int count = -1);
// "QTTB": the table's offset at 8 (16), then the count and the entries.
std::vector<uint8_t> QxWriteTextureTable(const std::vector<uint32_t>& entries);

// A texture chunk of one image: a DDS of `spec` (level 0 from `level0` when given) behind a
// "DSCK" head, in a "DDM " chunk.
std::vector<uint8_t> QxWriteOneTextureChunk(const QxDdsSpec& spec, const std::vector<uint8_t>& level0 = {});
