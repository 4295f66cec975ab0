// The render system's work area and start-up: the configuration copy and the window handles,
// and the framework's links to the display, the QX object flags and "QVIF" relocation.
#include "renderer/qb_system.h"

#include <cstring>

#include "framework/vorn/zv_renderer_link.h"
#include "renderer/qb_qxobject.h"

namespace {

struct QbSystemWork {
    QbSystemConfigure configure;
    _XDisplay* display;
    unsigned long window;
    __GLXcontextRec* context;
};

QbSystemWork _qb_system_work = {};

}  // namespace

int QbSystemInit(_XDisplay* display, unsigned long window, __GLXcontextRec* context,
                 const QbSystemConfigure* configure, void* buffer) {
    (void)buffer;  // carved into the system's areas once they exist
    memset(&_qb_system_work, 0, sizeof _qb_system_work);
    if (configure) _qb_system_work.configure = *configure;
    _qb_system_work.display = display;
    _qb_system_work.window = window;
    _qb_system_work.context = context;
    ZvRendererLinkSetDisplayFunc(QbSystemGetDisplayHandle);
    ZvRendererLinkSetDrawFlagFunc(QbQxObjectSetDrawFlag);
    ZvRendererLinkSetBinResolveFunc(QbQxBinResolvePointer);
    return 1;
}

_XDisplay* QbSystemGetDisplayHandle() { return _qb_system_work.display; }
unsigned long QbSystemGetWindowHandle() { return _qb_system_work.window; }
__GLXcontextRec* QbSystemGetWindowContext() { return _qb_system_work.context; }
