// Bitmap fonts and the glyph cache.
#include "renderer/text/qb_font.h"

#include <cstring>
#include <new>

#include "framework/zv_heap.h"
#include "renderer/qb_primitive.h"
#include "renderer/qb_texture.h"

namespace {

// Turns packed glyph bitmaps into two textures and builds text quads from them. ASCII glyphs are
// rendered once into a fixed sheet, while Shift-JIS, gaiji and Unicode glyphs are rendered on
// demand into a cache image of equal cells that the register hands out by age. The working order
// is to register the codes, upload the image with ReLoadFontTexture, draw between StartDraw and
// EndDraw, then call RefreshFontHash, which ages the cells and clears the dirty flag the upload
// depends on. Drawing only looks codes up, so an unregistered double-byte code yields no quad.
// Glyph blocks are kept by pointer and read at registration, so they must outlive the font.
constexpr uint32_t kTagDead = ZvTag("DEAD");
constexpr uint32_t kTagBase = ZvTag("BASE");
constexpr unsigned kDdsHeader = 128;
constexpr unsigned kFontFormat = 8194;
// Bytes skipped before the gaiji table entries, and the base from which gaiji and Unicode glyph
// offsets are measured.
constexpr unsigned kBlockHead = 16;

// Assembles little-endian values byte by byte, so the blocks need no alignment and the host byte
// order does not matter.
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
int32_t I32(const uint8_t* p) { return int32_t(U32(p)); }
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
const uint8_t* Bytes(const QbFontBlock& b) { return static_cast<const uint8_t*>(b.data); }

// [offset, offset + bytes) inside a block of `size` bytes.
bool Inside(int64_t offset, uint64_t bytes, uint32_t size) {
    // The offset is checked against the size first, so the subtraction cannot wrap. With size 120,
    // offset 32 leaves 88 bytes, and a request for 100 fails.
    return offset >= 0 && uint64_t(offset) <= size && bytes <= size - uint64_t(offset);
}

// An unknown coding gives 0, which makes its glyphs 0 bytes long and keeps RenderGlyph from
// reading any source data.
int BitsPerPixel(int coding) {
    switch (coding) {
        case 2: return 1;
        case 4: return 2;
        case 5: case 8: case 16: return 4;
        case 17: return 8;
        default: return 0;
    }
}

// Fills the 4-byte magic and 124-byte header of a DDS file; height comes before width in that
// layout. The masks describe 16-bit texels with luminance in the low byte and alpha in the high
// byte, which must match what QbFontTexel packs.
void WriteDdsHeader(uint8_t* h, uint32_t width, uint32_t height) {
    std::memset(h, 0, kDdsHeader);
    auto put = [h](unsigned at, uint32_t v) { std::memcpy(h + at, &v, 4); };
    std::memcpy(h, "DDS ", 4);
    put(4, 124);
    put(8, 0x1007);
    put(12, height);
    put(16, width);
    put(76, 32);
    put(80, 0x20001);
    put(88, 16);
    put(92, 0xFF);
    put(104, 0xFF00);
    put(108, 0x1002);
}

// The glyph's pixels as texels at (left, top) of an image `pitch` texels wide; only the first
// `columns` columns of each row.
void RenderGlyph(uint16_t* texels, unsigned pitch, unsigned left, unsigned top, const uint8_t* glyph, unsigned width,
                 unsigned height, unsigned columns, int coding) {
    const int bits = BitsPerPixel(coding);
    // Counts bits over the whole glyph: rows follow each other without padding, so a row may start
    // in the middle of a byte.
    size_t position = 0;
    for (unsigned row = 0; row < height; ++row)
        for (unsigned column = 0; column < width; ++column) {
            unsigned pixel = 0;
            if (bits) {
                const uint8_t byte = glyph[position >> 3];
                // The leftmost pixel sits in the highest bits. With 2 bits per pixel, position 2
                // gives shift 8 - 2 - 2 = 4. Each supported depth divides 8, so a pixel does not
                // straddle two bytes.
                const unsigned shift = unsigned(8 - bits) - unsigned(position & 7);
                pixel = (byte >> shift) & ((1u << bits) - 1);
                position += size_t(bits);
            }
            // Columns past the limit are read but not stored, since the bit position must still
            // advance over them to reach the next row.
            if (column < columns) texels[size_t(top + row) * pitch + left + column] = QbFontTexel(coding, pixel);
        }
}

// Entries 8 to 15 repeat the first eight with 0x77 in place of 0xFF in the lower three bytes; the
// top byte stays 0xFF throughout.
const uint32_t kPalette[16] = {0xFF000000, 0xFF0000FF, 0xFFFF0000, 0xFFFF00FF, 0xFF00FF00, 0xFF00FFFF,
                               0xFFFFFF00, 0xFFFFFFFF, 0xFF000000, 0xFF000077, 0xFF770000, 0xFF770077,
                               0xFF007700, 0xFF007777, 0xFF777700, 0xFF777777};

// A surface made outside a render system has no manager to destroy it at the frame end.
void Drop(QbTextureSurface* s) {
    if (!s) return;
    if (s->m_manager)
        s->Destroy();
    else
        delete s;
}

// The start, stop and reset functions set both pointers together. This one decides whether a font
// exists and is the one deleted; the other service calls go through gServiceSystem.
QbFont* gThisSystem;
QbFont* gServiceSystem;

}  // namespace

// Rounds up once for the whole glyph, not per row, to agree with RenderGlyph's continuous bit
// stream: 5 x 7 at 1 bit is 35 bits, so 5 bytes. The product is taken in 64 bits so that large
// sizes do not overflow before the division.
uint32_t QbFontGlyphBytes(unsigned width, unsigned height, int coding) {
    return uint32_t((uint64_t(width) * height * unsigned(BitsPerPixel(coding)) + 7) / 8);
}

// Smallest power of two not below the value, so 192 gives 256 and 256 stays 256. Zero and negative
// values give 1, and the result stops at 1 << 30, which keeps the shift from overflowing.
int _align2n(int value) {
    int p = 1;
    while (p < value && p < (1 << 30)) p <<= 1;
    return p;
}

// Expands a source pixel to alpha in the high byte and luminance in the low byte. Codings that
// carry no luminance use full white, so the vertex colour alone tints them.
uint16_t QbFontTexel(int coding, unsigned pixel) {
    unsigned lum = 15, alpha = 0;
    switch (coding) {
        case 2: alpha = pixel ? 15 : 0; break;
        case 4: alpha = _g4Img2Tex(pixel); break;
        // The upper two bits are luminance and the lower two alpha. Pixel 14 (binary 1110) gives
        // luminance 15 and alpha 9, hence texel 0x99FF.
        case 5: lum = _g4Img2Tex(pixel >> 2), alpha = _g4Img2Tex(pixel); break;
        case 8: alpha = _g8Img2Tex(pixel); break;
        case 16: alpha = pixel & 15; break;
        case 17: lum = pixel & 15, alpha = pixel >> 4 & 15; break;
        default: return 0;
    }
    // Multiplying by 17 spreads a 4-bit level over the full byte range: 15 * 17 = 255 and 9 * 17 =
    // 153.
    return uint16_t(alpha * 17 << 8 | lum * 17);
}

// Each index bit fills one nibble: bit 0 the high one, bit 1 the low one.
uint8_t _g2Img2Tex(unsigned index) {
    static const uint8_t kMap[4] = {0, 0xF0, 0x0F, 0xFF};
    return kMap[index & 3];
}

// Spreads two bits over the 4-bit range in nearly even steps, keeping 0 fully off and 3 fully on.
uint8_t _g4Img2Tex(unsigned index) {
    static const uint8_t kMap[4] = {0, 5, 9, 15};
    return kMap[index & 3];
}

uint8_t _g8Img2Tex(unsigned index) {
    static const uint8_t kMap[8] = {0, 3, 5, 7, 9, 11, 13, 15};
    return kMap[index & 7];
}

// An index outside 0 to 15 falls back to entry 0.
uint32_t QbFontPalette(int index) { return kPalette[index >= 0 && index < 16 ? index : 0]; }

// Splits the interleaved bits of a cell number: odd bits form the column, even bits the row. Cell
// 6 (binary 110) lands at column 1, row 2, and cell 127 at column 7, row 15, the last place in the
// 8 x 16 grid. SetFontCg and the vertex code must both use this mapping, or quads would show
// another cell's glyph.
void QbFontCellPlace(int cell, int* column, int* row) {
    int x = 0, y = 0;
    for (int b = 0; b < 4; ++b) {
        x |= (cell >> (2 * b + 1) & 1) << b;
        y |= (cell >> (2 * b) & 1) << b;
    }
    *column = x;
    *row = y;
}

// ---- the register ---------------------------------------------------------------------------

QbFontRegister::QbFontRegister() {
    m_type = kTagBase;
    InitFont();
}

QbFontRegister::~QbFontRegister() { m_type = kTagDead; }

// Gives each bucket a chain of four cells, and sets both age marks to the chain's head so that
// every cell counts as reusable. Any code registered before this call is forgotten.
void QbFontRegister::InitFont() {
    for (int b = 0; b < kQbFontBuckets; ++b) {
        // Works out to 4 * b; bucket 5 starts at 2 * 8 + 4 = 20.
        const int base = (b / 2) * 8 + (b & 1) * 4;
        for (int k = 0; k < 4; ++k) {
            Cell& c = m_cells[base + k];
            c = {int16_t(base + k), 0, 0, k < 3 ? &m_cells[base + k + 1] : nullptr};
        }
        m_buckets[b] = {&m_cells[base], &m_cells[base], &m_cells[base]};
    }
    // The first upload must happen even if no glyph has been registered yet.
    m_dirty = 1;
}

// A plain lookup that does not renew the cell's age; only SetFont does that. Code and kind are
// compared together because the same number can mean different characters in Shift-JIS and
// Unicode.
int QbFontRegister::GetFont(unsigned short code, unsigned short kind) const {
    for (const Cell* c = m_buckets[code & 31].first; c; c = c->next)
        if (c->code == code && c->kind == kind) return c->cell;
    return -1;
}

// Finds or assigns a cell and moves it to the front of its home chain. Each chain runs from newest
// to oldest: cells before markA were used since the last refresh, those from markA up to markB in
// the interval before that, and those from markB on are older and may be reused. Returns -1 when
// no cell is old enough or the glyph cannot be rendered.
int QbFontRegister::SetFont(unsigned short code, unsigned short kind) {
    const int home = code & 31;
    Cell* found = nullptr;
    int from = home;
    for (Cell* c = m_buckets[home].first; c && !found; c = c->next)
        if (c->code == code && c->kind == kind) found = c;
    if (!found) {
        // Starts at the home bucket and wraps around the others, so a crowded bucket can borrow a
        // cell. Chains therefore do not keep their initial length of four.
        from = -1;
        for (int i = 0; i < kQbFontBuckets && from < 0; ++i)
            if (m_buckets[(home + i) % kQbFontBuckets].markB) from = (home + i) % kQbFontBuckets;
        if (from < 0) return -1;
        // The tail of the chain is the least recently used cell.
        Cell* victim = m_buckets[from].markB;
        while (victim->next) victim = victim->next;
        // Rendering comes before relabelling. SetFontCg makes its checks before it writes pixels,
        // so on failure the cell still holds its old glyph under its old code.
        if (!SetFontCg(victim->cell, code, kind)) return -1;
        victim->code = code;
        victim->kind = kind;
        m_dirty = 1;
        found = victim;
    }
    Bucket& old = m_buckets[from];
    for (Cell** link = &old.first; *link; link = &(*link)->next)
        if (*link == found) {
            *link = found->next;
            break;
        }
    // A mark that points at the moved cell must step to the next one; otherwise it would follow
    // the cell to the front and make freshly used cells count as old.
    if (old.markA == found) old.markA = found->next;
    if (old.markB == found) old.markB = found->next;
    Bucket& to = m_buckets[home];
    found->next = to.first;
    to.first = found;
    return found->cell;
}

// Ends an interval by shifting the marks one step: cells not used in the last two intervals become
// reusable. A glyph registered once thus survives one refresh and can be replaced after the
// second. It also clears the dirty flag, so new glyphs must be uploaded before this call.
void QbFontRegister::RefreshFontHash() {
    for (Bucket& b : m_buckets) {
        b.markB = b.markA;
        b.markA = b.first;
    }
    m_dirty = 0;
}

// Counts cells untouched since the last refresh, which are the ones that become reusable at the
// next refresh if they stay untouched.
int QbFontRegister::GetFreeCount() const {
    int n = 0;
    for (const Bucket& b : m_buckets)
        for (const Cell* c = b.markA; c; c = c->next) ++n;
    return n;
}

// ---- the font -------------------------------------------------------------------------------

QbFont::QbFont(QbFontBlock ascii, QbFontBlock sjis, QbFontBlock gaijiGlyphs, QbFontBlock gaijiTable,
               QbFontBlock widths)
    : m_gaijiCount(0),
      m_gaiji(nullptr),
      m_bucketCount(0),
      m_bucketStarts(nullptr),
      m_entryCount(0),
      m_entries(nullptr),
      m_asciiWidth(0),
      m_asciiHeight(0),
      m_asciiCoding(0),
      m_asciiFlags(0),
      m_asciiTexWidth(0),
      m_asciiTexHeight(0),
      m_asciiInvWidth(1.0f),
      m_asciiInvHeight(1.0f),
      m_widths(nullptr),
      m_texCoords(nullptr),
      m_asciiSurface(nullptr),
      m_width(0),
      m_height(0),
      m_coding(0),
      m_range2(0),
      m_range3(0),
      m_cellSize(0),
      m_cacheWidth(0),
      m_cacheHeight(0),
      m_cacheImage(nullptr),
      m_cacheImageSize(0),
      m_cacheSurface(nullptr),
      m_drawKind(kQbFontDrawNone),
      m_color(0) {
    // Load results are not reported from here. A block that fails leaves its members empty, and
    // the register and draw calls test for that.
    MakeTexture(ascii, sjis, gaijiGlyphs, gaijiTable, widths);
    m_status |= kZvStatusDone;
}

// Frees the surfaces and the tables the font allocated itself; the glyph blocks belong to the
// caller and are left alone.
QbFont::~QbFont() {
    Drop(m_asciiSurface);
    Drop(m_cacheSurface);
    ZvHeapFree(m_cacheImage, 0);
    ZvHeapFree(m_widths, 0);
    ZvHeapFree(m_texCoords, 0);
    ZvHeapFree(m_gaiji, 0);
    ReleaseUnicode();
}

// The order matters. LoadAscii sets a provisional double-byte size that LoadSjis then replaces,
// and the ASCII sheet needs the width table for its packing. Textures come last because their
// dimensions depend on everything loaded before.
void QbFont::MakeTexture(QbFontBlock ascii, QbFontBlock sjis, QbFontBlock gaijiGlyphs, QbFontBlock gaijiTable,
                         QbFontBlock widths) {
    if (ascii.data) LoadAscii(ascii);
    if (widths.data) LoadPropotional(widths);
    if (sjis.data) LoadSjis(sjis);
    if (gaijiGlyphs.data && gaijiTable.data) LoadGaiji(gaijiGlyphs, gaijiTable);
    if (m_ascii.data) MakeAsciiTexture();
    if (m_sjis.data || (m_gaijiGlyphs.data && m_gaijiTable.data)) MakeSjisTexture();
    m_color = 0;
}

namespace {
// Glyphs larger than this have no cache (its texture would pass 2,048 x 4,096 texels).
constexpr unsigned kMaxGlyph = 256;

// Sets the glyph size and the cache geometry derived from it. A 24 x 20 glyph gets a 32-texel cell
// and a 256 x 512 cache, 8 cells across and 16 down.
bool SetDoubleSize(QbFont* f, unsigned width, unsigned height) {
    if (width > kMaxGlyph || height > kMaxGlyph) return false;
    f->m_width = uint16_t(width);
    f->m_height = uint16_t(height);
    f->m_cellSize = uint16_t(_align2n(int(width > height ? width : height)));
    f->m_cacheWidth = uint16_t(8 * f->m_cellSize);
    f->m_cacheHeight = uint16_t(16 * f->m_cellSize);
    return true;
}
}  // namespace

bool QbFont::LoadAscii(QbFontBlock block) {
    const uint8_t* p = Bytes(block);
    if (!p || block.size < 32) return false;
    const uint16_t flags = U16(p + 14), h = U16(p + 16), w = U16(p + 18);
    const int32_t coding = I32(p + 28);
    // Bit 1 of the flags selects codes 32 to 255 (224 glyphs) over codes 32 to 127 (96 glyphs).
    const unsigned count = (flags & 2) ? 224 : 96;
    if (w > kMaxGlyph / 2 || h > kMaxGlyph) return false;
    // Every glyph must lie in the block.
    if (!Inside(32, uint64_t(QbFontGlyphBytes(w, h, coding)) * count, block.size)) return false;
    // Members change only once every check has passed, so a rejected block leaves the font as it
    // was.
    m_ascii = block;
    m_asciiFlags = flags;
    m_asciiHeight = h;
    m_asciiWidth = w;
    m_asciiCoding = coding;
    // Assumes double-byte glyphs twice as wide as ASCII ones. The limits above already guarantee
    // that this succeeds, so the result is not tested.
    SetDoubleSize(this, 2u * w, h);
    return true;
}

bool QbFont::LoadPropotional(QbFontBlock block) {
    const uint8_t* p = Bytes(block);
    const unsigned count = IsAsciiExtend() ? 224 : 96;
    const bool valid = p && block.size >= 12 && std::memcmp(p, "QFPR", 4) == 0 && Inside(I32(p + 8), count, block.size);
    // An invalid width block also discards an earlier table, which returns the font to fixed-width
    // spacing.
    if (!valid) {
        ZvHeapFree(m_widths, 0);
        ZvHeapFree(m_texCoords, 0);
        m_widths = nullptr;
        m_texCoords = nullptr;
        return false;
    }
    // Room for 224 entries is reserved whichever count applies, so a later table of the larger
    // count fits in the same memory.
    if (!m_widths) m_widths = static_cast<uint8_t*>(ZvHeapAlloc(224, 0));
    if (!m_texCoords) m_texCoords = static_cast<float*>(ZvHeapAlloc(224 * 4 * sizeof(float), 0));
    if (!m_widths || !m_texCoords) return false;
    std::memcpy(m_widths, p + I32(p + 8), count);
    // The coordinates stay zero until MakeAsciiTexture has packed the glyphs and knows their
    // places.
    std::memset(m_texCoords, 0, 224 * 4 * sizeof(float));
    return true;
}

// Reads width, height, coding and the start offsets of the second and third code ranges. The
// offsets are not checked here; GetFntAddr tests each glyph's position when it is fetched.
bool QbFont::LoadSjis(QbFontBlock block) {
    const uint8_t* p = Bytes(block);
    if (!p || block.size < 32 || !SetDoubleSize(this, U16(p + 18), U16(p + 16))) return false;
    m_sjis = block;
    m_range2 = I32(p + 20);
    m_range3 = I32(p + 24);
    m_coding = I32(p + 28);
    return true;
}

bool QbFont::LoadGaiji(QbFontBlock glyphs, QbFontBlock table) {
    const uint8_t* t = Bytes(table);
    if (!glyphs.data || !t || table.size < kBlockHead) return false;
    const int32_t bytes = I32(t + 4);
    // A negative length is passed as 0 to keep the conversion from turning it into a huge size,
    // and is then rejected on its own.
    if (!Inside(kBlockHead, uint32_t(bytes < 0 ? 0 : bytes), table.size) || bytes < 0) return false;
    const int32_t count = bytes / 8;
    auto* copy = static_cast<Entry*>(ZvHeapAlloc(unsigned(count ? count : 1) * sizeof(Entry), 0));
    if (!copy) return false;
    // The pairs of code and offset are copied into native integers, so lookups need no unaligned
    // or byte-order handling.
    for (int32_t i = 0; i < count; ++i) copy[i] = {I32(t + kBlockHead + 8 * i), I32(t + kBlockHead + 8 * i + 4)};
    // The old table is released only after the new copy is complete, so a failed load keeps the
    // previous gaiji.
    ZvHeapFree(m_gaiji, 0);
    m_gaiji = copy;
    m_gaijiCount = count;
    m_gaijiGlyphs = glyphs;
    m_gaijiTable = table;
    return true;
}

void QbFont::ReleaseUnicode() {
    ZvHeapFree(m_bucketStarts, 0);
    ZvHeapFree(m_entries, 0);
    m_bucketStarts = nullptr;
    m_entries = nullptr;
    m_bucketCount = m_entryCount = 0;
    m_uGlyphs = m_uTable = {};
}

bool QbFont::LoadUnicode(QbFontBlock glyphs, QbFontBlock table) {
    // The previous Unicode set goes first, so a failed load leaves the font without Unicode
    // glyphs.
    ReleaseUnicode();
    const uint8_t* g = Bytes(glyphs);
    const uint8_t* t = Bytes(table);
    if (!g || !t || glyphs.size < 32 || table.size < 24 || U16(g + 18) > kMaxGlyph || U16(g + 16) > kMaxGlyph)
        return false;
    const int32_t at = I32(t + 8), buckets = I32(t + 16), bytes = I32(t + 20);
    // A table without buckets has nowhere to start a search.
    if (buckets <= 0 || bytes < 0) return false;
    // One check covers both arrays: the bucket starts and the entries that follow them directly.
    if (!Inside(at, uint64_t(buckets) * 4 + uint64_t(bytes), table.size)) return false;
    const int32_t count = bytes / 8;
    m_bucketStarts = static_cast<int32_t*>(ZvHeapAlloc(unsigned(buckets) * 4, 0));
    m_entries = static_cast<Entry*>(ZvHeapAlloc(unsigned(count ? count : 1) * sizeof(Entry), 0));
    if (!m_bucketStarts || !m_entries) {
        ReleaseUnicode();
        return false;
    }
    for (int32_t i = 0; i < buckets; ++i) m_bucketStarts[i] = I32(t + at + 4 * i);
    const uint8_t* e = t + at + 4 * buckets;
    for (int32_t i = 0; i < count; ++i) m_entries[i] = {I32(e + 8 * i), I32(e + 8 * i + 4)};
    m_bucketCount = buckets;
    m_entryCount = count;
    m_uGlyphs = glyphs;
    m_uTable = table;
    SetDoubleSize(this, U16(g + 18), U16(g + 16));
    m_coding = I32(g + 28);
    // The cache follows the new glyph size, and holds none of the glyphs registered so far: a
    // register that kept them would draw them from blank cells.
    Drop(m_cacheSurface);
    m_cacheSurface = nullptr;
    ZvHeapFree(m_cacheImage, 0);
    m_cacheImage = nullptr;
    // Until MakeSjisTexture builds a new image, SetFontCg refuses every glyph, so registering a
    // code fails.
    InitFont();
    return true;
}

// Background loading is switched off around the constructor and then restored. MakeAsciiTexture
// frees its image as soon as this returns, so no load may still be pending. The output pointer is
// written only on success.
bool QbFont::MakeSurface(QbTextureSurface** out, const uint8_t* image, size_t size, uint32_t w, uint32_t h) const {
    const uint32_t background = QbTextureSystemGetLoadBackGroundEnable();
    QbTextureSystemSetLoadBackGroundEnable(0);
    auto* s = new QbTextureSurface(w, h, kFontFormat, image, size);
    QbTextureSystemSetLoadBackGroundEnable(background);
    if (!s->GetUnit() || (s->m_status & kZvStatusError)) {
        Drop(s);
        return false;
    }
    *out = s;
    return true;
}

bool QbFont::MakeAsciiTexture() {
    if (!m_ascii.data || m_asciiSurface) return false;
    const unsigned count = IsAsciiExtend() ? 224 : 96, w = m_asciiWidth, h = m_asciiHeight;
    const uint32_t glyphBytes = QbFontGlyphBytes(w, h, m_asciiCoding);
    // Wide enough for 16 full-width glyphs: a width of 12 needs 192 texels and gets 256.
    const uint32_t texW = uint32_t(_align2n(int(16 * w)));
    uint32_t texH;
    if (m_widths) {
        // A dry run of the packing to find the height. Its wrapping and spacing must stay
        // identical to the render loop below, or glyphs would fall outside the sheet.
        unsigned x = 0, y = 0;
        for (unsigned g = 0; g < count; ++g) {
            if (x + m_widths[g] > texW) x = 0, y += h + 1;
            x += m_widths[g] + 1u;
        }
        texH = uint32_t(_align2n(int(y + h)));
    } else {
        // Fixed-width glyphs form rows of 16, so 96 glyphs of height 24 need 6 * 24 = 144 texels
        // and get 256.
        texH = uint32_t(_align2n(int((count / 16) * h)));
    }
    if (!texW || !texH || texW > 4096 || texH > 4096) return false;
    const size_t size = kDdsHeader + size_t(texW) * texH * 2;
    auto* image = static_cast<uint8_t*>(ZvHeapAlloc(unsigned(size), 0));
    if (!image) return false;
    WriteDdsHeader(image, texW, texH);
    auto* texels = reinterpret_cast<uint16_t*>(image + kDdsHeader);
    // Fills the sheet with transparent white, so texels filtered at a glyph's edge do not blend
    // towards black.
    for (size_t i = 0; i < size_t(texW) * texH; ++i) texels[i] = 0x00FF;
    const uint8_t* glyphs = Bytes(m_ascii) + 32;
    unsigned x = 0, y = 0;
    for (unsigned g = 0; g < count; ++g) {
        const uint8_t* glyph = glyphs + size_t(g) * glyphBytes;
        if (m_widths) {
            // The bitmap has only w columns, so a larger table width is clipped for rendering,
            // while the coordinates and the advance still use the table's value.
            const unsigned width = m_widths[g] < w ? m_widths[g] : w;
            if (x + m_widths[g] > texW) x = 0, y += h + 1;
            if (x + width <= texW && y + h <= texH) RenderGlyph(texels, texW, x, y, glyph, w, h, width, m_asciiCoding);
            float* c = m_texCoords + 4 * g;
            c[0] = float(x) / float(texW);
            c[1] = float(y) / float(texH);
            c[2] = float(x + m_widths[g]) / float(texW);
            c[3] = float(y + h) / float(texH);
            // Leaves one empty texel after each glyph, and one line between rows, to keep
            // neighbours from bleeding into each other.
            x += m_widths[g] + 1u;
        } else {
            RenderGlyph(texels, texW, w * (g % 16), h * (g / 16), glyph, w, h, w, m_asciiCoding);
        }
    }
    m_asciiTexWidth = texW;
    m_asciiTexHeight = texH;
    m_asciiInvWidth = 1.0f / float(texW);
    m_asciiInvHeight = 1.0f / float(texH);
    const bool ok = MakeSurface(&m_asciiSurface, image, size, texW, texH);
    ZvHeapFree(image, 0);
    return ok;
}

// Builds an empty cache once; an existing image makes it return false, which is why LoadUnicode
// clears the image first. The image stays in memory because SetFontCg draws into it and
// ReLoadFontTexture uploads it whole.
bool QbFont::MakeSjisTexture() {
    if (m_cacheImage || !m_cellSize) return false;
    const size_t size = kDdsHeader + size_t(m_cacheWidth) * m_cacheHeight * 2;
    m_cacheImage = static_cast<uint8_t*>(ZvHeapAlloc(unsigned(size), 0));
    if (!m_cacheImage) return false;
    m_cacheImageSize = size;
    WriteDdsHeader(m_cacheImage, m_cacheWidth, m_cacheHeight);
    std::memset(m_cacheImage + kDdsHeader, 0, size - kDdsHeader);
    Drop(m_cacheSurface);
    m_cacheSurface = nullptr;
    return MakeSurface(&m_cacheSurface, m_cacheImage, size, m_cacheWidth, m_cacheHeight);
}

void QbFont::ReLoadFontTexture() {
    // The flag is tested but not cleared here; RefreshFontHash clears it. Calling that first would
    // lose the upload of newly registered glyphs.
    if (!m_dirty || !m_cacheSurface || !m_cacheImage) return;
    m_cacheSurface->GetUnit()->_reload(&m_cacheSurface->m_info, m_cacheImage, m_cacheImageSize);
}

// Maps a code to its glyph index within one of three ranges, 192 slots per lead byte. Returns -1
// with range 0 for the rest, which GetFntAddr then looks for among the gaiji.
int QbFont::SjisSlot(unsigned code, int* range) {
    const unsigned lead = code >> 8, trail = code & 0xFF;
    if (code >= 0x8140 && code <= 0x839F && trail >= 0x40) return *range = 1, int((lead - 0x81) * 192 + trail - 0x40);
    // This range starts in the middle of a lead byte, hence the 0x90: 0x8890 is slot 0, 0x88FF is
    // slot 111, and 0x8940 gives 192 + 0x40 - 0x90 = 112, so the numbering runs on without a gap.
    if (code >= 0x8890 && code <= 0x8FFF && trail >= 0x40) return *range = 2, int((lead - 0x88) * 192 + trail - 0x90);
    if (code >= 0x9040 && code <= 0x987F && trail >= 0x40) return *range = 3, int((lead - 0x90) * 192 + trail - 0x40);
    *range = 0;
    return -1;
}

const uint8_t* QbFont::GetFntAddr(unsigned code) const {
    const uint32_t bytes = QbFontGlyphBytes(m_width, m_height, m_coding);
    int range;
    const int slot = SjisSlot(code, &range);
    if (slot >= 0) {
        // A code inside the three ranges is answered from the Shift-JIS block alone and does not
        // fall through to the gaiji table.
        if (!m_sjis.data) return nullptr;
        const int64_t base = range == 1 ? 32 : range == 2 ? m_range2 : m_range3;
        const int64_t at = base + int64_t(slot) * bytes;
        return Inside(at, bytes, m_sjis.size) ? Bytes(m_sjis) + at : nullptr;
    }
    if (!m_gaijiGlyphs.data) return nullptr;
    for (int32_t i = 0; i < m_gaijiCount; ++i)
        if (unsigned(m_gaiji[i].code) == code) {
            const int64_t at = int64_t(kBlockHead) + m_gaiji[i].offset;
            return Inside(at, bytes, m_gaijiGlyphs.size) ? Bytes(m_gaijiGlyphs) + at : nullptr;
        }
    return nullptr;
}

// The remainder of the code picks a bucket, whose value is the index of its first entry. The walk
// runs from there to a {0, 0} entry or the end of the table; a negative start is treated as an
// empty bucket.
const uint8_t* QbFont::GetUFntAddr(unsigned code) const {
    if (!m_uGlyphs.data || !m_uTable.data || m_bucketCount <= 0) return nullptr;
    const int32_t start = m_bucketStarts[code % unsigned(m_bucketCount)];
    // The walk ends at the entry count even without a closing {0, 0}.
    for (int32_t i = start < 0 ? m_entryCount : start; i < m_entryCount; ++i) {
        const Entry& e = m_entries[i];
        if (e.code == 0 && e.offset == 0) break;
        if (unsigned(e.code) == code) {
            const int64_t at = int64_t(kBlockHead) + e.offset;
            const uint32_t bytes = QbFontGlyphBytes(m_width, m_height, m_coding);
            return Inside(at, bytes, m_uGlyphs.size) ? Bytes(m_uGlyphs) + at : nullptr;
        }
    }
    return nullptr;
}

bool QbFont::SetFontCg(int cell, unsigned short code, unsigned short kind) {
    if (!m_cacheImage) return false;
    // With no glyph height there is nothing to draw, so the cell is granted without pixels.
    if (m_height == 0) return true;
    const uint8_t* glyph = kind == 1 ? GetUFntAddr(code) : GetFntAddr(code);
    if (!glyph) return false;
    int column, row;
    QbFontCellPlace(cell, &column, &row);
    auto* texels = reinterpret_cast<uint16_t*>(m_cacheImage + kDdsHeader);
    const unsigned w = m_width < m_cellSize ? m_width : m_cellSize, h = m_height < m_cellSize ? m_height : m_cellSize;
    // The glyph must fit its cell entirely, since RenderGlyph would otherwise write over the
    // neighbouring cells.
    if (w != m_width || h != m_height) return false;
    RenderGlyph(texels, m_cacheWidth, unsigned(column) * m_cellSize, unsigned(row) * m_cellSize, glyph, m_width,
                m_height, m_width, m_coding);
    return true;
}

int QbFont::RegWChar(unsigned short code) { return m_sjis.data ? SetFont(code, 0) : -1; }

int QbFont::RegUChar(unsigned short code) {
    // U+3000 is the ideographic space; it has no visible pixels, so it takes no cell.
    return m_uGlyphs.data && m_uTable.data && code != 0x3000 ? SetFont(code, 1) : -1;
}

// Multiplies the palette colour and the given colour byte by byte. Each byte is first scaled from
// 0-255 to 0-256 so that full times full stays 255: 256 * 256 * 255 / 65536. Truncation costs a
// little elsewhere, as 0x77 times 0xFF gives 0x76.
uint32_t QbFont::CharColor(uint32_t colour) const {
    const uint32_t palette = QbFontPalette(m_color);
    uint32_t out = 0;
    for (int lane = 0; lane < 32; lane += 8) {
        const uint32_t a = (palette >> lane & 0xFF) * 256 / 255, b = (colour >> lane & 0xFF) * 256 / 255;
        out |= (a * b * 255 / 65536) << lane;
    }
    return out;
}

// Resetting the draw kind forces the first quad to select its texture in SetTextureVertex.
void QbFont::StartDraw() {
    m_drawKind = kQbFontDrawNone;
    QbPrimitiveBegin();
    QbPrimitiveSetBlendMode(3);
}

void QbFont::EndDraw() { QbPrimitiveEnd(); }

namespace {
// Corners go left top, left bottom, right top, right bottom, which is strip order.
void Quad(KfTextureVertex* q, float x0, float y0, float x1, float y1, float z, float ul, float vt, float ur, float vb,
          uint32_t colour) {
    q[0] = {x0, y0, z, ul, vt, colour};
    q[1] = {x0, y1, z, ul, vb, colour};
    q[2] = {x1, y0, z, ur, vt, colour};
    q[3] = {x1, y1, z, ur, vb, colour};
}
}  // namespace

bool QbFont::CalcAsciiTextureVertexS(KfTextureVertex* quad, unsigned code, float x, float y, float z, uint32_t colour,
                                     float sx, float sy) const {
    // Code 32 is the space and produces no quad, though it still has a width for advancing.
    if (!m_asciiSurface || code < 33 || (!IsAsciiExtend() && code >= 128) || code > 255) return false;
    const unsigned g = code - 32, w = m_asciiWidth, h = m_asciiHeight;
    float ul, vt, ur, vb, x1;
    if (m_widths) {
        const float* c = m_texCoords + 4 * g;
        ul = c[0], vt = c[1], ur = c[2], vb = c[3];
        x1 = x + float(m_widths[g]) * sx;
    } else {
        ul = float(w * (g % 16)) * m_asciiInvWidth;
        vt = float(h * (g / 16)) * m_asciiInvHeight;
        ur = float(w * (g % 16) + w) * m_asciiInvWidth;
        vb = float(h * (g / 16) + h) * m_asciiInvHeight;
        x1 = x + float(w) * sx;
    }
    Quad(quad, x, y, x1, y + float(h) * sy, z, ul, vt, ur, vb, CharColor(colour));
    return true;
}

// The offset and width select a vertical slice of the glyph in texels, so one character can be
// drawn in parts. In a 256-texel cache with 32-texel cells, cell 6 sits at column 1; offset 12 and
// width 12 give u from 44/256 to 56/256. The code must have been registered under the same kind.
bool QbFont::CalcSjisTextureVertexRowS(KfTextureVertex* quad, unsigned kind, unsigned code, float uOffset,
                                       float uWidth, float x, float y, float z, uint32_t colour, float sx,
                                       float sy) const {
    if (!m_cacheSurface) return false;
    const int cell = GetFont(uint16_t(code), uint16_t(kind));
    if (cell < 0) return false;
    int column, row;
    QbFontCellPlace(cell, &column, &row);
    const float C = m_cellSize, W = m_cacheWidth, H = m_cacheHeight, h = m_height;
    Quad(quad, x, y, x + uWidth * sx, y + h * sy, z, (uOffset + float(column) * C) / W,
         float(row) * C / H, (uOffset + uWidth + float(column) * C) / W, (h + float(row) * C) / H, CharColor(colour));
    return true;
}

void QbFont::SetTextureVertex(QbFontQtsfType kind, const KfTextureVertex* quad) {
    // Quads of one kind share a batch. A change of kind closes it and opens another, so text that
    // alternates between ASCII and cached glyphs costs a batch per switch.
    if (kind != m_drawKind) {
        QbPrimitiveEnd();
        StartDraw();
        // Must follow StartDraw, which resets the kind.
        m_drawKind = kind;
        QbTextureSurface* s = kind == kQbFontDrawAscii ? m_asciiSurface : m_cacheSurface;
        if (s) QbPrimitiveSetTextureSurface(s);
        QbPrimitiveSetType(kKfPrimTexture2D, 1);
    }
    QbPrimitiveSetTextureVertex(quad, 4, 4);
}

void QbFont::AsciiSetTextureVertexS(unsigned code, float x, float y, float z, uint32_t colour, float sx, float sy) {
    KfTextureVertex q[4];
    if (CalcAsciiTextureVertexS(q, code, x, y, z, colour, sx, sy)) SetTextureVertex(kQbFontDrawAscii, q);
}

void QbFont::SjisSetTextureVertexS(unsigned code, float uOffset, float uWidth, float x, float y, float z,
                                   uint32_t colour, float sx, float sy) {
    KfTextureVertex q[4];
    if (CalcSjisTextureVertexRowS(q, 0, code, uOffset, uWidth, x, y, z, colour, sx, sy))
        SetTextureVertex(kQbFontDrawCache, q);
}

void QbFont::UcodeSetTextureVertexS(unsigned code, float uOffset, float uWidth, float x, float y, float z,
                                    uint32_t colour, float sx, float sy) {
    KfTextureVertex q[4];
    if (CalcSjisTextureVertexRowS(q, 1, code, uOffset, uWidth, x, y, z, colour, sx, sy))
        SetTextureVertex(kQbFontDrawCache, q);
}

// Codes without a table entry get the fixed ASCII width.
int QbFont::GetAsciiPropotionalWidth(unsigned code) const {
    const unsigned last = IsAsciiExtend() ? 255 : 127;
    if (m_widths && code >= 32 && code <= last) return m_widths[code - 32];
    return m_asciiWidth;
}

// ---- the font service -----------------------------------------------------------------------

QbFont* QbStartFontService(QbFontBlock ascii, QbFontBlock sjis, QbFontBlock gaijiGlyphs, QbFontBlock gaijiTable,
                           QbFontBlock widths) {
    // While a font exists, its pointer is returned and the arguments are ignored; new blocks need
    // QbStopFontService first.
    if (!gThisSystem) {
        auto* f = new (std::nothrow) QbFont(ascii, sjis, gaijiGlyphs, gaijiTable, widths);
        if (f && (f->m_status & kZvStatusDone)) gThisSystem = gServiceSystem = f;
        else delete f;
    }
    return gThisSystem;
}

QbFont* QbGetFontService() { return gServiceSystem; }

void QbStopFontService() {
    delete gThisSystem;
    gThisSystem = gServiceSystem = nullptr;
}

// Forgets the font without deleting it, unlike QbStopFontService.
void QbResetFontService() { gThisSystem = gServiceSystem = nullptr; }

int QbFontServiceReloadTexture() {
    // In these three calls the result says whether a service exists, not whether the work inside
    // succeeded.
    if (!gServiceSystem) return 0;
    gServiceSystem->ReLoadFontTexture();
    return 1;
}

int QbFontServiceRefreshFont() {
    if (!gServiceSystem) return 0;
    gServiceSystem->RefreshFontHash();
    return 1;
}

int QbFontServiceLoadUnicode(QbFontBlock glyphs, QbFontBlock table) {
    if (!gServiceSystem) return 0;
    gServiceSystem->LoadUnicode(glyphs, table);
    // Rebuilds the cache that a successful load has dropped. After a failed load an existing image
    // is still in place, and this call does nothing.
    gServiceSystem->MakeSjisTexture();
    return 1;
}
