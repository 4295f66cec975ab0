// Text boxes and message files.
#include "renderer/text/ml_text.h"

#include <cstring>
#include <new>

#include "framework/zv_heap.h"
#include "renderer/text/qb_font.h"

namespace {

// m_type holds the first tag from the constructor on and the second once the destructor has run.
constexpr uint32_t kTagBase = ZvTag("BASE");
constexpr uint32_t kTagDead = ZvTag("DEAD");

const uint32_t kPalette[16] = {0xFF000000, 0xFF0000FF, 0xFFFF0000, 0xFFFF00FF, 0xFF00FF00, 0xFF00FFFF,
                               0xFFFFFF00, 0xFFFFFFFF, 0xFF000000, 0xFF000080, 0xFF800000, 0xFF800080,
                               0xFF008000, 0xFF008080, 0xFF808000, 0xFF808080};

// Lead bytes of two-byte Shift-JIS characters. 0xA0 to 0xDF fall between the two ranges and stand
// for one-byte characters.
bool IsLead(unsigned c) { return (c >= 0x81 && c <= 0x9F) || c >= 0xE0; }
bool IsLetter(unsigned c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
unsigned Upper(unsigned c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }
// Saturates instead of wrapping: 40000 becomes 32767, where a plain cast would give a negative
// number.
int16_t Clamp16(long v) { return int16_t(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

}  // namespace

// The control codes after an "@", read from either string kind up to its 0 character; without
// a box they are only read over, `printed` telling whether the code stands for a character.
template <class C>
struct MlTextControl {
    MlText* box;
    const C* text;
    // Stays at or before the 0 character: each reader below steps on only after seeing a character
    // that is not 0.
    size_t i;  // the next character
    int printed = 0;

    // The mask undoes sign extension where char is signed: byte 0xE0 reads as 0xE0, not
    // 0xFFFFFFE0. At the end of the text it gives 0, which matches no digit, letter or separator,
    // so the readers stop there.
    unsigned Peek() const { return unsigned(text[i]) & (sizeof(C) == 1 ? 0xFFu : 0xFFFFu); }
    // Reads an optional minus and decimal digits; without digits the result is 0. One ':' straight
    // after the digits is swallowed, so a code can be followed by a printed digit: "@C3:5" picks
    // colour 3 and then prints "5".
    long Value() {
        bool negative = false;
        if (Peek() == '-') negative = true, ++i;
        long v = 0;
        bool digits = false;
        while (Peek() >= '0' && Peek() <= '9') {
            // Once the value reaches 1000000 further digits are read over but not added, which
            // keeps the result at 9999999 or less and long from overflowing.
            if (v < 1000000) v = v * 10 + long(Peek() - '0');
            ++i;
            digits = true;
        }
        if (digits && Peek() == ':') ++i;
        return negative ? -v : v;
    }
    // The second number is optional and defaults to 0: "@S2" gives 2 and 0, "@S2,1" gives 2 and 1.
    void Pair(long* a, long* b) {
        *a = Value();
        *b = 0;
        if (Peek() == ',') ++i, *b = Value();
    }
    // Takes as many hex digits as follow, in either case; beyond eight, the earliest are shifted
    // out. A following letter A to F would count as a digit, so ':' ends the number: "@U3042:A"
    // puts 0x3042 and then prints "A".
    uint32_t Hex() {
        uint32_t v = 0;
        bool digits = false;
        for (;;) {
            const unsigned c = Upper(Peek());
            if (c >= '0' && c <= '9') v = v << 4 | (c - '0');
            else if (c >= 'A' && c <= 'F') v = v << 4 | (c - 'A' + 10);
            else break;
            ++i;
            digits = true;
        }
        if (digits && Peek() == ':') ++i;
        return v;
    }
    // Steps over one separator, whatever it is, but never past the 0 character.
    void Skip() {
        if (Peek()) ++i;
    }
    // At the character after "@"; returns with i at the next character to read.
    void Run() {
        printed = 0;
        const unsigned c = Upper(Peek());
        long a, b, w, h;
        if (c == '@') {
            ++i;
            printed = 1;
            if (box) box->PutChar('@');
            return;
        }
        if (!IsLetter(c)) return;  // the "@" is dropped
        if (c == 'F' || c == 'L') {
            // The character at i is a letter here, so i + 1 is at worst the 0 character and may be
            // read.
            const unsigned d = Upper(text[i + 1] ? unsigned(text[i + 1]) : 0u);
            if (d != 'I' && d != 'M' && !(c == 'F' && d == 'S')) {
                ++i;  // "@F" / "@L" dropped, reading goes on at the letter
                return;
            }
            // The numbers are read before the box is tested, so measuring and printing leave i at
            // the same place.
            i += 2;
            Pair(&a, &b);
            if (!box) return;
            // Offsets and pitches are only stored in the box here; they reach the cells written
            // afterwards. "@FI2,-1" shifts the following characters by 2 and -1.
            if (c == 'F' && d == 'I') box->m_offsetX = Clamp16(a), box->m_offsetY = Clamp16(b);
            else if (c == 'F' && d == 'M') box->m_pitchX = Clamp16(a), box->m_pitchY = Clamp16(b);
            else if (c == 'F') box->SetFontSize(unsigned(a), unsigned(b));
            else if (d == 'I') box->SetLineIndent(int(a), int(b));
            else box->SetLineMargin(int(a), int(b));
            return;
        }
        switch (c) {
            case 'C':
                ++i, a = Value();
                if (box) box->Color(unsigned(a));
                break;
            case 'S':
            case 'T':
                ++i, Pair(&a, &b);
                if (box && c == 'S') box->StepTo(int(a), int(b));
                if (box && c == 'T') box->To(int(a), int(b));
                break;
            case 'U': {
                ++i, printed = 1;
                const uint32_t code = Hex();
                if (box) box->PutUChar(code);
                break;
            }
            case 'V': {
                ++i;
                const uint32_t colour = Hex();
                if (box) box->m_color = colour;
                break;
            }
            // Column and row, size, then a hex colour, with Skip taking the separators between the
            // groups: "@W0,0,4,1,FF0000FF" colours four cells of the top row. It changes cells
            // already in the grid, not the colour for later text.
            case 'W': {
                ++i;
                Pair(&a, &b);
                Skip();
                Pair(&w, &h);
                Skip();
                const uint32_t colour = Hex();
                if (box) box->VertexColor(int(a), int(b), int(w), int(h), colour);
                break;
            }
            case 'X':
                ++i;
                if (box) box->Clear();
                break;
            default: break;  // the "@" is dropped; the letter is read as text
        }
    }
};

MlText::MlText(int columns, int rows, QbFont* font)
    : m_font(font ? font : QbGetFontService()),
      m_cells(nullptr),
      m_rows(nullptr),
      m_columns(0),
      m_rowCount(0),
      m_top(0),
      m_scaleX(1.0f),
      m_scaleY(1.0f),
      m_pitchX(0),
      m_pitchY(0),
      m_linePitchX(0),
      m_linePitchY(0),
      m_offsetX(0),
      m_offsetY(0),
      m_indentX(0),
      m_indentY(0),
      m_cursorX(0),
      m_cursorY(0),
      m_attribute(7),
      m_originX(0),
      m_originY(0),
      m_originZ(-1.0f),
      m_color(0xFFFFFFFF),
      m_charWidth(24),
      m_charHeight(24),
      m_lineHeight(0) {
    m_type = kTagBase;
    if (m_font) {
        // Two-cell characters advance by m_pitchX and fixed-width single ones by half of it, so a
        // font 24 wide gives steps of 24 and 12.
        m_pitchX = int16_t(m_font->m_width);
        m_linePitchY = int16_t(m_font->m_height);
        m_charWidth = int16_t(m_font->m_width);
        m_charHeight = int16_t(m_font->m_height);
        if (m_font->IsAsciiPropotional()) m_status |= kMlTextProportional;
        if (m_font->IsAsciiExtend()) m_status |= kMlTextExtended;
    }
    // With other sizes the box stays without cells, and printing and drawing do nothing. The upper
    // limit also keeps both counts inside int16_t.
    if (columns >= 1 && rows >= 1 && columns <= 4096 && rows <= 4096) {
        const size_t n = size_t(columns) * size_t(rows);
        m_cells = static_cast<Cell*>(ZvHeapAlloc(unsigned(n * sizeof(Cell)), 0));
        m_rows = static_cast<Row*>(ZvHeapAlloc(unsigned(size_t(rows) * sizeof(Row)), 0));
        if (m_cells && m_rows) {
            // Clear sets only some of a cell's fields and the settings of one row, so the rest
            // must start as zero here.
            std::memset(m_cells, 0, n * sizeof(Cell));
            std::memset(m_rows, 0, size_t(rows) * sizeof(Row));
            // Clear loops over these counts, so they are set before the call.
            m_columns = int16_t(columns);
            m_rowCount = int16_t(rows);
            Clear();
        } else {
            // A box keeps both buffers or neither, since most methods test only m_cells.
            ZvHeapFree(m_cells, 0);
            ZvHeapFree(m_rows, 0);
            m_cells = nullptr;
            m_rows = nullptr;
        }
    }
}

MlText::~MlText() {
    ZvHeapFree(m_cells, 0);
    ZvHeapFree(m_rows, 0);
    m_type = kTagDead;
}

// Rows form a ring: `row` counts from the top line shown, and m_top is the stored row that line
// lies in. With 4 rows and m_top 3, row 2 is stored row (3 + 2) % 4 = 1. Null outside the grid.
MlText::Cell* MlText::At(int column, int row) const {
    if (!m_cells || column < 0 || row < 0 || column >= m_columns || row >= m_rowCount) return nullptr;
    return m_cells + size_t((m_top + row) % m_rowCount) * size_t(m_columns) + size_t(column);
}

// Uses the same ring as At, so a row's indent and pitch scroll together with its cells.
MlText::Row* MlText::RowAt(int row) const {
    if (!m_rows || row < 0 || row >= m_rowCount) return nullptr;
    return m_rows + (m_top + row) % m_rowCount;
}

// Copies the box's current indent and line pitch into the cursor's row. Rows begun earlier keep
// their own values when the box's settings change.
void MlText::TakeRowSettings() {
    if (Row* r = RowAt(m_cursorY)) *r = {m_indentX, m_indentY, m_linePitchX, m_linePitchY};
}

// The text must begin with the mark 0xFEFF; without it nothing is printed. Reading starts at index
// 1, behind the mark.
void MlText::Print(const unsigned short* text) {
    if (!m_cells || !text || text[0] != 0xFEFF || text[1] == 0) return;
    MlTextControl<unsigned short> control{this, text, 1};
    while (const unsigned c = text[control.i]) {
        ++control.i;
        // Line feed and carriage return are taken out first, as the next test would send them to
        // PutUChar with the other codes below 32. Characters 32 to 255 take one cell if the font
        // has ASCII data, otherwise a Unicode pair at half pitch.
        if (c == 10) NewLine();
        else if (c == 13) m_cursorX = 0;
        else if (c < 32 || c > 255) PutUChar(c);
        else if (c == '@') control.Run();
        else if (m_font && m_font->IsAsciiFontData()) PutChar(uint8_t(c));
        else PutUChar2(c);
    }
}

void MlText::Print(const char* text) {
    if (!m_cells || !text || !text[0]) return;
    MlTextControl<char> control{this, text, 0};
    while (const unsigned c = uint8_t(text[control.i])) {
        // Steps on before the character is handled, because Run expects i just after the "@" and
        // the trail byte is read from there.
        ++control.i;
        // In an extended box each byte is a character of its own. Otherwise bytes 0x82 0xA0 are
        // joined into the one code 0x82A0.
        if (!(m_status & kMlTextExtended) && IsLead(c)) {
            const unsigned trail = uint8_t(text[control.i]);
            if (!trail) break;  // a lead byte at the end: dropped
            ++control.i;
            PutWChar(c << 8 | trail);
        } else if (c == '@') {
            control.Run();
        } else if (c == 10) {
            NewLine();
        } else if (c == 13) {
            m_cursorX = 0;
        } else {
            PutChar(uint8_t(c));
        }
    }
}

// Handles one byte without context: "@" is printed as itself and lead bytes are not joined with a
// trail byte.
void MlText::PrintC(char c) {
    if (c == 10) NewLine();
    else if (c == 13) m_cursorX = 0;
    else PutChar(uint8_t(c));
}

// The cell takes a copy of the box's offset, pitch, colour and scale, so changing these later
// leaves printed text as it was.
void MlText::WriteCell(Cell* c, uint8_t code, uint8_t flags, int16_t advance) {
    *c = {code, flags, m_offsetX, m_offsetY, advance, m_pitchY, m_color, m_scaleX, m_scaleY};
}

void MlText::PutChar(unsigned char c) {
    if (!m_cells) return;
    // Codes the box does not accept still take up a cell, as a space.
    if (c < 32 || (!(m_status & kMlTextExtended) && c > 126)) c = ' ';
    Cell* cell = At(m_cursorX, m_cursorY);
    if (!cell) return;
    // The proportional width is multiplied by the scale; the fixed advance depends on m_pitchX
    // alone.
    const int16_t advance = (m_status & kMlTextProportional) && m_font
                                ? Clamp16(long(float(m_font->GetAsciiPropotionalWidth(c)) * m_scaleX))
                                : int16_t(m_pitchX / 2);
    WriteCell(cell, c, uint8_t(m_attribute & 0x1F), advance);
    // Wraps as soon as the last column is filled, so the cursor stays on a valid column. Filling
    // the last row therefore scrolls at once.
    if (++m_cursorX >= m_columns) NewLine();
}

// Stores the low 16 bits of a code in two neighbouring cells, high byte first. Both hold the full
// advance, but RowWidth and Draw count it once per pair.
void MlText::PutPair(unsigned code, uint8_t first, uint8_t second, int16_t advance) {
    if (!m_cells || m_columns < 2) return;
    // A pair may not be split between rows, as its halves are looked up at x and x + 1. With 10
    // columns and the cursor at 9, it goes to columns 0 and 1 of the next row.
    if (m_cursorX >= m_columns - 1) NewLine();
    Cell* a = At(m_cursorX, m_cursorY);
    Cell* b = At(m_cursorX + 1, m_cursorY);
    if (!a || !b) return;
    WriteCell(a, uint8_t(code >> 8), first, advance);
    WriteCell(b, uint8_t(code), second, advance);
    m_cursorX = int16_t(m_cursorX + 2);
    if (m_cursorX >= m_columns) NewLine();
}

void MlText::PutWChar(unsigned code) {
    const uint8_t a = uint8_t(m_attribute & 0x1F);
    PutPair(code, a, uint8_t(a | kMlCellSecond), m_pitchX);
}

// The Unicode flag also marks a first cell whose code is 0 as used: 0x0041 is stored as 0x00 and
// 0x41.
void MlText::PutUChar(unsigned code) {
    const uint8_t a = uint8_t(m_attribute & 0x1F);
    PutPair(code, uint8_t(a | kMlCellUnicode), uint8_t(a | kMlCellUnicode | kMlCellSecond), m_pitchX);
}

// Half the pitch makes these characters advance like PutChar's fixed-width ones, though they take
// two cells.
void MlText::PutUChar2(unsigned code) {
    const uint8_t a = uint8_t(m_attribute & 0x1F);
    PutPair(code, uint8_t(a | kMlCellUnicode), uint8_t(a | kMlCellUnicode | kMlCellSecond), int16_t(m_pitchX / 2));
}

// Moves down one row, or on the last row scrolls by turning the ring; no cells are copied and
// m_cursorY stays.
void MlText::NewLine() {
    if (!m_cells) return;
    m_cursorX = 0;
    if (m_cursorY < m_rowCount - 1) {
        ++m_cursorY;
    } else {
        // The top row is blanked before m_top moves on, because it then becomes the bottom row.
        for (int x = 0; x < m_columns; ++x) {
            Cell* c = At(x, 0);
            WriteCell(c, 0, 0, c->advanceX);
            // Draw moves the pen over empty cells too, so they need an advance.
            c->advanceX = int16_t(m_pitchX / 2);
            c->color = 0xFFFFFFFF;
        }
        m_top = int16_t((m_top + 1) % m_rowCount);
    }
    // Must follow the change of m_cursorY or m_top, since RowAt uses both to find the row just
    // begun.
    TakeRowSettings();
    m_lineHeight = m_charHeight;
}

// Empties the cells and puts the cursor at the top left. m_top may stay as it is, since the whole
// ring is blank. The box's own colour, pitch, scale and indent carry over to the next text.
void MlText::Clear() {
    if (m_cells)
        for (size_t i = 0; i < size_t(m_columns) * size_t(m_rowCount); ++i) {
            Cell& c = m_cells[i];
            c.code = 0;
            c.flags = 0;
            c.offsetX = m_offsetX;
            c.offsetY = m_offsetY;
            c.color = 0xFFFFFFFF;
        }
    m_cursorX = m_cursorY = 0;
    TakeRowSettings();
    m_lineHeight = 0;
}

void MlText::Color(unsigned index) {
    // An index above 15 leaves the colour unchanged; so does a negative number from "@C", which
    // arrives here as a large unsigned value.
    if (index < 16) m_color = kPalette[index];
}

// Moves the position to the nearest cell of the grid and tells whether it was inside already: with
// 20 columns, column 25 becomes 19 and the result is false. Without cells only 0, 0 counts as
// inside.
bool MlText::CheckRegion(int& column, int& row) const {
    if (!m_cells) {
        const bool in = column == 0 && row == 0;
        column = row = 0;
        return in;
    }
    bool in = true;
    if (column < 0) column = 0, in = false;
    if (column > m_columns - 1) column = m_columns - 1, in = false;
    if (row < 0) row = 0, in = false;
    if (row > m_rowCount - 1) row = m_rowCount - 1, in = false;
    return in;
}

// The cursor moves even when the result is false, to the clamped position.
bool MlText::To(int column, int row) {
    const bool in = CheckRegion(column, row);
    m_cursorX = int16_t(column);
    m_cursorY = int16_t(row);
    return in;
}

bool MlText::StepTo(int columns, int rows) { return To(m_cursorX + columns, m_cursorY + rows); }

// The scale is relative to the font's own size: 12 on a font 24 wide gives 0.5. m_pitchX is left
// alone, so fixed-width spacing has to be set separately.
void MlText::SetFontSize(unsigned width, unsigned height) {
    if (!m_font) return;
    m_charWidth = Clamp16(long(width));
    m_charHeight = Clamp16(long(height));
    if (m_font->m_width) m_scaleX = float(width) / float(m_font->m_width);
    if (m_font->m_height) m_scaleY = float(height) / float(m_font->m_height);
}

// Applies to the cursor's row and to rows begun later. Draw adds a row's pitch before drawing it,
// so this is the distance from the row above.
void MlText::SetLineMargin(int x, int y) {
    if (!m_cells) return;
    m_linePitchX = Clamp16(x);
    m_linePitchY = Clamp16(y);
    TakeRowSettings();
}

void MlText::SetLineIndent(int x, int y) {
    if (!m_cells) return;
    m_indentX = Clamp16(x);
    m_indentY = Clamp16(y);
    TakeRowSettings();
}

bool MlText::VertexColor(int column, int row, int width, int height, unsigned colour) {
    // The rectangle must lie wholly inside the grid, or nothing is coloured. With 10 columns,
    // column 8 takes a width of 2 but not 3. These checks are why At's result is used below
    // without a null test.
    if (!m_cells || column < 0 || column > m_columns || row < 0 || row > m_rowCount) return false;
    if (column + width < 0 || column + width > m_columns || row + height < 0 || row + height > m_rowCount) return false;
    for (int y = row; y < row + height; ++y)
        for (int x = column; x < column + width; ++x) At(x, y)->color = colour;
    return true;
}

// Adds up the advances to the first empty cell, so text behind a gap is not counted. Two pairs of
// 24 and one single character of 12 give 60.
int MlText::RowWidth(int row) const {
    int width = 0;
    for (int x = 0; x < m_columns; ++x) {
        const Cell* c = At(x, row);
        if (!c || (c->code == 0 && c->flags == 0)) break;
        if (!(c->flags & kMlCellSecond)) width += c->advanceX;
    }
    return width;
}

void MlText::Centering(int width, int) { AlignAll(kMlTextAlignCentre, width); }

// Aligns the rows from the top through the cursor's and returns how many there were. It overwrites
// their indents: for a row measuring 60 in a width of 200, centre gives 70 and right gives 140. A
// row wider than `width` gets a negative indent.
int MlText::AlignAll(MLTEXT_ALIGN align, int width) {
    if (!m_cells) return 0;
    int rows = 0;
    for (int y = 0; y <= m_cursorY; ++y, ++rows) {
        const int measure = RowWidth(y);
        Row* r = RowAt(y);
        if (align == kMlTextAlignLeft) r->indentX = 0;
        else if (align == kMlTextAlignCentre) r->indentX = Clamp16((width - measure) / 2);
        else if (align == kMlTextAlignRight) r->indentX = Clamp16(width - measure);
    }
    return rows;
}

// Works on the row above the cursor, the one just finished when called after a line feed; on the
// first row it does nothing.
void MlText::AlignLine(MLTEXT_ALIGN align, int width) {
    if (!m_cells || m_cursorY <= 0) return;
    const int y = m_cursorY - 1;
    int measure = 0;
    for (int x = 0; x < m_columns; ++x) {
        const Cell* c = At(x, y);
        if (c->code == 0 && c->flags == 0) break;
        if (c->code && !(c->flags & kMlCellSecond)) measure += c->advanceX;
    }
    Row* r = RowAt(y);
    if (align == kMlTextAlignLeft) r->indentX = 0;
    else if (align == kMlTextAlignCentre) r->indentX = Clamp16((width - measure) / 2);
    else if (align == kMlTextAlignRight) r->indentX = Clamp16(width - measure);
}

namespace {
// Counts characters per line: pairs, "@@" and "@U" codes as one, other codes as none.
template <class C>
void Measure(const C* text, size_t start, bool shiftJis, int* width, int* lines) {
    int most = 0, line = 0;
    *lines = 0;
    MlTextControl<C> control{nullptr, text, start};
    while (const unsigned c = unsigned(text[control.i]) & (sizeof(C) == 1 ? 0xFFu : 0xFFFFu)) {
        ++control.i;
        if (c == 10) {
            // Only line feeds are counted: "ab", a line feed and "cd" give 1 line and a width of
            // 2.
            ++*lines;
            line = 0;
            continue;
        }
        if (c == 13) continue;
        if (shiftJis && IsLead(c)) {
            // A lead byte at the end is dropped, as in Print.
            if (!text[control.i]) break;
            ++control.i;
            ++line;
        } else if (c == '@') {
            // Without a box Run just moves i past the code, so cursor moves and "@X" do not affect
            // the measured width.
            control.Run();
            line += control.printed;
        } else {
            ++line;
        }
        if (line > most) most = line;
    }
    *width = most;
}
}  // namespace

// The width is in characters, not cells or pixels, and wrapping at the box's columns is not
// considered. Both result pointers must be valid, as they are written first.
void MlText::GetWidthHeight(const char* text, int* width, int* lines) const {
    *width = *lines = 0;
    if (!m_cells || !text) return;
    Measure(text, 0, !(m_status & kMlTextExtended), width, lines);
}

void MlText::GetWidthHeight(const unsigned short* text, int* width, int* lines) const {
    *width = *lines = 0;
    if (!m_cells || !text || text[0] != 0xFEFF) return;
    Measure(text, 1, false, width, lines);
}

// Sorts the cells by the same tests as Draw, so the two must be changed together for the
// registered characters to match the drawn ones.
void MlText::Registration() {
    if (!m_cells || !m_font) return;
    const bool extended = (m_status & kMlTextExtended) != 0;
    for (int y = 0; y < m_rowCount; ++y)
        for (int x = 0; x < m_columns; ++x) {
            const Cell* c = At(x, y);
            // A Unicode cell may hold code 0 as the high byte of its character, so code 0 alone
            // does not mean empty.
            if (c->code == 0 && !(c->flags & kMlCellUnicode)) continue;
            const Cell* next = x + 1 < m_columns ? At(x + 1, y) : nullptr;
            const bool pair = next && (next->flags & kMlCellSecond);
            if ((c->flags & kMlCellUnicode) && !(c->flags & kMlCellSecond) && pair) {
                // Cells 0x30 and 0x42 become the one character 0x3042, and the second cell is then
                // passed over.
                m_font->RegUChar(uint16_t(c->code << 8 | next->code));
                ++x;
            } else if (extended) {
                m_font->RegWChar(c->code);
            } else if (!IsLead(c->code)) {
                m_font->RegWChar(c->code);
            } else if (pair) {
                m_font->RegWChar(uint16_t(c->code << 8 | next->code));
                ++x;
            }
        }
}

void MlText::Draw() {
    if (!m_font || !m_cells || !m_rows) return;
    const bool extended = (m_status & kMlTextExtended) != 0;
    m_font->Color(7);
    m_font->StartDraw();
    const float glyph = float(m_font->m_width);
    // The first pass draws the two-cell characters, the second the single ones. Both walk the
    // whole grid and move the pen alike, so each character keeps its place whichever pass draws
    // it.
    for (int pass = 0; pass < 2; ++pass) {
        float lineX = 0.0f, lineY = 0.0f;
        for (int y = 0; y < m_rowCount; ++y) {
            const Row* r = RowAt(y);
            // Line pitches add up from row to row, while an indent moves only its own row. With a
            // pitch of 24, row 2 starts at 48 plus its indent.
            if (y > 0) lineX += r->pitchX, lineY += r->pitchY;
            float penX = r->indentX + lineX, penY = r->indentY + lineY;
            for (int x = 0; x < m_columns; ++x) {
                const Cell* c = At(x, y);
                const Cell* next = x + 1 < m_columns ? At(x + 1, y) : nullptr;
                const bool pair = next && (next->flags & kMlCellSecond);
                // The cell whose advance moves the pen. For a pair it becomes the second half, so
                // the advance stored in both halves is applied once.
                const Cell* last = c;
                if (c->code != 0 || (c->flags & kMlCellUnicode)) {
                    // The cell's offset shifts this glyph only; the pen and the characters after
                    // it are unaffected.
                    const float px = m_originX + penX + c->offsetX, py = m_originY + penY + c->offsetY;
                    if ((c->flags & kMlCellUnicode) && !(c->flags & kMlCellSecond) && pair) {
                        if (pass == 0)
                            m_font->UcodeSetTextureVertexS(unsigned(c->code) << 8 | next->code, 0, glyph, px, py,
                                                           m_originZ, c->color, c->scaleX, c->scaleY);
                        last = next, ++x;
                    } else if (extended) {
                        if (pass == 1)
                            m_font->AsciiSetTextureVertexS(c->code, px, py, m_originZ, c->color, c->scaleX, c->scaleY);
                    } else if (IsLead(c->code) && pair) {
                        if (pass == 0)
                            m_font->SjisSetTextureVertexS(unsigned(c->code) << 8 | next->code, 0, glyph, px, py,
                                                          m_originZ, c->color, c->scaleX, c->scaleY);
                        last = next, ++x;
                    } else if (!IsLead(c->code)) {
                        if (pass == 1)
                            m_font->AsciiSetTextureVertexS(c->code, px, py, m_originZ, c->color, c->scaleX, c->scaleY);
                    }
                }
                // Runs for empty cells and for characters left to the other pass as well, which
                // keeps the columns in step.
                penX += last->advanceX;
                penY += last->advanceY;
            }
        }
    }
    m_font->EndDraw();
}

// ---- message files --------------------------------------------------------------------------

namespace {
// Built from single bytes, lowest first, so it works at any alignment and on any byte order.
int32_t I32(const uint8_t* p) { return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24); }

// The head is 20 bytes, with the message count at 16, followed by a table of 4-byte offsets. The
// sum is done in 64 bits so a huge count cannot wrap; 3 messages need at least 32 bytes.
bool IsMessageFile(const uint8_t* f, size_t size) {
    if (!f || size < 20 || std::memcmp(f, "MBUN", 4) != 0) return false;
    const int32_t n = I32(f + 16);
    return n >= 0 && uint64_t(n) * 4 + 20 <= size;
}
}  // namespace

// The result points into `file` and is valid only as long as that memory is. Null for a bad file,
// index or offset.
const unsigned short* MlTextGetTextPtr(const void* file, size_t size, unsigned index) {
    const auto* f = static_cast<const uint8_t*>(file);
    if (!IsMessageFile(f, size) || index >= unsigned(I32(f + 16))) return nullptr;
    const int32_t n = I32(f + 16), offset = I32(f + 20 + 4 * size_t(index));
    // Offsets count from the end of the table: with 3 messages, offset 8 lies at 20 + 12 + 8 = 40.
    const uint64_t at = 20 + 4 * uint64_t(n) + uint64_t(int64_t(offset));
    // The text is read as 16-bit units, so its place in the file and its address must both be
    // even, with room for at least one unit.
    if (offset < 0 || at % 2 || at + 2 > size || (reinterpret_cast<uintptr_t>(f) + at) % 2) return nullptr;
    // The message must end, with its 0 character, inside the file.
    for (uint64_t p = at; p + 2 <= size; p += 2)
        if (f[p] == 0 && f[p + 1] == 0) return reinterpret_cast<const unsigned short*>(f + at);
    return nullptr;
}

// The number of messages, which is the limit for MlTextGetTextPtr's index; 0 when the data is not
// a message file.
int MlTextGetMaxLine(const void* file, size_t size) {
    const auto* f = static_cast<const uint8_t*>(file);
    return IsMessageFile(f, size) ? I32(f + 16) : 0;
}
