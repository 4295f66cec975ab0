// DDS images and texture file lists: the header checks, every level inside the file, the
// uploads read back from GL, the filters of the file entries, and the custom shader files.
#include "tests/support/gl_test_context.h"

#include <cstring>
#include <string>

#include "qxlib/Shader/qxstdshader.h"
#include "qxlib/System/qxsystem.h"
#include "qxlib/Util/qxutil.h"
#include "tests/qxlib/Shader/shader_fixture.h"
#include "tools/qxwriter/dds_writer.h"
#include "tests/support/scratch_dir.h"

namespace {

// Gives the number of levels the header describes, or -1 when the image is refused. The tests read
// info only after a successful parse.
int Parse(const std::vector<uint8_t>& bytes, QXS_DDSINFO* info) { return qxuDDSParse(info, bytes.data(), bytes.size()); }

// Parses headers only, so no GL context is needed. The return value counts the levels in the
// image, while uploadCount counts those that are to be handed to GL; the two differ once a
// compressed level falls below a block.
TEST(QxuDDS, LevelsAndFormatsFromTheHeader) {
    QXS_DDSINFO info;
    QxDdsSpec dxt5;
    dxt5.width = 64;
    dxt5.height = 16;
    dxt5.mipmaps = 7;
    dxt5.fourCC = "DXT5";
    ASSERT_EQ(Parse(QxWriteDds(dxt5), &info), 7);
    EXPECT_EQ(info.uploadCount, 3);  // 64x16, 32x8, 16x4; then below 4 pixels
    EXPECT_EQ(info.level[2].width, 16u);
    EXPECT_EQ(info.level[2].height, 4u);
    // 64 / 4 = 16 blocks across, 16 / 4 = 4 blocks down, 16 bytes per DXT5 block: 1024 bytes.
    // Level 1 therefore starts at 128 + 1024 = 1152, directly after the 128 header bytes and level
    // 0.
    EXPECT_EQ(info.level[0].size, 16u * 4 * 16);
    EXPECT_EQ(info.level[1].offset, 128u + 1024);
    EXPECT_EQ(info.internalFormat, static_cast<uint32_t>(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT));

    // Edge blocks count whole: 13 pixels take 4 blocks.
    QxDdsSpec odd;
    odd.width = 13;
    odd.height = 8;
    odd.fourCC = "DXT1";
    ASSERT_EQ(Parse(QxWriteDds(odd), &info), 1);
    // DXT1 blocks take 8 bytes, so 4 blocks across and 8 / 4 = 2 down make 64 bytes. Dividing 13
    // by 4 without rounding up would give 3 blocks and place a following level too early.
    EXPECT_EQ(info.level[0].size, 8u * 4 * 2);

    // A top level below one block is one block, and uploads alone.
    EXPECT_EQ(Parse(QxWriteCompressorDds(2, 2, 2, "DXT1"), &info), 2);
    // Both levels are counted, but the second one would be 1 x 1, and only the top level may go to
    // GL while smaller than a block.
    EXPECT_EQ(info.uploadCount, 1);
    EXPECT_EQ(info.level[0].size, 8u);
    EXPECT_EQ(Parse(QxWriteCompressorDds(0, 2, 2, "DXT1"), &info), -1);  // no picture at all

    // No fourCC is set here, so the format has to come from the bit count and the channel masks.
    QxDdsSpec argb;  // A8R8G8B8
    argb.width = 3;
    argb.height = 2;
    argb.mipmaps = 2;
    ASSERT_EQ(Parse(QxWriteDds(argb), &info), 2);
    EXPECT_EQ(info.internalFormat, static_cast<uint32_t>(GL_RGBA));
    EXPECT_EQ(info.format, static_cast<uint32_t>(GL_BGRA));
    // GL reads such a pixel as one 32-bit word with alpha in the top byte and blue in the lowest,
    // which is what the A8R8G8B8 masks describe on a little-endian machine.
    EXPECT_EQ(info.type, static_cast<uint32_t>(GL_UNSIGNED_INT_8_8_8_8_REV));
    // Level 0 takes 3 * 2 * 4 = 24 bytes without row padding. Halving the sides of 3 x 2 gives 1 x
    // 1 for level 1.
    EXPECT_EQ(info.level[1].offset, 128u + 24);
    EXPECT_EQ(info.level[1].width, 1u);
}

// Each case differs from a written image in one respect, and the untouched DXT3 image is parsed
// first to show that the refusals come from the damage.
TEST(QxuDDS, RefusesMalformedImages) {
    QxDdsSpec dxt3;
    dxt3.width = dxt3.height = 16;
    dxt3.mipmaps = 3;
    dxt3.fourCC = "DXT3";
    // Three levels of 16 x 16 DXT3 take 256 + 64 + 16 = 336 bytes, 464 with the header. The first
    // case drops the last byte and so cuts only the 4 x 4 level short.
    const std::vector<uint8_t> good = QxWriteDds(dxt3);
    QxDdsSpec rgb565;
    rgb565.bitCount = 16;
    rgb565.red = 0xF800;
    rgb565.green = 0x7E0;
    rgb565.blue = 0x1F;
    rgb565.alpha = 0;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"truncated level", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 128)},
        {"short header", std::vector<uint8_t>(good.begin(), good.begin() + 100)},
        {"no magic", good},
        {"unknown four-character code", good},
        {"too many mipmaps", good},
        {"masks of 16 bits in 32-bit pixels", QxWriteDds(rgb565)},
        {"bit count of 24", QxWriteDds(rgb565)},
        {"masks nothing uses", QxWriteDds(rgb565)},
    };
    // These edits reach their cases by position, so a case inserted further up shifts the indices.
    // The byte offsets count from the start of the file, the four magic bytes included: 28 is the
    // mipmap count, 84 the four-character code, 88 the bit count and 96 the green mask.
    cases[3].bytes[0] = 'X';
    std::memcpy(&cases[4].bytes[84], "DXT2", 4);
    // The count was 3, so changing its low byte gives 33 levels, more than a 32-bit side can be
    // halved into.
    cases[5].bytes[28] = 33;
    cases[6].bytes[88] = 32;
    cases[7].bytes[88] = 24;
    // Turns the green mask 0x7E0 into 0x77F, which now overlaps the blue mask 0x1F and matches no
    // pixel layout.
    cases[8].bytes[96] = 0x7F;
    QXS_DDSINFO info;
    EXPECT_EQ(Parse(good, &info), 3);
    for (const Case& c : cases) EXPECT_EQ(Parse(c.bytes, &info), -1) << c.what;
    // A null image is refused even though the size of 200 would be enough for a header.
    EXPECT_EQ(qxuDDSParse(&info, nullptr, 200), -1);
    // Level offsets are 32-bit words: an image claiming more bytes is refused before any read.
    if (sizeof(size_t) > 4) {
        // The same bytes parsed as 3 levels above, so the size argument alone has to cause this
        // refusal.
        EXPECT_EQ(qxuDDSParse(&info, good.data(), size_t{1} << 32), -1);
    }
}

// One min code carries both the GL filter and the anisotropy: 7 gives 2, 10 gives 4, and 12 and 14
// give 8. Code 15 falls back to nearest, and a mag code of 2 does so too. The nearest flag
// overrides both codes and drops the anisotropy to 1, as the last row shows with codes 10 and 1.
TEST(QxuDDS, FilterCodes) {
    struct Case {
        uint32_t flags;
        uint16_t min, mag;
        GLenum minFilter, magFilter;
        float anisotropy;
    };
    const Case cases[] = {
        {0, 0, 0, GL_NEAREST, GL_NEAREST, 1},
        {0, 1, 1, GL_LINEAR, GL_LINEAR, 1},
        {0, 2, 2, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST, 1},
        {0, 3, 1, GL_NEAREST_MIPMAP_LINEAR, GL_LINEAR, 1},
        {0, 7, 1, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, 2},
        {0, 10, 1, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, 4},
        {0, 12, 0, GL_LINEAR, GL_NEAREST, 8},
        {0, 14, 0, GL_LINEAR_MIPMAP_LINEAR, GL_NEAREST, 8},
        {0, 15, 1, GL_NEAREST, GL_LINEAR, 1},
        {kQxTexFileNearest, 10, 1, GL_NEAREST, GL_NEAREST, 1},
    };
    for (const Case& c : cases) {
        const QXS_TEXFILTER f = qxuTexFilterFromCodes(c.flags, c.min, c.mag);
        EXPECT_EQ(f.minFilter, c.minFilter) << c.min;
        EXPECT_EQ(f.magFilter, c.magFilter) << c.min;
        EXPECT_EQ(f.anisotropy, c.anisotropy) << c.min;
    }
}

// Gives each test its own context with a new texture bound to GL_TEXTURE_2D. The loader takes no
// texture name and works on that binding, and so do the two query helpers, so a test that binds
// another texture redirects all of them.
class DdsGL : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_GL_CONTEXT_OR_SKIP(ctx_, 8, 8);
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
    }
    void TearDown() override {
        // If SetUp skips for want of a context, TearDown still runs. texture_ is then 0, and no GL
        // call is made without a context.
        if (texture_) glDeleteTextures(1, &texture_);
    }
    // Asks about the bound texture. The -1 is kept if GL rejects the query, which tells a failed
    // query from a level that was not specified, for which GL reports a width of 0.
    GLint Level(int level, GLenum what) {
        GLint v = -1;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, what, &v);
        return v;
    }
    GLint Param(GLenum what) {
        GLint v = -1;
        glGetTexParameteriv(GL_TEXTURE_2D, what, &v);
        return v;
    }
    // Destroyed with the fixture, after TearDown, so the texture is deleted while the context
    // still exists.
    GlTestContext ctx_;
    GLuint texture_ = 0;
};

TEST_F(DdsGL, CompressedChainStopsBelowOneBlock) {
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // S3TC is an optional extension here; without it the compressed uploads would fail for a
    // reason that has nothing to do with the loader.
    if (!qxIsExtensionSupported(ext, "GL_EXT_texture_compression_s3tc")) GTEST_SKIP() << "no S3TC in this driver";
    QxDdsSpec dxt5;
    dxt5.width = 64;
    dxt5.height = 16;
    dxt5.mipmaps = 7;
    dxt5.fourCC = "DXT5";
    const std::vector<uint8_t> image = QxWriteDds(dxt5);
    uint32_t w = 0, h = 0;
    // All 7 levels in the image are reported although 3 are uploaded, and the sides returned are
    // those of the top level.
    EXPECT_EQ(qxuTexLoadDDSTexImage2D(image.data(), image.size(), &w, &h), 7);
    EXPECT_EQ(w, 64u);
    EXPECT_EQ(h, 16u);
    EXPECT_EQ(Level(0, GL_TEXTURE_WIDTH), 64);
    EXPECT_EQ(Level(1, GL_TEXTURE_HEIGHT), 8);
    EXPECT_EQ(Level(2, GL_TEXTURE_WIDTH), 16);
    EXPECT_EQ(Level(2, GL_TEXTURE_HEIGHT), 4);
    EXPECT_EQ(Level(2, GL_TEXTURE_COMPRESSED), GL_TRUE);
    // Level 3 would be 8 x 2, less than a block high, so it is not uploaded.
    EXPECT_EQ(Level(3, GL_TEXTURE_WIDTH), 0);
    // The maximum level has to follow the last upload. With GL's default of 1000, a mipmap filter
    // would find levels missing and treat the texture as incomplete.
    EXPECT_EQ(Param(GL_TEXTURE_MAX_LEVEL), 2);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    QxDdsSpec odd;  // partial edge blocks: GL takes them whole
    odd.width = 13;
    odd.height = 6;
    odd.fourCC = "DXT1";
    const std::vector<uint8_t> oddImage = QxWriteDds(odd);
    // Null may be passed for the sides when the caller does not want them. GL keeps the true width
    // of 13 and does not round it to the 16 pixels its blocks cover.
    EXPECT_EQ(qxuTexLoadDDSTexImage2D(oddImage.data(), oddImage.size(), nullptr, nullptr), 1);
    EXPECT_EQ(Level(0, GL_TEXTURE_WIDTH), 13);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Texture compressors write images smaller than a block, and mipmap chains down to 1 x 1.
struct SmallImage {
    // A mipmaps value of 0 stands for an image that gives no count; it loads as one level.
    uint32_t width, height, mipmaps;
    const char* fourCC;
};
// The rows cover both sides below a block, only the height, and only the width. In the 64 x 2 and
// 2 x 64 images the chain still has 7 levels, because it follows the longer side.
const SmallImage kSmallImages[] = {
    {1, 1, 0, "DXT1"}, {2, 2, 2, "DXT5"}, {4, 2, 3, "DXT1"}, {64, 2, 7, "DXT3"}, {2, 64, 7, "DXT5"},
};

TEST_F(DdsGL, ImagesBelowOneBlockUploadTheirOneLevel) {
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!qxIsExtensionSupported(ext, "GL_EXT_texture_compression_s3tc")) GTEST_SKIP() << "no S3TC in this driver";
    for (const SmallImage& c : kSmallImages) {
        const std::vector<uint8_t> image = QxWriteCompressorDds(c.width, c.height, c.mipmaps, c.fourCC);
        // A name of its own for each image, so that levels or a maximum level left by the one
        // before cannot satisfy the checks.
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        EXPECT_EQ(qxuTexLoadDDSTexImage2D(image.data(), image.size(), nullptr, nullptr), c.mipmaps ? int(c.mipmaps) : 1)
            << c.width << "x" << c.height;
        EXPECT_EQ(Level(0, GL_TEXTURE_WIDTH), GLint(c.width)) << c.width << "x" << c.height;
        EXPECT_EQ(Level(0, GL_TEXTURE_HEIGHT), GLint(c.height)) << c.width << "x" << c.height;
        EXPECT_EQ(Level(0, GL_TEXTURE_COMPRESSED), GL_TRUE) << c.width << "x" << c.height;
        // One upload makes level 0 the last, whatever number of levels the image holds: 64 x 2
        // returns 7 above and still gives 0 here.
        EXPECT_EQ(Param(GL_TEXTURE_MAX_LEVEL), 0) << c.width << "x" << c.height;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.width << "x" << c.height;
        glDeleteTextures(1, &name);
    }
    // Without sides there is nothing to upload: refused, and GL never hears of it.
    const std::vector<uint8_t> image = QxWriteCompressorDds(0, 4, 0, "DXT1");
    EXPECT_EQ(qxuTexLoadDDSTexImage2D(image.data(), image.size(), nullptr, nullptr), -1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(DdsGL, MasksGiveTheirFormats) {
    // A8R8G8B8 stores B, G, R, A bytes.
    QxDdsSpec argb;
    argb.width = argb.height = 2;
    // The first pixel is stored as B 0x10, G 0x20, R 0x30, A 0x40 and must read back as 0x30,
    // 0x20, 0x10, 0x40. Swapped channels would show at once because no two bytes are alike.
    const std::vector<uint8_t> bgra = {0x10, 0x20, 0x30, 0x40, 0x11, 0x21, 0x31, 0x41,
                                       0x12, 0x22, 0x32, 0x42, 0x13, 0x23, 0x33, 0x43};
    std::vector<uint8_t> image = QxWriteDds(argb, bgra);
    EXPECT_EQ(qxuTexLoadDDSTexImage2D(image.data(), image.size(), nullptr, nullptr), 1);
    EXPECT_EQ(Level(0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA);
    EXPECT_EQ(Param(GL_TEXTURE_MAX_LEVEL), 0);
    std::vector<uint8_t> rgba(16);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    EXPECT_EQ(rgba, (std::vector<uint8_t>{0x30, 0x20, 0x10, 0x40, 0x31, 0x21, 0x11, 0x41,
                                          0x32, 0x22, 0x12, 0x42, 0x33, 0x23, 0x13, 0x43}));

    // Packed rows of one byte per pixel and an odd width: read with byte alignment, and the
    // caller's alignment is kept.
    QxDdsSpec lum;
    lum.width = lum.height = 3;
    lum.bitCount = 8;
    lum.red = 0xFF;
    lum.green = lum.blue = lum.alpha = 0;
    const std::vector<uint8_t> pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    image = QxWriteDds(lum, pixels);
    // With an alignment of 8, GL would look for the second 3-byte row at byte 8 instead of 3. The
    // loader has to switch to 1 for the upload and then put the 8 back.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    EXPECT_EQ(qxuTexLoadDDSTexImage2D(image.data(), image.size(), nullptr, nullptr), 1);
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 8);
    // Reading back needs tight rows as well: with the default of 4 the third row would end at byte
    // 11, past the 9 bytes of the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> back(9);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, back.data());
    EXPECT_EQ(back, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);

    image.resize(image.size() - 4);  // truncated: refused, nothing uploaded
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(qxuTexLoadDDSTexImage2D(image.data(), 128 + 8, nullptr, nullptr), -1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(DdsGL, TextureFileListsLoadFromThePath) {
    ScratchDir dir;
    QxDdsSpec spec;
    spec.width = spec.height = 4;
    spec.mipmaps = 3;
    ASSERT_TRUE(dir.Write("tex/a.dds", QxWriteDds(spec)));
    std::vector<uint8_t> broken = QxWriteDds(spec);
    // Leaves the header and 12 of the 64 bytes of the top level.
    broken.resize(140);
    ASSERT_TRUE(dir.Write("tex/broken.dds", broken));
    // The names in the list are bare file names, so the path is passed with its closing slash.
    ASSERT_EQ(qxuTexSetFilePath((dir.At("tex") + "/").c_str()), 1);

    QxModelBuilder unused;
    QvifWriter w;
    const uint32_t at = QxWriteTextureFileList(w, {{kQxTexFileCopyUser0, "a.dds", 10, 1, 7, 8},
                                                   {kQxTexFileNoFile, nullptr, 0, 0, 9, 10},
                                                   {kQxTexFileCopyUser1 | kQxTexFileNearest, "a.dds", 10, 1, 11, 12},
                                                   {0, "missing.dds", 0, 0, 0, 0}});
    QvifImage image = w.Place();
    QXS_TEXFILELIST* files = image.Get<QXS_TEXFILELIST>(at);
    void* buffer = ZvArenaAlloc(qxEstimateTexlistSize(4));
    QXS_TEXLIST* list = nullptr;
    qxSetUpTexlist(&list, 4, buffer);
    // The failure of the last entry does not undo the earlier ones; their textures and user words
    // are checked below.
    EXPECT_EQ(qxuTexLoadFile(list, files), -1);  // the fourth file is missing
    const QXS_TEXINFO* e = list->entries.get();
    ASSERT_NE(e[0].texture, 0u);
    EXPECT_EQ(e[0].user0, 7u);
    // The first entry's flags copy user word 0 only, so its 8 does not arrive. The third entry is
    // the reverse: 12 arrives and 11 does not.
    EXPECT_EQ(e[0].user1, 0u);
    EXPECT_EQ(e[1].texture, 0u);  // no file: the user words only
    EXPECT_EQ(e[1].user0, 9u);
    EXPECT_EQ(e[1].user1, 10u);
    EXPECT_EQ(e[2].user0, 0u);
    EXPECT_EQ(e[2].user1, 12u);
    glBindTexture(GL_TEXTURE_2D, e[0].texture);
    // Min code 10 gives this filter together with the anisotropy of 4 checked below.
    EXPECT_EQ(Param(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_NEAREST);
    EXPECT_EQ(Param(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    // An uncompressed 4 x 4 image uploads its whole chain of 4, 2 and 1 pixels, so the last level
    // is 2.
    EXPECT_EQ(Param(GL_TEXTURE_MAX_LEVEL), 2);
    GLfloat anisotropy = 0;
    glGetTexParameterfv(GL_TEXTURE_2D, 0x84FE, &anisotropy);
    EXPECT_EQ(anisotropy, 4.0f);
    glBindTexture(GL_TEXTURE_2D, e[2].texture);
    // Same file and same codes as the first entry; the nearest flag alone makes the difference.
    EXPECT_EQ(Param(GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(Param(GL_TEXTURE_MAG_FILTER), GL_NEAREST);

    QXS_TEXFILE broke = {0, {}, 0, 0, 0, 0};
    char* name = static_cast<char*>(ZvArenaAlloc(16));
    std::strcpy(name, "broken.dds");
    broke.name = name;
    QXS_TEXINFO info = {};
    EXPECT_EQ(qxuTexLoadFileOne(&info, &broke), -1);
    EXPECT_NE(info.texture, 0u);  // the name generated stays
    // After a failed load the caller still owns the generated name, so it is deleted here.
    glDeleteTextures(1, &info.texture);

    // A list shorter than the file list is refused at the first entry it cannot take.
    QXS_TEXLIST* shorter = nullptr;
    void* small = ZvArenaAlloc(qxEstimateTexlistSize(1));
    qxSetUpTexlist(&shorter, 1, small);
    // Cuts the missing file off the list, so the failure can only come from the second entry
    // having no place. The first entry loads, which is why the short list is released too.
    files->count = 2;
    EXPECT_EQ(qxuTexLoadFile(shorter, files), -1);
    qxuTexRelease(shorter);
    // The textures are released before the arena memory is freed, since the list that holds their
    // names lives in that memory. Release also clears the names to 0.
    EXPECT_EQ(qxuTexRelease(list), 1);
    EXPECT_EQ(list->entries[0].texture, 0u);
    ZvArenaFree(small);
    ZvArenaFree(name);
    ZvArenaFree(buffer);
}

TEST(QxuPaths, LongerThanTheirBuffersAreRefused) {
    ASSERT_EQ(qxuTexSetFilePath("tex/"), 1);
    // The buffer has to hold the terminating zero, so one character less than its size is the
    // longest path that fits.
    const std::string longest(kQxuPathBytes - 1, 'a'), tooLong(kQxuPathBytes, 'a');
    EXPECT_EQ(qxuTexSetFilePath(tooLong.c_str()), 0);
    // A refused path leaves the one set before in force.
    EXPECT_STREQ(qxuTexGetFilePath(), "tex/");
    EXPECT_EQ(qxuTexSetFilePath(longest.c_str()), 1);
    // Path and name together past the buffer: refused before any file is opened.
    char* name = static_cast<char*>(ZvArenaAlloc(8));
    std::strcpy(name, "a.dds");
    QXS_TEXFILE file = {0, {}, 0, 0, 0, 0};
    file.name = name;
    QXS_TEXINFO info = {};
    // The stored path already fills its buffer, so even a short name is too much. The texture
    // stays 0, unlike after a damaged file, where a name has already been generated.
    EXPECT_EQ(qxuTexLoadFileOne(&info, &file), -1);
    EXPECT_EQ(info.texture, 0u);
    ZvArenaFree(name);
    // The paths are kept between calls, so they are reset for the tests that follow.
    qxuTexSetFilePath("");
    EXPECT_EQ(qxuCustomShaderSetFilePath(tooLong.c_str()), 0);
    EXPECT_EQ(qxuCustomShaderSetFilePath(longest.c_str()), 1);
    EXPECT_EQ(qxuBuildShader(), -1);  // the file names do not fit
    EXPECT_EQ(qxuCustomShaderSetFilePath(""), 1);
}

// Goes from a directory with the vertex source alone, where building fails, to one with both
// sources, where the same call succeeds: a failed build does not block a later one.
TEST(QxuShader, BuildsFromTheCustomFiles) {
    GlTestContext ctx;
    ZV_GL_CONTEXT_OR_SKIP(ctx, 8, 8);
    ScratchDir dir;
    const ShaderSources s = StdShaderSources();
    ASSERT_TRUE(dir.Write("shader/qxstdshader.vert", s.vertex.data(), s.vertex.size()));
    ShaderTable table(16);
    ASSERT_EQ(qxuCustomShaderSetFilePath((dir.At("shader") + "/").c_str()), 1);
    EXPECT_STREQ(qxuCustomShaderGetFilePath(), (dir.At("shader") + "/").c_str());
    EXPECT_EQ(qxuBuildShader(), -1);  // no fragment source yet
    ASSERT_TRUE(dir.Write("shader/qxstdshader.frag", s.fragment.data(), s.fragment.size()));
    EXPECT_EQ(qxuBuildShader(), 1);
    EXPECT_NE(ProgramOf(qxgFixedShaderName), 0u);
    // The GL objects are released while the local context still exists, and the path is cleared
    // because it would outlast this test's directory.
    qxReleaseShaderGL();
    qxuCustomShaderSetFilePath("");
}

}  // namespace
