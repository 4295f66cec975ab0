// The renderer application without a window: the render system started inside Initialize on
// a 64-byte aligned buffer, screen switches, frame brackets and a failed start.
#include <gtest/gtest.h>

#include "renderer/qb_container.h"
#include "renderer/qb_system.h"
#include "renderer/vorn/qb_application.h"

namespace {

class App : public QuenbyApplication {
public:
    App() : QuenbyApplication("test", 320, 240, 320, 240, 60, 0, nullptr) {
        m_keyboardEnabled = m_mouseEnabled = m_padEnabled = m_fileServerEnabled = 0;
        // Smaller areas than the defaults; the layout is the same.
        m_configure.textureHeapSize = 64 * 1024;
        m_configure.reservedAreaSize = 0;
    }
    int FrameMove() override { return 1; }
    int Render() override { return 1; }
};

// Deleted at the first frame end after Destroy.
class Marker : public QbContainer {
public:
    explicit Marker(bool* gone) : QbContainer(nullptr, 0), gone_(gone) {}
    ~Marker() override { *gone_ = true; }
    void PreMoveChunk(void*, const void*) override {}
    void PostMoveChunk(const void*, void*) override {}

private:
    bool* gone_;
};

TEST(QuenbyApplication, ConstructorDefaults) {
    QuenbyApplication app("t", 1024, 768, 640, 480, 60, 0, nullptr);
    const QbSystemConfigure& c = app.m_configure;
    EXPECT_EQ(c.framePerSecond, 59.94f);
    EXPECT_EQ(c.displayWidth, 1024);
    EXPECT_EQ(c.displayHeight, 768);
    EXPECT_EQ(c.screenWidth, 640);
    EXPECT_EQ(c.screenSelect, 1);
    EXPECT_EQ(c.objectHeapSize, 1048576u);
    EXPECT_EQ(c.textureHeapSize, 16777216u);
    EXPECT_EQ(c.textureCount, 4096);
    EXPECT_EQ(c.entryWorkSize, 1048576u);
    EXPECT_EQ(c.reservedAreaSize, 2097152u);
    EXPECT_EQ(c.systemHeapSize, 1048576u);
    EXPECT_EQ(c.printCharacterCount, 1024);
    EXPECT_EQ(c.printBufferSize, 256u);
    EXPECT_EQ(app.m_screenState, 1);
    EXPECT_EQ(app.m_screenSwitchRequest, 0);
}

TEST(QuenbyApplication, RunsTheRenderSystemBetweenInitializeAndFinalize) {
    App app;
    ASSERT_EQ(app.Initialize(), 1);
    ASSERT_NE(app.m_renderBuffer, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(app.m_renderBuffer) % 64, 0u);
    EXPECT_EQ(app.m_renderBufferSize, QbSystemCalcBufferSize(&app.m_configure));
    EXPECT_EQ(QbSystemGetBackColor()[2], 0.3f);

    // Two requests in two frames come back to the first screen.
    for (int state : {0, 1}) {
        app.m_screenSwitchRequest = 1;
        app.BeginFrame();
        app.Process();
        EXPECT_EQ(app.m_screenState, state);
        EXPECT_EQ(_qbSystemGetContext()->screenSelect, state);
        EXPECT_EQ(app.m_screenSwitchRequest, 0);
        app.EndFrame();
    }

    // The renderer's end of frame runs inside EndFrame: entry work back, deletions done.
    bool gone = false;
    (new Marker(&gone))->Destroy();
    ASSERT_NE(QbSystemGetEntryWork(64), nullptr);
    app.BeginFrame();
    app.EndFrame();
    EXPECT_TRUE(gone);
    EXPECT_EQ(QbSystemGetEntryFreeSize(), QbSystemGetEntryTotalSize());
    EXPECT_EQ(app.Finalize(), 1);
    EXPECT_EQ(app.m_renderBuffer, nullptr);
}

TEST(QuenbyApplication, AFailedStartFreesTheBuffer) {
    App app;
    app.m_configure.textureHeapSize = 1;  // too small for a heap: the texture system cannot start
    EXPECT_EQ(app.Initialize(), 0);
    EXPECT_EQ(app.m_renderBuffer, nullptr);
    EXPECT_EQ(_qbObjectManagerGet(), nullptr);  // nothing left open inside the freed buffer
    app.Finalize();
}

}  // namespace
