// Writer of "DDM " texture packs: the 12-byte head (magic, header size, a word, the texture
// count) and the sub-chunks that follow it, "DSCK" ones carrying one DDS image 16 bytes from
// their start.
#pragma once

#include <cstdint>
#include <vector>

struct DdmSubChunk {
    char tag[5];                 // "DSCK" for an image
    std::vector<uint8_t> image;  // a DDS image, or any bytes for another tag
};

// A pack whose header gives `count` textures (normally the number of "DSCK" sub-chunks).
std::vector<uint8_t> WriteDdmPack(const std::vector<DdmSubChunk>& subs, uint16_t count);
// A pack of the images as "DSCK" sub-chunks, its count theirs.
std::vector<uint8_t> WriteDdmPack(const std::vector<std::vector<uint8_t>>& images);
