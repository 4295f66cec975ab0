// The Kf debug printer over the QX debug print: pixel positions turned into character cells.
#include <cstdarg>
#include <cstdio>

#include "framework/kf_vorn/kf_context.h"
#include "qxlib/Print/qxprint.h"

namespace {

constexpr int kKfConsoleBytes = 4096;
constexpr int kKfDefaultCell = 12;

// Both buffers belong to the caller. They are kept by pointer and never freed here, so they must
// stay alive until KfFinishPrint or a replacement.
void* gpVBuff = nullptr;
int gBufSize = 0;
char* gpLineBuff = nullptr;
int gLineSize = 0;
int gVNumStr = 0;
unsigned gUsing = 0;
unsigned gColor = 0xFFFFFFFF;
int gWidth = kKfDefaultCell;
int gHeight = kKfDefaultCell;

// Forgets the buffers without releasing them and turns printing off. Colour and cell size survive.
void ClearBuffers() {
    gpVBuff = nullptr;
    gBufSize = 0;
    gpLineBuff = nullptr;
    gLineSize = 0;
    gUsing = 0;
}

// A pixel coordinate's cell; a cell size of 0 keeps everything in the first cell.
inline int Cell(int pixel, int size) { return size ? pixel / size : 0; }

}  // namespace

void _KfPrintSetBuffer(void* screen, char* line, int screenSize, int lineSize, int characters) {
    // The old queue is shut down before its buffer is replaced, so QX is not left working on the
    // previous memory.
    if (gpVBuff) KfFinishPrint();
    gpVBuff = screen;
    gBufSize = screen ? screenSize : 0;
    gpLineBuff = line;
    gLineSize = line ? lineSize : 0;
    gVNumStr = 0;
    if (!gpVBuff || !gpLineBuff) return;
    // The queue never runs past the screen buffer, whatever count was asked for.
    const int fits = gBufSize > 0 ? gBufSize / qxGetPrintBufferSize(1) : 0;
    // The smaller count wins: with room for 80 characters, a request for 100 is cut to 80.
    qxInitPrint(gpVBuff, characters < fits ? characters : fits, nullptr);
    gUsing = 1;
}

void KfFinishPrint() {
    qxExitPrint();
    ClearBuffers();
}

// This does not call qxExitPrint, so it belongs before the first _KfPrintSetBuffer; a running
// session is ended with KfFinishPrint.
void KfInitPrint() { ClearBuffers(); }

// The flag alone is enough for KfPrintConsole, but KfPrint also needs a line buffer.
void KfSetPrintEnable() { gUsing = 1; }
void KfSetPrintDisable() { gUsing = 0; }
unsigned KfCheckPrintEnable() { return gUsing; }

void KfSetPrintColor(unsigned color) {
    // The colour is stored in its original order, so the getter returns what was set. For QX,
    // 0xFF112233 becomes 0x112233FF.
    gColor = color;
    qxSetPrintColor(color << 8 | color >> 24);  // 0xAARRGGBB to 0xRRGGBBAA
}
unsigned KfGetPrintColor() { return gColor; }

void KfSetPrintWidth(int width) {
    // QX takes both dimensions in one call, so the stored height is sent along unchanged.
    gWidth = width;
    qxSetPrintSize(float(gWidth), float(gHeight));
}
void KfSetPrintHeight(int height) {
    gHeight = height;
    qxSetPrintSize(float(gWidth), float(gHeight));
}
void KfSetPrintSize(int size) {
    gWidth = gHeight = size;
    qxSetPrintSize(float(gWidth), float(gHeight));
}
int KfGetPrintWidth() { return gWidth; }
int KfGetPrintHeight() { return gHeight; }
int KfGetPrintSize() { return kKfDefaultCell; }

int KfPrint(int x, int y, const char* format, ...) {
    if (!gUsing || !gpLineBuff || gLineSize < 2) return 0;
    va_list args;
    va_start(args, format);
    std::vsnprintf(gpLineBuff, static_cast<size_t>(gLineSize - 1), format, args);
    va_end(args);
    ++gVNumStr;
    // The finished text is passed as an argument to \"%s\", so a percent sign in it is not parsed
    // a second time. With 12-pixel cells, x = 30 falls in cell 2.
    return qxPrint(Cell(x, gWidth), Cell(y, gHeight), "%s", gpLineBuff);
}

void KfFlushPrint() {
    qxFlushPrint();
    gVNumStr = 0;
}

int KfPrintConsole(const char* format, ...) {
    if (!gUsing) return 0;
    char text[kKfConsoleBytes];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, kKfConsoleBytes - 1, format, args);
    va_end(args);
    if (n <= 0) return 0;
    // vsnprintf returns the length the full text would have had, which can exceed what was stored.
    // With a limit of 4095 including the terminator, at most 4094 characters are in the buffer,
    // and no more may be written out.
    const size_t length = n < kKfConsoleBytes - 2 ? size_t(n) : size_t(kKfConsoleBytes - 2);
    return static_cast<int>(std::fwrite(text, 1, length, stdout));
}
