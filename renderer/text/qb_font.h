// Bitmap fonts: single-byte, Shift-JIS, gaiji and Unicode glyph blocks read within their
// sizes, the 128-cell glyph cache (QbFontRegister) on one luminance-alpha texture, the
// single-byte sheet, character quads handed to the primitive batches, and the font service.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/kf_vorn/kf_types.h"
#include "framework/zv_base.h"

class QbTextureSurface;

// A block of font data in memory and its size in bytes (from its chunk).
struct QbFontBlock {
    const void* data = nullptr;
    uint32_t size = 0;
};

constexpr int kQbFontCells = 128;
constexpr int kQbFontBuckets = 32;

class QbFontRegister : public ZvBase {
public:
    QbFontRegister();
    ~QbFontRegister() override;

    // Renders the glyph of `code` (kind 1 Unicode, else Shift-JIS or gaiji) into the cell.
    virtual bool SetFontCg(int cell, unsigned short code, unsigned short kind) = 0;

    // The glyph's cell, registering it on a miss; -1 when every cell was used within the last
    // two refreshes or the glyph cannot be rendered.
    int SetFont(unsigned short code, unsigned short kind);
    // The glyph's cell, or -1, leaving the order alone.
    int GetFont(unsigned short code, unsigned short kind) const;
    void RefreshFontHash();
    int GetFreeCount() const;
    void InitFont();

    struct Cell {
        int16_t cell;
        uint16_t code;
        uint16_t kind;
        Cell* next;
    };
    struct Bucket {
        Cell* first;
        Cell* markA;  // from here to the end: unused since the last refresh
        Cell* markB;  // from here to the end: unused since the refresh before
    };
    Cell m_cells[kQbFontCells];
    Bucket m_buckets[kQbFontBuckets];
    int32_t m_dirty;
};

// Which texture a quad is drawn from.
enum QbFontQtsfType : int32_t { kQbFontDrawNone = -1, kQbFontDrawAscii = 0, kQbFontDrawCache = 1 };

class QbFont : public QbFontRegister {
public:
    QbFont(QbFontBlock ascii = {}, QbFontBlock sjis = {}, QbFontBlock gaijiGlyphs = {}, QbFontBlock gaijiTable = {},
           QbFontBlock widths = {});
    ~QbFont() override;

    void MakeTexture(QbFontBlock ascii, QbFontBlock sjis, QbFontBlock gaijiGlyphs, QbFontBlock gaijiTable,
                     QbFontBlock widths);
    bool LoadAscii(QbFontBlock block);
    bool LoadPropotional(QbFontBlock block);
    bool LoadSjis(QbFontBlock block);
    bool LoadGaiji(QbFontBlock glyphs, QbFontBlock table);
    bool LoadUnicode(QbFontBlock glyphs, QbFontBlock table);
    bool MakeAsciiTexture();
    bool MakeSjisTexture();
    void ReLoadFontTexture();

    // Glyph addresses inside their blocks, or none.
    const uint8_t* GetFntAddr(unsigned code) const;
    const uint8_t* GetUFntAddr(unsigned code) const;
    // The Shift-JIS glyph slot of a code in its range (1 to 3), or -1 outside the ranges.
    static int SjisSlot(unsigned code, int* range);

    bool SetFontCg(int cell, unsigned short code, unsigned short kind) override;
    int RegWChar(unsigned short code);
    int RegUChar(unsigned short code);
    void Color(int index) { m_color = index >= 0 && index < 16 ? index : 0; }
    int GetColor() const { return m_color; }

    void StartDraw();
    void EndDraw();
    void AsciiSetTextureVertexS(unsigned code, float x, float y, float z, uint32_t colour, float sx, float sy);
    void SjisSetTextureVertexS(unsigned code, float uOffset, float uWidth, float x, float y, float z, uint32_t colour,
                               float sx, float sy);
    void UcodeSetTextureVertexS(unsigned code, float uOffset, float uWidth, float x, float y, float z,
                                uint32_t colour, float sx, float sy);
    bool CalcAsciiTextureVertexS(KfTextureVertex* quad, unsigned code, float x, float y, float z, uint32_t colour,
                                 float sx, float sy) const;
    bool CalcSjisTextureVertexRowS(KfTextureVertex* quad, unsigned kind, unsigned code, float uOffset, float uWidth,
                                   float x, float y, float z, uint32_t colour, float sx, float sy) const;
    void SetTextureVertex(QbFontQtsfType kind, const KfTextureVertex* quad);
    // Kept for their callers: text reaches the screen through the quad calls above and the
    // text boxes, so these draw nothing and return 1.
    int InitPalette() { return 1; }
    int DrawCharS(unsigned, float, float, float, uint32_t, float, float) { return 1; }
    int DrawWCharRawS(unsigned, float, float, float, uint32_t, float, float) { return 1; }
    int DrawUCharRawS(unsigned, float, float, float, uint32_t, float, float) { return 1; }
    int RegDrawS(const char*, float, float, float, uint32_t, float, float) { return 1; }
    int SjisRegDraw(const char*, float, float, float, uint32_t) { return 1; }
    int SjisRegDrawL(const char*, float, float, float, uint32_t) { return 1; }
    int SjisRegDrawR(const char*, float, float, float, uint32_t) { return 1; }
    int SjisRegDrawS(const char*, float, float, float, uint32_t, float, float) { return 1; }
    int SjisRegDrawLS(const char*, float, float, float, uint32_t, float, float) { return 1; }
    int SjisRegDrawRS(const char*, float, float, float, uint32_t, float, float) { return 1; }
    int UnicodeRegDraw(const uint16_t*, float, float, float, uint32_t) { return 1; }
    int UnicodeRegDrawL(const uint16_t*, float, float, float, uint32_t) { return 1; }
    int UnicodeRegDrawR(const uint16_t*, float, float, float, uint32_t) { return 1; }
    int UnicodeRegDrawS(const uint16_t*, float, float, float, uint32_t, float, float) { return 1; }
    int UnicodeRegDrawLS(const uint16_t*, float, float, float, uint32_t, float, float) { return 1; }
    int UnicodeRegDrawRS(const uint16_t*, float, float, float, uint32_t, float, float) { return 1; }

    int GetAsciiPropotionalWidth(unsigned code) const;
    bool IsAsciiPropotional() const { return m_widths != nullptr; }
    bool IsAsciiExtend() const { return (m_asciiFlags & 2) != 0; }
    bool IsAsciiFontData() const { return m_ascii.data != nullptr; }
    // The colour of a character: the caller's colour times the palette entry, lane by lane.
    uint32_t CharColor(uint32_t colour) const;

    // Blocks (not owned).
    QbFontBlock m_ascii, m_sjis, m_gaijiGlyphs, m_gaijiTable, m_uGlyphs, m_uTable;
    struct Entry {
        int32_t code, offset;
    };
    int32_t m_gaijiCount;
    Entry* m_gaiji;
    int32_t m_bucketCount;
    int32_t* m_bucketStarts;
    int32_t m_entryCount;
    Entry* m_entries;
    // Single-byte font.
    uint16_t m_asciiWidth, m_asciiHeight;
    int32_t m_asciiCoding;
    uint16_t m_asciiFlags;
    uint32_t m_asciiTexWidth, m_asciiTexHeight;
    float m_asciiInvWidth, m_asciiInvHeight;
    uint8_t* m_widths;
    float* m_texCoords;
    QbTextureSurface* m_asciiSurface;
    // Double-byte font.
    uint16_t m_width, m_height;
    int32_t m_coding;
    int32_t m_range2, m_range3;
    uint16_t m_cellSize, m_cacheWidth, m_cacheHeight;
    uint8_t* m_cacheImage;
    size_t m_cacheImageSize;
    QbTextureSurface* m_cacheSurface;
    int32_t m_drawKind;
    int32_t m_color;

private:
    void ReleaseUnicode();
    bool MakeSurface(QbTextureSurface** out, const uint8_t* image, size_t size, uint32_t w, uint32_t h) const;
};

// Bytes of one glyph of the size and coding (bits run on across rows), 0 for unknown codings.
uint32_t QbFontGlyphBytes(unsigned width, unsigned height, int coding);
int _align2n(int value);
// The 16-bit luminance-alpha texel of a pixel value of the coding.
uint16_t QbFontTexel(int coding, unsigned pixel);
// Level maps of the codings: 2 (two 1-bit pixels as a pair of nibbles), 4 (2-bit coverage to
// alpha of 15) and 8 (3-bit level to alpha of 15); the index is masked to the map's size.
uint8_t _g2Img2Tex(unsigned index);
uint8_t _g4Img2Tex(unsigned index);
uint8_t _g8Img2Tex(unsigned index);
// The 0xAARRGGBB palette word of colour index 0 to 15.
uint32_t QbFontPalette(int index);
// Cell column and row in the cache texture.
void QbFontCellPlace(int cell, int* column, int* row);

QbFont* QbStartFontService(QbFontBlock ascii, QbFontBlock sjis, QbFontBlock gaijiGlyphs, QbFontBlock gaijiTable,
                           QbFontBlock widths);
QbFont* QbGetFontService();
void QbStopFontService();
void QbResetFontService();
int QbFontServiceReloadTexture();
int QbFontServiceRefreshFont();
int QbFontServiceLoadUnicode(QbFontBlock glyphs, QbFontBlock table);
