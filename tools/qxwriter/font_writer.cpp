// Font data block writers.
#include "tools/qxwriter/font_writer.h"

#include <cstring>

namespace {

// Builds font blocks from a pixel callback: a head is written, glyphs are packed and appended one
// after another, and the sizes are filled in once the contents are known. Fonts with a fixed code
// order need no index, while the Unicode and gaiji writers also build a table that leads from a
// character code to its glyph's offset. An unknown coding has zero bits per pixel here and yields
// empty glyphs.
int Bits(int coding) {
    switch (coding) {
        case 2: return 1;
        case 4: return 2;
        case 5: case 8: case 16: return 4;
        case 17: return 8;
        default: return 0;
    }
}

// Grows the buffer when the four bytes would fall past its end, so writing at the current size
// appends a value.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    if (b.size() < at + 4) b.resize(at + 4);
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Unlike the 32-bit version this does not grow the buffer, so both bytes must already exist.
void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

// The 32-byte head of a glyph block: the size at 16 and 18, the coding at 28.
std::vector<uint8_t> GlyphHead(const QxFontSpec& s, const char* tag) {
    std::vector<uint8_t> b(32, 0);
    std::memcpy(b.data(), tag, 4);
    Put16(b, 16, uint16_t(s.height));
    Put16(b, 18, uint16_t(s.width));
    Put32(b, 28, uint32_t(s.coding));
    return b;
}

void Append(std::vector<uint8_t>& b, const std::vector<uint8_t>& more) { b.insert(b.end(), more.begin(), more.end()); }

// Stores the total size, head included, so it must run after the last append.
void Close(std::vector<uint8_t>& b) { Put32(b, 4, uint32_t(b.size())); }

}  // namespace

// Pixels are packed from the high bit down, with no padding between rows; just the end of the
// glyph is rounded up to a byte. A 3 x 3 glyph at 4 bits needs 36 bits and takes 5 bytes. The
// depths 1, 2, 4 and 8 all divide 8, so no pixel crosses a byte boundary.
std::vector<uint8_t> QxFontPackGlyph(const QxFontSpec& s, unsigned code, const QxFontPixels& pixels) {
    const int bits = Bits(s.coding);
    std::vector<uint8_t> g((size_t(s.width) * s.height * unsigned(bits) + 7) / 8, 0);
    size_t position = 0;
    for (unsigned row = 0; row < s.height; ++row)
        for (unsigned column = 0; column < s.width; ++column) {
            if (!bits) continue;
            const unsigned v = pixels(code, column, row) & ((1u << bits) - 1);
            // At 4 bits, the pixel at position 0 is shifted by 4 into the high half and the one at
            // position 4 by 0 into the low half.
            g[position >> 3] |= uint8_t(v << (8 - bits - int(position & 7)));
            position += size_t(bits);
        }
    return g;
}

std::vector<uint8_t> QxWriteAsciiFont(const QxFontSpec& s, bool extended, const QxFontPixels& pixels) {
    std::vector<uint8_t> b = GlyphHead(s, "QFAS");
    Put16(b, 14, extended ? 2 : 0);
    for (unsigned code = 32; code < (extended ? 256u : 128u); ++code) Append(b, QxFontPackGlyph(s, code, pixels));
    Close(b);
    return b;
}

std::vector<uint8_t> QxWriteSjisFont(const QxFontSpec& s, const QxFontPixels& pixels) {
    std::vector<uint8_t> b = GlyphHead(s, "QFSJ");
    const auto range = [&](unsigned firstLead, unsigned lastLead, unsigned firstTrail) {
        for (unsigned lead = firstLead; lead <= lastLead; ++lead)
            for (unsigned slot = 0; slot < 192; ++slot) Append(b, QxFontPackGlyph(s, lead << 8 | (firstTrail + slot), pixels));
    };
    range(0x81, 0x83, 0x40);
    // The head keeps the byte offset at which the second run of glyphs begins, so it must be taken
    // before that run is appended. The third run's offset is taken the same way.
    Put32(b, 20, uint32_t(b.size()));
    range(0x88, 0x8F, 0x90);
    Put32(b, 24, uint32_t(b.size()));
    range(0x90, 0x98, 0x40);
    Close(b);
    return b;
}

QxFontTablePair QxWriteUnicodeFont(const QxFontSpec& s, const std::vector<unsigned>& codes, unsigned buckets,
                                   const QxFontPixels& pixels) {
    QxFontTablePair out;
    out.glyphs = GlyphHead(s, "QFUC");
    // At least one chain exists even for zero buckets, which keeps the modulo below defined and
    // puts all codes in a single list.
    std::vector<std::vector<std::pair<unsigned, uint32_t>>> chains(buckets ? buckets : 1);
    for (unsigned code : codes) {
        // Offsets are counted from byte 16 of the block, so the first glyph, right after the
        // 32-byte head, gets 16. The offset must be noted before the glyph is appended.
        chains[code % chains.size()].push_back({code, uint32_t(out.glyphs.size() - 16)});
        Append(out.glyphs, QxFontPackGlyph(s, code, pixels));
    }
    Close(out.glyphs);
    out.table.assign(24, 0);
    std::memcpy(out.table.data(), "QFUT", 4);
    const uint32_t at = 24;
    Put32(out.table, 8, at);
    Put32(out.table, 16, buckets);
    std::vector<uint8_t> starts, entries;
    uint32_t index = 0;
    for (const auto& chain : chains) {
        const size_t s0 = starts.size();
        starts.resize(s0 + 4);
        // A start is an entry index, not a byte offset, and closing entries count too. With two
        // buckets and codes 32, 33 and 34, chain 0 holds 32, 34 and its closer, so chain 1 starts
        // at 3.
        for (int i = 0; i < 4; ++i) starts[s0 + size_t(i)] = uint8_t(index >> (8 * i));
        for (const auto& e : chain) {
            const size_t e0 = entries.size();
            entries.resize(e0 + 8);
            Put32(entries, e0, e.first);
            Put32(entries, e0 + 4, e.second);
            ++index;
        }
        // An empty chain gets a closer as well, so its start still points at a valid entry.
        entries.resize(entries.size() + 8, 0);  // {0, 0} closes the chain
        ++index;
    }
    // Without buckets the entries follow the 24-byte head directly.
    if (!buckets) starts.clear();
    Put32(out.table, 20, uint32_t(entries.size()));
    Append(out.table, starts);
    Append(out.table, entries);
    Close(out.table);
    return out;
}

QxFontTablePair QxWriteGaiji(const QxFontSpec& s, const std::vector<unsigned>& codes, const QxFontPixels& pixels) {
    QxFontTablePair out;
    out.glyphs = GlyphHead(s, "QFGG");
    out.table.assign(16, 0);
    std::memcpy(out.table.data(), "QFGT", 4);
    for (unsigned code : codes) {
        const size_t e0 = out.table.size();
        Put32(out.table, e0, code);
        Put32(out.table, e0 + 4, uint32_t(out.glyphs.size() - 16));
        Append(out.glyphs, QxFontPackGlyph(s, code, pixels));
    }
    // The table's size field covers the 8-byte entries without the 16-byte head, whereas the glyph
    // block's size below includes its head.
    Put32(out.table, 4, uint32_t(codes.size() * 8));
    Put32(out.glyphs, 4, uint32_t(out.glyphs.size()));
    return out;
}

std::vector<uint8_t> QxWriteFontWidths(const std::vector<uint8_t>& widths) {
    std::vector<uint8_t> b(16, 0);
    std::memcpy(b.data(), "QFPR", 4);
    // The widths start right after the 16-byte head, and this field holds that offset.
    Put32(b, 8, 16);
    Append(b, widths);
    Put32(b, 4, uint32_t(b.size()));
    return b;
}
