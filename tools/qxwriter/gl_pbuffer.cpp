// A pbuffer GL context on the X display.
#include "tools/qxwriter/gl_pbuffer.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>

namespace {

// Keeps the GL driver loaded for the life of the process: the leak checker can then name
// the driver's own allocations (and the suppressions match them) after the context is gone.
int PinDriver(struct dl_phdr_info* info, size_t, void*) {
    // RTLD_NOLOAD maps nothing new: it only adds a reference to a library that is already loaded.
    // The handle is dropped on purpose, so nothing can release that reference later.
    if (info->dlpi_name && strstr(info->dlpi_name, "/dri/")) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD);
    // Zero lets dl_iterate_phdr go on to the next library; any other value would stop the walk.
    return 0;
}

}  // namespace

void QxGlPinDriver() { dl_iterate_phdr(PinDriver, nullptr); }

QxGlPbuffer::~QxGlPbuffer() { Close(); }

bool QxGlPbuffer::Open(int width, int height) {
    // Reopening first releases the earlier context, so a failed Open leaves the object closed
    // rather than holding the old surface.
    Close();
    const char* disp = getenv("DISPLAY");
    if (!disp || !*disp) {
        reason_ = "no DISPLAY (run under tools/headless-x.sh)";
        return false;
    }
    dpy_ = XOpenDisplay(nullptr);
    if (!dpy_) {
        reason_ = std::string("cannot open display ") + disp;
        return false;
    }
    const int attrs[] = {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT,
                         GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8,
                         GLX_DEPTH_SIZE, 16, GLX_STENCIL_SIZE, 8, None};
    int n = 0;
    GLXFBConfig* cfgs = glXChooseFBConfig(dpy_, DefaultScreen(dpy_), attrs, &n);
    if (!cfgs || n == 0) {
        reason_ = "no GLX frame-buffer configuration with RGB8, depth and stencil";
        if (cfgs) XFree(cfgs);
        Close();
        return false;
    }
    const int pattrs[] = {GLX_PBUFFER_WIDTH, width, GLX_PBUFFER_HEIGHT, height, None};
    pbuf_ = glXCreatePbuffer(dpy_, cfgs[0], pattrs);
    ctx_ = glXCreateNewContext(dpy_, cfgs[0], GLX_RGBA_TYPE, nullptr, True);
    // The array is not needed once both objects exist. Freeing it before the check covers the
    // failure path too.
    XFree(cfgs);
    if (!pbuf_ || !ctx_ || !glXMakeContextCurrent(dpy_, pbuf_, pbuf_, ctx_)) {
        reason_ = "cannot make a pbuffer context current";
        Close();
        return false;
    }
    // The driver is loaded by the time a context is current. Called earlier, the walk could find
    // nothing to pin.
    QxGlPinDriver();
    w_ = width;
    h_ = height;
    glViewport(0, 0, width, height);
    return true;
}

void QxGlPbuffer::Close() {
    if (dpy_) {
        // The context is released before it is destroyed, because GLX puts off destroying one that
        // is still current. The display closes last since the other calls go through it.
        glXMakeContextCurrent(dpy_, None, None, nullptr);
        if (ctx_) glXDestroyContext(dpy_, ctx_);
        if (pbuf_) glXDestroyPbuffer(dpy_, pbuf_);
        XCloseDisplay(dpy_);
    }
    // Cleared members make a second Close harmless, as when the destructor follows an explicit
    // call.
    dpy_ = nullptr;
    ctx_ = nullptr;
    pbuf_ = 0;
    w_ = h_ = 0;
}

std::vector<uint8_t> QxGlPbuffer::ReadPixels() const {
    std::vector<uint8_t> px(static_cast<size_t>(w_) * h_ * 4);
    // With alignment 1 the rows follow each other without padding, matching the w * h * 4 buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w_, h_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

uint32_t QxGlPbuffer::Pixel(int x, int y) const {
    uint8_t p[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
