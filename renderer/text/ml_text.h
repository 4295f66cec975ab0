// Text boxes: a ring of rows of character cells written from UTF-16 or 8-bit (Shift-JIS)
// strings with inline control codes, registered with and drawn by a bitmap font; and the
// "MBUN" message files of numbered UTF-16 messages.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/zv_base.h"

class QbFont;

constexpr uint32_t kMlTextProportional = 0x8000;
constexpr uint32_t kMlTextExtended = 0x4000;
constexpr uint8_t kMlCellUnicode = 0x40;
constexpr uint8_t kMlCellSecond = 0x80;

enum MLTEXT_ALIGN : int { kMlTextAlignLeft = 0, kMlTextAlignCentre = 1, kMlTextAlignRight = 2 };

class MlText : public ZvBase {
public:
    MlText(int columns, int rows, QbFont* font = nullptr);
    ~MlText() override;

    struct Cell {
        uint8_t code;
        uint8_t flags;
        int16_t offsetX, offsetY;
        int16_t advanceX, advanceY;
        uint32_t color;
        float scaleX, scaleY;
    };
    struct Row {
        int16_t indentX, indentY, pitchX, pitchY;
    };

    // UTF-16 text starting with the byte-order mark, ending at its 0 character.
    void Print(const unsigned short* text);
    // 8-bit text ending at its 0 byte; a lead byte without its trail byte is dropped.
    void Print(const char* text);
    void PrintC(char c);
    void PutChar(unsigned char c);
    void PutWChar(unsigned code);
    void PutUChar(unsigned code);
    void PutUChar2(unsigned code);
    void NewLine();
    void Clear();
    void Color(unsigned index);
    bool To(int column, int row);
    bool StepTo(int columns, int rows);
    bool CheckRegion(int& column, int& row) const;
    void SetFontSize(unsigned width, unsigned height);
    void SetLineMargin(int x, int y);
    void SetLineIndent(int x, int y);
    bool VertexColor(int column, int row, int width, int height, unsigned colour);
    void Centering(int width, int height);
    int AlignAll(MLTEXT_ALIGN align, int width);
    void AlignLine(MLTEXT_ALIGN align, int width);
    void GetWidthHeight(const char* text, int* width, int* lines) const;
    void GetWidthHeight(const unsigned short* text, int* width, int* lines) const;
    void Registration();
    void Draw();

    // The cell at column and row counted from the top row (none outside the box).
    Cell* At(int column, int row) const;
    Row* RowAt(int row) const;
    int RowWidth(int row) const;

    QbFont* m_font;
    Cell* m_cells;
    Row* m_rows;
    int16_t m_columns, m_rowCount;
    int16_t m_top;
    float m_scaleX, m_scaleY;
    int16_t m_pitchX, m_pitchY;
    int16_t m_linePitchX, m_linePitchY;
    int16_t m_offsetX, m_offsetY;
    int16_t m_indentX, m_indentY;
    int16_t m_cursorX, m_cursorY;
    uint16_t m_attribute;
    float m_originX, m_originY, m_originZ;
    uint32_t m_color;
    int16_t m_charWidth, m_charHeight;
    int32_t m_lineHeight;

private:
    template <class C>
    friend struct MlTextControl;
    void PutPair(unsigned code, uint8_t first, uint8_t second, int16_t advance);
    void WriteCell(Cell* c, uint8_t code, uint8_t flags, int16_t advance);
    void TakeRowSettings();
};

// Message files: the address of message `index` (its byte-order mark included) inside a file
// of `size` bytes, or none when the file is not a message file, the index is past the count,
// or the message does not lie, closed by its 0 character, inside the file.
const unsigned short* MlTextGetTextPtr(const void* file, size_t size, unsigned index);
// The message count, or 0 for a block that is not a message file.
int MlTextGetMaxLine(const void* file, size_t size);
