// GL for the benchmarks.
#include "bench/support/bench_gl.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

bool ZvBenchGl::Open(int width, int height) {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    dpy_ = XOpenDisplay(nullptr);
    if (!dpy_) return false;
    const int attrs[] = {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_RED_SIZE, 8,
                         GLX_DEPTH_SIZE, 16, None};
    int n = 0;
    GLXFBConfig* cfgs = glXChooseFBConfig(dpy_, DefaultScreen(dpy_), attrs, &n);
    if (!cfgs || n == 0) return false;
    const int pattrs[] = {GLX_PBUFFER_WIDTH, width, GLX_PBUFFER_HEIGHT, height, None};
    pbuf_ = glXCreatePbuffer(dpy_, cfgs[0], pattrs);
    ctx_ = glXCreateNewContext(dpy_, cfgs[0], GLX_RGBA_TYPE, nullptr, True);
    XFree(cfgs);
    return pbuf_ && ctx_ && glXMakeContextCurrent(dpy_, pbuf_, pbuf_, ctx_);
}

ZvBenchGl::~ZvBenchGl() {
    if (!dpy_) return;
    glXMakeContextCurrent(dpy_, None, None, nullptr);
    if (ctx_) glXDestroyContext(dpy_, ctx_);
    if (pbuf_) glXDestroyPbuffer(dpy_, pbuf_);
    XCloseDisplay(dpy_);
}

std::string ZvBenchShaderText(const char* name) {
    std::ifstream in(std::string(ZV_DATA_SOURCE_DIR) + "/shader/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
