// Building and binding standard shader programs under the headless X server with the
// project's GLSL pair: default registrations, feature coverage of the sources, the reduced
// fallback, profiles nothing builds for, and pictures drawn with the programs.
#include "tests/support/gl_test_context.h"

#include <GL/glx.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "qxlib/Fog/qxfog.h"
#include "qxlib/Light/qxlight.h"
#include "qxlib/Shader/qxstdshader.h"
#include "qxlib/System/qxsystem.h"
#include "qxlib/Texture/qxtexture.h"
#include "qxlib/qxglproc.h"
#include "tests/qxlib/Shader/shader_fixture.h"
#include "tools/qxwriter/qx_shader_setup.h"

namespace {

// Drives the shader manager through its life cycle and checks the outcome three ways: the counts
// and entries of the manager table, the program GL reports as current, and pixels read back after
// drawing. A typical test configures a table, registers profiles on top of the six defaults,
// builds from GLSL text, then searches or binds by profile name. That order matters, because
// building only serves entries already registered and binding only finds what is built. Table,
// current record and previous shader name are globals, so tests that build release the programs
// while their table and context still exist.
class ShaderGL : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_GL_CONTEXT_OR_SKIP(ctx_, 64, 64);
        qxCheckSupportedGLExtensions();
        // The game's configuration with one spot light besides, so the spot uniforms are
        // built and resolved too.
        config_ = QxGameShaderConfig();
        config_.maxSpotLight = 1;
    }
    GlTestContext ctx_;
    // Tables are handed its address; as a fixture member it outlives the tables that are local to
    // a test body.
    QXS_SHADER_CONFIG config_;
};

// Registers a profile and returns the name derived from its contents, which is how the tests find
// the entry later. A failed registration is reported but does not stop the test, and the name is
// returned all the same.
uint64_t Registered(const QXS_SHADER_PROFILE& p) {
    EXPECT_GE(qxRegistShaderProfileGL(&p), 0);
    return qxGetShaderName(&p);
}

TEST_F(ShaderGL, DefaultRegistrationsBuildAndTheirLocationsResolve) {
    ShaderTable table(16, &config_);
    BuildAll(StdShaderSources());
    int built = 0, registered = 0;
    // The return value is the number of entries still waiting, so 0 with six built means the whole
    // table is done.
    EXPECT_EQ(qxaGetShaderBuildNum(&built, &registered), 0);
    EXPECT_EQ(built, 6);
    std::set<uint32_t> programs;
    for (int i = 0; i < registered; ++i) {
        EXPECT_NE(qxgpShaderManager[i].program, 0u) << i;
        programs.insert(qxgpShaderManager[i].program);
        if (i > 0) {
            // Strictly ascending neighbours prove both that the table is sorted and that no entry
            // occurs twice.
            EXPECT_LT(qxCompareShaderManager(&qxgpShaderManager[i - 1], &qxgpShaderManager[i]), 0) << i;
        }
    }
    EXPECT_EQ(programs.size(), 6u);  // each its own program: none fell back
    EXPECT_EQ(qxGetErrorVertexShaderSourceGL(), nullptr);
    EXPECT_EQ(qxGetErrorShaderProgramObjectGL(), 0u);

    const QXS_SHADER_MANAGER* print = qxSearchShaderManager(qxgPrintShaderName);
    ASSERT_NE(print, nullptr);
    // GL gives location -1 for a uniform the linked program does not use, so 0 or more means the
    // name was found and is active.
    EXPECT_GE(print->loc[kQxLocSamplerBase], 0);
    EXPECT_GE(print->loc[kQxLocTexBaseAlpha], 0);
    EXPECT_LT(print->loc[kQxLocNumParallelLight], 0);  // unlit: no light uniforms
    const QXS_SHADER_MANAGER* lit = qxSearchShaderManager(qxGetPrimitive3DShaderName(1, 1, 1));
    ASSERT_NE(lit, nullptr);
    EXPECT_GE(lit->loc[kQxLocNumParallelLight], 0);
    EXPECT_GE(lit->loc[kQxLocNumPointLight], 0);
    EXPECT_GE(lit->loc[kQxLocPointFallOffEnd], 0);
    EXPECT_GE(lit->loc[kQxLocSpotAngleScale], 0);
    EXPECT_GE(lit->loc[kQxLocSamplerBase], 0);

    qxBindFixedShaderGL();
    EXPECT_EQ(CurrentProgram(), ProgramOf(qxgFixedShaderName));
    // Release drops the programs but keeps the registrations: the same six entries wait to be
    // built again.
    qxReleaseShaderGL();
    EXPECT_EQ(qxaGetShaderBuildNum(&built, &registered), 6);
    qxBindFixedShaderGL();
    EXPECT_EQ(CurrentProgram(), 0u);  // nothing built: fixed function
}

// Every feature the header switches compiles and links in the project's sources.
TEST_F(ShaderGL, EveryFeatureOfTheSourcesBuilds) {
    // Each pair is a profile word index and the value stored there, on top of the fixed profile;
    // words not listed keep the fixed profile's value.
    struct Feature {
        const char* what;
        std::vector<std::pair<int, int>> words;
    };
    const Feature features[] = {
        {"lit, specular, two-sided", {{0, 1}, {1, 1}, {2, 1}}},
        {"fragment lights", {{0, 1}, {1, 1}, {3, 2}, {4, 1}}},
        {"normal map, alternative layout, fragment light", {{0, 1}, {3, 1}, {5, 2}, {24, 1}}},
        {"base and three decals", {{6, 1}, {7, 3}, {24, 0}, {25, 1}, {26, 2}, {27, 3}}},
        {"specular and shininess maps", {{0, 1}, {1, 1}, {8, 1}, {9, 1}, {24, 0}, {25, 0}}},
        {"dual paraboloid with mask", {{0, 1}, {10, 1}, {11, 1}, {24, -2}}},
        {"modulate, add, opacity", {{6, 1}, {12, 1}, {13, 1}, {14, 1}, {24, -1}, {25, 0}, {26, 0}, {27, 0}}},
        {"two shadow maps", {{0, 1}, {6, 1}, {15, 2}, {24, 0}}},
        {"user textures and profiles", {{16, 1}, {23, 1}, {24, 0}, {25, 0}, {32, 12}, {33, 5}}},
        {"palette skinning, one to four matrices", {{0, 1}, {34, 1}}},
        {"palette skinning, four matrices and a normal map", {{0, 1}, {3, 1}, {5, 1}, {24, 0}, {34, 4}}},
    };
    // Room to spare: six defaults, eleven listed features and two extra blend counts make 19
    // entries at most.
    ShaderTable table(64, &config_);
    std::vector<uint64_t> names;
    for (const Feature& f : features) {
        QXS_SHADER_PROFILE p = qxgFixedShaderProfile;
        for (auto wv : f.words) p.word[wv.first] = wv.second;
        names.push_back(Registered(p));
        if (p.word[kQxProfVertexBlend] == 1) {
            // The entry with blend count 1 also registers counts 2 and 3; count 4 comes from the
            // last feature, together with a normal map.
            for (int n = 2; n <= 3; ++n) {
                p.word[kQxProfVertexBlend] = n;
                names.push_back(Registered(p));
            }
        }
    }
    BuildAll(StdShaderSources());
    std::set<uint32_t> programs;
    for (size_t i = 0; i < names.size(); ++i) {
        const uint32_t program = ProgramOf(names[i]);
        EXPECT_NE(program, 0u) << i;
        // The insert fails when the program is already in the set, which would mean that a profile
        // did not build and was given another one's program.
        EXPECT_TRUE(programs.insert(program).second) << i << " shares a program";
    }
    // The last feature has blend count 4 and so adds no extra names, which makes the last name its
    // own.
    const QXS_SHADER_MANAGER* skin = qxSearchShaderManager(names.back());
    ASSERT_NE(skin, nullptr);
    EXPECT_GE(skin->loc[kQxLocPositionMatrix], 0);
    EXPECT_GE(skin->loc[kQxLocNormalMatrix], 0);
    EXPECT_GE(skin->loc[kQxLocSamplerNormal], 0);
    qxReleaseShaderGL();
}

// Test sources that compile only without some feature.
const char kPlainVertex[] = "void main() { gl_Position = ftransform(); gl_FrontColor = gl_Color; }\n";
// The #error turns a shadow option of 0 or more into a compile failure, while a negative value
// leaves a plain shader that compiles.
const char kNoShadowFragment[] =
    "#if QXGLD_OPT_TEX_SHADOW >= 0\n#error no shadow maps here\n#endif\n"
    "void main() { gl_FragColor = gl_Color; }\n";
// The same trick for the base texture: any profile with a base stage fails to compile, the others
// build.
const char kNoBaseFragment[] =
    "#if QXGLD_OPT_TEX_BASE >= 0\n#error no base texture here\n#endif\n"
    "void main() { gl_FragColor = gl_Color; }\n";

TEST_F(ShaderGL, ProfileThatFailsOnlyWithShadowMapsUsesTheReducedProgram) {
    ShaderTable table(16, &config_);
    QXS_SHADER_PROFILE shadowed = qxgFixedShaderProfile;
    shadowed.word[kQxProfLighting] = 1;
    shadowed.word[kQxProfShadow] = 2;
    QXS_SHADER_PROFILE fragLit = shadowed;
    fragLit.word[kQxProfFragPoint] = 1;
    QXS_SHADER_PROFILE reduced = shadowed;
    reduced.word[kQxProfShadow] = 0;
    // The reduced profile registers after the ones that need it.
    const uint64_t a = Registered(shadowed), b = Registered(fragLit), r = Registered(reduced);
    BuildAll({kPlainVertex, kNoShadowFragment});
    EXPECT_NE(ProgramOf(r), 0u);
    // Equal program numbers show that the failing entry borrowed the reduced profile's program
    // instead of getting one of its own.
    EXPECT_EQ(ProgramOf(a), ProgramOf(r));
    EXPECT_EQ(ProgramOf(b), ProgramOf(r));  // shadows go first, the fragment light stays
    EXPECT_EQ(qxSearchShaderManager(a)->nameLow, static_cast<uint32_t>(a));  // keeps its own name
    // A failure that a fallback made good leaves no error source behind.
    EXPECT_EQ(qxGetErrorFragmentShaderSourceGL(), nullptr);
    int built = 0, registered = 0;
    EXPECT_EQ(qxaGetShaderBuildNum(&built, &registered), 0);
    qxReleaseShaderGL();  // the shared program is deleted once (GL reports no error)
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShaderGL, ProfileNothingBuildsForCountsAsBuiltWithoutProgram) {
    ShaderTable table(16, &config_);
    QXS_SHADER_PROFILE based = qxgFixedShaderProfile;
    based.word[kQxProfBase] = 1;
    based.word[kQxProfModulate] = 1;
    const uint64_t name = Registered(based);
    int built = 0, registered = 0;
    // Six defaults plus the one registered here.
    ASSERT_EQ(qxaGetShaderBuildNum(&built, &registered), 7);
    // One per call, as at power-on: every call advances, the failing entry included.
    const ShaderSources sources = {kPlainVertex, kNoBaseFragment};
    for (int step = 1; step <= registered; ++step) {
        BuildOne(sources);
        // With seven entries the first step leaves 6 waiting and 1 built, the last leaves 0 and 7.
        // The second output may be null.
        EXPECT_EQ(qxaGetShaderBuildNum(&built, nullptr), registered - step);
        EXPECT_EQ(built, step);
    }
    const QXS_SHADER_MANAGER* m = qxSearchShaderManager(name);
    ASSERT_NE(m, nullptr);
    // The entry counts as built although it has no program, so a loop that builds until nothing
    // waits still ends.
    EXPECT_EQ(m->program, 0u);
    EXPECT_EQ(ProgramOf(qxgPrintShaderName), 0u);  // the print profile has a base texture too
    EXPECT_NE(ProgramOf(qxgFixedShaderName), 0u);
    BuildOne(sources);  // nothing waits: nothing happens
    EXPECT_EQ(qxaGetShaderBuildNum(&built, nullptr), 0);

    // Binding it falls back to the fixed shader.
    qxBindPrimitive2DShaderGL(1);
    EXPECT_EQ(CurrentProgram(), ProgramOf(qxgFixedShaderName));
    qxReleaseShaderGL();
}

TEST_F(ShaderGL, PresetSourcesServeEveryBuild) {
    ShaderTable table(16, &config_);
    const ShaderSources s = StdShaderSources();
    // Must stay alive until the preset is released, since the preset's pointers lead into this
    // buffer.
    std::vector<char> work(static_cast<size_t>(
        qxCalcBuildShaderWorkBufferSizeGL(static_cast<int>(s.vertex.size()), static_cast<int>(s.fragment.size()))));
    qxaSetShaderSource(work.data(), s.vertex.data(), s.fragment.data(), static_cast<int>(s.vertex.size()),
                       static_cast<int>(s.fragment.size()));
    ASSERT_EQ(qxaIsSetShaderSource(), 1);
    // The buffer starts with room for the vertex header, followed by the vertex text. One byte
    // after that text comes the fragment header, hence the + 1 below.
    EXPECT_EQ(g_PresetShader.vertexText, work.data() + kQxShaderHeaderBytes);
    EXPECT_EQ(g_PresetShader.fragmentHeader, work.data() + kQxShaderHeaderBytes + s.vertex.size() + 1);
    EXPECT_EQ(0, std::memcmp(g_PresetShader.fragmentText, s.fragment.data(), s.fragment.size()));
    // Null sources and zero lengths would give nothing to compile, so progress here can only come
    // from the preset. The first call builds one entry, the second the rest.
    qxBuild1ShaderGL(nullptr, nullptr, 0, nullptr, 0);  // the preset layout, not the arguments
    qxBuildShaderGL(nullptr, nullptr, 0, nullptr, 0);
    EXPECT_EQ(qxaGetShaderBuildNum(nullptr, nullptr), 0);
    EXPECT_NE(ProgramOf(qxgPrintShaderName), 0u);
    qxaReleaseShaderSource();
    EXPECT_EQ(qxaIsSetShaderSource(), 0);
    qxReleaseShaderGL();
}

// The registration call returns the total number of entries in the table, not the number added. An
// unchanged 6 therefore means both profiles were known, and 8 means two new ones, with the
// repeated mesh set adding none.
TEST_F(ShaderGL, ObjectRegistrationTakesEveryMeshSet) {
    TextureUnitsScope units(8);
    ShaderTable table(16, &config_);
    QxModelBuilder b;
    b.AddStdMaterial(0, QxModelBuilder::DefaultColor(), QxModelBuilder::DefaultLogic(),
                     {QxModelBuilder::Stage(kQxStageBase, 0)});
    b.AddGlMaterial(kQxMatUnlit, QxModelBuilder::DefaultColor(), QxModelBuilder::DefaultLogic(), {});
    b.AddVertexList(FxQuad(), 2);
    b.AddTriangles({0, 1, 2});
    b.AddMeshSet(0, 0, 0);
    b.AddMeshSet(1, 0, 0);
    b.AddMeshSet(0, 0, 0);  // the same profile again
    ModelFixture m = ModelFixture::Place(b);
    // Both profiles are defaults already: the lit, textured 3D primitive one and the fixed one.
    EXPECT_EQ(qxRegistObjectShaderProfilesGL(m.object, 0, 0), 6);
    // Skinned in the shader they are new; the third mesh set repeats the first.
    EXPECT_EQ(qxRegistObjectShaderProfilesGL(m.object, 0, kQxShaderPaletteSkinning), 8);
    m.Material(1)->type = 0x8;  // a type no derivation knows
    // One material without a profile makes the whole call return -1, although the other mesh sets
    // are fine.
    EXPECT_EQ(qxRegistObjectShaderProfilesGL(m.object, kQxDrawUnlit, 0), -1);
}

TEST_F(ShaderGL, NeverBuiltProfileBindsTheFixedShader) {
    TextureUnitsScope units(4);
    QxModelBuilder b;
    b.AddGlMaterial(kQxMatUnlit, QxModelBuilder::DefaultColor(), QxModelBuilder::DefaultLogic(),
                    {QxModelBuilder::GlTexture(0x2101 /* GL_DECAL */, 0)});
    b.AddVertexList(FxQuad());
    b.AddTriangles({0, 1, 2});
    b.AddMeshSet(0, 0, 0);
    ModelFixture m = ModelFixture::Place(b);
    QXS_DRAWCALLBACK_VAL val = {};
    // -1 stands for no earlier material; the zeroed rest leaves the draw flags clear, matching the
    // zeros passed to the profile setup below.
    val.prevMaterialIndex = -1;
    val.material = m.Material(0);
    val.vertexList = m.VertexList(0);

    ShaderTable table(16, &config_);
    qxBindShaderGL(&val);
    EXPECT_EQ(CurrentProgram(), 0u);  // nothing built at all
    BuildAll(StdShaderSources());
    qxBindShaderGL(&val);
    EXPECT_EQ(CurrentProgram(), ProgramOf(qxgFixedShaderName));
    // The fallback is not remembered under the fixed shader's name: the previous name stays at the
    // "no shader" marker.
    EXPECT_EQ(qxgPreShaderName, kQxNoShaderName);

    QXS_SHADER_PROFILE p;
    // Derives the profile from the same material and vertex list that the bind looks at, so both
    // arrive at the same name.
    qxSetupShaderProfile(&p, val.material, val.vertexList, 0, 0);
    Registered(p);
    // The table already holds built entries; only the newly registered one is still waiting.
    BuildAll(StdShaderSources());
    qxBindShaderGL(&val);
    EXPECT_NE(CurrentProgram(), ProgramOf(qxgFixedShaderName));
    EXPECT_EQ(CurrentProgram(), ProgramOf(qxGetShaderName(&p)));
    EXPECT_EQ(qxgPreShaderName, qxGetShaderName(&p));
    qxReleaseShaderGL();
}

// A full-screen quad in immediate mode: colour, coordinates, normal (0, 0, 1).
void DrawQuad(float r, float g, float b, float a = 1.0f) {
    // With both matrices at identity the vertices are clip coordinates already, so -1 to 1 covers
    // the whole viewport and the eye depth is 0.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Quads drawn one after another share the same depth; without the test the later one simply
    // overwrites the earlier.
    glDisable(GL_DEPTH_TEST);
    glBegin(GL_QUADS);
    glColor4f(r, g, b, a);
    glNormal3f(0, 0, 1);
    const float v[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& p : v) {
        // Maps -1 to 0 and 1 to 1, so the texture covers the quad exactly once.
        glTexCoord2f((p[0] + 1) / 2, (p[1] + 1) / 2);
        glVertex3f(p[0], p[1], 0);
    }
    glEnd();
}

// Leaves the new texture bound, which the caller relies on when it draws; the caller also deletes
// it.
GLuint SolidTexture(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    const uint8_t px[4 * 4] = {r, g, b, a, r, g, b, a, r, g, b, a, r, g, b, a};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // GL's default minification filter wants mipmaps, and with level 0 alone the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return t;
}

std::string Hex(uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", v);
    return text;
}

::testing::AssertionResult Near(uint32_t got, uint32_t want, int tolerance = 3) {
    // Compares blue, green and red at shifts 8, 16 and 24. Alpha in the lowest byte is ignored, so
    // expected values may end in FF whatever the framebuffer holds.
    for (int shift = 8; shift < 32; shift += 8) {
        const int a = static_cast<int>((got >> shift) & 0xFF), b = static_cast<int>((want >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance)
            return ::testing::AssertionFailure() << "pixel " << Hex(got) << ", wanted " << Hex(want);
    }
    return ::testing::AssertionSuccess();
}

TEST_F(ShaderGL, PrintShaderDrawsBaseTextureTimesVertexColour) {
    ShaderTable table(16, &config_);
    BuildAll(StdShaderSources());
    const GLuint texture = SolidTexture(255, 128, 64, 255);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    qxBindPrintShaderGL();
    EXPECT_NE(CurrentProgram(), 0u);
    DrawQuad(0.5f, 1.0f, 1.0f);
    ctx_.SavePng("shader_print");
    // Red is 0.5 x 255, about 0x80; green is 1 x 128 = 0x80; blue is 1 x 64 = 0x40.
    EXPECT_TRUE(Near(ctx_.Pixel(32, 32), 0x808040FF));
    glDeleteTextures(1, &texture);
    qxBindFixedShaderGL();  // untextured: the vertex colour alone
    DrawQuad(0.25f, 0.5f, 0.75f);
    // 0.25, 0.5 and 0.75 of 255 give about 0x40, 0x80 and 0xBF.
    EXPECT_TRUE(Near(ctx_.Pixel(32, 32), 0x4080BFFF));
    qxReleaseShaderGL();
}

TEST_F(ShaderGL, FogFollowsTheSwitch) {
    const int32_t size[2] = {64, 64};
    qxConfigureSystemGL(size);
    ShaderTable table(16, &config_);  // linear fog
    BuildAll(StdShaderSources());
    qxSetFogColor(0, 0, 1);
    qxSetFogRange(-2, -1);  // the quad at eye depth 0 lies past the end: all fog
    qxSetFogSwitch(1);
    qxPutFogSwitchGL(1);
    qxBindFixedShaderGL();
    DrawQuad(1, 0, 0);
    EXPECT_TRUE(Near(ctx_.Pixel(32, 32), 0x0000FFFF));
    // No new bind follows: the switch has to act on the program that is already in use.
    qxPutFogSwitchGL(0);  // pushed past the far plane: no fog
    DrawQuad(1, 0, 0);
    EXPECT_TRUE(Near(ctx_.Pixel(32, 32), 0xFF0000FF));
    // The switch is global state, so it is turned off again for whatever runs next.
    qxSetFogSwitch(0);
    qxReleaseShaderGL();
}

TEST_F(ShaderGL, LitPrimitiveTakesParallelLightsFromGL) {
    ShaderTable table(16, &config_);
    BuildAll(StdShaderSources());
    const float zero[4] = {0, 0, 0, 1}, white[4] = {1, 1, 1, 1}, red[4] = {1, 0, 0, 1};
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const float towardsViewer[4] = {0, 0, 1, 0};
    // The w of 0 makes this a direction rather than a position. GL transforms it by the modelview
    // matrix at the time of this call, which is why identity is loaded first.
    glLightfv(GL_LIGHT0, GL_POSITION, towardsViewer);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_AMBIENT, zero);
    // GL's default global ambient is not black and would brighten the unlit result below.
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, zero);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, red);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, zero);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, zero);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, zero);

    qxgNumParallelLight = 1;
    qxBindPrimitive3DShaderGL(1, 0, 0);
    DrawQuad(1, 1, 1);
    // Light direction and normal are both (0, 0, 1), so the diffuse factor is 1 and white light on
    // the red material gives full red.
    EXPECT_TRUE(Near(ctx_.Pixel(32, 32), 0xFF0000FF));
    qxgNumParallelLight = 0;  // no light in use: only the (black) ambient
    qxBindPrimitive3DShaderGL(1, 0, 0);
    DrawQuad(1, 1, 1);
    EXPECT_TRUE(Near(ctx_.Pixel(32, 32), 0x000000FF));
    qxReleaseShaderGL();
}

TEST_F(ShaderGL, PaletteMatricesMoveSkinnedVertices) {
    ShaderTable table(16, &config_);
    QXS_SHADER_PROFILE skin = qxgFixedShaderProfile;
    skin.word[kQxProfVertexBlend] = 1;
    const uint64_t name = Registered(skin);
    BuildAll(StdShaderSources());
    const QXS_SHADER_MANAGER* m = qxSearchShaderManager(name);
    ASSERT_TRUE(m && m->program);
    // Bind through a material-less path: the record is the one the uploads go to.
    qxgCurrentShaderManager = const_cast<QXS_SHADER_MANAGER*>(m);
    qxgGL.UseProgramObjectARB(m->program);
    // Entry 1 is left unset on purpose of the list below, which names only entries 0 and 2.
    QXS_MATRIX palette[3];
    qxMakeTranslateMatrix(&palette[0], 5, 5, 0);  // off screen
    qxMakeScaleMatrix(&palette[2], 0.5f, 0.5f, 1);
    // Shader slot 0 takes palette matrix 0 and slot 1 takes palette matrix 2, so the vertex index
    // counts list positions, not palette entries.
    const uint16_t list[2] = {0, 2};
    qxPutShaderUniformMatrices(palette, list, 2);
    auto attrib = reinterpret_cast<PFNGLVERTEXATTRIB1FPROC>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glVertexAttrib1f")));
    ASSERT_NE(attrib, nullptr);
    glClear(GL_COLOR_BUFFER_BIT);
    // DrawQuad never sets this attribute, so its current value applies to all four vertices.
    attrib(5, 1.0f);  // every vertex: list entry 1, palette matrix 2
    DrawQuad(0, 1, 0);
    // Halved, the quad spans -0.5 to 0.5, which is pixels 16 to 48 of 64: the centre is covered
    // and (4, 4) is not.
    EXPECT_TRUE(Near(ctx_.Pixel(32, 32), 0x00FF00FF));
    EXPECT_TRUE(Near(ctx_.Pixel(4, 4), 0x000000FF));  // outside the half-size quad
    glClear(GL_COLOR_BUFFER_BIT);
    // Slot 0 moves the quad to 4..6 in x and y, entirely outside the clip range, so the centre
    // keeps the clear colour.
    attrib(5, 0.0f);
    DrawQuad(0, 1, 0);
    EXPECT_TRUE(Near(ctx_.Pixel(32, 32), 0x000000FF));
    qxgGL.UseProgramObjectARB(0);
    // The record lies in the table's buffer, which goes away at the end of the test.
    qxgCurrentShaderManager = nullptr;
    qxReleaseShaderGL();
}

TEST(QxShaderMatrix, InverseTransposeOfTheUpper3x3) {
    QXS_MATRIX m;
    // Unequal scales matter: for a pure rotation the inverse transpose equals the matrix itself,
    // and a plain copy would pass.
    qxMakeScaleMatrix(&m, 2, 4, 8);
    qxRotateZMatrix(&m, &m, 0x2000);
    float out[9];
    qxInvertTransposeMatrix33Shader(out, &m);
    // (M^-1)^T M^T = I for the 3x3 parts.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            float s = 0;
            // Column r of the result times column c of the matrix; the result has rows of 3
            // floats, the matrix rows of 4.
            for (int k = 0; k < 3; ++k) s += out[k * 3 + r] * m.m[k * 4 + c];
            EXPECT_NEAR(s, r == c ? 1.0f : 0.0f, 1e-5f) << r << c;
        }
    QXS_MATRIX flat;
    // A zero scale makes the determinant 0, so there is no inverse; the result is all zeros rather
    // than infinities.
    qxMakeScaleMatrix(&flat, 1, 0, 1);
    qxInvertTransposeMatrix33Shader(out, &flat);
    for (float v : out) EXPECT_EQ(v, 0.0f);
}

}  // namespace
