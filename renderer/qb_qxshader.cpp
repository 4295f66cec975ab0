// Standard shader set-up and building for the renderer's models.
#include "renderer/qb_qxshader.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

#include "framework/zv_error.h"
#include "framework/zv_heap.h"
#include "qxlib/Shader/qxstdshader.h"
#include "qxlib/qxglproc.h"
#include "renderer/internal/qb_qxshader_hook.h"

namespace {

// Holds heap copies of the standard shader's vertex and fragment sources, with a work block sized
// from them, and has the library build shaders from the three. Loading fills this shared state,
// building reads it, and releasing empties it; a build call with nothing loaded returns 0 without
// reaching the library. The shader manager table is separate: it is made when the library is
// configured and freed on the next configuration or on shader release. Full builds go through a
// replaceable set of functions, which also supplies the GL object whose log is printed after a
// failure.
struct QbStdShaderSource {
    char* vertex;
    int vertexLength;
    char* fragment;
    int fragmentLength;
};

// Between calls a null source pointer goes with a length of 0, so the lengths can be used for size
// calculations without a test.
QbStdShaderSource g_StdShaderSourceBuf;
// Sized for the two current sources, so it is replaced whenever they are.
void* g_StdShaderSourceWork;
void* g_pShaderManager;
int g_bBuildShaderNotSynch;
int firsterror = 1;
// Optional; null means the mode is just stored.
QbQxBuildModeFunc gBuildModeLink;

const QbQxShaderBuilder kLibraryBuilder = {qxBuildShaderGL, qxGetErrorVertexShaderObjectGL,
                                           qxGetErrorFragmentShaderObjectGL, qxGetErrorShaderProgramObjectGL};
// Never null, which is why QbQXBuildStandardShader calls through it without a test.
const QbQxShaderBuilder* gBuilder = &kLibraryBuilder;

// The library keeps the manager table it was given: it lets go of it before the block goes.
void FreeManager() {
    if (!g_pShaderManager) return;
    // Configuring with a basic set-up and a null table of size 0 makes the library drop its
    // pointer to the block freed below.
    QXS_SHADER_CONFIG basic;
    qxSetUpShaderConfigBasicGL(&basic);
    qxConfigureShaderGL(&basic, nullptr, 0);
    ZvHeapFree(g_pShaderManager, 0);
    g_pShaderManager = nullptr;
}

// Takes the pointer by reference and nulls it, so a repeated call does nothing.
void FreeBlock(void*& p) {
    if (p) ZvHeapFree(p, 0);
    p = nullptr;
}

// Copies the text and adds a terminator: length 5 allocates 6 bytes and sets copy[5]. Null text, a
// negative length or a failed allocation gives null, while length 0 gives an empty string.
char* CopySource(const char* text, int length) {
    if (!text || length < 0) return nullptr;
    char* copy = static_cast<char*>(ZvHeapAlloc(unsigned(length) + 1, 0));
    if (!copy) return nullptr;
    std::memcpy(copy, text, size_t(length));
    copy[length] = '\0';
    return copy;
}

void PrintInfoLog(uint32_t object) {
    if (!object) return;
    // Stays 0 if GL rejects the query, and the function then ends without allocating.
    GLint length = 0;
    qxgGL.GetObjectParameterivARB(object, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
    if (length <= 0) return;
    char* log = static_cast<char*>(ZvHeapAlloc(unsigned(length), 0));
    if (!log) return;
    GLsizei written = 0;
    qxgGL.GetInfoLogARB(object, length, &written, log);
    // Keeps the terminator inside the block: with length 41, written = 40 ends the text at 40,
    // written = 0 or less at 0, and written = 41 or more at 40.
    log[written < length ? (written > 0 ? written : 0) : length - 1] = '\0';
    ZvErrorPrint("%s\n", log);
    ZvHeapFree(log, 0);
}

}  // namespace

// Null brings the library's own functions back.
void _qbQxSetShaderBuilder(const QbQxShaderBuilder* builder) { gBuilder = builder ? builder : &kLibraryBuilder; }

// Returns 0 on each path, so the result does not tell whether a table was made. The old table goes
// first, and a negative `n` does nothing more than that.
int QbQXShaderConfigure(const QXS_SHADER_CONFIG* config, int n) {
    FreeManager();
    if (n < 0) return 0;
    g_pShaderManager = ZvHeapAlloc(unsigned(qxCalcShaderManageBufferSizeGL(n)), 0);
    if (g_pShaderManager) qxConfigureShaderGL(config, g_pShaderManager, n);
    return 0;
}

int QbQXLoadStandardShaderSource(const char* vertex, int vertexLength, const char* fragment, int fragmentLength) {
    QbStdShaderSource& s = g_StdShaderSourceBuf;
    FreeBlock(reinterpret_cast<void*&>(s.vertex));
    FreeBlock(reinterpret_cast<void*&>(s.fragment));
    s.vertex = CopySource(vertex, vertexLength);
    s.fragment = CopySource(fragment, fragmentLength);
    // A failed copy counts as length 0, which keeps the work size calculation in step with what is
    // really held.
    s.vertexLength = s.vertex ? vertexLength : 0;
    s.fragmentLength = s.fragment ? fragmentLength : 0;
    FreeBlock(g_StdShaderSourceWork);
    g_StdShaderSourceWork =
        ZvHeapAlloc(unsigned(qxCalcBuildShaderWorkBufferSizeGL(s.vertexLength, s.fragmentLength)), 0);
    // The library is told of the sources just when all three blocks exist; the build functions
    // test the same three.
    if (g_StdShaderSourceWork && s.vertex && s.fragment)
        qxaSetShaderSource(g_StdShaderSourceWork, s.vertex, s.fragment, s.vertexLength, s.fragmentLength);
    return 0;
}

int QbQXReleaseStandardShaderSource() {
    // The library lets go of the sources and the work block before they are freed below.
    qxaReleaseShaderSource();
    QbStdShaderSource& s = g_StdShaderSourceBuf;
    FreeBlock(reinterpret_cast<void*&>(s.vertex));
    FreeBlock(reinterpret_cast<void*&>(s.fragment));
    s.vertexLength = s.fragmentLength = 0;
    FreeBlock(g_StdShaderSourceWork);
    return 0;
}

int QbQXBuildStandardShader() {
    const QbStdShaderSource& s = g_StdShaderSourceBuf;
    // Without sources there is nothing the work area could be laid out from.
    if (!g_StdShaderSourceWork || !s.vertex || !s.fragment) return 0;
    const int r = gBuilder->build(g_StdShaderSourceWork, s.vertex, s.vertexLength, s.fragment, s.fragmentLength);
    if (r >= 0) return r;
    // Stays 0 for a negative result other than -1, -2 and -3; PrintInfoLog then prints nothing,
    // but the profiles are still cleared and the result returned.
    uint32_t object = 0;
    if (r == -1) {
        ZvErrorPrint("Compile error in vertex shader.\n");
        object = gBuilder->errorVertex();
    } else if (r == -2) {
        ZvErrorPrint("Compile error in fragment shader.\n");
        object = gBuilder->errorFragment();
    } else if (r == -3) {
        ZvErrorPrint("Link error in shader program.\n");
        object = gBuilder->errorProgram();
    }
    PrintInfoLog(object);
    firsterror = 0;
    qxClearShaderProfilesGL();
    return r;
}

// Calls the library directly, past gBuilder, and passes a failure back without printing a log or
// clearing profiles.
int QbQxExecBuild1Shader() {
    const QbStdShaderSource& s = g_StdShaderSourceBuf;
    if (!g_StdShaderSourceWork || !s.vertex || !s.fragment) return 0;
    return qxBuild1ShaderGL(g_StdShaderSourceWork, s.vertex, s.vertexLength, s.fragment, s.fragmentLength);
}

int QbQxSetBuildShaderSynchMode(int mode) {
    g_bBuildShaderNotSynch = mode;
    if (gBuildModeLink) gBuildModeLink(mode);
    return 1;
}

int QbQxGetBuildShaderSynchMode() { return g_bBuildShaderNotSynch; }
void QbQxSetBuildModeLink(QbQxBuildModeFunc func) { gBuildModeLink = func; }

// Leaves the loaded sources and the work block alone; those go with
// QbQXReleaseStandardShaderSource.
int QbQXShaderRelease() {
    qxReleaseShaderGL();
    qxClearShaderProfilesGL();
    FreeManager();
    return 0;
}

void QbQxStandardShaderInit() {}
