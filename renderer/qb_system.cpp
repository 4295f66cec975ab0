// The render system's work area and start-up: the configuration copy and the window handles,
// which the framework's keyboard server reaches through its renderer link.
#include "renderer/qb_system.h"

#include <cstring>

#include "framework/vorn/zv_renderer_link.h"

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
    return 1;
}

_XDisplay* QbSystemGetDisplayHandle() { return _qb_system_work.display; }
unsigned long QbSystemGetWindowHandle() { return _qb_system_work.window; }
__GLXcontextRec* QbSystemGetWindowContext() { return _qb_system_work.context; }
