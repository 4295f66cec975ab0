// Fixtures of the shader, material and texture tests.
#include "tests/qxlib/Shader/shader_fixture.h"

#include <GL/gl.h>

#include <fstream>
#include <sstream>

#include "qxlib/System/qxsystem.h"
#include "tools/qxwriter/qx_shader_setup.h"

// Gives the tests short-lived global state and small inputs: constructors install a manager table
// or texture unit count, and destructors take it back. The free functions load the GLSL pair,
// build from it and look up the resulting programs. The table is stored in 8-byte words, rounded
// up, so 100 bytes would take 13.
ShaderTable::ShaderTable(int n, const QXS_SHADER_CONFIG* config) : buffer_((qxCalcShaderManageBufferSizeGL(n) + 7) / 8) {
    QXS_SHADER_CONFIG basic;
    qxSetUpShaderConfigBasicGL(&basic);
    qxConfigureShaderGL(config ? config : &basic, buffer_.data(), n);
}

ShaderTable::~ShaderTable() {
    QXS_SHADER_CONFIG basic;
    qxSetUpShaderConfigBasicGL(&basic);
    // Detaches the globals before the buffer member is freed.
    qxConfigureShaderGL(&basic, nullptr, 0);
}

TextureUnitsScope::TextureUnitsScope(int n) : saved_(qxgGLExtensions.textureUnits) { qxgGLExtensions.textureUnits = n; }

TextureUnitsScope::~TextureUnitsScope() { qxgGLExtensions.textureUnits = saved_; }

// A file that cannot be opened gives an empty string, not an error.
std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

ShaderSources StdShaderSources() { return {QxStdShaderText("std.dat0"), QxStdShaderText("std.dat1")}; }

namespace {

std::vector<char> WorkFor(const ShaderSources& s) {
    return std::vector<char>(static_cast<size_t>(
        qxCalcBuildShaderWorkBufferSizeGL(static_cast<int>(s.vertex.size()), static_cast<int>(s.fragment.size()))));
}

}  // namespace

void BuildAll(const ShaderSources& s) { QxBuildShaders(s.vertex, s.fragment); }

void BuildOne(const ShaderSources& s) {
    std::vector<char> work = WorkFor(s);
    qxBuild1ShaderGL(work.data(), s.vertex.data(), static_cast<int>(s.vertex.size()), s.fragment.data(),
                     static_cast<int>(s.fragment.size()));
}

// 0 covers both an unknown name and an entry without a program.
uint32_t ProgramOf(uint64_t name) {
    const QXS_SHADER_MANAGER* m = qxSearchShaderManager(name);
    return m ? m->program : 0;
}

uint32_t CurrentProgram() {
    // If the query fails, -1 remains and cannot be mistaken for "no program".
    GLint p = -1;
    glGetIntegerv(0x8B8D /* GL_CURRENT_PROGRAM */, &p);
    return static_cast<uint32_t>(p);
}

std::vector<QxFxVertex> FxQuad() {
    return {{{-1, -1, 0}, {1, 1, 1, 1}, {0, 0}},
            {{1, -1, 0}, {1, 1, 1, 1}, {1, 0}},
            {{1, 1, 0}, {1, 1, 1, 1}, {1, 1}},
            {{-1, 1, 0}, {1, 1, 1, 1}, {0, 1}}};
}

ModelFixture ModelFixture::Place(const QxModelBuilder& b) {
    QvifWriter w;
    const uint32_t at = b.Write(w);
    ModelFixture m;
    // The object points into this image, so the two are kept together.
    m.image = w.Place();
    m.object = m.image.Get<QXS_OBJECT>(at);
    return m;
}
