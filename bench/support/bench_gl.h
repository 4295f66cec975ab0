// GL for the benchmarks: a pbuffer context on $DISPLAY for as long as a case runs, and the
// project's standard shader sources from the repository.
#pragma once

#include <GL/glx.h>

#include <string>

class ZvBenchGl {
public:
    ZvBenchGl() = default;
    ZvBenchGl(const ZvBenchGl&) = delete;
    ZvBenchGl& operator=(const ZvBenchGl&) = delete;
    ~ZvBenchGl();
    // RGB8 with depth; false without a display or a suitable configuration.
    bool Open(int width = 16, int height = 16);

private:
    Display* dpy_ = nullptr;
    GLXPbuffer pbuf_ = 0;
    GLXContext ctx_ = nullptr;
};

// "std.dat0" or "std.dat1" as kept in the repository's data directory.
std::string ZvBenchShaderText(const char* name);
