// Debug print: the queue's quads and their cells, the capacity, the built-in font, and a flush
// drawing glyph pixels under the headless server.
#include "tests/support/gl_test_context.h"

#include <vector>

#include "qxlib/Print/qxprint.h"
#include "qxlib/System/qxsystem.h"
#include "qxlib/qxglproc.h"

namespace {

// A queue over a buffer of `capacity` characters, with the caller's texture name 7 so no GL
// is needed.
class PrintQueue {
public:
    explicit PrintQueue(int capacity) : buffer_(static_cast<size_t>(qxGetPrintBufferSize(capacity))) {
        const uint32_t texture = 7;
        qxInitPrint(buffer_.data(), capacity, &texture);
    }
    ~PrintQueue() { qxExitPrint(); }
    const QXS_PRINTVERTEX* Quad(int i) const { return reinterpret_cast<const QXS_PRINTVERTEX*>(buffer_.data()) + 4 * i; }

private:
    std::vector<uint8_t> buffer_;
};

TEST(QxPrint, ACharacterIsAQuadOverItsCell) {
    EXPECT_EQ(qxGetPrintBufferSize(10), 960);
    PrintQueue q(4);
    qxSetPrintSize(8.0f, 10.0f);
    qxSetPrintColor(0x11223344);
    qxCharacter(3, 2, 0x41);
    ASSERT_EQ(qxGetPrintCount(), 1);
    const QXS_PRINTVERTEX* v = q.Quad(0);
    // 'A' is column 1, row 4 of the 16 x 16 cells.
    EXPECT_EQ(v[0].u, 1.0f / 16);
    EXPECT_EQ(v[0].v, 4.0f / 16);
    EXPECT_EQ(v[2].u, 2.0f / 16);
    EXPECT_EQ(v[2].v, 5.0f / 16);
    const float corners[4][2] = {{24, 20}, {32, 20}, {32, 30}, {24, 30}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].x, corners[i][0]) << i;
        EXPECT_EQ(v[i].y, corners[i][1]) << i;
        EXPECT_EQ(v[i].z, 0.0f) << i;
        EXPECT_EQ(v[i].color[0], 0x11) << i;
        EXPECT_EQ(v[i].color[3], 0x44) << i;
    }
}

TEST(QxPrint, CharactersBeyondTheCapacityWaitForTheFlush) {
    PrintQueue q(3);
    EXPECT_EQ(qxPrint(0, 0, "%s", "ABCDE"), 5);
    EXPECT_EQ(qxGetPrintCount(), 3);
    EXPECT_EQ(q.Quad(2)[0].u, float('C' & 15) / 16);
    qxCharacter(0, 1, 'Z');
    EXPECT_EQ(qxGetPrintCount(), 3);
    EXPECT_EQ(q.Quad(0)[0].u, float('A' & 15) / 16);
}

TEST(QxPrint, RowsAndColumnsOutsideTheScreen) {
    PrintQueue q(16);
    EXPECT_EQ(qxPrint(0, -1, "n=%d", 42), 4);  // negative row: nothing queued, the length
    EXPECT_EQ(qxGetPrintCount(), 0);
    EXPECT_EQ(qxPrint(5, 0, "%s", ""), 0);
    EXPECT_EQ(qxPrint(-2, 0, "abcd"), 2);  // the column after the text
    EXPECT_EQ(qxGetPrintCount(), 2);       // 'a' and 'b' fell left of the screen
    EXPECT_EQ(q.Quad(0)[0].x, 0.0f);
    EXPECT_EQ(q.Quad(0)[0].u, float('c' & 15) / 16);
    std::string longText(400, 'x');
    EXPECT_EQ(qxPrint(0, -1, "%s", longText.c_str()), kQxPrintTextMax);
}

TEST(QxPrint, TheBuiltInFontHasOutlinedGlyphs) {
    auto cell = [](int code, int x, int y) { return qxgPrintTex[((code >> 4) * 8 + y) * 128 + (code & 15) * 8 + x]; };
    int ink = 0, outline = 0, other = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const int i = cell('A', x, y);
            ink += i == 2, outline += i == 1, other += i > 2;
        }
    EXPECT_GT(ink, 10);
    EXPECT_GT(outline, ink / 2);
    EXPECT_EQ(other, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(cell(' ', x, y), 0) << x << "," << y;
    EXPECT_EQ(qxgPrintTableA[0], 0);
    EXPECT_EQ(qxgPrintTableRGB[2], 0xFFFF);
}

class QxPrintGL : public ::testing::Test {
protected:
    static constexpr int kW = 64, kH = 32;
    void SetUp() override {
        ZV_GL_CONTEXT_OR_SKIP(ctx_, kW, kH);
        const int32_t size[2] = {kW, kH};
        qxConfigureSystemGL(size);
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        buffer_.resize(static_cast<size_t>(qxGetPrintBufferSize(8)));
        qxInitPrint(buffer_.data(), 8, nullptr);
    }
    void TearDown() override { qxExitPrint(); }
    uint32_t At(int x, int y) const { return ctx_.Pixel(x, kH - 1 - y); }  // y down

    GlTestContext ctx_;
    std::vector<uint8_t> buffer_;
};

TEST_F(QxPrintGL, AFlushDrawsGlyphPixelsAndEmptiesTheQueue) {
    ASSERT_NE(qxGetPrintTexture(), 0u);
    qxSetPrintSize(16.0f, 16.0f);  // two screen pixels a texel
    qxSetPrintColor(0xFFFF00FF);
    qxPrint(0, 0, "H");
    qxFlushPrint();
    glFinish();
    EXPECT_EQ(qxGetPrintCount(), 0);
    ctx_.SavePng("qxprint_h");
    // 'H': ink down both sides of the glyph (texel columns 1 and 5), a bar on texel row 3.
    int yellow = 0, black = 0, blue = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const uint32_t p = At(x, y);
            yellow += p == 0xFFFF00FF, black += p == 0x000000FF, blue += p == 0x0000FFFF;
        }
    EXPECT_EQ(At(3, 1), 0xFFFF00FFu);   // texel (1, 0)
    EXPECT_EQ(At(11, 7), 0xFFFF00FFu);  // texel (5, 3)
    EXPECT_EQ(At(7, 7), 0xFFFF00FFu);   // texel (3, 3): the bar
    EXPECT_EQ(At(5, 3), 0x000000FFu);   // texel (2, 1): outline inside the left side
    EXPECT_EQ(At(7, 3), 0x0000FFFFu);   // texel (3, 1): clear between the outlines
    EXPECT_EQ(At(15, 15), 0x0000FFFFu); // texel (7, 7): clear, the screen shows through
    EXPECT_EQ(yellow, 4 * 17);          // 17 ink texels
    EXPECT_GT(black, 0);
    EXPECT_GT(blue, 0);
    EXPECT_EQ(At(40, 20), 0x0000FFFFu);  // nothing beyond the character
    // A second flush with nothing queued draws nothing.
    glClear(GL_COLOR_BUFFER_BIT);
    qxFlushPrint();
    glFinish();
    EXPECT_EQ(At(3, 1), 0x0000FFFFu);
}

// A GL that refuses colour-index images: the upload is passed on with a format GL rejects.
decltype(qxgGL.TexImage2D) gRealTexImage2D = nullptr;
void RefuseColorIndex(GLenum target, GLint level, GLint internal, GLsizei w, GLsizei h, GLint border, GLenum format,
                      GLenum type, const void* pixels) {
    gRealTexImage2D(target, level, internal, w, h, border, format == GL_COLOR_INDEX ? GL_NONE : format, type, pixels);
}

TEST_F(QxPrintGL, WithoutPixelMapsTheFontIsExpandedToTheSamePixels) {
    auto draw = [this] {
        glClear(GL_COLOR_BUFFER_BIT);
        qxSetPrintSize(8.0f, 8.0f);
        qxSetPrintColor(0xFF8040FF);
        qxPrint(0, 0, "Q7@g");
        qxFlushPrint();
        glFinish();
        return ctx_.ReadPixels();
    };
    const std::vector<uint8_t> mapped = draw();
    qxExitPrint();
    gRealTexImage2D = qxgGL.TexImage2D;
    qxgGL.TexImage2D = RefuseColorIndex;
    qxInitPrint(buffer_.data(), 8, nullptr);
    qxgGL.TexImage2D = gRealTexImage2D;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const std::vector<uint8_t> expanded = draw();
    EXPECT_EQ(mapped, expanded);
    int inked = 0;
    for (size_t i = 0; i < mapped.size(); i += 4) inked += mapped[i] == 0xFF && mapped[i + 1] == 0x80;
    EXPECT_GT(inked, 40);
}

TEST_F(QxPrintGL, ACallerTextureIsLeftAlone) {
    qxExitPrint();
    GLuint mine = 0;
    glGenTextures(1, &mine);
    glBindTexture(GL_TEXTURE_2D, mine);
    const uint32_t name = mine;
    qxInitPrint(buffer_.data(), 8, &name);
    EXPECT_EQ(qxGetPrintTexture(), mine);
    qxExitPrint();
    EXPECT_TRUE(glIsTexture(mine));
    glDeleteTextures(1, &mine);
}

}  // namespace
