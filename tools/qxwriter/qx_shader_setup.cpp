// The shared standard shader set-up.
#include "tools/qxwriter/qx_shader_setup.h"

#include <fstream>
#include <sstream>
#include <vector>

// Fills in the shader configuration, reads GLSL text from the data directory and passes both
// sources to the library's build.
QXS_SHADER_CONFIG QxGameShaderConfig() {
    QXS_SHADER_CONFIG c;
    // Must run before the assignments: c is declared without initial values, and only five fields
    // are set by hand.
    qxSetUpShaderConfigBasicGL(&c);
    c.normalizeVtxNormal = 1;
    c.maxParallelLight = 2;
    c.maxPointLight = 1;
    c.fogModel = 1;
    c.maxUserUniform = 4;
    return c;
}

std::string QxStdShaderText(const char* name) {
    std::ifstream in(std::string(ZV_DATA_SOURCE_DIR) + "/shader/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void QxBuildShaders(const std::string& vertex, const std::string& fragment) {
    const int vs = static_cast<int>(vertex.size()), fs = static_cast<int>(fragment.size());
    std::vector<char> work(static_cast<size_t>(qxCalcBuildShaderWorkBufferSizeGL(vs, fs)));
    qxBuildShaderGL(work.data(), vertex.data(), vs, fragment.data(), fs);
}
