// Sprites in the scene kernel: the "DBLK" essences, the cell-sprite spangle's player, its quads
// (colour, mirroring and pixels read back), and the primitive and light spangles.
#include <vector>

#include "qxlib/qxglproc.h"
#include "scene/csl_spangle.h"
#include "scene/kernel/ryk_env.h"
#include "scene/kernel/ryk_heap.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_primitive_spangle.h"
#include "scene/qx/ryk_light_spangle.h"
#include "scene/qx/ryk_qx_essence.h"
#include "scene/qx/ryk_qx_texture.h"
#include "tests/scene/csl/csl_fixture.h"
#include "tests/scene/qx/qx_fixture.h"
#include "tools/qxwriter/dds_writer.h"

namespace {

// Records the colours and texture coordinates a draw sends.
struct Sent {
    // Static, because the GL table takes plain function pointers and the recorders have no object
    // to write to. What was recorded stays until it is cleared, so a test empties both lists
    // before it draws.
    static inline std::vector<std::vector<int>> colors;
    static inline std::vector<std::vector<float>> uvs;
    static void Color4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a) { colors.push_back({r, g, b, a}); }
    static void TexCoord2f(GLfloat u, GLfloat v) { uvs.push_back({u, v}); }
};

class Sprites : public SceneGL {
protected:
    // The three essences of a one-cast sprite over a white 4 x 4 texture.
    void Make(const DblkScene& scene, uint32_t drawFlags = 0) {
        // Works on a copy, since the caller's scene is const. The flags parameter replaces
        // whatever draw flags that scene had, also when it is left at 0.
        DblkScene s = scene;
        s.families[0].faces[0].drawFlags = static_cast<int32_t>(drawFlags);
        m_sceneChunk.reset(new ArenaChunk(WriteDblkScene(s), "DBLK"));
        m_cropChunk.reset(new ArenaChunk(WriteDblkTexCrops(OneCropList()), "DBLK"));
        QxDdsSpec spec;
        // 64 bytes of 0xFF are 4 x 4 pixels of four bytes, all opaque white.
        m_texChunk.reset(new ArenaChunk(QxWriteDds(spec, std::vector<uint8_t>(64, 0xFF)), "DDS "));
        // Scene and crops go through the same set-up function, so the kind of essence depends on
        // the block inside the chunk. The chunks are kept in members because the essences are
        // attached to them.
        m_scene = SetUpQXZeroZedozoInstance(m_sceneChunk->get());
        m_crops = SetUpQXZeroZedozoInstance(m_cropChunk->get());
        m_tex = SetUpQXTextureDDSInstance(m_texChunk->get());
        ASSERT_NE(m_scene, nullptr);
        ASSERT_NE(m_crops, nullptr);
        EXPECT_EQ(m_scene->AttachChunkData(m_sceneChunk->get()), 1);
        EXPECT_EQ(m_crops->AttachChunkData(m_cropChunk->get()), 1);
        EXPECT_EQ(m_tex->AttachChunkData(m_texChunk->get()), 1);
    }
    void TearDown() override {
        // The essences go before the base class ends its set-up, while the chunks they are
        // attached to are still alive. Deleting a null pointer does nothing, so this also holds
        // when Make stopped early.
        delete m_scene;
        delete m_crops;
        delete m_tex;
        SceneGL::TearDown();
    }
    // A screen of kSize pixels under an identity projection: pixels map straight to the view.
    void Screen() {
        // Call this before drawing: it makes the environment's screen as large as the test's
        // picture and clears both the environment's projection and GL's own. The matrix mode is
        // left at model-view, and the depth test is off so that depth cannot reject the sprite.
        RykEnv* env = _gpCurrentEnv;
        env->m_screenWidth = env->m_screenHeight = kSize;
        RykMatrixUnit(&env->m_projection);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glDisable(GL_DEPTH_TEST);
    }
    std::unique_ptr<ArenaChunk> m_sceneChunk, m_cropChunk, m_texChunk;
    RykEssenceBase* m_scene = nullptr;
    RykEssenceBase* m_crops = nullptr;
    RykEssenceBase* m_tex = nullptr;
};

TEST_F(Sprites, ThePlayerComesWithTheThirdResource) {
    Make(OneCastScene(32, 32, 16, 16));
    // The chunk type is right but the block's tag is unknown, so no essence is made.
    ArenaChunk other(WriteDblk("XXXX", {}), "DBLK");
    EXPECT_EQ(SetUpQXZeroZedozoInstance(other.get()), nullptr);
    SpangleZeroZedozo* s = new SpangleZeroZedozo;
    EXPECT_EQ(s->GetZeroZedozoMotionMaxFrame(), 0.0f);
    // Attaching depends on the order: a texture is kept by the crop set, so one that comes earlier
    // is dropped, as the null check after the crops shows. Attached again it stays, but the player
    // is not made until the scene arrives.
    s->AttachResource(m_tex);  // before a crop set: nothing
    s->AttachResource(m_crops);
    EXPECT_EQ(s->m_pCrops->GetTexture(), nullptr);
    s->AttachResource(m_tex);
    EXPECT_EQ(s->m_pPlayer, nullptr);
    s->AttachResource(m_scene);
    ASSERT_NE(s->m_pPlayer, nullptr);
    // The 60 is the default end frame of OneCastScene; without a player the same call gave 0.
    EXPECT_EQ(s->GetZeroZedozoMotionMaxFrame(), 60.0f);
    s->SetZeroZedozoActionNo(0);
    EXPECT_EQ(s->m_pPlayer->GetFrame(), 60.0f);  // skipped to the bank's end
    delete s;
}

TEST_F(Sprites, QuadColourAndMirroredCoordinates) {
    Make(OneCastScene(32, 32, 16, 16), 0x400);
    Screen();
    SpangleZeroZedozo* s = new SpangleZeroZedozo;
    s->AttachResource(m_crops);
    s->AttachResource(m_tex);
    s->AttachResource(m_scene);
    // Half alpha on an opaque corner is 255 * 0.5 = 127.5, cut to the 127 checked below.
    s->m_pPlayer->SetColor(1, 1, 1, 0.5f);
    s->SetMotionFrame(0.0f);
    // The whole table is saved and put back right after the draw, ahead of the assertions, so a
    // failing one cannot leave the recorders in place for later tests.
    const QXS_GLPROCS saved = qxgGL;
    Sent::colors.clear();
    Sent::uvs.clear();
    qxgGL.Color4ub = Sent::Color4ub;
    qxgGL.TexCoord2f = Sent::TexCoord2f;
    s->ServerDraw(1);
    qxgGL = saved;
    ASSERT_EQ(Sent::colors.size(), 4u);
    EXPECT_EQ(Sent::colors[0][3], 127);  // an opaque corner at half the player's alpha
    EXPECT_EQ(Sent::uvs[0][0], 1.0f);    // left and right exchanged
    EXPECT_EQ(Sent::uvs[2][0], 0.0f);
    delete s;
}

TEST_F(Sprites, OneCastSceneDrawsItsQuad) {
    Make(OneCastScene(8, 16, 32, 24));
    Screen();
    SpangleZeroZedozo* s = new SpangleZeroZedozo;
    s->AttachResource(m_crops);
    s->AttachResource(m_tex);
    s->AttachResource(m_scene);
    s->SetMotionFrame(0.0f);
    s->ServerDraw(1);
    // Screen pixels (8, 16) to (40, 40), y downwards; read back with y upwards.
    EXPECT_EQ(Rgb(20, kSize - 1 - 28), 0xFFFFFFu);
    // With the sprite over x 8 to 40 and y 16 to 40, these three points lie 4 pixels to the left,
    // below and to the right of it. They catch a quad that is drawn too large or shifted.
    EXPECT_EQ(Rgb(4, kSize - 1 - 28), 0u);
    EXPECT_EQ(Rgb(20, kSize - 1 - 44), 0u);
    EXPECT_EQ(Rgb(44, kSize - 1 - 20), 0u);
    m_ctx.SavePng("scene_sprite_quad");
    delete s;
}

TEST_F(Sprites, PrimitiveSpangleQueueAndLeaf) {
    RykSpanglePrimitive* p = new RykSpanglePrimitive;
    EXPECT_EQ(p->m_type, ZvTag("RBPM"));
    const RyColorReal c = {1, 0.5f, 0, 1};
    p->CtrlMaterialColor(RYK_COLOR_BLEND_SET, &c);
    // Red is in the highest byte and alpha in the lowest; 0.5 becomes 127, which is 0x7F.
    EXPECT_EQ(p->PackedMaterialColor(), 0xFF7F00FFu);
    // Two steps of 0.5 move the whole window: the left edge goes from 0 to 1 and the right edge
    // from 1 to 2, and the leaf's vertices follow. SetUV places the window instead, so a top of
    // 0.5 puts the bottom at 1.5.
    p->AddUV(0, 0.5f, 0);
    p->AddUV(0, 0.5f, 0);
    EXPECT_EQ(p->m_uL, 1.0f);
    EXPECT_EQ(p->m_uR, 2.0f);
    EXPECT_EQ(p->m_leaf[2].u, 2.0f);
    p->SetUV(0, 0.25f, 0.5f);
    EXPECT_EQ(p->m_vB, 1.5f);
    // Without a texture nothing draws, yet the queue empties.
    _rykPrimitivePolygon quad[4] = {};
    // The queue keeps a pointer to this data and does not copy it, so it has to live until
    // ServerDraw.
    _rykPrimEntryTex2D e2d = {quad, 4, 0, -1, 0};
    p->DrawPrimitiveEntry(kRykPrimEntry2D, &e2d);
    p->DrawPrimitiveEntry(kRykPrimEntryTex2D, &e2d);
    // The first entry uses the record inside the object itself; the second one is linked behind
    // it.
    EXPECT_EQ(p->m_pHead, &p->m_first);
    EXPECT_NE(p->m_pTail, &p->m_first);
    p->ServerDraw(0);
    EXPECT_EQ(p->m_pHead, nullptr);
    EXPECT_EQ(p->m_surfaceOverride, -1);
    delete p;
}

// A frame's queue up to the object's own records takes nothing from the kernel heap, frame after
// frame; a longer one still queues every entry, in order, and gives the extra records back.
TEST_F(Sprites, PrimitiveSpangleQueueUsesOwnRecordsFirst) {
    RykSpanglePrimitive* p = new RykSpanglePrimitive;
    // An entry whose address falls within the object is one of its own records; one outside had to
    // be taken from the heap.
    const auto* lo = reinterpret_cast<const char*>(p);
    const auto inside = [&](const _rykPrimEntry* e) {
        const auto* a = reinterpret_cast<const char*>(e);
        return a >= lo && a < lo + sizeof(*p);
    };
    constexpr int kOwn = RykSpanglePrimitive::kOwnEntries;
    _rykPrimitivePolygon quad[4] = {};
    _rykPrimEntryTex2D data[kOwn + 2] = {};
    // The middle frame queues two entries too many. The third goes back to the short length and
    // must again use only the object's own records, which shows that a long frame leaves nothing
    // behind.
    for (int frame = 0; frame < 3; ++frame) {
        const int n = frame == 1 ? kOwn + 2 : kOwn;
        for (int i = 0; i < n; ++i) {
            data[i] = {quad, 4, 0, -1, 0};
            // The types run through 0 to 3, so an entry that lost its type or its place in the
            // order would show up in the walk below.
            p->DrawPrimitiveEntry(unsigned(i % 4), &data[i]);
        }
        int i = 0;
        for (const _rykPrimEntry* e = p->m_pHead; e; e = e->next, ++i) {
            ASSERT_LT(i, n);
            EXPECT_EQ(e->data, &data[i]);
            EXPECT_EQ(e->type, unsigned(i % 4));
            EXPECT_EQ(inside(e), i < kOwn) << "frame " << frame << " entry " << i;
            if (!inside(e)) {
                EXPECT_EQ(RykHeapGetBlockType(e, 0), 2u);
            }
        }
        // The walk must also reach the full number, or entries dropped from the end would go
        // unnoticed.
        EXPECT_EQ(i, n);
        p->ServerDraw(0);
        EXPECT_EQ(p->m_pHead, nullptr);
    }
    // A queue the spangle never drew is still given back.
    for (int i = 0; i < kOwn + 2; ++i) p->DrawPrimitiveEntry(kRykPrimEntry2D, &data[i]);
    // Two heap records are still queued here, so the destructor has to hand them back itself.
    delete p;
}

TEST_F(Sprites, LightSpangleWritesRecordsOfKnownTypes) {
    // The third case is a type that the spangle does not turn into a light: the slot has to stay
    // unused.
    struct Case {
        uint32_t type;
        bool written;
        uint32_t kind;
    } cases[] = {{0x1, true, kRykLightParallel}, {0x2, true, kRykLightPoint}, {0x4, false, 0}};
    for (const Case& c : cases) {
        QvifWriter w;
        w.BeginChunk(kQxTagLight);
        std::vector<float> data(16, 0.0f);
        data[1] = 0.25f;  // red
        data[5] = 2.0f;   // intensity
        data[6] = 7.0f;
        data[9] = 30.0f;
        // The record is written first and the typed pointer second; Link then fills the pointer's
        // slot, 4 bytes in behind the type. The pointer, not the record, is the chunk's main
        // entry.
        const uint32_t record = w.AddBytes(data.data(), data.size() * sizeof(float));
        const uint32_t ptr = w.Add(QXS_LIGHTPTR{c.type, {}});
        w.Link(ptr + 4, record);
        w.SetMain(ptr);
        w.EndChunk();
        ArenaChunk chunk(w.Finish());
        RykEssenceBase* e = SetUpQXDataInstance(chunk.get());
        ASSERT_NE(e, nullptr);
        e->AttachChunkData(chunk.get());
        RykSpangleLight* l = new RykSpangleLight;
        EXPECT_EQ(l->m_type, ZvTag("RBLT"));
        l->AttachResource(e);
        // Empties the light slots first, so a record left by an earlier case cannot pass for one
        // written by this case.
        _gpCurrentEnv->ReleaseLightData();
        l->ServerExec();
        _rykSpangleLightData* d = &_gpCurrentEnv->m_pLights[0];
        EXPECT_EQ(d->m_inUse != 0, c.written) << c.type;
        if (c.written) {
            EXPECT_EQ(d->m_kind, c.kind);
            EXPECT_EQ(d->m_color.r, 0.25f);
            EXPECT_EQ(d->m_intensity, 2.0f);
            // The same float, number 6 of the record, is read as the position's x for a point
            // light and as the direction's x for a parallel one.
            if (c.kind == kRykLightPoint) {
                EXPECT_EQ(d->m_position.x, 7.0f);
                EXPECT_EQ(d->m_range[0], 30.0f);
            } else {
                EXPECT_EQ(d->m_direction.x, 7.0f);
            }
        }
        // The spangle goes before the essence it is attached to, and the chunk, a local of the
        // loop, outlives both.
        delete l;
        delete e;
    }
}

}  // namespace
