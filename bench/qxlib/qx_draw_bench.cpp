// Drawing skinned characters on the software renderer: 200 characters of the 60-bone body,
// each posed at its own frame, drawn per frame with palette skinning in the standard shader
// (client arrays, buffer objects, all instances in one multi-object draw), blended on the
// processor while drawing, or skinned once into pliable objects and drawn as rigid meshes.
// The figure is frames per second; every case also counts what a frame allocates (nothing).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <vector>

#include "bench/qxlib/qx_bench_body.h"
#include "bench/qxlib/qx_bench_character.h"
#include "bench/support/alloc_count.h"
#include "bench/support/bench_gl.h"
#include "qxlib/DrawObj/qxbindbuffer.h"
#include "qxlib/DrawObj/qxdrawobj.h"
#include "qxlib/DrawObj/qxpliable.h"
#include "qxlib/Material/qxmaterial.h"
#include "qxlib/Shader/qxstdshader.h"
#include "qxlib/System/qxsystem.h"
#include "tools/qxwriter/qx_shader_setup.h"

namespace {

constexpr int kCharacters = 200;
constexpr int kWidth = 640, kHeight = 480;
// GL, the shader programs and the 200 poses, shared by the cases.
struct Scene {
    QxGlPbuffer gl;
    bool ready = false;
    qxbench::Character character;
    std::vector<uint64_t> table;
    std::vector<qxbench::Pose*> poses;
    const QXS_MATRIX* palettes[kCharacters];

    Scene() {
        if (!ZvBenchOpenGl(gl, kWidth, kHeight)) return;
        qxCheckSupportedGLExtensions();
        const int32_t size[2] = {kWidth, kHeight};
        qxConfigureSystemGL(size);
        QXS_SHADER_CONFIG config;
        qxSetUpShaderConfigBasicGL(&config);
        table.resize(static_cast<size_t>(qxCalcShaderManageBufferSizeGL(32)) / 8);
        qxConfigureShaderGL(&config, table.data(), 32);
        qxRegistObjectShaderProfilesGL(character.object, 0, kQxShaderPaletteSkinning);
        qxRegistObjectShaderProfilesGL(character.object, 0, 0);
        QxBuildShaders(QxStdShaderText("std.dat0"), QxStdShaderText("std.dat1"));
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-0.8, 0.8, -0.6, 0.6, 1.0, 100.0);
        glMatrixMode(GL_MODELVIEW);
        glEnable(GL_DEPTH_TEST);
        // A crowd of 20 x 10 characters, each at its own frame of the walk.
        qxbench::Body& body = qxbench::Shared();
        for (int c = 0; c < kCharacters; ++c) {
            qxbench::Pose* p = new qxbench::Pose;
            qxMakeTranslateMatrix(&p->base, -9.5f + (c % 20), -5.0f + 1.1f * static_cast<float>(c / 20), -14.0f);
            qxCalcMatrixPaletteMotion(p->palette, p->status, character.object, body.walk, 0.7f * static_cast<float>(c),
                                      &p->base, &p->stack, 0);
            poses.push_back(p);
            palettes[c] = p->palette;
        }
        ready = true;
    }
    ~Scene() {
        for (qxbench::Pose* p : poses) delete p;
        QXS_SHADER_CONFIG config;
        qxSetUpShaderConfigBasicGL(&config);
        qxConfigureShaderGL(&config, nullptr, 0);
    }
};

Scene& TheScene() {
    static Scene s;
    return s;
}

// Runs `frame` once per iteration between a clear and a finish; reports frames per second
// and what the frames allocated.
template <class Frame>
void RunFrames(benchmark::State& state, Frame frame) {
    Scene& s = TheScene();
    if (!s.ready) {
        state.SkipWithError("no GLX pbuffer on $DISPLAY");
        return;
    }
    qxInitPreviousMaterialValueGL();
    frame();  // warm: programs linked, buffers uploaded
    glFinish();
    const ZvBenchAllocCounts before = ZvBenchAllocNow();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        qxInitPreviousMaterialValueGL();
        frame();
        glFinish();
    }
    const ZvBenchAllocCounts used = ZvBenchAllocNow() - before;
    // Pixels the crowd covers: the same in every case when they all draw the same picture.
    static std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int covered = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) covered += (pixels[i] | pixels[i + 1] | pixels[i + 2]) != 0;
    state.counters["pixels"] = covered;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs"] = static_cast<double>(used.arena + used.heap + used.malloc) /
                               static_cast<double>(state.iterations() ? state.iterations() : 1);
}

void DrawEach(const QXS_OBJECT* object, uint32_t shaderFlags) {
    Scene& s = TheScene();
    for (int c = 0; c < kCharacters; ++c)
        qxDrawObject(object, s.palettes[c], nullptr, kQxSubObjMaskDefault, 0, shaderFlags);
}

void BM_QxDraw200SkinnedShader(benchmark::State& state) {
    RunFrames(state, [] { DrawEach(TheScene().character.object, kQxShaderPaletteSkinning); });
}
BENCHMARK(BM_QxDraw200SkinnedShader)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QxDraw200SkinnedShaderBufferObjects(benchmark::State& state) {
    Scene& s = TheScene();
    if (!s.ready) {
        state.SkipWithError("no GLX pbuffer on $DISPLAY");
        return;
    }
    QvifImage block(static_cast<uint8_t*>(ZvArenaAlloc(qxCalcBindBufferObjectSizeGL(s.character.object, 0))),
                    static_cast<size_t>(qxCalcBindBufferObjectSizeGL(s.character.object, 0)));
    qxBindBufferObjectGL(block.base(), s.character.object, 0);
    QXS_OBJECT* bound = block.Get<QXS_OBJECT>(0);
    RunFrames(state, [bound] { DrawEach(bound, kQxShaderPaletteSkinning); });
    qxDeleteBufferObjectGL(bound);
}
BENCHMARK(BM_QxDraw200SkinnedShaderBufferObjects)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QxDraw200SkinnedShaderMultiObject(benchmark::State& state) {
    RunFrames(state, [] {
        Scene& s = TheScene();
        qxDrawMultiObject(s.character.object, s.palettes, nullptr, kQxSubObjMaskDefault, 0, kQxShaderPaletteSkinning,
                          kCharacters);
    });
}
BENCHMARK(BM_QxDraw200SkinnedShaderMultiObject)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QxDraw200SkinnedProcessorBlend(benchmark::State& state) {
    RunFrames(state, [] { DrawEach(TheScene().character.object, 0); });
}
BENCHMARK(BM_QxDraw200SkinnedProcessorBlend)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QxDraw200SkinnedPliable(benchmark::State& state) {
    Scene& s = TheScene();
    if (!s.ready) {
        state.SkipWithError("no GLX pbuffer on $DISPLAY");
        return;
    }
    const int bytes = qxCalcPliableObjectBufferSize(s.character.object, 0);
    std::vector<QvifImage> blocks;
    std::vector<QXS_PLIABLEOBJ*> pliables;
    for (int c = 0; c < kCharacters; ++c) {
        blocks.emplace_back(static_cast<uint8_t*>(ZvArenaAlloc(static_cast<size_t>(bytes))), static_cast<size_t>(bytes));
        qxInitPliableObject(blocks.back().base(), s.character.object, 0);
        pliables.push_back(blocks.back().Get<QXS_PLIABLEOBJ>(0));
    }
    RunFrames(state, [&] {
        for (int c = 0; c < kCharacters; ++c) {
            qxCalcPliableObject(pliables[c], s.palettes[c]);
            qxDrawPliableObject(pliables[c], nullptr, nullptr, kQxSubObjMaskDefault, 0, 0);
        }
    });
}
BENCHMARK(BM_QxDraw200SkinnedPliable)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
