// The settable links to the renderer's services.
#include "framework/vorn/zv_renderer_link.h"

namespace {
// Keeps one replaceable function pointer per service and forwards calls through it, so this code
// needs no link-time reference to the renderer. The pointer is tested on every call, so installing
// or removing a function takes effect at once. The globals have no locking, so installation must
// not race with callers.
ZvRendererDisplayFunc _zv_renderer_display_func = nullptr;
ZvRendererDrawFlagFunc _zv_renderer_draw_flag_func = nullptr;
ZvRendererBinResolveFunc _zv_renderer_bin_resolve_func = nullptr;
}  // namespace

void ZvRendererLinkSetDisplayFunc(ZvRendererDisplayFunc func) { _zv_renderer_display_func = func; }
void ZvRendererLinkSetDrawFlagFunc(ZvRendererDrawFlagFunc func) { _zv_renderer_draw_flag_func = func; }
void ZvRendererLinkSetBinResolveFunc(ZvRendererBinResolveFunc func) { _zv_renderer_bin_resolve_func = func; }

struct _XDisplay* ZvRendererLinkGetDisplay() {
    return _zv_renderer_display_func ? _zv_renderer_display_func() : nullptr;
}

void ZvRendererLinkSetDrawFlag(unsigned long long mask, unsigned long long bits) {
    if (_zv_renderer_draw_flag_func) _zv_renderer_draw_flag_func(mask, bits);
}

void* ZvRendererLinkBinResolvePointer(void* file) {
    return _zv_renderer_bin_resolve_func ? _zv_renderer_bin_resolve_func(file) : nullptr;
}
