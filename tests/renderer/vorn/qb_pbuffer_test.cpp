// Pbuffers under the headless X server: activation, the window context given back, a large
// pbuffer that renders and reads back, and a pbuffer without a display.
#include "tests/support/gl_test_context.h"

#include <vector>

#include "renderer/internal/qb_glx_hook.h"
#include "renderer/qb_screen.h"
#include "renderer/qb_system.h"
#include "tests/renderer/render_fixture.h"

namespace {

// Counts the context switches that pass through CountingMakeCurrent. The test zeroes it once the
// pbuffer exists and just before the hook goes in, so the count starts with the first activation.
int gSwitches;
// Forwards to glXMakeCurrent, so the switch really takes place and the current drawable can be
// checked next to the count.
int CountingMakeCurrent(_XDisplay* d, unsigned long drawable, __GLXcontextRec* c) {
    ++gSwitches;
    return glXMakeCurrent(d, drawable, c);
}

// The render system started on the test context as its window.
class WindowSystem {
public:
    // Needs a current GL context: the drawable handed to QbSystemInit is whatever is current at
    // this moment, so tests build this object after ZV_GL_CONTEXT_OR_SKIP.
    explicit WindowSystem(GlTestContext& gl) : configure_(SmallConfigure()) {
        buffer_ = ZvHeapAlign(unsigned(QbSystemCalcBufferSize(&configure_)), kQbSystemAlign, 0);
        result_ = QbSystemInit(gl.display(), glXGetCurrentDrawable(), gl.context(), &configure_, buffer_);
    }
    ~WindowSystem() {
        // The system works inside buffer_, so it has to be finished before the memory goes back to
        // the heap.
        QbSystemFinish();
        ZvHeapFree(buffer_, 0);
    }
    int result() const { return result_; }

private:
    QbSystemConfigure configure_;
    void* buffer_;
    int result_;
};

TEST(QbPBuffer, ActivatesOnceAndGivesTheWindowBack) {
    GlTestContext gl;
    ZV_GL_CONTEXT_OR_SKIP(gl, 32, 32);
    WindowSystem system(gl);
    ASSERT_EQ(system.result(), 1);
    const GLXDrawable window = glXGetCurrentDrawable();
    {
        // The inner scope destroys the pbuffer before the last check, which shows that its
        // destructor leaves the window current.
        QbPBuffer pbuffer(256, 256);
        ASSERT_TRUE(pbuffer.HasDrawable());
        gSwitches = 0;
        _qbPBufferSetMakeCurrent(CountingMakeCurrent);
        EXPECT_EQ(pbuffer.SetPBufferActive(), 1);
        EXPECT_EQ(gSwitches, 1);
        EXPECT_EQ(glXGetCurrentDrawable(), pbuffer.m_pbuffer);
        EXPECT_EQ(pbuffer.SetPBufferActive(), 1);
        EXPECT_EQ(gSwitches, 1);  // already active: no switch
        QbSystemEndFrame();        // the frame end gives the window back
        EXPECT_EQ(gSwitches, 2);
        EXPECT_EQ(glXGetCurrentDrawable(), window);
        EXPECT_EQ(glXGetCurrentContext(), gl.context());
        EXPECT_EQ(QbGetActivePBuffer(), nullptr);
        QbSetPBufferDeactive();
        EXPECT_EQ(gSwitches, 2);  // nothing active
        _qbPBufferSetMakeCurrent(nullptr);
    }
    EXPECT_EQ(glXGetCurrentDrawable(), window);
}

TEST(QbPBuffer, AShadowSizedPBufferRendersAndReadsBack) {
    GlTestContext gl;
    ZV_GL_CONTEXT_OR_SKIP(gl, 32, 32);
    WindowSystem system(gl);
    QbPBuffer pbuffer(1024, 1024);
    ASSERT_EQ(pbuffer.SetPBufferActive(), 1);
    glViewport(0, 0, 1024, 1024);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // glClear obeys the scissor box and not the viewport. The first clear, with the scissor off,
    // turns everything blue; this one turns only x and y from 512 to 1023 red. So (100, 100) reads
    // blue and (1000, 1000) red. Both points lie outside the 32 x 32 window, so its pixels cannot
    // stand in for the pbuffer's.
    glScissor(512, 512, 512, 512);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glFinish();
    std::vector<uint8_t> px(4);
    glReadPixels(100, 100, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[2], 255);
    glReadPixels(1000, 1000, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[2], 0);
    EXPECT_EQ(pbuffer.SetPBufferDeactive(), 1);
}

TEST(QbPBuffer, WithoutADisplayThereIsNothingToActivate) {
    RenderSystem rs;  // no display
    QbPBuffer pbuffer(64, 64);
    EXPECT_FALSE(pbuffer.HasDrawable());
    // Activation reports 0 instead of failing hard, and no pbuffer is recorded as the active one.
    EXPECT_EQ(pbuffer.SetPBufferActive(), 0);
    EXPECT_EQ(QbGetActivePBuffer(), nullptr);
}

}  // namespace
