// Font blocks from outside: single-byte, Shift-JIS, gaiji and Unicode glyph blocks with their
// tables, and width blocks, loaded, looked up and rendered into the glyph cache without GL.
// Each block sits in a buffer of its exact size, so a read past it is a finding; every glyph
// address found lies inside its block.
#include <cstring>
#include <vector>

#include "renderer/text/qb_font.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/bankwriter/font_archive.h"
#include "tools/qxwriter/font_writer.h"

namespace {

// Gives each pixel of a written glyph a value that changes with the code and the position, kept to
// one byte: code 0x41 at column 2, row 3 gives 0x46.
unsigned Stripes(unsigned code, unsigned column, unsigned row) { return (code + column + row) & 0xFF; }

// Packs table and glyphs into one input body: a 4-byte table size, the table, then the glyphs. The
// Unicode and gaiji branch of LLVMFuzzerTestOneInput splits it the same way, so the two must
// change together.
std::vector<uint8_t> Pair(const QxFontTablePair& p) {
    std::vector<uint8_t> s(4);
    const uint32_t n = uint32_t(p.table.size());
    std::memcpy(s.data(), &n, 4);
    s.insert(s.end(), p.table.begin(), p.table.end());
    s.insert(s.end(), p.glyphs.begin(), p.glyphs.end());
    return s;
}

// The number given to ZvFuzzPrefixed becomes data[0], which picks the loader modulo 5, so it must
// match the branches there.
void Seeds() {
    const QxFontSpec small{8, 8, 2}, grey{12, 12, 16};
    ZvFuzzSeed("ascii", ZvFuzzPrefixed(0, QxWriteAsciiFont(small, true, Stripes)));
    ZvFuzzSeed("sjis", ZvFuzzPrefixed(1, QxWriteSjisFont({4, 4, 17}, Stripes)));
    ZvFuzzSeed("unicode", ZvFuzzPrefixed(2, Pair(QxWriteUnicodeFont(grey, {0x41, 0x3042, 0x30A2, 0x4E00}, 8, Stripes))));
    ZvFuzzSeed("gaiji", ZvFuzzPrefixed(3, Pair(QxWriteGaiji({12, 12, 5}, {0xF040, 0xF041}, Stripes))));
    ZvFuzzSeed("widths", ZvFuzzPrefixed(4, QxWriteFontWidths(std::vector<uint8_t>(224, 7))));
    // The game font's glyphs as its archive holds them.
    ZvFuzzSeed("game_font", ZvFuzzPrefixed(2, Pair(BankFontGlyphs({0x20, 0x41, 0x42, 0x3042}, 24))));
}

// Null passes, as a code without a glyph. Otherwise the whole glyph must fit: in a 100-byte block
// a 32-byte glyph may start at offset 68 but not at 69. The sum is 64-bit so that it cannot wrap.
bool Within(const uint8_t* p, const std::vector<uint8_t>& block, uint32_t bytes) {
    return !p || (p >= block.data() && uint64_t(p - block.data()) + bytes <= block.size());
}

// Here kind is 0 for GetFntAddr or 1 for GetUFntAddr, not the input's own kind. Glyph addresses
// must point into block itself, so pass the very buffer that was loaded and keep it alive
// throughout.
void Exercise(QbFont& font, const std::vector<uint8_t>& block, unsigned kind, const uint8_t* data, size_t size) {
    font.MakeSjisTexture();
    const uint32_t bytes = QbFontGlyphBytes(font.m_width, font.m_height, font.m_coding);
    for (size_t i = 0; i + 1 < size && i < 512; i += 2) {
        // Codes are big-endian pairs from the whole input, its first byte included: 01 81 40 88
        // gives 0x0181, then 0x4088. At most 256 pairs are tried.
        const unsigned code = unsigned(data[i]) << 8 | data[i + 1];
        const uint8_t* g = kind ? font.GetUFntAddr(code) : font.GetFntAddr(code);
        ZvFuzzCheck(Within(g, block, bytes));
        const int cell = font.SetFont(uint16_t(code), uint16_t(kind));
        // -1 is accepted as the answer without a cell.
        ZvFuzzCheck(cell >= -1 && cell < kQbFontCells);
    }
    // These run whatever the input's length, and through GetFntAddr even for a Unicode font.
    for (unsigned code : {0x8140u, 0x8890u, 0x987Fu, 0x41u, 0xF040u}) {
        ZvFuzzCheck(Within(font.GetFntAddr(code), block, bytes));
        font.SetFont(uint16_t(code), uint16_t(kind));
    }
    font.RefreshFontHash();
    ZvFuzzCheck(font.GetFreeCount() <= kQbFontCells);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    Seeds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 20)) return 0;
    const uint8_t kind = data[0] % 5;
    const std::vector<uint8_t> body(data + 1, data + size);
    QbFont font;
    if (kind == 0) {
        font.LoadAscii({body.data(), uint32_t(body.size())});
        font.MakeAsciiTexture();
    } else if (kind == 1) {
        font.LoadSjis({body.data(), uint32_t(body.size())});
        Exercise(font, body, 0, data, size);
    } else if (kind == 2 || kind == 3) {
        if (body.size() < 4) return 0;
        uint32_t n;
        std::memcpy(&n, body.data(), 4);
        // The check above keeps this subtraction from wrapping. A 10-byte body allows a table of
        // at most 6 bytes.
        if (n > body.size() - 4) return 0;
        // Separate copies, so a read past the table's end cannot land unnoticed in the glyphs.
        const std::vector<uint8_t> table(body.begin() + 4, body.begin() + 4 + n), glyphs(body.begin() + 4 + n, body.end());
        if (kind == 2)
            font.LoadUnicode({glyphs.data(), uint32_t(glyphs.size())}, {table.data(), uint32_t(table.size())});
        else
            font.LoadGaiji({glyphs.data(), uint32_t(glyphs.size())}, {table.data(), uint32_t(table.size())});
        Exercise(font, glyphs, kind == 2 ? 1 : 0, data, size);
    } else {
        // The font itself is well formed here; only the widths come from the input.
        const std::vector<uint8_t> ascii = QxWriteAsciiFont({6, 6, 4}, true, Stripes);
        font.LoadAscii({ascii.data(), uint32_t(ascii.size())});
        font.LoadPropotional({body.data(), uint32_t(body.size())});
        font.MakeAsciiTexture();
        for (unsigned c = 0; c < 256; ++c) ZvFuzzCheck(font.GetAsciiPropotionalWidth(c) <= 255);
    }
    return 0;
}
