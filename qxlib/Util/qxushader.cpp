// Building the standard shader from the custom source pair in the custom shader path.
#include <cstring>

#include "qxlib/Shader/qxstdshader.h"
#include "qxlib/Util/qxu_internal.h"
#include "qxlib/Util/qxutil.h"

namespace {

// Keeps the folder of the custom shader sources and builds the standard shader from the two files
// there. qxuBuildShader puts this path directly in front of fixed file names, so it has to end in
// its own separator.
char qxsCustomShaderPath[kQxuPathBytes] = "";

}  // namespace

int qxuCustomShaderSetFilePath(const char* path) {
    return qxuStorePath(qxsCustomShaderPath, path) ? 1 : 0;
}

const char* qxuCustomShaderGetFilePath() { return qxsCustomShaderPath; }

// A step that fails leaves null behind and the next step tests for it, so one exit serves all
// cases. 1 means that both sources were read and handed to the build.
int qxuBuildShader() {
    char name[kQxuPathBytes];
    size_t vertexSize = 0, fragmentSize = 0;
    void* vertex = qxuJoinPath(name, qxsCustomShaderPath, "qxstdshader.vert") ? qxuReadFile(name, &vertexSize) : nullptr;
    void* fragment = qxuJoinPath(name, qxsCustomShaderPath, "qxstdshader.frag") ? qxuReadFile(name, &fragmentSize) : nullptr;
    // Sources longer than the build's int lengths are not shader texts.
    const bool sized = vertexSize < 0x7FFFFFFF - 2 * kQxShaderHeaderBytes && fragmentSize < 0x7FFFFFFF - 2 * kQxShaderHeaderBytes;
    void* work = nullptr;
    if (vertex && fragment && sized)
        work = qxuMemAlloc(static_cast<size_t>(qxCalcBuildShaderWorkBufferSizeGL(static_cast<int>(vertexSize),
                                                                                 static_cast<int>(fragmentSize))));
    int result = -1;
    if (work) {
        qxBuildShaderGL(work, static_cast<const char*>(vertex), static_cast<int>(vertexSize),
                        static_cast<const char*>(fragment), static_cast<int>(fragmentSize));
        result = 1;
    }
    // qxuMemFree ignores null, so blocks that were never obtained need no test here.
    qxuMemFree(work);
    qxuMemFree(fragment);
    qxuMemFree(vertex);
    return result;
}
