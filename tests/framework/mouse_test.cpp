// Mouse server and clients fed with X events built in the test: button mapping, movement,
// snapshots, repeat pulses and the messages.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <vector>

#include "framework/kf_vorn/kf_types.h"
#include "framework/zv_error.h"
#include "framework/zv_mouse.h"
#include "tests/framework/output_capture.h"

namespace {

XEvent Button(int type, unsigned button) {
    XEvent e = {};
    e.type = type;
    e.xbutton.button = button;
    return e;
}

XEvent Motion(int x, int y) {
    XEvent e = {};
    e.type = MotionNotify;
    e.xmotion.x = x;
    e.xmotion.y = y;
    return e;
}

class Mouse : public ::testing::Test {
protected:
    // The library needs its window handle before the server is created. The 7 is an arbitrary
    // handle that a test reads back from the server.
    void SetUp() override {
        _zvErrorSystemInit();
        ASSERT_EQ(ZvMouseServerInitLibrary(7), 1);
        ASSERT_EQ(ZvMouseServerInit(), 1);
    }
    void TearDown() override {
        // Some tests finish the server themselves, and finishing twice would report an error.
        if (ZvMouseServerGetCurrent()) ZvMouseServerFinish();
    }
    // Takes the event by value, so a temporary from Button or Motion has an address to pass on.
    static void Feed(XEvent e) { ZvMouseServerUpdate(&e); }
};

TEST_F(Mouse, ServerFunctionsReportMissingAndDoubleServers) {
    OutputCapture out;
    // SetUp has already created the server, so a second one is refused.
    EXPECT_EQ(ZvMouseServerInit(), 0);
    EXPECT_EQ(out.Take(), "00000000/mouse server already exists.\n");
    EXPECT_EQ(ZvMouseServerGetCurrent()->GetWindowHandle(), 7u);
    EXPECT_EQ(ZvMouseServerFinish(), 1);
    struct {
        int (*call)();
        const char* what;
    } calls[] = {{ZvMouseServerExecute, "execute"}, {ZvMouseServerFinish, "finish"}};
    for (auto& c : calls) {
        EXPECT_EQ(c.call(), 0) << c.what;
        EXPECT_EQ(out.Take(), "00000000/mouse server does not exist.\n") << c.what;
    }
    XEvent e = Motion(1, 1);
    EXPECT_EQ(ZvMouseServerUpdate(&e), 0);
    EXPECT_EQ(out.Take(), "00000000/mouse server does not exist.\n");
    // A client built without a server reports it and sets its error status, but its methods can
    // still be called and return 0.
    ZvMouse orphan;
    EXPECT_EQ(out.Take(), "00000000/Mouse server does not exist.\n");
    EXPECT_TRUE(orphan.m_status & kZvStatusError);
    EXPECT_EQ(orphan.Process(), 0);
    EXPECT_EQ(orphan.GetDifferenceX(), 0);
}

TEST_F(Mouse, XButtonsMapToThreeButtons) {
    struct Case {
        unsigned xButton;
        int button;
    } cases[] = {{1, ZV_MOUSE_BUTTON_LEFT}, {2, ZV_MOUSE_BUTTON_MIDDLE}, {3, ZV_MOUSE_BUTTON_RIGHT},
                 {4, ZV_MOUSE_BUTTON_LEFT}, {5, ZV_MOUSE_BUTTON_LEFT}};
    ZvMouse m;
    // The first step after creation merely starts the server, so it is used up before any button
    // is pressed.
    ZvMouseServerExecute();
    for (const Case& c : cases) {
        Feed(Button(ButtonPress, c.xButton));
        ZvMouseServerExecute();
        for (int b = 0; b < kZvMouseButtons; ++b) EXPECT_EQ(m.Press(b), b == c.button ? 1 : 0) << c.xButton;
        // The release needs its own step before the next case: buttons 1, 4 and 5 all drive the
        // left button, and a new press would not show while it is still held.
        Feed(Button(ButtonRelease, c.xButton));
        ZvMouseServerExecute();
        EXPECT_EQ(m.Release(c.button), 1) << c.xButton;
        EXPECT_EQ(m.On(c.button), 0) << c.xButton;
    }
}

TEST_F(Mouse, MovementIsMeasuredBetweenFrameSteps) {
    ZvMouse m;
    Feed(Motion(30, 40));
    ZvMouseServerExecute();  // the first step only starts the server
    EXPECT_EQ(m.GetPositionX(), 0);
    ZvMouseServerExecute();
    // The first movement after start is measured from (0, 0).
    EXPECT_EQ(m.GetPositionX(), 30);
    EXPECT_EQ(m.GetPositionY(), 40);
    EXPECT_EQ(m.GetDifferenceX(), 30);
    EXPECT_EQ(m.GetDifferenceY(), 40);
    Feed(Motion(35, 38));
    Feed(Motion(31, 45));  // only the last one counts
    ZvMouseServerExecute();
    // Measured from the last step's (30, 40) to (31, 45). The event at (35, 38) in between leaves
    // no trace.
    EXPECT_EQ(m.GetDifferenceX(), 1);
    EXPECT_EQ(m.GetDifferenceY(), 5);
    // This changes the client's values until the next step, which restores 31 from the server and
    // resets z to 0. The difference is then 0, so the jump does not count as movement.
    m.SetPosition(1, 2, 3);
    KfVectorQXGL v = {0, 0, 0, 9.0f};
    m.GetPosition(&v);
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.y, 2.0f);
    EXPECT_EQ(v.z, 3.0f);
    EXPECT_EQ(v.w, 9.0f);  // left alone
    ZvMouseServerExecute();
    EXPECT_EQ(m.GetPositionX(), 31);
    EXPECT_EQ(m.GetPositionZ(), 0);
    EXPECT_EQ(m.GetDifferenceX(), 0);
}

TEST_F(Mouse, RepeatDoesNotAddThePressFrame) {
    ZvMouse m;
    m.SetRepeat(20, 5);
    ZvMouseServerExecute();
    Feed(Button(ButtonPress, 1));
    std::vector<int> at;
    for (int f = 0; f < 36; ++f) {
        ZvMouseServerExecute();
        if (m.Repeat(ZV_MOUSE_BUTTON_LEFT)) at.push_back(m.m_button[0].count);
    }
    // The first pulse comes at delay plus interval, 20 + 5 = 25, and then every 5 counts. There is
    // none at the press or at 20.
    EXPECT_EQ(at, (std::vector<int>{25, 30, 35}));
    // An interval of 0 is stored as 1. The button was never released, so it still counts as held
    // for the check below.
    m.SetRepeat(0, 0);
    int d, i;
    m.GetRepeat(&d, &i);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(m.Repeat(ZV_MOUSE_BUTTON_LEFT), 1);  // delay 0: every held frame
}

TEST_F(Mouse, ClientOutlivingItsServerIsDetached) {
    auto* m = new ZvMouse;
    auto* n = new ZvMouse;
    // Deleting a client takes it off the server's list, leaving n at the head.
    delete m;
    EXPECT_EQ(ZvMouseServerGetCurrent()->m_firstClient, n);
    // The server goes first and n stays alive. Process must then return 0, and deleting n must not
    // reach for the finished server.
    ZvMouseServerFinish();
    EXPECT_EQ(n->Process(), 0);
    delete n;
}

}  // namespace
