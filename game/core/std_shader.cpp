// The standard shader's set-up and builds, and the screen-effect shader loader.
#include "game/core/std_shader.h"

#include <cstdio>
#include <cstring>

#include "framework/zv_error.h"
#include "framework/zv_file.h"
#include "framework/zv_heap.h"
#include "game/core/shader_flag_tbl.h"
#include "qxlib/Shader/qxstdshader.h"
#include "qxlib/qxglproc.h"
#include "renderer/qb_qxobject.h"
#include "renderer/qb_qxshader.h"
#include "scene/kernel/ryk_buffer.h"
#include "scene/qx/ryk_qx_essence.h"

namespace {

// Reads the standard shader's two source texts, configures the library with them, and registers
// the listed variants in batches over repeated server calls. QXInitStandardShader comes first: it
// hands over sources and configuration, resets the progress in s_build, then publishes a second
// copy of the sources for the scene kernel. s_transfer owns that copy until the next set-up or the
// finish call. The screen-effect loader shares only the file reader and the assign, and builds its
// own GL programs directly.
const char* const kShaderAssign = "shader+";
const char* const kStdShaderTransferName = "STD_SHADER_DATA_BUFF";
constexpr int kShaderManagers = 512;
constexpr int kShaderNameBytes = 4096;

struct BuildState {
    // Both the count of rows registered so far and the index of the next row in
    // initialShaderListTable.
    int built;
    int perStep;
    int spare;
};
BuildState s_build = {0, kInitialShadersPerStep, 0};

// A whole file from an assign as a zero-terminated heap block (size in *size), or null with
// *size 0 when it cannot be read.
char* ReadText(const char* assign, const char* name, int* size) {
    *size = 0;
    ZvFile file(assign, name, nullptr);
    file.ReadSizeSynch();
    const unsigned n = file.GetSize();
    if (file.CheckError() || n == 0) return nullptr;
    // The extra byte holds the terminator, which handShadersToOpenGL needs because it measures its
    // sources with strlen.
    char* text = static_cast<char*>(ZvHeapAlloc(n + 1, 0));
    if (!text) return nullptr;
    // The block is freed here on a failed read, so a caller owns memory only when the result is
    // not null.
    if (!file.ReadSynch(text, 0, n) || file.CheckError()) {
        ZvHeapFree(text, 0);
        return nullptr;
    }
    text[n] = 0;
    *size = int(n);
    return text;
}

void FreeText(char* text) {
    if (text) ZvHeapFree(text, 0);
}

// The record handed to the scene kernel under "STD_SHADER_DATA_BUFF" and what it points to;
// they stay until the standard shader is finished, so the kernel never reads freed memory.
RykStdShaderData* s_transfer = nullptr;

// Takes the name back from the kernel before freeing anything behind it. The record goes last
// because it holds the pointers to the other three blocks. Without a record it does nothing, so
// the first set-up can call it too.
void ReleaseTransfer() {
    if (!s_transfer) return;
    RykTransferDetachData(kStdShaderTransferName);
    ZvHeapFree(s_transfer->work, 0);
    FreeText(const_cast<char*>(s_transfer->vertex));
    FreeText(const_cast<char*>(s_transfer->fragment));
    ZvHeapFree(s_transfer, 0);
    s_transfer = nullptr;
}

}  // namespace

void QXInitStandardShader() {
    QbQxSetBuildShaderSynchMode(1);
    int vs = 0, fs = 0;
    char* vertex = ReadText(kShaderAssign, "std.dat0", &vs);
    ZvErrorPrint("STDSHADER SIZE %d", vs);
    char* fragment = ReadText(kShaderAssign, "std.dat1", &fs);
    ZvErrorPrint("STDSHADER SIZE %d", fs);
    // A source that could not be read goes in as an empty string of length 0, never as a null
    // pointer.
    QbQXLoadStandardShaderSource(vertex ? vertex : "", vs, fragment ? fragment : "", fs);
    FreeText(vertex);
    FreeText(fragment);

    QXS_SHADER_CONFIG config;
    // The basic set-up has to come before the assignments below, or it could overwrite them.
    qxSetUpShaderConfigBasicGL(&config);
    config.normalizeVtxNormal = 1;
    config.rescaleNormal = 0;
    config.maxParallelLight = 2;
    config.maxPointLight = 1;
    config.maxSpotLight = 0;
    config.lightAmbient = 0;
    config.pointLightDistAtten = 0;
    config.spotLightDistAtten = 0;
    config.fogModel = 1;
    config.distanceFog = 0;
    config.fragFog = 0;
    config.maxUserUniform = 4;
    config.vtxSpecular = 0;
    config.calcVtxBinormal = 0;
    QbQxSetShaderFlagTable(kov4DefaultDrawObjShaderFlagTbl);
    QbQXShaderConfigure(&config, kShaderManagers);

    InitialShaderBuild();
    SetUpStdShaderSpk();
    QbQxSetShaderFragmentLightNum(1, 0);
    qxSetUserUniformGL(1, 1.0f, 1.0f, 1.0f, 1.0f);
    qxSetUserUniformGL(2, 1.0f, 1.0f, 1.0f, 4.0f);
    // The two tables are the same pairs of words.
    static_assert(sizeof(QbQxShaderFlag) == sizeof(RykShaderRegistEntry), "flag pairs");
    // The cast also needs both structs to keep their two words in the same order; the size check
    // above does not cover that.
    RykSetShaderRegistDrawObj(reinterpret_cast<const RykShaderRegistEntry*>(ShaderFlagTbl_STANDARD));
}

void QXFinishStandardShader() {
    ReleaseTransfer();
    QbQXReleaseStandardShaderSource();
    QbQXShaderRelease();
    QbQxSetBuildShaderSynchMode(0);
}

// Reads the sources again, because QXInitStandardShader frees its own copies. Any earlier record
// is released first, so a repeated call replaces it.
void SetUpStdShaderSpk() {
    ReleaseTransfer();
    int vs = 0, fs = 0;
    char* vertex = ReadText(kShaderAssign, "std.dat0", &vs);
    char* fragment = ReadText(kShaderAssign, "std.dat1", &fs);
    void* work = ZvHeapAlloc(unsigned(qxCalcBuildShaderWorkBufferSizeGL(vs, fs)), 0);
    RykStdShaderData* record = static_cast<RykStdShaderData*>(ZvHeapAlloc(sizeof(RykStdShaderData), 0));
    // All or nothing: if one of the four blocks is missing, the others are freed, s_transfer stays
    // null and the name stays detached.
    if (!vertex || !fragment || !work || !record) {
        FreeText(vertex);
        FreeText(fragment);
        if (work) ZvHeapFree(work, 0);
        if (record) ZvHeapFree(record, 0);
        return;
    }
    *record = {work, vertex, fragment, vs, fs};
    // From here ReleaseTransfer owns the record and its three blocks; nothing else may free them.
    s_transfer = record;
    RykTransferAttachData(record, kStdShaderTransferName, 0, 0);
}

void InitialShaderBuild() {
    QbQXBuildStandardShader();
    s_build.built = 0;
    s_build.perStep = kInitialShadersPerStep;
}

// Registers the next batch of rows, then starts one build for the whole batch. With 40 rows and 15
// a step, successive calls stop at 15, 30 and 40, and the third returns 1. Later calls register
// nothing and just return 1.
int InitialShaderBuildExecServer() {
    if (s_build.built < kInitialShaderCount) {
        const int end = s_build.built + s_build.perStep < kInitialShaderCount ? s_build.built + s_build.perStep
                                                                                : kInitialShaderCount;
        while (s_build.built < end) {
            const InitialShaderRow& r = initialShaderListTable[s_build.built];
            qxRegistShaderNameGL(r.profile, r.option);
            ++s_build.built;
        }
        QbQXBuildStandardShader();
    }
    return IsInitialShaderBuildReady();
}

int IsInitialShaderBuildReady() { return s_build.built >= kInitialShaderCount ? 1 : 0; }

int InitialShaderBuildGetStatus(tagSHADER_INITIAL_BUILD_STATUS* status) {
    status->ready = IsInitialShaderBuildReady();
    // The test avoids a division by zero: an empty table reports 1.0. With 15 of 40 rows
    // registered the fraction is 0.375.
    status->fraction = kInitialShaderCount ? float(s_build.built) / float(kInitialShaderCount) : 1.0f;
    return status->ready;
}

void ShaderMgrExec() { QbQxExecBuild1Shader(); }

// Goes on to link even after a failed compile, so one run logs the messages of both stages and of
// the link. The caller keeps ownership of the program whatever the result.
int handShadersToOpenGL(unsigned program, const unsigned char* vertexSource, const unsigned char* fragmentSource) {
    const GLhandleARB vs = qxgGL.CreateShaderObjectARB(GL_VERTEX_SHADER_ARB);
    const GLhandleARB fs = qxgGL.CreateShaderObjectARB(GL_FRAGMENT_SHADER_ARB);
    const GLcharARB* v = reinterpret_cast<const GLcharARB*>(vertexSource);
    const GLcharARB* f = reinterpret_cast<const GLcharARB*>(fragmentSource);
    const GLint vl = GLint(strlen(v)), fl = GLint(strlen(f));
    qxgGL.ShaderSourceARB(vs, 1, &v, &vl);
    qxgGL.ShaderSourceARB(fs, 1, &f, &fl);
    // Starting at 0 makes a status query that writes nothing count as a failure.
    GLint vok = 0, fok = 0, linked = 0;
    qxgGL.CompileShaderARB(vs);
    qxgGL.GetObjectParameterivARB(vs, GL_OBJECT_COMPILE_STATUS_ARB, &vok);
    if (!vok) ZvErrorPrint("--Error VERT COMPILE ---");
    qxgGL.CompileShaderARB(fs);
    qxgGL.GetObjectParameterivARB(fs, GL_OBJECT_COMPILE_STATUS_ARB, &fok);
    if (!fok) ZvErrorPrint("--Error FRAG COMPILE ---");
    qxgGL.AttachObjectARB(program, vs);
    qxgGL.AttachObjectARB(program, fs);
    qxgGL.LinkProgramARB(program);
    qxgGL.GetObjectParameterivARB(program, GL_OBJECT_LINK_STATUS_ARB, &linked);
    // The error flag may stem from an earlier GL call, so it is logged but does not affect the
    // result.
    const GLenum error = qxgGL.GetError();
    if (error != GL_NO_ERROR) ZvErrorPrint("glLinkErr:%0x\n", unsigned(error));
    if (!linked) {
        char log[4096] = "";
        GLsizei n = 0;
        qxgGL.GetInfoLogARB(program, sizeof log - 1, &n, log);
        // A length outside the buffer ends the log at its first byte instead of writing past the
        // array.
        log[n >= 0 && n < GLsizei(sizeof log) ? n : 0] = 0;
        ZvErrorPrint("%s\n", log);
    }
    // Deleted while attached, they go with the program.
    qxgGL.DeleteObjectARB(vs);
    qxgGL.DeleteObjectARB(fs);
    return vok && fok && linked ? 1 : 0;
}

unsigned SetShadersFromFile(const char* name) {
    char vname[kShaderNameBytes], fname[kShaderNameBytes];
    snprintf(vname, sizeof vname, "%s.dat0", name);
    snprintf(fname, sizeof fname, "%s.dat1", name);
    int vs = 0, fs = 0;
    char* vertex = ReadText(kShaderAssign, vname, &vs);
    char* fragment = ReadText(kShaderAssign, fname, &fs);
    // Logged before any GL work, so a size of 0x0 shows which of the two files could not be read.
    ZvErrorPrint("SHADER_SIZE %s:0x%x  %s:0x%x", vname, unsigned(vs), fname, unsigned(fs));
    unsigned program = 0;
    if (vertex && fragment) {
        program = qxgGL.CreateProgramObjectARB();
        // A program that fails to compile or link is deleted here, so a result of 0 leaves the
        // caller nothing to release.
        if (program && !handShadersToOpenGL(program, reinterpret_cast<const unsigned char*>(vertex),
                                            reinterpret_cast<const unsigned char*>(fragment))) {
            qxgGL.DeleteObjectARB(program);
            program = 0;
        }
    }
    FreeText(vertex);
    FreeText(fragment);
    return program;
}
