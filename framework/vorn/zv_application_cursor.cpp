// The window application's cursors: two font cursors, the crosshair a mouse player aims with
// and a blank one, made once and kept.
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <X11/cursorfont.h>

#include "framework/zv_application.h"
#include "framework/zv_error.h"

SmpGlxCursor smpGlxCsrTbl[2] = {{XC_arrow, None}, {XC_top_left_arrow, None}};
unsigned long smpGlxBlankCursor = None;
SmpGlxCursor smpGlxCrosshairCursor = {XC_crosshair, None};

namespace {
constexpr int kBlankCursorIndex = 101;

// Cursors belong to one connection: a new display starts the cache afresh, and so does the
// closing of the one they were made on (a display opened later may get the same address).
Display* g_cursorDisplay = nullptr;

void Forget() {
    g_cursorDisplay = nullptr;
    for (SmpGlxCursor& c : smpGlxCsrTbl) c.cursor = None;
    smpGlxCrosshairCursor.cursor = None;
    smpGlxBlankCursor = None;
}

int ForgetOnClose(Display* d, XExtCodes*) {
    if (d == g_cursorDisplay) Forget();
    return 0;
}

void UseDisplay(Display* d) {
    if (d == g_cursorDisplay) return;
    Forget();
    g_cursorDisplay = d;
    if (XExtCodes* codes = XAddExtension(d)) XESetCloseDisplay(d, codes->extension, ForgetOnClose);
}
}  // namespace

unsigned long smpGlxMakeBlankCursor(Display* d, unsigned long window) {
    static const char kZero[1] = {0};
    Pixmap bitmap = XCreateBitmapFromData(d, window, kZero, 1, 1);
    if (!bitmap) {
        ZvErrorPrint("out of memory.");
        return None;
    }
    XColor colour = {};
    Cursor c = XCreatePixmapCursor(d, bitmap, bitmap, &colour, &colour, 0, 0);
    XFreePixmap(d, bitmap);
    return c;
}

void smpGlxSetCursor(Display* d, unsigned long window, int index) {
    UseDisplay(d);
    Cursor c = None;
    if (index == 0 || index == 1 || index == kSmpGlxCrosshairIndex) {
        SmpGlxCursor& e = index == kSmpGlxCrosshairIndex ? smpGlxCrosshairCursor : smpGlxCsrTbl[index];
        if (e.cursor == None) e.cursor = XCreateFontCursor(d, e.shape);
        c = e.cursor;
    } else if (index == kBlankCursorIndex) {
        if (smpGlxBlankCursor == None) smpGlxBlankCursor = smpGlxMakeBlankCursor(d, window);
        c = smpGlxBlankCursor;
    }
    XDefineCursor(d, window, c);
    XFlush(d);
}
