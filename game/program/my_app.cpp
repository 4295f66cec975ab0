// MyApp: the renderer application with the game's configuration, frame body and frame end.
#include "game/program/my_app.h"

#include <GL/gl.h>
#include <GL/glx.h>

#include <cstring>
#include <vector>

#include "framework/zv_arcade.h"
#include "framework/zv_error.h"
#include "game/program/app_main.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/resolution.h"
#include "platform/hook/pf_hook.h"
#include "platform/hook/pf_shot.h"
#include "platform/input/pf_input.h"
#include "platform/sound/pf_sound.h"
#include "platform/sound/tarvapi.h"

namespace {

// 59.94 Hz, stored with these exact float bits.
constexpr uint32_t kFramePerSecondBits = 0x426FC28F;
constexpr uint32_t kEntryWorkBytes = 0x140000;
constexpr uint32_t kVertexPoolBytes = 0x1C000;

void DisplayMainPre() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); }
void DisplayMainPost() { CheckScreenMode(); }

// Output frames of the 48 kHz mix in a frame step (1/60 s each), rounded.
uint32_t SoundFramesOf(float step) {
    const float frames = step * float(kTarvOutputRate) / float(kAppRefreshHz) + 0.5f;
    return frames > 0.0f ? uint32_t(frames) : 0;
}

// The finished picture of a listed frame, read from the back buffer before it is shown.
void SaveShot() {
    unsigned w, h;
    GetAllWinResolution(&w, &h);
    std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, GLsizei(w), GLsizei(h), GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    PfShotSave(rgb.data(), int(w), int(h));
}

}  // namespace

void SetQbSystemConfigure(QbSystemConfigure* c, int width, int height) {
    memset(c, 0, sizeof *c);
    memcpy(&c->framePerSecond, &kFramePerSecondBits, sizeof kFramePerSecondBits);
    c->frameChangeCount = 1;
    c->displayWidth = width;
    c->displayHeight = height;
    c->screenWidth = width;
    c->screenHeight = height;
    c->frameBufferMode = 0;
    c->screenSelect = 1;
    // No object, texture or system heap of its own: those blocks come from the framework heap.
    c->objectHeapSize = 0;
    c->textureHeapSize = 0;
    c->systemHeapSize = 0;
    c->textureCount = 4096;
    c->entryWorkSize = kEntryWorkBytes;
    c->reservedAreaSize = 0;
    c->printCharacterCount = 1024;
    c->printBufferSize = 512;
    c->vertexPoolSize = kVertexPoolBytes;
}

MyApp::MyApp(const char* title, int width, int height, int crtWidth, int crtHeight, int, int argc, char** argv)
    : QuenbyApplication(title, width, height, crtWidth, crtHeight, kAppRefreshHz, argc, argv) {
    SetQbSystemConfigure(&m_configure, width, height);
}

MyApp::~MyApp() {}

int MyApp::Initialize() {
    ZvPrint("MyApp::Initialize()\n");
    QuenbyApplication::Initialize();
    UserInit(m_window);
    return 1;
}

int MyApp::Process() {
    DisplayMainPre();
    AppMain();
    DisplayMainPost();
    AppExecServerPass();
    for (int i = 0; i < ExtraServerExecTimes; ++i) AppExecServerPass();
    return QuenbyApplication::Process();
}

int MyApp::EndFrame() {
    const int r = ZuvetraApplication::EndFrame();
    if (bHaveJvs && bEnableJvs) ZvArcadeServerExecute();
    QbSystemEndFrame();
    DataMgr_FrameEnd();
    if (PfShotWanted()) SaveShot();
    glXSwapBuffers(m_display, m_window);
    FrameRateMgr_ExecServer();
    // The fixed frame clock's sound: as many samples as the frame lasted.
    if (PfHookFixedClock()) PfSoundRender(SoundFramesOf(FrameRateMgr_GetDiffByVcntf()));
    if (bHaveJvs && bEnableJvs) ZvArcadeServerIdleExecute();
    // ZV_END_FRAME: the run ends after this frame, as after a signal.
    if (PfHookEndFrame()) m_quit = 1;
    return r;
}

int MyApp::ChangeMouseCursorDisplay(unsigned show) {
    if (show || !PfSimInputShowsCrosshair()) return QuenbyApplication::ChangeMouseCursorDisplay(show);
    if (!ZvApplicationDisplayLost()) smpGlxSetCursor(m_display, m_window, kSmpGlxCrosshairIndex);
    return 1;
}

int MyApp::Finalize() {
    ZvPrint("MyApp::Finalize()\n");
    UserExit();
    QuenbyApplication::Finalize();
    return 1;
}
