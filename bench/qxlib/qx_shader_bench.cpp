// The standard shader manager and the loader on their hot paths: building the default
// profiles with the project's GLSL pair on the software renderer (Mesa's shader cache off, so
// every build compiles), deriving and finding a mesh set's profile as each bind does, and
// checking and relocating a loaded model file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/bench_gl.h"
#include "arena/zv_arena.h"
#include "qxlib/Shader/qxstdshader.h"
#include "qxlib/System/qxsystem.h"
#include "qxlib/Util/qxutil.h"
#include "tools/qxwriter/qx_model_builder.h"
#include "tools/qxwriter/qx_shader_setup.h"

namespace {

void BM_QxShaderBuildDefaultProfiles(benchmark::State& state) {
    QxGlPbuffer gl;
    if (!ZvBenchOpenGl(gl)) {
        state.SkipWithError("no GLX pbuffer on $DISPLAY");
        return;
    }
    const std::string vertex = QxStdShaderText("std.dat0"), fragment = QxStdShaderText("std.dat1");
    std::vector<char> work(static_cast<size_t>(
        qxCalcBuildShaderWorkBufferSizeGL(static_cast<int>(vertex.size()), static_cast<int>(fragment.size()))));
    std::vector<uint64_t> table(static_cast<size_t>(qxCalcShaderManageBufferSizeGL(16)) / 8);
    const QXS_SHADER_CONFIG config = QxGameShaderConfig();
    int profiles = 0;
    for (auto _ : state) {
        qxConfigureShaderGL(&config, table.data(), 16);
        profiles = qxGetCurrentShaderProfileNumberGL();
        qxBuildShaderGL(work.data(), vertex.data(), static_cast<int>(vertex.size()), fragment.data(),
                        static_cast<int>(fragment.size()));
        qxReleaseShaderGL();
    }
    state.counters["profiles"] = profiles;
    state.counters["per_profile"] = benchmark::Counter(
        static_cast<double>(profiles), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_QxShaderBuildDefaultProfiles)->Unit(benchmark::kMillisecond)->Iterations(5);

// A lit standard material with four stages over a skinned vertex list.
struct MaterialModel {
    QvifImage image;
    QXS_OBJECT* object = nullptr;
    MaterialModel() {
        QxModelBuilder b;
        QXS_COLOR c = QxModelBuilder::DefaultColor();
        c.specular[0] = 1.0f;
        c.specularLevel = 1.0f;
        b.AddStdMaterial(0, c, QxModelBuilder::DefaultLogic(),
                         {QxModelBuilder::Stage(kQxStageNormal, 0), QxModelBuilder::Stage(kQxStageBase, 1),
                          QxModelBuilder::Stage(kQxStageSpecular, 2), QxModelBuilder::Stage(kQxStageEnvMask, 3)});
        std::vector<QxFxVertex> v(3, QxFxVertex{{0, 0, 0}, {1, 1, 1, 1}, {0, 0}});
        b.AddVertexList(v, 2);
        b.AddTriangles({0, 1, 2});
        b.AddMeshSet(0, 0, 0);
        QvifWriter w;
        const uint32_t at = b.Write(w);
        image = w.Place();
        object = image.Get<QXS_OBJECT>(at);
    }
};

void BM_QxShaderProfileOfAMeshSet(benchmark::State& state) {
    qxgGLExtensions.textureUnits = 8;
    MaterialModel m;
    std::vector<uint64_t> table(static_cast<size_t>(qxCalcShaderManageBufferSizeGL(512)) / 8);
    const QXS_SHADER_CONFIG config = QxGameShaderConfig();
    qxConfigureShaderGL(&config, table.data(), 512);
    // A table as full as the game's, registered in name order so that all of it is searchable
    // as built entries (no programs are needed to search).
    std::vector<uint64_t> names;
    QXS_SHADER_PROFILE p = qxgFixedShaderProfile;
    for (int i = 0; names.size() < 311; ++i) {
        p.word[kQxProfUserProfile] = i & 15;
        p.word[kQxProfTexCoord0] = (i >> 4) % 7 - 3;
        p.word[kQxProfDecal] = (i >> 7) & 3;
        names.push_back(qxGetShaderName(&p));
    }
    qxSetupShaderProfile(&p, &m.object->materials[0], &m.object->vertexLists[0], 0x50000, kQxShaderPaletteSkinning);
    names.push_back(qxGetShaderName(&p));
    std::sort(names.begin(), names.end());
    qxClearShaderProfilesGL();
    qxgShaderCurrentNum = 0;
    for (uint64_t n : names) qxRegistShaderNameGL(static_cast<uint32_t>(n), static_cast<uint32_t>(n >> 32));
    qxGetShaderNameListGL();
    qxgBuildShaderCurrentNum = qxgShaderCurrentNum;
    for (auto _ : state) {
        QXS_SHADER_PROFILE profile;
        qxSetupShaderProfile(&profile, &m.object->materials[0], &m.object->vertexLists[0], 0x50000, kQxShaderPaletteSkinning);
        const uint64_t name = qxGetShaderName(&profile);
        const QXS_SHADER_MANAGER* found = qxSearchShaderManager(name);
        if (!found) state.SkipWithError("profile not found");
        benchmark::DoNotOptimize(found);
    }
    qxConfigureShaderGL(&config, nullptr, 0);
}
BENCHMARK(BM_QxShaderProfileOfAMeshSet);

// A model of `meshSets` mesh sets over 64-vertex lists, as one file.
std::vector<uint8_t> ModelFile(int meshSets) {
    QxModelBuilder b;
    std::vector<QxFxVertex> v(64, QxFxVertex{{0, 0, 0}, {1, 1, 1, 1}, {0, 0}});
    std::vector<uint16_t> indices;
    for (int i = 0; i < 62; ++i) indices.insert(indices.end(), {uint16_t(i), uint16_t(i + 1), uint16_t(i + 2)});
    for (int i = 0; i < meshSets; ++i) {
        const int material = b.AddStdMaterial(0, QxModelBuilder::DefaultColor(), QxModelBuilder::DefaultLogic(),
                                              {QxModelBuilder::Stage(kQxStageBase, 0)});
        b.AddMeshSet(material, b.AddVertexList(v), b.AddTriangles(indices));
    }
    QvifWriter w;
    b.Write(w);
    return w.Finish();
}

void BM_QxuBinSetUpObject(benchmark::State& state) {
    const std::vector<uint8_t> bytes = ModelFile(static_cast<int>(state.range(0)));
    uint8_t* file = static_cast<uint8_t*>(ZvArenaAlloc(bytes.size()));
    for (auto _ : state) {
        std::memcpy(file, bytes.data(), bytes.size());  // a freshly loaded file each time
        QXS_OBJECT* object = nullptr;
        if (!qxuBinSetUpObject(&object, nullptr, file, bytes.size())) state.SkipWithError("refused");
        benchmark::DoNotOptimize(object);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
    ZvArenaFree(file);
}
BENCHMARK(BM_QxuBinSetUpObject)->Arg(8)->Arg(128);

}  // namespace
