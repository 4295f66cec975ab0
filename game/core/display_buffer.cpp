// Display buffer definitions: the parser and the textures they create.
#include "game/core/display_buffer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/zv_error.h"
#include "framework/zv_heap.h"
#include "qxlib/Texture/qxtexture.h"
#include "scene/kernel/ryk_buffer.h"

// Turns a short text of buffer definitions into GL textures held by the kernel's buffer manager,
// and takes them down again. CreateBufferFromFile hands the built-in text to the parser, which
// gathers one definition at a time and passes it to CreateBuffer at "#end". DeleteBufferResorce
// walks the manager's slots and undoes this. It has to run before the buffers are made again at
// another size, because a number already held keeps its earlier texture. Creating and deleting
// both need a current GL context.
const char kDisplayBufferText[] =
    "#texture = \"0\"\n"
    "name = \"DisplayBuffer\"\n"
    "size_w = \"&1.0\"\n"
    "size_h = \"&1.0\"\n"
    "#end\n"
    "#texture = \"1\"\n"
    "name = \"GameBuffer\"\n"
    "size_w = \"%1.0\"\n"
    "size_h = \"%1.0\"\n"
    "#end\n"
    "~\n";

namespace {

constexpr unsigned kDefaultSide = 256;
constexpr int kBufferSlots = 256;

// Keywords in the order they are tried (a line is taken by the first one it contains).
enum Keyword { kEnd, kTexture, kRenderTexture, kFramebuffer, kShader, kName, kColorFormat, kDepthFormat,
               kSizeW, kSizeH, kVertex, kFlagment, kPixel, kFx, kKeywords };
// Must stay in the enum's order, since the index of the matching text is used as the Keyword. The
// search covers the whole line, quoted value included: name = "size_w" still counts as a name
// because kName is tried first.
const char* const kKeywordText[kKeywords] = {"#end",   "#texture",     "#render_texture", "#framebuffer", "#shader",
                                             "name",   "color_format", "depth_format",    "size_w",       "size_h",
                                             "vertex", "flagment",     "pixel",           "fx"};

// The text between the line's first pair of double quotes ("" when there is none).
std::string QuotedValue(const std::string& line) {
    const size_t a = line.find('"');
    if (a == std::string::npos) return "";
    const size_t b = line.find('"', a + 1);
    return b == std::string::npos ? "" : line.substr(a + 1, b - a - 1);
}

// Sizes in double precision, converted to unsigned; a value that does not fit keeps the
// default rather than wrapping.
unsigned SizeOf(const std::string& value, unsigned gameSide, unsigned renderSide) {
    if (value.empty()) return kDefaultSide;
    double v;
    // "&0.5" with a game side of 1280 gives 640, "%0.5" takes half the render side, and a plain
    // "512" is 512 pixels.
    if (value[0] == '&')
        v = atof(value.c_str() + 1) * gameSide;
    else if (value[0] == '%')
        v = atof(value.c_str() + 1) * renderSide;
    else
        v = atof(value.c_str());
    // The negated test also catches NaN. The check comes before the cast because converting an
    // out-of-range double to unsigned is undefined.
    if (!(v >= 0.0) || v > 65536.0) return kDefaultSide;
    return unsigned(v);
}

}  // namespace

int ParseDisplayBufferText(const char* text, size_t length, const DisplayBufferSizes& sizes,
                           DisplayBufferCreateFunc create, void* user) {
    // Not reset at "#end": a later definition that leaves out a size takes the one before it, and
    // the first falls back to 256.
    DisplayBufferDef cur = {0, 0, kDefaultSide, kDefaultSide};
    int created = 0;
    size_t pos = 0;
    while (pos < length) {
        size_t end = pos;
        while (end < length && text[end] != '\n' && text[end] != '\0') ++end;
        const std::string line(text + pos, end - pos);
        // The text ends at `length` or at a NUL, whichever comes first; the line in hand is still
        // handled before the loop stops.
        const bool last = end >= length || text[end] == '\0';
        pos = end + 1;
        if (!line.empty() && line[0] == '~') break;
        int k = 0;
        while (k < kKeywords && line.find(kKeywordText[k]) == std::string::npos) ++k;
        if (k < kKeywords) {
            const std::string value = QuotedValue(line);
            switch (k) {
            case kEnd:
                if (create) create(cur, user);
                // Counts definitions, not textures: it goes up without a callback and also when
                // the callback makes nothing. The built-in text gives 2.
                ++created;
                break;
            case kTexture:
            case kRenderTexture:
            case kFramebuffer:
            case kShader:
                // Rests on the four header keywords being consecutive: kTexture (1) gives kind 1
                // and kShader (4) gives kind 4.
                cur.kind = k - kTexture + 1;
                cur.number = atoi(value.c_str());
                break;
            case kSizeW: cur.width = SizeOf(value, sizes.gameWidth, sizes.renderWidth); break;
            case kSizeH: cur.height = SizeOf(value, sizes.gameHeight, sizes.renderHeight); break;
            default: break;  // names, formats and shader names are not used
            }
        }
        if (last) break;
    }
    return created;
}

namespace {

void CreateBuffer(const DisplayBufferDef& def, void*) {
    // Kind 0 (an "#end" with no header before it) and shaders get no texture; the other three
    // kinds get the same RGBA texture.
    if (def.kind < 1 || def.kind > 3) return;
    void* memory = ZvHeapAlloc(unsigned(qxEstimateTexlistSize(1)), 0);
    if (!memory) return;
    QXS_TEXLIST* list = nullptr;
    qxSetUpTexlist(&list, 1, memory);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Null data only reserves the storage; the contents are undefined until something is drawn or
    // copied in.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(def.width), GLsizei(def.height), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // GL's default minifying filter expects mipmaps, and with level 0 alone the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 1.0f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    list->entries.get()[0].texture = name;
    ZvErrorPrint("Buffer::Create Texture\n");
    // A number the manager already holds (or cannot take) keeps the earlier buffer.
    if (def.number < 0 || def.number >= kBufferSlots || RykBufferManagerGetData(def.number, nullptr)) {
        glDeleteTextures(1, &name);
        ZvHeapFree(memory, 0);
        return;
    }
    // From here the manager's slot is what leads back to the list and its texture, so both stay
    // until DeleteBufferResorce.
    RykBufferManagerAttach(list, def.number, unsigned(def.kind));
}

}  // namespace

void CreateBufferFromFile(unsigned width, unsigned height, unsigned renderWidth, unsigned renderHeight) {
    const DisplayBufferSizes sizes = {width, height, renderWidth, renderHeight};
    // No file is opened; the -1 leaves out the terminating NUL of the array.
    ParseDisplayBufferText(kDisplayBufferText, sizeof kDisplayBufferText - 1, sizes, CreateBuffer, nullptr);
}

void DeleteBufferResorce() {
    for (int key = 0; key < kBufferSlots; ++key) {
        unsigned kind = 0;
        QXS_TEXLIST* list = static_cast<QXS_TEXLIST*>(RykBufferManagerGetData(key, &kind));
        if (!list || kind < 1 || kind > 3) continue;
        for (int i = 0; i < list->count; ++i) {
            GLuint name = list->entries.get()[i].texture;
            if (name) glDeleteTextures(1, &name);
        }
        // Detached after the texture names are read from the list and before the list's memory is
        // freed.
        RykBufferManagerDetach(key);
        ZvHeapFree(list, 0);
    }
}
