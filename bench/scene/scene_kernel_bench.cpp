// Scene-kernel hot paths at the game's capacities: the draw sort manager's sort of 4096
// spangles alone and a frame of it (4096 spangles attached, sorted against the camera, drawn in
// the renderer's slices, released) for random, sorted and reversed distances, against the
// 16.7 ms frame; and Kochanek-Bartels
// spline evaluation. Each reports what a frame allocates.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "bench/support/frame_report.h"
#include "arena/zv_arena.h"
#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_interpolation.h"
#include "scene/kernel/ryk_sort.h"
#include "scene/kernel/ryk_spangle.h"

namespace {

constexpr int kSpangles = 4096;
constexpr unsigned kKernelBytes = 32u << 20;

class Sprite : public RykSpangleBase {
public:
    int AttachResource(RykEssenceBase*) override { return 1; }
    float GetDistanceToCamera(RykCamera*) override { return m_distance; }
    void ServerDraw(unsigned char part) override { m_drawn += part; }
    float m_distance = 0;
    unsigned m_drawn = 0;
};

struct Kernel {
    Kernel() {
        area = ZvArenaAlloc(kKernelBytes, 4096);
        RykInitGlintoraSystem(area, kKernelBytes);
    }
    ~Kernel() {
        RykExitGlintoraSystem();
        ZvArenaFree(area);
    }
    void* area;
};

// 0 random, 1 sorted, 2 reversed distances; a quarter translucent, every 16th raised.
std::vector<Sprite*> Sprites(int order) {
    std::vector<Sprite*> sprites;
    std::mt19937 rng(7);
    for (int i = 0; i < kSpangles; ++i) {
        Sprite* s = new Sprite;
        s->m_distance = order == 0 ? static_cast<float>(rng() % 100000) : order == 1 ? i * 10.0f : (kSpangles - i) * 10.0f;
        if (i % 4 == 0) s->m_attribute = kRykAttrTranslucent;
        if (i % 16 == 0) s->m_priority = 1;
        sprites.push_back(s);
    }
    return sprites;
}

// The sort alone (distances, keys and the order), the list attached outside the timing.
void BM_RykSort4096(benchmark::State& state) {
    Kernel kernel;
    RykSpangleSortManager* sort = new RykSpangleSortManager(kSpangles);
    RykCamera* camera = new RykCamera;
    std::vector<Sprite*> sprites = Sprites(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        for (Sprite* s : sprites) sort->AttachSpangle(s);
        state.ResumeTiming();
        sort->Sort(camera);
        state.PauseTiming();
        sort->Release();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSpangles);
    for (Sprite* s : sprites) delete s;
    delete camera;
    delete sort;
}
BENCHMARK(BM_RykSort4096)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_RykSortFrame4096(benchmark::State& state) {
    Kernel kernel;
    RykSpangleSortManager* sort = new RykSpangleSortManager(kSpangles);
    RykCamera* camera = new RykCamera;
    std::vector<Sprite*> sprites = Sprites(static_cast<int>(state.range(0)));
    auto frame = [&] {
        for (Sprite* s : sprites) sort->AttachSpangle(s);
        sort->Sort(camera);
        sort->DrawOpaque(20000.0f, 1, 0);
        sort->DrawOpaque(1e30f, 1);
        for (float d = 40000.0f; d > 0 && sort->GetNextTranslucentDistance(0, 0) >= 0; d -= 10000.0f)
            sort->DrawTranslucent(d, 0, 0);
        sort->DrawTranslucent(-2.0f, 0);
        sort->Release();
    };
    ZvBenchRunFrames(state, "spangle_ns", kSpangles, frame);
    state.SetItemsProcessed(state.iterations() * kSpangles);
    benchmark::DoNotOptimize(sprites[0]->m_drawn);
    for (Sprite* s : sprites) delete s;
    delete camera;
    delete sort;
}
BENCHMARK(BM_RykSortFrame4096)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// 4096 positions a frame along a 64-key spline (an effect emitter's path per spangle).
void BM_RykKBSplinePositions4096(benchmark::State& state) {
    Kernel kernel;
    RykInterpolationKBSpline::Key keys[64];
    for (int i = 0; i < 64; ++i)
        RykInterpolationKBSpline::SetKey(keys[i], i * 5.0f, float(i % 7), float(i % 3), float(i), 0.1f, 0, 0, 0.2f,
                                         0.2f);
    RykInterpolationKBSpline* spline = new RykInterpolationKBSpline(keys, 64);
    RyVector out = {};
    ZvBenchRunFrames(state, "position_ns", kSpangles, [&] {
        for (int i = 0; i < kSpangles; ++i) spline->GetPosition(out, i * (315.0f / kSpangles));
        benchmark::DoNotOptimize(out);
    });
    state.SetItemsProcessed(state.iterations() * kSpangles);
    delete spline;
}
BENCHMARK(BM_RykKBSplinePositions4096)->Unit(benchmark::kMicrosecond);

}  // namespace
