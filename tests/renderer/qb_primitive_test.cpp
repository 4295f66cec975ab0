// Primitive entries and primitive batches drawn through a render environment under the
// headless X server: primitive counts and 2D depths read back from GL feedback, the phase
// rules, volume slots, the batch's units, its quad order captured from the GL calls, and a 2D
// quad's pixels.
#include "tests/support/gl_test_context.h"

#include <dlfcn.h>

#include <vector>

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_types.h"
#include "qxlib/Math/qxmath.h"
#include "qxlib/System/qxsystem.h"
#include "qxlib/qxglproc.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_env.h"
#include "renderer/qb_primitive.h"
#include "renderer/qb_qxobject.h"
#include "renderer/qb_screen.h"
#include "renderer/qb_system.h"
#include "renderer/qb_texture.h"
#include "tests/renderer/render_fixture.h"

// ---- the GL calls of immediate 2D drawing, captured on their way to the library --------------

namespace {
struct GlCall {
    char what;  // 'B' begin, 'T' texture coordinate, 'V' vertex, 'E' end
    float a, b, c;
};
std::vector<GlCall>* gCapture;

template <class F>
F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" {
void glBegin(GLenum mode) {
    static const auto real = Next<void (*)(GLenum)>("glBegin");
    if (gCapture) gCapture->push_back({'B', float(mode), 0, 0});
    real(mode);
}
void glEnd() {
    static const auto real = Next<void (*)()>("glEnd");
    if (gCapture) gCapture->push_back({'E', 0, 0, 0});
    real();
}
void glTexCoord2f(GLfloat s, GLfloat t) {
    static const auto real = Next<void (*)(GLfloat, GLfloat)>("glTexCoord2f");
    if (gCapture) gCapture->push_back({'T', s, t, 0});
    real(s, t);
}
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    static const auto real = Next<void (*)(GLfloat, GLfloat, GLfloat)>("glVertex3f");
    if (gCapture) gCapture->push_back({'V', x, y, z});
    real(x, y, z);
}
}

namespace {

constexpr int kW = 64, kH = 48;
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// Polygons GL was handed while `draw` ran, each as its window-space vertices (x, y, z).
template <class F>
std::vector<std::vector<float>> Feedback(F draw) {
    std::vector<GLfloat> buffer(4096);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint n = glRenderMode(GL_RENDER);
    std::vector<std::vector<float>> polygons;
    for (GLint i = 0; i < n;) {
        const int token = int(buffer[size_t(i++)]);
        if (token == GL_POLYGON_TOKEN) {
            const int count = int(buffer[size_t(i++)]);
            polygons.emplace_back(buffer.begin() + i, buffer.begin() + i + 3 * count);
            i += 3 * count;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            i += 6;
        } else if (token == GL_POINT_TOKEN) {
            i += 3;
        } else {
            break;
        }
    }
    return polygons;
}

class Primitives : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_GL_CONTEXT_OR_SKIP(gl_, kW, kH);
        qxLoadGLProcs();
        configure_ = SmallConfigure();
        configure_.entryWorkSize = 64 * 1024;
        configure_.vertexPoolSize = 16 * 1024;
        buffer_ = ZvHeapAlign(unsigned(QbSystemCalcBufferSize(&configure_)), kQbSystemAlign, 0);
        ASSERT_EQ(QbSystemInit(gl_.display(), glXGetCurrentDrawable(), gl_.context(), &configure_, buffer_), 1);
        glViewport(0, 0, kW, kH);
        QbQxObjectSetDrawType(0, kQbQxDrawTypeDefault);
        screen_ = new QbScreen();
        screen_->SetRect(0, 0, kW, kH);
        screen_->SetCenter(kW / 2, kH / 2);
        camera_ = new QbCamera();
        camera_->SetPosition(0, 0, 0);
        camera_->SetTarget(0, 0, -1);
        camera_->SetUpVector(0, 1, 0);
        camera_->SetQXZNear(2.0f);
        camera_->SetQXZFar(100.0f);
        camera_->SetQXAspect(float(kW) / kH);
        env_ = new QbEnv(32, 32);
        env_->SetScreen(screen_);
        env_->SetCamera(camera_);
        _qb_env_current = env_;
    }
    void TearDown() override {
        if (!buffer_) return;
        gCapture = nullptr;
        _qb_env_current = nullptr;
        delete env_;
        camera_->Destroy();
        screen_->Destroy();
        QbQxObjectSetDrawType(0, kQbQxDrawTypeDefault);
        QbSystemFinish();
        ZvHeapFree(buffer_, 0);
    }
    void Clear() const {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Pixel (sx, sy) counted from the top left, as 0xAARRGGBB.
    uint32_t At(int sx, int sy) const {
        const uint32_t rgba = gl_.Pixel(sx, kH - 1 - sy);
        return rgba >> 8 | rgba << 24;
    }
    const QbPrimitiveEntry* Record(int i) const {
        return static_cast<const QbPrimitiveEntry*>(env_->GetEntry(i)->work->data);
    }
    const QbPrimitiveWork* Batch(int i) const {
        return static_cast<const QbPrimitiveWork*>(env_->GetEntry(i)->work->data);
    }
    static std::vector<const QbPrimitiveEntryUnit*> Units(const QbPrimitiveWork* w) {
        std::vector<const QbPrimitiveEntryUnit*> units;
        for (const QbPrimitiveEntryUnit* u = w->first; u; u = u->next) units.push_back(u);
        return units;
    }

    GlTestContext gl_;
    QbSystemConfigure configure_;
    void* buffer_ = nullptr;
    QbScreen* screen_ = nullptr;
    QbCamera* camera_ = nullptr;
    QbEnv* env_ = nullptr;
};

// Triangles side by side at depth z: vertex i of triangle t.
std::vector<KfPolygonVertex> Triangles(int count, float z) {
    std::vector<KfPolygonVertex> v;
    for (int i = 0; i < count; ++i) {
        const float x = -3.0f + 2.0f * float(i / 3);
        const float corner[3][2] = {{0, 0}, {1, 0}, {0, 1}};
        v.push_back({x + corner[i % 3][0], corner[i % 3][1], z, kRed});
    }
    return v;
}

TEST_F(Primitives, ListsAndStripsDrawWholePrimitivesInTheirPhase) {
    const std::vector<KfPolygonVertex> v = Triangles(7, -10.0f);
    ASSERT_EQ(QbPolygon3DDrawStrip(v.data(), 3, 0), 1);
    ASSERT_EQ(QbPolygon3DDrawList(v.data(), 7, 3, 0), 1);
    ASSERT_EQ(QbPolygon3DDrawList(v.data(), 3, 3, 1), 1);
    // Too few vertices for one primitive records nothing.
    EXPECT_EQ(QbPolygon3DDrawStrip(v.data(), 2, 0), 0);
    EXPECT_EQ(QbLine3DDrawStrip(v.data(), 1, 0), 0);
    ASSERT_EQ(env_->GetEntryCount(), 3);
    EXPECT_EQ(Record(0)->type, kQbPrimPolygon3D + 1);
    EXPECT_EQ(Record(0)->perPrimitive, 3);
    EXPECT_EQ(Record(1)->type, kQbPrimPolygon3D);

    // Drawn by hand under the unit view: the translucent record only in the translucent phase,
    // the opaque ones only in the opaque phases; a drawn record gives up its vertices.
    for (int i = 0; i < 3; ++i) KfUnitMatrix(env_->GetEntry(i)->CameraSpace());
    QXS_MATRIX projection;
    qxMakePerspectiveMatrix(&projection, camera_->GetQXFovy(), camera_->GetQXAspect(), 2.0f, 100.0f);
    qxSetProjection(&projection, kQxProjectionPerspective);
    struct Case {
        int entry;
        uint32_t phase;
        int result;
        size_t polygons;
    };
    const Case cases[] = {{2, 5, 0, 0}, {1, 2, 0, 0}, {0, 5, 1, 1}, {1, 5, 1, 2}, {2, 2, 1, 1}, {1, 5, 1, 0}};
    for (const Case& c : cases) {
        QbQxObjectSetDrawType(~7u, c.phase);
        int result = -1;
        const auto drawn = Feedback([&] { result = _drawPrimitiveEntry(env_->GetEntry(c.entry), env_); });
        EXPECT_EQ(result, c.result) << c.entry << " in " << c.phase;
        EXPECT_EQ(drawn.size(), c.polygons) << c.entry << " in " << c.phase;
    }
    QbQxObjectSetDrawType(0, kQbQxDrawTypeDefault);

    // Recorded again and drawn through the environment's passes: strip, list and translucent
    // list each once.
    QbSystemEndFrame();
    QbPolygon3DDrawStrip(v.data(), 3, 0);
    QbPolygon3DDrawList(v.data(), 7, 3, 0);
    QbPolygon3DDrawList(v.data(), 3, 3, 1);
    EXPECT_EQ(Feedback([&] { env_->Render(1); }).size(), 1u + 2u + 1u);
}

TEST_F(Primitives, TwoDimensionalDepthsStayBehindTheNearPlane) {
    // Pixel triangles; the first vertex's z is the depth of the whole primitive.
    const KfPolygonVertex inFront[3] = {{10, 10, -0.5f, kRed}, {40, 10, -50, kRed}, {10, 40, -50, kRed}};
    const KfPolygonVertex behind[3] = {{10, 10, -10, kRed}, {40, 10, -0.5f, kRed}, {10, 40, -0.5f, kRed}};
    ASSERT_EQ(QbPolygon2DDrawList(inFront, 3, 3, 0), 1);
    ASSERT_EQ(QbPolygon2DDrawList(behind, 3, 3, 0), 1);
    EXPECT_EQ(Record(0)->depth, -0.5f);
    EXPECT_TRUE(env_->GetEntry(0)->work->control & kQbAttrScreenSpace);
    const auto drawn = Feedback([&] { env_->Render(1); });
    ASSERT_EQ(drawn.size(), 2u);
    // Window depths: -0.5 is clamped to -2, the near plane (depth 0), for every vertex; -10
    // stays where it is.
    std::vector<float> depths;
    for (const auto& p : drawn) {
        ASSERT_EQ(p.size(), 9u);
        EXPECT_EQ(p[2], p[5]);
        EXPECT_EQ(p[2], p[8]);
        depths.push_back(p[2]);
    }
    std::sort(depths.begin(), depths.end());
    EXPECT_NEAR(depths[0], 0.0f, 1e-5f);
    const float ndc = (100.0f + 2.0f) / (100.0f - 2.0f) - 2.0f * 100.0f * 2.0f / (100.0f - 2.0f) / 10.0f;
    EXPECT_NEAR(depths[1], 0.5f * ndc + 0.5f, 1e-4f);
}

TEST_F(Primitives, AFullVertexPoolLeavesARecordThatIsSkipped) {
    std::vector<KfPolygonVertex> v = Triangles(1200, -10.0f);  // 1,200 * 16 bytes: more than the pool
    EXPECT_EQ(QbPolygon3DDrawList(v.data(), 1200, 3, 0), 0);
    ASSERT_EQ(env_->GetEntryCount(), 1);
    EXPECT_EQ(Record(0)->vertices, nullptr);
    QbQxObjectSetDrawType(~7u, 5);
    int result = -1;
    EXPECT_TRUE(Feedback([&] { result = _drawPrimitiveEntry(env_->GetEntry(0), env_); }).empty());
    EXPECT_EQ(result, 1);
}

TEST_F(Primitives, TheNinthVolumeOfAFrameFails) {
    NotifyLog log;
    for (int i = 0; i < kQbEnvVolumeSlots; ++i) {
        env_->_stackAttribute()->sortGroup = uint16_t(200 + i);
        EXPECT_EQ(env_->UseVolumeCheapShadow(nullptr, nullptr, 0, 0), 1) << i;
    }
    EXPECT_EQ(env_->GetVolumeStatus(203), 1u);
    EXPECT_EQ(env_->GetEntryCount(), 3 * kQbEnvVolumeSlots);
    EXPECT_FALSE(log.Saw(92));
    EXPECT_EQ(env_->UseVolumeEffector(nullptr, 0, 0), 0);
    EXPECT_TRUE(log.Saw(92));
    // The frame end frees the slots.
    QbSystemEndFrame();
    EXPECT_EQ(env_->GetVolumeStatus(203), 0u);
    EXPECT_EQ(env_->UseVolumeEffector(nullptr, 0, 0), 1);
}

// ---- batches --------------------------------------------------------------------------------

KfTextureVertex Corner(float x, float y, float u, uint32_t color) { return {x, y, -10.0f, u, 0.0f, color}; }

TEST_F(Primitives, BatchCallsNeedTheirBegin) {
    NotifyLog log;
    const KfPolygonVertex v[3] = {};
    EXPECT_EQ(QbPrimitiveSetType(kKfPrimPolygon2D, 0), 0);
    EXPECT_EQ(QbPrimitiveSetPolygonVertex(v, 3, 3), 0);
    EXPECT_EQ(QbPrimitiveSetBlendMode(1), 0);
    EXPECT_EQ(QbPrimitiveEnd(), 0);
    EXPECT_EQ(log.Count(104), 4);
    EXPECT_EQ(env_->GetEntryCount(), 0);
    ASSERT_EQ(QbPrimitiveBegin(), 1);
    EXPECT_EQ(QbPrimitiveBegin(), 0);
    EXPECT_TRUE(log.Saw(102));
    EXPECT_EQ(env_->GetEntryCount(), 1);
    EXPECT_EQ(QbPrimitiveEnd(), 1);
}

// The vertex kinds a batch does not draw: every call answers 1 and changes nothing.
TEST_F(Primitives, UndrawnVertexCallsAnswerOneAndRecordNothing) {
    const KfTextureVertex t[4] = {};
    const KfPolygonVertex p[4] = {};
    const KfParticleVertex particles[4] = {};
    const KfVectorQXGL vectors[4] = {};
    const KfTextureNormalVertex normals[4] = {};
    const auto* polygonNormals = reinterpret_cast<const KfPolygonNormalVertex*>(p);
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    ASSERT_EQ(QbPrimitiveBegin(), 1);
    QbPrimitiveSetType(kKfPrimTexture2D, 1);
    const size_t units = Units(_qbPrimitiveCurrentWork()).size();
    const unsigned pool = QbSystemGetVtxPoolFreeSize();
    const int results[] = {
        QbPrimitiveSetParticleVertex(particles, 4, 4),
        QbPrimitiveSetParticleVertex(particles, 4, 4, &m),
        QbPrimitiveSetVector(vectors, 4, 2),
        QbPrimitiveSetVector(vectors, 4, 2, &m),
        QbPrimitiveSetTextureNormalVertex(normals, 4, 4),
        QbPrimitiveSetTextureNormalVertex(normals, 4, 4, &m),
        QbPrimitiveSetPolygonNormalVertex(polygonNormals, 4, 4),
        QbPrimitiveSetPolygonNormalVertex(polygonNormals, 4, 4, &m),
        QbPrimitiveBeginTextureVertex(4, 4),
        QbPrimitiveStoreTextureVertex(t, 4),
        QbPrimitiveStoreTextureVertex(t, 4, &m),
        QbPrimitiveEndTextureVertex(),
        QbPrimitiveBeginPolygonVertex(4, 4),
        QbPrimitiveStorePolygonVertex(p, 4),
        QbPrimitiveStorePolygonVertex(p, 4, &m),
        QbPrimitiveEndPolygonVertex(),
        QbPrimitiveBeginParticleVertex(4, 4),
        QbPrimitiveStoreParticleVertex(particles, 4),
        QbPrimitiveStoreParticleVertex(particles, 4, &m),
        QbPrimitiveEndParticleVertex(),
        QbPrimitiveBeginTextureNormalVertex(4, 4),
        QbPrimitiveStoreTextureNormalVertex(normals, 4),
        QbPrimitiveStoreTextureNormalVertex(normals, 4, &m),
        QbPrimitiveEndTextureNormalVertex(),
        QbPrimitiveBeginPolygonNormalVertex(4, 4),
        QbPrimitiveStorePolygonNormalVertex(polygonNormals, 4),
        QbPrimitiveStorePolygonNormalVertex(polygonNormals, 4, &m),
        QbPrimitiveEndPolygonNormalVertex(),
    };
    for (size_t i = 0; i < sizeof results / sizeof results[0]; ++i) EXPECT_EQ(results[i], 1) << "call " << i;
    EXPECT_EQ(Units(_qbPrimitiveCurrentWork()).size(), units);
    EXPECT_EQ(QbSystemGetVtxPoolFreeSize(), pool);
    EXPECT_EQ(env_->GetEntryCount(), 1);
    QbPrimitiveEnd();
}

TEST_F(Primitives, BatchUnitsSplitOnStateChanges) {
    auto* s = new QbTextureSurface(16, 16, kQbTexColorTarget);
    const KfTextureVertex quad[4] = {Corner(10, 10, 0, kRed), Corner(10, 30, 1, kGreen), Corner(50, 10, 2, kBlue),
                                     Corner(50, 30, 3, kGreen)};
    // The texture before the type: the type and the vertices open a unit each, both with s.
    ASSERT_EQ(QbPrimitiveBegin(), 1);
    QbPrimitiveSetTextureSurface(s);
    QbPrimitiveSetType(kKfPrimTexture2D, 1);
    EXPECT_EQ(QbPrimitiveSetTextureVertex(quad, 4, 4), 1);
    QbPrimitiveEnd();
    std::vector<const QbPrimitiveEntryUnit*> u = Units(Batch(0));
    ASSERT_EQ(u.size(), 2u);
    EXPECT_EQ(u[0]->texture.main, s->GetUnit());
    EXPECT_EQ(u[1]->texture.main, s->GetUnit());
    EXPECT_EQ(u[0]->vertices, nullptr);
    ASSERT_NE(u[1]->vertices, nullptr);
    EXPECT_EQ(u[1]->count, 4);
    EXPECT_EQ(u[1]->type, kKfPrimTexture2D);

    // The type first: the texture change adds a unit between; an unchanged blend mode none.
    ASSERT_EQ(QbPrimitiveBegin(), 1);
    QbPrimitiveSetType(kKfPrimTexture2D, 1);
    QbPrimitiveSetTextureSurface(s);
    QbPrimitiveSetBlendMode(Units(_qbPrimitiveCurrentWork())[1]->blend);
    QbPrimitiveSetTextureVertex(quad, 4, 4);
    QbPrimitiveEnd();
    u = Units(Batch(1));
    ASSERT_EQ(u.size(), 3u);
    EXPECT_EQ(u[0]->texture.main, nullptr);
    EXPECT_EQ(u[2]->texture.main, s->GetUnit());
    // A changed blend mode does add one.
    ASSERT_EQ(QbPrimitiveBegin(), 1);
    QbPrimitiveSetType(kKfPrimTexture2D, 1);
    QbPrimitiveSetBlendMode(Units(_qbPrimitiveCurrentWork())[0]->blend + 1);
    QbPrimitiveEnd();
    EXPECT_EQ(Units(Batch(2)).size(), 2u);

    // Drawn: one quad, its vertices in the order 0, 1, 3, 2.
    std::vector<GlCall> calls;
    gCapture = &calls;
    env_->Render(1);
    gCapture = nullptr;
    std::vector<float> order;
    int quads = 0;
    for (const GlCall& c : calls) {
        if (c.what == 'B') quads += c.a == float(GL_QUADS);
        if (c.what == 'T') order.push_back(c.a);
    }
    EXPECT_EQ(quads, 2);  // one for each of the first two batches
    const std::vector<float> expected = {0, 1, 3, 2, 0, 1, 3, 2};
    EXPECT_EQ(order, expected);
    s->Destroy();
}

TEST_F(Primitives, APolygonQuadLandsOnItsPixelsInItsFirstColour) {
    const KfPolygonVertex quad[4] = {{10, 10, -10, kRed}, {10, 30, -10, kGreen}, {50, 10, -10, kBlue}, {50, 30, -10, kGreen}};
    ASSERT_EQ(QbPrimitiveBegin(), 1);
    QbPrimitiveSetType(kKfPrimPolygon2D, 0);
    QbPrimitiveSetPolygonVertex(quad, 4, 4);
    QbPrimitiveEnd();
    // A batch left open draws nothing.
    const KfPolygonVertex elsewhere[4] = {{0, 40, -10, kBlue}, {0, 47, -10, kBlue}, {8, 40, -10, kBlue}, {8, 47, -10, kBlue}};
    ASSERT_EQ(QbPrimitiveBegin(), 1);
    QbPrimitiveSetType(kKfPrimPolygon2D, 0);
    QbPrimitiveSetPolygonVertex(elsewhere, 4, 4);
    Clear();
    env_->Render(1);
    glFinish();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool inside = x >= 10 && x < 50 && y >= 10 && y < 30;
            ASSERT_EQ(At(x, y), inside ? kRed : 0xFF000000u) << x << "," << y;
        }
    gl_.SavePng("qb_primitive_quad2d");
    _qbPrimitiveLowOpenLibrary();
}

TEST_F(Primitives, ALongShaderStripDrawsWhole) {
    // A band of 300 vertices, each twice, from x = 2 to 61.2 between rows 20 and 28, in the fixed
    // pipeline: vertices 255 and 256 are 0.8 pixels apart, over pixel 52's centre.
    std::vector<KfTextureVertex> band;
    for (int i = 0; i < 300; ++i) band.push_back({2.0f + float(i / 4) * 0.8f, i % 2 ? 28.0f : 20.0f, -10, 0, 0, kGreen});
    QbPrimitiveShader shader;
    QbPrimitiveShaderDefault(&shader);
    shader.program = 0;
    ASSERT_EQ(QbPrimitiveBegin(), 1);
    QbPrimitiveSetShader(&shader);
    QbPrimitiveSetType(kKfPrimShader2D, 0);
    QbPrimitiveSetTextureVertex(band.data(), int(band.size()), int(band.size()));
    QbPrimitiveEnd();
    Clear();
    env_->Render(1);
    glFinish();
    for (int x : {3, 30, 52, 53, 54, 60}) EXPECT_EQ(At(x, 24), kGreen) << x;
    EXPECT_EQ(At(63, 24), 0xFF000000u);
}

}  // namespace
