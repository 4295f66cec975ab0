// The mouse server's X side: button and motion events into the shared state.
#include <X11/Xlib.h>

#include "framework/zv_mouse.h"

void _zvMouseFoldEvent(ZvMouseState* state, const XEvent* event) {
    switch (event->type) {
    case MotionNotify:
        state->pendingX = event->xmotion.x;
        state->pendingY = event->xmotion.y;
        state->pendingZ = 0;
        break;
    case ButtonPress:
    case ButtonRelease: {
        // Button 3 is the right, 2 the middle; 1 and the wheel (4 and up) act as the left.
        const unsigned xb = event->xbutton.button;
        const int b = xb == Button3 ? ZV_MOUSE_BUTTON_RIGHT : xb == Button2 ? ZV_MOUSE_BUTTON_MIDDLE : ZV_MOUSE_BUTTON_LEFT;
        if (event->type == ButtonPress)
            state->button[b] |= kZvMouseButtonDown;
        else
            state->button[b] &= static_cast<uint8_t>(~kZvMouseButtonDown);
        break;
    }
    default:
        break;
    }
}
