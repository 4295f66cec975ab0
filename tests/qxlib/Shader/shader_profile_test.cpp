// Shader profiles without GL: the mixed-radix names, the manager table's registration and
// search, the define header, and profile derivation from materials.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "qxlib/Shader/qxstdshader.h"
#include "qxlib/System/qxsystem.h"
#include "tests/qxlib/Shader/shader_fixture.h"

namespace {

// Radices of the 35 words as the name format fixes them, written out independently.
const int kRadix[kQxProfileWords] = {2, 2, 2, 4, 4, 3, 2, 4, 2, 2, 2, 2, 2, 2, 2, 3, 2, 2,
                                     2, 2, 2, 2, 2, 2, 7, 7, 7, 7, 7, 7, 7, 7, 16, 16, 5};
// Lowest value of each word. A name stores a word minus its minimum, so no digit is negative:
// words 24 to 31 run from -3 to 3, seven values, hence their radix of 7.
const int kMinimum[kQxProfileWords] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0, 0, 0, 0, 0, 0, -3, -3, -3, -3, -3, -3, -3, -3, 0, 0, 0};

// A name is a mixed-radix number whose digit for a word is its value minus its minimum. In the
// fixed profile the words outside the coordinate slots sit at their minimum and give digit 0,
// while the eight coordinate words are 0 and give digit 3. The expected name is summed here from
// the tables above, not from the library's own table, so the two have to agree.
TEST(QxShaderName, FixedProfileNameIsItsCoordinateDigits) {
    uint64_t below = 1;  // product of the radices of words 0..23
    // Leaves the place value of word 24, the first coordinate slot: 2^25 * 9 = 301989888.
    for (int i = 0; i < kQxProfTexCoord0; ++i) below *= kRadix[i];
    uint64_t expected = 0, place = below;
    for (int i = kQxProfTexCoord0; i < kQxProfTexCoord0 + 8; ++i) {
        expected += 3 * place;  // 0 - (-3)
        place *= 7;
    }
    EXPECT_EQ(qxGetShaderName(&qxgFixedShaderProfile), expected);
    EXPECT_NE(expected, 0u);

    // The product of the radices is the number of distinct names, about 2.23e18, just below 2^61
    // (about 2.31e18). Raising a radix or adding a word would soon break this bound.
    uint64_t product = 1;
    for (int r : kRadix) product *= static_cast<uint64_t>(r);
    EXPECT_LT(product, uint64_t(1) << 61);
    // The library's table holds inclusive limits, so a radix is maximum - minimum + 1, for example
    // 3 - (-3) + 1 = 7.
    for (int i = 0; i < kQxProfileWords; ++i) {
        EXPECT_EQ(qxsShaderProfileToNameTable[i].minimum, kMinimum[i]) << i;
        EXPECT_EQ(qxsShaderProfileToNameTable[i].maximum - kMinimum[i] + 1, kRadix[i]) << i;
    }
}

TEST(QxShaderName, EncodeAndDecodeRoundTrip) {
    std::mt19937 rng(1234);
    // The seed is fixed, so a failing name comes back on the next run. Words are drawn over their
    // whole range, both ends included.
    for (int n = 0; n < 2000; ++n) {
        QXS_SHADER_PROFILE p;
        for (int i = 0; i < kQxProfileWords; ++i)
            p.word[i] = kMinimum[i] + static_cast<int>(rng() % static_cast<unsigned>(kRadix[i]));
        const uint64_t name = qxGetShaderName(&p);
        // Left uninitialized on purpose of the comparison below: the decoder has to write all 35
        // words, zero ones too, for the bytes to match.
        QXS_SHADER_PROFILE back;
        qxGetShaderProfile(&back, name);
        ASSERT_EQ(0, std::memcmp(&p, &back, sizeof p)) << "name " << name;
    }
    // Word 0 is the least significant digit.
    QXS_SHADER_PROFILE p = qxgFixedShaderProfile;
    p.word[kQxProfLighting] = 1;
    EXPECT_EQ(qxGetShaderName(&p), qxGetShaderName(&qxgFixedShaderProfile) + 1);
}

TEST(QxShaderTable, RegistersOnceAndRefusesWhenFull) {
    // The ten default registrations name six profiles: the 2D untextured and the unlit,
    // untextured 3D profile are the fixed one, the 2D textured and unlit textured 3D the print one.
    ShaderTable table(8);
    // The six defaults take indices 0 to 5 of the eight places, which leaves room for exactly two
    // more profiles. The counts and indices below rest on this number.
    ASSERT_EQ(qxGetCurrentShaderProfileNumberGL(), 6);
    EXPECT_EQ(qxgFixedShaderName, qxGetShaderName(&qxgFixedShaderProfile));
    EXPECT_EQ(qxgPrintShaderName, qxGetPrimitive2DShaderName(1));
    QXS_SHADER_PROFILE p = qxgFixedShaderProfile;
    p.word[kQxProfBase] = 1;
    p.word[kQxProfDecal] = 2;
    // The result has two meanings: a new profile returns the count after adding it, a known one
    // returns its index. The same profile therefore gives 7 first and 6 afterwards, and a caller
    // can't take the first result as an index.
    EXPECT_EQ(qxRegistShaderProfileGL(&p), 7);  // a new entry: the new count
    EXPECT_EQ(qxRegistShaderProfileGL(&p), 6);  // again: the first entry's index
    EXPECT_EQ(qxRegistShaderProfileGL(&qxgFixedShaderProfile), 0);
    p.word[kQxProfDecal] = 3;
    // Takes the eighth and last place, so the next unknown profile is refused with -1 and the
    // count stays at 8.
    EXPECT_EQ(qxRegistShaderProfileGL(&p), 8);
    p.word[kQxProfDecal] = 1;
    EXPECT_EQ(qxRegistShaderProfileGL(&p), -1);
    EXPECT_EQ(qxGetCurrentShaderProfileNumberGL(), 8);
    int built = -1, registered = -1;
    EXPECT_EQ(qxaGetShaderBuildNum(&built, &registered), 8);
    // Registration alone builds nothing; the entries wait until a build is asked for.
    EXPECT_EQ(built, 0);
    const QXS_SHADER_NAME* names = qxGetShaderNameListGL();
    // The refused profile differs from entry 7 in the decal word alone. That digit weighs
    // 2*2*2*4*4*3*2 = 768, the product of the radices of words 0 to 6, so the names differ by 2 *
    // 768 = 1536. The stored name is split into a low and a high half and has to be joined before
    // comparing.
    EXPECT_EQ(qxShaderName64(names[7].low, names[7].high), qxGetShaderName(&p) + 2 * (2 * 2 * 2 * 4 * 4 * 3 * 2));  // decal digit 3 against 1
    // Clearing drops the waiting entries and registers the defaults again.
    EXPECT_GE(qxClearShaderProfilesGL(), 0);
    EXPECT_EQ(qxGetCurrentShaderProfileNumberGL(), 6);
}

TEST(QxShaderTable, UserUniformsIgnoreIndicesOutsideTheTable) {
    qxSetUserUniformGL(255, 1, 2, 3, 4);
    EXPECT_EQ(qxgUserUniform[255][3], 4.0f);
    // The copy is taken after the valid write to the last index, so it includes that write. The
    // two refused calls must then leave the whole table as it was, byte for byte.
    std::vector<float> before(&qxgUserUniform[0][0], &qxgUserUniform[0][0] + 4 * kQxUserUniformMax);
    qxSetUserUniformGL(256, 9, 9, 9, 9);
    qxSetUserUniformGL(-1, 9, 9, 9, 9);
    EXPECT_EQ(0, std::memcmp(before.data(), &qxgUserUniform[0][0], before.size() * sizeof(float)));
}

// Builds the header in an area prefilled with '?', a character the header itself doesn't use, so
// that a byte left unwritten can be found afterwards.
std::string Header(const QXS_SHADER_PROFILE& p) {
    std::string area(kQxShaderHeaderBytes, '?');
    qxMakeShaderHeader(&area[0], &p);
    return area;
}

TEST(QxShaderHeader, EveryFeatureFitsTheArea) {
    QXS_SHADER_CONFIG c;
    // Walks from the first to the last named member as one run of int32_t, so these members must
    // stay adjacent and of that type. The smallest int prints with 11 characters; it is written as
    // a subtraction because 2147483648 doesn't fit an int literal.
    for (int32_t* w = &c.normalizeVtxNormal; w <= &c.calcVtxBinormal; ++w) *w = -2147483647 - 1;  // widest numbers
    // The header code reads the global configuration, so it is saved here and put back at the end.
    // The checks in between are EXPECTs, which let the test run on to that line after a failure.
    const QXS_SHADER_CONFIG saved = qxgShaderConfig;
    qxgShaderConfig = c;
    QXS_SHADER_PROFILE all;
    for (int i = 0; i < kQxProfileWords; ++i) all.word[i] = qxsShaderProfileToNameTable[i].maximum;
    // The coordinate words go to their low end instead, which makes the -3 in the last check
    // recognizable as a value from the profile.
    for (int i = 0; i < 8; ++i) all.word[kQxProfTexCoord0 + i] = -3;
    // One byte less than the area, because its last byte is a newline, as the next check shows. A
    // new define line has to fit this bound with the widest numbers too.
    EXPECT_LE(qxMeasureShaderHeader(&all), kQxShaderHeaderBytes - 1);
    const std::string h = Header(all);
    EXPECT_EQ(h[kQxShaderHeaderBytes - 1], '\n');
    EXPECT_EQ(h.find('?'), std::string::npos);
    EXPECT_EQ(h.find('\0'), std::string::npos);
    // Kinds past the eight coordinate slots have coordinate set 0.
    EXPECT_NE(h.find("#define QXGLD_OPT_TEX_USER8 ( 19)\n#define QXGLD_OPT_TEXCOORD_USER8 ( 0)\n"), std::string::npos);
    // The environment mask is on unit 8 but uses the last coordinate slot, 7: the dual paraboloid
    // before it takes a unit and no slot.
    EXPECT_NE(h.find("#define QXGLD_OPT_TEX_ENVMASK ( 8)\n#define QXGLD_OPT_TEXCOORD_ENVMASK (-3)\n"), std::string::npos);
    qxgShaderConfig = saved;
}

TEST(QxShaderHeader, LinesFollowTheProfile) {
    QXS_SHADER_CONFIG c;
    qxSetUpShaderConfigBasicGL(&c);
    c.maxParallelLight = 2;
    const QXS_SHADER_CONFIG saved = qxgShaderConfig;
    qxgShaderConfig = c;
    QXS_SHADER_PROFILE p = qxgFixedShaderProfile;
    // Units are handed out in the fixed order of the kinds: normal 0, base 1, dual paraboloid 2,
    // add 3, then the two shadow maps 4 and 5. Coordinate slots are counted separately and skip
    // the dual paraboloid, so add reads slot 2 although it is on unit 3. A kind that is absent
    // prints unit -1 and coordinate set 0.
    p.word[kQxProfLighting] = 1;
    p.word[kQxProfNormalMap] = 2;
    p.word[kQxProfBase] = 1;
    p.word[kQxProfDualParaboloid] = 1;
    p.word[kQxProfAdd] = 1;
    p.word[kQxProfShadow] = 2;
    p.word[kQxProfTexCoord0] = 1;      // normal map
    p.word[kQxProfTexCoord0 + 1] = 0;  // base
    p.word[kQxProfTexCoord0 + 2] = -1; // add (the dual paraboloid takes no slot)
    const std::string h = Header(p);
    const char* const expected[] = {
        "#define QXGLD_PROF_NORMALIZE_VTX_NORMAL (0)\n",
        "#define QXGLD_PROF_MAX_PARALLEL_LIGHT ( 2)\n",
        "#define QXGLD_PROF_HALF_FLOAT (1)\n",
        "#define QXGLD_OPT_LIGHTING (1)\n",
        "#define QXGLD_OPT_TANGENT_SPACE (1)\n",
        "#define QXGLD_OPT_FRAG_LIGHTING (0)\n",
        "#define QXGLD_OPT_NUM_FRAG_PARALLEL_LIGHT ( 0)\n",
        "#define QXGLD_OPT_TEX_NORMAL ( 0)\n#define QXGLD_OPT_NORMALMAP_AXLY ( 1)\n#define QXGLD_OPT_TEXCOORD_NORMAL ( 1)\n",
        "#define QXGLD_OPT_TEX_BASE ( 1)\n#define QXGLD_OPT_TEXCOORD_BASE ( 0)\n",
        "#define QXGLD_OPT_TEX_DECAL (-1)\n#define QXGLD_OPT_TEXCOORD_DECAL ( 0)\n",
        "#define QXGLD_OPT_TEX_DUALPARABOLOID ( 2)\n#define QXGLD_OPT_TEX_ENVMASK (-1)\n",
        "#define QXGLD_OPT_TEX_ADD ( 3)\n#define QXGLD_OPT_TEXCOORD_ADD (-1)\n",
        "#define QXGLD_OPT_TEX_SHADOW ( 4)\n#define QXGLD_OPT_TEX_SHADOW2 ( 5)\n",
        "#define QXGLD_USER_PROFILE ( 0)\n#define QXGLD_USER_PROFILE_DRAWOBJ ( 0)\n#define QXGLD_OPT_VERTEX_BLEND ( 0)\n",
    };
    size_t from = 0;
    for (const char* line : expected) {
        // Each search starts at the previous match, so the lines must also appear in this order,
        // not just somewhere in the header.
        const size_t at = h.find(line, from);
        ASSERT_NE(at, std::string::npos) << line;
        from = at;
    }
    EXPECT_EQ(h.compare(0, 8, "#define "), 0);
    qxgShaderConfig = saved;
}

// Derivation cases: one material, the flags, the profile words that must result.
struct DeriveCase {
    const char* what;
    uint32_t drawFlags, shaderFlags;
    std::vector<std::pair<int, int>> words;  // (word, value); every other word as the fixed profile
};

TEST(QxShaderProfile, StandardMaterialWords) {
    TextureUnitsScope units(8);
    QxModelBuilder b;
    QXS_COLOR color = QxModelBuilder::DefaultColor();
    color.specular[0] = 1.0f;
    color.specularLevel = 0.5f;
    QXS_STDSTAGE normal = QxModelBuilder::Stage(kQxStageNormal, 0);
    normal.flags |= kQxStageAltNormalMap;
    normal.texCoord = 1;
    QXS_STDSTAGE base = QxModelBuilder::Stage(kQxStageBase, 1);
    QXS_STDSTAGE dp = QxModelBuilder::Stage(kQxStageDualParaboloid, 2);
    QXS_STDSTAGE decal2 = QxModelBuilder::Stage(kQxStageDecal2, 3);
    decal2.texCoord = -2;
    QXS_STDSTAGE user3 = QxModelBuilder::Stage(kQxStageUser1 << 2, 4);
    // This stage yields no word in the profile, yet the shadow counts at the end of the test still
    // include it as a stage.
    QXS_STDSTAGE junk = QxModelBuilder::Stage(0x3, 5);  // two kind bits: no kind, skipped
    b.AddStdMaterial(kQxMatTwoSided, color, QxModelBuilder::DefaultLogic(), {normal, base, dp, decal2, user3, junk}, 2);
    b.AddVertexList(FxQuad(), 3);
    b.AddTriangles({0, 1, 2});
    b.AddMeshSet(0, 0, 0);
    ModelFixture m = ModelFixture::Place(b);

    // Slots follow the stages, less the dual paraboloid: normal 1, base 0, decal2 -2 and user3 0
    // land in words 24 to 27. Clearing kinds by shader flags in the last case doesn't close the
    // gaps, so these four words stay the same. The vertex list's 3 reaches word 34 only in the
    // case with palette skinning, where 0x50 also arrives in word 33 as 5.
    const DeriveCase cases[] = {
        {"lit with everything", 0x50000 | kQxDrawShadow2, 0,
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 1}, {7, 2}, {10, 1}, {15, 2}, {18, 1},
          {24, 1}, {25, 0}, {26, -2}, {27, 0}, {32, 2}}},
        {"unlit draw, no specular", kQxDrawUnlit, 0,
         {{5, 2}, {6, 1}, {7, 2}, {10, 1}, {18, 1}, {24, 1}, {25, 0}, {26, -2}, {27, 0}, {32, 2}}},
        {"no textures, skinning in the shader", kQxDrawNoTextures | kQxDrawNoSpecular, kQxShaderPaletteSkinning | 0x50,
         {{0, 1}, {2, 1}, {32, 2}, {33, 5}, {34, 3}}},
        {"shader flags clear single kinds", 0, 0x100 | 0x800 | 0x40000,
         {{0, 1}, {1, 1}, {2, 1}, {6, 1}, {7, 2}, {24, 1}, {25, 0}, {26, -2}, {27, 0}, {32, 2}}},
    };
    for (const DeriveCase& c : cases) {
        QXS_SHADER_PROFILE expected = qxgFixedShaderProfile, got;
        for (auto wv : c.words) expected.word[wv.first] = wv.second;
        ASSERT_EQ(qxSetupShaderProfile(&got, m.Material(0), m.VertexList(0), c.drawFlags, c.shaderFlags), 0) << c.what;
        for (int i = 0; i < kQxProfileWords; ++i) EXPECT_EQ(got.word[i], expected.word[i]) << c.what << ": word " << i;
    }

    // Fewer free units than maps: one shadow map; no free unit: none.
    TextureUnitsScope seven(7);
    QXS_SHADER_PROFILE p;
    qxSetupShaderProfile(&p, m.Material(0), m.VertexList(0), kQxDrawShadow2, 0);
    // Six stages on seven units leave one for shadows, where eight units left two. The request for
    // two maps is cut down, not refused.
    EXPECT_EQ(p.word[kQxProfShadow], 1);
    TextureUnitsScope four(4);
    qxSetupShaderProfile(&p, m.Material(0), m.VertexList(0), kQxDrawShadow1, 0);
    EXPECT_EQ(p.word[kQxProfShadow], 0);
    EXPECT_EQ(p.word[kQxProfUser1 + 2], 0);  // the fifth stage is past the units
}

TEST(QxShaderProfile, GlMaterialStagesByEnvironmentMode) {
    TextureUnitsScope units(8);
    QxModelBuilder b;
    // The modes pick the kinds: two modulate stages give base and modulate, and a mode that
    // repeats add sets no further word, so five stages yield four kinds.
    QXS_GLTEXTURE sphere = QxModelBuilder::GlTexture(0x2100 /* GL_MODULATE */, 0);
    sphere.flags = kQxTexSphereMap;
    b.AddGlMaterial(0, QxModelBuilder::DefaultColor(), QxModelBuilder::DefaultLogic(),
                    {sphere, QxModelBuilder::GlTexture(0x2100, 1), QxModelBuilder::GlTexture(0x0104 /* GL_ADD */, 2),
                     QxModelBuilder::GlTexture(0x1234, 3) /* repeats add */, QxModelBuilder::GlTexture(0x8570, 4)});
    b.AddVertexList(FxQuad());
    b.AddTriangles({0, 1, 2});
    b.AddMeshSet(0, 0, 0);
    ModelFixture m = ModelFixture::Place(b);
    QXS_SHADER_PROFILE p;
    ASSERT_EQ(qxSetupShaderProfile(&p, m.Material(0), m.VertexList(0), 0, 0), 0);
    EXPECT_EQ(p.word[kQxProfLighting], 1);
    EXPECT_EQ(p.word[kQxProfSpecular], 0);  // black specular
    EXPECT_EQ(p.word[kQxProfBase], 1);
    EXPECT_EQ(p.word[kQxProfModulate], 1);
    EXPECT_EQ(p.word[kQxProfAdd], 1);
    EXPECT_EQ(p.word[kQxProfDecal], 1);
    // The sphere-mapped stage has coordinate -1, the value qxGetTexCoord gives for that flag
    // alone.
    EXPECT_EQ(p.word[kQxProfTexCoord0], -1);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(p.word[kQxProfTexCoord0 + i], 0) << i;
    EXPECT_EQ(p.word[kQxProfUserProfile], 0);

    // A material whose type word is 0 is refused with -1.
    QXS_MATERIAL none = {0, {}};
    EXPECT_EQ(qxSetupShaderProfile(&p, &none, nullptr, 0, 0), -1);
}

TEST(QxShaderSources, TheBuildCopiesThemIntoTheDataTree) {
    const ShaderSources s = StdShaderSources();
    // The sources must be non-empty first, or an empty source would match an empty copy below.
    ASSERT_FALSE(s.vertex.empty());
    ASSERT_FALSE(s.fragment.empty());
    EXPECT_EQ(ReadTextFile(std::string(ZV_DATA_TREE) + "/dat/std.dat0"), s.vertex);
    EXPECT_EQ(ReadTextFile(std::string(ZV_DATA_TREE) + "/dat/std.dat1"), s.fragment);
}

TEST(QxShaderProfile, PrimitiveNames) {
    QXS_SHADER_PROFILE p = qxgFixedShaderProfile;
    EXPECT_EQ(qxGetPrimitive2DShaderName(0), qxGetShaderName(&p));
    p.word[kQxProfBase] = 1;
    p.word[kQxProfTexCoord0] = 0;
    EXPECT_EQ(qxGetPrimitive2DShaderName(1), qxGetShaderName(&p));
    p.word[kQxProfLighting] = 1;
    p.word[kQxProfTexCoord0] = -1;
    EXPECT_EQ(qxGetPrimitive3DShaderName(1, 1, 1), qxGetShaderName(&p));
    // The coordinate bits win over the sphere-map flag: 0x400 gives 2 with the flag set, and the
    // flag gives -1 only where those bits are 0.
    EXPECT_EQ(qxGetTexCoord(0x400 | kQxTexSphereMap), 2);
    EXPECT_EQ(qxGetTexCoord(kQxTexSphereMap), -1);
    EXPECT_EQ(qxGetTexCoord(0), 0);
}

}  // namespace
