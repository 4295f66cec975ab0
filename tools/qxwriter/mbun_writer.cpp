// Message file writer.
#include "tools/qxwriter/mbun_writer.h"

#include <cstring>

namespace {
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    // Low byte first whatever the host's order: 0x0102 is stored as 02 01 00 00. The four bytes
    // must already exist in `b`.
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}
}  // namespace

std::vector<unsigned short> QxMbunText(const std::u16string& text) {
    std::vector<unsigned short> t(1, 0xFEFF);
    t.insert(t.end(), text.begin(), text.end());
    t.push_back(0);
    return t;
}

std::vector<uint8_t> QxWriteMbun(const std::vector<std::u16string>& messages) {
    const size_t table = 20 + 4 * messages.size();
    std::vector<uint8_t> b(table, 0);
    std::memcpy(b.data(), "MBUN", 4);
    Put32(b, 4, 0);
    Put32(b, 16, uint32_t(messages.size()));
    for (size_t i = 0; i < messages.size(); ++i) {
        // Taken before the text is appended, so it is where this message starts. For "A" and "B"
        // the table ends at 28, each text takes 6 bytes, and the offsets are 0 and 6.
        Put32(b, 20 + 4 * i, uint32_t(b.size() - table));
        for (unsigned short c : QxMbunText(messages[i])) {
            b.push_back(uint8_t(c));
            b.push_back(uint8_t(c >> 8));
        }
    }
    return b;
}
