// Primitive batches at the vertex pool's capacity: 896 textured 2D quads a frame (the
// 114,688-byte pool at 128 bytes a quad), recorded as 56 batches of 16 quads switching between
// two textures and drawn through a render environment into a 640 x 480 pbuffer, against the
// 16.7 ms frame. The first frame warms the driver up; recording and drawing allocate nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/frame_report.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_env.h"
#include "renderer/qb_primitive.h"
#include "renderer/qb_screen.h"
#include "bench/renderer/render_bench.h"
#include "renderer/qb_system.h"
#include "renderer/qb_texture.h"

namespace {

constexpr int kQuads = 896;
constexpr int kPerBatch = 16;

void BM_QbPrimitiveFrame(benchmark::State& state) {
    QxGlPbuffer gl;
    if (!ZvBenchOpenGl(gl)) {
        state.SkipWithError("no GL display");
        return;
    }
    QbSystemConfigure c = ZvBenchRenderConfigure(0x40000);
    c.vertexPoolSize = kQuads * 128;
    ZvBenchRenderSystem rs(c, gl);
    {
        auto* camera = new QbCamera();
        auto* screen = new QbScreen();
        auto* env = new QbEnv(256, 64);
        env->SetCamera(camera);
        env->SetScreen(screen);
        QbTextureSurface* textures[2] = {new QbTextureSurface(64, 64, kQbTexColorTarget),
                                         new QbTextureSurface(64, 64, kQbTexColorTarget)};
        // Quads of 16 x 16 pixels tiling the screen, as strips.
        std::vector<KfTextureVertex> quads;
        for (int i = 0; i < kQuads; ++i) {
            const float x = float(i % 40) * 16.0f, y = float(i / 40 % 30) * 16.0f;
            const uint32_t colour = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
            quads.push_back({x, y, -10, 0, 0, colour});
            quads.push_back({x, y + 16, -10, 0, 1, colour});
            quads.push_back({x + 16, y, -10, 1, 0, colour});
            quads.push_back({x + 16, y + 16, -10, 1, 1, colour});
        }
        _qb_env_current = env;
        ZvBenchRunFrames(state, "quad_ns", kQuads, [&] {
            QbSystemBeginFrame();
            for (int b = 0; b < kQuads / kPerBatch; ++b) {
                QbPrimitiveBegin();
                QbPrimitiveSetType(kKfPrimTexture2D, b & 1);
                for (int q = 0; q < kPerBatch; q += 4) {
                    QbPrimitiveSetTextureSurface(textures[(q / 4) & 1]);
                    QbPrimitiveSetTextureVertex(&quads[size_t((b * kPerBatch + q) * 4)], 16, 4);
                }
                QbPrimitiveEnd();
            }
            env->Render(1);
            QbSystemEndFrame();
        });
        _qb_env_current = nullptr;
        delete env;
        for (QbTextureSurface* t : textures) t->Destroy();
        screen->Destroy();
        camera->Destroy();
        QbSystemEndFrame();
    }
}
BENCHMARK(BM_QbPrimitiveFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
