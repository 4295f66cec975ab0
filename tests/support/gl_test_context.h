// A GL context on the headless display for drawing tests: an off-screen pbuffer of a given
// size with depth and stencil, pixel read-back and PNG snapshots.
#pragma once

// GoogleTest first: X11's macros (None, Bool, Status) would break its headers.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

class GlTestContext {
public:
    GlTestContext() = default;
    ~GlTestContext();
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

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
    // Writes the current picture to <test output dir>/<name>.png; returns the path or "".
    std::string SavePng(const char* name) const;

private:
    Display* dpy_ = nullptr;
    GLXPbuffer pbuf_ = 0;
    GLXContext ctx_ = nullptr;
    int w_ = 0, h_ = 0;
    std::string reason_;
};

// Keeps the loaded GL driver from being unloaded, so leak reports name it and its own
// allocations match the suppressions. Tests that open GL by other means call it.
void ZvTestPinGlDriver();

// Opens `ctx` or skips the test (fails instead when the test script requires a display).
#define ZV_GL_CONTEXT_OR_SKIP(ctx, w, h)                                    \
    do {                                                                    \
        if (!(ctx).Open((w), (h))) {                                        \
            if (ZvTestRequireDisplay()) FAIL() << (ctx).Reason();           \
            GTEST_SKIP() << (ctx).Reason();                                 \
        }                                                                   \
    } while (0)

#include "tests/support/test_env.h"
