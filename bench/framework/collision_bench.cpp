// Collision tests of the attack scans: shots and spheres against capsules and triangles.
#include <benchmark/benchmark.h>

#include "bench/framework/bench_ring.h"
#include "framework/zv_collision.h"

namespace {

// Shapes spread around the origin, about half of the pairs touching.
struct Scene {
    ZvCollisionSphere spheres[kBenchRing];
    ZvCollisionCapsule capsules[kBenchRing];
    ZvCollisionLine shots[kBenchRing];
    KfVectorQXGL triangles[kBenchRing][3];
    Scene() {
        for (int k = 0; k < kBenchRing; ++k) {
            const float f = static_cast<float>(k % 13) * 0.37f - 2.0f;
            const float g = static_cast<float>(k % 7) * 0.51f - 1.5f;
            spheres[k] = {{f, g, 0.5f * f, 1.0f}, 0.8f};
            capsules[k] = {{g, 0.0f, f, 1.0f}, {g, 3.0f, f + 0.5f, 1.0f}, 0.6f};
            shots[k] = {{f, g, -10.0f, 1.0f}, {0.1f * g, 0.1f * f, 20.0f, 0.0f}};
            triangles[k][0] = {-2.0f + g, -2.0f, 0.3f * f, 1.0f};
            triangles[k][1] = {2.0f, -1.0f + f, 0.0f, 1.0f};
            triangles[k][2] = {0.0f, 2.0f, -0.3f * g, 1.0f};
        }
    }
};

const Scene& S() {
    static const Scene s;
    return s;
}

void BM_CollisionCheckSS(benchmark::State& state) {
    RunOverRing(state, [](int k) {
        benchmark::DoNotOptimize(ZvCollisionCheckSS(&S().spheres[k], &S().spheres[RingNext(k, 5)]));
    });
}
BENCHMARK(BM_CollisionCheckSS);

void BM_CollisionCheckSC(benchmark::State& state) {
    RunOverRing(state, [](int k) {
        benchmark::DoNotOptimize(ZvCollisionCheckSC(&S().spheres[k], &S().capsules[RingNext(k, 3)]));
    });
}
BENCHMARK(BM_CollisionCheckSC);

void BM_CollisionGetRefVectorCC(benchmark::State& state) {
    KfVectorQXGL out;
    RunOverRing(state, [&](int k) {
        benchmark::DoNotOptimize(ZvCollisionGetRefVectorCC(&out, &S().capsules[k], &S().capsules[RingNext(k, 9)]));
        benchmark::DoNotOptimize(out);
    });
}
BENCHMARK(BM_CollisionGetRefVectorCC);

void BM_CollisionShotAgainstCapsule(benchmark::State& state) {
    RunOverRing(state, [](int k) {
        const ZvCollisionCapsule& c = S().capsules[RingNext(k, 11)];
        ZvCollisionLine axis;
        ZvCollisionGetSegment(&axis, &c.start, &c.end);
        benchmark::DoNotOptimize(ZvCollisionDistanceSG2SG(nullptr, nullptr, &S().shots[k], &axis) <= c.radius);
    });
}
BENCHMARK(BM_CollisionShotAgainstCapsule);

void BM_CollisionCheckSG2T(benchmark::State& state) {
    RunOverRing(state, [](int k) {
        benchmark::DoNotOptimize(ZvCollisionCheckSG2T(&S().shots[k], S().triangles[RingNext(k, 1)]));
    });
}
BENCHMARK(BM_CollisionCheckSG2T);

}  // namespace
