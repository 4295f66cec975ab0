// The renderer application: render system start-up after the framework's, shutdown before it.
#include "renderer/vorn/qb_application.h"

#include <cstring>

#include "framework/zv_heap.h"

// Fills in the render system's configuration, then ties that system's life and frames to the
// framework's. The constructor only sets values; Initialize sizes one buffer from them and starts
// the render system in it, after the framework is up. BeginFrame and EndFrame call the framework
// first and the render system second, while Finalize runs the other way round. A non-null
// m_renderBuffer tells Finalize that there is a render system to stop.
QuenbyApplication::QuenbyApplication(const char* title, int width, int height, int screenWidth, int screenHeight,
                                     int refreshRate, int argc, char** argv)
    : ZuvetraApplication(title, width, height, screenWidth, screenHeight, refreshRate, argc, argv),
      m_renderBufferSize(0),
      m_renderBuffer(nullptr),
      m_configure(),
      m_backColor{0.0f, 0.0f, 0.0f, 0.0f},
      m_word(0),
      m_screenSwitchRequest(0),
      m_screenState(1) {
    QbSystemConfigure& c = m_configure;
    c.framePerSecond = 59.94f;
    c.frameChangeCount = 1;
    c.displayWidth = width;
    c.displayHeight = height;
    c.screenWidth = 640;
    c.screenHeight = 480;
    c.frameBufferMode = 0;
    c.screenSelect = 1;
    c.spare = 0;
    c.reserveSize = 0;
    c.objectHeapSize = 1048576;
    c.textureHeapSize = 16777216;
    c.textureCount = 4096;
    c.entryWorkSize = 1048576;
    c.reservedAreaSize = 2097152;
    c.systemHeapSize = 1048576;
    c.printCharacterCount = 1024;
    c.printBufferSize = 256;
}

QuenbyApplication::~QuenbyApplication() = default;

int QuenbyApplication::Initialize() {
    const int r = ZuvetraApplication::Initialize();
    m_renderBufferSize = QbSystemCalcBufferSize(&m_configure);
    // The carve needs a 64-byte aligned start; the heap's default alignment would let the
    // last area run past the buffer's end.
    m_renderBuffer = m_renderBufferSize > 0 ? ZvHeapAlign(unsigned(m_renderBufferSize), kQbSystemAlign, 0) : nullptr;
    // Called even when the buffer is null, so one failure path covers both cases. Clearing the
    // pointer there keeps Finalize from stopping the system and freeing the buffer a second time.
    if (QbSystemInit(m_display, m_window, m_glContext, &m_configure, m_renderBuffer) != 1) {
        QbSystemFinish();
        if (m_renderBuffer) ZvHeapFree(m_renderBuffer, 0);
        m_renderBuffer = nullptr;
        return 0;
    }
    const float back[4] = {0.1f, 0.1f, 0.3f, 1.0f};
    std::memcpy(m_backColor, back, sizeof back);
    QbSystemSetBackColor(m_backColor);
    return r;
}

int QuenbyApplication::Process() {
    // The state flips between 1 and 0, and the request is cleared once served, so one request
    // gives one switch, made before the framework's own processing.
    if (m_screenSwitchRequest) {
        m_screenState = 1 - m_screenState;
        QbSystemSwitchScreen();
        m_screenSwitchRequest = 0;
    }
    return ZuvetraApplication::Process();
}

int QuenbyApplication::BeginFrame() {
    const int r = ZuvetraApplication::BeginFrame();
    QbSystemBeginFrame();
    return r;
}

int QuenbyApplication::EndFrame() {
    const int r = ZuvetraApplication::EndFrame();
    QbSystemEndFrame();
    return r;
}

int QuenbyApplication::Finalize() {
    if (m_renderBuffer) {
        // The render system works inside this buffer, so it has to stop before the memory is
        // freed.
        QbSystemFinish();
        ZvHeapFree(m_renderBuffer, 0);
        m_renderBuffer = nullptr;
    }
    return ZuvetraApplication::Finalize();
}
