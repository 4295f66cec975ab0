#include "tools/scenewriter/ddm_writer.h"

#include <cstring>

namespace {

// The head after the magic and its size word: a 16-bit word, the count, and 4 zero bytes.
constexpr uint32_t kHeaderSize = 8;
// A "DSCK" sub-chunk's image starts after its 8-byte head and 8 further bytes.
constexpr uint32_t kImageGap = 8;

void Put32(std::vector<uint8_t>& b, uint32_t v) {
    const size_t at = b.size();
    b.resize(at + 4);
    memcpy(&b[at], &v, 4);
}

}  // namespace

std::vector<uint8_t> WriteDdmPack(const std::vector<DdmSubChunk>& subs, uint16_t count) {
    std::vector<uint8_t> b = {'D', 'D', 'M', ' '};
    Put32(b, kHeaderSize);
    b.push_back(0);
    b.push_back(0);
    b.push_back(static_cast<uint8_t>(count));
    b.push_back(static_cast<uint8_t>(count >> 8));
    Put32(b, 0);
    for (const DdmSubChunk& s : subs) {
        const bool image = memcmp(s.tag, "DSCK", 4) == 0;
        b.insert(b.end(), s.tag, s.tag + 4);
        Put32(b, static_cast<uint32_t>(s.image.size() + (image ? kImageGap : 0)));
        if (image) b.insert(b.end(), kImageGap, 0);
        b.insert(b.end(), s.image.begin(), s.image.end());
    }
    return b;
}

std::vector<uint8_t> WriteDdmPack(const std::vector<std::vector<uint8_t>>& images) {
    std::vector<DdmSubChunk> subs;
    for (const auto& i : images) subs.push_back({"DSCK", i});
    return WriteDdmPack(subs, static_cast<uint16_t>(images.size()));
}
