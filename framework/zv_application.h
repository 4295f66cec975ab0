// The application object: the main loop with its service switches (ZuvetraApplicationBase)
// and the X11/GLX window application (ZuvetraApplication) that the renderer's and the game's
// applications derive from.
#pragma once

#include "framework/zv_base.h"

struct _XDisplay;
struct __GLXcontextRec;

class ZuvetraApplicationBase : public ZvBase {
public:
    // 0 or null selects a field's default (640 x 480 window and screen, 60 Hz).
    ZuvetraApplicationBase(const char* title, int windowWidth, int windowHeight, int screenWidth, int screenHeight,
                           int refreshRate, int argc, char** argv);
    ~ZuvetraApplicationBase() override;

    virtual int OneTimeSceneInit() = 0;
    virtual int Initialize() = 0;
    virtual int Process() = 0;
    virtual int Finalize() = 0;
    virtual int BeginFrame() = 0;
    virtual int EndFrame() = 0;
    virtual int FrameMove();
    virtual int Render();
    virtual int GenerateWindow(int* parameter) = 0;
    virtual int ChangeMouseCursorDisplay(unsigned show) = 0;

    // Starts the framework and opens the window; true exactly when the window did.
    int Create(int* parameter);
    // The main loop; always 0.
    int Run();
    // One turn of it: the pending X events, then (while active) one frame: begin of frame, the
    // file, pad, mouse and keyboard servers, the cursor, Process and EndFrame. 1 when a frame ran.
    int RunFrame();

    const char* m_className;
    const char* m_title;
    int m_windowWidth, m_windowHeight;
    int m_screenWidth, m_screenHeight;
    int m_refreshRate;
    volatile int m_quit;  // signal handlers may set it
    int m_keyboardEnabled;
    int m_mouseEnabled;
    int m_wantedCursor;
    int m_shownCursor;
    int m_padEnabled;
    int m_fileServerEnabled;
    volatile int m_active;
    _XDisplay* m_display;
    unsigned long m_window;
    __GLXcontextRec* m_glContext;
    int m_argc;
    char** m_argv;
    int* m_createParameter;
    int m_sceneInitialised;

private:
    void DrainEvents();
};

class ZuvetraApplication : public ZuvetraApplicationBase {
public:
    using ZuvetraApplicationBase::ZuvetraApplicationBase;

    int OneTimeSceneInit() override;
    int Initialize() override;
    int Process() override;
    int Finalize() override;
    int BeginFrame() override;
    int EndFrame() override;
    int GenerateWindow(int* parameter) override;
    int ChangeMouseCursorDisplay(unsigned show) override;

    int Initialize3DEnvironment() { return 1; }
    void Cleanup3DEnvironment() {}
};

// The most recently constructed application.
extern ZuvetraApplicationBase* g_pApp;

// Nonzero once the X server has gone away under the window application: its quit word is then
// set, and layers above make no X or GLX call on the dead connection (a buffer swap, a context
// or pbuffer release), which Xlib would end the program from.
int ZvApplicationDisplayLost();
// The status a program ends with when its X display could not be opened or went away: the
// display's fault, not the program's, so a supervisor may start it again once the server is back.
constexpr int kZvExitDisplayLost = 2;

// Cursor helpers of the window application: index 0 the arrow, 1 the top-left arrow, 2 the
// crosshair, 101 the blank cursor, anything else the parent window's cursor.
constexpr int kSmpGlxCrosshairIndex = 2;
void smpGlxSetCursor(_XDisplay* display, unsigned long window, int index);
unsigned long smpGlxMakeBlankCursor(_XDisplay* display, unsigned long window);

// The cursors made so far, for the display they were made on.
struct SmpGlxCursor {
    unsigned shape;        // X font cursor shape
    unsigned long cursor;  // created cursor, or 0
};
extern SmpGlxCursor smpGlxCsrTbl[2];
extern SmpGlxCursor smpGlxCrosshairCursor;
extern unsigned long smpGlxBlankCursor;

// How long the window application tries to grab the pointer before it goes on without it.
constexpr unsigned kZvPointerGrabTryUs = 2000000;
constexpr unsigned kZvPointerGrabRetryUs = 100;
