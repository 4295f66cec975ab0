// The headless display the drawing tests run on: video-mode extension, the program's visual,
// and a GL context whose pixels read back.
#include "tests/support/gl_test_context.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/extensions/xf86vmode.h>

#include <cstdlib>
#include <set>
#include <string>

namespace {

// Null covers both an unset DISPLAY and a server that refuses the connection. The caller chooses
// between skipping and failing, and closes the display it gets.
Display* OpenOrSkip() {
    Display* d = getenv("DISPLAY") ? XOpenDisplay(nullptr) : nullptr;
    return d;
}

TEST(HeadlessDisplay, HasVideoModesAndTheProgramsVisual) {
    Display* d = OpenOrSkip();
    if (!d) {
        if (ZvTestRequireDisplay()) FAIL() << "no display";
        GTEST_SKIP() << "no display";
    }
    int op, ev, err;
    EXPECT_TRUE(XQueryExtension(d, "XFree86-VidModeExtension", &op, &ev, &err));
    // GLX_RGBA and GLX_DOUBLEBUFFER are flags that take no value, the sizes are minimums, and None
    // ends the list.
    int attrs[] = {GLX_RGBA, GLX_DEPTH_SIZE, 16, GLX_STENCIL_SIZE, 8, GLX_DOUBLEBUFFER, None};
    XVisualInfo* vi = glXChooseVisual(d, DefaultScreen(d), attrs);
    QxGlPinDriver();
    ASSERT_NE(vi, nullptr);
    int depth = 0, stencil = 0;
    glXGetConfig(d, vi, GLX_DEPTH_SIZE, &depth);
    glXGetConfig(d, vi, GLX_STENCIL_SIZE, &stencil);
    EXPECT_GE(depth, 16);
    EXPECT_EQ(stencil, 8);
    XFree(vi);

    // Every window and CRT size of the game's resolution table has a 60 Hz mode.
    int n = 0;
    XF86VidModeModeInfo** modes = nullptr;
    ASSERT_TRUE(XF86VidModeGetAllModeLines(d, DefaultScreen(d), &n, &modes));
    std::set<std::string> have;
    for (int i = 0; i < n; ++i) {
        const XF86VidModeModeInfo* m = modes[i];
        // dotclock is in kHz, and the totals include blanking. The division truncates: 25175 kHz
        // over 800 x 525 is 59.94 Hz and gives 59, so the range below starts at 59.
        unsigned hz = m->dotclock * 1000u / (unsigned(m->htotal) * m->vtotal);
        if (hz >= 59 && hz <= 61) have.insert(std::to_string(m->hdisplay) + "x" + std::to_string(m->vdisplay));
    }
    XFree(modes);
    for (const char* s : {"320x240", "640x480", "800x480", "800x600", "1024x600", "1024x768", "1280x480",
                          "1280x720", "1280x768", "1280x960", "1280x1024", "1360x768", "1400x1050",
                          "1600x480", "1600x600", "1600x1200", "2048x600", "2048x768", "2048x1536",
                          "2560x768", "2560x1024", "3072x2304", "4096x3072"})
        EXPECT_TRUE(have.count(s)) << s;
    XCloseDisplay(d);
}

TEST(HeadlessDisplay, DrawsAndReadsBack) {
    GlTestContext gl;
    ZV_GL_CONTEXT_OR_SKIP(gl, 32, 16);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The scissor box limits glClear too, so the blue clear repaints only the lower left 8 x 8
    // pixels and the rest stays red.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 8, 8);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glFinish();
    // Red is the top byte and alpha the lowest, so opaque blue reads 0x0000FFFF. Rows count from
    // the bottom: counted from the top, row 2 of 16 would be GL row 13, outside the blue square.
    EXPECT_EQ(gl.Pixel(2, 2), 0x0000FFFFu);
    EXPECT_EQ(gl.Pixel(20, 10), 0xFF0000FFu);
    EXPECT_FALSE(gl.SavePng("headless_display").empty());
}

}  // namespace
