// Texture lists, unit selection and the debug colours, with GL state read back.
#include "tests/support/gl_test_context.h"

#include "qxlib/Fog/qxfog.h"
#include "qxlib/System/qxsystem.h"
#include "qxlib/Texture/qxtexture.h"
#include "tests/qxlib/Shader/shader_fixture.h"

namespace {

// Reads one integer of GL state. For a texture binding GL answers for the active unit, so the
// binding checks below depend on which unit was selected last.
GLint Int(GLenum what) {
    GLint v = 0;
    glGetIntegerv(what, &v);
    return v;
}

std::vector<float> CurrentColor() {
    std::vector<float> c(4);
    glGetFloatv(GL_CURRENT_COLOR, c.data());
    return c;
}

TEST(QxTexList, SetUpInTheBuffer) {
    // A list is an 8-byte header followed by 16 bytes per entry: 8 + 3 * 16 = 56.
    EXPECT_EQ(qxEstimateTexlistSize(0), 8);
    EXPECT_EQ(qxEstimateTexlistSize(3), 56);
    void* buffer = ZvArenaAlloc(qxEstimateTexlistSize(3));
    // Filled with a non-zero pattern, so the zeros checked below must come from the set-up.
    std::memset(buffer, 0xAB, qxEstimateTexlistSize(3));
    QXS_TEXLIST* list = nullptr;
    qxSetUpTexlist(&list, 3, buffer);
    ASSERT_EQ(static_cast<void*>(list), buffer);
    EXPECT_EQ(list->count, 3);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(list->entries.get()), static_cast<uint8_t*>(buffer) + 8);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list->entries[i].texture, 0u);
        EXPECT_EQ(list->entries[i].reserved, 0u);
    }
    QXS_TEXLIST* current = nullptr;
    qxSetTextureList(nullptr);
    // Asking for the list fails with -1 in two cases, when none is current and when the target
    // pointer is null; success gives 1.
    EXPECT_EQ(qxGetTextureList(&current), -1);
    qxSetTextureList(list);
    EXPECT_EQ(qxGetTextureList(nullptr), -1);
    EXPECT_EQ(qxGetTextureList(&current), 1);
    EXPECT_EQ(current, list);
    // The library keeps the pointer it was given, so it is cleared before the buffer goes away.
    qxSetTextureList(nullptr);
    ZvArenaFree(buffer);
}

class TexListGL : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_GL_CONTEXT_OR_SKIP(ctx_, 8, 8);
        // Fills in the number of texture units, the limit that the unit check in the first test is
        // about.
        qxCheckSupportedGLExtensions();
        buffer_ = ZvArenaAlloc(qxEstimateTexlistSize(2));
        qxSetUpTexlist(&list_, 2, buffer_);
        glGenTextures(2, names_);
        list_->entries[0].texture = names_[0];
        list_->entries[1].texture = names_[1];
    }
    void TearDown() override {
        // TearDown also runs when SetUp skipped for want of a context. The buffer is then still
        // null, and there are no textures to delete.
        if (!buffer_) return;
        glDeleteTextures(2, names_);
        qxSetTextureList(nullptr);
        ZvArenaFree(buffer_);
    }
    GlTestContext ctx_;
    void* buffer_ = nullptr;
    QXS_TEXLIST* list_ = nullptr;
    GLuint names_[2] = {};
};

TEST_F(TexListGL, BindsEntriesToUnits) {
    // Besides binding the entry, this makes the list current, which the qxSetTextureNum calls
    // below rely on.
    qxSetTexture(1, list_, 1);
    EXPECT_EQ(Int(GL_ACTIVE_TEXTURE), GL_TEXTURE1);
    EXPECT_EQ(static_cast<GLuint>(Int(GL_TEXTURE_BINDING_2D)), names_[1]);
    QXS_TEXLIST* current = nullptr;
    qxGetTextureList(&current);
    EXPECT_EQ(current, list_);

    qxSetTextureNum(0, 0);
    EXPECT_EQ(Int(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_EQ(static_cast<GLuint>(Int(GL_TEXTURE_BINDING_2D)), names_[0]);
    qxSetTextureNum(1, -1);  // only selects the unit
    EXPECT_EQ(Int(GL_ACTIVE_TEXTURE), GL_TEXTURE1);
    EXPECT_EQ(static_cast<GLuint>(Int(GL_TEXTURE_BINDING_2D)), names_[1]);
    qxSetTextureNum(1, 2);  // past the list: no texture rather than a read outside it
    EXPECT_EQ(Int(GL_TEXTURE_BINDING_2D), 0);

    const int units = qxgGLExtensions.textureUnits;
    // Cleared first, so that finding the list current again proves the refused call still stored
    // it.
    qxSetTextureList(nullptr);
    qxSetTexture(units, list_, 0);  // no such unit: nothing bound, the list still current
    EXPECT_EQ(Int(GL_ACTIVE_TEXTURE), GL_TEXTURE1);
    qxGetTextureList(&current);
    EXPECT_EQ(current, list_);

    // Binds a texture directly from its own record, without going through the current list.
    QXS_TEXINFO info = {names_[0], 0, 0, 0};
    qxSetTexInfo(2, &info);
    EXPECT_EQ(Int(GL_ACTIVE_TEXTURE), GL_TEXTURE2);
    EXPECT_EQ(static_cast<GLuint>(Int(GL_TEXTURE_BINDING_2D)), names_[0]);
    // A null record still selects the unit.
    qxSetTexInfo(0, nullptr);
    EXPECT_EQ(Int(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
}

TEST_F(TexListGL, DebugColours) {
    // The strip, mesh set and material calls share one colour table. A mesh set and its second
    // number combine into one index: 3 and 1 give 3 * 7 + 1 = 22, the same colour as material 22.
    qxPutColorStrip(0, 0, 0);
    const std::vector<float> strip = CurrentColor();
    qxPutColorMaterial(0);
    EXPECT_EQ(CurrentColor(), strip);
    qxPutColorMeshset(3, 1);
    const std::vector<float> meshSet = CurrentColor();
    qxPutColorStrip(0, 3, 1);
    EXPECT_EQ(CurrentColor(), meshSet);
    qxPutColorMaterial(22);  // 3 * 7 + 1
    EXPECT_EQ(CurrentColor(), meshSet);
    EXPECT_EQ(meshSet[3], 1.0f);

    qxPutColorNTexture(12);
    EXPECT_EQ(CurrentColor(), (std::vector<float>{1, 1, 1, 1}));
    qxPutColorNTexture(3);
    EXPECT_EQ(CurrentColor(), (std::vector<float>{0, 1, 1, 1}));

    QxModelBuilder b;
    b.AddGlMaterial(0, QxModelBuilder::DefaultColor(), QxModelBuilder::DefaultLogic(), {});
    // The first list is given three matrices and the second none, so the weight colours below
    // differ.
    b.AddVertexList(FxQuad(), 3);
    b.AddVertexList(FxQuad());
    b.AddTriangles({0, 1, 2});
    b.AddMeshSet(0, 0, 0);
    ModelFixture m = ModelFixture::Place(b);
    qxPutColorNWeight(m.VertexList(0));
    EXPECT_EQ(CurrentColor(), (std::vector<float>{1, 0, 1, 1}));
    qxPutColorNWeight(m.VertexList(1));
    EXPECT_EQ(CurrentColor(), (std::vector<float>{0, 0, 1, 1}));
    // A common list of a matrix count outside the table sets no colour.
    QXS_COMMONVERTEXLIST* common = static_cast<QXS_COMMONVERTEXLIST*>(ZvArenaAlloc(sizeof(QXS_COMMONVERTEXLIST)));
    std::memset(common, 0, sizeof *common);
    // The matrix count is packed into the element type, and this value names one that has no
    // colour. The colour of the previous call must survive, which is why the same blue is expected
    // twice.
    common->element[0].type = 0x600 | kQxCommonPosition;
    QXS_VERTEXLIST entry = {0x10000, {}};
    entry.desc = common;
    qxPutColorNWeight(&entry);
    EXPECT_EQ(CurrentColor(), (std::vector<float>{0, 0, 1, 1}));
    // The same entry with a known type sets a colour again, so it was the type that stopped the
    // call before.
    common->element[0].type = kQxCommonPositionNormalBlend4;
    qxPutColorNWeight(&entry);
    EXPECT_EQ(CurrentColor(), (std::vector<float>{1, 0, 0, 1}));
    ZvArenaFree(common);
}

TEST_F(TexListGL, FixedMaterialState) {
    const int32_t size[2] = {8, 8};
    qxConfigureSystemGL(size);
    // Each state is first set to the opposite of what the fixed material needs, so the checks
    // can't pass on GL's defaults.
    glEnable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    qxSetFogSwitch(1);
    qxPutFixedMaterialGL();
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(Int(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(Int(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(Int(GL_DEPTH_FUNC), GL_LEQUAL);
    GLboolean depth = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depth);
    EXPECT_TRUE(depth);
    GLfloat diffuse[4];
    // GL starts with a diffuse value of 0.8, so 1 shows that the material was really set, and for
    // back faces too.
    glGetMaterialfv(GL_BACK, GL_DIFFUSE, diffuse);
    EXPECT_EQ(diffuse[0], 1.0f);
    // The fog switch is state of the library, not just of this context, so it is turned off again.
    qxSetFogSwitch(0);
}

}  // namespace
