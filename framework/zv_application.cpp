// ZuvetraApplicationBase: fields and defaults, start-up and the main loop.
#include "framework/zv_application.h"

#include <X11/Xlib.h>
#include <setjmp.h>
#include <signal.h>

#include "framework/internal/zv_display_lost.h"
#include "framework/zv_fileserver.h"
#include "framework/zv_keybd.h"
#include "framework/zv_mouse.h"
#include "framework/zv_pad.h"
#include "framework/zv_system.h"
#include "platform/input/pf_input.h"

ZuvetraApplicationBase* g_pApp = nullptr;

namespace {
// "サンプルフレームワーク" ('sample framework') in Shift-JIS.
const char kDefaultTitle[] =
    "\x83\x54\x83\x93\x83\x76\x83\x8b\x83\x74\x83\x8c\x81\x5b\x83\x80\x83\x8f\x81\x5b\x83\x4e";
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;
constexpr int kDefaultRefreshHz = 60;

inline int Or(int v, int fallback) { return v ? v : fallback; }

// Where Run goes on when the display went away under Initialize or a frame.
sigjmp_buf s_lostDisplayJump;
volatile sig_atomic_t s_jumpArmed = 0;
volatile sig_atomic_t s_finalizing = 0;
}  // namespace

// The X server is gone: whatever Xlib or GL call found it must not return, since the GL driver
// goes on with the values the failed request left undefined (window sizes), and Xlib itself
// would end the process without a finalize. So the frame under way is abandoned and Run
// finalizes as after a quit; the window and context are not touched again.
int _zvApplicationLeaveLostDisplay() {
    if (!s_jumpArmed) return 0;
    s_jumpArmed = 0;
    siglongjmp(s_lostDisplayJump, 1);
}

int _zvApplicationFinalizing() { return s_finalizing; }

ZuvetraApplicationBase::ZuvetraApplicationBase(const char* title, int windowWidth, int windowHeight,
                                               int screenWidth, int screenHeight, int refreshRate, int argc,
                                               char** argv)
    : m_className("Zuvetra Application Base Sample"),
      m_title(title ? title : kDefaultTitle),
      m_windowWidth(Or(windowWidth, kDefaultWidth)),
      m_windowHeight(Or(windowHeight, kDefaultHeight)),
      m_screenWidth(Or(screenWidth, kDefaultWidth)),
      m_screenHeight(Or(screenHeight, kDefaultHeight)),
      m_refreshRate(Or(refreshRate, kDefaultRefreshHz)),
      m_quit(0),
      m_keyboardEnabled(1),
      m_mouseEnabled(1),
      m_wantedCursor(0),
      m_shownCursor(1),  // so the first frame hides the pointer
      m_padEnabled(1),
      m_fileServerEnabled(1),
      m_active(1),
      m_display(nullptr),
      m_window(0),
      m_glContext(nullptr),
      m_argc(argc),
      m_argv(argv),
      m_createParameter(nullptr),
      m_sceneInitialised(0) {
    g_pApp = this;
}

ZuvetraApplicationBase::~ZuvetraApplicationBase() {
    if (g_pApp == this) g_pApp = nullptr;
}

int ZuvetraApplicationBase::FrameMove() { return 1; }
int ZuvetraApplicationBase::Render() { return 1; }

int ZuvetraApplicationBase::Create(int* parameter) {
    m_createParameter = parameter;
    ZvSystemInitWin(parameter);
    return GenerateWindow(parameter) ? 1 : 0;
}

void ZuvetraApplicationBase::DrainEvents() {
    if (!m_display || ZvApplicationDisplayLost()) return;
    XEvent e;
    while (XPending(m_display)) {
        XNextEvent(m_display, &e);
        // The simulated I/O boards take the pointer and keys as guns, buttons and coins.
        PfSimInputFeedX(&e);
        switch (e.type) {
        case KeyPress:
        case KeyRelease:
            ZvKeybdServerUpdate(&e);
            break;
        case ButtonPress:
        case ButtonRelease:
        case MotionNotify:
            ZvMouseServerUpdate(&e);
            break;
        default:
            break;
        }
    }
}

int ZuvetraApplicationBase::RunFrame() {
    DrainEvents();
    // While inactive the loop only drains events and tests the quit word.
    if (!m_active) return 0;
    BeginFrame();
    if (m_fileServerEnabled) ZvFileServerExecute();
    if (m_padEnabled) ZvPadServerExecute();
    if (m_mouseEnabled) ZvMouseServerExecute();
    if (m_keyboardEnabled) ZvKeybdServerExecute();
    if (m_wantedCursor != m_shownCursor) {
        ChangeMouseCursorDisplay(static_cast<unsigned>(m_wantedCursor));
        m_shownCursor = m_wantedCursor;
    }
    Process();
    EndFrame();
    return 1;
}

int ZuvetraApplicationBase::Run() {
    if (sigsetjmp(s_lostDisplayJump, 1) == 0) {
        s_jumpArmed = 1;
        if (Initialize() && !m_quit) {
            do {
                RunFrame();
            } while (!m_quit);
        }
    }
    s_jumpArmed = 0;
    s_finalizing = 1;
    Finalize();
    s_finalizing = 0;
    return 0;
}
