// ZuvetraApplication: the X11/GLX window, the video-mode switch, the pointer grab, and the
// start and stop of the framework's input and file services.
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/xf86vmode.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

#include "framework/internal/zv_display_lost.h"
#include "framework/vorn/zv_application_mode.h"
#include "framework/zv_application.h"
#include "framework/zv_error.h"
#include "framework/zv_fileserver.h"
#include "framework/zv_keybd.h"
#include "framework/zv_mouse.h"
#include "framework/zv_pad.h"
#include "framework/zv_system.h"

namespace {

constexpr long kWindowEvents = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                               PointerMotionMask | ExposureMask | VisibilityChangeMask | StructureNotifyMask |
                               SubstructureNotifyMask | FocusChangeMask;
constexpr unsigned kGrabEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask | ButtonMotionMask;

// A mode the server lists may still be refused by it (larger than the screen it has now);
// Xlib's default handler would end the process, so the switch is tried under this one.
int g_switchError = 0;
int CatchSwitchError(Display*, XErrorEvent* e) {
    g_switchError = e->error_code;
    return 0;
}

bool SwitchMode(Display* d, int screen, XF86VidModeModeInfo* mode) {
    XSync(d, False);
    g_switchError = 0;
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(CatchSwitchError);
    XF86VidModeSwitchToMode(d, screen, mode);
    XSync(d, False);
    XSetErrorHandler(previous);
    return g_switchError == 0;
}

// The X server went away under the program. Xlib's own handler would exit() from inside the
// call that found it, with the middleware's threads running and nothing finalized. Here the
// program finalizes itself (Run goes on from the frame under way); while it finalizes Xlib leaves
// the dead connection alone, and the framework makes no further X calls (ZvApplicationDisplayLost).
volatile int s_displayLost = 0;

int EndOnDisplayLost(Display* d) {
    if (!s_displayLost) ZvErrorPrint("X connection to %s broken; the program ends.", DisplayString(d));
    s_displayLost = 1;
    if (g_pApp) g_pApp->m_quit = 1;
    _zvApplicationLeaveLostDisplay();
    // Not inside Initialize or a frame: during the finalize the calls after this one return
    // at once; before the loop there is nothing to finalize, and a return into the GL driver
    // is not safe, so the process ends as Xlib would have ended it.
    if (_zvApplicationFinalizing()) return 0;
    fflush(nullptr);
    _exit(kZvExitDisplayLost);
}

// Called when the handler above returns: Xlib is then to go on, not exit.
void StayOnDisplayLost(Display*, void*) {}

uint64_t NowUs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1000000u + uint64_t(ts.tv_nsec) / 1000u;
}

// Another client may hold the pointer; after a bounded wait the program runs without the grab.
void GrabPointer(Display* d, Window w) {
    const uint64_t start = NowUs();
    while (XGrabPointer(d, w, True, kGrabEvents, GrabModeAsync, GrabModeAsync, w, None, CurrentTime) != GrabSuccess) {
        if (NowUs() - start >= kZvPointerGrabTryUs) {
            ZvErrorPrint("XGrabPointer():Can't grab the pointer; going on without it.");
            return;
        }
        usleep(kZvPointerGrabRetryUs);
    }
}

}  // namespace

int ZuvetraApplication::GenerateWindow(int*) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        ZvErrorPrint("XOpenDisplay():Can't open Display.");
        return 0;
    }
    m_display = d;
    s_displayLost = 0;
    XSetIOErrorHandler(EndOnDisplayLost);
    XSetIOErrorExitHandler(d, StayOnDisplayLost, nullptr);
    int errorBase, eventBase;
    if (!glXQueryExtension(d, &errorBase, &eventBase)) return 0;
    int attributes[] = {GLX_RGBA, GLX_DEPTH_SIZE, 16, GLX_STENCIL_SIZE, 8, GLX_DOUBLEBUFFER, None};
    XVisualInfo* vi = glXChooseVisual(d, DefaultScreen(d), attributes);
    if (!vi) return 0;
    GLXContext context = glXCreateContext(d, vi, nullptr, True);
    if (!context) {
        XFree(vi);
        return 0;
    }
    m_glContext = context;

    const Window root = RootWindow(d, vi->screen);
    XSetWindowAttributes swa = {};
    swa.colormap = XCreateColormap(d, root, vi->visual, AllocNone);
    swa.border_pixel = 0;
    swa.event_mask = kWindowEvents;
    const Window w = XCreateWindow(d, root, (m_screenWidth - m_windowWidth) / 2, (m_screenHeight - m_windowHeight) / 2,
                                   unsigned(m_windowWidth), unsigned(m_windowHeight), 0, vi->depth, InputOutput,
                                   vi->visual, CWBorderPixel | CWColormap | CWEventMask, &swa);
    XFree(vi);
    m_window = w;
    XSetStandardProperties(d, w, m_title, m_title, None, m_argv, m_argc, nullptr);
    glXMakeCurrent(d, w, context);
    XMapWindow(d, w);

    if (!OneTimeSceneInit()) return 0;

    const int screen = DefaultScreen(d);
    int count = 0;
    XF86VidModeModeInfo** modes = nullptr;
    if (!XF86VidModeGetAllModeLines(d, screen, &count, &modes)) count = 0;
    const int chosen = _zvChooseVideoMode(modes, count, m_screenWidth, m_screenHeight, m_refreshRate);
    const bool switched = chosen >= 0 && SwitchMode(d, screen, modes[chosen]);
    if (modes) XFree(modes);
    if (!switched) {
        ZvErrorPrint("Change Resolution[%d,%d](VSync=%d[Hz]) is not supported.", m_screenWidth, m_screenHeight,
                     m_refreshRate);
        return 0;
    }

    XMoveWindow(d, w, (m_windowWidth - m_screenWidth) / 2, (m_windowHeight - m_screenHeight) / 2);
    XSync(d, False);
    XWarpPointer(d, None, w, 0, 0, 0, 0, m_windowWidth / 2, m_windowHeight / 2);
    GrabPointer(d, w);
    XSetInputFocus(d, w, RevertToNone, CurrentTime);
    XF86VidModeSetViewPort(d, screen, 0, 0);
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(d, w, RootWindow(d, screen), 0, 0, &x, &y, &child);
    XMoveWindow(d, w, -x, -y);
    return 1;
}

int ZvApplicationDisplayLost() { return s_displayLost; }

int ZuvetraApplication::OneTimeSceneInit() {
    m_sceneInitialised = 1;
    _ZvPadSetWindowHandle(m_window);
    if (m_mouseEnabled) {
        ZvMouseServerInitLibrary(m_window);
        ZvMouseServerInit();
    }
    if (m_keyboardEnabled) {
        ZvKeybdServerInitLibrary(m_window);
        ZvKeybdServerInit();
    }
    ZvPadServerInitLibrary();
    if (m_padEnabled) ZvPadServerInit();
    return 1;
}

int ZuvetraApplication::Initialize() {
    // Before anything of the layers above loads.
    if (m_fileServerEnabled) ZvFileServerInit();
    return 1;
}

int ZuvetraApplication::Process() { return FrameMove() && Render() ? 1 : 0; }

int ZuvetraApplication::Finalize() {
    if (m_padEnabled) ZvPadServerFinish();
    if (m_fileServerEnabled) ZvFileServerFinish();
    if (m_keyboardEnabled) {
        ZvKeybdServerFinish();
        ZvKeybdServerFinishLibrary();
    }
    if (m_mouseEnabled) {
        ZvMouseServerFinish();
        ZvMouseServerFinishLibrary();
    }
    ZvSystemFinishWin();
    return 1;
}

int ZuvetraApplication::BeginFrame() { return 1; }
int ZuvetraApplication::EndFrame() { return 1; }

int ZuvetraApplication::ChangeMouseCursorDisplay(unsigned show) {
    if (!s_displayLost) smpGlxSetCursor(m_display, m_window, show ? 1 : 101);
    return 1;
}
