// Textures under the headless X server: DDS upload with the reduce threshold, surface heads,
// texture chunks and tables, deferred upload through the dummy texture, and render targets.
#include "tests/support/gl_test_context.h"

#include <GL/glext.h>

#include <cstring>

#include "framework/kf_vorn/kf_context.h"
#include "qxlib/Texture/qxtexture.h"
#include "qxlib/qxglproc.h"
#include "renderer/qb_qxtexture.h"
#include "renderer/qb_texture.h"
#include "tests/renderer/render_fixture.h"
#include "tests/support/chunk_writer.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/qxwriter/texture_chunk_writer.h"

namespace {

// Builds a square compressed image; mipmaps is the level count written to the header, and 0 asks
// for a single image.
std::vector<uint8_t> Dxt1(uint32_t size, uint32_t mipmaps) {
    QxDdsSpec s;
    s.width = s.height = size;
    s.mipmaps = mipmaps;
    s.fourCC = "DXT1";
    return QxWriteDds(s);
}

std::vector<uint8_t> Rgba(uint32_t size, uint32_t mipmaps = 0) {
    QxDdsSpec s;
    s.width = s.height = size;
    s.mipmaps = mipmaps;
    return QxWriteDds(s);
}

// Reads from whichever texture is bound to GL_TEXTURE_2D, so callers bind one first or rely on the
// loader leaving its texture bound. The -1 remains if GL rejects the query.
GLint LevelWidth(int level) {
    GLint w = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
    return w;
}

class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // On a skip this returns from SetUp at once, so rs_ is still null when TearDown runs;
        // deleting a null pointer does nothing.
        ZV_GL_CONTEXT_OR_SKIP(gl_, 16, 16);
        qxLoadGLProcs();
        // Created by hand, not as a plain member, so that it starts after the context and the GL
        // entry points are ready. TearDown deletes it while gl_ is still alive, because members
        // are destroyed later.
        rs_ = new RenderSystem();
        ASSERT_EQ(rs_->result(), 1);
    }
    void TearDown() override {
        // The threshold is global state and would otherwise carry over into the next test.
        QbQxSetTextureReduceThreshold(0);
        delete rs_;
    }
    GlTestContext gl_;
    RenderSystem* rs_ = nullptr;
};

TEST_F(TextureTest, Dxt1LevelsDownToFourPixelsAndTheReduceThreshold) {
    const std::vector<uint8_t> dds = Dxt1(256, 9);
    // Counts the 128-byte header and the levels from 256 down to 4 pixels: 32768 + 8192 + 2048 +
    // 512 + 128 + 32 + 8 = 43688, together 43816. The 2 and 1 pixel levels named by the mipmap
    // count are left out.
    EXPECT_EQ(QbQxGetDDSSize(dds.data(), dds.size()), 43816u);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // The result is the index of the last level uploaded, not a count: 256 down to 4 is seven
    // levels, so 6.
    EXPECT_EQ(QbQxTexLoadDDSTexImage2D(dds.data(), dds.size(), 0), 6);
    EXPECT_EQ(LevelWidth(0), 256);
    EXPECT_EQ(LevelWidth(6), 4);

    QbQxSetTextureReduceThreshold(16384);
    // The 256 pixel level is dropped and the 128 pixel level becomes GL level 0, so the last index
    // falls from 6 to 5 while the smallest level is still 4 pixels wide.
    EXPECT_EQ(QbQxTexLoadDDSTexImage2D(dds.data(), dds.size(), 0), 5);
    EXPECT_EQ(LevelWidth(0), 128);
    EXPECT_EQ(LevelWidth(5), 4);
    // The chain ends at 4 pixels, so GL has to be told its last level. With GL's default limit it
    // would expect levels down to 1 x 1 and treat the texture as incomplete under a mipmap filter.
    GLint maxLevel = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
    EXPECT_EQ(maxLevel, 5);
    // A cut level is refused before anything reaches GL.
    EXPECT_EQ(QbQxTexLoadDDSTexImage2D(dds.data(), dds.size() - 1, 0), -1);
    glDeleteTextures(1, &name);
}

TEST_F(TextureTest, PartialEdgeBlocksCountWhole) {
    QxDdsSpec s;
    s.width = 6;
    s.height = 10;
    s.fourCC = "DXT5";
    const std::vector<uint8_t> dds = QxWriteDds(s);
    // 6 x 10 pixels need 2 blocks across and 3 down. At 16 bytes a DXT5 block that is 96 bytes
    // after the 128-byte header; dividing without rounding up would count only 1 x 2 blocks.
    EXPECT_EQ(QbQxGetDDSSize(dds.data(), dds.size()), 128u + 16 * 2 * 3);
    QXS_TEXINFO info = {};
    QbQxTextureSurface surface;
    ASSERT_EQ(surface.Setup(dds.data(), dds.size(), &info, 1, 1), 1);
    EXPECT_EQ(LevelWidth(0), 6);
    EXPECT_EQ(qxgGL.GetError(), GLenum(GL_NO_ERROR));
}

// Images below one block, as texture compressors write them (their chains down to 1 x 1):
// the one level goes up, at once or deferred, and GL reports no error.
TEST_F(TextureTest, ImagesBelowOneBlockUploadTheirOneLevel) {
    struct Case {
        uint32_t width, height, mipmaps;
        const char* fourCC;
        uint32_t bytes;  // the level's whole blocks
    };
    // A side below 4 pixels still takes a whole block: 64 x 2 is 16 blocks by 1, at 16 bytes each,
    // so 256. Some cases name several mipmaps, yet just the first level counts.
    const Case kCases[] = {
        {1, 1, 0, "DXT1", 8}, {2, 2, 2, "DXT5", 16}, {4, 2, 3, "DXT1", 8}, {64, 2, 7, "DXT3", 256},
    };
    std::vector<std::vector<uint8_t>> chunks;
    for (const Case& c : kCases) {
        const std::vector<uint8_t> dds = QxWriteCompressorDds(c.width, c.height, c.mipmaps, c.fourCC);
        chunks.push_back(QxWrapDsck(dds));
        EXPECT_EQ(QbQxGetDDSSize(dds.data(), dds.size()), 128 + c.bytes) << c.width << "x" << c.height;
        for (uint32_t threshold : {0u, 1u}) {  // the last level is kept whatever the threshold
            QbQxSetTextureReduceThreshold(threshold);
            GLuint name = 0;
            glGenTextures(1, &name);
            glBindTexture(GL_TEXTURE_2D, name);
            // Result 0 means that level 0 was the last one uploaded; failure is -1, so callers
            // must not test the result for zero as an error.
            EXPECT_EQ(QbQxTexLoadDDSTexImage2D(dds.data(), dds.size(), 0), 0) << c.width << "x" << c.height;
            EXPECT_EQ(LevelWidth(0), GLint(c.width)) << c.width << "x" << c.height;
            GLint maxLevel = -1;
            glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
            EXPECT_EQ(maxLevel, 0);
            EXPECT_EQ(QbQxTexLoadDDSTexImage2D(dds.data(), dds.size(), 1), 0);  // replaced as a sub-image
            EXPECT_EQ(qxgGL.GetError(), GLenum(GL_NO_ERROR)) << c.width << "x" << c.height << " " << threshold;
            glDeleteTextures(1, &name);
        }
        // Surface setup goes through the same loader settings, so the threshold is put back before
        // the surface is checked at full size.
        QbQxSetTextureReduceThreshold(0);
        QXS_TEXINFO info = {};
        QbQxTextureSurface surface;
        ASSERT_EQ(surface.Setup(dds.data(), dds.size(), &info, 1, 1), 1);
        EXPECT_EQ(surface.m_width, c.width);
        EXPECT_EQ(surface.m_height, c.height);
        EXPECT_EQ(qxgGL.GetError(), GLenum(GL_NO_ERROR)) << c.width << "x" << c.height;
    }
    // A texture chunk of them, uploaded deferred.
    const std::vector<uint8_t> chunk = QxWriteTextureChunk(chunks);
    // The deferred upload reads its images after the constructor has returned, so the bank is
    // declared first and outlives the texture.
    ArenaCopy bank(chunk);
    QbTextureSystemSetLoadBackGroundEnable(1);
    auto* t = new QbTexture(bank.data(), unsigned(bank.size()));
    ASSERT_TRUE(t->m_status & kZvStatusDone);
    // The flush has to come before the flag is cleared: with deferred loading off it returns
    // without waiting and the units would still be pending.
    QbTextureSystemLoadBackGroundFlush();
    QbTextureSystemSetLoadBackGroundEnable(0);
    for (int i = 0; i < t->GetTextureCount(); ++i) {
        ASSERT_EQ(t->GetUnit(i)->m_uploaded, 1u);
        glBindTexture(GL_TEXTURE_2D, t->GetUnit(i)->_getTexInfo()->texture);
        EXPECT_EQ(LevelWidth(0), GLint(kCases[i].width)) << i;
    }
    EXPECT_EQ(qxgGL.GetError(), GLenum(GL_NO_ERROR));
    t->Destroy();

    // No sides, nothing to upload: refused before GL.
    const std::vector<uint8_t> dds = QxWriteCompressorDds(0, 4, 0, "DXT1");
    // A width of 0 gives -1 from the loader and 0 from Setup, so the two calls report failure with
    // different values.
    EXPECT_EQ(QbQxTexLoadDDSTexImage2D(dds.data(), dds.size(), 0), -1);
    QXS_TEXINFO info = {};
    QbQxTextureSurface surface;
    EXPECT_EQ(surface.Setup(dds.data(), dds.size(), &info, 1, 1), 0);
    EXPECT_EQ(qxgGL.GetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TextureTest, SurfaceHeadsAndRefusedImages) {
    const std::vector<uint8_t> dds = Rgba(8);
    struct Case {
        std::vector<uint8_t> data;
        int ok;
    };
    std::vector<uint8_t> other = dds;
    // Only the four-byte mark at the front is replaced; the rest stays a valid image, so the
    // refusal rests on the head alone.
    std::memcpy(other.data(), "XXXX", 4);
    QxDdsSpec odd;
    odd.bitCount = 24;  // no such layout
    QxDdsSpec dxt2;
    dxt2.fourCC = "DXT2";
    const Case kCases[] = {
        {dds, 1}, {QxWrapDsck(dds), 1}, {QxWrapPvrt(dds), 1}, {other, 0}, {QxWriteDds(odd), 0}, {QxWriteDds(dxt2), 0},
    };
    for (const Case& c : kCases) {
        QXS_TEXINFO info = {};
        QbQxTextureSurface surface;
        // The address difference is the index of the case, printed when the check fails.
        EXPECT_EQ(surface.Setup(c.data.data(), c.data.size(), &info, 1, 1), c.ok) << &c - kCases;
        if (c.ok) {
            EXPECT_EQ(surface.m_width, 8u);
            EXPECT_NE(surface.GetTextureInfo()->texture, 0u);
        }
    }
    // A unit over an unsupported image takes its failure path.
    NotifyLog log;
    const std::vector<uint8_t> bad = QxWriteDds(odd);
    auto* t = new QbTexture(bad.data(), unsigned(bad.size()));
    // A failed texture is still an object the caller owns: it sets its failure state, raises
    // message 36, and has to be destroyed like any other.
    EXPECT_TRUE(t->Failed());
    EXPECT_TRUE(log.Saw(36));
    t->Destroy();
}

TEST_F(TextureTest, MipmapFiltersFollowTheLevelCount) {
    struct Case {
        uint32_t mipmaps;
        int mode;
        GLint filter;
    };
    // Two levels are too few for a mipmap filter, so the first case gets plain GL_LINEAR. With
    // four levels mode 0 picks the nearest texel, while modes 1 and 12 both filter linearly within
    // the nearest level.
    const Case kCases[] = {
        {2, 1, GL_LINEAR}, {4, 1, GL_LINEAR_MIPMAP_NEAREST}, {4, 0, GL_NEAREST_MIPMAP_NEAREST}, {4, 12, GL_LINEAR_MIPMAP_NEAREST},
    };
    for (const Case& c : kCases) {
        const std::vector<uint8_t> dds = Rgba(16, c.mipmaps);
        QXS_TEXINFO info = {};
        QbQxTextureSurface surface;
        ASSERT_EQ(surface.Setup(dds.data(), dds.size(), &info, c.mode, 1), 1);
        GLint filter = 0;
        // Setup leaves its new texture bound, so this query reads the filter just chosen.
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
        EXPECT_EQ(filter, c.filter) << c.mipmaps << " " << c.mode;
    }
}

TEST_F(TextureTest, DeferredUnitsBindTheDummyUntilUploaded) {
    const std::vector<uint8_t> chunk = QxWriteTextureChunk({QxWrapDsck(Rgba(8)), QxWrapDsck(Dxt1(16, 0))});
    ArenaCopy bank(chunk);
    QbTextureSystemSetLoadBackGroundEnable(1);
    QbTextureSystemSetLoadBackGroundCopy(1);
    auto* t = new QbTexture(bank.data(), unsigned(bank.size()));
    ASSERT_TRUE(t->m_status & kZvStatusDone);
    ASSERT_EQ(t->GetTextureCount(), 2);
    const uint32_t dummy = QbQxGetDummyTexture();
    ASSERT_NE(dummy, 0u);
    // Two units are waiting but the answer is 1: this is a yes or no, not a queue length.
    EXPECT_EQ(QbTextureSystemGetServerBusy(), 1);
    // Setting up the list before the upload must still give every slot a valid GL name, so both
    // slots get the dummy and the list stays marked incomplete, to be filled in again later.
    ASSERT_EQ(t->_setup(1), 1);
    EXPECT_EQ(qxgCurrentTextureList, t->GetTextureList());
    EXPECT_EQ(t->GetTextureInfo(0)->texture, dummy);
    EXPECT_EQ(t->GetTextureInfo(1)->texture, dummy);
    EXPECT_EQ(t->m_listComplete, 0u);

    // The server uploads whatever the enable flag says; the flush waits only while enabled.
    QbTextureSystemSetLoadBackGroundEnable(0);
    // Clearing the flag makes the server look idle although both units are still pending, which is
    // why the flush below uploads nothing.
    EXPECT_EQ(QbTextureSystemGetServerBusy(), 0);
    QbTextureSystemLoadBackGroundFlush();
    EXPECT_EQ(t->GetUnit(0)->m_uploaded, 0u);
    // One call uploads one unit, so two units take two calls.
    EXPECT_EQ(QbTextureSystemServerExecute(), 1);
    EXPECT_EQ(QbTextureSystemServerExecute(), 1);
    EXPECT_EQ(t->GetUnit(1)->m_uploaded, 1u);
    // Uploading does not touch the list already built. It takes another setup to replace the dummy
    // names with the real ones and mark the list complete.
    t->_setup(1);
    EXPECT_EQ(t->m_listComplete, 1u);
    EXPECT_NE(t->GetTextureInfo(0)->texture, dummy);
    EXPECT_EQ(t->GetTextureInfo(0)->texture, t->GetUnit(0)->_getTexInfo()->texture);
    // Indices just past either end give null instead of reading outside the list.
    EXPECT_EQ(t->GetTextureInfo(2), nullptr);
    EXPECT_EQ(t->GetTextureInfo(-1), nullptr);
    QbTextureSystemSetLoadBackGroundCopy(1);
    t->Destroy();
}

TEST_F(TextureTest, APendingImageOfTheBankIsNeverFreedByTheTextureSystem) {
    const std::vector<uint8_t> chunk = QxWriteTextureChunk({QxWrapDsck(Rgba(8))});
    ArenaCopy bank(chunk);
    QbTextureSystemSetLoadBackGroundEnable(1);
    QbTextureSystemSetLoadBackGroundCopy(0);  // referenced in place
    auto* t = new QbTexture(bank.data(), unsigned(bank.size()));
    ASSERT_TRUE(t->m_status & kZvStatusDone);
    // Whether the pending image belongs to the texture system is recorded on the unit when it is
    // loaded. Here the image points into the bank, so the unit does not own it.
    EXPECT_EQ(t->GetUnit(0)->m_pendingOwned, 0u);
    // The release must go by the unit's own record. If it looked at the current global setting, it
    // would now free memory inside the bank.
    QbTextureSystemSetLoadBackGroundCopy(1);  // changed while a unit is pending
    t->Destroy();
    // Destroy only puts the objects in line for deletion; the frame end carries it out, so the
    // bytes are compared after it.
    QbSystemEndFrame();  // the unit dies with its image still the bank's
    EXPECT_EQ(bank.bytes(), chunk);
    QbTextureSystemSetLoadBackGroundEnable(0);
}

TEST_F(TextureTest, TablesSharingAndEmptyChunks) {
    const std::vector<uint8_t> chunk = QxWriteTextureChunk({QxWrapDsck(Rgba(8)), QxWrapDsck(Rgba(4))});
    ArenaCopy bank(chunk);
    auto* a = new QbTexture(bank.data(), unsigned(bank.size()));
    auto* b = new QbTexture(bank.data(), unsigned(bank.size()));
    ASSERT_TRUE(a->m_status & kZvStatusDone);
    // The table picks units out of existing textures: the first entry gives unit 1 of a, the
    // second unit 1 of b. An entry naming a container past the array falls back to unit 0 of the
    // first.
    QbTexture* array[2] = {a, b};
    const std::vector<uint8_t> table = QxWriteTextureTable({1, 0x1010001, 0x1050001});
    auto* shared = new QbTexture(table.data(), unsigned(table.size()), a, array, 2);
    ASSERT_TRUE(shared->m_status & kZvStatusDone);
    EXPECT_EQ(shared->GetUnit(0), a->GetUnit(1));
    EXPECT_EQ(shared->GetUnit(1), b->GetUnit(1));
    EXPECT_EQ(shared->GetUnit(2), a->GetUnit(0));  // container 5 of 2: index 0 of the first
    // One reference is held by a itself and one by the third slot of shared. Units are shared by
    // count, not copied.
    EXPECT_EQ(a->GetUnit(0)->m_refs, 2);

    // A table whose count reaches past its size is refused.
    std::vector<uint8_t> cut = table;
    // Drops the last four-byte entry but leaves the count at three, so reading by the count alone
    // would run past the end.
    cut.resize(cut.size() - 4);
    auto* refused = new QbTexture(cut.data(), unsigned(cut.size()), a, array, 2);
    EXPECT_TRUE(refused->Failed());

    // A surface sharing a unit keeps it alive after its texture goes.
    auto* surface = new QbTextureSurface(a, 1);
    ASSERT_TRUE(surface->m_status & kZvStatusDone);
    // Slot 0 of shared already holds unit 1 of a, the same unit the surface holds. Replacing a
    // unit with itself must succeed without releasing it.
    EXPECT_EQ(shared->ChangeTextureBySurface(surface, 0), 1);  // already there
    a->Destroy();
    b->Destroy();
    // Runs the queued deletions of a and b. The unit survives because shared and the surface still
    // refer to it, and its width of 4 identifies it as the second image.
    QbSystemEndFrame();
    EXPECT_EQ(surface->GetUnit()->m_type, kQbTagTextureUnit);
    EXPECT_EQ(surface->GetUnit()->_getWidth(), 4u);

    const std::vector<uint8_t> none = QxWriteTextureChunk({}, "DDM ", 0);
    auto* empty = new QbTexture(none.data(), unsigned(none.size()));
    // A chunk with no images is neither done nor failed, so callers have to test the two states
    // separately.
    EXPECT_FALSE(empty->m_status & kZvStatusDone);
    EXPECT_FALSE(empty->Failed());
    // A chunk that claims more images than it holds.
    const std::vector<uint8_t> short2 = QxWriteTextureChunk({QxWrapDsck(Rgba(8))}, "DDM ", 2);
    // The header claims two images and holds one; the load fails as a whole instead of keeping the
    // image that is there.
    auto* truncated = new QbTexture(short2.data(), unsigned(short2.size()));
    EXPECT_TRUE(truncated->Failed());
    // The objects have different classes, and the braced list needs one element type, hence the
    // casts to the shared base.
    for (QbContainer* c : {static_cast<QbContainer*>(shared), static_cast<QbContainer*>(refused),
                           static_cast<QbContainer*>(surface), static_cast<QbContainer*>(empty),
                           static_cast<QbContainer*>(truncated)})
        c->Destroy();
}

TEST_F(TextureTest, RenderTargetsByFormatCode) {
    auto* colour = new QbTextureSurface(64, 32, kQbTexColorTarget);
    ASSERT_TRUE(colour->m_status & kZvStatusDone);
    EXPECT_EQ(colour->m_ownTarget, 1u);
    // The render target's storage is checked through GL, so its own texture is bound before the
    // size is read.
    glBindTexture(GL_TEXTURE_2D, colour->m_info.texture);
    EXPECT_EQ(LevelWidth(0), 64);
    auto* depth = new QbTextureSurface(64, 64, kQbTexDepthCompareTarget);
    glBindTexture(GL_TEXTURE_2D, depth->m_info.texture);
    GLint compare = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, &compare);
    // Comparison mode makes a lookup return the result of a depth test instead of the stored
    // depth.
    EXPECT_EQ(compare, GL_COMPARE_R_TO_TEXTURE);
    // This format makes a unit without a surface behind it. The object still counts as done, so
    // code that uses m_surface has to allow for null.
    auto* none = new QbTextureSurface(8, 8, kQbTexNone);
    ASSERT_TRUE(none->m_status & kZvStatusDone);
    EXPECT_EQ(none->GetUnit()->m_surface, nullptr);
    const int before = _qbTextureSystemGetTextureCount();
    colour->Destroy();
    depth->Destroy();
    none->Destroy();
    // The count drops by three only once the frame end has run the deletions, and the unit without
    // a surface is counted like the other two.
    QbSystemEndFrame();
    EXPECT_EQ(_qbTextureSystemGetTextureCount(), before - 3);
}

}  // namespace
