// Debug print: character cells queued as textured quads into a caller-supplied buffer and
// drawn in one batch over the whole screen, with the built-in 8 x 8 font or a texture given
// by the caller (16 x 16 cells, code c at column c & 15, row (c >> 4) & 15).
#pragma once

#include <cstdint>

// One queued vertex in GL's T2F_C4UB_V3F interleaved layout.
struct QXS_PRINTVERTEX {
    float u, v;
    uint8_t color[4];  // R, G, B, A
    float x, y, z;
};
static_assert(sizeof(QXS_PRINTVERTEX) == 24, "interleaved vertex");

constexpr int kQxPrintFontSize = 128;  // texels a side of the built-in font
constexpr int kQxPrintTextMax = 255;   // characters one qxPrint formats

// The built-in font: colour indices 0 transparent, 1 black outline, 2 white glyph.
extern const uint8_t (&qxgPrintTex)[kQxPrintFontSize * kQxPrintFontSize];
extern const uint16_t qxgPrintTableRGB[4];
extern const uint16_t qxgPrintTableA[4];

inline int qxGetPrintBufferSize(int characters) { return 96 * characters; }

// buffer holds qxGetPrintBufferSize(capacity) bytes. With a texture name it is used as the
// font; without one the built-in font texture is created (a current GL context is needed).
void qxInitPrint(void* buffer, int capacity, const uint32_t* texture);
// Deletes the font texture when the library created it; nothing is queued afterwards.
void qxExitPrint();
void qxSetPrintSize(float width, float height);
void qxSetPrintColor(uint32_t rgba);  // 0xRRGGBBAA, for characters queued afterwards
// Characters beyond the capacity are dropped until the next flush.
void qxCharacter(int column, int row, int code);
void qxPrintC(int column, int row, const char* text);
// Formats at most 255 characters and queues them; returns the formatted length when the row is
// negative or the text empty, else the column after the text.
int qxPrint(int column, int row, const char* format, ...) __attribute__((format(printf, 3, 4)));
void qxFlushPrint();

// Queued characters and the capacity, for the caller's bookkeeping.
int qxGetPrintCount();
int qxGetPrintCapacity();
// The font texture in use (0 before qxInitPrint).
uint32_t qxGetPrintTexture();
