// Immediate primitives: the particle's corners, what the shadow-map pass leaves out, the batch
// state re-sent after a model draw, the quad forms, and pixels of a textured 2D quad.
#include <vector>

#include "qxlib/qxglproc.h"
#include "scene/kernel/ryk_env.h"
#include "scene/kernel/ryk_math.h"
#include "scene/qx/ryk_primitive.h"
#include "scene/qx/ryk_qx_texture.h"
#include "tests/scene/qx/qx_fixture.h"
#include "tools/qxwriter/dds_writer.h"

namespace {

// Records the vertices and batches the primitives send.
struct Recorder {
    static inline std::vector<std::vector<float>> vertices;
    static inline int begins = 0;
    static void Vertex3f(GLfloat x, GLfloat y, GLfloat z) { vertices.push_back({x, y, z}); }
    static void Vertex3fv(const GLfloat* v) { vertices.push_back({v[0], v[1], v[2]}); }
    static void Begin(GLenum) { ++begins; }
    static void End() {}
};

class Primitives : public SceneGL {
protected:
    void SetUp() override {
        SceneGL::SetUp();
        if (IsSkipped()) return;
        m_saved = qxgGL;
        RykPrimitiveCleanup();
    }
    void TearDown() override {
        qxgGL = m_saved;
        SceneGL::TearDown();
    }
    void Record() {
        Recorder::vertices.clear();
        Recorder::begins = 0;
        qxgGL.Vertex3f = Recorder::Vertex3f;
        qxgGL.Vertex3fv = Recorder::Vertex3fv;
        qxgGL.Begin = Recorder::Begin;
        qxgGL.End = Recorder::End;
    }
    QXS_GLPROCS m_saved;
};

TEST_F(Primitives, ParticleCornersFaceTheViewer) {
    _rykPrimitiveParticle p = {};
    p.x = 3;
    p.y = 4;
    p.z = -5;
    p.width = 2;
    p.height = 4;
    Record();
    RykPrimitiveDrawParticle(&p, 1, nullptr);
    const float want[4][2] = {{2, 6}, {2, 2}, {4, 2}, {4, 6}};
    ASSERT_EQ(Recorder::vertices.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(Recorder::vertices[k][0], want[k][0]) << k;
        EXPECT_FLOAT_EQ(Recorder::vertices[k][1], want[k][1]) << k;
        EXPECT_FLOAT_EQ(Recorder::vertices[k][2], -5.0f) << k;
    }
    // A quarter turn moves the first corner from the upper left to the lower left.
    p.angle = 16384;
    Record();
    RykPrimitiveDrawParticle(&p, 1, nullptr);
    EXPECT_NEAR(Recorder::vertices[0][0], 1.0f, 1e-5f);
    EXPECT_NEAR(Recorder::vertices[0][1], 3.0f, 1e-5f);
}

TEST_F(Primitives, ShadowPassDrawsOnlyLines) {
    const _rykPrimitivePolygon poly[4] = {};
    const _rykPrimitiveParticle particle = {};
    const _rykPrimitivePoint line[2] = {{0, 0, 0}, {1, 1, 1}};
    _gpCurrentEnv->m_shadowMapDraw = 1;
    Record();
    RykPrimitiveDrawPolygonStrip(poly, 4, nullptr);
    RykPrimitiveDrawPolygonStrip(poly, 4, 2, nullptr);
    RykPrimitiveDrawParticle(&particle, 1, nullptr);
    EXPECT_EQ(Recorder::begins, 0);
    qxgGL = m_saved;
    _gpCurrentEnv->m_shadowMapDraw = 0;
    Record();
    RykPrimitiveDrawPolygonStrip(poly, 4, 2, nullptr);
    EXPECT_EQ(Recorder::begins, 2);  // two strips of two
    qxgGL = m_saved;
    _gpCurrentEnv->m_shadowMapDraw = 1;
    RykPrimitiveDrawLineStrip(line, qxgColorWhite, 2, nullptr);
    _gpCurrentEnv->m_shadowMapDraw = 0;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Primitives, QuadFormsReadFourRecordsAQuad) {
    _rykPrimitivePolygon p[8] = {};
    for (int i = 0; i < 8; ++i) p[i] = {float(10 * (i % 4 >= 2)), float(10 * (i % 2)), 0, 0xFFFFFFFFu, 0, 0};
    Record();
    RykPrimitiveDrawTexturePolygonStrip2D(p, 8, 2, nullptr);  // four by the count, two by the records
    EXPECT_EQ(Recorder::begins, 2);
    Record();
    RykPrimitiveDrawTexturePolygonStrip2D(p, 3, nullptr);  // not a quad: a strip of its own points
    EXPECT_EQ(Recorder::vertices.size(), 3u);
}

TEST_F(Primitives, BatchIsSentAgainAfterAModelDraw) {
    QxDdsSpec spec;
    spec.width = spec.height = 4;
    ArenaChunk chunk(QxWriteDds(spec), "DDS ");
    RykEssenceBase* tex = SetUpQXTextureDDSInstance(chunk.get());
    ASSERT_EQ(tex->AttachChunkData(chunk.get()), 1);
    RykPrimitiveSetType(kRykPrimType2DTexture);
    RykPrimitiveSetUpBlendMode(5);
    RykPrimitiveSetUpTexture(tex, 0, -1, -1);
    RykPrimitiveBegin(0);
    RykPrimitiveEnd();
    EXPECT_EQ(g_bObjectiveDraw, 0);
    qxSetPrimitiveBlend(kQxPrimBlendNormal);  // as a model draw would change it
    RykPopCurrentTexParameter();
    RykPrimitiveSetType(kRykPrimType2DTexture);
    RykPrimitiveBegin(0);
    EXPECT_EQ(g_bObjectiveDraw, 0);
    EXPECT_EQ(qxgDrawPrimBlend, kQxPrimBlendSubtract);  // the batch's blend again
    EXPECT_EQ(g_pCurrentTexture, tex);
    RykPrimitiveEnd();
    // Without a current texture nothing is re-applied and the flag stays.
    RykPrimitiveCleanup();
    RykPopCurrentTexParameter();
    RykPrimitiveBegin(0);
    EXPECT_EQ(g_bObjectiveDraw, 1);
    RykPrimitiveEnd();
    delete tex;
}

TEST_F(Primitives, TexturedQuadCoversItsPixels) {
    // A white texture, a 2D quad over the left half of the screen under an identity projection.
    QxDdsSpec spec;
    spec.width = spec.height = 4;
    ArenaChunk chunk(QxWriteDds(spec, std::vector<uint8_t>(64, 0xFF)), "DDS ");
    RykEssenceBase* tex = SetUpQXTextureDDSInstance(chunk.get());
    ASSERT_EQ(tex->AttachChunkData(chunk.get()), 1);
    RykEnv* env = _gpCurrentEnv;
    env->m_screenWidth = env->m_screenHeight = kSize;
    RykMatrixUnit(&env->m_projection);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    const uint32_t red = 0xFF0000FFu;
    const _rykPrimitivePolygon q[4] = {{0, 0, 0, red, 0, 0}, {0, 64, 0, red, 0, 1}, {32, 0, 0, red, 1, 0},
                                       {32, 64, 0, red, 1, 1}};
    RykPrimitiveSetType(kRykPrimType2DTexture);
    RykPrimitiveSetUpBlendMode(3);
    RykPrimitiveSetUpTexture(tex, 0, -1, -1);
    RykPrimitiveBegin(kRykPrimNoDepthTest);
    RykPrimitiveDrawTexturePolygonStrip2D(q, 4, nullptr);
    RykPrimitiveEnd();
    EXPECT_EQ(Rgb(16, 32), 0xFF0000u);
    EXPECT_EQ(Rgb(48, 32), 0u);
    m_ctx.SavePng("scene_primitive_quad");
    delete tex;
}

}  // namespace
