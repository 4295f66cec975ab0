// Texture essences: DDS images and "DDM " packs uploaded under GL, their filters and sizes,
// and packs whose count or sub-chunks do not match their images.
#include "qxlib/qxglproc.h"
#include "scene/qx/ryk_qx_texture.h"
#include "tests/scene/qx/qx_fixture.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/scenewriter/ddm_writer.h"

namespace {

using QXTexture = SceneGL;

// Leaves the texture bound. If the query fails, the result stays 0, which equals neither of the
// filters the tests expect.
GLint MinFilter(GLuint name) {
    GLint f = 0;
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &f);
    return f;
}

// A square image. `mipmaps` counts the levels with the full-size one included; 0 asks for an image
// without a chain.
std::vector<uint8_t> Dds(uint32_t size, uint32_t mipmaps) {
    QxDdsSpec s;
    s.width = s.height = size;
    s.mipmaps = mipmaps;
    return QxWriteDds(s);
}

TEST_F(QXTexture, OneImageAndItsFilters) {
    // A 16 x 16 image has a full chain of five levels (16, 8, 4, 2, 1) and gets the mipmap filter.
    // Without a chain the filter has to be GL_LINEAR, or GL would treat the texture as incomplete.
    struct Case {
        uint32_t size, mipmaps;
        GLint filter;
    } cases[] = {{8, 0, GL_LINEAR}, {16, 5, GL_LINEAR_MIPMAP_LINEAR}};
    for (const Case& c : cases) {
        ArenaChunk chunk(Dds(c.size, c.mipmaps), "DDS ");
        RykEssenceBase* e = SetUpQXTextureDDSInstance(chunk.get());
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->AttachChunkData(chunk.get()), 1);
        EXPECT_EQ(e->m_type, kRykTypeTexture);
        EXPECT_EQ(e->GetMatchingId(), RykTag("DDS "));
        RykEssenceTextureDDS* t = static_cast<RykEssenceTextureDDS*>(e);
        EXPECT_EQ(t->GetTextureSizeW(5), c.size);  // one texture, whatever the index
        EXPECT_EQ(RykTexGetSizeH(e, 0), c.size);
        EXPECT_EQ(RykTexGetSurfaceNum(e), 1);
        EXPECT_EQ(MinFilter(t->m_pTexList->entries[0].texture), c.filter) << c.size;
        delete e;
    }
    // 64 zero bytes carry no DDS magic and are shorter than its 128 bytes of magic and header. An
    // essence is still made for them; the refusal comes from AttachChunkData.
    ArenaChunk bad(std::vector<uint8_t>(64, 0), "DDS ");
    RykEssenceBase* e = SetUpQXTextureDDSInstance(bad.get());
    EXPECT_EQ(e->AttachChunkData(bad.get()), 0);
    delete e;
}

TEST_F(QXTexture, PacksLoadTheirImagesInOrder) {
    const std::vector<uint8_t> a = Dds(8, 0), b = Dds(16, 0);
    // `count` is the number the pack states and `widths` what each place then reports. A pack that
    // states 3 but holds one image 8 wide still has three surfaces, with widths 8, 0 and 0.
    // Sub-chunks other than "DSCK" take up no place, so the images b and a give 16, 8.
    struct Case {
        const char* what;
        std::vector<uint8_t> pack;
        int count;
        std::vector<uint32_t> widths;
    } cases[] = {
        {"two images", WriteDdmPack({a, b}), 2, {8, 16}},
        {"other sub-chunks skipped", WriteDdmPack({{"PAD ", {1, 2, 3, 4}}, {"DSCK", b}, {"JUNK", {}}, {"DSCK", a}}, 2), 2,
         {16, 8}},
        {"count past the images stops at the end", WriteDdmPack({{"DSCK", a}}, 3), 3, {8, 0, 0}},
        {"empty pack", WriteDdmPack({}, 0), 0, {}},
    };
    for (const Case& c : cases) {
        ArenaChunk chunk(c.pack, "DDM ");
        RykEssenceBase* e = SetUpQXTextureDDMInstance(chunk.get());
        ASSERT_EQ(e->AttachChunkData(chunk.get()), 1) << c.what;
        EXPECT_EQ(RykTexGetSurfaceNum(e), c.count) << c.what;
        for (size_t i = 0; i < c.widths.size(); ++i)
            EXPECT_EQ(RykTexGetSizeW(e, static_cast<unsigned>(i)), c.widths[i]) << c.what << " " << i;
        // An index past the list reads as width 0, even for the empty pack.
        EXPECT_EQ(RykTexGetSizeW(e, 9), 0u);
        delete e;
    }
    // A plain DDS image under the "DDM " tag: the attach fails without leaving a list behind, and
    // the essence must still be deletable.
    ArenaChunk notPack(Dds(8, 0), "DDM ");
    RykEssenceBase* e = SetUpQXTextureDDMInstance(notPack.get());
    EXPECT_EQ(e->AttachChunkData(notPack.get()), 0);
    EXPECT_EQ(static_cast<RykEssenceTextureBase*>(e)->m_pTexList, nullptr);
    delete e;
    // Given only 12 bytes of the pack, the count is -1, which tells a cut-off pack from an empty
    // one with count 0. The temporary vector lives until the call has returned.
    EXPECT_EQ(smpPvmGetTextureCount(WriteDdmPack({}, 0).data(), 12), -1);
}

TEST_F(QXTexture, ReleasingTheEssenceDeletesItsTextures) {
    ArenaChunk chunk(Dds(8, 0), "DDS ");
    RykEssenceBase* e = SetUpQXTextureDDSInstance(chunk.get());
    ASSERT_EQ(e->AttachChunkData(chunk.get()), 1);
    // The name is copied out first, as the list cannot be read once the essence is deleted.
    const GLuint name = static_cast<RykEssenceTextureBase*>(e)->m_pTexList->entries[0].texture;
    EXPECT_EQ(glIsTexture(name), GL_TRUE);
    delete e;
    EXPECT_EQ(glIsTexture(name), GL_FALSE);
}

}  // namespace
