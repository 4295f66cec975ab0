// Choice of the video mode from the X server's mode list, apart from the server so it can be
// tried on any list.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/xf86vmode.h>

// Refresh in whole Hz: dot clock (kHz) x 1000 / (htotal x vtotal) in unsigned 32-bit integers,
// truncated; 0 for a mode without totals.
unsigned _zvVideoModeRefresh(const XF86VidModeModeInfo* mode);

// Index of the first mode, in the server's order, of exactly width x height whose refresh is
// less than 3 Hz from the wanted one; -1 when there is none.
int _zvChooseVideoMode(const XF86VidModeModeInfo* const* modes, int count, int width, int height, int refreshHz);
