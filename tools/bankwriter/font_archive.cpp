// Game font archives from the font and message writers.
#include "tools/bankwriter/font_archive.h"

#include <cstring>

#include "tools/bankwriter/bank_writer.h"
#include "tools/qxwriter/mbun_writer.h"

QxFontTablePair BankFontGlyphs(const std::vector<unsigned>& codes, unsigned size, const QxFontPixels& pixels) {
    const QxFontSpec spec{size, size, 16};
    // Lights the border and the main diagonal at 15, the brightest of the 16 levels, and leaves
    // the rest at 0.
    const QxFontPixels frame = [size](unsigned, unsigned column, unsigned row) -> unsigned {
        const bool edge = column == 0 || row == 0 || column + 1 == size || row + 1 == size;
        return edge || column == row ? 15u : 0u;
    };
    return QxWriteUnicodeFont(spec, codes, 8, pixels ? pixels : frame);
}

std::vector<uint8_t> BankFontMessages(const std::vector<std::u16string>& messages) {
    std::vector<uint8_t> mbun = QxWriteMbun(messages);
    while (mbun.size() % 4) mbun.push_back(0);
    // The size leaves out the 16-byte head and is taken after padding to a multiple of 4: a
    // 41-byte file grows to 44 and records 28. Both values go where BankChunk puts them, at bytes
    // 4 and 8, so the file reads as a chunk.
    const uint32_t data = uint32_t(mbun.size() - 16), head = 16;
    std::memcpy(&mbun[4], &data, 4);
    std::memcpy(&mbun[8], &head, 4);
    return mbun;
}

std::vector<uint8_t> BankFontArchive(const std::vector<unsigned>& codes, const std::vector<std::u16string>& messages,
                                     unsigned size, const QxFontPixels& pixels) {
    const QxFontTablePair u = BankFontGlyphs(codes, size, pixels);
    BankWriter w;
    // The font blocks keep heads of their own (sizes, table offsets): each is a chunk's data.
    w.Add(0, "QFUC", u.glyphs);
    // The order of these calls fixes the entry numbers: glyphs 0, code table 1, messages 2.
    w.Add(0, "QFUT", u.table);
    w.AddChunk(0, BankFontMessages(messages));
    return w.Finish();
}
