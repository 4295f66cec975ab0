// The keyboard server's X side: key events to key codes, and the display's auto-repeat.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "framework/vorn/zv_renderer_link.h"
#include "framework/zv_application.h"
#include "framework/zv_keybd.h"

int _zvKeybdEventKey(const XEvent* event, int* down) {
    if (event->type != KeyPress && event->type != KeyRelease) return -1;
    // The round trip through the key symbol applies the modifier state: the index is the code
    // of the key that carries the looked-up symbol.
    XKeyEvent key = event->xkey;
    char text[8];
    KeySym sym = NoSymbol;
    XLookupString(&key, text, sizeof text, &sym, nullptr);
    // Without a renderer the event's own connection (the same display) maps the symbol.
    Display* d = ZvRendererLinkGetDisplay();
    if (!d) d = key.display;
    if (!d) return -1;
    *down = event->type == KeyPress;
    return XKeysymToKeycode(d, sym);
}

int _zvKeybdAutoRepeatOff(Display* display) {
    XKeyboardState state;
    XGetKeyboardControl(display, &state);
    XAutoRepeatOff(display);
    return state.global_auto_repeat == AutoRepeatModeOn;
}

void _zvKeybdAutoRepeatOn(Display* display) {
    // A server that went away took its keyboard setting with it.
    if (ZvApplicationDisplayLost()) return;
    XAutoRepeatOn(display);
    XFlush(display);
}
