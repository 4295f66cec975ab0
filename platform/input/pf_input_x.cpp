// The X feed: pointer and keys of the game window into board 0's inputs.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/input/pf_input.h"
#include "platform/input/pf_input_board.h"
#include "platform/pf_device.h"

namespace {

// A remembered size and the window it belongs to; a width of 0 means that no size is known yet.
struct WindowSize {
    Window window;
    int width, height;
};
WindowSize s_window = {0, 0, 0};
// Two independent reasons to hold the same switch, kPfInPush2. It is always written as their OR,
// so releasing the button while the pointer is outside does not release the switch.
bool s_outside = false, s_reloadButton = false;

// The window's size: from its last ConfigureNotify when the loop passes them, else asked of
// the server once per window.
bool SizeOf(const XAnyEvent& any, int* w, int* h) {
    // A different window makes the remembered size useless, so it is fetched again.
    if (s_window.window != any.window || s_window.width <= 0) {
        XWindowAttributes a;
        if (!any.display || !XGetWindowAttributes(any.display, any.window, &a)) return false;
        s_window = {any.window, a.width, a.height};
    }
    *w = s_window.width;
    *h = s_window.height;
    return *w > 0 && *h > 0;
}

// Maps pixel 0 to 0 and the last pixel to 0xFFFF. In a window 640 wide, x = 320 gives 320 * 65535
// / 639 = 32818. Sizes of 1 or less return early, which also keeps the divisor above zero.
uint16_t Scale(int v, int size) {
    if (v <= 0 || size <= 1) return 0;
    if (v >= size - 1) return 0xFFFF;
    return static_cast<uint16_t>(static_cast<long>(v) * 0xFFFF / (size - 1));
}

// Outside the window the aim channels keep their last position and the reload switch is held
// instead. If the size cannot be had, nothing changes.
void Aim(const XAnyEvent& any, int x, int y) {
    int w, h;
    if (!SizeOf(any, &w, &h)) return;
    s_outside = x < 0 || y < 0 || x >= w || y >= h;
    if (!s_outside) {
        PfInputSetAnalog(0, Scale(x, w));
        PfInputSetAnalog(1, Scale(y, h));
    }
    PfInputSetSwitch(0, 0, kPfInPush2, s_outside || s_reloadButton);
}

int Button(const XEvent& e, bool down) {
    const XButtonEvent& b = e.xbutton;
    // The aim is brought up to the click's own position before the trigger switch changes, so a
    // shot does not use an older pointer position.
    Aim(e.xany, b.x, b.y);
    switch (b.button) {
    case Button1: PfInputSetSwitch(0, 0, kPfInPush1, down); break;
    case Button2: PfInputSetSwitch(0, 1, kPfInPush3, down); break;
    case Button3:
        s_reloadButton = down;
        PfInputSetSwitch(0, 0, kPfInPush2, s_outside || s_reloadButton);
        break;
    // Other buttons, such as the wheel's, report 0 although the aim above has already been
    // updated.
    default: return 0;
    }
    return 1;
}

int Key(XKeyEvent* k, bool down) {
    // Index 0 asks for the key's unshifted symbol, so holding Shift does not change which input a
    // key drives.
    switch (XLookupKeysym(k, 0)) {
    // Only the press adds a coin; the release is still reported as handled.
    case XK_5: if (down) PfInputAddCoins(0, 1); break;
    case XK_6: if (down) PfInputAddCoins(1, 1); break;
    case XK_1: PfInputSetSwitch(0, 0, kPfInStart, down); break;
    case XK_2: PfInputSetSwitch(1, 0, kPfInStart, down); break;
    case XK_F1: PfInputSetSwitch(0, 0, kPfInService, down); break;
    case XK_F2: PfInputSetSystem(kPfInTest, down); break;
    default: return 0;
    }
    return 1;
}

}  // namespace

int PfSimInputFeedX(const _XEvent* event) {
    // A loaded script shuts out the X events altogether, so live input cannot disturb its timing.
    if (!event || PfInputScriptActive()) return 0;
    const XEvent& e = *event;
    switch (e.type) {
    case MotionNotify:
        Aim(e.xany, e.xmotion.x, e.xmotion.y);
        return 1;
    case ButtonPress:
    case ButtonRelease:
        return Button(e, e.type == ButtonPress);
    case KeyPress:
    case KeyRelease: {
        // XLookupKeysym wants a non-const event, hence the copy.
        XKeyEvent k = e.xkey;
        return Key(&k, e.type == KeyPress);
    }
    case ConfigureNotify:
        s_window = {e.xconfigure.window, e.xconfigure.width, e.xconfigure.height};
        // The size is only noted for later aiming; no input changed, so the event counts as not
        // handled.
        return 0;
    case LeaveNotify:
    case EnterNotify:
        s_outside = e.type == LeaveNotify;
        // Coming back into the window ends the reload unless button 3 is still held.
        PfInputSetSwitch(0, 0, kPfInPush2, s_outside || s_reloadButton);
        return 1;
    default:
        return 0;
    }
}

namespace {

// A bad value stays distinct so that PfPointerSettingCheck can refuse it; for the display it
// merely means no crosshair.
enum PointerSetting { kPointerCrosshair, kPointerHidden, kPointerBad };

PointerSetting PointerOf(const char* v) {
    if (!v || !*v || strcmp(v, "crosshair") == 0) return kPointerCrosshair;
    return strcmp(v, "hidden") == 0 ? kPointerHidden : kPointerBad;
}

}  // namespace

int PfPointerSettingCheck() {
    const char* v = getenv("ZV_POINTER");
    if (PointerOf(v) != kPointerBad) return 0;
    fprintf(stderr, "ZV_POINTER=%s: not a setting; use crosshair (the window shows where the mouse aims the gun) or "
            "hidden (the cabinet's hidden pointer)\n", v);
    return -1;
}

// The crosshair needs the simulated device and live aiming: a loaded script turns it off, as the
// mouse then no longer moves the gun.
int PfSimInputShowsCrosshair() {
    if (PointerOf(getenv("ZV_POINTER")) != kPointerCrosshair) return 0;
    return PfDevModeOf("/dev/lbb") == kPfDevSim && !PfInputScriptActive() ? 1 : 0;
}

void PfInputXReset() {
    s_window = {0, 0, 0};
    s_outside = s_reloadButton = false;
}

// Dropping the script also lets PfSimInputFeedX accept events again.
void PfSimInputReset() {
    PfInputScriptReset();
    PfInputXReset();
}
