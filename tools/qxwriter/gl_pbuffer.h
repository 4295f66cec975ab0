// A GL context on the X display without a window: an off-screen pbuffer of a given size with
// depth and stencil, and pixel read-back. Tests, benchmarks and writers that render draw into it.
#pragma once

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

class QxGlPbuffer {
public:
    QxGlPbuffer() = default;
    ~QxGlPbuffer();
    QxGlPbuffer(const QxGlPbuffer&) = delete;
    QxGlPbuffer& operator=(const QxGlPbuffer&) = delete;

    // Makes a context current on a width x height pbuffer (RGB8, no destination alpha: a
    // 32-bit pbuffer fails to flush on the software renderer). False, with Reason() set, when no
    // display or no suitable configuration exists.
    bool Open(int width, int height);
    void Close();
    const std::string& Reason() const { return reason_; }

    Display* display() const { return dpy_; }
    GLXContext context() const { return ctx_; }
    int width() const { return w_; }
    int height() const { return h_; }

    // RGBA bytes, rows bottom-up, of the current read buffer.
    std::vector<uint8_t> ReadPixels() const;
    // One pixel as 0xRRGGBBAA, (0, 0) at the bottom left.
    uint32_t Pixel(int x, int y) const;

private:
    Display* dpy_ = nullptr;
    GLXPbuffer pbuf_ = 0;
    GLXContext ctx_ = nullptr;
    int w_ = 0, h_ = 0;
    std::string reason_;
};

// Keeps the loaded GL driver from being unloaded, so leak reports name it and its own
// allocations match the suppressions. Code that opens GL by other means calls it.
void QxGlPinDriver();
