// The debug print queue, the built-in font texture and the one-batch flush.
#include <cstdarg>
#include <cstdio>
#include <initializer_list>

#include "qxlib/DrawPrim/qxprim_internal.h"
#include "qxlib/Fog/qxfog.h"
#include "qxlib/Print/qxprint.h"
#include "qxlib/Shader/qxstdshader.h"
#include "qxlib/System/qxsystem.h"
#include "qxlib/Texture/qxtexture.h"
#include "qxlib/qxglproc.h"

namespace {

// One cell's share of the texture: 8 of the built-in font's 128 texels, which is exactly 1/16, so
// cell edges carry no rounding error.
constexpr float kCellUV = 1.0f / 16.0f;

float qxsCharSizeX = 16.0f;
float qxsCharSizeY = 16.0f;
uint8_t qxsCharColor[4] = {192, 192, 192, 255};
// Counts queued characters, not vertices, and stays between 0 and qxsDebugMax; character n owns
// vertices 4n to 4n + 3 of qxsPrintBuf.
int qxsDebugNum = 0;
int qxsDebugMax = 0;
QXS_PRINTVERTEX* qxsPrintBuf = nullptr;
GLuint qxsPrintTexName = 0;
// Set only when CreateFontTexture made the texture, so qxExitPrint deletes that one and leaves a
// caller's texture alone.
int qxsLoadDefaultFont = 0;

// The same texels as the pixel-map path gives, for a GL without colour-index images.
void UploadExpandedFont() {
    // Static because 128 x 128 x 4 is 65536 bytes, a lot to put on the stack.
    static uint8_t rgba[kQxPrintFontSize * kQxPrintFontSize * 4];
    for (int i = 0; i < kQxPrintFontSize * kQxPrintFontSize; ++i) {
        const int index = qxgPrintTex[i] & 3;
        // The tables hold 16-bit components and the texture takes 8, so the high byte is kept:
        // 0x8000 becomes 128.
        const uint8_t c = static_cast<uint8_t>(qxgPrintTableRGB[index] >> 8);
        rgba[4 * i] = rgba[4 * i + 1] = rgba[4 * i + 2] = c;
        rgba[4 * i + 3] = static_cast<uint8_t>(qxgPrintTableA[index] >> 8);
    }
    qxgGL.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA2, kQxPrintFontSize, kQxPrintFontSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba);
}

void CreateFontTexture() {
    // Errors left by earlier GL calls must be drained first, or the check after the upload would
    // take them for a refusal of the font image.
    while (qxgGL.GetError() != GL_NO_ERROR) {
    }
    qxgGL.PixelMapusv(GL_PIXEL_MAP_I_TO_R, 4, qxgPrintTableRGB);
    qxgGL.PixelMapusv(GL_PIXEL_MAP_I_TO_G, 4, qxgPrintTableRGB);
    qxgGL.PixelMapusv(GL_PIXEL_MAP_I_TO_B, 4, qxgPrintTableRGB);
    qxgGL.PixelMapusv(GL_PIXEL_MAP_I_TO_A, 4, qxgPrintTableA);
    qxgGL.GenTextures(1, &qxsPrintTexName);
    qxgGL.BindTexture(GL_TEXTURE_2D, qxsPrintTexName);
    qxgGL.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    qxgGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    qxgGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    // Only level 0 is uploaded, so the minifying filter must be one without mipmaps; GL's default
    // would leave the texture incomplete.
    qxgGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    qxgGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    // Colour mapping is wanted for this one upload. The matching PopAttrib restores it, but the
    // unpack alignment is client state and stays at 1.
    qxgGL.PushAttrib(GL_PIXEL_MODE_BIT);
    qxgGL.PixelTransferi(GL_MAP_COLOR, GL_TRUE);
    qxgGL.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    qxgGL.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA2, kQxPrintFontSize, kQxPrintFontSize, 0, GL_COLOR_INDEX,
                     GL_UNSIGNED_BYTE, qxgPrintTex);
    const bool refused = qxgGL.GetError() != GL_NO_ERROR;
    qxgGL.PopAttrib();
    // Runs after PopAttrib so that the RGBA texels are not colour-mapped as well; the texture is
    // still bound, so the same name receives them.
    if (refused) UploadExpandedFont();
    qxsLoadDefaultFont = 1;
}

inline void PutVertex(QXS_PRINTVERTEX* v, float u, float t, float x, float y) {
    v->u = u;
    v->v = t;
    for (int i = 0; i < 4; ++i) v->color[i] = qxsCharColor[i];
    v->x = x;
    v->y = y;
    v->z = 0.0f;
}

}  // namespace

// The buffer is kept, not copied, and must stay alive until qxExitPrint or another init. A null
// buffer or a capacity of 0 or less sets the limit to 0, so every character is dropped.
void qxInitPrint(void* buffer, int capacity, const uint32_t* texture) {
    qxsPrintBuf = static_cast<QXS_PRINTVERTEX*>(buffer);
    qxsDebugMax = buffer && capacity > 0 ? capacity : 0;
    qxsCharSizeX = qxsCharSizeY = 16.0f;
    qxsCharColor[0] = qxsCharColor[1] = qxsCharColor[2] = 192;
    qxsCharColor[3] = 255;
    qxsDebugNum = 0;
    if (texture) {
        qxsPrintTexName = *texture;
        qxsLoadDefaultFont = 0;
    } else {
        CreateFontTexture();
    }
}

void qxExitPrint() {
    if (qxsLoadDefaultFont && qxsPrintTexName) qxgGL.DeleteTextures(1, &qxsPrintTexName);
    qxsLoadDefaultFont = 0;
    qxsPrintTexName = 0;
    qxsPrintBuf = nullptr;
    qxsDebugMax = qxsDebugNum = 0;
}

void qxSetPrintSize(float width, float height) {
    qxsCharSizeX = width;
    qxsCharSizeY = height;
}

void qxSetPrintColor(uint32_t rgba) {
    qxsCharColor[0] = static_cast<uint8_t>(rgba >> 24);
    qxsCharColor[1] = static_cast<uint8_t>(rgba >> 16);
    qxsCharColor[2] = static_cast<uint8_t>(rgba >> 8);
    qxsCharColor[3] = static_cast<uint8_t>(rgba);
}

void qxCharacter(int column, int row, int code) {
    if (qxsDebugNum >= qxsDebugMax) return;
    const float s = static_cast<float>(code & 15) * kCellUV;
    const float t = static_cast<float>((code >> 4) & 15) * kCellUV;
    const float x = static_cast<float>(column) * qxsCharSizeX;
    const float y = static_cast<float>(row) * qxsCharSizeY;
    QXS_PRINTVERTEX* v = qxsPrintBuf + 4 * qxsDebugNum++;
    // The corners go round the cell from the top left, the order GL_QUADS needs; swapping two
    // would fold the quad.
    PutVertex(&v[0], s, t, x, y);
    PutVertex(&v[1], s + kCellUV, t, x + qxsCharSizeX, y);
    PutVertex(&v[2], s + kCellUV, t + kCellUV, x + qxsCharSizeX, y + qxsCharSizeY);
    PutVertex(&v[3], s, t + kCellUV, x, y + qxsCharSizeY);
}

// Characters left of column 0 are skipped but still use up their column: "abc" at column -2 shows
// only the c, at column 0.
void qxPrintC(int column, int row, const char* text) {
    if (row < 0 || !text) return;
    for (int i = 0; text[i]; ++i)
        if (column + i >= 0) qxCharacter(column + i, row, static_cast<unsigned char>(text[i]));
}

int qxPrint(int column, int row, const char* format, ...) {
    if (!format) return 0;
    char text[kQxPrintTextMax + 1];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text would have had, so 300 is cut to the 255
    // characters really stored; a negative result, an error, counts as empty.
    const int length = n < 0 ? 0 : (n > kQxPrintTextMax ? kQxPrintTextMax : n);
    if (row < 0 || length == 0) return length;
    qxPrintC(column, row, text);
    return column + length;
}

void qxFlushPrint() {
    if (qxsDebugNum <= 0 || !qxsPrintBuf) return;
    qxgGL.ShadeModel(GL_FLAT);
    qxgGL.Disable(GL_CULL_FACE);
    qxgGL.LightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    qxgGL.Disable(GL_VERTEX_PROGRAM_TWO_SIDE_ARB);
    qxgGL.Disable(GL_LIGHTING);
    qxgGL.Disable(GL_FOG);
    qxgGL.PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    qxgGL.Enable(GL_BLEND);
    qxgGL.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    qxgGL.BlendEquation(GL_FUNC_ADD);
    qxgGL.Enable(GL_ALPHA_TEST);
    qxgGL.AlphaFunc(GL_GREATER, 0.0f);
    // GL writes no depth while the depth test is off, so it is enabled with GL_ALWAYS: text covers
    // what is there and still writes depth, except where the alpha test drops clear texels.
    qxgGL.Enable(GL_DEPTH_TEST);
    qxgGL.DepthFunc(GL_ALWAYS);
    qxgGL.DepthMask(GL_TRUE);
    qxgGL.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    qxgGL.Disable(GL_COLOR_MATERIAL);
    for (GLuint attribute : {1u, 5u, 6u, 7u}) qxgGL.DisableVertexAttribArrayARB(attribute);
    qxsPrimNoBufferObjects();
    qxBindPrintShaderGL();
    static const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    qxgGL.Materialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, kWhite);
    qxsPrimBindTexture(qxsPrintTexName, GL_MODULATE, GL_REPEAT, GL_REPEAT);
    qxsPrimNoTexGen();
    // Screen pixels with y downwards over the whole screen.
    qxgGL.MatrixMode(GL_PROJECTION);
    // Only the projection matrix is saved and restored; the modelview matrix is left as identity.
    qxgGL.PushMatrix();
    qxgGL.LoadIdentity();
    qxgGL.Ortho(0.0, qxgScreen.width, qxgScreen.height, 0.0, 0.0, 1.0);
    qxgGL.MatrixMode(GL_MODELVIEW);
    qxgGL.LoadIdentity();
    // Stride 0 means tightly packed 24-byte vertices. The pointer is a client address only while
    // no array buffer is bound, so qxsPrimNoBufferObjects has to come earlier.
    qxgGL.InterleavedArrays(GL_T2F_C4UB_V3F, 0, qxsPrintBuf);
    qxgGL.DrawArrays(GL_QUADS, 0, 4 * qxsDebugNum);
    // The arrays point into the caller's buffer: none stays on for later draws.
    qxgGL.DisableClientState(GL_TEXTURE_COORD_ARRAY);
    qxgGL.DisableClientState(GL_COLOR_ARRAY);
    qxgGL.DisableClientState(GL_VERTEX_ARRAY);
    qxgGL.MatrixMode(GL_PROJECTION);
    qxgGL.PopMatrix();
    qxgGL.MatrixMode(GL_MODELVIEW);
    qxsDebugNum = 0;
}

int qxGetPrintCount() { return qxsDebugNum; }
int qxGetPrintCapacity() { return qxsDebugMax; }
uint32_t qxGetPrintTexture() { return qxsPrintTexName; }
