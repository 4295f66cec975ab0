// Building the programs of registered profiles: header and source laid out in the caller's
// work buffer, compile and link through the shader-object entry points, the reduced-profile
// fallback, and the sort that makes the built entries searchable.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "qxlib/Shader/qxstdshader.h"
#include "qxlib/qxglproc.h"

QXS_PRESET_SHADER g_PresetShader = {};

namespace {

const char* qxsErrorVertexSource = nullptr;
const char* qxsErrorFragmentSource = nullptr;
uint32_t qxsErrorVertexObject = 0;
uint32_t qxsErrorFragmentObject = 0;
uint32_t qxsErrorProgramObject = 0;

// The last compile or link log, kept for the message of a profile nothing could be built for.
char qxsInfoLog[2048];

struct Sources {
    char* vertexHeader;
    char* fragmentHeader;
};

// Lays the sources out behind their header areas, unless a preset layout is in force.
Sources LayOut(void* work, const char* vertex, int vertexLength, const char* fragment, int fragmentLength) {
    if (qxaIsSetShaderSource()) return {g_PresetShader.vertexHeader, g_PresetShader.fragmentHeader};
    char* w = static_cast<char*>(work);
    vertexLength = std::max(vertexLength, 0);
    fragmentLength = std::max(fragmentLength, 0);
    char* vh = w;
    std::memcpy(vh + kQxShaderHeaderBytes, vertex, static_cast<size_t>(vertexLength));
    vh[kQxShaderHeaderBytes + vertexLength] = '\0';
    char* fh = vh + kQxShaderHeaderBytes + vertexLength + 1;
    std::memcpy(fh + kQxShaderHeaderBytes, fragment, static_cast<size_t>(fragmentLength));
    fh[kQxShaderHeaderBytes + fragmentLength] = '\0';
    return {vh, fh};
}

void KeepLog(GLhandleARB object) {
    GLsizei n = 0;
    qxgGL.GetInfoLogARB(object, sizeof qxsInfoLog - 1, &n, qxsInfoLog);
    qxsInfoLog[std::min<GLsizei>(std::max<GLsizei>(n, 0), sizeof qxsInfoLog - 1)] = '\0';
}

// Compiles one stage and attaches it; false (with the log kept) when it does not compile.
bool AttachStage(GLhandleARB program, GLenum type, const char* text, uint32_t* errorObject) {
    const GLhandleARB shader = qxgGL.CreateShaderObjectARB(type);
    if (!shader) {
        std::snprintf(qxsInfoLog, sizeof qxsInfoLog, "no shader object");
        return false;
    }
    const GLcharARB* strings[1] = {text};
    qxgGL.ShaderSourceARB(shader, 1, strings, nullptr);
    qxgGL.CompileShaderARB(shader);
    GLint ok = 0;
    qxgGL.GetObjectParameterivARB(shader, GL_OBJECT_COMPILE_STATUS_ARB, &ok);
    if (!ok) {
        *errorObject = shader;
        KeepLog(shader);
        qxgGL.DeleteObjectARB(shader);
        return false;
    }
    qxgGL.AttachObjectARB(program, shader);
    qxgGL.DeleteObjectARB(shader);  // lives on while attached
    return true;
}

// Program for one profile, or 0.
uint32_t Compile(const Sources& s, const QXS_SHADER_PROFILE& profile) {
    qxMakeShaderHeader(s.vertexHeader, &profile);
    std::memcpy(s.fragmentHeader, s.vertexHeader, kQxShaderHeaderBytes);

    const GLhandleARB program = qxgGL.CreateProgramObjectARB();
    if (!program) {
        std::snprintf(qxsInfoLog, sizeof qxsInfoLog, "no program object");
        return 0;
    }
    if (!AttachStage(program, GL_VERTEX_SHADER_ARB, s.vertexHeader, &qxsErrorVertexObject) ||
        !AttachStage(program, GL_FRAGMENT_SHADER_ARB, s.fragmentHeader, &qxsErrorFragmentObject)) {
        qxgGL.DeleteObjectARB(program);
        return 0;
    }
    if (profile.word[kQxProfNormalMap] != 0) {
        qxgGL.BindAttribLocationARB(program, 6, "qxglaTangent");
        qxgGL.BindAttribLocationARB(program, 7, "qxglaBinormal");
    }
    if (profile.word[kQxProfVertexBlend] != 0) {
        qxgGL.BindAttribLocationARB(program, 5, "qxglaMtxIdx");
        if (profile.word[kQxProfVertexBlend] > 1) qxgGL.BindAttribLocationARB(program, 1, "qxglaWeight");
    }
    qxgGL.LinkProgramARB(program);
    GLint ok = 0;
    qxgGL.GetObjectParameterivARB(program, GL_OBJECT_LINK_STATUS_ARB, &ok);
    if (!ok) {
        qxsErrorProgramObject = program;
        KeepLog(program);
        qxgGL.DeleteObjectARB(program);
        return 0;
    }
    return program;
}

void LookUpLocations(QXS_SHADER_MANAGER* e) {
    for (int i = 0; i < kQxLocCount; ++i) e->loc[i] = qxgGL.GetUniformLocationARB(e->program, qxsShaderLocationName[i]);
}

QXS_SHADER_MANAGER* FindRegistered(uint64_t name) {
    for (int i = 0; i < qxgShaderCurrentNum; ++i) {
        QXS_SHADER_MANAGER* m = &qxgpShaderManager[i];
        if (qxShaderName64(m->nameLow, m->nameHigh) == name) return m;
    }
    return nullptr;
}

// One reduction step: shadow maps go first, then fragment point lights, then fragment
// parallel lights. False when nothing is left to lower.
bool Reduce(QXS_SHADER_PROFILE* p) {
    int32_t* w = p->word;
    if (w[kQxProfFragParallel] <= 0 && w[kQxProfFragPoint] <= 0) {
        if (w[kQxProfShadow] == 0) return false;
        --w[kQxProfShadow];
    } else if (w[kQxProfShadow] > 0) {
        --w[kQxProfShadow];
    } else if (w[kQxProfFragPoint] > 0) {
        --w[kQxProfFragPoint];
    } else {
        --w[kQxProfFragParallel];
    }
    return true;
}

void BuildEntry(const Sources& s, QXS_SHADER_MANAGER* e) {
    qxsErrorVertexSource = s.vertexHeader;
    qxsErrorFragmentSource = s.fragmentHeader;
    qxsErrorVertexObject = qxsErrorFragmentObject = qxsErrorProgramObject = 0;

    QXS_SHADER_PROFILE profile;
    qxGetShaderProfile(&profile, qxShaderName64(e->nameLow, e->nameHigh));
    e->program = Compile(s, profile);
    if (e->program) {
        LookUpLocations(e);
        return;
    }

    // A registered reduced profile stands in, keeping this entry's name. One that waits after
    // this entry (not yet tried) is built now, so the stand-in does not depend on the order
    // of registration.
    QXS_SHADER_PROFILE reduced = profile;
    while (Reduce(&reduced)) {
        QXS_SHADER_MANAGER* match = FindRegistered(qxGetShaderName(&reduced));
        if (!match) continue;
        if (!match->program && match > e) BuildEntry(s, match);
        const uint32_t low = e->nameLow, high = e->nameHigh;
        *e = *match;
        e->nameLow = low;
        e->nameHigh = high;
        return;
    }

    // Nothing builds, not even fully reduced: the entry counts as built without a program (its
    // binds fall back to the fixed shader), so a batch build still finishes.
    std::fill(std::begin(e->loc), std::end(e->loc), -1);
    std::fprintf(stderr, "qxBuildShaderGL: profile %08x%08x has no program: %s\n", e->nameHigh, e->nameLow,
                 qxsInfoLog);
}

// Sorts the first `built` entries by name and mirrors them in the search table. Records move,
// so the bound record is forgotten (the next bind searches again).
void SortBuilt(int built) {
    std::sort(qxgpShaderManager, qxgpShaderManager + built,
              [](const QXS_SHADER_MANAGER& a, const QXS_SHADER_MANAGER& b) { return qxCompareShaderManager(&a, &b) < 0; });
    for (int i = 0; i < built; ++i) qxgpShaderManagerSearchTable[i] = {qxgpShaderManager[i].nameLow, qxgpShaderManager[i].nameHigh};
    qxgBuildShaderCurrentNum = built;
    qxgPreShaderName = kQxNoShaderName;
    qxgCurrentShaderManager = nullptr;
}

void FinishBuild() {
    qxsErrorVertexSource = qxsErrorFragmentSource = nullptr;
    qxsErrorVertexObject = qxsErrorFragmentObject = qxsErrorProgramObject = 0;
}

}  // namespace

void qxaSetShaderSource(void* work, const char* vertex, const char* fragment, int vertexLength, int fragmentLength) {
    g_PresetShader = {};
    const Sources s = LayOut(work, vertex, vertexLength, fragment, fragmentLength);
    g_PresetShader.vertexHeader = s.vertexHeader;
    g_PresetShader.vertexText = s.vertexHeader + kQxShaderHeaderBytes;
    g_PresetShader.fragmentHeader = s.fragmentHeader;
    g_PresetShader.fragmentText = s.fragmentHeader + kQxShaderHeaderBytes;
}

void qxaReleaseShaderSource() { g_PresetShader = {}; }

int qxaIsSetShaderSource() { return g_PresetShader.vertexHeader != nullptr; }

int qxBuildShaderGL(void* work, const char* vertex, int vertexLength, const char* fragment, int fragmentLength) {
    if (qxgBuildShaderCurrentNum >= qxgShaderCurrentNum) return 0;
    const Sources s = LayOut(work, vertex, vertexLength, fragment, fragmentLength);
    for (int i = qxgBuildShaderCurrentNum; i < qxgShaderCurrentNum; ++i)
        if (!qxgpShaderManager[i].program) BuildEntry(s, &qxgpShaderManager[i]);
    SortBuilt(qxgShaderCurrentNum);
    FinishBuild();
    return 0;
}

int qxBuild1ShaderGL(void* work, const char* vertex, int vertexLength, const char* fragment, int fragmentLength) {
    if (qxgBuildShaderCurrentNum >= qxgShaderCurrentNum) return 0;
    QXS_SHADER_MANAGER* e = &qxgpShaderManager[qxgBuildShaderCurrentNum];
    if (!e->program) BuildEntry(LayOut(work, vertex, vertexLength, fragment, fragmentLength), e);
    SortBuilt(qxgBuildShaderCurrentNum + 1);
    FinishBuild();
    return 0;
}

// A stand-in shares its program with the entry it was copied from: each program is deleted once.
void qxReleaseShaderGL() {
    for (int i = 0; i < qxgShaderCurrentNum; ++i) {
        const uint32_t program = qxgpShaderManager[i].program;
        if (!program) continue;
        bool shared = false;
        for (int j = 0; j < i && !shared; ++j) shared = qxgpShaderManager[j].program == program;
        if (!shared) qxgGL.DeleteObjectARB(program);
    }
    for (int i = 0; i < qxgShaderCurrentNum; ++i) qxgpShaderManager[i].program = 0;
    qxgBuildShaderCurrentNum = 0;
    qxgPreShaderName = kQxNoShaderName;
    qxgCurrentShaderManager = nullptr;
}

const char* qxGetErrorVertexShaderSourceGL() { return qxsErrorVertexSource; }
const char* qxGetErrorFragmentShaderSourceGL() { return qxsErrorFragmentSource; }
uint32_t qxGetErrorVertexShaderObjectGL() { return qxsErrorVertexObject; }
uint32_t qxGetErrorFragmentShaderObjectGL() { return qxsErrorFragmentObject; }
uint32_t qxGetErrorShaderProgramObjectGL() { return qxsErrorProgramObject; }
