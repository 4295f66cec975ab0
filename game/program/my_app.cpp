// MyApp: the renderer application with the game's configuration, frame body and frame end.
#include "game/program/my_app.h"

#include <GL/gl.h>
#include <GL/glx.h>

#include <cstring>

#include "framework/zv_arcade.h"
#include "framework/zv_error.h"
#include "game/program/app_main.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/resolution.h"

namespace {

// 59.94 Hz, stored with these exact float bits.
constexpr uint32_t kFramePerSecondBits = 0x426FC28F;
constexpr uint32_t kEntryWorkBytes = 0x140000;
constexpr uint32_t kVertexPoolBytes = 0x1C000;

void DisplayMainPre() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); }
void DisplayMainPost() { CheckScreenMode(); }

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
    glXSwapBuffers(m_display, m_window);
    FrameRateMgr_ExecServer();
    if (bHaveJvs && bEnableJvs) ZvArcadeServerIdleExecute();
    return r;
}

int MyApp::Finalize() {
    ZvPrint("MyApp::Finalize()\n");
    UserExit();
    QuenbyApplication::Finalize();
    return 1;
}
