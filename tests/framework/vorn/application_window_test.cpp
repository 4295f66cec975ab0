// The window application on the headless X server: window placement, the video-mode switch,
// the main loop over real X events (synthesised with XTEST), cursors and auto-repeat.
//
// These tests change display-wide state (video mode, pointer grab, focus, auto-repeat), so
// their suite names start with "XDisplay", which gives them one lock among all test binaries;
// each puts the mode and auto-repeat back as it found them.
#include "tests/support/gl_test_context.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/xf86vmode.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/time.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/vorn/zv_renderer_link.h"
#include "framework/zv_application.h"
#include "framework/zv_fileserver.h"
#include "framework/zv_keybd.h"
#include "framework/zv_mouse.h"
#include "framework/zv_pad.h"

namespace {

// Drives a ZuvetraApplication subclass against a live X server over two connections: the fixture's
// ctl_, which injects input and inspects the display, and the application's own m_display. A test
// passes its TestApp to Make, calls Create to open the window and input servers, then Run, which
// loops until m_quit is set. TestApp counts its overridden steps and calls the test's hooks from
// inside FrameMove and Finalize, so checks run in the middle of the loop. TearDown closes the
// application's connection first and then restores the display through ctl_.
class TestApp : public ZuvetraApplication {
public:
    TestApp(int ww = 640, int wh = 480, int sw = 640, int sh = 480, int hz = 60)
        : ZuvetraApplication("zv test", ww, wh, sw, sh, hz, 0, nullptr) {}
    int Initialize() override {
        ++initializes;
        return ZuvetraApplication::Initialize();
    }
    int Finalize() override {
        ++finalizes;
        // The hook runs before the base Finalize, while the input servers still exist and can be
        // read.
        if (onFinalize) onFinalize();
        return ZuvetraApplication::Finalize();
    }
    int BeginFrame() override {
        ++begins;
        return ZuvetraApplication::BeginFrame();
    }
    int FrameMove() override {
        // Counted before the hook runs, so frame numbers start at 1 and the default quitAfter of
        // -1 never matches.
        ++frames;
        if (onFrame) onFrame(frames);
        if (frames == quitAfter) m_quit = 1;
        return 1;
    }
    int ChangeMouseCursorDisplay(unsigned show) override {
        // Records each request before passing it on, so a test can see both the order of the calls
        // and that none is repeated.
        cursorCalls.push_back(show);
        return ZuvetraApplication::ChangeMouseCursorDisplay(show);
    }

    int initializes = 0, finalizes = 0, begins = 0, frames = 0, quitAfter = -1;
    std::vector<unsigned> cursorCalls;
    std::function<void(int)> onFrame;
    std::function<void()> onFinalize;
};

// Called through the renderer link, possibly when no application exists, hence the null check.
Display* AppDisplay() { return g_pApp ? g_pApp->m_display : nullptr; }

// Ends a loop that runs no frames, where quitAfter can't take effect. The handler does nothing
// beyond setting the flag.
void QuitOnAlarm(int) {
    if (g_pApp) g_pApp->m_quit = 1;
}

class XDisplayApp : public ::testing::Test {
protected:
    void SetUp() override {
        ctl_ = XOpenDisplay(nullptr);
        if (!ctl_) {
            // Where a display is required, a missing one fails the test instead of skipping it.
            if (ZvTestRequireDisplay()) FAIL() << "no display";
            GTEST_SKIP() << "no display (run the tests under tools/headless-x.sh)";
        }
        int dotclock = 0;
        XF86VidModeModeLine line;
        XF86VidModeGetModeLine(ctl_, DefaultScreen(ctl_), &dotclock, &line);
        modeW_ = line.hdisplay;
        modeH_ = line.vdisplay;
        // The mode line may carry private data allocated by the library, which the caller has to
        // free.
        if (line.privsize) XFree(line.c_private);
        // The keyboard maps key symbols on the renderer's display; here that is the app's.
        ZvRendererLinkSetDisplayFunc(AppDisplay);
    }

    void TearDown() override {
        // TearDown also runs after a skipped or failed SetUp, and then there is no connection to
        // work with.
        if (!ctl_) return;
        if (Display* d = app_ ? app_->m_display : nullptr) {
            XUngrabPointer(d, CurrentTime);
            // The context is released from this thread before it is destroyed; a context that is
            // still current would not go away at once.
            glXMakeCurrent(d, None, nullptr);
            if (app_->m_glContext) glXDestroyContext(d, app_->m_glContext);
            QxGlPinDriver();
            XCloseDisplay(d);
            // app_ outlives this function, so its pointer to the closed connection is cleared
            // before the application's destructor runs.
            app_->m_display = nullptr;
        }
        // Servers a failed start left behind.
        if (ZvFileServerGetCurrent()) ZvFileServerFinish();
        if (ZvPadServerGetCurrent()) ZvPadServerFinish();
        if (ZvKeybdServerGetCurrent()) ZvKeybdServerFinish();
        if (ZvMouseServerGetCurrent()) ZvMouseServerFinish();
        ZvRendererLinkSetDisplayFunc(nullptr);
        // Needs ctl_ still open, as does switching auto-repeat back on.
        RestoreMode();
        XAutoRepeatOn(ctl_);
        XCloseDisplay(ctl_);
    }

    void RestoreMode() {
        int n = 0;
        XF86VidModeModeInfo** modes = nullptr;
        // Fetched anew from the server, since SetUp kept just the width and height. The first mode
        // of that size is taken, whatever its refresh rate.
        XF86VidModeGetAllModeLines(ctl_, DefaultScreen(ctl_), &n, &modes);
        for (int i = 0; i < n; ++i)
            if (modes[i]->hdisplay == modeW_ && modes[i]->vdisplay == modeH_) {
                XF86VidModeSwitchToMode(ctl_, DefaultScreen(ctl_), modes[i]);
                break;
            }
        if (modes) XFree(modes);
        // Waits until the server has handled the switch, so the next test starts in the restored
        // mode.
        XSync(ctl_, False);
    }

    TestApp& Make(TestApp* app) {
        // The fixture takes ownership, so the application survives the test body and TearDown can
        // still close its connection.
        app_.reset(app);
        return *app;
    }

    // Fake input from the control connection, then a round trip on the app's connection so
    // the events are in its queue before the next frame drains it.
    void Sync() {
        XSync(ctl_, False);
        XSync(app_->m_display, False);
    }
    void Key(KeySym sym, bool down) {
        XTestFakeKeyEvent(ctl_, XKeysymToKeycode(ctl_, sym), down, CurrentTime);
        Sync();
    }
    int KeyCode(KeySym sym) { return XKeysymToKeycode(ctl_, sym); }
    int AutoRepeat() {
        XKeyboardState s;
        XGetKeyboardControl(ctl_, &s);
        // This is the server-wide setting, read over ctl_, so it shows what the application did to
        // the display and not its own record of it.
        return s.global_auto_repeat;
    }

    Display* ctl_ = nullptr;
    int modeW_ = 0, modeH_ = 0;
    std::unique_ptr<TestApp> app_;
};

TEST_F(XDisplayApp, QuitBeforeRunRunsNoFrame) {
    TestApp& app = Make(new TestApp);
    ASSERT_EQ(app.Create(nullptr), 1);
    EXPECT_NE(app.m_display, nullptr);
    EXPECT_NE(app.m_window, 0u);
    EXPECT_EQ(app.m_sceneInitialised, 1);
    // Set between Create and Run: Run must still go through Initialize and Finalize, but without a
    // single frame.
    app.m_quit = 1;
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.initializes, 1);
    EXPECT_EQ(app.finalizes, 1);
    EXPECT_EQ(ZvFileServerGetCurrent(), nullptr);  // started by Initialize, stopped by Finalize
    EXPECT_EQ(app.begins, 0);
    EXPECT_EQ(app.frames, 0);
}

TEST_F(XDisplayApp, InactiveLoopOnlyDrainsEvents) {
    TestApp& app = Make(new TestApp);
    ASSERT_EQ(app.Create(nullptr), 1);
    // An inactive application skips BeginFrame and FrameMove, so the alarm below has to end the
    // loop.
    app.m_active = 0;
    const int code = KeyCode(XK_a);
    int keyAtFinish = -1, keybdStart = -1, mouseStart = -1, padState = -1;
    // The values are copied inside Finalize because the servers are gone once Run returns.
    app.onFinalize = [&] {
        keyAtFinish = ZvKeybdServerGetData()[code];
        keybdStart = ZvKeybdServerGetCurrent()->m_start;
        mouseStart = ZvMouseServerGetCurrent()->m_start;
        padState = ZvPadServerGetCurrent()->m_state;
    };
    Key(XK_a, true);
    struct sigaction sa = {}, old;
    sa.sa_handler = QuitOnAlarm;
    sigaction(SIGALRM, &sa, &old);
    // A zero interval makes the timer fire once, after 200000 microseconds.
    itimerval t = {{0, 0}, {0, 200000}};
    setitimer(ITIMER_REAL, &t, nullptr);
    app.Run();
    sigaction(SIGALRM, &old, nullptr);
    // The server keeps a faked key down until it is released, which would leak into later tests.
    Key(XK_a, false);
    EXPECT_EQ(app.begins, 0);
    EXPECT_EQ(app.frames, 0);
    EXPECT_TRUE(app.cursorCalls.empty());
    EXPECT_EQ(keyAtFinish, kZvKeyDown);  // drained into the keyboard server
    EXPECT_EQ(keybdStart, 0);
    EXPECT_EQ(mouseStart, 0);
    EXPECT_EQ(padState, kZvPadStateReset);
}

TEST_F(XDisplayApp, PointerIsHiddenFirstThenShownOnce) {
    TestApp& app = Make(new TestApp);
    ASSERT_EQ(app.Create(nullptr), 1);
    // Trace: the pointer is hidden first, which records 0; frame 3 asks for cursor 1, which
    // records 1; the frames left until 6 ask for nothing new and add no call.
    app.onFrame = [&](int f) {
        if (f == 3) app.m_wantedCursor = 1;
    };
    app.quitAfter = 6;
    app.Run();
    EXPECT_EQ(app.frames, 6);
    EXPECT_EQ(app.cursorCalls, (std::vector<unsigned>{0, 1}));
    EXPECT_NE(smpGlxBlankCursor, 0u);
    EXPECT_NE(smpGlxCsrTbl[1].cursor, 0u);  // the top-left arrow
    EXPECT_EQ(smpGlxCsrTbl[0].cursor, 0u);
}

TEST_F(XDisplayApp, LargerWindowIsCentredOnTheScreen) {
    const Window root = DefaultRootWindow(ctl_);
    // Selected before Create, and synced, so the server reports the window's creation to ctl_. The
    // event holds the position at creation, before a later move could hide a wrong one.
    XSelectInput(ctl_, root, SubstructureNotifyMask);
    XSync(ctl_, False);
    TestApp& app = Make(new TestApp(800, 600, 640, 480, 60));
    ASSERT_EQ(app.Create(nullptr), 1);
    XSync(app.m_display, False);  // the last move is still in the app's output buffer
    XSync(ctl_, False);
    bool created = false;
    while (XPending(ctl_)) {
        XEvent e;
        XNextEvent(ctl_, &e);
        if (e.type == CreateNotify && e.xcreatewindow.window == app.m_window) {
            created = true;
            // Half of what is left over on each axis: (640 - 800) / 2 = -80 and (480 - 600) / 2 =
            // -60.
            EXPECT_EQ(e.xcreatewindow.x, -80);
            EXPECT_EQ(e.xcreatewindow.y, -60);
            EXPECT_EQ(e.xcreatewindow.width, 800);
        }
    }
    EXPECT_TRUE(created);
    int x = 0, y = 0;
    Window child;
    // Maps the window's origin to root coordinates, which gives its real place after the moves
    // that followed its creation.
    XTranslateCoordinates(ctl_, app.m_window, root, 0, 0, &x, &y, &child);
    EXPECT_EQ(x, -80);
    EXPECT_EQ(y, -60);
    // Stops the root window events, so they no longer pile up in ctl_'s queue.
    XSelectInput(ctl_, root, 0);
}

TEST_F(XDisplayApp, SwitchesTheVideoMode) {
    TestApp& app = Make(new TestApp(320, 240, 320, 240, 60));
    ASSERT_EQ(app.Create(nullptr), 1);
    int dotclock = 0;
    XF86VidModeModeLine line;
    ASSERT_TRUE(XF86VidModeGetModeLine(ctl_, DefaultScreen(ctl_), &dotclock, &line));
    EXPECT_EQ(line.hdisplay, 320);
    EXPECT_EQ(line.vdisplay, 240);
    // dotclock is in kHz, hence the factor 1000; dividing by the pixels of a whole frame gives
    // whole hertz.
    EXPECT_EQ(dotclock * 1000 / (line.htotal * line.vtotal), 60);
}

// Modes larger than the server's first one need the screen grown at server start.
TEST_F(XDisplayApp, SwitchesToAModeLargerThanTheFirst) {
    TestApp& app = Make(new TestApp(1280, 768, 1280, 768, 60));
    ASSERT_EQ(app.Create(nullptr), 1);
    int dotclock = 0;
    XF86VidModeModeLine line;
    ASSERT_TRUE(XF86VidModeGetModeLine(ctl_, DefaultScreen(ctl_), &dotclock, &line));
    EXPECT_EQ(line.hdisplay, 1280);
    EXPECT_EQ(line.vdisplay, 768);
}

TEST_F(XDisplayApp, RefusesAModeTheServerLacks) {
    // 57 is 3 Hz away from 60, just outside the accepted range.
    TestApp& app = Make(new TestApp(640, 480, 640, 480, 57));  // the server's 640 x 480 is 60 Hz
    testing::internal::CaptureStderr();
    EXPECT_EQ(app.Create(nullptr), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "00000000/Change Resolution[640,480](VSync=57[Hz]) is not supported.\n");
    // The window and the input services stay as they were.
    EXPECT_NE(app.m_window, 0u);
    EXPECT_NE(ZvKeybdServerGetCurrent(), nullptr);
}

TEST_F(XDisplayApp, KeyboardThroughTheMainLoop) {
    TestApp& app = Make(new TestApp);
    ASSERT_EQ(app.Create(nullptr), 1);
    ASSERT_EQ(AutoRepeat(), AutoRepeatModeOn);
    ZvKeybd keys;
    // First repeat after 20 + 5 counts, then every 5. The key sent in frame 1 is seen in frame 2
    // with count 1, and the release sent in frame 40 is seen in 41. The count thus reaches 39,
    // which gives repeats at 1, 25, 30 and 35 but not at 40.
    keys.SetRepeat(20, 5);
    const int code = KeyCode(XK_a);
    std::vector<int> presses, releases, repeatCounts;
    int repeatDuringRun = -1;
    app.onFrame = [&](int f) {
        if (keys.Press(code)) presses.push_back(f);
        if (keys.Release(code)) releases.push_back(f);
        if (keys.Repeat(code)) repeatCounts.push_back(keys.m_count[code]);
        if (f == 1) {
            // Read inside the loop, because auto-repeat is off just while the application runs.
            repeatDuringRun = AutoRepeat();
            Key(XK_a, true);
        }
        if (f == 40) Key(XK_a, false);
    };
    app.quitAfter = 43;
    app.Run();
    EXPECT_EQ(repeatDuringRun, AutoRepeatModeOff);
    EXPECT_EQ(presses, (std::vector<int>{2}));
    EXPECT_EQ(releases, (std::vector<int>{41}));
    EXPECT_EQ(repeatCounts, (std::vector<int>{1, 25, 30, 35}));
    EXPECT_EQ(AutoRepeat(), AutoRepeatModeOn);  // given back at finish
}

TEST_F(XDisplayApp, GoesOnWithoutThePointerWhenAnotherClientHoldsIt) {
    // ctl_ plays the other client. The sync below makes sure the server has granted this grab
    // before the application asks for its own.
    XGrabPointer(ctl_, DefaultRootWindow(ctl_), False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None,
                 CurrentTime);
    XSync(ctl_, False);
    TestApp& app = Make(new TestApp);
    testing::internal::CaptureStderr();
    EXPECT_EQ(app.Create(nullptr), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "00000000/XGrabPointer():Can't grab the pointer; going on without it.\n");
    XUngrabPointer(ctl_, CurrentTime);
    XSync(ctl_, False);
}

TEST_F(XDisplayApp, KeyboardWithoutARendererMapsKeysAndKeepsAutoRepeat) {
    // Undoes what SetUp installed, so the keyboard server has no renderer display to ask.
    ZvRendererLinkSetDisplayFunc(nullptr);
    TestApp& app = Make(new TestApp);
    ASSERT_EQ(app.Create(nullptr), 1);
    ZvKeybd keys;
    const int code = KeyCode(XK_b);
    int pressedAt = 0, repeatDuringRun = -1;
    app.onFrame = [&](int f) {
        if (keys.Press(code)) pressedAt = f;
        if (f == 1) {
            repeatDuringRun = AutoRepeat();
            Key(XK_b, true);
        }
        if (f == 2) Key(XK_b, false);
    };
    app.quitAfter = 3;
    app.Run();
    EXPECT_EQ(pressedAt, 2);  // mapped through the event's own connection
    EXPECT_EQ(repeatDuringRun, AutoRepeatModeOn);
}

TEST_F(XDisplayApp, MouseThroughTheMainLoop) {
    TestApp& app = Make(new TestApp);
    ASSERT_EQ(app.Create(nullptr), 1);
    ZvMouse mouse;
    std::vector<std::string> seen;
    int x0 = 0, y0 = 0;
    app.onFrame = [&](int f) {
        // Input faked in one frame shows up in the next. X button 4 arrives as button 0 and X
        // button 3 as button 1. In frame 4 both change, and this ascending loop puts release0
        // ahead of press1 in seen.
        for (int b = 0; b < kZvMouseButtons; ++b) {
            if (mouse.Press(b)) seen.push_back("press" + std::to_string(b) + "@" + std::to_string(f));
            if (mouse.Release(b)) seen.push_back("release" + std::to_string(b) + "@" + std::to_string(f));
        }
        switch (f) {
        case 2:  // the wheel acts as the left button
            XTestFakeButtonEvent(ctl_, 4, True, CurrentTime);
            Sync();
            break;
        case 3:
            XTestFakeButtonEvent(ctl_, 4, False, CurrentTime);
            XTestFakeButtonEvent(ctl_, 3, True, CurrentTime);
            Sync();
            break;
        case 4:
            XTestFakeButtonEvent(ctl_, 3, False, CurrentTime);
            // The position is read before the motion is faked, as the base for the differences
            // checked in frame 5: 100 - 320 = -220 and 50 - 240 = -190.
            x0 = mouse.GetPositionX();
            y0 = mouse.GetPositionY();
            XTestFakeMotionEvent(ctl_, DefaultScreen(ctl_), 100, 50, CurrentTime);
            Sync();
            break;
        case 5:
            EXPECT_EQ(mouse.GetPositionX(), 100);
            EXPECT_EQ(mouse.GetPositionY(), 50);
            EXPECT_EQ(mouse.GetDifferenceX(), 100 - x0);
            EXPECT_EQ(mouse.GetDifferenceY(), 50 - y0);
            break;
        }
    };
    app.quitAfter = 6;
    app.Run();
    EXPECT_EQ(seen, (std::vector<std::string>{"press0@3", "release0@4", "press1@4", "release1@5"}));
    // The pointer was warped to the window's centre before the grab.
    EXPECT_EQ(x0, 320);
    EXPECT_EQ(y0, 240);
}

}  // namespace
