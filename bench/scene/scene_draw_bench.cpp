// Scene-kernel drawing loops under GL (llvmpipe here): 4096 particles of one batch a frame
// through the immediate primitives, and 512 QX cube spangles a frame attached to the sort
// manager, sorted and drawn in their opaque part. Each reports what a frame allocates.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <chrono>
#include <vector>

#include "bench/support/bench_gl.h"
#include "bench/support/frame_report.h"
#include "qxlib/Material/qxmaterial.h"
#include "qxlib/System/qxsystem.h"
#include "scene/kernel/ryk_env.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_sort.h"
#include "scene/qx/ryk_primitive.h"
#include "scene/qx/ryk_qx_spangle.h"
#include "tools/qxwriter/qx_draw_fixtures.h"

namespace {

// Two benchmarks build their drawing data once, then hand a per-frame lambda to ZvBenchRunFrames.
// SceneGl comes first in both, because the primitives, models and spangles need its context and
// the kernel started inside it. It is also destroyed last, after the objects each benchmark
// deletes by hand.
constexpr int kParticles = 4096;
constexpr int kSpangles = 512;
constexpr int kSize = 256;
constexpr unsigned kKernelBytes = 32u << 20;

struct SceneGl {
    QxGlPbuffer gl;
    // Stays null until the pbuffer has opened, which is how the destructor knows whether a kernel
    // was started.
    void* area = nullptr;
    bool ready = false;
    SceneGl() {
        if (!ZvBenchOpenGl(gl, kSize, kSize)) return;
        qxCheckSupportedGLExtensions();
        const int32_t size[2] = {kSize, kSize};
        qxConfigureSystemGL(size);
        qxInitPreviousMaterialValueGL();
        glViewport(0, 0, kSize, kSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The view spans 40 units over 256 pixels, 6.4 pixels a unit, so particles 0.6 apart lie
        // 3.84 pixels apart.
        glOrtho(-20, 20, -20, 20, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        area = ZvArenaAlloc(kKernelBytes, 4096);
        RykInitGlintoraSystem(area, kKernelBytes);
        RyMatrix unit;
        RykMatrixUnit(&unit);
        // _gpCurrentEnv is used only once the kernel has been initialised.
        _gpCurrentEnv->SetCurrentMatrix(&unit);
        ready = true;
    }
    ~SceneGl() {
        if (!area) return;
        // The kernel runs inside area, so it is shut down before the memory goes. The gl member is
        // destroyed after this body, so the context still exists here.
        RykExitGlintoraSystem();
        ZvArenaFree(area);
    }
};

void BM_RykParticles4096(benchmark::State& state) {
    SceneGl s;
    if (!s.ready) {
        state.SkipWithError("no GL");
        return;
    }
    std::vector<_rykPrimitiveParticle> particles(kParticles);
    // A 64 x 64 grid from -19 to 18.8 on both axes, inside the view; particle 65 lands at -18.4,
    // -18.4.
    for (int i = 0; i < kParticles; ++i)
        particles[i] = {float(i % 64) * 0.6f - 19, float(i / 64) * 0.6f - 19, 0, 0xFF8040FFu, 0.5f, 0.5f,
                        0, 0, 1, 1, i * 97, 0};
    auto frame = [&] {
        RykPrimitiveSetType(kRykPrimType3DParticle);
        RykPrimitiveSetUpBlendMode(3);
        RykPrimitiveBegin(0);
        RykPrimitiveDrawParticle(particles.data(), kParticles, nullptr);
        RykPrimitiveEnd();
        // Waits until GL has finished, so the measured time includes the rasterising and not just
        // the queuing of commands.
        glFinish();
    };
    ZvBenchRunFrames(state, "particle_ns", kParticles, frame);
}
BENCHMARK(BM_RykParticles4096)->Unit(benchmark::kMicrosecond);

void BM_RykQXSpangles512(benchmark::State& state) {
    SceneGl s;
    if (!s.ready) {
        state.SkipWithError("no GL");
        return;
    }
    const float red[4] = {1, 0, 0, 1};
    QvifWriter w;
    const uint32_t at = QxFxCube(0.4f, red).Write(w);
    // The model is attached to data inside this image, so the image stays in scope until the model
    // is deleted.
    QvifImage image = w.Place();
    RykEssenceModel* model = new RykEssenceModel;
    model->AttachModelData(image.Get<QXS_OBJECT>(at), nullptr, nullptr);
    RykSpangleSortManager* sort = new RykSpangleSortManager(4096);
    std::vector<RykQXSpangleObject*> spangles;
    for (int i = 0; i < kSpangles; ++i) {
        RykQXSpangleObject* q = new RykQXSpangleObject;
        q->AttachResource(model);
        RykMatrixUnit(&q->m_matrix);
        // Elements 12 and 13 are the x and y translation. The spangles form 32 columns and 16
        // rows; number 33 goes to -17.8, -16.6.
        q->m_matrix.m[12] = float(i % 32) * 1.2f - 19;
        q->m_matrix.m[13] = float(i / 32) * 2.4f - 19;
        spangles.push_back(q);
    }
    auto frame = [&] {
        // The list is rebuilt every frame, and Release below closes it before the same 512
        // spangles are attached again.
        for (RykQXSpangleObject* q : spangles) sort->AttachSpangle(q);
        sort->Sort(_gpCurrentEnv->m_pCamera);
        sort->DrawOpaque(1e30f, 1);
        sort->DrawTranslucent(-2.0f, 0);
        sort->Release();
        glFinish();
    };
    ZvBenchRunFrames(state, "spangle_ns", kSpangles, frame);
    for (RykQXSpangleObject* q : spangles) delete q;
    delete sort;
    delete model;
}
BENCHMARK(BM_RykQXSpangles512)->Unit(benchmark::kMicrosecond);

}  // namespace
