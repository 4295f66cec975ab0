// Pbuffers: a GLX 1.3 off-screen drawable with a context that shares the window context's
// objects, made current for off-screen layers and given back to the window afterwards.
#include <GL/glx.h>
#include <X11/Xlib.h>

#include "framework/zv_application.h"
#include "framework/zv_error.h"
#include "renderer/internal/qb_glx_hook.h"
#include "renderer/qb_screen.h"
#include "renderer/qb_system.h"

namespace {

// Keeps at most one pbuffer current and remembers it in gActive. Activating one first retires
// another that is active, then records the window's context, to which deactivation returns. Every
// switch goes through gMakeCurrent, which can be replaced by another function. These globals are
// shared by all pbuffers and have no locking.
int RealMakeCurrent(_XDisplay* display, unsigned long drawable, __GLXcontextRec* context) {
    return glXMakeCurrent(display, drawable, context);
}

QbMakeCurrentFunc gMakeCurrent = RealMakeCurrent;
QbPBuffer* gActive;
GLXContext gWindowContext;

}  // namespace

// Null restores the real GLX call.
void _qbPBufferSetMakeCurrent(QbMakeCurrentFunc func) { gMakeCurrent = func ? func : RealMakeCurrent; }

// Failure is not reported here: the handles stay zero, and SetPBufferActive returns 0 for such an
// object.
QbPBuffer::QbPBuffer(int width, int height, unsigned)
    : m_pbuffer(0), m_context(nullptr), m_width(width), m_height(height) {
    Display* display = QbSystemGetDisplayHandle();
    if (!display || width <= 0 || height <= 0) return;
    const int attributes[] = {GLX_DOUBLEBUFFER, False, GLX_DEPTH_SIZE, 16, GLX_RENDER_TYPE, GLX_RGBA_BIT,
                              GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT | GLX_PBUFFER_BIT, None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    // No configuration, no drawable: activation then refuses.
    if (!configs || count < 1) {
        if (configs) XFree(configs);
        return;
    }
    const int pbufferAttributes[] = {GLX_PBUFFER_WIDTH, width, GLX_PBUFFER_HEIGHT, height,
                                     GLX_PRESERVED_CONTENTS, False, None};
    m_pbuffer = glXCreatePbuffer(display, configs[0], pbufferAttributes);
    if (XVisualInfo* visual = glXGetVisualFromFBConfig(display, configs[0])) {
        // The shared context lets textures made for the window be used, and filled, while the
        // pbuffer is current.
        m_context = glXCreateContext(display, visual, QbSystemGetWindowContext(), True);
        XFree(visual);
    }
    XFree(configs);
}

QbPBuffer::~QbPBuffer() {
    Display* display = QbSystemGetDisplayHandle();
    // Must come before the destruction below, or gActive would keep pointing at a dead object and
    // its context would still be current.
    if (gActive == this) SetPBufferDeactive();
    // A server that went away took its drawables with it; GLX would wait on a call cut short.
    const bool lost = ZvApplicationDisplayLost();
    if (m_context && !lost) glXDestroyContext(display, m_context);
    m_context = nullptr;
    if (m_pbuffer && !lost) {
        ZvLogPrint("Release Context\n");
        glXDestroyPbuffer(display, m_pbuffer);
    }
    m_pbuffer = 0;
}

int QbPBuffer::SetPBufferActive() {
    if (gActive == this) return 1;
    // The other pbuffer is retired before this one is checked, so a refusal below leaves the
    // window current, not the earlier pbuffer.
    if (gActive) gActive->SetPBufferDeactive();
    if (!m_pbuffer || !m_context) return 0;
    gWindowContext = QbSystemGetWindowContext();
    if (!gMakeCurrent(QbSystemGetDisplayHandle(), m_pbuffer, m_context)) return 0;
    // Set only after the switch succeeded, so gActive never names a pbuffer that failed to become
    // current.
    gActive = this;
    return 1;
}

int QbPBuffer::SetPBufferDeactive() {
    // With the display lost the GLX call is skipped, but gActive is still cleared.
    if (!ZvApplicationDisplayLost()) gMakeCurrent(QbSystemGetDisplayHandle(), QbSystemGetWindowHandle(), gWindowContext);
    gActive = nullptr;
    return 1;
}

// Callers need not know which pbuffer is active; with none, nothing happens and the result is
// still 1.
int QbSetPBufferDeactive() {
    if (gActive) gActive->SetPBufferDeactive();
    return 1;
}

QbPBuffer* QbGetActivePBuffer() { return gActive; }
