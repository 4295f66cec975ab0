// The game's spine end to end: power-on shows its progress text where it belongs, from 0 to
// 100, and finishes, frames go on, signals end the program after the frame (SIGHUP does nothing), the
// exit marker is made; the DIP switches pick the resolution row and the video mode; every
// frame runs its server passes, the gated servers in order and never twice within 8000 µs; a
// mouse player aims with a crosshair pointer.
// GoogleTest first: X11's macros (None, Bool) would break its headers.
#include "tests/game/program/kov4_fixture.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/xf86vmode.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "framework/zv_application.h"
#include "framework/zv_timer.h"
#include "game/program/app_main.h"
#include "game/program/internal/server_trace.h"
#include "game/director/mode_ctrl.h"
#include "game/program/my_app.h"
#include "game/core/resolution.h"
#include "game/core/std_shader.h"
#include "qxlib/Shader/qxstdshader.h"
#include "platform/input/pf_input.h"
#include "platform/pf_port.h"
#include "tests/support/child_process.h"
#include "tests/support/test_env.h"

namespace {

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int count = 0;
};

// The bright pixels of a picture (the debug print's white text on the dark clear), in rows
// y0 to y1 - 1 (all of them by default).
Box Bright(const std::vector<uint8_t>& rgba, int w, int h, int y0 = 0, int y1 = -1) {
    Box b;
    for (int y = y0; y < (y1 < 0 ? h : y1); ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            if (p[0] < 200 || p[1] < 200 || p[2] < 200) continue;
            b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
            b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
            ++b.count;
        }
    return b;
}

using XDisplayKov4 = Kov4InProcess;

// A test of the program as a child skips without a display, or fails where one is required.
#define DISPLAY_OR_SKIP()                                                   \
    do {                                                                    \
        if (!getenv("DISPLAY")) {                                           \
            if (ZvTestRequireDisplay()) FAIL() << "no display";             \
            GTEST_SKIP() << "no display";                                   \
        }                                                                   \
    } while (0)

// Its board state and boot program folders in `dir`, and no sound.
bool MakeProgramDirs(const ScratchDir& dir) { return dir.MakeDirs("state") && dir.MakeDirs("tarvboot"); }
std::vector<std::string> ProgramEnv(const ScratchDir& dir) {
    return {"ZV_BOARD_STATE_DIR=" + dir.At("state"), "ZV_TARVBOOT_DIR=" + dir.At("tarvboot"), "ZV_SOUND_SINK=null"};
}
// Started in `dir` and run until it has made the standard shader (power-on under way); false with
// what it wrote in `err`.
bool StartProgram(const ScratchDir& dir, ChildProcess* child, std::string* err) {
    if (!MakeProgramDirs(dir)) return false;
    *child = ChildStart(KOV4_BIN, {}, ProgramEnv(dir), {}, KOV4_DIR, true);
    return child->pid >= 0 && ChildReadUntil(*child, "STDSHADER SIZE", err, 30000);
}

TEST_F(XDisplayKov4, PowerOnShowsItsProgressTextAndFinishesThenASignalEndsIt) {
    KOV4_START_OR_SKIP();
    // 640 x 480, ratio class 1: 8 × 16 pixel cells, the two lines from (232, 208).
    int framesWithText = 0, powerOnEnd = -1;
    // The right edge of the progress line (the row two cells below the first) on each frame
    // that shows it: "PROGRESS...0/100" is 16 cells, "PROGRESS...100/100" 18.
    std::vector<int> progressEnds;
    // The library's own variants, registered when the shader was configured.
    std::vector<uint64_t> defaults;
    {
        int built = 0, registered = 0;
        qxaGetShaderBuildNum(&built, &registered);
        const QXS_SHADER_NAME* names = qxGetShaderNameListGL();
        for (int i = 0; i < registered; ++i) defaults.push_back(uint64_t(names[i].high) << 32 | names[i].low);
    }
    for (int frame = 0; frame < 90 && powerOnEnd < 0; ++frame) {
        Frame();
        if (GetMainMode() != kModePowerOn) {
            // Power-on just finished: every variant the power-on banks draw with is one the
            // initial list (or the library's defaults) holds, so none waits to be built one
            // a frame (the list gains a row whenever the data gains a variant).
            powerOnEnd = frame;
            int built = 0, registered = 0;
            qxaGetShaderBuildNum(&built, &registered);
            const QXS_SHADER_NAME* names = qxGetShaderNameListGL();
            for (int i = 0; i < registered; ++i) {
                const uint64_t n = uint64_t(names[i].high) << 32 | names[i].low;
                bool known = std::find(defaults.begin(), defaults.end(), n) != defaults.end();
                for (int r = 0; r < kInitialShaderCount; ++r)
                    known = known || (initialShaderListTable[r].profile == names[i].low &&
                                      initialShaderListTable[r].option == names[i].high);
                if (!known)
                    ADD_FAILURE() << "variant not in the initial list: {0x" << std::hex << names[i].low << ", 0x"
                                  << names[i].high << "}";
            }
            break;
        }
        int w, h;
        const std::vector<uint8_t> picture = Grab(&w, &h);
        ASSERT_EQ(w, 640);
        const Box b = Bright(picture, w, h);
        if (b.count == 0) continue;
        progressEnds.push_back(Bright(picture, w, h, 208 + 2 * 16, 208 + 3 * 16).x1);
        if (framesWithText++ == 0) {
            Kov4SavePng("kov4_power_on", picture, w, h);
            EXPECT_GE(b.x0, 232);
            EXPECT_LT(b.x0, 232 + 8);
            EXPECT_GE(b.y0, 208);
            EXPECT_LT(b.y0, 208 + 16);
            // "SYSTEM INITIALIZING..." is 22 cells wide; the progress line two rows below.
            EXPECT_LE(b.x1, 232 + 22 * 8);
            EXPECT_GE(b.y1, 208 + 2 * 16);
            EXPECT_LT(b.y1, 208 + 3 * 16);
        }
    }
    EXPECT_GE(framesWithText, 2);
    // From 0 to 100 while the shader builds.
    ASSERT_FALSE(progressEnds.empty());
    EXPECT_LT(progressEnds.front(), 232 + 16 * 8) << "0/100 first";
    EXPECT_GE(progressEnds.back(), 232 + 17 * 8) << "100/100 last";
    // Power-on is over (the mode controller has asked for its successor) and frames go on.
    ASSERT_GE(powerOnEnd, 0);
    EXPECT_LT(powerOnEnd, 60);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(GetMainMode(), kModeWarning) << "region 0 without the warning's marker";
    raise(SIGHUP);
    Frame();
    EXPECT_EQ(myapp->m_quit, 0);
    raise(SIGTERM);
    EXPECT_EQ(myapp->m_quit, 1);
    EXPECT_EQ(Finish(), 0);
    struct stat st;
    EXPECT_EQ(stat(dir_.At("tarvboot/test").c_str(), &st), 0);
}

TEST(Kov4Resolution, TheDipSwitchesTopBitsPickTheRow) {
    struct Case {
        unsigned char dipsw;
        unsigned row;
    };
    const Case cases[] = {{0x00, 1}, {0x20, 4}, {0x40, 10}, {0x60, 13}, {0x80, 6},
                          {0xA0, 8}, {0xC0, 17}, {0xE0, 20}, {0x1F, 1}, {0xFF, 20}};
    for (const Case& c : cases) EXPECT_EQ(ResolutionRowOfDipSwitches(c.dipsw), c.row) << int(c.dipsw);
}

TEST_F(XDisplayKov4, TheDipSwitchesSwitchTheWindowAndTheVideoMode) {
    // DIP byte 0x40: row 10, 1024 × 768 in a 1024 × 768 mode.
    PfSimPortSetSwitches(0x40);
    KOV4_START_OR_SKIP();
    EXPECT_EQ(GetResolutionType(), 10u);
    int dotclock = 0;
    XF86VidModeModeLine line;
    ASSERT_TRUE(XF86VidModeGetModeLine(myapp->m_display, DefaultScreen(myapp->m_display), &dotclock, &line));
    EXPECT_EQ(line.hdisplay, 1024);
    EXPECT_EQ(line.vdisplay, 768);
    if (line.privsize) XFree(line.c_private);
    Frame();
    int w, h;
    Grab(&w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    EXPECT_EQ(Finish(), 0);
}

// The pointer's picture over the window: how many of its pixels show, and its hot spot.
struct PointerPicture {
    int shown = 0, hotX = 0, hotY = 0;
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // the pixels that show
};
PointerPicture PointerNow(Display* d) {
    PointerPicture p;
    XSync(d, False);
    XFixesCursorImage* image = XFixesGetCursorImage(d);
    if (!image) return p;
    p.hotX = image->xhot, p.hotY = image->yhot;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            if (!(image->pixels[y * image->width + x] >> 24)) continue;
            ++p.shown;
            p.left = std::min(p.left, x), p.right = std::max(p.right, x);
            p.top = std::min(p.top, y), p.bottom = std::max(p.bottom, y);
        }
    XFree(image);
    return p;
}

// With the mouse as the gun the pointer over the window is a crosshair, its hot spot at its
// middle; ZV_POINTER=hidden keeps the cabinet's blank pointer, and so does an input script.
TEST_F(XDisplayKov4, AMousePlayerAimsWithACrosshairUnlessThePointerIsHidden) {
    KOV4_START_OR_SKIP();
    int event = 0, error = 0;
    if (!XFixesQueryExtension(myapp->m_display, &event, &error)) GTEST_SKIP() << "no XFIXES on this server";
    XWarpPointer(myapp->m_display, None, myapp->m_window, 0, 0, 0, 0, 320, 240);
    Frame();
    const PointerPicture cross = PointerNow(myapp->m_display);
    EXPECT_GT(cross.shown, 8) << "a crosshair shows";
    EXPECT_GE(cross.right - cross.left, 8) << "a cross, not a dot";
    EXPECT_NEAR(cross.hotX, (cross.left + cross.right) / 2, 3) << "it aims at its middle, not a corner as an arrow";
    EXPECT_NEAR(cross.hotY, (cross.top + cross.bottom) / 2, 3);
    setenv("ZV_POINTER", "hidden", 1);
    myapp->ChangeMouseCursorDisplay(0);
    EXPECT_EQ(PointerNow(myapp->m_display).shown, 0) << "hidden";
    unsetenv("ZV_POINTER");
    ASSERT_EQ(PfSimInputLoadScriptText("1 coin 1\n", "script"), 0);
    myapp->ChangeMouseCursorDisplay(0);
    EXPECT_EQ(PointerNow(myapp->m_display).shown, 0) << "a script plays: no mouse player";
    PfSimInputReset();
    EXPECT_EQ(Finish(), 0);
}

struct Traced {
    AppServerEvent event;
    uint64_t us;
};
std::vector<Traced> g_trace;

void Record(AppServerEvent e) { g_trace.push_back({e, ZvTimerCountToMicro(ZvTimerGetCount())}); }

TEST_F(XDisplayKov4, ExtraServerPassesAndTheGatedServersOrderAndGate) {
    KOV4_START_OR_SKIP();
    for (int i = 0; i < 10; ++i) Frame();
    ExtraServerExecTimes = 5;
    g_trace.reserve(100000);
    g_AppServerTrace = Record;
    std::vector<size_t> frameStart;
    for (int i = 0; i < 60; ++i) {
        frameStart.push_back(g_trace.size());
        Frame();
    }
    g_AppServerTrace = nullptr;
    ExtraServerExecTimes = 0;
    frameStart.push_back(g_trace.size());
    for (size_t f = 0; f + 1 < frameStart.size(); ++f) {
        int passes = 0;
        for (size_t i = frameStart[f]; i < frameStart[f + 1]; ++i) passes += g_trace[i].event == kAppServerPass;
        EXPECT_EQ(passes, 6) << "frame " << f;
    }
    std::vector<Traced> gated;
    for (const Traced& t : g_trace)
        if (t.event != kAppServerPass) gated.push_back(t);
    ASSERT_GE(gated.size(), 8u);
    const AppServerEvent order[4] = {kAppServerJvs, kAppServerConfig, kAppServerCredit, kAppServerSound};
    for (size_t i = 0; i < gated.size(); ++i) EXPECT_EQ(gated[i].event, order[i % 4]) << i;
    for (size_t i = 4; i < gated.size(); i += 4) EXPECT_GT(gated[i].us - gated[i - 4].us, 8000u) << i;
    EXPECT_EQ(Finish(), 0);
}

// The program itself: SIGHUP changes nothing, SIGTERM ends it after the frame with status 0,
// and the marker "test" is made in the boot program's directory.
TEST(XDisplayKov4Program, SigtermEndsItWithStatusZeroAndSighupDoesNothing) {
    DISPLAY_OR_SKIP();
    ScratchDir dir;
    ChildProcess child;
    std::string err;
    ASSERT_TRUE(StartProgram(dir, &child, &err)) << err;
    usleep(500000);
    kill(child.pid, SIGHUP);
    usleep(300000);
    int status = 0;
    EXPECT_EQ(waitpid(child.pid, &status, WNOHANG), 0) << "SIGHUP ended it";
    kill(child.pid, SIGTERM);
    const ChildOutcome o = ChildFinish(child, err, 30000);
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_NE(o.err.find("MyApp::Finalize()"), std::string::npos) << o.err;
    struct stat st;
    EXPECT_EQ(stat(dir.At("tarvboot/test").c_str(), &st), 0);
}

}  // namespace

namespace {

// Classes that enter a factory from their own file's registrar are referred to by nothing
// else; a linker that drops such files would leave the program without them.
TEST(Kov4Program, HoldsTheClassesThatRegisterThemselves) {
    FILE* f = fopen(KOV4_BIN, "rb");
    ASSERT_NE(f, nullptr) << KOV4_BIN;
    std::string bytes;
    char chunk[1 << 16];
    for (size_t n; (n = fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.append(chunk, n);
    fclose(f);
    EXPECT_NE(bytes.find("MakeItemBox"), std::string::npos) << "the item box of article code 20";
}

}  // namespace

namespace {

// The game under a headless server of its own, started through the wrapper: its display and
// process id come first on its output.
struct Kov4OwnDisplay {
    ScratchDir dir;
    ChildProcess child;
    std::string err, display;
    pid_t server = 0;

    // Runs until `until` is in its log (by default the first mode change after power-on, from
    // where frames come quickly).
    bool Start(const char* until = "AppGarbageCollectionOnce:") {
        if (!MakeProgramDirs(dir)) return false;
        child = ChildStart(ZV_SOURCE_DIR "/tools/headless-x.sh",
                           {"sh", "-c", "echo \"display=$DISPLAY\"; exec \"$0\"", KOV4_BIN}, ProgramEnv(dir), {},
                           KOV4_DIR, true);
        if (child.pid < 0 || !ChildReadUntil(child, until, &err, 60000)) return false;
        const size_t at = err.find("display=:");
        if (at == std::string::npos) return false;
        display = err.substr(at + 9, err.find('\n', at) - at - 9);
        std::ifstream("/tmp/.X" + display + "-lock") >> server;
        return server > 0;
    }
};

// The X server goes away under the running game, in power-on or in play: it says so and ends
// within two seconds through its finalize, its state saved, with the display's status (2), and
// no exit marker: the boot program was not asked to take over. Xlib's own handler called exit()
// instead, and the static destructors then waited for ever on the file system's condition
// variable; and a status of 0 with the marker made looked like TEST pressed.
TEST(XDisplayKov4Program, EndsThroughItsFinalizeWhenTheXServerGoesAway) {
    DISPLAY_OR_SKIP();
    // Power-on has the board running once it asks for its banks.
    for (const char* during : {"entry : ", "AppGarbageCollectionOnce:"}) {
        SCOPED_TRACE(during);
        Kov4OwnDisplay run;
        ASSERT_TRUE(run.Start(during)) << run.err;
        ASSERT_EQ(kill(run.server, SIGKILL), 0);
        // The frame under way ends before the loss is seen: one that loads the next mode's banks
        // takes seconds in a sanitizer build on a loaded machine. From there the two seconds count.
        const std::string said = "X connection to :" + run.display + " broken; the program ends.";
        EXPECT_TRUE(ChildReadUntil(run.child, said, &run.err, 30000)) << run.err;
        const auto seen = std::chrono::steady_clock::now();
        const ChildOutcome o = ChildFinish(run.child, run.err, 30000);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - seen).count();
        EXPECT_LT(ms, 2000.0) << o.err;
        EXPECT_EQ(o.exitCode, kZvExitDisplayLost) << o.err;
        EXPECT_NE(o.err.find("MyApp::Finalize()"), std::string::npos) << o.err;
        EXPECT_EQ(o.err.find("not saved at exit"), std::string::npos) << o.err;
        struct stat st;
        for (const char* image : {"state/eeprom.bin", "state/bbsram.bin"})
            EXPECT_EQ(stat(run.dir.At(image).c_str(), &st), 0) << image;
        EXPECT_NE(stat(run.dir.At("tarvboot/test").c_str(), &st), 0) << "no marker";
    }
}

// `kov4 2>&1 | head`: once the reader has gone the game's writes fail, and it still runs until
// it is asked to end, through its finalize, instead of dying of SIGPIPE.
TEST(XDisplayKov4Program, AReaderThatGoesAwayEndsNothing) {
    DISPLAY_OR_SKIP();
    ScratchDir dir;
    ChildProcess child;
    std::string err;
    ASSERT_TRUE(StartProgram(dir, &child, &err)) << err;
    close(child.err);
    usleep(1000000);  // power-on goes on writing into the closed pipe
    int status = 0;
    EXPECT_EQ(waitpid(child.pid, &status, WNOHANG), 0) << "ended by signal " << WTERMSIG(status);
    kill(child.pid, SIGTERM);
    for (int i = 0; i < 3000 && waitpid(child.pid, &status, WNOHANG) == 0; ++i) usleep(10000);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    struct stat st;
    EXPECT_EQ(stat(dir.At("tarvboot/test").c_str(), &st), 0);
}

}  // namespace
