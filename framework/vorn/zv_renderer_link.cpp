// The settable link to the renderer's display handle.
#include "framework/vorn/zv_renderer_link.h"

namespace {
ZvRendererDisplayFunc _zv_renderer_display_func = nullptr;
}  // namespace

void ZvRendererLinkSetDisplayFunc(ZvRendererDisplayFunc func) { _zv_renderer_display_func = func; }

struct _XDisplay* ZvRendererLinkGetDisplay() {
    return _zv_renderer_display_func ? _zv_renderer_display_func() : nullptr;
}
