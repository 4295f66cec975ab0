// Materials under the headless X server: GL state read back after applying stored materials,
// the previous-material cache counted through the library's GL table, the control overrides
// and the limits of the texture units.
#include "tests/support/gl_test_context.h"

#include <vector>

#include "qxlib/Fog/qxfog.h"
#include "qxlib/Material/qxmaterial.h"
#include "qxlib/Shader/qxstdshader.h"
#include "qxlib/System/qxsystem.h"
#include "qxlib/Texture/qxtexture.h"
#include "tests/qxlib/Material/gl_call_counter.h"
#include "tests/qxlib/Shader/shader_fixture.h"

namespace {

// Applies stored materials with qxPutMaterial or qxPutMaterialCore and reads the resulting GL
// state back. Each test builds a small model, and Val describes one draw of it, including which
// material came before. A previous index of -1 forces a full apply, while a matching one lets the
// cache leave calls out. The material controls, fog switch and texture list are library globals,
// so tests put back what they set and the fixture clears the list.
class MaterialGL : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_GL_CONTEXT_OR_SKIP(ctx_, 16, 16);
        qxCheckSupportedGLExtensions();
        const int32_t size[2] = {16, 16};
        qxConfigureSystemGL(size);
        // Each test opens a new context, so what the library remembers of the previous material no
        // longer matches GL and must be reset before the first draw.
        qxInitPreviousMaterialValueGL();
        list_ = static_cast<QXS_TEXLIST*>(ZvArenaAlloc(qxEstimateTexlistSize(8)));
        // The list is built inside the block just allocated, which was sized for its eight
        // entries.
        qxSetUpTexlist(&list_, 8, list_);
        glGenTextures(8, textures_);
        for (int i = 0; i < 8; ++i) list_->entries[i].texture = textures_[i];
        qxSetTextureList(list_);
    }
    void TearDown() override {
        // TearDown also runs when SetUp stopped without a context. The list is then still null,
        // and no GL call may be made.
        if (!list_) return;
        glDeleteTextures(8, textures_);
        // The library must let go of the list before its memory is freed.
        qxSetTextureList(nullptr);
        ZvArenaFree(list_);
    }

    // The draw-callback values of mesh set `meshSet` of material `material`, following `prev`.
    QXS_DRAWCALLBACK_VAL Val(const ModelFixture& m, int material, int prev, uint32_t drawFlags = 0,
                             uint32_t shaderFlags = 0, int vertexList = 0, int prevVertexList = -1) {
        QXS_DRAWCALLBACK_VAL v = {};
        v.materialIndex = material;
        v.prevMaterialIndex = prev;
        v.vertexListIndex = vertexList;
        v.prevVertexListIndex = prevVertexList;
        v.material = m.Material(material);
        v.vertexList = m.VertexList(vertexList);
        v.object = m.object;
        v.drawFlags = drawFlags;
        v.shaderFlags = shaderFlags;
        return v;
    }

    GlTestContext ctx_;
    QXS_TEXLIST* list_ = nullptr;
    GLuint textures_[8] = {};
};

GLint Int(GLenum what) {
    GLint v = 0;
    glGetIntegerv(what, &v);
    return v;
}

GLuint BoundOn(int unit) {
    // The binding query answers for the active unit, so the unit is selected first. Unit 0 is made
    // active again because later checks count on it.
    glActiveTexture(GL_TEXTURE0 + unit);
    const GLuint t = static_cast<GLuint>(Int(GL_TEXTURE_BINDING_2D));
    glActiveTexture(GL_TEXTURE0);
    return t;
}

std::vector<float> MaterialColor(GLenum face, GLenum what) {
    std::vector<float> c(4);
    glGetMaterialfv(face, what, c.data());
    return c;
}

// Material 0 is standard with two stages; material 1 is a GL material whose flags and logic record
// differ from the defaults, so applying one after the other changes state.
ModelFixture TwoMaterials() {
    QxModelBuilder b;
    b.AddStdMaterial(0, QxModelBuilder::DefaultColor(), QxModelBuilder::DefaultLogic(),
                     {QxModelBuilder::Stage(kQxStageBase, 0), QxModelBuilder::Stage(kQxStageDecal, 1)});
    QXS_LOGIC blend = QxModelBuilder::DefaultLogic();
    // With these two bits the tests below find blending and the alpha test enabled.
    blend.flags |= 0x1 | 0x8;
    blend.alphaFunc = GL_GREATER;
    blend.alphaRef = 0.5f;
    b.AddGlMaterial(kQxMatNoCulling | kQxMatNoDepthWrite | kQxMatNoAlphaWrite, QxModelBuilder::DefaultColor(), blend,
                    {QxModelBuilder::GlTexture(0x2100, 2)});
    b.AddVertexList(FxQuad(), 1);
    // A second list with the same quad, so a draw can change its vertex list while the material
    // stays the same.
    b.AddVertexList(FxQuad(), 1);
    b.AddTriangles({0, 1, 2});
    b.AddMeshSet(0, 0, 0);
    b.AddMeshSet(0, 1, 0);
    b.AddMeshSet(1, 0, 0);
    return ModelFixture::Place(b);
}

TEST_F(MaterialGL, SameMaterialAgainSetsNoState) {
    ShaderTable table(32);
    ModelFixture m = TwoMaterials();
    QXS_SHADER_PROFILE p;
    // The plain and the skinned draws need different programs, so both profiles are registered
    // before the shaders are built.
    qxSetupShaderProfile(&p, m.Material(0), m.VertexList(0), 0, 0);
    qxRegistShaderProfileGL(&p);
    qxSetupShaderProfile(&p, m.Material(0), m.VertexList(0), 0, kQxShaderPaletteSkinning);
    qxRegistShaderProfileGL(&p);
    BuildAll(StdShaderSources());

    // Created after the setup, so the calls for building shaders are not counted.
    GlCallCounter calls;
    QXS_DRAWCALLBACK_VAL first = Val(m, 0, -1);
    EXPECT_EQ(qxPutMaterial(&first), QXE_TRUE);
    EXPECT_GT(calls.Count("BindTexture"), 0);
    EXPECT_EQ(calls.Count("UseProgramObjectARB"), 1);
    calls.Reset();
    // Same material as before but vertex list 1 after list 0: without skinning in the shader, the
    // change of list alone needs no GL call.
    QXS_DRAWCALLBACK_VAL again = Val(m, 0, 0, 0, 0, 1, 0);
    EXPECT_EQ(qxPutMaterial(&again), QXE_TRUE);
    EXPECT_EQ(calls.Total(), 0) << calls.Called();

    // Skinning in the shader rebinds when the vertex list changes, and nothing else.
    QXS_DRAWCALLBACK_VAL skinned = Val(m, 0, -1, 0, kQxShaderPaletteSkinning);
    qxPutMaterial(&skinned);
    calls.Reset();
    QXS_DRAWCALLBACK_VAL next = Val(m, 0, 0, 0, kQxShaderPaletteSkinning, 1, 0);
    qxPutMaterial(&next);
    EXPECT_EQ(calls.Total(), 0) << "same profile, bound already: " << calls.Called();
    qxgPreShaderName = kQxNoShaderName;  // as after another program's bind
    calls.Reset();
    qxPutMaterial(&next);
    EXPECT_EQ(calls.Count("UseProgramObjectARB"), 1);
    // Unknown names count as -1, so a wrong name would upset this sum instead of passing
    // unnoticed.
    EXPECT_EQ(calls.Count("Enable") + calls.Count("Disable") + calls.Count("BindTexture") + calls.Count("Materialfv"), 0)
        << calls.Called();

    // A different material is applied; the cache keeps the records it shares.
    calls.Reset();
    QXS_DRAWCALLBACK_VAL other = Val(m, 1, 0);
    qxPutMaterial(&other);
    EXPECT_GT(calls.Count("BindTexture"), 0);
    EXPECT_GT(calls.Count("Materialfv"), 0);
    qxReleaseShaderGL();
}

TEST_F(MaterialGL, FlagWordAndLogicRecordReachGL) {
    ModelFixture m = TwoMaterials();
    QXS_DRAWCALLBACK_VAL gl = Val(m, 1, -1);
    qxPutMaterialCore(&gl);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));  // material flag 0x1
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    GLboolean mask[4], depth = GL_TRUE;
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depth);
    EXPECT_TRUE(mask[0] && mask[1] && mask[2]);
    // Alpha alone is masked by the material's flag; the colours are still written.
    EXPECT_FALSE(mask[3]);
    EXPECT_FALSE(depth);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(Int(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_EQ(Int(GL_ALPHA_TEST_FUNC), GL_GREATER);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(Int(GL_DEPTH_FUNC), GL_LEQUAL);

    // Draw flags override: culling of front faces, unlit, no alpha test, blend control 2.
    qxSetFogSwitch(1);
    // Takes effect only in draws that carry the blend control flag, as the next one does.
    qxSetMaterialControlBlendMode(2);
    QXS_DRAWCALLBACK_VAL forced = Val(m, 1, -1, kQxDrawCullFront | kQxDrawUnlit | kQxDrawCtrlBlend,
                                      kQxShaderNoAlphaTest | kQxShaderNoColorWrite);
    qxPutMaterialCore(&forced);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(Int(GL_CULL_FACE_MODE), GL_FRONT);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_EQ(Int(GL_BLEND_DST), GL_ONE);
    // With the destination factor ONE, this equation subtracts the weighted source from what is in
    // the frame buffer.
    EXPECT_EQ(Int(GL_BLEND_EQUATION_RGB), GL_FUNC_REVERSE_SUBTRACT);
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    // The draw's no-colour-write flag closes all four channels, whatever the material's own mask
    // allows.
    EXPECT_FALSE(mask[0] || mask[1] || mask[2] || mask[3]);
    qxSetFogSwitch(0);
    qxSetMaterialControlBlendMode(0);

    // The standard material: culled back faces, the textures on units 0 and 1.
    QXS_DRAWCALLBACK_VAL std = Val(m, 0, -1);
    // A previous index of -1 applies everything afresh, so the forced blending, culling and
    // lighting from above can't linger.
    qxPutMaterialCore(&std);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(Int(GL_CULL_FACE_MODE), GL_BACK);
    EXPECT_EQ(BoundOn(0), textures_[0]);
    EXPECT_EQ(BoundOn(1), textures_[1]);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // Applying a material loads texture matrices; the matrix mode must be back on model-view, or
    // the caller's next matrix call would change a texture matrix.
    EXPECT_EQ(Int(GL_MATRIX_MODE), GL_MODELVIEW);
}

TEST_F(MaterialGL, ColourControlsReplaceAddOrScale) {
    QxModelBuilder b;
    QXS_COLOR c = QxModelBuilder::DefaultColor();
    // The record holds specular red 0.5 with alpha 0.25, so replacing, adding and scaling each
    // give a different result.
    c.specular[0] = 0.5f;
    c.specular[3] = 0.25f;
    c.diffuse[3] = 0.5f;
    c.shininess = 1000.0f;
    b.AddStdMaterial(0, c, QxModelBuilder::DefaultLogic(), {});
    b.AddVertexList(FxQuad());
    b.AddTriangles({0, 1, 2});
    b.AddMeshSet(0, 0, 0);
    ModelFixture m = ModelFixture::Place(b);

    struct Case {
        uint32_t drawFlags;
        int32_t mode;
        GLenum what;
        std::vector<float> expected;
    };
    // Adding gives red 0.5 + 0.1 = 0.6 and keeps the record's alpha 0.25, while replacing sets
    // alpha to 1. Alpha has a control of its own: 0.5 * 0.5 = 0.25 in the diffuse row. The
    // no-specular flag wins over the specular control and leaves black.
    const Case cases[] = {
        {kQxDrawCtrlSpecular, kQxMatCtrlReplace, GL_SPECULAR, {0.1f, 0.2f, 0.3f, 1.0f}},
        {kQxDrawCtrlSpecular, kQxMatCtrlAdd, GL_SPECULAR, {0.6f, 0.2f, 0.3f, 0.25f}},
        {kQxDrawCtrlSpecular | kQxDrawNoSpecular, kQxMatCtrlAdd, GL_SPECULAR, {0, 0, 0, 1}},
        {kQxDrawCtrlAmbient, kQxMatCtrlMultiply, GL_AMBIENT, {0.02f, 0.04f, 0.06f, 1.0f}},
        {kQxDrawCtrlDiffuse | kQxDrawCtrlAlpha, kQxMatCtrlMultiply, GL_DIFFUSE, {0.1f, 0.2f, 0.3f, 0.25f}},
        {kQxDrawCtrlDiffuse, 7, GL_DIFFUSE, {1, 1, 1, 0.5f}},  // no such mode: the record's colour
    };
    for (const Case& k : cases) {
        // All four controls are set each time; the row's draw flags decide which of them are used.
        qxSetMaterialControlSpecularGL(k.mode, 0.1f, 0.2f, 0.3f);
        qxSetMaterialControlAmbient(k.mode, 0.1f, 0.2f, 0.3f);
        qxSetMaterialControlDiffuse(k.mode, 0.1f, 0.2f, 0.3f);
        qxSetMaterialControlAlpha(k.mode, 0.5f);
        QXS_DRAWCALLBACK_VAL v = Val(m, 0, -1, k.drawFlags);
        qxPutMaterialCore(&v);
        const std::vector<float> got = MaterialColor(GL_FRONT, k.what);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], k.expected[i], 1e-6f) << std::hex << k.drawFlags << " " << i;
    }
    // Mode 0 switches the controls off again, as they outlive this test.
    for (int mode : {0}) {
        qxSetMaterialControlSpecularGL(mode, 0, 0, 0);
        qxSetMaterialControlAmbient(mode, 0, 0, 0);
        qxSetMaterialControlDiffuse(mode, 0, 0, 0);
        qxSetMaterialControlAlpha(mode, 0);
    }
    GLfloat shininess = 0;
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    EXPECT_EQ(shininess, qxgGLExtensions.maxShininess);  // held at the driver's limit
}

TEST_F(MaterialGL, MoreStagesThanUnitsUseOnlyTheUnits) {
    // The library now believes in two texture units, while the test can still reach the others
    // through GL.
    TextureUnitsScope units(2);
    QxModelBuilder b;
    b.AddStdMaterial(0, QxModelBuilder::DefaultColor(), QxModelBuilder::DefaultLogic(),
                     {QxModelBuilder::Stage(kQxStageBase, 0), QxModelBuilder::Stage(kQxStageDecal, 1),
                      QxModelBuilder::Stage(kQxStageSpecular, 2), QxModelBuilder::Stage(kQxStageAdd, 3)});
    b.AddGlMaterial(0, QxModelBuilder::DefaultColor(), QxModelBuilder::DefaultLogic(),
                    {QxModelBuilder::GlTexture(0x2100, 4), QxModelBuilder::GlTexture(0x2100, 5),
                     QxModelBuilder::GlTexture(0x2100, 6)});
    b.AddVertexList(FxQuad());
    b.AddTriangles({0, 1, 2});
    b.AddMeshSet(0, 0, 0);
    b.AddMeshSet(1, 0, 0);
    ModelFixture m = ModelFixture::Place(b);
    qxSetMaterialControlShadowMapGL(0, textures_[7], nullptr, 0, 0, 0);
    for (int material : {0, 1}) {
        // Clears the four units, so a texture left by the previous material can't be taken for a
        // new binding.
        for (int u = 0; u < 4; ++u) {
            glActiveTexture(GL_TEXTURE0 + u);
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        // Made anew for each material, so the two binds expected below belong to this apply alone.
        GlCallCounter calls;
        QXS_DRAWCALLBACK_VAL v = Val(m, material, -1, kQxDrawShadow1);
        qxPutMaterialCore(&v);
        EXPECT_EQ(calls.Count("BindTexture"), 2) << material;
        // Material 0 starts at texture 0 and material 1 at texture 4; both keep their first two
        // and drop the rest.
        EXPECT_EQ(BoundOn(0), textures_[material ? 4 : 0]);
        EXPECT_EQ(BoundOn(1), textures_[material ? 5 : 1]);
        EXPECT_EQ(BoundOn(2), 0u) << "no shadow map without a free unit";
    }
    qxSetMaterialControlShadowMapGL(0, 0, nullptr, 0, 0, 0);
}

TEST_F(MaterialGL, ShadowMapTakesTheUnitAfterTheStages) {
    QxModelBuilder b;
    b.AddGlMaterial(0, QxModelBuilder::DefaultColor(), QxModelBuilder::DefaultLogic(), {QxModelBuilder::GlTexture(0x2100, 4)});
    b.AddVertexList(FxQuad());
    b.AddTriangles({0, 1, 2});
    b.AddMeshSet(0, 0, 0);
    ModelFixture m = ModelFixture::Place(b);
    QXS_MATRIX shadow;
    qxMakeScaleMatrix(&shadow, 0.5f, 0.5f, 1.0f);
    // The last three numbers are a colour; this test checks the texture and its matrix.
    qxSetMaterialControlShadowMapGL(0, textures_[7], &shadow, 0.2f, 0.3f, 0.4f);
    QXS_DRAWCALLBACK_VAL v = Val(m, 0, -1, kQxDrawShadow1);
    qxPutMaterialCore(&v);
    EXPECT_EQ(BoundOn(0), textures_[4]);
    // The single descriptor takes unit 0, so the shadow map goes to unit 1.
    EXPECT_EQ(BoundOn(1), textures_[7]);
    glActiveTexture(GL_TEXTURE1);
    GLfloat tm[16];
    glGetFloatv(GL_TEXTURE_MATRIX, tm);
    // The 0.5 comes from the control's scale matrix, loaded as the texture matrix of that unit.
    EXPECT_EQ(tm[0], 0.5f);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    glActiveTexture(GL_TEXTURE2);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));  // the rest disabled
    glActiveTexture(GL_TEXTURE0);
    qxSetMaterialControlShadowMapGL(0, 0, nullptr, 0, 0, 0);
}

// GL matrices are stored by columns: elements 12 and 13 move s and t, 0 and 5 scale them. Unit 0
// is active again afterwards.
GLfloat TextureMatrixElement(int unit, int element) {
    glActiveTexture(GL_TEXTURE0 + unit);
    GLfloat tm[16];
    glGetFloatv(GL_TEXTURE_MATRIX, tm);
    glActiveTexture(GL_TEXTURE0);
    return tm[element];
}

TEST_F(MaterialGL, TextureOffsetsByStageKindAndUnit) {
    QxModelBuilder b;
    QXS_STDSTAGE base = QxModelBuilder::Stage(kQxStageBase, 0);
    base.offset[0] = 0.25f;
    // The first user kind shifted left by four gives the fifth one.
    QXS_STDSTAGE user5 = QxModelBuilder::Stage(kQxStageUser1 << 4, 1);
    user5.offset[0] = 0.5f;
    // Offset and scale are both set on this stage, so the identity matrix expected below shows
    // that neither is applied.
    user5.flags |= kQxStageApplyScale;
    user5.scale[0] = 3.0f;
    QXS_STDSTAGE add = QxModelBuilder::Stage(kQxStageAdd, 2);
    add.offset[0] = 0.125f;
    add.flags |= kQxStageNoOwnOffset;
    b.AddStdMaterial(0, QxModelBuilder::DefaultColor(), QxModelBuilder::DefaultLogic(), {base, user5, add});
    b.AddVertexList(FxQuad());
    b.AddTriangles({0, 1, 2});
    b.AddMeshSet(0, 0, 0);
    ModelFixture m = ModelFixture::Place(b);

    QXS_DRAWCALLBACK_VAL own = Val(m, 0, -1);
    qxPutMaterialCore(&own);
    EXPECT_EQ(TextureMatrixElement(0, 12), 0.25f);
    EXPECT_EQ(TextureMatrixElement(1, 12), 0.0f);  // user 5 keeps an identity matrix
    EXPECT_EQ(TextureMatrixElement(1, 0), 1.0f);
    EXPECT_EQ(TextureMatrixElement(2, 12), 0.0f);  // no own offset

    // Addressed by stage kind: the base stage's own 0.25 plus 0.5 gives 0.75.
    qxSetMaterialControlTextureOffsetGL(kQxKindIndexBase, kQxMatCtrlAdd, 0.5f, 0.0f);
    qxSetMaterialControlTextureOffset(2, kQxMatCtrlReplace, 0.75f, 0.0f);  // by unit, for the add stage
    QXS_DRAWCALLBACK_VAL ctrl = Val(m, 0, -1, kQxDrawCtrlTexOffset);
    qxPutMaterialCore(&ctrl);
    // The add stage on unit 2 also ends at 0.75, since its flag drops only its own offset and not
    // the control's. The user stage ignores the controls too.
    EXPECT_EQ(TextureMatrixElement(0, 12), 0.75f);
    EXPECT_EQ(TextureMatrixElement(1, 12), 0.0f);
    EXPECT_EQ(TextureMatrixElement(2, 12), 0.75f);
    qxSetMaterialControlTextureOffsetGL(kQxKindIndexBase, 0, 0, 0);
    qxSetMaterialControlTextureOffset(2, 0, 0, 0);
}

TEST_F(MaterialGL, CoordinateGenerationOfGlDescriptors) {
    QxModelBuilder b;
    QXS_GLTEXTURE sphere = QxModelBuilder::GlTexture(0x2100, 0);
    sphere.flags = kQxTexSphereMap;
    b.AddGlMaterial(0, QxModelBuilder::DefaultColor(), QxModelBuilder::DefaultLogic(),
                    {sphere, QxModelBuilder::GlTexture(0x2100, 1)});
    b.AddVertexList(FxQuad());
    b.AddTriangles({0, 1, 2});
    b.AddMeshSet(0, 0, 0);
    ModelFixture m = ModelFixture::Place(b);
    // Reads the unit that is active at the time of the call, so the test must select the unit
    // first.
    auto genMode = [](GLenum coord) {
        GLint mode = 0;
        glGetTexGeniv(coord, GL_TEXTURE_GEN_MODE, &mode);
        return mode;
    };

    QXS_DRAWCALLBACK_VAL plain = Val(m, 0, -1);
    qxPutMaterialCore(&plain);
    glActiveTexture(GL_TEXTURE0);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_S));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_T));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_R));
    EXPECT_EQ(genMode(GL_S), GL_SPHERE_MAP);
    EXPECT_EQ(TextureMatrixElement(0, 5), -1.0f);  // t becomes 1 - t
    EXPECT_EQ(TextureMatrixElement(0, 13), 1.0f);
    glActiveTexture(GL_TEXTURE1);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));  // a coordinate set: no generation
    glActiveTexture(GL_TEXTURE0);

    // Control mode 0: eye-linear planes from the control matrix's rows, and Q.
    QXS_MATRIX control;
    // Row 0 of this matrix is (1, 0, 0, 0.5) and row 1 is (0, 1, 0, 0.25); these are the S and T
    // planes expected below.
    qxMakeTranslateMatrix(&control, 0.5f, 0.25f, 0.0f);
    qxSetMaterialControlEnvTexMatrix(0, &control);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // GL multiplies an eye plane by the inverse of the model-view in force when it is set. Under
    // this translation, S would end in 0.5 - 3 = -2.5 instead of 0.5.
    glTranslatef(3, 4, 5);  // the planes are given under an identity model-view
    QXS_DRAWCALLBACK_VAL eye = Val(m, 0, -1, kQxDrawCtrlEnvMatrix);
    qxPutMaterialCore(&eye);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_Q));
    EXPECT_EQ(genMode(GL_T), GL_EYE_LINEAR);
    GLfloat plane[4];
    glGetTexGenfv(GL_S, GL_EYE_PLANE, plane);
    EXPECT_EQ(plane[0], 1.0f);
    EXPECT_EQ(plane[3], 0.5f);
    glGetTexGenfv(GL_T, GL_EYE_PLANE, plane);
    EXPECT_EQ(plane[1], 1.0f);
    EXPECT_EQ(plane[3], 0.25f);
    EXPECT_EQ(TextureMatrixElement(0, 5), 1.0f);  // no flip in the eye-linear case
    GLfloat mv[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, mv);
    EXPECT_EQ(mv[12], 3.0f);  // the caller's model-view is back
    glLoadIdentity();

    // Control mode 1: sphere map, times the control matrix, then the flip.
    qxSetMaterialControlEnvTexMatrix(1, &control);
    QXS_DRAWCALLBACK_VAL times = Val(m, 0, -1, kQxDrawCtrlEnvMatrix);
    qxPutMaterialCore(&times);
    // The eye-linear case before this one enabled Q, so the sphere map case has to disable it.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_Q));
    EXPECT_EQ(TextureMatrixElement(0, 12), 0.5f);
    // The flip acts on the coordinate first: 1 - t, then the control's 0.25, makes 1.25 - t. The
    // opposite order would give 0.75.
    EXPECT_EQ(TextureMatrixElement(0, 13), 1.25f);
    qxSetMaterialControlEnvTexMatrix(1, nullptr);
}

TEST_F(MaterialGL, LodBiasOfStandardStages) {
    QxModelBuilder b;
    b.AddStdMaterial(0, QxModelBuilder::DefaultColor(), QxModelBuilder::DefaultLogic(),
                     {QxModelBuilder::Stage(kQxStageBase, 0), QxModelBuilder::Stage(kQxStageAdd, 1)});
    b.AddVertexList(FxQuad());
    b.AddTriangles({0, 1, 2});
    b.AddMeshSet(0, 0, 0);
    ModelFixture m = ModelFixture::Place(b);
    auto bias = [](int unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        // A start value no check expects, so a failed query can't look like a bias of 0.
        GLfloat v = -99;
        glGetTexEnvfv(GL_TEXTURE_FILTER_CONTROL, GL_TEXTURE_LOD_BIAS, &v);
        glActiveTexture(GL_TEXTURE0);
        return v;
    };
    // Set before both draws, so the first one shows that the control waits for its draw flag.
    qxSetMaterialControlTextureLodBiasGL(kQxKindIndexAdd, kQxMatCtrlReplace, 1.5f);
    QXS_DRAWCALLBACK_VAL off = Val(m, 0, -1);
    qxPutMaterialCore(&off);
    EXPECT_EQ(bias(1), 0.0f);  // no record: 0, and set without the draw flag too
    QXS_DRAWCALLBACK_VAL on = Val(m, 0, -1, kQxDrawCtrlLodBias);
    qxPutMaterialCore(&on);
    // The control names the add kind, so the base stage on unit 0 stays at 0.
    EXPECT_EQ(bias(0), 0.0f);
    EXPECT_EQ(bias(1), 1.5f);
    qxSetMaterialControlTextureLodBiasGL(kQxKindIndexAdd, 0, 0);
}

TEST_F(MaterialGL, DebugModesColourWithTheFixedMaterial) {
    ModelFixture m = TwoMaterials();
    QXS_DRAWCALLBACK_VAL v = Val(m, 1, -1, 0x5000);
    qxPutMaterialCore(&v);
    GLfloat byMaterial[4];
    glGetFloatv(GL_CURRENT_COLOR, byMaterial);
    // Sets the colour for index 1 directly. The debug draw of material 1 must have left the same
    // one, which ties the colour to the material index.
    qxPutColorMaterial(1);
    GLfloat expected[4];
    glGetFloatv(GL_CURRENT_COLOR, expected);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(byMaterial[i], expected[i]);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));  // culling by the material's no-culling flag

    QXS_DRAWCALLBACK_VAL weights = Val(m, 0, -1, 0x6000);
    qxPutMaterialCore(&weights);
    glGetFloatv(GL_CURRENT_COLOR, byMaterial);
    EXPECT_EQ(byMaterial[0], 0.0f);  // one matrix index: green
    EXPECT_EQ(byMaterial[1], 1.0f);
    // Material 0 has no flag against culling, so culling is on again in this debug mode.
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
}

}  // namespace
