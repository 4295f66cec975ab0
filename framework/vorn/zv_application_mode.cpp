// Video-mode choice.
#include "framework/vorn/zv_application_mode.h"

#include <cmath>

namespace {
constexpr float kRefreshToleranceHz = 3.0f;
}  // namespace

unsigned _zvVideoModeRefresh(const XF86VidModeModeInfo* mode) {
    const unsigned frame = unsigned(mode->htotal) * unsigned(mode->vtotal);
    return frame ? mode->dotclock * 1000u / frame : 0;
}

int _zvChooseVideoMode(const XF86VidModeModeInfo* const* modes, int count, int width, int height, int refreshHz) {
    for (int i = 0; i < count; ++i) {
        const XF86VidModeModeInfo* m = modes[i];
        if (m->hdisplay != width || m->vdisplay != height) continue;
        // The difference is taken in single precision, as the mode table's figures were.
        const float diff = std::fabs(float(_zvVideoModeRefresh(m)) - float(refreshHz));
        if (diff < kRefreshToleranceHz) return i;
    }
    return -1;
}
