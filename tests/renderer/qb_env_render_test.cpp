// Render environments under the headless X server: the clear of an empty environment, the
// phase order read back from pixels, and rendering into textures through pbuffers.
#include "tests/support/gl_test_context.h"

#include <vector>

#include "qxlib/qxglproc.h"
#include "renderer/qb_env.h"
#include "renderer/qb_qxobject.h"
#include "renderer/qb_screen.h"
#include "renderer/qb_system.h"
#include "renderer/qb_texture.h"
#include "tests/renderer/render_fixture.h"

namespace {

// Queues full-viewport quads as environment entries and reads back the pixel, stencil value or
// texel they leave. The entry callback paints only when the current draw-type phase equals the
// quad's own, and as the quads cover one another, the final colour tells which was drawn last. The
// fixture sets up the render system on the test's GL context and viewport, and each test builds
// its own environments on top of it.
struct Quad {
    uint32_t phase;  // the draw-type phase it draws in (5 opaque, 2 translucent)
    float r, g, b;
};

// A quad over the whole viewport, fixed function, drawn only in its phase.
int DrawQuad(QbEnvEntry* e, QbEnv*) {
    const Quad* q = static_cast<const Quad*>(e->work->data);
    // The low three bits of the draw type hold the phase. An entry is called in more than one
    // phase, so a call outside its own returns 1 without drawing.
    if ((QbQxObjectGetDrawType() & 7) != q->phase) return 1;
    qxgGL.UseProgramObjectARB(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    // With blending and the depth test off, a later quad replaces an earlier one entirely, even in
    // the translucent phase.
    glDisable(GL_BLEND);
    glDisable(GL_FOG);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor4f(q->r, q->g, q->b, 1.0f);
    glBegin(GL_QUADS);
    glVertex3f(-1, -1, 0);
    glVertex3f(1, -1, 0);
    glVertex3f(1, 1, 0);
    glVertex3f(-1, 1, 0);
    glEnd();
    return 1;
}

void AddQuad(QbEnv& env, const Quad* q, float z) {
    QbEnvEntry* e = env._getEntryEx(kQbEntryKind, kQbEntrySubOrdinary);
    // The depth matters for sorting alone: DrawQuad loads identity matrices, so a quad at -20
    // covers the same pixels as one at -2.
    e->Model()->m[14] = z;
    // The entry keeps a pointer to the quad, which must therefore outlive every Render of the
    // environment.
    e->work->data = const_cast<Quad*>(q);
    e->work->func = DrawQuad;
}

class EnvRender : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_GL_CONTEXT_OR_SKIP(gl_, 32, 32);
        qxLoadGLProcs();
        configure_ = SmallConfigure();
        buffer_ = ZvHeapAlign(unsigned(QbSystemCalcBufferSize(&configure_)), kQbSystemAlign, 0);
        ASSERT_EQ(QbSystemInit(gl_.display(), glXGetCurrentDrawable(), gl_.context(), &configure_, buffer_), 1);
        glViewport(0, 0, 32, 32);
    }
    void TearDown() override {
        // A skipped SetUp leaves buffer_ null, and then there is no system to finish and nothing
        // to free.
        if (!buffer_) return;
        QbSystemFinish();
        ZvHeapFree(buffer_, 0);
    }
    uint8_t Stencil() const {
        // Starts at a value neither test expectation uses, so a read that writes nothing cannot
        // pass for 0 or 1.
        uint8_t s = 0xEE;
        glReadPixels(16, 16, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &s);
        return s;
    }
    GlTestContext gl_;
    QbSystemConfigure configure_;
    void* buffer_ = nullptr;
};

TEST_F(EnvRender, AnEmptyEnvironmentClearsOnceThenIsSkipped) {
    // The environment's clear writes stencil bit 0 (its stencil mask is 1).
    QbEnv env(8, 8);
    glClearStencil(1);
    glClear(GL_STENCIL_BUFFER_BIT);
    ASSERT_EQ(Stencil(), 1);
    EXPECT_EQ(env.Render(1), 1);
    EXPECT_EQ(Stencil(), 0);  // the first empty render clears
    // Puts the 1 back, so a second clear by the environment would show as 0.
    glClearStencil(1);
    glClear(GL_STENCIL_BUFFER_BIT);
    EXPECT_EQ(env.Render(1), 1);
    EXPECT_EQ(Stencil(), 1);  // skipped
    const Quad q = {5, 1, 1, 1};
    AddQuad(env, &q, -1.0f);
    env.Render(1);
    EXPECT_EQ(Stencil(), 0);
}

TEST_F(EnvRender, OpaqueDrawsNearestFirstTranslucentFarthestFirst) {
    const Quad nearRed = {5, 1, 0, 0}, farGreen = {5, 0, 1, 0};
    {
        QbEnv env(8, 8);
        AddQuad(env, &farGreen, -20.0f);
        AddQuad(env, &nearRed, -2.0f);
        env.Render(1);
        EXPECT_EQ(gl_.Pixel(16, 16), 0x00FF00FFu);  // the far quad came last
    }
    QbSystemEndFrame();
    const Quad nearBlue = {2, 0, 0, 1}, farWhite = {2, 1, 1, 1};
    {
        QbEnv env(8, 8);
        AddQuad(env, &nearBlue, -2.0f);
        AddQuad(env, &farWhite, -20.0f);
        env.Render(1);
        EXPECT_EQ(gl_.Pixel(16, 16), 0x0000FFFFu);  // the near quad came last
    }
}

// The colour target's texels, read back as RGBA.
uint32_t TexelOf(const QbTextureSurface* s, int size) {
    std::vector<uint8_t> px(size_t(size * size * 4));
    glBindTexture(GL_TEXTURE_2D, s->GetUnit()->_getTexInfo()->texture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // The centre texel: for size 64 it is texel 32 * 64 + 32 = 2080, at byte 8320.
    const uint8_t* p = &px[size_t((size / 2 * size + size / 2) * 4)];
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

TEST_F(EnvRender, IntoTexturesThroughSharedAndOwnPbuffers) {
    auto* colour = new QbTextureSurface(64, 64, kQbTexColorTarget);
    ASSERT_TRUE(colour->m_status & kZvStatusDone);
    auto* screen = new QbScreen();
    screen->SetRect(0, 0, 64, 64);
    const Quad red = {5, 1, 0, 0}, green = {5, 0, 1, 0};
    {
        QbPBuffer pbuffer(64, 64);
        QbEnv env(8, 8);
        env.SetScreen(screen);
        AddQuad(env, &red, -1.0f);
        EXPECT_EQ(env.Render(colour, nullptr, kQbFrameBufferDefault, 0, 1, &pbuffer), 1);
        // A pbuffer handed in by the caller is released here by hand before the texture is read;
        // the render below, which is given none, has to make the window current again by itself.
        QbSetPBufferDeactive();
        EXPECT_EQ(TexelOf(colour, 64), 0xFF0000FFu);
    }
    {
        QbEnv env(8, 8);
        env.SetScreen(screen);
        AddQuad(env, &green, -1.0f);
        EXPECT_EQ(env.Render(colour, nullptr, kQbFrameBufferDefault, 0, 1, 0u), 1);
        EXPECT_EQ(glXGetCurrentContext(), gl_.context());  // the window is current again
        EXPECT_EQ(TexelOf(colour, 64), 0x00FF00FFu);
    }
    colour->Destroy();
    screen->Destroy();
}

}  // namespace
