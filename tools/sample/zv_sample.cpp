// The framework's sample application: a 640 x 480 window with the main loop and the input
// servers, drawing a lit, fogged cube, a skinned strip and a line of debug text each frame,
// and showing the keyboard, mouse and pad state once a second on standard error, with music
// and a sound effect from the data tree.
// Escape, SIGINT or SIGTERM ends it; so does "--frames N" after N frames. A signal ends it at
// the end of the frame under way, and a second later without it when the GL driver stalls (a
// second signal ends it at once). When its scene cannot be made it says so
// and exits with status 1.
//
// ZV_SAMPLE_STALL_FRAME=N (for tests) makes the drawing of frame N never return, as a stalled
// driver would.
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framework/zv_application.h"
#include "framework/zv_error.h"
#include "framework/zv_keybd.h"
#include "framework/zv_mouse.h"
#include "framework/zv_pad.h"
#include "framework/zv_timer.h"
#include "tools/sample/zv_sample_scene.h"
#include "tools/sample/zv_sample_sound.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kRefreshHz = 60;
constexpr int kPads = 2;
// After a signal the loop ends at the end of the frame under way. One that has not come round
// a second later is stuck in the driver. A shorter wait would also cut frames that are merely
// slow, before the display's auto-repeat is given back: llvmpipe compiling a shader variant
// in the middle of a frame took over a quarter of a second on a loaded machine.
constexpr long kQuitBackstopUs = 1000000;

volatile sig_atomic_t s_signal = 0;
volatile sig_atomic_t s_finishing = 0;

// The framework's lines on standard error, without their location prefix: it is always zero
// here and tells the reader nothing.
void ToStderr(const char* text) {
    if (strcmp(text, "00000000/") != 0) fputs(text, stderr);
}

void SetBackstop(long us) {
    itimerval t = {};
    t.it_value.tv_sec = us / 1000000;
    t.it_value.tv_usec = us % 1000000;
    setitimer(ITIMER_REAL, &t, nullptr);
}

// The first signal's own death, as the shell expects of a program it stopped.
[[noreturn]] void DieOf(int sig) {
    signal(sig, SIG_DFL);
    raise(sig);
    _exit(128 + sig);
}

class SampleApp : public ZuvetraApplication {
public:
    SampleApp(long frameLimit, int argc, char** argv)
        : ZuvetraApplication("Zuvetra Framework Sample", kWidth, kHeight, kWidth, kHeight, kRefreshHz, argc, argv),
          m_frameLimit(frameLimit) {}

    int Initialize() override {
        if (!ZuvetraApplication::Initialize()) return 0;
        m_keys = new ZvKeybd;
        m_mouse = new ZvMouse;
        for (int i = 0; i < kPads; ++i) m_pads[i] = new ZvPad(i);
        m_escape = XKeysymToKeycode(m_display, XK_Escape);
        m_frameTicks = ZvTimerSystemGetFrequency() / kRefreshHz;
        m_start = m_next = m_lastReport = ZvTimerSystemGetCount();
        if (const char* stall = getenv("ZV_SAMPLE_STALL_FRAME")) m_stallFrame = atol(stall);
        // The scene is what the renderer would draw; the renderer's system start links it.
        if (!ZvSampleSceneInit(m_display, m_window, m_glContext, kWidth, kHeight)) {
            ZvErrorPrint("the sample scene could not be made.");
            m_failed = true;
            return 0;
        }
        if (!ZvSampleSoundInit(m_window)) ZvErrorPrint("the sample's sound could not start.");
        return 1;
    }

    int GenerateWindow(int* parameter) override {
        ZvErrorSetOutputCallback(ToStderr);
        ZvErrorSetOutputMode(kZvOutputCallback);
        if (ZuvetraApplication::GenerateWindow(parameter)) return 1;
        if (!m_display) {
            const char* name = getenv("DISPLAY");
            fprintf(stderr,
                    "zv_sample: cannot open the X display%s%s%s; set DISPLAY to a running X server, or run it under "
                    "tools/headless-x.sh\n",
                    name ? " \"" : " (DISPLAY is not set)", name ? name : "", name ? "\"" : "");
        }
        return 0;
    }

    int FrameMove() override {
        ++m_frames;
        if (m_keys->Press(m_escape)) m_quit = 1;
        if (m_frameLimit > 0 && m_frames >= m_frameLimit) m_quit = 1;
        const uint64_t now = ZvTimerSystemGetCount();
        if (m_frames == 1 || ZvTimerSystemCountToMicro(now - m_lastReport) >= 1000000 || m_quit) {
            m_lastReport = now;
            Report();
        }
        ZvSampleSoundFrame(m_frames);
        return 1;
    }

    int Render() override {
        while (m_frames == m_stallFrame) pause();
        ZvSampleSceneDraw(m_frames);
        return 1;
    }

    int EndFrame() override {
        const int r = ZuvetraApplication::EndFrame();
        glXSwapBuffers(m_display, m_window);
        Pace();
        return r;
    }

    int Finalize() override {
        // The loop came round: the backstop is off, and a stall from here on takes a second signal.
        s_finishing = 1;
        SetBackstop(0);
        ZvPrint("[sample] %ld frames in %.2f s\n", m_frames,
                double(ZvTimerSystemCountToMicro(ZvTimerSystemGetCount() - m_start)) / 1e6);
        ZvSampleSceneFinish();
        ZvSampleSoundFinish();
        for (ZvPad*& p : m_pads) {
            delete p;
            p = nullptr;
        }
        delete m_mouse;
        delete m_keys;
        m_mouse = nullptr;
        m_keys = nullptr;
        return ZuvetraApplication::Finalize();
    }

    long m_frames = 0;
    bool m_failed = false;

private:
    // Frames at the mode's refresh rate: the swap does not wait on every server.
    void Pace() {
        m_next += m_frameTicks;
        const uint64_t now = ZvTimerSystemGetCount();
        if (now >= m_next) {
            m_next = now;  // late: start counting again from here
            return;
        }
        const uint64_t us = ZvTimerSystemCountToMicro(m_next - now);
        timespec ts = {time_t(us / 1000000), long(us % 1000000) * 1000};
        while (nanosleep(&ts, &ts) != 0 && errno == EINTR && !m_quit) {
        }
    }

    void Report() const {
        char keys[256] = "";
        size_t n = 0;
        for (int k = 0; k < int(kZvKeybdKeys) && n + 5 < sizeof keys; ++k)
            if (m_keys->On(k)) n += size_t(snprintf(keys + n, sizeof keys - n, " %d", k));
        ZvPrint("[sample] frame %ld keys:%s mouse: %d,%d buttons %d%d%d", m_frames, n ? keys : " -",
                m_mouse->GetPositionX(), m_mouse->GetPositionY(), m_mouse->On(ZV_MOUSE_BUTTON_LEFT),
                m_mouse->On(ZV_MOUSE_BUTTON_MIDDLE), m_mouse->On(ZV_MOUSE_BUTTON_RIGHT));
        for (int i = 0; i < kPads; ++i)
            ZvPrint(" pad%d: active 0x%x keys 0x%016llx", i, unsigned(m_pads[i]->GetActive()),
                    static_cast<unsigned long long>(m_pads[i]->m_current));
        ZvPrint("\n");
    }

    long m_frameLimit;
    long m_stallFrame = -1;
    ZvKeybd* m_keys = nullptr;
    ZvMouse* m_mouse = nullptr;
    ZvPad* m_pads[kPads] = {};
    int m_escape = 0;
    uint64_t m_frameTicks = 0, m_start = 0, m_next = 0, m_lastReport = 0;
};

void Quit(int sig) {
    if (s_signal) DieOf(sig);
    s_signal = sig;
    if (g_pApp) g_pApp->m_quit = 1;
    if (!s_finishing) SetBackstop(kQuitBackstopUs);
}

void Backstop(int) {
    static const char kSays[] = "zv_sample: the frame under way did not end within a second of the signal (a "
                                "stalled GL driver?); ending without finishing\n";
    ssize_t n = write(2, kSays, sizeof kSays - 1);
    (void)n;
    DieOf(s_signal);
}

int Usage(const char* name) {
    fprintf(stderr, "usage: %s [--frames N]   (N >= 1; without it the sample runs until Escape)\n", name);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    long frames = 0;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--frames") != 0 || i + 1 >= argc) return Usage(argv[0]);
        char* end = nullptr;
        errno = 0;
        frames = strtol(argv[++i], &end, 10);
        if (errno || end == argv[i] || *end || frames < 1) return Usage(argv[0]);
    }
    SampleApp app(frames, argc, argv);
    struct sigaction sa = {};
    sa.sa_handler = Quit;
    // A second signal must get through while the first one's handler runs.
    sa.sa_flags = SA_NODEFER;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    struct sigaction alarm = {};
    alarm.sa_handler = Backstop;
    sigaction(SIGALRM, &alarm, nullptr);
    if (!app.Create(nullptr)) return 1;
    app.Run();
    if (s_signal) DieOf(s_signal);
    return app.m_failed ? 1 : 0;
}
