// The application object without a window: defaults, the main loop's order and exits, the
// service switches, and the failure to reach a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/zv_application.h"
#include "framework/zv_fileserver.h"
#include "framework/zv_keybd.h"
#include "framework/zv_mouse.h"
#include "framework/zv_pad.h"
#include "framework/zv_system.h"
#include "framework/zv_timer.h"

namespace {

// Records the loop's calls; services are switched off unless a test turns them on.
class LoopApp : public ZuvetraApplicationBase {
public:
    LoopApp() : ZuvetraApplicationBase(nullptr, 0, 0, 0, 0, 0, 0, nullptr) {
        // These are members of the base, so they cannot stand in the initialiser list and are
        // cleared once its constructor has run.
        m_keyboardEnabled = m_mouseEnabled = m_padEnabled = m_fileServerEnabled = 0;
    }
    int OneTimeSceneInit() override { return 1; }
    // The comma logs first and then yields the chosen result, so a failing Initialize still
    // appears in calls.
    int Initialize() override { return Log("Initialize"), initializeResult; }
    int Process() override {
        Log("Process");
        // The count goes up before the comparison, so quitAfter = 2 raises m_quit during the
        // second frame. The default of -1 is not met by a count rising from zero, so a test that
        // lets frames run must set quitAfter first.
        if (++frames == quitAfter) m_quit = 1;
        return 1;
    }
    int Finalize() override { return Log("Finalize"), 1; }
    int BeginFrame() override { return Log("BeginFrame"), 1; }
    int EndFrame() override { return Log("EndFrame"), 1; }
    int GenerateWindow(int*) override { return 1; }
    // The argument becomes part of the entry, so a request to hide the cursor is logged as
    // Cursor0.
    int ChangeMouseCursorDisplay(unsigned show) override { return Log("Cursor" + std::to_string(show)), 1; }

    void Log(const std::string& s) { calls.push_back(s); }
    std::vector<std::string> calls;
    int initializeResult = 1;
    int frames = 0;
    int quitAfter = -1;
};

TEST(Application, ConstructorDefaults) {
    LoopApp app;
    EXPECT_EQ(g_pApp, &app);
    EXPECT_STREQ(app.m_className, "Zuvetra Application Base Sample");
    // "サンプルフレームワーク" in Shift-JIS.
    EXPECT_STREQ(app.m_title, "\x83\x54\x83\x93\x83\x76\x83\x8b\x83\x74\x83\x8c\x81\x5b\x83\x80\x83\x8f\x81\x5b\x83\x4e");
    EXPECT_EQ(app.m_windowWidth, 640);
    EXPECT_EQ(app.m_screenHeight, 480);
    EXPECT_EQ(app.m_refreshRate, 60);
    // Wanted and shown differ from the start, which is what makes the first frame of a run issue a
    // cursor call.
    EXPECT_EQ(app.m_wantedCursor, 0);
    EXPECT_EQ(app.m_shownCursor, 1);
    EXPECT_EQ(app.m_active, 1);
    EXPECT_EQ(app.m_type, ZvTag("BASE"));
    ZuvetraApplication win("t", 800, 600, 1024, 768, 75, 0, nullptr);
    EXPECT_EQ(g_pApp, &win);  // the most recent one
    EXPECT_STREQ(win.m_title, "t");
    EXPECT_EQ(win.m_windowHeight, 600);
    EXPECT_EQ(win.m_screenWidth, 1024);
    EXPECT_EQ(win.m_refreshRate, 75);
}

TEST(Application, RunOrdersEachFrameAndEndsAfterTheQuitFrame) {
    LoopApp app;
    app.quitAfter = 2;
    EXPECT_EQ(app.Run(), 0);
    // The cursor call appears in the first frame only. The override above does not touch
    // m_shownCursor, so the loop itself has to record the new state, or Cursor0 would come back in
    // frame two. Process raises m_quit in the second frame and EndFrame still follows, so a frame
    // that has begun is completed.
    const std::vector<std::string> want = {"Initialize", "BeginFrame", "Cursor0", "Process", "EndFrame",
                                           "BeginFrame", "Process",    "EndFrame", "Finalize"};
    EXPECT_EQ(app.calls, want);
}

TEST(Application, QuitBeforeRunOrFailedInitializeRunsNoFrame) {
    LoopApp quitting;
    quitting.m_quit = 1;
    quitting.Run();
    // Initialize runs even when m_quit is already set.
    EXPECT_EQ(quitting.calls, (std::vector<std::string>{"Initialize", "Finalize"}));
    LoopApp failing;
    failing.initializeResult = 0;
    failing.Run();
    // Finalize follows a failed Initialize as well, so an override of it must cope with a start
    // that went only part of the way.
    EXPECT_EQ(failing.calls, (std::vector<std::string>{"Initialize", "Finalize"}));
}

TEST(Application, EnabledServicesRunOncePerFrame) {
    // LoopApp overrides Initialize and Finalize, so Run neither starts nor stops the servers here;
    // the test does both by hand, with the system first and each library before its server.
    ZvSystemInit();
    ZvKeybdServerInitLibrary(1);
    ZvKeybdServerInit();
    ZvMouseServerInitLibrary(1);
    ZvMouseServerInit();
    ZvPadServerInitLibrary();
    ZvPadServerInit();
    LoopApp app;
    app.m_keyboardEnabled = app.m_mouseEnabled = app.m_padEnabled = 1;
    app.quitAfter = 1;
    app.Run();
    // Each server's first step only starts it.
    EXPECT_EQ(ZvKeybdServerGetCurrent()->m_start, 1);
    EXPECT_EQ(ZvMouseServerGetCurrent()->m_start, 1);
    EXPECT_EQ(ZvPadServerGetCurrent()->m_state, kZvPadStateRun);
    // Stopped in the reverse of the starting order. A server left behind would still be current in
    // the next test, where a service that is switched off must have none.
    ZvPadServerFinish();
    ZvMouseServerFinish();
    ZvKeybdServerFinish();
}

TEST(Application, SwitchesSelectTheServicesStartedAndStopped) {
    struct Case {
        int keyboard, mouse, pad, files;
    } cases[] = {{1, 1, 1, 1}, {0, 0, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 1}};
    // The two mixed rows give neighbouring switches opposite values, so crossing keyboard with
    // mouse, for example, would fail.
    for (const Case& c : cases) {
        ZvSystemInit();
        ZvFileServerInitLibrary();
        ZuvetraApplication app(nullptr, 0, 0, 0, 0, 0, 0, nullptr);
        app.m_keyboardEnabled = c.keyboard;
        app.m_mouseEnabled = c.mouse;
        app.m_padEnabled = c.pad;
        app.m_fileServerEnabled = c.files;
        // Names the failing row in the messages: 1010 is keyboard and pad without mouse and files.
        const std::string which = std::to_string(c.keyboard) + std::to_string(c.mouse) + std::to_string(c.pad) +
                                  std::to_string(c.files);
        ASSERT_EQ(app.OneTimeSceneInit(), 1);
        EXPECT_EQ(app.m_sceneInitialised, 1);
        ASSERT_EQ(app.Initialize(), 1);
        EXPECT_EQ(ZvKeybdServerGetCurrent() != nullptr, bool(c.keyboard)) << which;
        EXPECT_EQ(ZvMouseServerGetCurrent() != nullptr, bool(c.mouse)) << which;
        EXPECT_EQ(ZvPadServerGetCurrent() != nullptr, bool(c.pad)) << which;
        EXPECT_EQ(ZvFileServerGetCurrent() != nullptr, bool(c.files)) << which;
        ASSERT_EQ(app.Finalize(), 1);
        // Nothing may remain whichever services the row started, because the next row begins in
        // the same process.
        EXPECT_EQ(ZvKeybdServerGetCurrent(), nullptr);
        EXPECT_EQ(ZvMouseServerGetCurrent(), nullptr);
        EXPECT_EQ(ZvPadServerGetCurrent(), nullptr);
        EXPECT_EQ(ZvFileServerGetCurrent(), nullptr);
    }
}

TEST(Application, SystemInitStartsTheTimer) {
    // Clears what an earlier ZvSystemInit in this process may have left, so that the call below
    // has to start the timer afresh.
    g_high_resolution_frequency[1] = 0;
    EXPECT_EQ(ZvSystemInit(), 1);
    EXPECT_EQ(ZvTimerSystemGetFrequency(), kZvTimerFrequency);
    EXPECT_EQ(ZvSystemFinish(), 1);
}

TEST(Application, CreateWithoutADisplayFails) {
    const char* was = getenv("DISPLAY");
    // Copied, because the pointer from getenv may no longer be valid once setenv changes the
    // environment.
    const std::string saved = was ? was : "";
    setenv("DISPLAY", ":9999", 1);  // no server there
    ZuvetraApplication app(nullptr, 0, 0, 0, 0, 0, 0, nullptr);
    testing::internal::CaptureStderr();
    const int created = app.Create(nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    // Put back before the checks so that later tests see the same DISPLAY; a variable that was
    // unset is removed again and not left empty.
    if (was)
        setenv("DISPLAY", saved.c_str(), 1);
    else
        unsetenv("DISPLAY");
    EXPECT_EQ(created, 0);
    EXPECT_EQ(err, "00000000/XOpenDisplay():Can't open Display.\n");
    EXPECT_EQ(app.m_display, nullptr);
}

}  // namespace
