// Font data blocks as the renderer's fonts read them: single-byte, Shift-JIS, gaiji and
// Unicode glyph blocks with their tables, and "QFPR" width blocks, each behind a 16-byte chunk
// head. Glyph pixels come from a function of (code, column, row) giving the pixel value in the
// coding's bits.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

using QxFontPixels = std::function<unsigned(unsigned code, unsigned column, unsigned row)>;

struct QxFontSpec {
    unsigned width = 12, height = 12;
    int coding = 2;
};

// One glyph packed in the coding (pixels high bits first, running on from row to row).
std::vector<uint8_t> QxFontPackGlyph(const QxFontSpec& spec, unsigned code, const QxFontPixels& pixels);
// Codes 32 to 127, or 32 to 255 when extended.
std::vector<uint8_t> QxWriteAsciiFont(const QxFontSpec& spec, bool extended, const QxFontPixels& pixels);
// Every slot of the three Shift-JIS ranges.
std::vector<uint8_t> QxWriteSjisFont(const QxFontSpec& spec, const QxFontPixels& pixels);
// A glyph block and its code table for `codes`, spread over `buckets` chains each closed by
// {0, 0}.
struct QxFontTablePair {
    std::vector<uint8_t> glyphs, table;
};
QxFontTablePair QxWriteUnicodeFont(const QxFontSpec& spec, const std::vector<unsigned>& codes, unsigned buckets,
                                   const QxFontPixels& pixels);
QxFontTablePair QxWriteGaiji(const QxFontSpec& spec, const std::vector<unsigned>& codes, const QxFontPixels& pixels);
std::vector<uint8_t> QxWriteFontWidths(const std::vector<uint8_t>& widths);
