// The screen copy, the screen quad and the texture swap drawn under the headless X server: the
// screen read into a registered texture (read back with glGetTexImage), the clipped and projected
// rectangles, the quad that redraws the screen through a registered program, and the swap copy
// that never owns a texture.
#include <utility>
#include <vector>

#include "game/effects/ufm_post_effect.h"
#include "game/effects/ufm_texture_copy.h"
#include "game/effects/ufm_texture_swap.h"
#include "game/effects/ufv_mgr.h"
#include "qxlib/Math/qxmath.h"
#include "qxlib/Texture/qxtexture.h"
#include "qxlib/qxglproc.h"
#include "scene/kernel/ryk_buffer.h"
#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_env.h"
#include "scene/kernel/ryk_heap.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_sort.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/ulfrexwriter/ub_params.h"
#include "tools/ulfrexwriter/ub_screen_params.h"
#include "utility/ulfrex/ufk_branch.h"
#include "utility/ulfrex/ufk_leaf.h"
// Last: it brings X11's macros.
#include "tests/utility/ulfrex/momentum/draw_fixture.h"

namespace {

// One side length serves the drawing, the textures and the environment's screen, so a screen pixel
// and a texel of the copy have the same coordinates and the tests can compare them directly.
constexpr int kSize = kDrawingSize;
// Ids under which the buffer manager finds a texture list or a program. SetUp registers kTarget
// for each test; the other two are registered only by the tests that need them.
constexpr int kTarget = 71, kSource = 72, kProgram = 73;

// Plays one effect command on a one-leaf trunk and checks the pixels it leaves. SetUp registers an
// empty target texture under kTarget and fixes the camera; a test then paints the screen, starts
// the command with PlayOn, runs DrawFrame and reads the target with Texel or the screen with
// ExpectRgb. The painting has to come before DrawFrame, because the copy takes whatever is on the
// screen when its sorted node is drawn.
class ScreenCopy : public EffectDrawing {
protected:
    void SetUp() override {
        EffectDrawing::SetUp();
        // A skip in the base SetUp returns only from the base, so it has to be checked here before
        // the registry and the environment are used.
        if (IsSkipped()) return;
        _ufvAttachAllSystemMomentums(m_pRegistry);
        RykEnv* env = _gpCurrentEnv;
        env->m_screenWidth = env->m_screenHeight = kSize;
        QXS_MATRIX p;
        qxMakePerspectiveMatrix(&p, 0x2000, 1.0f, 1.0f, 100.0f);
        memcpy(env->m_projection.m, &p, sizeof p);
        // The camera sits at the origin and looks down -Z, so a trunk placed at z = -5 is ahead of
        // it and one at z = 5 behind it. The placements made with At rely on this.
        env->m_pCamera->SetPosition(0, 0, 0);
        env->m_pCamera->SetTarget(0, 0, -10);
        // All zero, so a texel that no copy reached reads 0x000000.
        m_target = Texture(0x00000000);
        m_list = List(m_target);
        RykBufferManagerAttach(m_list, kTarget, 0);
    }
    // Ids are detached before the lists they point to are freed, and the textures go while the
    // base still has its context. This also runs after a skipped SetUp, when both vectors are
    // empty and the loops do nothing.
    void TearDown() override {
        RykBufferManagerDetach(kTarget);
        RykBufferManagerDetach(kSource);
        RykBufferManagerDetach(kProgram);
        for (QXS_TEXLIST* l : m_lists) RykHeapFree(l, 0);
        for (GLuint t : m_textures) glDeleteTextures(1, &t);
        EffectDrawing::TearDown();
    }
    GLuint Texture(uint32_t rgba) {
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        // The words are uploaded as bytes in R, G, B, A order, so on a little-endian machine red
        // is the lowest byte: 0xFF0000FF is opaque red and 0xFF00FF00 opaque green. Texel returns
        // the opposite order, 0xRRGGBB.
        const std::vector<uint32_t> texels(kSize * kSize, rgba);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        // There is only level 0, and the default minifying filter would need mipmaps for the
        // texture to be complete. Nearest also keeps neighbouring colours from blending.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        m_textures.push_back(t);
        return t;
    }
    QXS_TEXLIST* List(GLuint texture) {
        void* memory = RykHeapAlloc(static_cast<unsigned>(qxEstimateTexlistSize(1)), 0);
        QXS_TEXLIST* list = nullptr;
        qxSetUpTexlist(&list, 1, memory);
        list->entries.get()[0].texture = texture;
        // Kept is the allocated block, which RykHeapFree needs, and not the list pointer that
        // qxSetUpTexlist hands back. The texture name in the entry stays owned by m_textures.
        m_lists.push_back(static_cast<QXS_TEXLIST*>(memory));
        return list;
    }
    // The texture's texel (x, y from the bottom) as 0xRRGGBB.
    static uint32_t Texel(GLuint texture, int x, int y) {
        std::vector<uint8_t> t(kSize * kSize * 4);
        glBindTexture(GL_TEXTURE_2D, texture);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.data());
        // Rows come bottom first with four bytes to a texel, so y counts upwards as it does for
        // glScissor. Alpha is dropped.
        const uint8_t* p = &t[(y * kSize + x) * 4];
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    // A rectangle of the screen in one colour.
    static void Paint(int x, int y, int w, int h, float r, float g, float b) {
        // glClear obeys the scissor box, which confines the colour to the rectangle. The test is
        // switched off again so that later drawing is not clipped.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    // The command on a hidden primitive leaf with a texture of its own, at `at`.
    void PlayOn(const UbMomData& mom, const RyMatrix& at) {
        UbLeafControl c;
        c.flags = 0x002;
        c.nodeKind = 8;
        c.lifeMin = -1.0f;
        c.emitInterval = 0.0f;
        c.resources[0] = {0};
        UbMomList l;
        l.moms = {mom};
        c.lists = {l};
        UbBranchData b;
        b.leaves = {c};
        UbTrunkData t;
        t.branches = {b};
        // Play makes the trunk, so its place can be written only after this call, and must be
        // before the first frame.
        Play({t}, {{UbPlainChunk("DDS ", QxWriteDds(QxDdsSpec(), std::vector<uint8_t>(64, 0xFF))), -1}});
        *m_pTrunk->GetCoordinateMatrix() = at;
    }
    // A frame over what is on the screen, with the sorted nodes drawn as the renderer draws them.
    void DrawFrame() {
        // ServerDraw only queues the nodes in the sort manager; the pixels change in the two draw
        // passes after Sort. Sort takes the environment's camera, so the test without a camera
        // does not come through here.
        m_pTrunk->ServerExec(1.0f);
        m_pTrunk->ServerDraw();
        RykSpangleSortManager* sort = m_pSpangles->m_pSortManager;
        sort->Sort(_gpCurrentEnv->m_pCamera);
        sort->DrawOpaque(1e30f, 1);
        sort->DrawTranslucent(-1e30f, 0);  // back to front, down to the nearest
        sort->Release();
        m_pTrunk->ServerPostExec();
        glFinish();
    }
    static RyMatrix At(float x, float y, float z) {
        RyMatrix m;
        RykMatrixUnit(&m);
        // Elements 12 to 14 hold the translation; the rest stays the identity.
        m.m[12] = x, m.m[13] = y, m.m[14] = z;
        return m;
    }
    // Needs a trunk from Play whose first leaf has a primitive node, as the static cast checks
    // nothing.
    RykSpanglePrimitive* LeafNode() const {
        return static_cast<RykSpanglePrimitive*>(m_pTrunk->m_ppBranches[0]->m_ppLists[0]->m_status.node);
    }

    GLuint m_target = 0;
    QXS_TEXLIST* m_list = nullptr;
    std::vector<QXS_TEXLIST*> m_lists;
    std::vector<GLuint> m_textures;
};

TEST_F(ScreenCopy, TheWholeScreenGoesIntoTheRegisteredTexture) {
    Paint(0, 0, kSize / 2, kSize, 1, 0, 0);
    Paint(kSize / 2, 0, kSize / 2, kSize, 0, 0, 1);
    // Painted last, over the red half, so that a copy turned upside down would show red at (3, 3).
    Paint(0, 0, 8, 8, 0, 1, 0);
    PlayOn(UbMom(810004, UbTextureCopyBlock(kTarget, 0)), At(0, 0, -5));
    DrawFrame();
    m_ctx.SavePng("screen_copy_pattern");
    EXPECT_EQ(Texel(m_target, 20, 40), 0xFF0000u);
    EXPECT_EQ(Texel(m_target, 50, 40), 0x0000FFu);
    EXPECT_EQ(Texel(m_target, 3, 3), 0x00FF00u) << "the bottom left stays at the bottom left";
}

TEST_F(ScreenCopy, ARectangleBeyondTheLeftEdgeIsClippedToTheScreen) {
    Paint(0, 0, kSize, kSize, 0, 1, 0);
    RykSpangleCopyTexture node;
    // In order: target id, copy mode, scale, distance mode and distance offset. The node is used
    // without a trunk, and the rectangle is handed to CopyTexture directly.
    const _ufmTextureCopyParam p = {kTarget, 2, 1.0f, 0, 0.0f};
    node.SetCopyParam(p, kSize, kSize);
    // Columns -10 to 39 are asked for. The ten left of the screen are cut off, which leaves 0 to
    // 39: texel 39 is green and texel 40 still black.
    node.CopyTexture(m_list, -10, 0, 50, kSize);
    EXPECT_EQ(Texel(m_target, 0, 10), 0x00FF00u);
    EXPECT_EQ(Texel(m_target, 39, 10), 0x00FF00u);
    EXPECT_EQ(Texel(m_target, 40, 10), 0x000000u) << "40 columns";
}

TEST_F(ScreenCopy, ABoxAcrossTheCameraPlaneCopiesAllAndASquareBehindItNothing) {
    // The corner and the middle together tell three results apart: both white is a full copy, both
    // black none, and a black corner with a white middle a rectangle around the centre.
    struct Case { int mode; float z; float scale; uint32_t corner, middle; const char* what; };
    const Case cases[] = {
        {1, -0.5f, 1.0f, 0xFFFFFFu, 0xFFFFFFu, "box across the camera plane: everything"},
        {2, 5.0f, 64.0f, 0x000000u, 0x000000u, "square behind: nothing"},
        {2, -5.0f, 16.0f, 0x000000u, 0xFFFFFFu, "square ahead: around the middle"},
        {7, -5.0f, 16.0f, 0x000000u, 0x000000u, "no such mode"},
    };
    for (const Case& c : cases) {
        glBindTexture(GL_TEXTURE_2D, m_target);
        const std::vector<uint32_t> black(kSize * kSize, 0);
        // Blackened for each case, since white left by the case before would pass for a copy.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, black.data());
        Paint(0, 0, kSize, kSize, 1, 1, 1);
        PlayOn(UbMom(810004, UbTextureCopyBlock(kTarget, c.mode, c.scale)), At(0, 0, c.z));
        DrawFrame();
        EXPECT_EQ(Texel(m_target, 1, 1), c.corner) << c.what;
        EXPECT_EQ(Texel(m_target, 32, 32), c.middle) << c.what;
    }
    // Without a camera the box and the square copy nothing.
    RykCamera* camera = _gpCurrentEnv->m_pCamera;
    // The box is placed as in the first case, which copied everything, so the missing camera alone
    // makes the difference. The node is not even queued.
    _gpCurrentEnv->m_pCamera = nullptr;
    PlayOn(UbMom(810004, UbTextureCopyBlock(kTarget, 1)), At(0, 0, -0.5f));
    glBindTexture(GL_TEXTURE_2D, m_target);
    const std::vector<uint32_t> black(kSize * kSize, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, black.data());
    m_pTrunk->ServerExec(1.0f);
    m_pTrunk->ServerDraw();
    EXPECT_EQ(m_pSpangles->m_pSortManager->m_count, 0) << "not attached";
    m_pSpangles->m_pSortManager->Release();
    // The checks above are EXPECTs, which do not return, so the camera is put back even when one
    // of them fails.
    _gpCurrentEnv->m_pCamera = camera;
}

TEST_F(ScreenCopy, TheScreenQuadRedrawsTheScreenUnchangedFromItsCopy) {
    Paint(0, 0, kSize, kSize, 0, 0, 1);
    // Only one quarter is red, so a quad mirrored in either direction would put it in the wrong
    // corner.
    Paint(0, kSize / 2, kSize / 2, kSize / 2, 1, 0, 0);  // top left red
    // No program (-1), and the last argument 1 has the screen copied into the target before the
    // quad is drawn from it.
    PlayOn(UbMom(810008, UbScreenQuadBlock(kTarget, -1, 1)), At(0, 0, 0));
    DrawFrame();
    m_ctx.SavePng("screen_quad_redrawn");
    ExpectRgb(16, 48, 255, 0, 0, "top left");
    ExpectRgb(48, 48, 0, 0, 255, "top right");
    ExpectRgb(16, 16, 0, 0, 255, "bottom left");
    EXPECT_EQ(Texel(m_target, 16, 48), 0xFF0000u) << "copied first";
}

TEST_F(ScreenCopy, ARegisteredProgramDrawsTheQuadWithItsSamplerOnUnitZero) {
    const char* vs = "void main() { gl_TexCoord[0] = gl_MultiTexCoord0; gl_Position = ftransform(); }";
    // The swizzle exchanges red and blue, so the colour on the screen shows whether the program
    // drew the quad.
    const char* fs = "uniform sampler2D sampler1;"
                     "void main() { gl_FragColor = texture2D(sampler1, gl_TexCoord[0].st).bgra; }";
    GLhandleARB program = qxgGL.CreateProgramObjectARB();
    for (auto [type, source] : {std::pair{GL_VERTEX_SHADER_ARB, vs}, std::pair{GL_FRAGMENT_SHADER_ARB, fs}}) {
        GLhandleARB s = qxgGL.CreateShaderObjectARB(type);
        qxgGL.ShaderSourceARB(s, 1, &source, nullptr);
        qxgGL.CompileShaderARB(s);
        qxgGL.AttachObjectARB(program, s);
    }
    qxgGL.LinkProgramARB(program);
    // Pointed elsewhere first: the quad must set it.
    qxgGL.UseProgramObjectARB(program);
    const GLint sampler = qxgGL.GetUniformLocationARB(program, "sampler1");
    // The location is -1 if linking failed or the uniform is not active.
    ASSERT_GE(sampler, 0);
    // A sampler uniform starts at 0, so without this 3 the check for unit 0 would pass even if the
    // quad never set it. Uniform1iARB acts on the program in use, hence the calls around it.
    qxgGL.Uniform1iARB(sampler, 3);
    qxgGL.UseProgramObjectARB(0);
    // The manager stores a pointer, so the handle itself travels as the pointer's value; there is
    // no memory behind it.
    RykBufferManagerAttach(reinterpret_cast<const void*>(uintptr_t(program)), kProgram, 0);
    // The texture red: the program shows it blue.
    glBindTexture(GL_TEXTURE_2D, m_target);
    const std::vector<uint32_t> red(kSize * kSize, 0xFF0000FFu);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, red.data());
    QxTestClear();
    // The last argument is 0 here: no screen copy, so the red just uploaded is what the program
    // samples.
    PlayOn(UbMom(810008, UbScreenQuadBlock(kTarget, kProgram, 0)), At(0, 0, 0));
    DrawFrame();
    ExpectRgb(32, 32, 0, 0, 255, "through the program");
    GLint unit = -1;
    qxgGL.UseProgramObjectARB(program);
    const auto getUniform = reinterpret_cast<PFNGLGETUNIFORMIVARBPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glGetUniformivARB")));
    ASSERT_NE(getUniform, nullptr);
    getUniform(program, sampler, &unit);
    qxgGL.UseProgramObjectARB(0);
    EXPECT_EQ(unit, 0);
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0) << "put back";
    qxgGL.DeleteObjectARB(program);
}

TEST_F(ScreenCopy, TheSwapShowsTheSourceInItsSlotAndGivesTheLeafItsOwnBack) {
    const GLuint source = Texture(0xFF00FF00u);
    RykBufferManagerAttach(List(source), kSource, 0);
    struct Case { int slot; bool swapped; };
    // The leaf's list has one entry, so only slot 0 exists. Slots 1 and -1 still get a copied
    // list, but its entry keeps the leaf's own texture.
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{-1, false}}) {
        UbMomData m = UbMom(810003, UbTextureSwapBlock(0, c.slot, kSource), 0, 2);
        PlayOn(m, At(0, 0, -5));
        DrawFrame();
        RykEssenceBase* own = m_pData->GetResourcePtr(0);
        const auto* copy = dynamic_cast<RykEssenceTextureSwap*>(LeafNode()->GetTexture());
        ASSERT_NE(copy, nullptr) << c.slot;
        EXPECT_EQ(copy->m_pTexList->entries.get()[0].texture == source, c.swapped) << c.slot;
        const GLuint ownName = static_cast<RykEssenceTextureBase*>(own)->m_pTexList->entries.get()[0].texture;
        EXPECT_NE(ownName, source) << "the leaf's own list is untouched";
        // The first frame lay inside the command's window of 0 to 2; three more carry it past the
        // end.
        for (int f = 0; f < 3; ++f) DrawFrame();
        EXPECT_EQ(LeafNode()->GetTexture(), own) << "given back when the window ends";
        // Deleting the trunk takes the swap's copy with it, and both textures must outlive that.
        // The data goes afterwards, because the leaf used its resources. The pointers are cleared
        // as the next pass plays anew.
        delete m_pTrunk;
        m_pTrunk = nullptr;
        EXPECT_TRUE(glIsTexture(ownName));
        EXPECT_TRUE(glIsTexture(source));
        delete m_pData;
        m_pData = nullptr;
    }
}

// An essence that is not a texture.
class NotTexture : public RykEssenceBase {
public:
    unsigned GetMatchingId() override { return GetId(); }
    int AttachChunkData(RyChunk*) override {
        // This type is what tells the essence from a texture; the swap must not reach for a
        // texture list in it.
        m_type = ZvTag("MOTN");
        return 1;
    }
    static RykEssenceBase* SetUp(RyChunk*) { return new NotTexture; }
    // Has to match the tag of the chunk given to Play below, since the essence server picks the
    // class by this id.
    static unsigned GetId() { return RykTag("NTEX"); }
};

TEST_F(ScreenCopy, TheSwapNeverTakesALeafTextureThatIsNotOne) {
    const GLuint source = Texture(0xFF00FF00u);
    RykBufferManagerAttach(List(source), kSource, 0);
    // Registered before Play, which turns the chunks into essences.
    m_pEssences->AttachEssence(NotTexture::SetUp, NotTexture::GetId);
    UbLeafControl c;
    c.nodeKind = 8;
    c.lifeMin = -1.0f;
    c.emitInterval = 0.0f;
    // Indices into the chunks passed to Play: 0 is the DDS texture and 1 the NTEX chunk.
    c.resources[0] = {0, 1};
    UbMomList l;
    // Texture 1 is no texture, texture 5 none at all.
    l.moms = {UbMom(810003, UbTextureSwapBlock(1, 0, kSource)), UbMom(810003, UbTextureSwapBlock(5, 0, kSource))};
    c.lists = {l};
    UbBranchData b;
    b.leaves = {c};
    UbTrunkData t;
    t.branches = {b};
    Play({t}, {{UbPlainChunk("DDS ", QxWriteDds(QxDdsSpec(), std::vector<uint8_t>(64, 0xFF))), -1},
               {UbPlainChunk("NTEX", {0}), -1}});
    DrawFrame();
    DrawFrame();
    _ufkLeaf* leaf = m_pTrunk->m_ppBranches[0]->m_ppLists[0];
    // Both commands on the leaf are texture swaps, which makes the cast in the loop valid. A null
    // m_pSwap means that no copy was made.
    for (_ufkMomBase* m = leaf->m_pMoms; m; m = m->m_pNext)
        EXPECT_EQ(static_cast<_ufmTextureSwap*>(m)->m_pSwap, nullptr);
    EXPECT_EQ(dynamic_cast<RykEssenceTextureSwap*>(LeafNode()->GetTexture()), nullptr);
}

}  // namespace
